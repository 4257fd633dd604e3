#pragma once

#include "db/PlayerDatabase.h"
#include "sim/PracticeClient.h"
#include "sim/PracticeGame.h"

#include <cstdint>

namespace veltrano::sim {

// The first game number a new practice game may use at a family's table: above every number the
// database has already counted, so that no hand of the new game is taken for an old one.
std::uint64_t FirstFreeGameNumber(const db::DataTables& data, capture::RoomFamily room);

// A practice game and the client that shows it, as the app runs it beside the assistant: the game
// numbers continue after those already counted, and only the last few hand records are kept.
class PracticeTable {
public:
    PracticeTable(platform::SimulatedDesktop& desktop, const db::DataTables& data,
                  const ClientOptions& client, GameOptions game);

    // Prints the table's next dealer line; false while the game waits for the hero.
    bool Step() { return m_client.PrintNextLine().has_value(); }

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
};

} // namespace veltrano::sim
