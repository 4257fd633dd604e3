#pragma once

#include <QDialog>
#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QTextBrowser;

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

// The help window `helpWindow`: the shipped manual and FAQ read inside Veltrano, with their
// links, Back, and a search in the page shown; pages on the web open in the desktop's browser.
class HelpWindow final : public QWidget {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows a shipped page. False, with the reason in `failure`, when it is missing.
    bool ShowPage(const QString& page, QString& failure);
    // Selects the next place of the text in the page shown, from the top again after the last;
    // false when the page does not hold it.
    bool Find(const QString& text);

private:
    QTextBrowser* m_browser;
    QLineEdit* m_search;
    QLabel* m_found;
};

} // namespace veltrano::app
