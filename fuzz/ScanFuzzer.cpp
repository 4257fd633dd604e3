// The dealer-text scan over arbitrary text, at a table of any family with any title. Dealer
// text is partly written by other players, so no text may crash or hang the scan, or leave the
// tables in a state that cannot be saved and read back.
//
// Input: byte 0 the room family (mod 3); byte 1 flags (1 tournament, 2 play money off,
// 4 a rejected chat mode, 8 a second scan of a longer text); then the window title up to the
// first line feed; then the dealer text.

#include "FuzzSupport.h"
#include "base/Errors.h"
#include "base/Numbers.h"
#include "capture/CaptureState.h"
#include "db/PlayerDatabase.h"
#include "history/ChatScan.h"
#include "platform/SimulatedDesktop.h"
#include "platform/UserPrompt.h"
#include "ui/Settings.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace veltrano;

[[noreturn]] void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
    std::abort();
}

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// What saving must be able to write and read back: no cell or id with a line break, and every
// counter of the two player tables empty or a finite number.
void CheckTables(const db::DataTables& tables) {
    for (const db::TextGrid* grid : {&tables.spelardata, &tables.tempspelardata}) {
        for (int r = 0; r < grid->RowCount(); ++r) {
            for (int c = 0; c < grid->ColumnCount(); ++c) {
                const std::string& cell = grid->Cell(c, r);
                if (HasLineBreak(cell))
                    Fail("line break in a cell", cell);
                if (r >= 1 && c >= db::ColProfit && c != db::ColBluffs && !cell.empty() &&
                    !base::TryParseNumber(cell))
                    Fail("counter that is no number", cell);
            }
        }
    }
    for (int r = 0; r < tables.newgraphprofit.RowCount(); ++r) {
        if (HasLineBreak(tables.newgraphprofit.Cell(0, r)))
            Fail("line break in a profit series", tables.newgraphprofit.Cell(0, r));
    }
    for (const std::string& id : tables.scannedgames.Lines()) {
        if (HasLineBreak(id))
            Fail("line break in a game id", id);
    }
}

void Scan(history::ScanContext& context) {
    try {
        history::ScanTableChat(context, "Hero", "Table");
    } catch (const Error&) {
        // A conversion error ends the scan; it is shown to the user and the program goes on.
    }
    CheckTables(context.tables);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto family = static_cast<capture::RoomFamily>(static_cast<unsigned char>(input[0]) % 3);
    const auto flags = static_cast<unsigned char>(input[1]);
    std::string_view rest = input.substr(2);
    const std::size_t titleEnd = rest.find('\n');
    const std::string title(rest.substr(0, std::min(titleEnd, platform::MaxTitleLength)));
    const std::string_view text =
        titleEnd == std::string_view::npos ? std::string_view() : rest.substr(titleEnd + 1);

    platform::SimulatedDesktop desktop;
    fuzz::SilentPrompt prompt;
    const char* windowClass = family == capture::RoomFamily::Prima   ? "POPUP_INT_DLG_WINDOW"
                              : family == capture::RoomFamily::Party ? "PartyTable"
                                                                     : "ParadiseTable";
    const platform::WindowId table = desktop.CreateWindow(windowClass, title);
    if (family == capture::RoomFamily::Paradise)
        desktop.CreateChild(table, "edit");
    const platform::WindowId dealer =
        desktop.CreateChild(table, family == capture::RoomFamily::Prima   ? "RichEdit20A"
                                   : family == capture::RoomFamily::Party ? "RichEdit"
                                                                          : "edit");
    if (flags & 4)
        desktop.CreateChild(table, "ComboBox", "Chat Only");
    for (int i = 1; i <= 4; ++i)
        desktop.CreateChild(table, "Static", i == 4 && (flags & 1) ? "Trny: 7 (10/20)" : "");

    db::DataTables tables;
    db::WriteHeaders(tables);
    tables.spelardata.SetCell(db::ColName, 1, "Hero");
    ui::SettingsValues settings;
    settings.playmoney = (flags & 2) ? 0 : 1;
    capture::CaptureState capture;
    capture.tableWindow = table;
    capture.roomFamily = family;
    capture.title = title;
    capture.isTournament = (flags & 1) != 0;
    capture.isPlayMoney = title.find('$') == std::string::npos ? 1 : 0;
    history::ScanState scan;
    history::ScanContext context{desktop, prompt, capture, tables, settings, scan};

    if (flags & 8) {
        // The text as it grows: first its older half, then all of it.
        desktop.SetText(dealer, std::string(text.substr(0, text.size() / 2)));
        Scan(context);
    }
    desktop.SetText(dealer, std::string(text));
    Scan(context);
    const std::size_t counted = tables.scannedgames.Count();
    Scan(context);
    if (tables.scannedgames.Count() != counted)
        Fail("a hand was counted twice", std::to_string(counted));
    return 0;
}
