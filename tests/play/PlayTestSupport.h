#pragma once

// A program at a table of a chosen room on a simulated desktop: dealer text written in the
// room's wording, the user's cards and the board drawn by the table renderer, and a scripted
// player database.

#include "capture/TableDiscovery.h"
#include "cards/TableRenderer.h"
#include "db/PlayerDatabase.h"
#include "eval/Cards.h"
#include "platform/SimulatedDesktop.h"
#include "program/Program.h"
#include "support/PlayerCells.h"
#include "support/ScriptedPrompt.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace veltrano::play::test {

using capture::RoomFamily;

inline const char* RoomName(RoomFamily family) {
    return family == RoomFamily::Prima   ? "prima"
           : family == RoomFamily::Party ? "party"
                                         : "paradise";
}

// The name of a room family's instance of a test suite.
inline std::string FamilyName(const ::testing::TestParamInfo<RoomFamily>& info) {
    return RoomName(info.param);
}

// Dealer lines of hands in a room's wording. Amounts are in dollars; Paradise fixed-limit lines
// carry none, as its client prints them.
class DealerText {
public:
    explicit DealerText(RoomFamily family) : m_family(family) {}

    DealerText& Start(const std::string& id) {
        switch (m_family) {
        case RoomFamily::Prima:
            return Line("> Starting new hand").Line("> Game #" + id + ": $2/$4 Hold'em");
        case RoomFamily::Party:
            return Line("Dealer: Game #" + id + " starts.");
        case RoomFamily::Paradise:
            return Line("\xBB"
                        "Dealer: Starting a new hand")
                .Line("\xBB#" + id + " $2/$4 Hold'em");
        }
        return *this;
    }
    DealerText& SmallBlind(const std::string& who) {
        return Act(who, "posted small blind $1", "posts small blind [$1].",
                   "posts the small blind");
    }
    DealerText& BigBlind(const std::string& who) {
        return Act(who, "posted big blind $2", "posts big blind [$2].", "posts the big blind");
    }
    DealerText& HoleCards() {
        return Dealer("Dealing Hole Cards", "** Dealing down cards **", "** DEALING POCKETS **");
    }
    DealerText& Flop() {
        return Dealer("Dealing the Flop", "** Dealing Flop ** [ 2c, 7d, Jh ]",
                      "** DEALING FLOP ** [2c 7d Jh]");
    }
    DealerText& Turn() {
        return Dealer("Dealing the turn", "** Dealing Turn **", "** DEALING TURN **");
    }
    DealerText& River() {
        return Dealer("Dealing the river", "** Dealing River **", "** DEALING RIVER **");
    }
    DealerText& Call(const std::string& who, int dollars) {
        const std::string d = std::to_string(dollars);
        return Act(who, "called $" + d, "calls [$" + d + "].", "calls");
    }
    DealerText& Raise(const std::string& who, int dollars) {
        const std::string d = std::to_string(dollars);
        return Act(who, "raised $" + d, "raises [$" + d + "].", "raises");
    }
    DealerText& Bet(const std::string& who, int dollars) {
        const std::string d = std::to_string(dollars);
        return Act(who, "bet for $" + d, "bets [$" + d + "].", "bets");
    }
    // Paradise's all-in line, like its other fixed-limit lines, carries no amount.
    DealerText& AllIn(const std::string& who, int dollars) {
        const std::string d = std::to_string(dollars);
        return Act(who, "went all-in $" + d, "is all-In  [$" + d + "]", "bets all-in");
    }
    DealerText& Fold(const std::string& who) { return Act(who, "folded", "folds", "folds"); }
    DealerText& Check(const std::string& who) { return Act(who, "checked", "checks", "checks"); }
    DealerText& Wins(const std::string& who, int dollars) {
        const std::string d = "$" + std::to_string(dollars);
        return Act(who, "wins " + d, "wins " + d, "wins " + d);
    }
    DealerText& Shows(const std::string& who) {
        return Act(who, "shows [As Ah]", "shows [ As, Ah ]", "shows [As Ah]");
    }
    DealerText& Left(const std::string& who) {
        return Act(who, "left the table", "has left the table", "left the table");
    }
    DealerText& CannotEnter(const std::string& who) {
        return Act(who, "cannot enter the game", "cannot enter the game", "cannot enter the game");
    }
    DealerText& Chat(const std::string& text) { return Line(text); }
    DealerText& Line(const std::string& line) {
        m_text += line + "\r\n";
        return *this;
    }
    const std::string& Text() const { return m_text; }

private:
    std::string Prefix() const {
        switch (m_family) {
        case RoomFamily::Prima:
            return "> ";
        case RoomFamily::Party:
            return "Dealer: ";
        case RoomFamily::Paradise:
            return "\xBB"
                   "Dealer: ";
        }
        return {};
    }
    DealerText& Act(const std::string& who, const std::string& prima, const std::string& party,
                    const std::string& paradise) {
        const std::string& words = m_family == RoomFamily::Prima   ? prima
                                   : m_family == RoomFamily::Party ? party
                                                                   : paradise;
        return Line(Prefix() + who + " " + words);
    }
    DealerText& Dealer(const std::string& prima, const std::string& party,
                       const std::string& paradise) {
        const std::string& words = m_family == RoomFamily::Prima   ? prima
                                   : m_family == RoomFamily::Party ? party
                                                                   : paradise;
        return Line(Prefix() + words);
    }

    RoomFamily m_family;
    std::string m_text;
};

// The card index of a screen card ("s14").
inline int Card(const std::string& screenCard) {
    const auto index = eval::ParseScreenCard(screenCard);
    EXPECT_TRUE(index.has_value()) << screenCard;
    return index.value_or(0);
}

// The user sits at seat 5; the other seats show card backs.
inline constexpr int HeroSeat = 5;

// Opens a table window of the room whose user is "Hero", with the room's other windows, on top
// of the desktop. Returns the table and its dealer-text control.
inline std::pair<platform::WindowId, platform::WindowId>
OpenTableWindow(platform::SimulatedDesktop& desktop, RoomFamily room) {
    const int height = cards::GeometryOf(room).standardHeight;
    const platform::Rect rect{20, 10, 20 + cards::TableWidth, 10 + height};
    platform::WindowId table = 0;
    platform::WindowId dealer = 0;
    switch (room) {
    case RoomFamily::Prima:
        table = desktop.CreateWindow(capture::PrimaTableClass,
                                     "Prima - $2/$4 Stockholm [Hold'em] - Hero - Poker", rect);
        dealer = desktop.CreateChild(table, "RichEdit20A");
        break;
    case RoomFamily::Party:
        desktop.CreateWindow("Lobby", "PartyPoker.com Lobby", {900, 0, 1200, 300});
        table = desktop.CreateWindow("PartyTable",
                                     "Table Sydney - $2/$4 Texas Hold'em - Good Luck Hero!", rect);
        dealer = desktop.CreateChild(table, "RichEdit");
        break;
    case RoomFamily::Paradise:
        desktop.CreateWindow("StatsWindow", "Stats for Hero");
        table = desktop.CreateWindow("ParadiseTable",
                                     "$2/$4 Hold'em - Aruba (connected from 10.0.0.7)", rect);
        desktop.CreateChild(table, "edit");
        dealer = desktop.CreateChild(table, "edit");
        break;
    }
    for (int i = 0; i < 4; ++i)
        desktop.CreateChild(table, "Static");
    desktop.Raise(table);
    return {table, dealer};
}

// Draws the table's pixels in the room's deck: the user's hole cards at seat HeroSeat (empty:
// card backs), the board (up to five screen cards), and the action area's button in `action`.
inline void DrawTable(platform::SimulatedDesktop& desktop, platform::WindowId table,
                      RoomFamily family, const std::string& left, const std::string& right,
                      const std::vector<std::string>& board,
                      cards::Pixel action = cards::Rgb(200, 160, 40)) {
    cards::TableScene scene;
    scene.family = family;
    scene.deck = family == RoomFamily::Prima   ? cards::Deck::Prima
                 : family == RoomFamily::Party ? cards::Deck::Party
                                               : cards::Deck::Paradise;
    for (cards::SeatHand& seat : scene.seats)
        seat.shows = cards::SeatShows::FaceDown;
    if (!left.empty())
        scene.seats[HeroSeat - 1] = {cards::SeatShows::FaceUp, Card(left), Card(right)};
    for (std::size_t k = 0; k < board.size(); ++k)
        scene.board[k] = Card(board[k]);
    scene.actionColour = action;
    cards::Image image = cards::RenderTable(scene);
    desktop.SetPixels(table, image.width, image.height, std::move(image.pixels));
}

// A program over a fresh data folder, at a table window of the room whose user is "Hero".
struct TableFixture : ::testing::Test {
    veltrano::test::TempFolder folder;
    platform::SimulatedDesktop desktop;
    veltrano::test::ScriptedPrompt prompt;
    program::Program program{folder.Path(), desktop, prompt};
    RoomFamily family = RoomFamily::Party;
    platform::WindowId table = 0;
    platform::WindowId dealer = 0;

    void SetUp() override { program::CreateProgram(program); }

    void OpenTable(RoomFamily room) {
        family = room;
        std::tie(table, dealer) = OpenTableWindow(desktop, room);
        Deal({}, {}, {});
    }

    void Show(const DealerText& text) { desktop.SetText(dealer, text.Text()); }

    // Draws the table as DrawTable does and keeps the user at seat HeroSeat.
    void Deal(const std::string& left, const std::string& right,
              const std::vector<std::string>& board,
              cards::Pixel action = cards::Rgb(200, 160, 40)) {
        DrawTable(desktop, table, family, left, right, board, action);
        program.play.cardReader.seatPosition = HeroSeat;
    }

    void Tick() { program::CaptureTick(program); }

    // Writes a player's counters ("Games=100 PF-Folds=70"), adding the player when missing.
    int Player(const std::string& name, const std::string& cells) {
        db::DataTables& tables = program.data;
        const int row = db::FindOrAddPlayerRow(tables, name);
        veltrano::test::ForEachPlayerCell(cells, [&](int column, std::string value) {
            tables.spelardata.SetCell(column, row, std::move(value));
        });
        return row;
    }

    LiveHand& Live() { return program.play.live; }
    AdviceView& View() { return program.play.view; }
    const db::LineList& Current() { return program.data.currentplayers; }
    std::string HandCell(const std::string& name, int column) {
        return program.data.tempspelardata.Cell(column, db::FindHandRow(program.data, name));
    }
    PlayContext Context() {
        return {program.desktop, program.prompt,         program.capture,
                program.data,    program.settingsValues, program.scan,
                program.preflop, program.postflop,       program.play};
    }
};

} // namespace veltrano::play::test
