/*
 * Checks both halves of the bridge: the byte protocol by calling Answer and Reader in this
 * process, and BridgeDesktop by starting a bridge process and asking it over that protocol. The
 * process tests build a scene here with the same constructor; as both desktops create the same
 * windows in the same order, an id of the local scene is good on the far side too. The fault tests
 * pass the server an option that ends or stalls it at a chosen desktop call, then look at the
 * empty answer, the trouble text and the count of starts.
 */
#include "BridgeScene.h"
#include "platform/bridge/BridgeDesktop.h"
#include "platform/bridge/BridgeProtocol.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace veltrano::platform {
namespace {

using bridge::Op;
using bridge::Status;
using bridge::Writer;

// Gives a body of the operation byte alone, so a case can append arguments that are cut short or
// leave them out.
std::string Body(Op op) {
    return Writer().U8(static_cast<std::uint8_t>(op)).Take();
}

TEST(BridgeProtocol, MalformedRequestsAreRefusedAndTheNextOneIsAnswered) {
    SimulatedDesktop desktop;
    const BridgeScene scene(desktop);
    // A refusal is the one status byte and nothing more. The id case carries 5 of the 8 bytes a
    // U64 needs; the string case announces 100 bytes and brings the 5 of "Table"; the case before
    // Hello has a whole id and then one byte too many.
    const struct {
        const char* what;
        std::string body;
    } cases[] = {
        {"empty body", ""},
        {"unknown operation", Writer().U8(0).Take()},
        {"operation past the last", Writer().U8(200).Take()},
        {"window id cut short", Body(Op::WindowTitle) + std::string(5, '\0')},
        {"string longer than the body", Writer().U8(7).U32(100).Take() + "Table"},
        {"bytes after the arguments", Writer().U8(5).U64(scene.table).U8(0).Take()},
        {"Hello without its version", Body(Op::Hello)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bridge::Answer(desktop, c.body),
                  std::string(1, static_cast<char>(Status::BadRequest)))
            << c.what;
    }
    // The same desktop still answers after the seven refusals: status 0, then the title as a
    // string.
    const std::string title = bridge::Answer(desktop, Writer().U8(3).U64(scene.table).Take());
    EXPECT_EQ(title, Writer().U8(0).String("Table 1 - $2/$4").Take());
}

TEST(BridgeProtocol, HelloNamesTheVersionAndRefusesAnother) {
    SimulatedDesktop desktop;
    EXPECT_EQ(bridge::Answer(desktop, Writer().U8(1).U32(bridge::ProtocolVersion).Take()),
              Writer().U8(0).U32(bridge::ProtocolVersion).String("veltrano-bridge").Take());
    // A client of another version gets status 2 and the bridge's own version, without the name.
    EXPECT_EQ(bridge::Answer(desktop, Writer().U8(1).U32(bridge::ProtocolVersion + 1).Take()),
              Writer().U8(2).U32(bridge::ProtocolVersion).Take());
}

TEST(BridgeProtocol, ValuesReadBackAsWrittenWhateverTheirBytes) {
    // The length is given because the second byte is zero, where a plain literal would end after
    // "a".
    const std::string binary("a\0b\xFF\x80\r\n", 7);
    const std::string body = Writer()
                                 .U8(0xFE)
                                 .U32(0xDEADBEEF)
                                 .U64(0x0123456789ABCDEFull)
                                 .I32(-32000)
                                 .String(binary)
                                 .Rectangle({-5, 7, 1 << 30, -(1 << 30)})
                                 .Take();
    bridge::Reader reader(body);
    EXPECT_EQ(reader.U8(), 0xFE);
    EXPECT_EQ(reader.U32(), 0xDEADBEEFu);
    EXPECT_EQ(reader.U64(), 0x0123456789ABCDEFull);
    EXPECT_EQ(reader.I32(), -32000);
    EXPECT_EQ(reader.String(), binary);
    EXPECT_EQ(reader.Rectangle(), (Rect{-5, 7, 1 << 30, -(1 << 30)}));
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_THROW(reader.U8(), bridge::ProtocolError);
}

class BridgeDesktopTest : public ::testing::Test {
protected:
    // The half second for an answer bounds the wait in the hang test, and a restart delay of zero
    // lets Connect start a lost bridge again at once. Tests that need another delay set it on the
    // returned options.
    static BridgeDesktop::Options Server(std::vector<std::string> arguments = {}) {
        BridgeDesktop::Options options;
        options.command = {VELTRANO_TEST_BRIDGE};
        options.command.insert(options.command.end(), arguments.begin(), arguments.end());
        options.answerTimeout = std::chrono::milliseconds(500);
        options.restartDelay = std::chrono::milliseconds(0);
        options.startTimeout = std::chrono::seconds(20);
        return options;
    }

    static constexpr std::chrono::seconds StartWait{20};
};

TEST_F(BridgeDesktopTest, AnswersAsTheDesktopBehindItDoes) {
    SimulatedDesktop local;
    const BridgeScene scene(local);
    BridgeDesktop bridged(Server());
    ASSERT_TRUE(bridged.Connect(StartWait)) << bridged.Trouble();
    EXPECT_EQ(bridged.Trouble(), "");

    EXPECT_EQ(bridged.TopLevelWindows(), local.TopLevelWindows());
    for (const WindowId window : local.TopLevelWindows()) {
        EXPECT_EQ(bridged.WindowTitle(window), local.WindowTitle(window));
        EXPECT_EQ(bridged.WindowClass(window), local.WindowClass(window));
        EXPECT_EQ(bridged.WindowRect(window), local.WindowRect(window));
        EXPECT_EQ(bridged.IsShown(window), local.IsShown(window));
    }
    EXPECT_FALSE(bridged.IsShown(scene.hidden));
    EXPECT_TRUE(bridged.IsWindow(scene.table));
    EXPECT_FALSE(bridged.IsWindow(0x7777));
    EXPECT_EQ(bridged.WindowRect(0x7777), std::nullopt);
    EXPECT_EQ(bridged.WindowTitle(0x7777), "");
    EXPECT_EQ(bridged.FindWindowOfClass("TableClass"), scene.table);
    EXPECT_EQ(bridged.FindWindowOfClass("tableclass"), 0u);
    const WindowId first = bridged.FindChild(scene.table, 0, "richedit20a");
    EXPECT_EQ(first, scene.edit);
    // Searching after the first edit finds the second one, whose class is written in capitals.
    // After the combo box no Static follows, since the only one was created before it.
    EXPECT_EQ(bridged.FindChild(scene.table, first, "richedit20a"),
              local.FindChild(scene.table, first, "richedit20a"));
    EXPECT_EQ(bridged.FindChild(scene.table, scene.combo, "Static"), 0u);

    // A megabyte of dealer text, control and high bytes included, and its cut by the limit.
    EXPECT_EQ(bridged.GetText(scene.edit, 4u << 20), BridgeScene::LongText());
    // A limit of 12 leaves 11 characters, which end just after the second high byte of the first
    // line.
    EXPECT_EQ(bridged.GetText(scene.edit, 12), local.GetText(scene.edit, 12));
    EXPECT_EQ(bridged.GetText(scene.edit, 0), "");

    // The first area reaches ten pixels past the table on each side, the second is a single pixel
    // and the third has no width.
    for (const Rect area : {Rect{40, 50, 260, 190}, Rect{60, 70, 61, 71}, Rect{5, 5, 5, 9}}) {
        EXPECT_EQ(bridged.CapturePixels(area), local.CapturePixels(area))
            << area.left << ',' << area.top << ',' << area.right << ',' << area.bottom;
    }
    // This call brings back no value, so the title read after it shows that requests and answers
    // are still in step. The one start shows that a single process served the whole test.
    bridged.ShowDropDown(scene.combo);
    EXPECT_EQ(bridged.WindowTitle(scene.table), "Table 1 - $2/$4");
    EXPECT_EQ(bridged.Starts(), 1);
    EXPECT_EQ(bridged.Trouble(), "");
}

TEST_F(BridgeDesktopTest, ABridgeThatCannotStartIsNamedAndNotRetriedAtOnce) {
    const std::filesystem::path noPrograms =
        std::filesystem::path(::testing::TempDir()) / "bridge-empty-path";
    std::filesystem::create_directories(noPrograms);
    // Copied at once, as the setenv below can change the text getenv points at.
    const std::string savedPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";

    const struct {
        const char* what;
        std::vector<std::string> command;
        std::filesystem::path bridgeFile;
        std::string trouble;
    } cases[] = {
        {"wine missing from PATH", {"wine", "veltrano-bridge.exe"}, {}, "Wine not found"},
        {"program missing", {"/nonexistent/bridge"}, {}, "/nonexistent/bridge not found"},
        {"bridge file missing",
         {VELTRANO_TEST_BRIDGE},
         "/nonexistent/veltrano-bridge.exe",
         "bridge not found"},
    };
    // With PATH on an empty folder, wine is not found even where it is installed. An ASSERT in the
    // loop would leave the test before PATH is put back.
    setenv("PATH", noPrograms.c_str(), 1);
    for (const auto& c : cases) {
        BridgeDesktop::Options options = Server();
        options.command = c.command;
        options.bridgeFile = c.bridgeFile;
        // The failed try counts as the one start; with an hour until the next, the later calls in
        // the loop must answer without trying again.
        options.restartDelay = std::chrono::hours(1);
        BridgeDesktop bridged(options);
        EXPECT_TRUE(bridged.TopLevelWindows().empty()) << c.what;
        EXPECT_EQ(bridged.Trouble(), c.trouble) << c.what;
        EXPECT_EQ(bridged.FindWindowOfClass("TableClass"), 0u) << c.what;
        // Without a bridge a capture still has its full size, here 3 x 2 = 6 black pixels.
        EXPECT_EQ(bridged.CapturePixels({0, 0, 3, 2}), std::vector<Pixel>(6, 0)) << c.what;
        EXPECT_EQ(bridged.Starts(), 1) << c.what << ": started again within the restart delay";
    }
    setenv("PATH", savedPath.c_str(), 1);
}

TEST_F(BridgeDesktopTest, ABridgeThatDiesIsReportedAndStartedAgain) {
    SimulatedDesktop local;
    const BridgeScene scene(local);
    BridgeDesktop::Options options = Server({"--die-after", "3"});
    // A second's delay replaces the zero from Server, so that the call made right after the loss
    // falls inside it and Starts stays at 1.
    options.restartDelay = std::chrono::seconds(1);
    BridgeDesktop bridged(options);
    ASSERT_TRUE(bridged.Connect(StartWait)) << bridged.Trouble();
    // The server counts desktop calls only: the title is 1, the class is 2 and GetText is 3, where
    // it exits without answering.
    EXPECT_EQ(bridged.WindowTitle(scene.table), "Table 1 - $2/$4");
    EXPECT_EQ(bridged.WindowClass(scene.table), "TableClass");
    EXPECT_EQ(bridged.GetText(scene.edit, 100), "") << "the third call finds the bridge gone";
    EXPECT_EQ(bridged.Trouble(), "bridge not answering");
    // Within the restart delay the calls of the tick return at once, and the status stays.
    EXPECT_TRUE(bridged.TopLevelWindows().empty());
    EXPECT_EQ(bridged.Trouble(), "bridge not answering");
    EXPECT_EQ(bridged.Starts(), 1);

    // Connect gets past the rest of the delay and starts a new process, whose count begins at
    // zero: the two desktop calls below are its first and second, one short of the exit.
    ASSERT_TRUE(bridged.Connect(StartWait)) << bridged.Trouble();
    EXPECT_EQ(bridged.Starts(), 2);
    EXPECT_EQ(bridged.Trouble(), "");
    EXPECT_EQ(bridged.GetText(scene.edit, 9), "Dealer: ");
    EXPECT_EQ(bridged.TopLevelWindows(), local.TopLevelWindows());
}

TEST_F(BridgeDesktopTest, ABridgeThatHangsIsGivenUpAfterTheAnswerTimeout) {
    SimulatedDesktop local;
    const BridgeScene scene(local);
    BridgeDesktop bridged(Server({"--hang-after", "2"}));
    ASSERT_TRUE(bridged.Connect(StartWait)) << bridged.Trouble();
    EXPECT_EQ(bridged.TopLevelWindows(), local.TopLevelWindows());
    // The second desktop call stalls the server; the client gives up after the 500 ms from Server
    // and returns the same empty text as for a bridge that died.
    EXPECT_EQ(bridged.GetText(scene.edit, 100), "");
    EXPECT_EQ(bridged.Trouble(), "bridge not answering");
    ASSERT_TRUE(bridged.Connect(StartWait)) << bridged.Trouble();
    EXPECT_EQ(bridged.Starts(), 2);
    // This is the first desktop call of the new process, so it is answered; a second one would
    // stall again.
    EXPECT_EQ(bridged.WindowClass(scene.table), "TableClass");
}

} // namespace
} // namespace veltrano::platform
