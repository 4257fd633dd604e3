#include "app/Periphery.h"

#include <QFile>
#include <QLabel>
#include <gtest/gtest.h>

namespace veltrano::app {
namespace {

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
        ASSERT_FALSE(path.isEmpty());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().contains("Veltrano"));
    }
    EXPECT_TRUE(HelpPagePath(QStringLiteral("missing.html")).isEmpty());
    QString failure;
    EXPECT_FALSE(OpenHelpPage(QStringLiteral("missing.html"), failure));
    EXPECT_TRUE(failure.contains(QStringLiteral("missing.html")));
}

} // namespace
} // namespace veltrano::app
