#include "app/Periphery.h"

#include "program/Program.h"
#include "ui/windows/FeltSkin.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

namespace veltrano::app {

namespace {

// The felt look of every framed window, with a gold title.
void UseFelt(QDialog* dialog) {
    dialog->setPalette(ui::FeltPalette());
    dialog->setStyleSheet(ui::FeltStyleSheet() +
                          QStringLiteral("QLabel#title { color: #C9A24A; font-size: 16px; "
                                         "font-weight: bold; }"));
}

QLabel* AddLabel(QVBoxLayout* layout, const QString& text, const char* name = nullptr) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setTextFormat(Qt::RichText);
    if (name != nullptr)
        label->setObjectName(QString::fromLatin1(name));
    layout->addWidget(label);
    return label;
}

void AddCloseButton(QDialog* dialog, QVBoxLayout* layout) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    layout->addWidget(buttons);
}

} // namespace

AboutBox::AboutBox(const QString& checkforupdates, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm7"));
    setWindowTitle(QStringLiteral("About Veltrano"));
    UseFelt(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 14, 18, 12);
    AddLabel(layout, QStringLiteral("Veltrano"), "title");
    AddLabel(layout, QStringLiteral("Version ") + QString::fromLatin1(program::VersionText),
             "versionText");
    AddLabel(layout, QStringLiteral("An assistant for fixed-limit Texas Hold'em: it reads the "
                                    "poker client's table, counts every finished hand into its "
                                    "player statistics and advises on the hand in progress."));
    AddLabel(layout,
             QStringLiteral("Check for newer versions: %1. This build checks nothing over the "
                            "network; the setting is kept for builds that do.")
                 .arg(checkforupdates == QLatin1String("yes") ? QStringLiteral("on")
                                                              : QStringLiteral("off")),
             "updateText");
    AddCloseButton(this, layout);
    setFixedWidth(340);
}

RoomsWindow::RoomsWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm16"));
    setWindowTitle(QStringLiteral("Supported poker rooms"));
    UseFelt(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 14, 18, 12);
    AddLabel(layout, QStringLiteral("Supported poker rooms"), "title");
    AddLabel(layout,
             QStringLiteral("<b>Prima network</b>: Expekt and the other Prima clients.<br>"
                            "<b>Party</b>: Party Poker (both editions), EmpirePoker, "
                            "MultiPoker.<br>"
                            "<b>Paradise Poker</b>: fixed-limit and no-limit tables."),
             "roomList");
    AddLabel(layout, QStringLiteral("Fixed-limit Texas Hold'em tables, real money, play money "
                                    "and tournaments. Omaha and seven-card stud tables are "
                                    "skipped. The practice table that Veltrano opens plays in the "
                                    "style of each of these clients."));
    AddCloseButton(this, layout);
    setFixedWidth(360);
}

QString HelpPagePath(const QString& page) {
    // Beside the program in a build, under share/veltrano once installed.
    const QString folder = QCoreApplication::applicationDirPath();
    for (const QString& help :
         {folder + QStringLiteral("/help/"), folder + QStringLiteral("/../share/veltrano/help/")}) {
        if (QFileInfo::exists(help + page))
            return QFileInfo(help + page).canonicalFilePath();
    }
    return QString();
}

bool OpenHelpPage(const QString& page, QString& failure) {
    const QString path = HelpPagePath(page);
    if (path.isEmpty()) {
        failure = QStringLiteral("The help page %1 is missing beside the program (in %2/help).")
                      .arg(page, QCoreApplication::applicationDirPath());
        return false;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
        failure = QStringLiteral("No web browser opened %1.").arg(path);
        return false;
    }
    return true;
}

} // namespace veltrano::app
