// Reads the table that veltrano-practice.exe shows, from another process, through
// platform::Win32Desktop, and checks its felt against the same game played here on a simulated
// desktop: the cards, the board and the action area show the client's pixels unchanged, the
// felt's paint stays inside its marks, and every seated player's plate shows.
// Arguments: ROOM SEED LINES, as veltrano-practice.exe was started with --room ROOM --seed SEED
// --lines LINES (and its other options left as they are); it must hold there. Prints one line per
// check and exits with 1 when any failed.

#include "cards/TableRenderer.h"
#include "db/PlayerDatabase.h"
#include "platform/SimulatedDesktop.h"
#include "platform/win32/Win32Desktop.h"
#include "sim/FeltLayout.h"
#include "sim/PracticeTable.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

using namespace veltrano;
using platform::Pixel;
using platform::Rect;

namespace {

int g_failures = 0;

void Check(bool ok, const std::string& what) {
    std::printf("%s  %s\n", ok ? "ok  " : "FAIL", what.c_str());
    std::fflush(stdout);
    if (!ok)
        ++g_failures;
}

bool Inside(const Rect& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// What the window shows against the client's picture, pixel by pixel.
struct Comparison {
    int keptChanged = 0;   // pixels of a card, the board or the action area that differ
    int strayChanged = 0;  // differing pixels outside every mark
    int plainPlates = 0;   // plates with no pixel painted
    int marked = 0;        // differing pixels inside the marks
    std::string firstKept; // where the first card pixel differs
};

Comparison Compare(const std::vector<Pixel>& shown, const std::vector<Pixel>& picture, int width,
                   const std::vector<Rect>& kept, const std::vector<sim::FeltMark>& marks) {
    Comparison c;
    if (shown.size() != picture.size()) {
        c.keptChanged = static_cast<int>(picture.size());
        c.firstKept = " (the window could not be read)";
        return c;
    }
    std::vector<int> platePixels(marks.size(), 0);
    for (std::size_t i = 0; i < picture.size(); ++i) {
        if (shown[i] == picture[i])
            continue;
        const int x = static_cast<int>(i % static_cast<std::size_t>(width));
        const int y = static_cast<int>(i / static_cast<std::size_t>(width));
        if (std::ranges::any_of(kept, [&](const Rect& r) { return Inside(r, x, y); })) {
            if (c.keptChanged++ == 0)
                c.firstKept = " (first at " + std::to_string(x) + "," + std::to_string(y) + ")";
        }
        bool inMark = false;
        for (std::size_t m = 0; m < marks.size(); ++m) {
            if (Inside(marks[m].box, x, y)) {
                inMark = true;
                ++platePixels[m];
            }
        }
        ++(inMark ? c.marked : c.strayChanged);
    }
    for (std::size_t m = 0; m < marks.size(); ++m) {
        if (marks[m].kind == sim::FeltMark::Kind::Plate && platePixels[m] == 0)
            ++c.plainPlates;
    }
    return c;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: FeltCheck ROOM SEED LINES\n", stderr);
        return 2;
    }
    const std::string_view room = argv[1];
    // veltrano-practice.exe's game: six seats and a big blind of 2 unless told otherwise.
    sim::GameOptions game;
    game.seats = 6;
    game.seed = std::strtoull(argv[2], nullptr, 10);
    game.bigBlind = 2;
    const std::size_t lines = std::strtoull(argv[3], nullptr, 10);
    sim::ClientOptions client;
    client.room = room == "prima"   ? capture::RoomFamily::Prima
                  : room == "party" ? capture::RoomFamily::Party
                                    : capture::RoomFamily::Paradise;
    client.keptLines = std::max(client.keptLines, lines);

    // The same game as the practice table's, up to where it holds.
    platform::SimulatedDesktop simulated;
    const db::DataTables data;
    sim::PracticeTable table(simulated, data, client, game);
    while (table.client().LinesShown() < lines) {
        if (!table.Step()) {
            std::fputs("the game stopped before its lines were printed\n", stderr);
            return 2;
        }
    }
    const platform::WindowId tableWindow = table.client().windows().table;
    const Rect rect = *simulated.WindowRect(tableWindow);
    const std::vector<Pixel> picture = simulated.CapturePixels(rect);
    const sim::FeltView& felt = table.client().Felt();
    const std::vector<sim::FeltMark> marks = sim::FeltMarks(
        felt, client.room, table.client().texts().money.dollar, rect.Width(), rect.Height());
    std::vector<Rect> kept = {cards::ActionAreaBox(client.room)};
    for (int s = 0; s < game.seats; ++s)
        kept.push_back(cards::SeatCardsBox(client.room, s));
    for (int k = 0; k < cards::BoardCards; ++k)
        kept.push_back(cards::BoardCardBox(client.room, k));
    const auto plates = std::ranges::count_if(
        marks, [](const sim::FeltMark& m) { return m.kind == sim::FeltMark::Kind::Plate; });
    const auto seated =
        std::ranges::count_if(felt.seats, [](const sim::FeltSeat& s) { return !s.name.empty(); });
    Check(plates == seated && seated > 0,
          std::to_string(plates) + " plates for " + std::to_string(seated) + " seated players");

    // The real table window: the one of the client's class and title.
    const platform::Win32Desktop desktop;
    const std::string title = simulated.WindowTitle(tableWindow);
    const std::string className = simulated.WindowClass(tableWindow);
    platform::WindowId real = 0;
    for (const platform::WindowId window : desktop.TopLevelWindows()) {
        if (desktop.WindowTitle(window) == title && desktop.WindowClass(window) == className)
            real = window;
    }
    Check(real != 0, "the table window \"" + title + "\" of class " + className);
    if (real == 0)
        return 1;
    const Rect realRect = desktop.WindowRect(real).value_or(Rect{});
    Check(realRect.Width() == rect.Width() && realRect.Height() == rect.Height(),
          "the table window is " + std::to_string(rect.Width()) + "x" +
              std::to_string(rect.Height()));
    if (realRect.Width() != rect.Width() || realRect.Height() != rect.Height())
        return 1;

    // The window may still be painting when the practice table says it holds.
    Comparison c;
    for (int attempt = 0; attempt < 50; ++attempt) {
        c = Compare(desktop.CapturePixels(realRect), picture, rect.Width(), kept, marks);
        if (c.keptChanged == 0 && c.strayChanged == 0 && c.plainPlates == 0)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    Check(c.keptChanged == 0, "the cards, the board and the action area as the client drew them: " +
                                  std::to_string(c.keptChanged) + " pixels differ" + c.firstKept);
    Check(c.strayChanged == 0, "the felt paints inside its marks only: " +
                                   std::to_string(c.strayChanged) + " pixels differ elsewhere");
    Check(c.plainPlates == 0 && c.marked > 0,
          "every plate shows: " + std::to_string(c.marked) + " pixels painted, " +
              std::to_string(c.plainPlates) + " plates left plain");
    return g_failures == 0 ? 0 : 1;
}
