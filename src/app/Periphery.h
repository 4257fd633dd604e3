#pragma once

#include <QDialog>
#include <QString>

namespace veltrano::app {

// The about box `TForm7`: the program's name and version, and what the update-check setting
// does in this build (nothing goes over the network).
class AboutBox final : public QDialog {
    Q_OBJECT

public:
    // checkforupdates: the setting's stored text ("yes" or "no").
    AboutBox(const QString& checkforupdates, QWidget* parent = nullptr);
};

// "Supported poker rooms" `TForm16`: the three client families Veltrano reads and their clients.
class RoomsWindow final : public QDialog {
    Q_OBJECT

public:
    explicit RoomsWindow(QWidget* parent = nullptr);
};

// The manual and the FAQ ship beside the executable as HTML pages.
inline constexpr const char* ManualPage = "manual.html";
inline constexpr const char* FaqPage = "faq.html";

// The path of a shipped help page; empty when the file is not there.
QString HelpPagePath(const QString& page);

// Opens a shipped help page in the desktop's browser. False, with the reason in `failure`, when
// the page is missing or no browser took it.
bool OpenHelpPage(const QString& page, QString& failure);

} // namespace veltrano::app
