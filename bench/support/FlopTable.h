#pragma once

// The table the tick benchmarks play at: a Party table whose dealer text is 1 MiB of finished
// hands, 100,000 players in the database, and the user holding two cards on the flop 7h 2h 9s
// against four opponents with one bet to call.

#include "cards/TableRenderer.h"
#include "db/PlayerDatabase.h"
#include "eval/Cards.h"
#include "platform/SimulatedDesktop.h"
#include "platform/UserPrompt.h"
#include "program/Program.h"

#include <cstddef>
#include <string>

namespace veltrano::bench {

inline constexpr std::size_t TextBytes = 1 << 20;
inline constexpr long long Players = 100000;

class SilentPrompt final : public platform::UserPrompt {
public:
    void ShowMessage(const std::string&, const std::string&) override {}
    bool AskYesNo(const std::string&, const std::string&) override { return false; }
};

inline std::string Name(long long i) {
    return "Player" + std::to_string(i);
}

// A finished Party hand of four players from the database.
inline std::string PartyHand(long long id, long long first) {
    const std::string a = Name(2 + first % (Players - 1)),
                      b = Name(2 + (first + 1) % (Players - 1)),
                      c = Name(2 + (first + 2) % (Players - 1)),
                      d = Name(2 + (first + 3) % (Players - 1));
    return "Dealer: Game #" + std::to_string(id) + " starts.\r\n" + "Dealer: " + a +
           " posts small blind [$1].\r\n" + "Dealer: " + b + " posts big blind [$2].\r\n" +
           "Dealer: ** Dealing down cards **\r\n" + "Dealer: " + c + " calls [$2].\r\n" +
           "Dealer: " + d + " raises [$4].\r\n" + "Dealer: " + a + " folds\r\n" + "Dealer: " + b +
           " calls [$2].\r\n" + "Dealer: " + c + " calls [$2].\r\n" +
           "Dealer: ** Dealing Flop ** [ 2c, 7d, Jh ]\r\n" + "Dealer: " + b + " checks\r\n" +
           "Dealer: " + c + " bets [$2].\r\n" + "Dealer: " + d + " calls [$2].\r\n" +
           "Dealer: " + b + " folds\r\n" + "Dealer: " + d + " wins $21\r\n";
}

inline int Card(const char* screenCard) {
    return eval::ParseScreenCard(screenCard).value_or(0);
}

// The table's picture with the user holding the two cards, on the flop 7h 2h 9s.
inline cards::Image TablePicture(const char* first, const char* second) {
    cards::TableScene scene;
    scene.family = capture::RoomFamily::Party;
    scene.deck = cards::Deck::Party;
    for (cards::SeatHand& seat : scene.seats)
        seat.shows = cards::SeatShows::FaceDown;
    scene.seats[4] = {cards::SeatShows::FaceUp, Card(first), Card(second)};
    scene.board = {Card("h7"), Card("h2"), Card("s9"), cards::NoCardShown, cards::NoCardShown};
    return cards::RenderTable(scene);
}

// The database: the user in row 1, then regulars up to row `players` (Players by default).
inline void FillPlayers(program::Program& program, long long players = Players) {
    db::TextGrid& data = program.data.spelardata;
    data.SetRowCount(static_cast<int>(players) + 1);
    data.SetCell(db::ColName, 1, "Hero");
    for (long long r = 2; r <= players; ++r) {
        const int row = static_cast<int>(r);
        data.SetCell(db::ColTag, row, "0");
        data.SetCell(db::ColName, row, Name(r));
        data.SetCell(db::ColProfit, row, "-12.5");
        data.SetCell(db::ColGames, row, "40");
        data.SetCell(db::ColPfFolds, row, "22");
        data.SetCell(db::ColFFolds, row, "6");
        data.SetCell(db::ColFRaises, row, "5");
        data.SetCell(db::ColFHands, row, "30");
    }
}

// The lobby and the table window on the desktop, with the table's dealer text box.
struct PartyWindows {
    platform::WindowId table = 0;
    platform::WindowId dealer = 0;
};

inline PartyWindows OpenPartyTable(platform::SimulatedDesktop& desktop) {
    desktop.CreateWindow("Lobby", "PartyPoker.com Lobby", {900, 0, 1200, 300});
    const int height = cards::GeometryOf(capture::RoomFamily::Party).standardHeight;
    PartyWindows windows;
    windows.table = desktop.CreateWindow("PartyTable", "Table 9 - $1/$2 - Good Luck Hero!",
                                         {0, 0, cards::TableWidth, height});
    windows.dealer = desktop.CreateChild(windows.table, "RichEdit");
    desktop.CreateChild(windows.table, "ComboBox", "Dealer: Everything");
    for (int i = 0; i < 4; ++i)
        desktop.CreateChild(windows.table, "Static");
    return windows;
}

// Finished hands up to about TextBytes, then the user's hand on the flop: four opponents, one
// bet to call.
inline std::string FlopDealerText() {
    std::string text;
    long long id = 1;
    while (text.size() < TextBytes - 4096) {
        text += PartyHand(id, id * 4);
        ++id;
    }
    const std::string a = Name(11), b = Name(12), c = Name(13), d = Name(14);
    text += "Dealer: Game #" + std::to_string(id) + " starts.\r\n" + "Dealer: " + a +
            " posts small blind [$1].\r\n" + "Dealer: " + b + " posts big blind [$2].\r\n" +
            "Dealer: ** Dealing down cards **\r\n" + "Dealer: Hero calls [$2].\r\n" +
            "Dealer: " + c + " calls [$2].\r\n" + "Dealer: " + d + " raises [$4].\r\n" +
            "Dealer: " + a + " calls [$3].\r\n" + "Dealer: " + b + " calls [$2].\r\n" +
            "Dealer: Hero calls [$2].\r\n" + "Dealer: " + c + " calls [$2].\r\n" +
            "Dealer: ** Dealing Flop ** [ 7h, 2h, 9s ]\r\n" + "Dealer: " + a + " checks\r\n" +
            "Dealer: " + b + " bets [$1].\r\n";
    return text;
}

} // namespace veltrano::bench
