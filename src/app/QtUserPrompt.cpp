#include "app/QtUserPrompt.h"

#include "app/TextConversion.h"

#include <QMessageBox>

namespace veltrano::app {

namespace {

// The texts break lines with a lone carriage return; Qt breaks at line feeds.
QString BoxText(const std::string& text) {
    return FromWindows1252(text).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

} // namespace

void QtUserPrompt::ShowMessage(const std::string& caption, const std::string& text) {
    QMessageBox::information(m_parent, FromWindows1252(caption), BoxText(text));
}

bool QtUserPrompt::AskYesNo(const std::string& caption, const std::string& text) {
    return QMessageBox::question(m_parent, FromWindows1252(caption), BoxText(text),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

bool QtUserPrompt::AskOkCancel(const std::string& caption, const std::string& text) {
    return QMessageBox::question(m_parent, FromWindows1252(caption), BoxText(text),
                                 QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

} // namespace veltrano::app
