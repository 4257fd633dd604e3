// Party Poker hand histories (PartyPoker.com and the skins that share its files). A hand reads:
//   Game #N starts.                       (these two lines, when written, stand before the
//   #Game No : N                           banner and so close the hand before)
//   ***** Hand History for Game N *****
//   $15/$30 USD Texas Hold'em - Monday, April 25, 09:42:13 BST 2011   ("FL", "NL", "PL" may
//                                          stand before the game; "$25 PL Omaha" names a buy-in)
//   Table Table  125413 (Real Money)
//   Seat 3 is the button
//   Total number of players : 4/6
//   Seat 3: Name ( $964 USD )              (in the seat order of the table, not of play)
//   Name posts small blind [$10 USD].      ("big blind", "big blind + dead", "ante")
//   ** Dealing down cards **   Dealt to Hero [  9c Ad ]
//   Name folds | checks | calls [$5 USD] | bets [$15 USD] | raises [$30 USD] | is all-In  [$3 USD]
//   ** Dealing Flop ** [ Ah, 2h, Kh ]   ** Dealing Turn ** [ 5h ]   ** Dealing River ** [ 7c ]
//   Name shows [ Th, 5c ]a flush, Ace high.   Name doesn't show [ 9c, Ad ]a pair of Aces.
//   Name wins $278 USD from the main pot with a flush, Ace high.   ("from the side pot 1")
// Every amount is the money that line itself puts in: a raise writes what the raiser adds, not
// the total. There is no summary, no rake and no uncalled bet: what nobody called is counted in
// what its owner "wins" (alone, or as the last side pot when it was an all-in's excess). Older
// files end action lines with "." and write "from  side pot #1 "; tournaments write chips and
// "Trny:" in the game line.

#include "handhistory/HistoryText.h"
#include "handhistory/Readers.h"

#include <algorithm>
#include <map>

namespace veltrano::handhistory::party {

namespace {

constexpr std::string_view BannerStart = "***** Hand History ";

// The hand number of a "***** Hand History for Game N *****" banner; empty for any other line.
std::string_view BannerNumber(std::string_view line) {
    line = Trim(line);
    if (!line.starts_with(BannerStart))
        return {};
    std::string_view rest = line.substr(BannerStart.size());
    if (!rest.starts_with("for Game ") && !rest.starts_with("For Game "))
        return {};
    rest.remove_prefix(9);
    const std::string_view number = LeadingDigits(rest);
    if (number.empty() || Trim(rest.substr(number.size())) != "*****")
        return {};
    return number;
}

// An amount as Party writes it in brackets or after "wins": "$10 USD", "€0.05 EUR", "1,200",
// "6,000 chips", "$0.95". Nothing when the text does not start with one.
std::optional<Money> AmountAtStart(std::string_view text) {
    text = Trim(text);
    return ParseMoney(text.substr(0, text.find(' ')));
}

// The amount of "[$10 USD]" at the start of text, with only "." allowed after it.
std::optional<Money> BracketAmount(std::string_view text) {
    text = Trim(text);
    if (!text.starts_with("["))
        return std::nullopt;
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    const std::string_view after = Trim(text.substr(close + 1));
    if (!after.empty() && after != ".")
        return std::nullopt;
    const std::vector<std::string_view> words = Words(text.substr(1, close - 1));
    if (words.empty() || words.size() > 2 || (words.size() == 2 && !IsCurrencyCode(words[1])))
        return std::nullopt;
    return ParseMoney(words[0]);
}

// The cards of the first "[ Ah, Kd ]" (or "[  9c Ad ]") group in text; nothing when there is
// no such group or a card in it is not a card.
std::optional<std::vector<std::string>> CardsIn(std::string_view text) {
    const std::size_t open = text.find('[');
    if (open == std::string_view::npos)
        return std::nullopt;
    const std::size_t close = text.find(']', open);
    if (close == std::string_view::npos)
        return std::nullopt;
    std::string inside(text.substr(open + 1, close - open - 1));
    std::ranges::replace(inside, ',', ' ');
    std::vector<std::string> cards;
    for (std::string_view word : Words(inside)) {
        auto card = CardOf(word);
        if (!card)
            return std::nullopt;
        cards.push_back(std::move(*card));
    }
    return cards;
}

// What the game line of a hand says.
struct GameLine {
    std::string stakes;    // "$15/$30", "€10", or empty
    std::string currency;  // from the code after the stakes, or from their sign
    std::string structure; // "NL", "PL", "FL" or empty
    std::string name;      // "Texas Hold'em", "Omaha Hi-Lo", "7 Card Stud"
    bool tournament = false;
    std::string tournamentId;
};

// Reads "$15/$30 USD FL Texas Hold'em - Monday, ...", "$25 PL Omaha - ...",
// "NL Texas Hold'em $22 USD Buy-in Trny:125049467 Level:12  Blinds-Antes(...) - ...".
GameLine ReadGameLine(std::string_view line) {
    GameLine game;
    const std::size_t dash = line.find(" - ");
    const std::vector<std::string_view> words =
        Words(dash == std::string_view::npos ? line : line.substr(0, dash));
    std::size_t i = 0;
    auto isStructure = [](std::string_view word) {
        return word == "NL" || word == "PL" || word == "FL";
    };
    // Stakes stand first in cash games; a tournament's game line starts with its game.
    if (!words.empty() &&
        (!CurrencyOfSign(words[0]).empty() || words[0].find('/') != std::string_view::npos ||
         (IsDigit(words[0][0]) && words.size() > 1 &&
          (IsCurrencyCode(words[1]) || isStructure(words[1]))))) {
        game.stakes = std::string(words[0]);
        game.currency = CurrencyOfSign(words[0]);
        ++i;
    }
    if (i < words.size() && IsCurrencyCode(words[i]))
        game.currency = std::string(words[i++]);
    if (i < words.size() && isStructure(words[i]))
        game.structure = std::string(words[i++]);
    for (; i < words.size(); ++i) {
        const std::string_view word = words[i];
        const bool ends = !CurrencyOfSign(word).empty() || word.starts_with("Trny") ||
                          word.starts_with("Buy-in") || word.starts_with("Blinds") ||
                          word.starts_with("(") || word == "Game" ||
                          (IsDigit(word[0]) && !game.name.empty());
        if (ends)
            break;
        if (!game.name.empty())
            game.name += ' ';
        game.name += word;
    }
    for (; i < words.size(); ++i) {
        const std::string_view word = words[i];
        if (game.structure.empty() && (word == "(NL)" || word == "(PL)" || word == "(FL)"))
            game.structure = std::string(word.substr(1, 2));
        if (word == "Buy-in")
            game.tournament = true;
        if (word.starts_with("Trny")) {
            game.tournament = true;
            std::string_view id = word.substr(4);
            if (id.starts_with(":"))
                id.remove_prefix(1);
            if (id.empty() && i + 1 < words.size())
                id = words[i + 1];
            game.tournamentId = std::string(LeadingDigits(id));
        }
    }
    return game;
}

class HandReader : HandReaderBase {
public:
    HandReader(std::string_view text, int firstLine, std::span<const std::string_view> lines)
        : HandReaderBase(Site::Party, text, firstLine, lines) {}

    ReadResult Read() {
        // The "Game #N starts." and "#Game No : N" lines may stand before the banner.
        std::size_t i = 0;
        while (i < m_lines.size() && BannerNumber(m_lines[i]).empty() && IsPreamble(m_lines[i]))
            ++i;
        if (i == m_lines.size() || BannerNumber(m_lines[i]).empty())
            return Damaged(i == m_lines.size() && i > 0 ? i - 1 : i,
                           "not the start of a Party hand");
        m_result.hand.number = std::string(BannerNumber(m_lines[i]));
        ++i;
        while (i < m_lines.size() && Trim(m_lines[i]).empty())
            ++i;
        if (i == m_lines.size())
            return Damaged(i - 1, "the hand ends before its game line");
        if (!ReadGame(m_lines[i], i))
            return std::move(m_result);
        for (++i; i < m_lines.size() && !m_stopped; ++i)
            ReadLine(Trim(m_lines[i]), i);
        if (m_stopped)
            return std::move(m_result);
        return Finish();
    }

private:
    static bool IsPreamble(std::string_view line) {
        line = Trim(line);
        return line.empty() || line.starts_with("#Game No") ||
               (line.starts_with("Game #") && line.ends_with("starts."));
    }

    bool ReadGame(std::string_view line, std::size_t index) {
        HandHistory& hand = m_result.hand;
        const GameLine game = ReadGameLine(Trim(line));
        if (game.name.empty()) {
            Fail(index, "no game in the game line");
            return false;
        }
        hand.gameText = game.structure.empty() ? game.name : game.structure + " " + game.name;
        hand.tournament = game.tournament;
        hand.tournamentId = game.tournamentId;
        const bool holdem =
            game.name == "Texas Hold'em" || game.name == "Hold'em" || game.name == "Texas Holdem";
        if (!holdem)
            hand.game = Game::Other;
        else if (game.structure == "NL")
            hand.game = Game::HoldemNoLimit;
        else if (game.structure == "PL")
            hand.game = Game::HoldemPotLimit;
        else
            hand.game = Game::HoldemLimit;
        if (hand.game != Game::HoldemLimit) {
            Skip(hand.gameText);
            return false;
        }
        if (!hand.tournament)
            hand.currency = game.currency;
        const std::size_t slash = game.stakes.find('/');
        if (slash != std::string::npos) {
            const auto small = ParseMoney(std::string_view(game.stakes).substr(0, slash));
            const auto big = ParseMoney(std::string_view(game.stakes).substr(slash + 1));
            if (!small || !big) {
                Fail(index, "'" + game.stakes + "' is not a limit");
                return false;
            }
            hand.smallBet = *small;
            hand.bigBet = *big;
        }
        return true;
    }

    void ReadLine(std::string_view line, std::size_t index) {
        if (line.empty())
            return;
        if (m_result.hand.seats.empty() || !m_dealt) {
            if (ReadHeaderLine(line, index) || m_stopped)
                return;
        }
        if (line.starts_with("** Dealing "))
            return ReadStreet(line, index);
        const std::string_view name = PlayerAtStart(line);
        if (!name.empty())
            return ReadPlayerLine(name, line.substr(name.size() + 1), index);
        if (line.ends_with(" has joined the table.") || line.ends_with(" has joined the table")) {
            m_joined.push_back(std::string(line.substr(0, line.rfind(" has joined the table"))));
            return;
        }
        if (const std::string_view stranger = UnseatedPlayer(line); !stranger.empty())
            return Fail(index, "'" + std::string(stranger) + "' is not seated");
        // Anything else ("Dealt to", time banks, disconnections, tournament levels and places,
        // the next hand's "Game #N starts.") names no action.
    }

    // The table, button and seat lines; false for any other line.
    bool ReadHeaderLine(std::string_view line, std::size_t index) {
        HandHistory& hand = m_result.hand;
        if (line.starts_with("Table ") && hand.table.empty() && hand.seats.empty()) {
            std::string_view table = line.substr(6);
            const std::size_t button = table.find(" -- Seat ");
            if (button != std::string_view::npos) {
                if (!ReadButton(table.substr(button + 4)))
                    Fail(index, "button not understood");
                table = table.substr(0, button);
            }
            table = Trim(table);
            if (table.ends_with("(Play Money)")) {
                hand.playMoney = true;
                hand.currency.clear();
            }
            if (table.ends_with("(Real Money)") || table.ends_with("(Play Money)"))
                table = Trim(table.substr(0, table.size() - 12));
            hand.table = std::string(table);
            if (hand.tournament && hand.tournamentId.empty()) {
                // "$1 Sit & Go Hero (128487129) Table #1"
                const std::size_t mark = table.rfind(") Table #");
                const std::size_t open = table.rfind('(', mark);
                if (mark != std::string_view::npos && open != std::string_view::npos)
                    hand.tournamentId = std::string(LeadingDigits(table.substr(open + 1)));
            }
            return true;
        }
        if (!line.starts_with("Seat "))
            return false;
        if (line.ends_with(" is the button")) {
            if (!ReadButton(line))
                Fail(index, "button not understood");
            return true;
        }
        ReadSeat(line, index);
        return true;
    }

    bool ReadButton(std::string_view line) {
        const auto seat = SmallNumber(line.substr(5, line.find(' ', 5) - 5));
        if (!seat || !line.substr(5).ends_with(" is the button"))
            return false;
        m_result.hand.button = *seat;
        return true;
    }

    // "Seat 3: Name ( $964 USD )", the name free to hold blanks, brackets and colons.
    void ReadSeat(std::string_view line, std::size_t index) {
        const std::size_t colon = line.find(": ");
        const auto number = SmallNumber(
            line.substr(5, colon == std::string_view::npos ? std::string_view::npos : colon - 5));
        const std::size_t open = line.rfind('(');
        if (!number || colon == std::string_view::npos || !line.ends_with(")") ||
            open == std::string_view::npos || open <= colon + 2)
            return Fail(index, "seat line not understood");
        const std::string_view name = Trim(line.substr(colon + 2, open - colon - 2));
        std::vector<std::string_view> words = Words(line.substr(open + 1, line.size() - open - 2));
        if (words.size() == 2 && IsCurrencyCode(words[1]))
            words.pop_back();
        const auto stack = words.size() == 1 ? ParseMoney(words[0]) : std::nullopt;
        if (name.empty() || !stack)
            return Fail(index, "seat line not understood");
        for (const Seat& seat : m_result.hand.seats) {
            if (seat.seat == *number || seat.name == name)
                return Fail(index, "seat " + std::to_string(*number) + " is given twice");
        }
        m_result.hand.seats.push_back(Seat{*number, std::string(name), *stack, false});
    }

    void ReadStreet(std::string_view line, std::size_t index) {
        HandHistory& hand = m_result.hand;
        const std::string_view rest = line.substr(11);
        if (rest.starts_with("down cards **")) {
            if (m_dealt)
                return Fail(index, "the cards are dealt twice");
            m_dealt = true;
            return;
        }
        struct Board {
            std::string_view name;
            Street street;
            std::size_t before; // board cards before this street
            std::size_t cards;
        };
        for (const Board& board :
             {Board{"flop **", Street::Flop, 0, 3}, Board{"turn **", Street::Turn, 3, 1},
              Board{"river **", Street::River, 4, 1}}) {
            std::string head(rest.substr(0, board.name.size()));
            std::ranges::transform(head, head.begin(), [](char c) {
                return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
            });
            if (head != board.name)
                continue;
            const auto cards = CardsIn(rest.substr(board.name.size()));
            if (!cards || cards->size() != board.cards)
                return Fail(index, "board cards not understood");
            if (!m_dealt || hand.board.size() != board.before || m_won)
                return Fail(index, "a street out of order");
            hand.board.insert(hand.board.end(), cards->begin(), cards->end());
            m_street = board.street;
            m_streetIn.clear();
            return;
        }
        Fail(index, "street not understood");
    }

    // The longest seated (or joined) name that the line starts with, followed by a blank.
    std::string_view PlayerAtStart(std::string_view line) {
        const std::string_view seated = SeatNameAtStart(line, m_result.hand.seats, " ");
        if (!seated.empty())
            return seated;
        // A player who joined while the hand was being set up plays without a seat line.
        std::string_view joined;
        for (const std::string& name : m_joined) {
            if (name.size() > joined.size() && line.starts_with(name) &&
                UnseatedPlayer(line) == name)
                joined = name;
        }
        if (joined.empty())
            return {};
        m_result.hand.seats.push_back(Seat{0, std::string(joined), 0, false});
        return m_result.hand.seats.back().name;
    }

    // The name before a money or card verb in a line that no seated player starts; empty when
    // the line has none.
    static std::string_view UnseatedPlayer(std::string_view line) {
        for (std::string_view verb :
             {" folds", " checks", " calls [", " bets [", " raises [", " is all-In", " posts ",
              " shows [", " doesn't show [", " wins "}) {
            const std::size_t at = line.find(verb);
            if (at == std::string_view::npos || at == 0)
                continue;
            const std::string_view after = line.substr(at + verb.size());
            if (verb == " wins " && !AmountAtStart(after))
                continue;
            if (verb == " posts " && !after.starts_with("small blind") &&
                !after.starts_with("big blind") && !after.starts_with("ante"))
                continue;
            if ((verb == " folds" || verb == " checks") && !Trim(after).empty() &&
                Trim(after) != ".")
                continue;
            return line.substr(0, at);
        }
        return {};
    }

    Action& Add(ActionKind kind, std::string_view player, Money amount, std::size_t index) {
        return AddAction(kind, m_street, player, amount, index);
    }

    // Books money put in by a player: `live` of it stands as a bet on the street. True when it
    // was the player's last chips.
    bool PutIn(std::string_view name, Money amount, Money live) {
        const std::string key(name);
        m_streetIn[key] += live;
        m_liveIn[key] += live;
        const Money total = m_putIn[key] += amount;
        m_pot += amount;
        const Seat* seat = SeatOf(name);
        return seat != nullptr && seat->stack > 0 && total == seat->stack;
    }

    Money StreetHigh() const {
        Money high = 0;
        for (const auto& [name, in] : m_streetIn)
            high = std::max(high, in);
        return high;
    }

    void ReadPlayerLine(std::string_view name, std::string_view rest, std::size_t index) {
        HandHistory& hand = m_result.hand;
        if (rest.ends_with("."))
            rest.remove_suffix(1);
        rest = Trim(rest);
        if (rest.starts_with("posts "))
            return ReadPost(name, rest.substr(6), index);
        if (rest == "is sitting out" || rest == "has left the table" || rest == "sits out") {
            if (rest != "has left the table") {
                for (Seat& seat : hand.seats) {
                    if (seat.name == name)
                        seat.sittingOut = true;
                }
            }
            Add(ActionKind::Leaves, name, 0, index);
            return;
        }
        if (rest.starts_with("shows ") || rest.starts_with("doesn't show ") ||
            rest.starts_with("mucks"))
            return ReadShow(name, rest, index);
        if (rest.starts_with("wins "))
            return ReadWin(name, rest.substr(5), index);
        const bool betting = rest.starts_with("folds") || rest.starts_with("checks") ||
                             rest.starts_with("calls ") || rest.starts_with("bets ") ||
                             rest.starts_with("raises ") || rest.starts_with("is all-In");
        if (!betting)
            return; // "does not show cards", time banks, disconnections
        if (!m_dealt)
            return Fail(index, "an action before the cards are dealt");
        if (m_won || m_showdown)
            return Fail(index, "an action after the showdown");
        if (rest.starts_with("folds")) {
            Add(ActionKind::Fold, name, 0, index);
            return;
        }
        if (rest.starts_with("checks")) {
            Add(ActionKind::Check, name, 0, index);
            return;
        }
        const std::size_t open = rest.find('[');
        const auto amount =
            open == std::string_view::npos ? std::nullopt : BracketAmount(rest.substr(open));
        if (!amount || *amount <= 0)
            return Fail(index, "amount not understood");
        const Money high = StreetHigh();
        const Money before = m_streetIn[std::string(name)];
        ActionKind kind = ActionKind::Call;
        if (rest.starts_with("bets "))
            kind = ActionKind::Bet;
        else if (rest.starts_with("raises "))
            kind = ActionKind::Raise;
        else if (rest.starts_with("is all-In"))
            kind = high == 0 ? ActionKind::Bet
                             : (before + *amount > high ? ActionKind::Raise : ActionKind::Call);
        const bool last = PutIn(name, *amount, *amount);
        Action& action = Add(kind, name, *amount, index);
        action.allIn = last || rest.starts_with("is all-In");
        if (kind == ActionKind::Raise)
            action.raiseTo = before + *amount;
    }

    void ReadPost(std::string_view name, std::string_view what, std::size_t index) {
        HandHistory& hand = m_result.hand;
        if (m_dealt)
            return Fail(index, "a blind posted after the cards are dealt");
        struct Post {
            std::string_view words;
            ActionKind kind;
        };
        for (const Post& post :
             {Post{"big blind + dead ", ActionKind::DeadBlind},
              Post{"small blind ", ActionKind::SmallBlind},
              Post{"big blind ", ActionKind::BigBlind}, Post{"ante ", ActionKind::Ante}}) {
            if (!what.starts_with(post.words))
                continue;
            const auto amount = BracketAmount(what.substr(post.words.size()));
            if (!amount || *amount <= 0)
                return Fail(index, "amount not understood");
            ActionKind kind = post.kind;
            Money live = *amount;
            if (kind == ActionKind::SmallBlind) {
                // A second small blind is posted out of turn by a player coming in.
                if (hand.smallBlind == 0 && hand.bigBlind == 0)
                    hand.smallBlind = *amount;
                else
                    kind = ActionKind::DeadBlind;
            } else if (kind == ActionKind::BigBlind) {
                if (hand.bigBlind == 0)
                    hand.bigBlind = *amount;
                else
                    kind = ActionKind::DeadBlind;
            } else if (kind == ActionKind::DeadBlind) {
                // The big blind's part is a live bet; the rest goes to the pot.
                if (hand.bigBlind > 0 && hand.bigBlind < *amount)
                    live = hand.bigBlind;
            } else {
                live = 0;
            }
            const bool last = PutIn(name, *amount, live);
            Add(kind, name, *amount, index).allIn = last;
            return;
        }
        Fail(index, "post not understood");
    }

    void ReadShow(std::string_view name, std::string_view rest, std::size_t index) {
        const bool shows = rest.starts_with("shows ");
        std::vector<std::string> cards;
        if (rest.find('[') != std::string_view::npos) {
            auto read = CardsIn(rest);
            if (!read || read->empty())
                return Fail(index, "cards not understood");
            cards = std::move(*read);
        } else if (shows || rest.starts_with("doesn't show ")) {
            return Fail(index, "cards not understood");
        }
        m_showdown = true;
        m_street = Street::Showdown;
        Add(shows ? ActionKind::Shows : ActionKind::Mucks, name, 0, index).cards = std::move(cards);
    }

    // "$278 USD from the main pot with ...", "$2,232.16 USD from the side pot 1 with ...",
    // "$0.95 from  side pot #1  with ...", "€3.04 EUR", "6,000 chips".
    void ReadWin(std::string_view name, std::string_view rest, std::size_t index) {
        const auto amount = AmountAtStart(rest);
        if (!amount)
            return Fail(index, "amount not understood");
        int pot = 0;
        const std::size_t with = rest.find(" with ");
        const std::string_view where = rest.substr(0, with);
        if (const std::size_t side = where.find("side pot"); side != std::string_view::npos) {
            std::string_view number = Trim(where.substr(side + 8));
            if (number.starts_with("#"))
                number.remove_prefix(1);
            const auto k = SmallNumber(LeadingDigits(number));
            if (!k || *k == 0)
                return Fail(index, "side pot not understood");
            pot = *k;
        }
        if (m_showdown)
            m_street = Street::Showdown;
        m_won = true;
        m_lastWin = index;
        Add(ActionKind::Collects, name, *amount, index).pot = pot;
    }

    // What nobody called goes back to its owner, and out of what Party says the owner won.
    void ReturnUncalled() {
        HandHistory& hand = m_result.hand;
        std::string top;
        Money high = 0;
        Money second = 0;
        for (const auto& [name, in] : m_liveIn) {
            if (in > high) {
                second = high;
                high = in;
                top = name;
            } else if (in > second) {
                second = in;
            }
        }
        const Money excess = high - second;
        if (excess <= 0)
            return;
        auto& actions = hand.actions;
        // The collect it is counted in: its own side pot, else the largest pot that holds it.
        auto from = actions.end();
        for (auto it = actions.begin(); it != actions.end(); ++it) {
            if (it->kind != ActionKind::Collects || it->player != top || it->amount < excess)
                continue;
            const bool exact = it->amount == excess;
            const bool fromExact = from != actions.end() && from->amount == excess;
            if (from == actions.end() || (exact && !fromExact) ||
                (exact == fromExact && it->pot > from->pot))
                from = it;
        }
        Action returned;
        returned.kind = ActionKind::Returned;
        returned.player = top;
        returned.amount = excess;
        returned.street = Street::Preflop;
        for (const Action& action : actions) {
            if (action.player == top && action.amount > 0 && action.kind != ActionKind::Collects &&
                action.kind != ActionKind::Returned) {
                returned.street = action.street;
                returned.line = action.line;
            }
        }
        if (from != actions.end()) {
            returned.line = from->line;
            if (from->amount == excess)
                actions.erase(from);
            else
                from->amount -= excess;
        }
        // After the betting, before the first card shown or pot won.
        const auto at = std::ranges::find_if(actions, [](const Action& action) {
            return action.kind == ActionKind::Shows || action.kind == ActionKind::Mucks ||
                   action.kind == ActionKind::Collects;
        });
        actions.insert(at, std::move(returned));
    }

    ReadResult Finish() {
        HandHistory& hand = m_result.hand;
        const std::size_t last = m_lines.size() - 1;
        if (hand.seats.empty())
            return Damaged(last, "no seats");
        if (!m_won)
            return Damaged(last, "the hand ends before its pot is won");
        if (hand.smallBet == 0 && hand.bigBlind > 0) {
            // Without stated limits (tournaments) the big blind is the small bet.
            hand.smallBet = hand.bigBlind;
            hand.bigBet = 2 * hand.bigBlind;
        }
        ReturnUncalled();
        Money returned = 0;
        Money won = 0;
        for (const Action& action : hand.actions) {
            if (action.kind == ActionKind::Returned)
                returned += action.amount;
            if (action.kind == ActionKind::Collects)
                won += action.amount;
        }
        // Party writes no rake: it is what was put in and not won. Chips are not raked, and
        // no room takes more than a tenth of a pot (a few cents over on the smallest pots).
        const Money pot = m_pot - returned;
        const Money rake = pot - won;
        const Money most = hand.tournament ? 0 : pot / 10 + 5;
        if (rake < 0 || rake > most)
            return Damaged(m_lastWin, "the pot of " + MoneyText(pot) + " is not what was won (" +
                                          MoneyText(won) + ")" +
                                          (hand.tournament ? "" : " and a rake"));
        hand.rake = rake;
        if (const auto fault = CheckSums(hand))
            return Damaged(m_lastWin, *fault);
        return std::move(m_result);
    }

    bool m_dealt = false;
    bool m_showdown = false;
    bool m_won = false;
    std::size_t m_lastWin = 0;
    Street m_street = Street::Preflop;
    Money m_pot = 0;
    std::vector<std::string> m_joined;
    std::map<std::string, Money, std::less<>> m_streetIn; // live bets on this street
    std::map<std::string, Money, std::less<>> m_liveIn;   // live bets over the hand
    std::map<std::string, Money, std::less<>> m_putIn;    // everything put in
};

} // namespace

} // namespace veltrano::handhistory::party

namespace veltrano::handhistory {

bool IsPartyHandStart(std::string_view line) {
    return !party::BannerNumber(line).empty();
}

ReadResult ReadPartyHand(std::string_view text, int firstLine,
                         std::span<const std::string_view> lines) {
    return party::HandReader(text, firstLine, lines).Read();
}

} // namespace veltrano::handhistory
