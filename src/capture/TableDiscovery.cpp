/*
 * Finds the poker table among the top-level windows and reads from titles and child controls the
 * user's alias, the table's name and the tournament blind. ReadHeroAlias ties the steps together:
 * FindTableWindow sets the window and the family in the shared CaptureState, and CutAlias then
 * chooses its cut by that family. The cuts use 1-based positions where a missing part is 0, so a
 * length computed from a missing end mark turns negative and Copy gives nothing. TableCovered only
 * looks at the window stack and changes no state.
 */
#include "capture/TableDiscovery.h"

#include "base/Numbers.h"
#include "base/TextPositions.h"
#include "db/PlayerDatabase.h"
#include "platform/UserPrompt.h"

#include <algorithm>
#include <optional>

namespace veltrano::capture {

namespace {

using base::Copy;
using base::Pos;

constexpr std::size_t Npos = std::string_view::npos;

bool Has(std::string_view text, std::string_view part) {
    return text.find(part) != Npos;
}

// The text after the first occurrence of part; the whole text when part is missing.
std::string_view After(std::string_view text, std::string_view part) {
    const std::size_t pos = text.find(part);
    return pos == Npos ? text : text.substr(pos + part.size());
}

std::string CutAlias(const platform::Desktop& desktop, std::string_view title, CaptureState& state,
                     platform::UserPrompt& prompt) {
    switch (state.roomFamily) {
    case RoomFamily::Prima: {
        // part - part - alias - part: the alias without the blanks around it.
        const std::string_view rest = After(After(title, "-"), "-");
        // In "A - B - Hero - C" rest is " Hero - C" with its dash at 7, so 4 characters from
        // position 2 give "Hero". Without a third dash the count is -3 and the alias is empty.
        return std::string(Copy(rest, 2, Pos("-", rest) - 3));
    }
    case RoomFamily::Party: {
        // The marker's 9 characters and one blank are skipped: in "Good Luck Hero!" the marker is
        // at 1, so the cut starts at 11, on the H.
        const long long start = Pos(TableMarker, title) + 10;
        const std::string_view rest = Copy(title, start, static_cast<long long>(title.size()));
        const std::size_t bang = rest.find('!');
        return bang == Npos ? std::string() : std::string(rest.substr(0, bang));
    }
    case RoomFamily::Paradise: {
        const platform::WindowId stats = FindWindowByTitle(desktop, "Stats for");
        if (stats != 0)
            return std::string(Copy(desktop.WindowTitle(stats), 11, 1 << 30));
        if (!state.loginHintShown) {
            // Set before showing: ticks that fire while the box is open must not show it again.
            state.loginHintShown = true;
            prompt.ShowMessage("Veltrano", ParadiseLoginHint);
        }
        return {};
    }
    }
    return {};
}

// Whether two rectangles share a pixel; an empty rectangle shares none.
bool Overlap(const platform::Rect& a, const platform::Rect& b) {
    // The strict comparisons make rectangles that merely touch not overlap: one ending at 100 and
    // one starting there share nothing.
    return std::max(a.left, b.left) < std::min(a.right, b.right) &&
           std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

} // namespace

platform::WindowId FindTableWindow(const platform::Desktop& desktop, std::string_view marker,
                                   RoomFamily& family) {
    for (platform::WindowId window : desktop.TopLevelWindows()) {
        if (window == desktop.FindWindowOfClass(PrimaTableClass)) {
            family = RoomFamily::Prima;
            return window;
        }
        const std::string title = desktop.WindowTitle(window);
        // The empty marker is ruled out first because it would be found in every title.
        if (!marker.empty() && Has(title, marker) && !Has(title, "Lobby") && !Has(title, "lobby")) {
            family = RoomFamily::Party;
            return window;
        }
        if (Has(title, "(connected from") && !Has(title, "Lobby")) {
            family = RoomFamily::Paradise;
            return window;
        }
    }
    // The family keeps its former value here, so callers must test the window before relying on
    // it.
    return 0;
}

platform::WindowId FindWindowByTitle(const platform::Desktop& desktop, std::string_view part) {
    for (platform::WindowId window : desktop.TopLevelWindows()) {
        if (!part.empty() && Has(desktop.WindowTitle(window), part))
            return window;
    }
    return 0;
}

bool TableCovered(const platform::Desktop& desktop, platform::WindowId tableWindow) {
    if (!desktop.IsShown(tableWindow))
        return true;
    const std::optional<platform::Rect> table = desktop.WindowRect(tableWindow);
    if (!table)
        return true;
    for (platform::WindowId window : desktop.TopLevelWindows()) {
        // The walk goes from the top down, so reaching the table means that no shown window above
        // overlaps it.
        if (window == tableWindow)
            return false;
        if (!desktop.IsShown(window))
            continue;
        if (const auto rect = desktop.WindowRect(window); rect && Overlap(*rect, *table))
            return true;
    }
    // Not among the top-level windows: gone since it was found, or no top-level window.
    return true;
}

std::string ReadHeroAlias(const platform::Desktop& desktop, CaptureState& state,
                          db::DataTables& tables, platform::UserPrompt& prompt) {
    // This must come before the cut, which reads the family set here.
    state.tableWindow = FindTableWindow(desktop, TableMarker, state.roomFamily);
    const std::string title = desktop.WindowTitle(state.tableWindow);
    // Trim returns a view into the temporary string of CutAlias, so the text is copied within the
    // same statement.
    std::string alias(base::Trim(CutAlias(desktop, title, state, prompt)));
    if (!alias.empty())
        tables.spelardata.SetCell(db::ColName, 1, alias);
    else
        alias = tables.spelardata.Cell(db::ColName, 1);
    return alias;
}

std::string CutTableName(std::string_view title, RoomFamily family) {
    switch (family) {
    case RoomFamily::Prima: {
        const long long slash = Pos("/", title);
        const std::string_view fromSlash = Copy(title, slash, static_cast<long long>(title.size()));
        const std::string_view afterBlank = After(fromSlash, " ");
        // In "X 1/2 Oslo [Y" the text after the slash's next blank is "Oslo [Y"; the bracket is at
        // 6, so 4 characters remain.
        return std::string(Copy(afterBlank, 1, Pos("[", afterBlank) - 2));
    }
    case RoomFamily::Party:
        return std::string(Copy(title, 1, Pos(" -", title) - 1));
    case RoomFamily::Paradise: {
        const long long dash = Pos("- ", title);
        const long long connected = Pos("(connected", title);
        // In "X - Oslo (connected" the dash is at 3 and the bracket at 10: 4 characters from
        // position 5 give "Oslo".
        return std::string(Copy(title, dash + 2, connected - dash - 3));
    }
    }
    return {};
}

std::string ReadTableStatus(const platform::Desktop& desktop, platform::WindowId tableWindow) {
    platform::WindowId child = 0;
    for (int n = 0; n < 4; ++n) {
        // Each search continues after the child found before.
        child = desktop.FindChild(tableWindow, child, "Static");
        if (child == 0)
            return {};
    }
    return desktop.GetText(child, 65535);
}

double TournamentBlind(const platform::Desktop& desktop, platform::WindowId tableWindow) {
    double blind = 1;
    const std::string status = ReadTableStatus(desktop, tableWindow);
    const long long open = Pos("(", status);
    const long long slash = Pos("/", status);
    // "(50/100)" has its marks at 1 and 4, so "50" is read; with "NL" in the title the result is
    // 100.
    if (const auto value = base::TryParseNumber(Copy(status, open + 1, slash - open - 1)))
        blind = *value;
    if (Has(desktop.WindowTitle(tableWindow), "NL"))
        blind *= 2;
    return blind;
}

} // namespace veltrano::capture
