// 888 Poker (Pacific Poker, Cassava) hand histories. A hand reads:
//   #Game No : 503663104
//   ***** 888poker Hand History for Game 503663104 *****    ("Cassava", "888.de", ... as brand)
//   $0.06/$0.12 Blinds Fix Limit Holdem - *** 17 06 2018 20:29:50
//   Table Embu 10 Max (Real Money)                  ("(Practice Play)" for play money)
//   Seat 7 is the button
//   Total number of players : 2
//   Seat 5: Name ( $4.31 )
//   Name posts small blind [$0.06]                  ("big blind", "ante", "dead blind [$1 + $2]")
//   ** Dealing down cards **   Dealt to Hero [ Ac, 5s ]
//   Name folds | checks | calls [$0.12] | bets [$0.12] | raises [$0.12]
//   ** Dealing flop ** [ 2h, Ad, 5d ]   ** Dealing turn ** [ Jc ]   ** Dealing river ** [ Td ]
//   ** Summary **
//   Name shows [ Ac, 5s ]   Name mucks [ 9s, Ks ]   Name did not show his hand
//   Name collected [ $1.16 ]                        (one line for each pot a player wins)
// Every amount in brackets is the money that line puts in ("raises [$0.12]" adds $0.12 to what
// the player already had in on the street). The file writes neither the uncalled bet given
// back, nor the rake, nor which pot a collected amount came from: the reader works them out.
// A player who folds before the cards are dealt sits the hand out.
// Amounts are "$1,234.50", "£2", or European "0,05 €" / "3 023,50 $"; play money has no sign.
// Tournaments write "Tournament #T $10 + $1 - Table #1 9 Max (Real Money)" as the table line.

#include "handhistory/HistoryText.h"
#include "handhistory/Readers.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace veltrano::handhistory::pacific {

namespace {

constexpr std::string_view GameNoPrefix = "#Game No";
constexpr std::string_view HistoryFor = " Hand History for Game ";

bool AllDigits(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, IsDigit);
}

// Trims blanks, tabs and no-break spaces (also as mis-decoded "Â ") on both ends.
std::string_view TrimWide(std::string_view text) {
    for (;;) {
        const std::string_view before = text;
        text = Trim(text);
        for (std::string_view blank : {"\xC3\x82\xC2\xA0", "\xC2\xA0", "\xA0"}) {
            if (text.starts_with(blank))
                text.remove_prefix(blank.size());
            if (text.ends_with(blank))
                text.remove_suffix(blank.size());
        }
        if (text == before)
            return text;
    }
}

// The hand number of "#Game No : 123", nothing for another line.
std::optional<std::string_view> GameNumber(std::string_view line) {
    line = Trim(line);
    if (!line.starts_with(GameNoPrefix))
        return std::nullopt;
    line = Trim(line.substr(GameNoPrefix.size()));
    if (!line.starts_with(':'))
        return std::nullopt;
    line = Trim(line.substr(1));
    if (!AllDigits(line))
        return std::nullopt;
    return line;
}

// The hand number of "***** <brand> Hand History for Game 123 *****", nothing for another line.
std::optional<std::string_view> HeaderNumber(std::string_view line) {
    line = Trim(line);
    if (!line.starts_with("***** ") || !line.ends_with(" *****"))
        return std::nullopt;
    const std::size_t at = line.find(HistoryFor);
    // The brand stands between the stars and " Hand History": Party's header has none.
    if (at == std::string_view::npos || at <= 5)
        return std::nullopt;
    const std::string_view number =
        Trim(line.substr(at + HistoryFor.size(), line.size() - 6 - at - HistoryFor.size()));
    if (!AllDigits(number))
        return std::nullopt;
    return number;
}

// The currency a sign names, empty for none.
struct Sign {
    std::string_view text;
    std::string_view currency;
};
constexpr Sign Signs[] = {
    {"$", "USD"}, {"\xE2\x82\xAC", "EUR"}, {"\xC2\xA3", "GBP"}, {"\x80", "EUR"}, {"\xA3", "GBP"},
};

// Separators between groups of three digits: blanks and no-break spaces.
constexpr std::string_view GroupBlanks[] = {"\xC3\x82\xC2\xA0", "\xE2\x80\xAF", "\xC2\xA0", "\xA0",
                                            " "};

// An amount as 888 writes it, and the currency of its sign ("" without one): "$1,234.50",
// "£2", "0,05 €", "3 023,50 $", "1,168.50", "25 000". Nothing when it is not an amount.
std::optional<Money> ParseAmount(std::string_view text, std::string_view* currency = nullptr) {
    text = TrimWide(text);
    std::string_view found;
    for (const Sign& sign : Signs) {
        if (text.starts_with(sign.text)) {
            text.remove_prefix(sign.text.size());
            found = sign.currency;
            break;
        }
        if (text.ends_with(sign.text)) {
            text.remove_suffix(sign.text.size());
            found = sign.currency;
            break;
        }
    }
    text = TrimWide(text);
    // Split into groups of digits and the separators between them.
    std::vector<std::string_view> groups;
    std::vector<char> separators; // ',', '.' or ' ' for any blank
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t end = i;
        while (end < text.size() && IsDigit(text[end]))
            ++end;
        if (end == i)
            return std::nullopt;
        groups.push_back(text.substr(i, end - i));
        i = end;
        if (i == text.size())
            break;
        if (text[i] == ',' || text[i] == '.') {
            separators.push_back(text[i]);
            ++i;
            continue;
        }
        const std::string_view rest = text.substr(i);
        const auto blank = std::ranges::find_if(
            GroupBlanks, [&](std::string_view b) { return rest.starts_with(b); });
        if (blank == std::end(GroupBlanks))
            return std::nullopt;
        separators.push_back(' ');
        i += blank->size();
    }
    if (groups.empty())
        return std::nullopt;
    // The last separator is the decimal point when one or two digits follow it.
    std::string_view decimals;
    char decimalPoint = 0;
    if (!separators.empty() && separators.back() != ' ' && groups.back().size() <= 2) {
        decimalPoint = separators.back();
        decimals = groups.back();
        groups.pop_back();
        separators.pop_back();
    }
    std::string canonical(groups.front());
    for (std::size_t g = 1; g < groups.size(); ++g) {
        if (groups[g].size() != 3 || separators[g - 1] == decimalPoint ||
            separators[g - 1] != separators.front())
            return std::nullopt;
        canonical += groups[g];
    }
    if (groups.size() > 1 && groups.front().size() > 3)
        return std::nullopt;
    if (!decimals.empty()) {
        canonical += '.';
        canonical += decimals;
    }
    const std::optional<Money> amount = ParseMoney(canonical);
    if (amount && currency)
        *currency = found;
    return amount;
}

// The text inside "[...]" making up all of `text`, nothing when it is not so bracketed.
std::optional<std::string_view> Bracketed(std::string_view text) {
    text = Trim(text);
    if (text.size() < 2 || text.front() != '[' || text.back() != ']')
        return std::nullopt;
    return text.substr(1, text.size() - 2);
}

// A card as "Ah" from 888's "Ah", "ah", "aH" or "10h"; nothing for anything else.
std::optional<std::string> CardOfAnyCase(std::string_view text) {
    std::string card(text);
    if (!card.empty()) {
        char& rank = card.front();
        char& suit = card.back();
        if (rank >= 'a' && rank <= 'z')
            rank = static_cast<char>(rank - 'a' + 'A');
        if (suit >= 'A' && suit <= 'Z')
            suit = static_cast<char>(suit - 'A' + 'a');
    }
    return CardOf(card);
}

// The cards of "[ Ah, Kd ]"; nothing when a card is not one. Unknown cards ("..", "xx") give
// an empty list when `unknownAllowed`.
std::optional<std::vector<std::string>> CardsOf(std::string_view text, bool unknownAllowed) {
    const std::optional<std::string_view> inside = Bracketed(text);
    if (!inside)
        return std::nullopt;
    std::vector<std::string> cards;
    bool unknown = false;
    std::string_view rest = *inside;
    while (!rest.empty()) {
        const std::size_t end = rest.find_first_of(", ");
        const std::string_view token = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        if (token.empty())
            continue;
        if (std::optional<std::string> card = CardOfAnyCase(token)) {
            cards.push_back(std::move(*card));
        } else if (unknownAllowed && token.find_first_not_of(".xX") == std::string_view::npos) {
            unknown = true;
        } else {
            return std::nullopt;
        }
    }
    if (unknown)
        cards.clear();
    return cards;
}

// What one player did in the hand so far.
struct Player {
    Money putIn = 0;      // every post, call, bet and raise
    Money returned = 0;   // uncalled money given back
    Money streetLive = 0; // this street's money that counts towards calling
    bool betOnStreet = false;
    bool folded = false;
    int lastBetIndex = -1; // the player's last bet or raise of the street, an index in actions
};

// A pot and who can win it.
struct Pot {
    Money amount = 0;
    std::vector<bool> eligible;
    Money collected = 0;
    std::vector<bool> collectedBy;
};

class HandReader : HandReaderBase {
public:
    HandReader(std::string_view text, int firstLine, std::span<const std::string_view> lines)
        : HandReaderBase(Site::Pacific, text, firstLine, lines) {
        for (std::string_view& line : m_lines)
            line = Trim(line);
    }

    ReadResult Read() {
        std::size_t i = 0;
        while (i < m_lines.size() && m_lines[i].empty())
            ++i;
        if (i == m_lines.size())
            return Damaged(0, "no hand");
        if (!ReadHeader(i) || !ReadSeats(i))
            return std::move(m_result);
        for (; i < m_lines.size() && !m_stopped; ++i)
            ReadBodyLine(i);
        if (m_stopped)
            return std::move(m_result);
        const std::size_t last = m_lines.size() - 1;
        if (!m_summary)
            return Damaged(last, "the hand ends before its summary");
        CloseStreet();
        if (m_collects.empty())
            return Damaged(last, "nobody collected the pot");
        if (!WorkOutRake())
            return std::move(m_result);
        AssignPots();
        InferBigBet();
        if (const auto fault = CheckSums(m_result.hand))
            return Damaged(last, *fault);
        return std::move(m_result);
    }

private:
    // The hand number, the stakes and game, and the table, up to the seats.
    bool ReadHeader(std::size_t& i) {
        HandHistory& hand = m_result.hand;
        if (const auto number = GameNumber(m_lines[i])) {
            hand.number = std::string(*number);
            ++i;
        }
        if (i == m_lines.size()) {
            Fail(i - 1, "the hand ends before its header");
            return false;
        }
        const auto number = HeaderNumber(m_lines[i]);
        if (!number) {
            Fail(i, "not an 888 hand");
            return false;
        }
        if (!hand.number.empty() && hand.number != *number) {
            Fail(i, "the hand numbers differ");
            return false;
        }
        hand.number = std::string(*number);
        if (++i == m_lines.size()) {
            Fail(i - 1, "the hand ends before its game");
            return false;
        }
        if (!ReadGameLine(i))
            return false;
        if (++i == m_lines.size()) {
            Fail(i - 1, "the hand ends before its table");
            return false;
        }
        if (!ReadTableLine(i))
            return false;
        if (hand.tournament || hand.playMoney)
            hand.currency.clear();
        ++i;
        return true;
    }

    // "$0.06/$0.12 Blinds Fix Limit Holdem - *** 17 06 2018 20:29:50"
    bool ReadGameLine(std::size_t i) {
        HandHistory& hand = m_result.hand;
        const std::string_view line = m_lines[i];
        const std::size_t blinds = line.find(" Blinds ");
        if (blinds == std::string_view::npos) {
            Fail(i, "no stakes and game");
            return false;
        }
        std::string_view game = line.substr(blinds + 8);
        game = Trim(game.substr(0, game.find(" - ")));
        if (game.ends_with(" Jackpot table"))
            game = Trim(game.substr(0, game.size() - 14));
        hand.gameText = std::string(game);
        if (game == "Fix Limit Holdem") {
            hand.game = Game::HoldemLimit;
        } else if (game == "No Limit Holdem") {
            hand.game = Game::HoldemNoLimit;
        } else if (game == "Pot Limit Holdem") {
            hand.game = Game::HoldemPotLimit;
        } else {
            hand.game = Game::Other;
        }
        const std::string_view stakes = line.substr(0, blinds);
        const std::size_t slash = stakes.find('/');
        std::string_view currency;
        std::optional<Money> small;
        std::optional<Money> big;
        if (slash != std::string_view::npos) {
            small = ParseAmount(stakes.substr(0, slash), &currency);
            big = ParseAmount(stakes.substr(slash + 1));
        }
        if (hand.game != Game::HoldemLimit) {
            // Another game: its stakes are no concern of the reader.
            Skip(hand.gameText.empty() ? std::string("unknown game") : hand.gameText);
            return false;
        }
        if (!small || !big || *small <= 0 || *big <= 0) {
            Fail(i, "stakes not understood");
            return false;
        }
        hand.currency = std::string(currency);
        hand.smallBlind = small.value_or(0);
        hand.bigBlind = big.value_or(0);
        hand.smallBet = hand.bigBlind;
        hand.bigBet = 2 * hand.bigBlind;
        return true;
    }

    // "Table Embu 10 Max (Real Money)" or "Tournament #83728678 $18.30 + $1.70 - Table #1 9 Max
    // (Real Money)".
    bool ReadTableLine(std::size_t i) {
        HandHistory& hand = m_result.hand;
        std::string_view line = m_lines[i];
        const std::size_t open = line.rfind(" (");
        if (open == std::string_view::npos || !line.ends_with(")")) {
            Fail(i, "no table line");
            return false;
        }
        const std::string_view kind = line.substr(open + 2, line.size() - open - 3);
        hand.playMoney = kind.find("Play") != std::string_view::npos;
        line = line.substr(0, open);
        std::string_view table;
        if (line.starts_with("Table ")) {
            table = line.substr(6);
        } else if (line.starts_with("Tournament #")) {
            hand.tournament = true;
            std::string_view id = line.substr(12);
            id = LeadingDigits(id);
            hand.tournamentId = std::string(id);
            const std::size_t at = line.find(" - Table ");
            table = at == std::string_view::npos ? id : line.substr(at + 9);
        } else {
            Fail(i, "no table line");
            return false;
        }
        // The table's size ("10 Max") is not part of its name.
        if (table.ends_with(" Max")) {
            std::string_view name = table.substr(0, table.size() - 4);
            const std::size_t blank = name.rfind(' ');
            if (blank != std::string_view::npos && AllDigits(name.substr(blank + 1)))
                table = name.substr(0, blank);
        }
        hand.table = std::string(Trim(table));
        return true;
    }

    // The button, the player count and the seats, up to the first post or action.
    bool ReadSeats(std::size_t& i) {
        HandHistory& hand = m_result.hand;
        for (; i < m_lines.size(); ++i) {
            const std::string_view line = m_lines[i];
            if (line.empty() || line.starts_with("Total number of players"))
                continue;
            if (!line.starts_with("Seat "))
                break;
            std::string_view rest = line.substr(5);
            const std::string_view seatText = LeadingDigits(rest);
            rest = rest.substr(seatText.size());
            if (seatText.empty() || seatText.size() > 3) {
                Fail(i, "seat line not understood");
                return false;
            }
            const int seat = *SmallNumber(seatText);
            if (rest == " is the button") {
                hand.button = seat;
                continue;
            }
            if (!ReadSeat(seat, rest)) {
                Fail(i, "seat line not understood");
                return false;
            }
        }
        if (hand.seats.empty()) {
            Fail(std::min(i, m_lines.size() - 1), "no seats");
            return false;
        }
        m_players.resize(hand.seats.size());
        return true;
    }

    // ": Name ( $4.31 )"
    bool ReadSeat(int seat, std::string_view rest) {
        if (!rest.starts_with(": ") || !rest.ends_with(")"))
            return false;
        rest = rest.substr(2, rest.size() - 3);
        std::size_t open = rest.rfind(" ( ");
        if (open == std::string_view::npos)
            open = rest.rfind(" (");
        if (open == std::string_view::npos)
            return false;
        const std::string_view name = rest.substr(0, open);
        const auto stack = ParseAmount(rest.substr(open + 2));
        if (name.empty() || !stack)
            return false;
        m_result.hand.seats.push_back(Seat{seat, std::string(name), *stack, false});
        return true;
    }

    int PlayerIndex(std::string_view name) const {
        const auto& seats = m_result.hand.seats;
        for (std::size_t p = 0; p < seats.size(); ++p) {
            if (seats[p].name == name)
                return static_cast<int>(p);
        }
        return -1;
    }

    static bool LooksLikeAction(std::string_view line) {
        for (std::string_view tail : {" folds", " checks"}) {
            if (line.ends_with(tail))
                return true;
        }
        for (std::string_view verb : {" calls [", " bets [", " raises [", " posts ", " shows [",
                                      " mucks [", " collected ["}) {
            if (line.find(verb) != std::string_view::npos)
                return true;
        }
        return false;
    }

    void ReadBodyLine(std::size_t i) {
        const std::string_view line = m_lines[i];
        if (line.empty())
            return;
        if (line.starts_with("** ")) {
            ReadMarker(i);
            return;
        }
        if (line.starts_with("Dealt to ") || (m_summary && line.starts_with("(")))
            return;
        const std::string_view name = SeatNameAtStart(line, m_result.hand.seats, " ");
        if (name.empty()) {
            if (LooksLikeAction(line))
                Fail(i, "an action by a player not seated");
            return; // a notice that names nobody seated
        }
        ReadPlayerLine(i, PlayerIndex(name), line.substr(name.size() + 1));
    }

    // "** Dealing down cards **", "** Dealing flop ** [ 2h, Ad, 5d ]", "** Summary **".
    void ReadMarker(std::size_t i) {
        const std::string_view line = m_lines[i];
        const std::size_t close = line.find(" **", 3);
        if (close == std::string_view::npos) {
            Fail(i, "street line not understood");
            return;
        }
        const std::string_view what = line.substr(3, close - 3);
        const std::string_view rest = line.substr(close + 3);
        if (what == "Summary") {
            CloseStreet();
            m_summary = true;
            return;
        }
        if (m_summary) {
            Fail(i, "a street after the summary");
            return;
        }
        if (what == "Dealing down cards") {
            m_dealt = true;
            return;
        }
        struct StreetLine {
            std::string_view name;
            Street street;
            std::size_t cards;
            std::size_t boardBefore;
        };
        static constexpr StreetLine Streets[] = {
            {"Dealing flop", Street::Flop, 3, 0},   {"Dealing Flop", Street::Flop, 3, 0},
            {"Dealing turn", Street::Turn, 1, 3},   {"Dealing Turn", Street::Turn, 1, 3},
            {"Dealing river", Street::River, 1, 4}, {"Dealing River", Street::River, 1, 4}};
        const auto known = std::ranges::find(Streets, what, &StreetLine::name);
        if (known == std::end(Streets)) {
            Fail(i, "street line not understood");
            return;
        }
        auto& board = m_result.hand.board;
        const auto cards = CardsOf(rest, false);
        if (!cards || cards->size() != known->cards || board.size() != known->boardBefore) {
            Fail(i, "board cards not understood");
            return;
        }
        CloseStreet();
        m_street = known->street;
        m_dealt = true;
        board.insert(board.end(), cards->begin(), cards->end());
    }

    // The money of "[$0.12]" after a verb.
    std::optional<Money> BracketAmount(std::size_t i, std::string_view text) {
        const auto inside = Bracketed(text);
        const auto amount = inside ? ParseAmount(*inside) : std::nullopt;
        if (!amount)
            Fail(i, "an amount that is not an amount");
        return amount;
    }

    void ReadPlayerLine(std::size_t i, int p, std::string_view rest) {
        if (rest.starts_with("posts ")) {
            ReadPost(i, p, rest.substr(6));
            return;
        }
        if (rest == "folds") {
            if (!m_dealt) {
                // Folding before the deal: the player sits this hand out.
                m_result.hand.seats[p].sittingOut = true;
                m_players[p].folded = true;
                return;
            }
            if (!Betting(i))
                return;
            Push(i, p, ActionKind::Fold);
            m_players[p].folded = true;
            return;
        }
        if (rest.starts_with("shows ") || rest.starts_with("mucks ")) {
            const bool shows = rest.starts_with("shows ");
            const auto cards = CardsOf(rest.substr(6), !shows);
            if (!cards || (shows && cards->empty())) {
                Fail(i, "cards not understood");
                return;
            }
            m_street = Street::Showdown;
            Action& action = Push(i, p, shows ? ActionKind::Shows : ActionKind::Mucks);
            action.cards = *cards;
            return;
        }
        if (rest.starts_with("collected ")) {
            const auto amount = BracketAmount(i, rest.substr(10));
            if (!amount)
                return;
            Action& action = Push(i, p, ActionKind::Collects);
            action.amount = *amount;
            m_collects.push_back(m_result.hand.actions.size() - 1);
            return;
        }
        if (rest.starts_with("did not show"))
            return;
        if (rest == "checks") {
            if (!Betting(i))
                return;
            Push(i, p, ActionKind::Check);
            return;
        }
        for (const auto& [verb, kind] :
             {std::pair{std::string_view("calls "), ActionKind::Call},
              std::pair{std::string_view("bets "), ActionKind::Bet},
              std::pair{std::string_view("raises "), ActionKind::Raise}}) {
            if (!rest.starts_with(verb))
                continue;
            if (!Betting(i))
                return;
            const auto amount = BracketAmount(i, rest.substr(verb.size()));
            if (!amount)
                return;
            PutIn(i, p, kind, *amount, *amount);
            return;
        }
        for (std::string_view verb : {"calls", "bets", "raises", "collected", "shows", "mucks"}) {
            if (rest.starts_with(verb)) {
                Fail(i, "action not understood");
                return;
            }
        }
        // Any other line naming a player is a notice (time bank, disconnection, chat).
    }

    // Betting lines come between the deal and the summary.
    bool Betting(std::size_t i) {
        if (m_summary) {
            Fail(i, "betting after the summary");
            return false;
        }
        m_dealt = true;
        return true;
    }

    // "small blind [$0.06]", "big blind [$0.12]", "ante [$15]", "dead blind [$0.01 + $0.02]".
    void ReadPost(std::size_t i, int p, std::string_view rest) {
        if (m_summary || m_street != Street::Preflop) {
            Fail(i, "a post after the preflop");
            return;
        }
        if (rest.starts_with("dead blind ")) {
            const auto inside = Bracketed(rest.substr(11));
            const std::size_t plus = inside ? inside->find('+') : std::string_view::npos;
            const auto dead = plus == std::string_view::npos ? std::nullopt
                                                             : ParseAmount(inside->substr(0, plus));
            const auto live = plus == std::string_view::npos
                                  ? std::nullopt
                                  : ParseAmount(inside->substr(plus + 1));
            if (!dead || !live) {
                Fail(i, "an amount that is not an amount");
                return;
            }
            PutIn(i, p, ActionKind::DeadBlind, *dead + *live, *live);
            return;
        }
        struct Post {
            std::string_view name;
            ActionKind kind;
        };
        for (const Post post :
             {Post{"small blind ", ActionKind::SmallBlind},
              Post{"big blind ", ActionKind::BigBlind}, Post{"ante ", ActionKind::Ante}}) {
            if (!rest.starts_with(post.name))
                continue;
            const auto amount = BracketAmount(i, rest.substr(post.name.size()));
            if (!amount)
                return;
            ActionKind kind = post.kind;
            bool live = kind != ActionKind::Ante;
            // A second blind of a kind is posted out of turn by a player joining the game:
            // a big blind so stays live, a small blind is dead.
            if (kind == ActionKind::SmallBlind && std::exchange(m_smallBlindPosted, true)) {
                kind = ActionKind::DeadBlind;
                live = false;
            } else if (kind == ActionKind::BigBlind && std::exchange(m_bigBlindPosted, true)) {
                kind = ActionKind::DeadBlind;
            }
            PutIn(i, p, kind, *amount, live ? *amount : 0);
            return;
        }
        Fail(i, "post not understood");
    }

    Action& Push(std::size_t i, int p, ActionKind kind) {
        return AddAction(kind, m_street, m_result.hand.seats[p].name, 0, i);
    }

    // Money a player puts in; `live` is the part that counts towards calling on the street.
    void PutIn(std::size_t i, int p, ActionKind kind, Money amount, Money live) {
        Player& player = m_players[p];
        const Money stack = m_result.hand.seats[p].stack;
        if (amount > stack - player.putIn) {
            Fail(i, "more money than the player has");
            return;
        }
        player.putIn += amount;
        player.streetLive += live;
        Action& action = Push(i, p, kind);
        action.amount = amount;
        action.allIn = amount > 0 && player.putIn == stack;
        if (kind == ActionKind::Raise)
            action.raiseTo = player.streetLive;
        if (kind == ActionKind::Bet || kind == ActionKind::Raise) {
            player.betOnStreet = true;
            player.lastBetIndex = static_cast<int>(m_result.hand.actions.size()) - 1;
        }
    }

    // Ends a street's betting: the part of the highest bet nobody called goes back to its
    // player. A blind nobody raised is not given back: 888 counts it in what its player
    // collects.
    void CloseStreet() {
        int top = -1;
        Money second = 0;
        for (std::size_t p = 0; p < m_players.size(); ++p) {
            const Money live = m_players[p].streetLive;
            if (top < 0 || live > m_players[top].streetLive) {
                if (top >= 0)
                    second = std::max(second, m_players[top].streetLive);
                top = static_cast<int>(p);
            } else {
                second = std::max(second, live);
            }
        }
        if (top >= 0 && m_players[top].betOnStreet && m_players[top].streetLive > second) {
            Player& player = m_players[top];
            const Money back = player.streetLive - second;
            const Action& bet = m_result.hand.actions[player.lastBetIndex];
            Action returned;
            returned.kind = ActionKind::Returned;
            returned.street = bet.street;
            returned.player = bet.player;
            returned.amount = back;
            returned.line = bet.line;
            m_result.hand.actions.push_back(std::move(returned));
            player.returned += back;
        }
        for (Player& player : m_players) {
            player.streetLive = 0;
            player.betOnStreet = false;
            player.lastBetIndex = -1;
        }
    }

    // The rake is what was put in and not given back nor collected.
    bool WorkOutRake() {
        Money pot = 0;
        for (const Player& player : m_players)
            pot += player.putIn - player.returned;
        Money won = 0;
        for (std::size_t index : m_collects) {
            const Action& collect = m_result.hand.actions[index];
            won += collect.amount;
            if (won > pot) {
                Fail(static_cast<std::size_t>(collect.line - m_firstLine),
                     "more is collected (" + MoneyText(won) + ") than the pot of " +
                         MoneyText(pot));
                return false;
            }
        }
        m_result.hand.rake = pot - won;
        return true;
    }

    // Main and side pots from what each player put in: a player who put in less than others
    // and did not fold can win only up to what he put in.
    std::vector<Pot> Pots() const {
        const std::size_t n = m_players.size();
        std::vector<Money> in(n);
        std::vector<Money> levels;
        for (std::size_t p = 0; p < n; ++p) {
            in[p] = m_players[p].putIn - m_players[p].returned;
            if (!m_players[p].folded && in[p] > 0)
                levels.push_back(in[p]);
        }
        std::ranges::sort(levels);
        levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
        std::vector<Pot> pots;
        Money below = 0;
        for (std::size_t k = 0; k < levels.size(); ++k) {
            const bool last = k + 1 == levels.size();
            const Money level = last ? std::numeric_limits<Money>::max() : levels[k];
            Pot pot;
            pot.eligible.assign(n, false);
            pot.collectedBy.assign(n, false);
            for (std::size_t p = 0; p < n; ++p) {
                pot.amount += std::min(in[p], level) - std::min(in[p], below);
                pot.eligible[p] = !m_players[p].folded && in[p] >= levels[k];
            }
            below = level;
            if (pot.amount > 0)
                pots.push_back(std::move(pot));
        }
        return pots;
    }

    // The file writes the collected lines pot by pot, the main pot first, without naming the
    // pots: each line goes to the first pot from the last one used that its player can win,
    // has not won yet and that still holds the amount.
    void AssignPots() {
        std::vector<Pot> pots = Pots();
        if (pots.size() < 2)
            return;
        std::size_t current = 0;
        for (std::size_t index : m_collects) {
            Action& collect = m_result.hand.actions[index];
            const int p = PlayerIndex(collect.player);
            auto fits = [&](std::size_t k, bool byAmount) {
                return pots[k].eligible[p] && !pots[k].collectedBy[p] &&
                       (!byAmount || collect.amount <= pots[k].amount - pots[k].collected);
            };
            std::size_t chosen = pots.size();
            for (bool byAmount : {true, false}) {
                for (std::size_t k = current; k < pots.size() && chosen == pots.size(); ++k) {
                    if (fits(k, byAmount))
                        chosen = k;
                }
            }
            if (chosen == pots.size())
                chosen = current;
            pots[chosen].collected += collect.amount;
            pots[chosen].collectedBy[p] = true;
            collect.pot = static_cast<int>(chosen);
            current = chosen;
        }
    }

    // The big bet: twice the small bet, unless a full bet on the turn or river shows it (the
    // $0.06/$0.12 blinds game bets $0.12 and $0.25).
    void InferBigBet() {
        HandHistory& hand = m_result.hand;
        for (const Action& action : hand.actions) {
            if (action.kind == ActionKind::Bet && !action.allIn &&
                (action.street == Street::Turn || action.street == Street::River)) {
                hand.bigBet = action.amount;
                return;
            }
        }
    }

    bool m_dealt = false;
    bool m_summary = false;
    bool m_smallBlindPosted = false;
    bool m_bigBlindPosted = false;
    Street m_street = Street::Preflop;
    std::vector<Player> m_players;       // in the order of the seats
    std::vector<std::size_t> m_collects; // indices of the Collects actions
};

} // namespace

} // namespace veltrano::handhistory::pacific

namespace veltrano::handhistory {

// True for "#Game No : 123", the first line of every hand 888 writes.
bool IsPacificHandStart(std::string_view line) {
    return pacific::GameNumber(line).has_value();
}

// One 888 hand: Counted for fixed-limit Hold'em, Skipped for another game, Damaged otherwise.
ReadResult ReadPacificHand(std::string_view text, int firstLine,
                           std::span<const std::string_view> lines) {
    return pacific::HandReader(text, firstLine, lines).Read();
}

} // namespace veltrano::handhistory
