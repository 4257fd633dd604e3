#pragma once

#include "capture/CaptureState.h"
#include "cards/Decks.h"
#include "cards/TableRenderer.h"
#include "platform/SimulatedDesktop.h"
#include "sim/DealerLines.h"
#include "sim/PracticeGame.h"
#include "sim/TableWindows.h"

#include <array>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace veltrano::sim {

// Which client the practice table plays.
struct ClientOptions {
    capture::RoomFamily room = capture::RoomFamily::Party;
    bool tournament = false; // "Trny:" in the status text, chips without "$"
    bool playMoney = false;  // no "$" in the title nor in the dealer lines
    bool fourColourDeck = false;
    std::string tableName = "Aruba";
    // The newest lines of its dealer text the client keeps, more than a reader ever looks at;
    // now and then it drops the older ones.
    std::size_t keptLines = 256;
};

// The texts of a client's windows.
struct ClientTexts {
    std::string title;
    std::string status;
    std::string chatMode;
    std::string lobbyTitle;
    LineMoney money;
    cards::Deck deck = cards::Deck::Prima;
};

// A seat as the client's felt shows it beside the seat's cards.
struct FeltSeat {
    std::string name; // empty: nobody sits there
    Chips stack = 0;  // behind, the bet not counted
    Chips bet = 0;    // put in on this street
    bool folded = false;
    bool operator==(const FeltSeat&) const = default;
};

// What a client's felt shows besides the cards, as far as its dealer text has told the hand:
// the players, their stacks and bets, the pot, the dealer button and whose turn it is.
struct FeltView {
    std::vector<FeltSeat> seats; // the game's seats, drawn where the table's seats 1.. are
    Chips pot = 0;               // put in this hand and not yet won, the bets included
    int button = -1;             // seat; -1 before the first hand
    int toAct = -1;              // seat; -1 while nobody is asked to act
    bool operator==(const FeltView&) const = default;
};

// The window texts and deck of a family's client for the hero and the big blind: Prima an Expekt
// table ("Expekt.com - $2/$4 Aruba [10 max] - Hero - Hold'em"), Party "Aruba - $2/$4 Texas
// Hold'em - Good Luck Hero!" with the PartyPoker.com lobby, Paradise "$2/$4 Hold'em - Aruba
// (connected from ...)" with its lobby and stats window.
ClientTexts MakeClientTexts(const ClientOptions& options, const std::string& heroName,
                            Chips bigBlind);

// A poker client of a room family on the simulated desktop, showing a practice game: the lobby,
// the table window with its dealer text, chat-mode selector and status texts, Paradise's stats
// window, and the table's pixels drawn with the room's deck. It prints the dealer text one line
// at a time, so a reader can look at the table after every line.
class PracticeClient {
public:
    // Opens the windows. The game and the desktop must outlive the client.
    PracticeClient(platform::SimulatedDesktop& desktop, PracticeGame& game,
                   const ClientOptions& options);
    // Closes the windows, as a client does when it leaves the table.
    ~PracticeClient();
    PracticeClient(const PracticeClient&) = delete;
    PracticeClient& operator=(const PracticeClient&) = delete;

    // Prints the next line, taking the game's next event when the last one's lines are all
    // printed, and draws the table anew when the event changes what it shows. Nothing while
    // the game waits for the hero.
    std::optional<std::string> PrintNextLine();

    // The event whose line was printed last, and whether that line was its first.
    const TableEvent& LastEvent() const { return m_event; }
    bool LastLineOpensEvent() const { return m_lineInEvent == 1; }

    // How many lines the dealer text holds.
    std::size_t LinesShown() const { return m_linesShown; }

    // The seven card slots (1..7; slot 0 unused) a reader of the picture should find: the hero's
    // two cards when the hero holds them, the board so far; empty otherwise.
    std::array<std::string, 8> ShownCards() const;

    // The felt as of the last line printed.
    const FeltView& Felt() const { return m_felt; }

    const TableWindows& windows() const { return m_windows; }
    platform::WindowId lobby() const { return m_lobby; }
    const ClientTexts& texts() const { return m_texts; }
    capture::RoomFamily room() const { return m_options.room; }
    const ClientOptions& options() const { return m_options; }

private:
    void Follow(const TableEvent& event);
    void FollowFelt(const TableEvent& event);
    void Draw();

    platform::SimulatedDesktop& m_desktop;
    PracticeGame& m_game;
    ClientOptions m_options;
    ClientTexts m_texts;
    TableWindows m_windows;
    cards::TableRenderer m_renderer; // redraws only what changed on the table
    platform::WindowId m_lobby = 0;
    std::string m_lineBreak;
    std::size_t m_linesShown = 0;

    TableEvent m_event;
    std::deque<std::string> m_pending;
    int m_lineInEvent = 0;

    // What the table shows of the hand under way, followed event by event.
    std::vector<int> m_handSeats;
    std::vector<std::string> m_names;
    std::vector<std::array<int, 2>> m_hole;
    std::vector<bool> m_folded;
    std::vector<int> m_board;
    bool m_cardsDealt = false;
    unsigned m_actions = 0; // players' actions so far: they change the action area
    FeltView m_felt;
};

} // namespace veltrano::sim
