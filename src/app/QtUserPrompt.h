#pragma once

#include "platform/UserPrompt.h"

class QWidget;

namespace veltrano::app {

// Questions and messages as modal Qt message boxes.
class QtUserPrompt final : public platform::UserPrompt {
public:
    explicit QtUserPrompt(QWidget* parent = nullptr) : m_parent(parent) {}
    void SetParent(QWidget* parent) { m_parent = parent; }

    void ShowMessage(const std::string& caption, const std::string& text) override;
    bool AskYesNo(const std::string& caption, const std::string& text) override;
    bool AskOkCancel(const std::string& caption, const std::string& text) override;

private:
    QWidget* m_parent;
};

} // namespace veltrano::app
