#pragma once

#include "db/PlayerDatabase.h"
#include "sim/HandHistoryWriter.h"
#include "sim/PracticeClient.h"
#include "sim/PracticeGame.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace veltrano::sim {

// The first game number a new practice game may use at a family's table: above every number the
// database has already counted, so that no hand of the new game is taken for an old one.
std::uint64_t FirstFreeGameNumber(const db::DataTables& data, capture::RoomFamily room);

// A game number that a family's practice table started at `now` may begin with: the family's
// first number plus the tenths of a second since 2026. Tables started one after another, by
// the app or by another program, so never deal the same number unless one of them dealt ten
// hands a second of the time between their starts; a real table deals one every few seconds.
std::uint64_t ClockGameNumber(capture::RoomFamily room, std::chrono::system_clock::time_point now);

// A practice game and the client that shows it, as the app runs it beside the assistant: the game
// numbers start at the clock's number and above those already counted, as a real site's never
// repeat, and only the last few hand records are kept.
class PracticeTable {
public:
    PracticeTable(platform::SimulatedDesktop& desktop, const db::DataTables& data,
                  const ClientOptions& client, GameOptions game);

    // Prints the table's next dealer line; false while the game waits for the hero.
    // A hand-history file that cannot be written ends the writing (TakeHandHistoryFault tells
    // why); the table plays on.
    bool Step();

    // From now on the table also writes every hand it finishes into a PokerStars hand-history
    // file in the folder, as that site writes its players' files. Throws FileError when the
    // folder cannot be made.
    void WriteHandHistory(const std::filesystem::path& folder);
    // Appends the hands finished since the last call to the hand-history file, if one is
    // written; a caller that prints lines through client() calls it after each line. Throws
    // FileError when the file cannot be written.
    void WriteFinishedHands() {
        if (m_history)
            m_history->Update(m_game);
    }
    const HandHistoryWriter* handHistory() const { return m_history ? &*m_history : nullptr; }
    // Why the hand-history file stopped being written, once; empty when it did not.
    std::string TakeHandHistoryFault() { return std::exchange(m_historyFault, {}); }

    // Who plays the hero's seat: the computer (the default) or the user through hero(). Handing
    // it back to the computer while the user's turn is pending lets the computer take that turn.
    void SetUserPlaysHero(bool user);
    bool UserPlaysHero() const { return m_userPlaysHero; }
    // The user's seat: Pending() tells the decision asked for while the user plays the hero.
    ManualHero& hero() { return m_hero; }
    const ManualHero& hero() const { return m_hero; }

    PracticeGame& game() { return m_game; }
    const PracticeGame& game() const { return m_game; }
    PracticeClient& client() { return m_client; }
    const PracticeClient& client() const { return m_client; }

private:
    ManualHero m_hero; // declared first: the game holds a pointer to it
    bool m_userPlaysHero = false;
    PracticeGame m_game;
    PracticeClient m_client;
    std::optional<HandHistoryWriter> m_history;
    std::string m_historyFault;
};

} // namespace veltrano::sim
