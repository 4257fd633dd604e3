/*
 * Turns finished hands of the practice game into hand-history text and appends them to a file.
 * PokerStarsHandText builds one hand: a heading and the seats, then a body made by replaying the
 * events while tracking bets, stacks and pots, then a summary from what the replay gathered.
 * HandHistoryWriter fixes the folder and file name when it is made. Its Update, meant to be called
 * again as the game goes on, picks the complete hands numbered above the last one written and
 * sends them out in a single write.
 */
#include "sim/HandHistoryWriter.h"

#include "base/Errors.h"
#include "sim/DealerLines.h"
#include "sim/PracticeSetup.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <system_error>

namespace veltrano::sim {

namespace {

// Cards in brackets with a blank between them; an empty list gives "[]".
std::string Cards(const std::vector<int>& cards) {
    std::string text = "[";
    for (std::size_t i = 0; i < cards.size(); ++i)
        text += (i > 0 ? " " : "") + CardText(cards[i]);
    return text + "]";
}

// Local time through the re-entrant calls, whose arguments come in opposite order on the two
// platforms. strftime gets a fixed buffer of 64 characters, so a format must stay well below that;
// the longest one used here gives 19.
std::string Date(std::time_t when, const char* format) {
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &when);
#else
    localtime_r(&when, &local);
#endif
    char text[64];
    std::strftime(text, sizeof text, format, &local);
    return text;
}

// "$1-$2" or "1-2" in a file name, "$2/$4 USD" or "10/20" in a hand.
std::string Stakes(const HistoryTable& table, char between) {
    // The limits are the big blind and twice the big blind, so a big blind of 2 reads "$2/$4 USD"
    // at a dollar table and "2/4" elsewhere.
    const std::string low = MoneyText(table.bigBlind, table.dollar);
    const std::string high = MoneyText(2 * table.bigBlind, table.dollar);
    return low + between + high + (table.dollar && between == '/' ? " USD" : "");
}

// Starts at the flop, so a street number is looked up with street - 1 and pre-flop needs its own
// wording.
constexpr const char* StreetNames[] = {"Flop", "Turn", "River"};

} // namespace

// Expects a finished hand: the turn and river lines take earlier cards from the full board, and
// the summary needs all wins. The seats serve only to find the hero, while names, seat numbers and
// stacks come from the hand record.
std::string PokerStarsHandText(const HandRecord& hand, const std::vector<SeatedPlayer>& seats,
                               const HistoryTable& table, std::time_t when) {
    const bool dollar = table.dollar;
    auto money = [&](Chips amount) { return MoneyText(amount, dollar); };
    std::string text = "PokerStars Hand #" + std::to_string(hand.gameNumber) + ": ";
    if (table.tournament)
        text += "Tournament #" + std::to_string(table.tournamentId) +
                ", $10+$1 USD Hold'em Limit - Level I (" + Stakes(table, '/') + ") - ";
    else
        text += "Hold'em Limit (" + Stakes(table, '/') + ") - ";
    text += Date(when, "%Y/%m/%d %H:%M:%S") + " ET\n";
    const std::string tableName =
        table.tournament ? std::to_string(table.tournamentId) + " 1" : table.name;
    // Seats count from 0 inside the game and from 1 in the text; hand.button is a seat number, not
    // an index into dealtIn.
    text += "Table '" + tableName + "' " + std::to_string(table.seats) + "-max" +
            (!dollar && !table.tournament ? " (Play Money)" : "") + " Seat #" +
            std::to_string(hand.button + 1) + " is the button\n";

    // Seats in seat order.
    const std::size_t n = hand.dealtIn.size();
    // The record's lists begin with the small and the big blind, so an index order is sorted and
    // the lists stay untouched. Dealt seats 3, 5, 0 give the order 2, 0, 1, printed as seats 1, 4
    // and 6.
    std::vector<std::size_t> bySeat(n);
    for (std::size_t i = 0; i < n; ++i)
        bySeat[i] = i;
    std::ranges::sort(bySeat, [&](std::size_t a, std::size_t b) {
        return hand.dealtSeats[a] < hand.dealtSeats[b];
    });
    for (const std::size_t i : bySeat)
        text += "Seat " + std::to_string(hand.dealtSeats[i] + 1) + ": " + hand.dealtIn[i] + " (" +
                money(hand.stacks[i]) + " in chips)\n";

    // The betting, street by street, as the events came.
    std::map<std::string, Chips> streetIn;
    // Kept over the whole hand, while streetIn starts afresh on every street: raises are worded
    // from the street's money, an uncalled bet from the hand's.
    std::map<std::string, Chips> totalIn;
    std::map<std::string, Chips> stack;
    for (std::size_t i = 0; i < n; ++i)
        stack[hand.dealtIn[i]] = hand.stacks[i];
    // The highest total a player has put in on this street, which the next raise is measured
    // against; 0 means nobody has bet yet.
    Chips currentBet = 0;
    int street = 0;
    bool showdown = false;
    std::map<std::string, std::string> summaryOf; // what each player's summary line says
    std::map<std::string, Chips> won;
    // The number of pots has to be known before the replay, because the first win line already
    // reads "pot" or "main pot" depending on it. A returned bet has a negative pot number and adds
    // none.
    int pots = 0;
    for (const TableEvent& event : hand.events)
        pots = std::max(pots, event.kind == EventKind::Wins ? event.pot + 1 : 0);
    std::map<int, Chips> potSize;
    std::string body;
    // Call this before allIn for the same event: allIn looks for a stack of 0 after the money has
    // left it.
    auto put = [&](const std::string& name, Chips amount) {
        streetIn[name] += amount;
        totalIn[name] += amount;
        stack[name] -= amount;
    };
    auto allIn = [&](const std::string& name) {
        return stack[name] == 0 ? std::string(" and is all-in") : std::string();
    };
    for (const TableEvent& event : hand.events) {
        const std::string& name = event.name;
        switch (event.kind) {
        case EventKind::HandStart:
        case EventKind::LeftTable:
        case EventKind::CannotEnter:
            break;
        case EventKind::SmallBlind:
            put(name, event.amount);
            body += name + ": posts small blind " + money(event.amount) + allIn(name) + "\n";
            break;
        case EventKind::BigBlind:
            put(name, event.amount);
            // The maximum keeps a smaller post from lowering the bet to call.
            currentBet = std::max(currentBet, streetIn[name]);
            body += name + ": posts big blind " + money(event.amount) + allIn(name) + "\n";
            break;
        case EventKind::HoleCards:
            body += "*** HOLE CARDS ***\n";
            for (std::size_t i = 0; i < n; ++i) {
                // Only the hero's hole cards are written here; the other players' cards appear
                // only if they show them. If the hero is not among the seats passed in, the line
                // is left out.
                const auto seated = std::ranges::find(seats, hand.dealtIn[i], &SeatedPlayer::name);
                if (seated != seats.end() && seated->hero) {
                    body += "Dealt to " + hand.dealtIn[i] + " " +
                            Cards({hand.hole[i][0], hand.hole[i][1]}) + "\n";
                }
            }
            break;
        // A fold is final, so its summary wording can be set at once, with the street on which it
        // happened.
        case EventKind::Fold:
            if (event.timedOut)
                body += name + " has timed out\n";
            body += name + ": folds\n";
            summaryOf[name] = street == 0 ? "folded before Flop"
                                          : std::string("folded on the ") + StreetNames[street - 1];
            break;
        case EventKind::Check:
            body += name + ": checks\n";
            break;
        case EventKind::Call:
            put(name, event.amount);
            body += name + ": calls " + money(event.amount) + allIn(name) + "\n";
            break;
        case EventKind::Bet:
            put(name, event.amount);
            currentBet = streetIn[name];
            body += name + ": bets " + money(event.amount) + allIn(name) + "\n";
            break;
        // The event holds what the player adds, the text the step and the new total. Over a big
        // blind of 2, a player with nothing in who adds 4 "raises 2 to 4"; a small blind of 1 who
        // then adds 5 "raises 2 to 6".
        case EventKind::Raise: {
            const Chips before = currentBet;
            put(name, event.amount);
            currentBet = streetIn[name];
            body += name + ": raises " + money(currentBet - before) + " to " + money(currentBet) +
                    allIn(name) + "\n";
            break;
        }
        case EventKind::AllIn: {
            // The old bet decides the wording: an all-in that does not go beyond it is a call and
            // leaves currentBet alone, one with no bet before it is a bet, and otherwise it is a
            // raise. Going in for 5 over a bet of 4 "raises 1 to 5".
            const Chips before = currentBet;
            put(name, event.amount);
            if (!event.raisesBet) {
                body += name + ": calls " + money(event.amount) + " and is all-in\n";
            } else if (before == 0) {
                currentBet = streetIn[name];
                body += name + ": bets " + money(event.amount) + " and is all-in\n";
            } else {
                currentBet = streetIn[name];
                body += name + ": raises " + money(currentBet - before) + " to " +
                        money(currentBet) + " and is all-in\n";
            }
            break;
        }
        case EventKind::Flop:
        case EventKind::Turn:
        case EventKind::River: {
            street = event.kind == EventKind::Flop ? 1 : event.kind == EventKind::Turn ? 2 : 3;
            // Without this, bets of the last street would count into the totals of the next one.
            streetIn.clear();
            currentBet = 0;
            // The board as it lay before this street: nothing at the flop, the first 3 cards at
            // the turn and the first 4 at the river. The board must therefore hold at least that
            // many cards.
            const std::vector<int> before(hand.board.begin(),
                                          hand.board.begin() + (street == 1 ? 0 : street + 1));
            body += std::string("*** ") +
                    (street == 1   ? "FLOP"
                     : street == 2 ? "TURN"
                                   : "RIVER") +
                    " *** ";
            if (street == 1)
                body += Cards(event.cards) + "\n";
            else
                body += Cards(before) + " " + Cards(event.cards) + "\n";
            break;
        }
        case EventKind::Shows:
            // The heading goes out once, before the first shown hand; the flag also tells the win
            // branch which wording to use.
            if (!showdown) {
                body += "*** SHOW DOWN ***\n";
                showdown = true;
            }
            body += name + ": shows " + Cards(event.cards) + "\n";
            // Taken as lost until a win follows. The win branch searches for this exact " and
            // lost" ending, so the two texts must change together.
            summaryOf[name] = "showed " + Cards(event.cards) + " and lost";
            break;
        case EventKind::Wins: {
            // Money coming back is not a win: it enters neither the pot sizes nor the player's
            // winnings.
            if (event.pot < 0) {
                body += "Uncalled bet (" + money(event.amount) + ") returned to " + name + "\n";
                break;
            }
            Chips amount = event.amount;
            if (!showdown) {
                // The whole pot to the last player in: what nobody called goes back first.
                Chips others = 0;
                // The most any other player put in is what was matched. With blinds of 1 and 2 and
                // a raise to 4 that all fold to, the win is 7; 4 - 2 = 2 goes back and 5 is
                // collected.
                for (const auto& [player, in] : totalIn) {
                    if (player != name)
                        others = std::max(others, in);
                }
                const Chips uncalled = std::max<Chips>(0, totalIn[name] - others);
                if (uncalled > 0) {
                    body += "Uncalled bet (" + money(uncalled) + ") returned to " + name + "\n";
                    amount -= uncalled;
                }
            }
            // One pot is simply "pot". With two, the second is "side pot"; with more, the side
            // pots carry their number, as they do in the summary.
            const std::string from = pots <= 1        ? "pot"
                                     : event.pot == 0 ? "main pot"
                                     : pots == 2      ? "side pot"
                                                      : "side pot-" + std::to_string(event.pot);
            body += name + " collected " + money(amount) + " from " + from + "\n";
            potSize[std::max(event.pot, 0)] += amount;
            won[name] += amount;
            summaryOf[name] =
                showdown ? (summaryOf[name].starts_with("showed")
                                ? summaryOf[name].substr(0, summaryOf[name].find(" and lost"))
                                : std::string("showed")) +
                               " and won (" + money(won[name]) + ")"
                         : "collected (" + money(won[name]) + ")";
            if (!showdown)
                body += name + ": doesn't show hand\n";
            break;
        }
        case EventKind::Chat:
            body += name + " said, \"" + event.text + "\"\n";
            break;
        }
    }
    text += body;
    text += "*** SUMMARY ***\n";
    // Summed from what was collected, so returned bets are not part of the total and it agrees
    // with the win lines above.
    Chips total = 0;
    for (const auto& [pot, amount] : potSize)
        total += amount;
    text += "Total pot " + money(total);
    if (pots > 1) {
        text += " Main pot " + money(potSize[0]) + ".";
        // Pot 0 is the main pot, so the side pots start at 1.
        for (int pot = 1; pot < pots; ++pot)
            text += (pots == 2 ? " Side pot " : " Side pot-" + std::to_string(pot) + " ") +
                    money(potSize[pot]) + ".";
    }
    text += " | Rake " + money(0) + "\n";
    if (!hand.board.empty())
        text += "Board " + Cards(hand.board) + "\n";
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = bySeat[k];
        const std::string& name = hand.dealtIn[i];
        std::string role;
        // Tested apart from the blinds, so a player who has the button and a blind gets both
        // marks.
        if (hand.dealtSeats[i] == hand.button)
            role += " (button)";
        // Index 0 and 1 in dealing order are the blinds, whatever their seats; this is why the
        // loop goes back from k to i.
        if (i == 0)
            role += " (small blind)";
        else if (i == 1)
            role += " (big blind)";
        const auto said = summaryOf.find(name);
        // A player left without a summary neither folded, showed nor won, so he stayed in and kept
        // his cards hidden.
        const std::string what = said != summaryOf.end() ? said->second : "mucked";
        text += "Seat " + std::to_string(hand.dealtSeats[i] + 1) + ": " + name + role + " " + what +
                "\n";
    }
    // Three blank lines part one hand from the next in the file.
    return text + "\n\n\n";
}

// Makes the folder with any missing parents; one that exists already is fine. The name is built
// from m_table, as the parameter has been moved from. Throws FileError when the folder cannot be
// made.
HandHistoryWriter::HandHistoryWriter(std::filesystem::path folder, HistoryTable table)
    : m_folder(std::move(folder)), m_table(std::move(table)) {
    std::error_code ec;
    std::filesystem::create_directories(m_folder, ec);
    if (ec)
        throw FileError(m_folder.string() + ": cannot be made: " + ec.message());
    const std::string stakes = MoneyText(m_table.bigBlind, m_table.dollar) + "-" +
                               MoneyText(2 * m_table.bigBlind, m_table.dollar);
    // The date is taken once, so a game that runs past midnight stays in the file it began.
    const std::string name =
        m_table.tournament
            ? "HH" + Date(std::time(nullptr), "%Y%m%d") + " T" +
                  std::to_string(m_table.tournamentId) + " Hold'em Limit.txt"
            : "HH" + Date(std::time(nullptr), "%Y%m%d") + " " + m_table.name + " - " + stakes +
                  (m_table.dollar ? " - USD" : " - Play Money") + " Limit Hold'em.txt";
    m_file = m_folder / name;
}

// Can be called at any time: unfinished hands are passed over and picked up by a later call. Hands
// must come in rising number order, since one below the last written number is never looked at
// again. Throws FileError if the file cannot be written.
void HandHistoryWriter::Update(const PracticeGame& game) {
    std::string text;
    std::uint64_t last = m_lastNumber;
    for (const HandRecord& hand : game.hands()) {
        // m_any lets the first hand through whatever its number, as m_lastNumber means nothing
        // until a write has succeeded.
        if (!hand.complete || (m_any && hand.gameNumber <= m_lastNumber))
            continue;
        // The time given to a hand is that of this call, not of the deal, so hands written
        // together carry nearly the same time.
        text += PokerStarsHandText(hand, game.seats(), m_table, std::time(nullptr));
        last = hand.gameNumber;
        ++m_written;
    }
    if (text.empty())
        return;
    // Appending keeps hands of earlier runs on the same day and table; binary mode keeps the line
    // ends as plain "\n" on Windows too.
    std::ofstream out(m_file, std::ios::binary | std::ios::app);
    out << text;
    // Flushed before the test, because a full disk may only show when the buffer is written out.
    out.flush();
    if (!out)
        throw FileError(m_file.string() + ": cannot be written");
    // Moved on only after the write succeeded, so after an exception the next call takes the same
    // hands again.
    m_lastNumber = last;
    m_any = true;
}

} // namespace veltrano::sim
