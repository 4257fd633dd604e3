#pragma once

#include "platform/UserPrompt.h"

#include <iosfwd>

namespace veltrano::cli {

// Messages go to the error stream; questions are answered No, as nobody is there to answer.
class ConsolePrompt final : public platform::UserPrompt {
public:
    explicit ConsolePrompt(std::ostream& err) : m_err(err) {}
    void ShowMessage(const std::string& caption, const std::string& text) override;
    bool AskYesNo(const std::string& caption, const std::string& text) override;

private:
    std::ostream& m_err;
};

} // namespace veltrano::cli
