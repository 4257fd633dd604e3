/*
 * Picks a practice game's first number before building the game and its client, then advances play
 * one dealer line at a time. Each step prints first and then offers the game to the history
 * writer, which exists only once WriteHandHistory has set it up and no write has failed since.
 */
#include "sim/PracticeTable.h"

#include "base/Errors.h"

#include <algorithm>
#include <charconv>

namespace veltrano::sim {

namespace {

std::uint64_t FirstNumberOf(capture::RoomFamily room) {
    return room == capture::RoomFamily::Party   ? 100000001
           : room == capture::RoomFamily::Prima ? 200000000001
                                                : 300000000001;
}

GameOptions Continued(GameOptions options, const db::DataTables& data, capture::RoomFamily room) {
    options.firstGameNumber = std::max(FirstFreeGameNumber(data, room),
                                       ClockGameNumber(room, std::chrono::system_clock::now()));
    return options;
}

} // namespace

std::uint64_t ClockGameNumber(capture::RoomFamily room, std::chrono::system_clock::time_point now) {
    // 2026-01-01 00:00:00 UTC.
    const std::chrono::system_clock::time_point epoch{std::chrono::seconds{1767225600}};
    const auto tenths =
        std::chrono::duration_cast<std::chrono::duration<long long, std::deci>>(now - epoch)
            .count();
    // A clock set before 2026 counts as zero, since a negative count would wrap in the unsigned
    // cast. At 2.5 seconds past the epoch, Party gets 100000001 + 25 = 100000026.
    return FirstNumberOf(room) + static_cast<std::uint64_t>(std::max(tenths, 0LL));
}

std::uint64_t FirstFreeGameNumber(const db::DataTables& data, capture::RoomFamily room) {
    std::uint64_t first = FirstNumberOf(room);
    for (const std::string& id : data.scannedgames.Lines()) {
        std::uint64_t number = 0;
        const auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), number);
        // Ids that don't start with a number, or overflow, are skipped. For Party, 99 changes
        // nothing, while 100000005 moves the result to 100000006.
        if (ec == std::errc() && number >= first)
            first = number + 1;
    }
    return first;
}

PracticeTable::PracticeTable(platform::SimulatedDesktop& desktop, const db::DataTables& data,
                             const ClientOptions& client, GameOptions game)
    : m_game(Continued(std::move(game), data, client.room)), m_client(desktop, m_game, client) {
    m_game.KeepRecords(4);
}

bool PracticeTable::Step() {
    const bool printed = m_client.PrintNextLine().has_value();
    try {
        WriteFinishedHands();
    } catch (const FileError& error) {
        // Without a writer, later steps skip the writing, so the stored fault isn't overwritten by
        // repeated failures.
        m_history.reset();
        m_historyFault = error.what();
    }
    return printed;
}

void PracticeTable::WriteHandHistory(const std::filesystem::path& folder) {
    HistoryTable table;
    table.name = m_client.options().tableName;
    table.seats = m_game.options().seats;
    table.bigBlind = m_game.options().bigBlind;
    table.dollar = m_client.texts().money.dollar;
    table.tournament = m_game.options().tournament;
    m_history.emplace(folder, table);
}

void PracticeTable::SetUserPlaysHero(bool user) {
    m_userPlaysHero = user;
    // Withdraw comes before the game lets go of m_hero below.
    if (!user)
        m_hero.Withdraw();
    m_game.SetHeroControl(user ? &m_hero : nullptr);
}

} // namespace veltrano::sim
