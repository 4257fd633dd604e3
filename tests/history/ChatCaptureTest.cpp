/*
 * Checks how a table window's dealer text is read from its child controls on a simulated desktop.
 * The room family decides which control is read; CaptureDealerText returns the window title and
 * puts the control's text into a LineStore. The later tests cover the size limit, the lookup of
 * children by class and the chat mode box. No window carries over between tests or cases, as each
 * builds its own desktop.
 */
#include "history/ChatCapture.h"

#include "db/LineStore.h"
#include "platform/SimulatedDesktop.h"

#include <gtest/gtest.h>

namespace veltrano::history {
namespace {

using capture::RoomFamily;
using platform::WindowId;

TEST(ChatCapture, ReadsTheFamilysControl) {
    const struct {
        const char* name;
        RoomFamily family;
        std::vector<std::pair<const char*, const char*>> children;
        std::vector<std::string> lines;
    } cases[] = {
        {"Prima rich edit",
         RoomFamily::Prima,
         {{"Static", "x"}, {"RichEdit20A", "a\r\nb"}},
         {"a", "b"}},
        {"Party, class in other letter case",
         RoomFamily::Party,
         {{"RICHEDIT", "a\r\nb\r\nc\r\n"}},
         {"a", "b", "c", ""}},
        {"Paradise second edit",
         RoomFamily::Paradise,
         {{"Edit", "chat box"}, {"edit", "d1\nd2"}},
         {"d1", "d2"}},
        {"Paradise with one edit", RoomFamily::Paradise, {{"Edit", "chat box"}}, {""}},
        {"no control", RoomFamily::Party, {{"Static", "x"}}, {""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::SimulatedDesktop desktop;
        const WindowId table = desktop.CreateWindow("T", "the title");
        for (const auto& [className, text] : c.children)
            desktop.CreateChild(table, className, text);
        db::LineStore lines;
        // The store starts with old text, so a capture that appended to it, or left it alone when
        // no control is found, would fail below. A missing control gives one empty line.
        lines.AddText("stale");
        EXPECT_EQ(CaptureDealerText(desktop, table, c.family, lines), "the title");
        ASSERT_EQ(lines.Count(), c.lines.size());
        for (std::size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(lines.Line(i), c.lines[i]);
    }
}

TEST(ChatCapture, TextLimitsKeepTheOldestPart) {
    platform::SimulatedDesktop desktop;
    const WindowId table = desktop.CreateWindow("T", "t");
    desktop.CreateChild(table, "edit", "chat");
    const WindowId dealer = desktop.CreateChild(table, "edit", std::string(70000, 'p') + "\r\nnew");
    db::LineStore lines;
    CaptureDealerText(desktop, table, RoomFamily::Paradise, lines);
    // The 65534 characters kept all come from the 70000 letters, so the line break and "new" fall
    // away and one line remains.
    ASSERT_EQ(lines.Count(), 1u);
    EXPECT_EQ(lines.Line(0).size(), 65534u);

    // The length 6 is needed: without it the string itself would end before the zero and the
    // capture would have nothing to cut off.
    desktop.SetText(dealer, std::string("a\r\nb\0c", 6));
    CaptureDealerText(desktop, table, RoomFamily::Paradise, lines);
    EXPECT_EQ(lines.Text(), "a\r\nb") << "the text ends at its first zero";
}

TEST(ChatCapture, ChildrenAndChatMode) {
    platform::SimulatedDesktop desktop;
    const WindowId table = desktop.CreateWindow("T", "t");
    const WindowId combo = desktop.CreateChild(table, "ComboBox", "Dealer: Everything");
    const WindowId s1 = desktop.CreateChild(table, "Static", "1");
    const WindowId s2 = desktop.CreateChild(table, "static", "2");
    // Positions count from 1 within the class and ignore letter case, so the second "Static" is
    // the child created as "static".
    EXPECT_EQ(FindNthChild(desktop, table, "Static", 1), s1);
    EXPECT_EQ(FindNthChild(desktop, table, "Static", 2), s2);
    EXPECT_EQ(FindNthChild(desktop, table, "Static", 3), 0u);
    EXPECT_EQ(FindNthChild(desktop, 4242, "Static", 1), 0u);
    EXPECT_EQ(GetChildText(desktop, table, "static", 0), "1");
    EXPECT_EQ(GetChildText(desktop, table, "Button", 0), "");
    EXPECT_EQ(ReadChatMode(desktop, table), "Dealer: Everything");
    OpenChatModeList(desktop, table);
    EXPECT_EQ(desktop.DropDownCount(combo), 1);
    OpenChatModeList(desktop, 0); // no table: nothing happens
}

} // namespace
} // namespace veltrano::history
