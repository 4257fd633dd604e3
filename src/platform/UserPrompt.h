#pragma once

#include <string>

namespace veltrano::platform {

// Questions and messages to the user. The app answers with dialogs, tests with a scripted
// fake. Every call blocks until the user answered.
class UserPrompt {
public:
    virtual ~UserPrompt() = default;

    // A message with an OK button. An empty caption shows a box without a caption.
    virtual void ShowMessage(const std::string& caption, const std::string& text) = 0;
    // A Yes/No question; true for Yes.
    virtual bool AskYesNo(const std::string& caption, const std::string& text) = 0;
};

} // namespace veltrano::platform
