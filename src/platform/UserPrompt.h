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
    // An OK/Cancel question; true for OK. Where the answer can only be Yes or No, Yes is OK.
    virtual bool AskOkCancel(const std::string& caption, const std::string& text) {
        return AskYesNo(caption, text);
    }
};

} // namespace veltrano::platform
