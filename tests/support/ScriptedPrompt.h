#pragma once

#include "platform/UserPrompt.h"

#include <deque>
#include <string>
#include <vector>

namespace veltrano::test {

// A user who answers questions from a script (No once the script runs out) and whose every
// message and question is recorded.
class ScriptedPrompt final : public platform::UserPrompt {
public:
    struct Shown {
        std::string caption;
        std::string text;
        bool question;
    };

    void ShowMessage(const std::string& caption, const std::string& text) override {
        shown.push_back({caption, text, false});
    }
    bool AskYesNo(const std::string& caption, const std::string& text) override {
        shown.push_back({caption, text, true});
        if (answers.empty())
            return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::deque<bool> answers;
    std::vector<Shown> shown;
};

} // namespace veltrano::test
