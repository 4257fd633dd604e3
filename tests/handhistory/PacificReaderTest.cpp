#include "handhistory/HistoryText.h"
#include "handhistory/ReaderTestSupport.h"
#include "handhistory/Readers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

namespace veltrano::handhistory::pacific {

namespace {

std::string ReadFixture(const std::string& name) {
    return FixtureBytes("pacific", name);
}

std::vector<HandOfFile> SplitHands(const std::string& text) {
    return handhistory::SplitHands(text, IsPacificHandStart);
}

// One hand of a fixture file by its number.
HandOfFile FixtureHand(const std::string& file, const std::string& number) {
    for (HandOfFile& hand : SplitHands(ReadFixture(file))) {
        if (hand.text.find("#Game No : " + number + "\n") == 0)
            return hand;
    }
    ADD_FAILURE() << "no hand " << number << " in " << file;
    return {};
}

ReadResult Read(const HandOfFile& hand) {
    return ReadPacificHand(hand.text, hand.firstLine);
}

// Money a player put in, less what came back; and what the player collected.
struct Flow {
    Money in = 0;
    Money won = 0;
    bool operator==(const Flow&) const = default;
};

std::map<std::string, Flow> FlowsOf(const HandHistory& hand) {
    std::map<std::string, Flow> flows;
    for (const auto& [player, ledger] : LedgersOf(hand))
        flows[player] = Flow{ledger.putIn - ledger.returned, ledger.won};
    return flows;
}

// The hand with every `from` replaced by `to`.
HandOfFile Rewritten(HandOfFile hand, std::string_view from, std::string_view to) {
    hand.text = ReplaceAll(std::move(hand.text), from, to);
    return hand;
}

// The hand with "$12.34" written the euro sites' way, "12,34 €".
HandOfFile InEuros(HandOfFile hand) {
    std::string out;
    const std::string& text = hand.text;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '$') {
            out += text[i];
            continue;
        }
        std::size_t end = i + 1;
        while (end < text.size() &&
               (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.'))
            ++end;
        std::string amount = text.substr(i + 1, end - i - 1);
        std::replace(amount.begin(), amount.end(), '.', ',');
        out += amount + " \xE2\x82\xAC";
        i = end - 1;
    }
    hand.text = out;
    return hand;
}

} // namespace

TEST(PacificReader, HandStartIsTheGameNumberLine) {
    ExpectHandStarts(IsPacificHandStart,
                     {
                         {"#Game No : 311161683", true},
                         {"  #Game No : 1140410638  ", true},
                         {"***** 888poker Hand History for Game 503663069 *****", false},
                         {"#Game No : ", false},
                         {"#Game No : 12a", false},
                         {"#Game No 123", false},
                         {"Game No : 123", false},
                         {"", false},
                     });
}

// Money in and won per player, and the rake, worked out by hand from each file.
TEST(PacificReader, MoneyAddsUpOnRealHands) {
    const struct {
        std::string file;
        std::string number;
        std::map<std::string, Flow> flows;
        Money rake;
    } cases[] = {
        // Raise preflop, all fold: $0.02 of the raise comes back, no rake.
        {"cassava-fl-2011.txt",
         "311161683",
         {{"saki81bg", {1, 0}}, {"SkiNNeR14", {2, 0}}, {"Barrydos", {2, 5}}},
         0},
        // Showdown on the river, $0.01 rake.
        {"cassava-fl-2011.txt", "311162064", {{"Flash190", {12, 23}}, {"pokergallo", {12, 0}}}, 1},
        // A second big blind posted out of turn; the turn bet is not called.
        {"cassava-fl-2011.txt",
         "311162252",
         {{"Barrydos", {6, 16}},
          {"Flash190", {2, 0}},
          {"wanagu22", {2, 0}},
          {"pokergallo", {6, 0}}},
         0},
        // Short stack all in preflop: main pot $0.16, side pot $0.38 less $0.02 rake.
        {"cassava-fl-2011.txt",
         "311162661",
         {{"wanagu22", {18, 36}},
          {"SkiNNeR14", {4, 16}},
          {"pokergallo", {14, 0}},
          {"Barrydos", {18, 0}}},
         2},
        // A raise on the river is folded to: $0.04 comes back.
        {"cassava-fl-2011.txt", "311163386", {{"pokergallo", {10, 0}}, {"wanagu22", {10, 19}}}, 1},
        {"888poker-fl-2018.txt",
         "503663069",
         {{"uyangau", {49, 0}}, {"Chillwill184", {49, 94}}},
         4},
        // The big blind raises after the small blind completes.
        {"888poker-fl-2018.txt",
         "503663104",
         {{"uyangau", {61, 116}}, {"Chillwill184", {61, 0}}},
         6},
        {"888poker-fl-2018.txt",
         "503663140",
         {{"uyangau", {12, 23}}, {"Chillwill184", {12, 0}}},
         1},
        {"cassava-fl-2013-10max.txt",
         "409513120",
         {{"Player3", {4, 0}}, {"Hero", {4, 0}}, {"Player8", {2, 0}}, {"Player6", {4, 14}}},
         0},
        // A walk: the big blind collects his own blind with the small one.
        {"cassava-fl-2012-walk.txt",
         "438235612",
         {{"mybedcalls", {100, 0}}, {"evitor", {200, 300}}},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file + " " + c.number);
        const ReadResult result = Read(FixtureHand(c.file, c.number));
        ASSERT_EQ(result.status, ReadStatus::Counted) << result.reason << " at " << result.line;
        EXPECT_EQ(result.hand.number, c.number);
        EXPECT_EQ(result.hand.game, Game::HoldemLimit);
        EXPECT_EQ(FlowsOf(result.hand), c.flows);
        EXPECT_EQ(result.hand.rake, c.rake);
        EXPECT_EQ(result.hand.totalPot, 0);
        EXPECT_FALSE(CheckSums(result.hand).has_value());
    }
}

TEST(PacificReader, HeaderOfA2018Hand) {
    const HandOfFile text = FixtureHand("888poker-fl-2018.txt", "503663104");
    const ReadResult result = Read(text);
    ASSERT_EQ(result.status, ReadStatus::Counted) << result.reason;
    const HandHistory& hand = result.hand;
    EXPECT_EQ(hand.site, Site::Pacific);
    EXPECT_EQ(hand.table, "Embu");
    EXPECT_EQ(hand.gameText, "Fix Limit Holdem");
    EXPECT_EQ(hand.currency, "USD");
    EXPECT_FALSE(hand.playMoney);
    EXPECT_FALSE(hand.tournament);
    EXPECT_EQ(hand.smallBlind, 6);
    EXPECT_EQ(hand.bigBlind, 12);
    // The $0.06/$0.12 blinds game bets $0.12, then $0.25 from the turn on.
    EXPECT_EQ(hand.smallBet, 12);
    EXPECT_EQ(hand.bigBet, 25);
    EXPECT_EQ(hand.button, 7);
    EXPECT_EQ(hand.firstLine, text.firstLine);
    ASSERT_EQ(hand.seats.size(), 2u);
    EXPECT_EQ(hand.seats[0].seat, 5);
    EXPECT_EQ(hand.seats[0].name, "uyangau");
    EXPECT_EQ(hand.seats[0].stack, 431);
    EXPECT_EQ(hand.seats[1].seat, 7);
    EXPECT_EQ(hand.seats[1].name, "Chillwill184");
    EXPECT_EQ(hand.seats[1].stack, 170);
    EXPECT_EQ(hand.board, (std::vector<std::string>{"2h", "Ad", "5d", "Jc", "Td"}));
}

// Every action of a hand in order: kind, street, player, amount, raise total, line in the file.
TEST(PacificReader, ActionsStreetsAndShowdownOfA2018Hand) {
    const HandOfFile text = FixtureHand("888poker-fl-2018.txt", "503663104");
    const ReadResult result = Read(text);
    ASSERT_EQ(result.status, ReadStatus::Counted) << result.reason;
    using K = ActionKind;
    using S = Street;
    const struct {
        K kind;
        S street;
        std::string player;
        Money amount;
        Money raiseTo;
        int line; // from the hand's first line
    } expected[] = {
        {K::SmallBlind, S::Preflop, "Chillwill184", 6, 0, 8},
        {K::BigBlind, S::Preflop, "uyangau", 12, 0, 9},
        {K::Call, S::Preflop, "Chillwill184", 6, 0, 11},
        {K::Raise, S::Preflop, "uyangau", 12, 24, 12},
        {K::Call, S::Preflop, "Chillwill184", 12, 0, 13},
        {K::Bet, S::Flop, "uyangau", 12, 0, 15},
        {K::Call, S::Flop, "Chillwill184", 12, 0, 16},
        {K::Bet, S::Turn, "uyangau", 25, 0, 18},
        {K::Call, S::Turn, "Chillwill184", 25, 0, 19},
        {K::Check, S::River, "uyangau", 0, 0, 21},
        {K::Check, S::River, "Chillwill184", 0, 0, 22},
        {K::Shows, S::Showdown, "uyangau", 0, 0, 24},
        {K::Mucks, S::Showdown, "Chillwill184", 0, 0, 25},
        {K::Collects, S::Showdown, "uyangau", 116, 0, 26},
    };
    const auto& actions = result.hand.actions;
    ASSERT_EQ(actions.size(), std::size(expected));
    for (std::size_t i = 0; i < actions.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(actions[i].kind, expected[i].kind);
        EXPECT_EQ(actions[i].street, expected[i].street);
        EXPECT_EQ(actions[i].player, expected[i].player);
        EXPECT_EQ(actions[i].amount, expected[i].amount);
        EXPECT_EQ(actions[i].raiseTo, expected[i].raiseTo);
        EXPECT_FALSE(actions[i].allIn);
        EXPECT_EQ(actions[i].line, text.firstLine + expected[i].line);
    }
    EXPECT_EQ(actions[11].cards, (std::vector<std::string>{"Ac", "5s"}));
    EXPECT_EQ(actions[12].cards, (std::vector<std::string>{"9s", "Ks"}));
}

// Cards are two characters, a "10" rank written "T"; anything else is not a card.
TEST(PacificReader, CardsAsTwoCharacters) {
    const HandOfFile text = FixtureHand("888poker-fl-2018.txt", "503663104");
    const struct {
        std::string shown;
        std::vector<std::string> cards; // empty: the hand is damaged
    } cases[] = {
        {"[ Ac, 5s ]", {"Ac", "5s"}}, {"[ 10c, 5s ]", {"Tc", "5s"}},
        {"[ ac, 5S ]", {"Ac", "5s"}}, {"[ 1c, 5s ]", {}},
        {"[ Ac 5s ]", {"Ac", "5s"}},  {"[ Ac, 5s", {}},
        {"[ Ac, 5z ]", {}},           {"[ ]", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        const ReadResult result =
            Read(Rewritten(text, "uyangau shows [ Ac, 5s ]", "uyangau shows " + c.shown));
        if (c.cards.empty()) {
            EXPECT_EQ(result.status, ReadStatus::Damaged);
            EXPECT_EQ(result.line, text.firstLine + 24);
            continue;
        }
        ASSERT_EQ(result.status, ReadStatus::Counted) << result.reason;
        EXPECT_EQ(ActionsOf(result.hand, ActionKind::Shows)[0]->cards, c.cards);
    }
}

TEST(PacificReader, ShortStackAllInWinsTheMainPot) {
    const HandOfFile text = FixtureHand("cassava-fl-2011.txt", "311162661");
    const ReadResult result = Read(text);
    ASSERT_EQ(result.status, ReadStatus::Counted) << result.reason;
    const HandHistory& hand = result.hand;
    EXPECT_EQ(hand.currency, "USD");
    EXPECT_EQ(hand.smallBet, 2);
    EXPECT_EQ(hand.bigBet, 4);
    EXPECT_EQ(hand.board, (std::vector<std::string>{"4d", "5h", "9d", "5c", "6c"}));

    // The big blind's raise puts in his last $0.02; nothing else is all in.
    for (const Action& action : hand.actions) {
        SCOPED_TRACE(action.line);
        EXPECT_EQ(action.allIn, action.player == "SkiNNeR14" && action.kind == ActionKind::Raise);
    }
    const auto raises = ActionsOf(hand, ActionKind::Raise);
    ASSERT_EQ(raises.size(), 2u);
    EXPECT_EQ(raises[0]->amount, 2);
    EXPECT_EQ(raises[0]->raiseTo, 4);
    EXPECT_EQ(raises[1]->player, "Barrydos");
    EXPECT_EQ(raises[1]->street, Street::Turn);
    EXPECT_EQ(raises[1]->amount, 8);
    EXPECT_EQ(raises[1]->raiseTo, 8);

    const auto collects = ActionsOf(hand, ActionKind::Collects);
    ASSERT_EQ(collects.size(), 2u);
    EXPECT_EQ(collects[0]->player, "SkiNNeR14");
    EXPECT_EQ(collects[0]->amount, 16);
    EXPECT_EQ(collects[0]->pot, 0);
    EXPECT_EQ(collects[1]->player, "wanagu22");
    EXPECT_EQ(collects[1]->amount, 36);
    EXPECT_EQ(collects[1]->pot, 1);
    EXPECT_TRUE(ActionsOf(hand, ActionKind::Returned).empty());

    const auto shows = ActionsOf(hand, ActionKind::Shows);
    ASSERT_EQ(shows.size(), 2u);
    EXPECT_EQ(shows[1]->cards, (std::vector<std::string>{"As", "5s"}));
    for (const Action* action : shows)
        EXPECT_EQ(action->street, Street::Showdown);
}

TEST(PacificReader, UncalledBetsComeBack) {
    const struct {
        std::string file;
        std::string number;
        std::string player;
        Money amount;
        Street street;
        int line; // the uncalled bet's line, from the hand's first line
        Street collectStreet;
    } cases[] = {
        {"cassava-fl-2011.txt", "311161683", "Barrydos", 2, Street::Preflop, 18, Street::Preflop},
        {"cassava-fl-2011.txt", "311162252", "Barrydos", 4, Street::Turn, 26, Street::Turn},
        {"cassava-fl-2011.txt", "311163386", "wanagu22", 4, Street::River, 25, Street::River},
        {"cassava-fl-2013-10max.txt", "409513120", "Player6", 2, Street::Flop, 34, Street::Flop},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        const HandOfFile text = FixtureHand(c.file, c.number);
        const ReadResult result = Read(text);
        ASSERT_EQ(result.status, ReadStatus::Counted) << result.reason;
        const auto returned = ActionsOf(result.hand, ActionKind::Returned);
        ASSERT_EQ(returned.size(), 1u);
        EXPECT_EQ(returned[0]->player, c.player);
        EXPECT_EQ(returned[0]->amount, c.amount);
        EXPECT_EQ(returned[0]->street, c.street);
        EXPECT_EQ(returned[0]->line, text.firstLine + c.line);
        // Won without a showdown: nothing is shown and the pot goes on the last street.
        EXPECT_TRUE(ActionsOf(result.hand, ActionKind::Shows).empty());
        const auto collects = ActionsOf(result.hand, ActionKind::Collects);
        ASSERT_EQ(collects.size(), 1u);
        EXPECT_EQ(collects[0]->street, c.collectStreet);
        EXPECT_EQ(collects[0]->pot, 0);
    }
    // A blind nobody raised is not given back: the big blind collects it.
    const ReadResult walk = Read(FixtureHand("cassava-fl-2012-walk.txt", "438235612"));
    ASSERT_EQ(walk.status, ReadStatus::Counted) << walk.reason;
    EXPECT_TRUE(ActionsOf(walk.hand, ActionKind::Returned).empty());
}

TEST(PacificReader, BlindsPostsAndSittingOut) {
    {
        SCOPED_TRACE("a second big blind posted out of turn");
        const ReadResult result = Read(FixtureHand("cassava-fl-2013-10max.txt", "409513120"));
        ASSERT_EQ(result.status, ReadStatus::Counted) << result.reason;
        const auto& actions = result.hand.actions;
        ASSERT_GE(actions.size(), 3u);
        EXPECT_EQ(actions[0].kind, ActionKind::SmallBlind);
        EXPECT_EQ(actions[0].player, "Player3");
        EXPECT_EQ(actions[1].kind, ActionKind::BigBlind);
        EXPECT_EQ(actions[1].player, "Hero");
        EXPECT_EQ(actions[2].kind, ActionKind::DeadBlind);
        EXPECT_EQ(actions[2].player, "Player8");
        EXPECT_EQ(actions[2].amount, 2);
        EXPECT_EQ(result.hand.seats.size(), 10u);
        EXPECT_EQ(result.hand.table, "Manzanillo");
        for (const Seat& seat : result.hand.seats)
            EXPECT_FALSE(seat.sittingOut) << seat.name;
    }
    {
        SCOPED_TRACE("a fold before the deal sits the hand out");
        const ReadResult result = Read(FixtureHand("cassava-fl-2011.txt", "311162064"));
        ASSERT_EQ(result.status, ReadStatus::Counted) << result.reason;
        for (const Seat& seat : result.hand.seats)
            EXPECT_EQ(seat.sittingOut, seat.name == "SkiNNeR14") << seat.name;
        for (const Action& action : result.hand.actions)
            EXPECT_NE(action.player, "SkiNNeR14");
    }
    {
        SCOPED_TRACE("a fold after the deal is a fold");
        const ReadResult result = Read(FixtureHand("cassava-fl-2011.txt", "311163386"));
        ASSERT_EQ(result.status, ReadStatus::Counted) << result.reason;
        const auto folds = ActionsOf(result.hand, ActionKind::Fold);
        ASSERT_EQ(folds.size(), 2u);
        EXPECT_EQ(folds[0]->player, "SkiNNeR14");
        EXPECT_EQ(folds[0]->street, Street::Preflop);
        for (const Seat& seat : result.hand.seats)
            EXPECT_FALSE(seat.sittingOut) << seat.name;
    }
}

TEST(PacificReader, OtherGamesAreSkippedWithTheirName) {
    const std::vector<HandOfFile> hands = SplitHands(ReadFixture("other-games.txt"));
    const std::string expected[] = {"No Limit Holdem", "No Limit Holdem", "Fix Limit OmahaHL"};
    ASSERT_EQ(hands.size(), std::size(expected));
    for (std::size_t i = 0; i < hands.size(); ++i) {
        SCOPED_TRACE(i);
        const ReadResult result = Read(hands[i]);
        EXPECT_EQ(result.status, ReadStatus::Skipped);
        EXPECT_EQ(result.reason, expected[i]);
    }
    EXPECT_EQ(Read(hands[0]).hand.game, Game::HoldemNoLimit);
    EXPECT_EQ(Read(hands[2]).hand.game, Game::Other);
}

TEST(PacificReader, DamagedHandsNameTheirLine) {
    const HandOfFile showdown = FixtureHand("cassava-fl-2011.txt", "311162064");
    const std::vector<std::string_view> lines = SplitLines(showdown.text);
    auto cut = [&](std::size_t keep) {
        HandOfFile part{"", showdown.firstLine};
        for (std::size_t i = 0; i < keep; ++i)
            part.text += std::string(lines[i]) + "\n";
        return part;
    };
    const struct {
        std::string name;
        HandOfFile text;
        int line; // from the hand's first line
    } cases[] = {
        {"cut before the summary", cut(24), 23},
        {"cut after the summary", cut(33), 32},
        {"cut in the seats", cut(9), 8},
        {"more collected than put in",
         Rewritten(showdown, "collected [ $0.23 ]", "collected [ $0.25 ]"), 33},
        {"an action by a player not seated",
         Rewritten(showdown, "Barrydos folds", "Barrydoz folds"), 16},
        {"an amount that is not an amount", Rewritten(showdown, "bets [$0.02]", "bets [$0.0.2]"),
         21},
        {"a card that is not a card", Rewritten(showdown, "Qs, 6s", "Qs, 6x"), 31},
        {"a board of two cards", Rewritten(showdown, "4c, 6d, 5h", "4c, 6d"), 19},
        {"more than the stack", Rewritten(showdown, "Flash190 ( $0.28 )", "Flash190 ( $0.10 )"),
         28},
        {"a fold after the summary",
         Rewritten(showdown, "Flash190 collected", "pokergallo folds\nFlash190 collected"), 33},
        {"a bet after the summary",
         Rewritten(showdown, "Flash190 collected", "Flash190 bets [$0.02]\nFlash190 collected"),
         33},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult result = Read(c.text);
        EXPECT_EQ(result.status, ReadStatus::Damaged);
        EXPECT_EQ(result.line, showdown.firstLine + c.line) << result.reason;
        EXPECT_FALSE(result.reason.empty());
    }
}

TEST(PacificReader, NamesWithBlanksBracketsAndColons) {
    // Two names where one begins the other: the longest seated name is the actor.
    HandOfFile text = FixtureHand("cassava-fl-2011.txt", "311162661");
    text = Rewritten(text, "pokergallo", "Mr [poker]: gallo (2)");
    text = Rewritten(text, "Barrydos", "Mr");
    const ReadResult result = Read(text);
    ASSERT_EQ(result.status, ReadStatus::Counted) << result.reason << " at " << result.line;
    EXPECT_EQ(result.hand.seats[0].name, "Mr");
    EXPECT_EQ(result.hand.seats[3].name, "Mr [poker]: gallo (2)");
    EXPECT_EQ(result.hand.seats[3].stack, 227);
    const auto flows = FlowsOf(result.hand);
    EXPECT_EQ(flows.at("Mr [poker]: gallo (2)"), (Flow{14, 0}));
    EXPECT_EQ(flows.at("Mr"), (Flow{18, 0}));
    EXPECT_EQ(ActionsOf(result.hand, ActionKind::Mucks)[0]->player, "Mr");
}

// The same hand as the euro and pound sites and play money write it.
TEST(PacificReader, CurrenciesAndSeparators) {
    const HandOfFile dollars = FixtureHand("888poker-fl-2018.txt", "503663104");
    const auto expected = FlowsOf(Read(dollars).hand);
    const struct {
        std::string name;
        HandOfFile text;
        std::string currency;
        bool playMoney;
    } cases[] = {
        {"euro after the amount, decimal comma", InEuros(dollars), "EUR", false},
        {"pound before the amount", Rewritten(dollars, "$", "\xC2\xA3"), "GBP", false},
        {"play money", Rewritten(Rewritten(dollars, "$", ""), "Real Money", "Practice Play"), "",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult result = Read(c.text);
        ASSERT_EQ(result.status, ReadStatus::Counted) << result.reason << " at " << result.line;
        EXPECT_EQ(result.hand.currency, c.currency);
        EXPECT_EQ(result.hand.playMoney, c.playMoney);
        EXPECT_EQ(result.hand.bigBlind, 12);
        EXPECT_EQ(result.hand.rake, 6);
        EXPECT_EQ(FlowsOf(result.hand), expected);
    }
    const struct {
        std::string stack;
        Money value;
    } stacks[] = {
        {"$1,234.50", 123450},
        {"1,234", 123400},
        {"1 234,5 \xE2\x82\xAC", 123450},
        {"3\xC2\xA0"
         "023,50 $",
         302350},
        {"2,500,000", 250000000},
    };
    for (const auto& s : stacks) {
        SCOPED_TRACE(s.stack);
        const ReadResult result =
            Read(Rewritten(dollars, "uyangau ( $4.31 )", "uyangau ( " + s.stack + " )"));
        ASSERT_EQ(result.status, ReadStatus::Counted) << result.reason;
        EXPECT_EQ(result.hand.seats[0].stack, s.value);
    }
    for (std::string bad : {"$1,23.50", "$12,3456", "$1.234.5", "$", "$-5", "1 2345"}) {
        SCOPED_TRACE(bad);
        const ReadResult result =
            Read(Rewritten(dollars, "uyangau ( $4.31 )", "uyangau ( " + bad + " )"));
        EXPECT_EQ(result.status, ReadStatus::Damaged);
        EXPECT_EQ(result.line, dollars.firstLine + 6);
    }
}

TEST(PacificReader, CrlfFileReadsLikeTheLfFile) {
    const std::string lf = ReadFixture("cassava-fl-2011.txt");
    const std::string crlf = Rewritten({lf, 1}, "\n", "\r\n").text;
    ASSERT_NE(crlf, lf);
    const std::vector<HandOfFile> expected = SplitHands(lf);
    const std::vector<HandOfFile> decoded = SplitHands(DecodeHistoryText(crlf));
    ASSERT_EQ(decoded.size(), 5u);
    ASSERT_EQ(decoded.size(), expected.size());
    for (std::size_t i = 0; i < decoded.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(decoded[i].firstLine, expected[i].firstLine);
        const ReadResult a = Read(decoded[i]);
        const ReadResult b = Read(expected[i]);
        ASSERT_EQ(a.status, ReadStatus::Counted) << a.reason;
        EXPECT_EQ(a.hand.number, b.hand.number);
        EXPECT_EQ(FlowsOf(a.hand), FlowsOf(b.hand));
        EXPECT_EQ(a.hand.actions.size(), b.hand.actions.size());
    }
    EXPECT_EQ(expected[3].firstLine, 99);
}

// Every cut of a real hand before its summary is damaged, and no cut or garbled byte crashes.
TEST(PacificReader, CutAndGarbledHandsNeverCrash) {
    for (const std::string file : {"cassava-fl-2011.txt", "888poker-fl-2018.txt",
                                   "cassava-fl-2013-10max.txt", "other-games.txt"}) {
        for (const HandOfFile& hand : SplitHands(ReadFixture(file))) {
            SCOPED_TRACE(hand.text.substr(0, 30));
            const std::size_t summary = hand.text.find("** Summary **");
            for (std::size_t size = 0; size <= hand.text.size(); ++size) {
                const ReadResult result = ReadPacificHand(hand.text.substr(0, size), 1);
                if (size < summary && result.status != ReadStatus::Skipped) {
                    EXPECT_EQ(result.status, ReadStatus::Damaged) << size;
                }
            }
            std::string garbled = hand.text;
            for (std::size_t i = 0; i < garbled.size(); i += 7) {
                const char kept = garbled[i];
                for (char c : {'\0', '[', ']', '$', ',', ' ', '\n', '\xC2'}) {
                    garbled[i] = c;
                    (void)ReadPacificHand(garbled, 1);
                }
                garbled[i] = kept;
            }
        }
    }
}

} // namespace veltrano::handhistory::pacific
