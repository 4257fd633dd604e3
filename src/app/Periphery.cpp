#include "app/Periphery.h"

#include "program/Program.h"
#include "ui/windows/FeltSkin.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextCursor>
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

HelpWindow::HelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), m_browser(new QTextBrowser(this)), m_search(new QLineEdit(this)),
      m_found(new QLabel(this)) {
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(QStringLiteral("Veltrano Help"));
    setPalette(ui::FeltPalette());
    setStyleSheet(ui::FeltStyleSheet() +
                  QStringLiteral("QTextBrowser { background: #FFFFFF; color: #1A1A1A; "
                                 "border: 1px solid #C9A24A; font-size: 10pt; }"));
    auto* manual = new QPushButton(QStringLiteral("Manual"), this);
    manual->setObjectName(QStringLiteral("manualButton"));
    auto* faq = new QPushButton(QStringLiteral("FAQ"), this);
    faq->setObjectName(QStringLiteral("faqButton"));
    auto* back = new QPushButton(QStringLiteral("Back"), this);
    back->setObjectName(QStringLiteral("backButton"));
    back->setEnabled(false);
    m_search->setObjectName(QStringLiteral("helpSearch"));
    m_search->setPlaceholderText(QStringLiteral("Find in this page"));
    m_search->setClearButtonEnabled(true);
    auto* find = new QPushButton(QStringLiteral("Find"), this);
    find->setObjectName(QStringLiteral("findButton"));
    m_found->setObjectName(QStringLiteral("findResult"));
    m_browser->setObjectName(QStringLiteral("helpBrowser"));
    // Links between the pages stay in the window; pages on the web go to the browser.
    m_browser->setOpenExternalLinks(true);
    m_browser->setSearchPaths({QFileInfo(HelpPagePath(QString::fromLatin1(ManualPage))).path()});

    auto* bar = new QHBoxLayout;
    bar->addWidget(manual);
    bar->addWidget(faq);
    bar->addWidget(back);
    bar->addSpacing(12);
    bar->addWidget(m_search, 1);
    bar->addWidget(find);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(bar);
    layout->addWidget(m_browser, 1);
    layout->addWidget(m_found);
    resize(640, 520);

    const auto show = [this](const char* page) {
        QString failure;
        if (!ShowPage(QString::fromLatin1(page), failure))
            m_found->setText(failure);
    };
    connect(manual, &QPushButton::clicked, this, [show] { show(ManualPage); });
    connect(faq, &QPushButton::clicked, this, [show] { show(FaqPage); });
    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    const auto findTyped = [this] { Find(m_search->text()); };
    connect(find, &QPushButton::clicked, this, findTyped);
    connect(m_search, &QLineEdit::returnPressed, this, findTyped);
}

bool HelpWindow::ShowPage(const QString& page, QString& failure) {
    const QString path = HelpPagePath(page);
    if (path.isEmpty()) {
        failure = QStringLiteral("The help page %1 is missing beside the program (in %2/help).")
                      .arg(page, QCoreApplication::applicationDirPath());
        return false;
    }
    m_browser->setSource(QUrl::fromLocalFile(path));
    m_found->clear();
    return true;
}

bool HelpWindow::Find(const QString& text) {
    if (text.isEmpty())
        return false;
    bool found = m_browser->find(text);
    if (!found) {
        // From the top again.
        QTextCursor top = m_browser->textCursor();
        top.movePosition(QTextCursor::Start);
        m_browser->setTextCursor(top);
        found = m_browser->find(text);
    }
    m_found->setText(found ? QString() : QStringLiteral("\"%1\" is not on this page.").arg(text));
    return found;
}

} // namespace veltrano::app
