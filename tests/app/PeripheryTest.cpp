/*
 * Checks the about box, the rooms window, the help page lookup and the help window from the
 * outside. Each test builds the real widget, finds its child labels, buttons or browser by object
 * name, and compares the text they show. Those object names are therefore part of what the tests
 * fix: renaming a child breaks them even when the window looks the same.
 */
#include "app/Periphery.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>
#include <gtest/gtest.h>

namespace veltrano::app {
namespace {

// A missing label gives a marker text instead of a null dereference, so the comparison fails with
// a readable message.
QString LabelText(const QWidget& window, const char* name) {
    const auto* label = window.findChild<QLabel*>(QString::fromLatin1(name));
    return label != nullptr ? label->text() : QStringLiteral("<no label>");
}

TEST(Periphery, AboutBoxShowsTheVersionAndWhatTheUpdateSettingDoes) {
    const AboutBox on(QStringLiteral("yes"));
    EXPECT_EQ(on.objectName(), "TForm7");
    EXPECT_EQ(LabelText(on, "versionText"), "Version 3.31");
    EXPECT_TRUE(
        LabelText(on, "updateText").contains(QStringLiteral("checks nothing over the network")));
    // The colon and full stop matter: a bare "on" would also match inside longer words.
    EXPECT_TRUE(LabelText(on, "updateText").contains(QStringLiteral(": on.")));
    const AboutBox off(QStringLiteral("no"));
    EXPECT_TRUE(LabelText(off, "updateText").contains(QStringLiteral(": off.")));
}

TEST(Periphery, RoomsWindowListsTheThreeFamiliesAndTheirClients) {
    const RoomsWindow rooms;
    EXPECT_EQ(rooms.objectName(), "TForm16");
    const QString list = LabelText(rooms, "roomList");
    for (const char* client :
         {"Prima", "Expekt", "Party Poker", "EmpirePoker", "MultiPoker", "Paradise Poker"})
        EXPECT_TRUE(list.contains(QString::fromLatin1(client))) << client;
}

TEST(Periphery, HelpPagesShipBesideTheProgram) {
    for (const char* page : {ManualPage, FaqPage}) {
        SCOPED_TRACE(page);
        const QString path = HelpPagePath(QString::fromLatin1(page));
        // An empty path means the page was not found; the assertion ends the whole test here, so a
        // missing manual leaves the FAQ unchecked.
        ASSERT_FALSE(path.isEmpty());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().contains("Veltrano"));
    }
    EXPECT_TRUE(HelpPagePath(QStringLiteral("missing.html")).isEmpty());
}

// The manual and the FAQ open inside Veltrano: the pages, their links, Back and a search.
TEST(Periphery, TheHelpWindowShowsThePagesTheirLinksAndFindsText) {
    HelpWindow help;
    help.show();
    auto* browser = help.findChild<QTextBrowser*>(QStringLiteral("helpBrowser"));
    ASSERT_NE(browser, nullptr);
    QString failure;
    ASSERT_TRUE(help.ShowPage(QString::fromLatin1(ManualPage), failure)) << failure.toStdString();
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Veltrano manual")));

    // A link to the other page opens it in the window; Back returns.
    browser->setSource(QUrl(QStringLiteral("faq.html")));
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Veltrano FAQ")));
    auto* back = help.findChild<QPushButton*>(QStringLiteral("backButton"));
    // Back needs the visit to the FAQ above; a click on a disabled button would do nothing.
    ASSERT_TRUE(back->isEnabled());
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Veltrano manual")));

    // The search selects the text, from the top again after the last place, and says when the
    // page does not hold it.
    EXPECT_TRUE(help.Find(QStringLiteral("odds window")));
    // The selection keeps the page's own capitals, hence the lower-casing.
    EXPECT_EQ(browser->textCursor().selectedText().toLower(), QStringLiteral("odds window"));
    EXPECT_TRUE(help.Find(QStringLiteral("Hand histories")));
    // The search goes on from the match just selected, so a phrase found once on the page must
    // wrap round to be found again.
    EXPECT_TRUE(help.Find(QStringLiteral("Hand histories")));
    EXPECT_FALSE(help.Find(QStringLiteral("no such words here")));
    EXPECT_TRUE(help.findChild<QLabel*>(QStringLiteral("findResult"))
                    ->text()
                    .contains(QStringLiteral("not on this page")));

    // The string is reused from the first call; here it must name the page asked for.
    EXPECT_FALSE(help.ShowPage(QStringLiteral("missing.html"), failure));
    EXPECT_TRUE(failure.contains(QStringLiteral("missing.html")));
}

} // namespace
} // namespace veltrano::app
