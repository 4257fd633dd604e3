#include "handhistory/HistoryText.h"
#include "handhistory/ReaderTestSupport.h"
#include "handhistory/Readers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace veltrano::handhistory {
namespace {

// The fixtures are real PokerStars files, kept as they were written, shortened to the hands the
// tests need:
//   triton-iv-fl-2010.txt: philroberts/FPDB-for-OSX pyfpdb/regression-test-files/cash/Stars/Flop/
//     FLHE_6max_wtsd_wrong.txt; triton-iv-fl-2010-bom-crlf.txt is the same text with a UTF-8
//     byte-order mark and CRLF line ends
//   fpp-tournament-fl-2010.txt: .../tour/Stars/Flop/LHE-FR-FPP-20100710.txt
//   stt-fl-allin-preflop-2010.txt: .../tour/Stars/Flop/LHE-USD-STT-5-20100607.allInPreflop.txt
//   mixed-holdem-mtt-2010.txt: .../tour/Stars/Flop/LHE-USD-MTT-2-201007.Mixed.Holdem.txt
//   phad-fl-2005-walk.txt: .../cash/Stars/Flop/LHE-USD-1.00-200508.BB.and.Button.same.player.txt
//   teucer-ii-fl-2005.txt: .../cash/Stars/Flop/LHE-10max-USD-1.00-2.00-No_max_seats.txt

std::string ReadBytes(std::string_view name) {
    return FixtureBytes("pokerstars", name);
}

std::string ReadText(std::string_view name) {
    return FixtureText("pokerstars", name);
}

std::vector<HandOfFile> StarsHands(std::string_view text) {
    return SplitHands(text, IsPokerStarsHandStart);
}

// The hand of a fixture with the given number.
HandOfFile FixtureHand(std::string_view name, const std::string& number) {
    for (HandOfFile& hand : StarsHands(ReadText(name))) {
        if (hand.text.find("#" + number + ":") != std::string::npos)
            return hand;
    }
    ADD_FAILURE() << "no hand " << number << " in " << name;
    return {};
}

// Read as the import reads it, with the file's owner.
ReadResult Read(const HandOfFile& hand) {
    return ReadHand(Site::PokerStars, hand.text, hand.firstLine);
}

int ActionCount(const HandHistory& hand, std::string_view player) {
    return static_cast<int>(std::ranges::count(hand.actions, player, &Action::player));
}

TEST(PokerStarsReader, RecognisesTheFirstLineOfAHand) {
    struct Case {
        std::string line;
        bool start;
    };
    const Case cases[] = {
        {"PokerStars Game #39691143951:  Hold'em Limit ($0.25/$0.50 USD) - 2010/02/13 12:39:47 "
         "ET",
         true},
        {"PokerStars Hand #105024000105: Tournament #797469411, $3.19+$0.31 USD Hold'em No Limit "
         "- Level I (10/20) - 2013/10/04 19:53:27 CET [2013/10/04 13:53:27 ET]",
         true},
        {"PokerStars Zoom Hand #115554605612:  Hold'em No Limit ($0.01/$0.02) - 2014/05/01 "
         "9:13:58 BRT [2014/05/01 8:13:58 ET]",
         true},
        {"PokerStars Hand #: Hold'em Limit ($0.25/$0.50 USD)", false},
        {"PokerStars Hand Hold'em Limit ($0.25/$0.50 USD)", false},
        {"Full Tilt Poker Game #26865804439: Table Dickey - $5/$10 - Limit Hold'em - 19:21:30 ET "
         "- 2010/12/31",
         false},
        {"#Game No : 503663069", false},
        {"Table 'Triton IV' 6-max Seat #6 is the button", false},
        {"Seat 1: vit-ivanov ($12.60 in chips) ", false},
        {"OK @ PB collected $1.20 from pot", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(IsPokerStarsHandStart(c.line), c.start);
    }
}

// Every hand of the files reads whole, its money adds up, and the file's owner is the player
// of the "Dealt to" line, whether he plays the hand or not.
TEST(PokerStarsReader, FileOfHandsSplitsAtFirstLines) {
    struct Case {
        std::string file;
        std::vector<std::string> numbers;
        std::vector<int> firstLines;
        std::string hero;
    };
    const Case cases[] = {
        {"triton-iv-fl-2010.txt",
         {"39691143951", "39691239523", "39691267062", "39691843810", "39692023622"},
         {1, 50, 87, 126, 172},
         "surething"},
        {"fpp-tournament-fl-2010.txt",
         {"46598669406", "46598747716", "46599158526", "46599390583", "46599459989"},
         {1, 73, 135, 194, 256},
         "Player9"},
        {"stt-fl-allin-preflop-2010.txt", {"45201040897"}, {1}, "steffen780"},
        {"mixed-holdem-mtt-2010.txt", {"47282250043"}, {1}, "Hero"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string text = ReadText(c.file);
        EXPECT_EQ(DetectSite(text), Site::PokerStars);
        const std::vector<HandOfFile> hands = StarsHands(text);
        ASSERT_EQ(hands.size(), c.numbers.size());
        for (std::size_t i = 0; i < hands.size(); ++i) {
            SCOPED_TRACE(c.numbers[i]);
            const ReadResult result = Read(hands[i]);
            ASSERT_EQ(result.status, ReadStatus::Counted) << result.reason << " at " << result.line;
            EXPECT_EQ(result.hand.site, Site::PokerStars);
            EXPECT_EQ(result.hand.number, c.numbers[i]);
            EXPECT_EQ(result.hand.firstLine, c.firstLines[i]);
            EXPECT_EQ(result.hand.hero, c.hero);
            EXPECT_FALSE(CheckSums(result.hand));
        }
    }
}

// A raised flop, a check-raised turn, a showdown, rake, and a name with blanks.
TEST(PokerStarsReader, ReadsACashShowdownHand) {
    const HandOfFile text = FixtureHand("triton-iv-fl-2010.txt", "39691143951");
    const ReadResult result = Read(text);
    ASSERT_EQ(result.status, ReadStatus::Counted) << result.reason << " at " << result.line;
    const HandHistory& hand = result.hand;
    EXPECT_EQ(hand.table, "Triton IV");
    EXPECT_EQ(hand.game, Game::HoldemLimit);
    EXPECT_EQ(hand.gameText, "Hold'em Limit");
    EXPECT_EQ(hand.currency, "USD");
    EXPECT_FALSE(hand.playMoney);
    EXPECT_FALSE(hand.tournament);
    EXPECT_EQ(hand.smallBet, 25);
    EXPECT_EQ(hand.bigBet, 50);
    EXPECT_EQ(hand.smallBlind, 10);
    EXPECT_EQ(hand.bigBlind, 25);
    EXPECT_EQ(hand.button, 6);
    EXPECT_EQ(hand.hero, "surething");
    ASSERT_EQ(hand.seats.size(), 6u);
    EXPECT_EQ(hand.seats[2].seat, 3);
    EXPECT_EQ(hand.seats[2].name, "OK @ PB");
    EXPECT_EQ(hand.seats[2].stack, 1770);
    EXPECT_EQ(hand.seats[1].stack, 700);
    EXPECT_FALSE(hand.seats[5].sittingOut);

    // Worked out from the file: OK @ PB 0.25 + 0.25 before the flop, 0.25 + 0.25 on it, a raise
    // to 1 on the turn and a 0.50 river bet; riterman 0.50, 0.50, 0.50 + 0.50, 0.50.
    const std::map<std::string, Money> in = {
        {"vit-ivanov", 10}, {"Sub_Se7enxxx", 75}, {"OK @ PB", 250}, {"riterman", 250}};
    EXPECT_EQ(PutIn(hand), in);
    EXPECT_EQ(Wins(hand), (std::vector<Win>{{"riterman", 0, 560, Street::Showdown}}));
    EXPECT_EQ(hand.rake, 25);
    EXPECT_EQ(hand.totalPot, 585);
    EXPECT_EQ(hand.board, (std::vector<std::string>{"9d", "8h", "3d", "7d", "Kh"}));

    const Action* flopRaise = FindAction(hand, ActionKind::Raise, "riterman", 1);
    ASSERT_NE(flopRaise, nullptr);
    EXPECT_EQ(flopRaise->street, Street::Flop);
    EXPECT_EQ(flopRaise->amount, 50);
    EXPECT_EQ(flopRaise->raiseTo, 50);
    EXPECT_EQ(flopRaise->line, 23);
    const Action* check = FindAction(hand, ActionKind::Check, "OK @ PB");
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->street, Street::Turn);
    const Action* checkRaise = FindAction(hand, ActionKind::Raise, "OK @ PB");
    ASSERT_NE(checkRaise, nullptr);
    EXPECT_EQ(checkRaise->street, Street::Turn);
    EXPECT_EQ(checkRaise->amount, 100);
    EXPECT_EQ(checkRaise->raiseTo, 100);
    EXPECT_EQ(checkRaise->line, 29);
    const Action* bigBlindCall = FindAction(hand, ActionKind::Call, "Sub_Se7enxxx");
    ASSERT_NE(bigBlindCall, nullptr);
    EXPECT_EQ(bigBlindCall->amount, 25); // the rest of the raise to 0.50 over his blind
    const Action* riverCall = FindAction(hand, ActionKind::Call, "riterman", 1);
    ASSERT_NE(riverCall, nullptr);
    EXPECT_EQ(riverCall->street, Street::River);

    const Action* shows = FindAction(hand, ActionKind::Shows, "OK @ PB");
    ASSERT_NE(shows, nullptr);
    EXPECT_EQ(shows->street, Street::Showdown);
    EXPECT_EQ(shows->cards, (std::vector<std::string>{"9c", "8d"}));
    EXPECT_EQ(shows->line, 35);
    EXPECT_EQ(ActionCount(hand, "surething"), 1); // the owner's cards are no action
    for (const Action& action : hand.actions)
        EXPECT_FALSE(action.allIn) << action.line;
}

// Players sitting out, leaving or joining without a seat in the hand are no actions; a second
// small blind of a player coming in is his; uncalled bets come back on their street.
TEST(PokerStarsReader, SeatNoticesAndUncalledBets) {
    {
        const ReadResult result = Read(FixtureHand("triton-iv-fl-2010.txt", "39691239523"));
        ASSERT_EQ(result.status, ReadStatus::Counted) << result.reason << " at " << result.line;
        const HandHistory& hand = result.hand;
        EXPECT_EQ(hand.seats.size(), 4u);
        EXPECT_EQ(SeatNamed(hand, "riterman"), nullptr);
        EXPECT_EQ(ActionCount(hand, "riterman"), 0);
        const std::map<std::string, Money> in = {
            {"Slaviyaka", 25}, {"surething", 50}, {"OK @ PB", 50}};
        EXPECT_EQ(PutIn(hand), in);
        const Action* returned = FindAction(hand, ActionKind::Returned, "OK @ PB");
        ASSERT_NE(returned, nullptr);
        EXPECT_EQ(returned->amount, 50);
        EXPECT_EQ(returned->street, Street::Turn);
        EXPECT_EQ(returned->line, 75);
        EXPECT_EQ(Wins(hand), (std::vector<Win>{{"OK @ PB", 0, 120, Street::Turn}}));
        EXPECT_EQ(hand.board, (std::vector<std::string>{"5s", "4d", "Qh", "Ks"}));
    }
    {
        const ReadResult result = Read(FixtureHand("triton-iv-fl-2010.txt", "39691267062"));
        ASSERT_EQ(result.status, ReadStatus::Counted) << result.reason << " at " << result.line;
        const HandHistory& hand = result.hand;
        const Action* secondBlind = FindAction(hand, ActionKind::SmallBlind, "riterman");
        ASSERT_NE(secondBlind, nullptr);
        EXPECT_EQ(secondBlind->amount, 10);
        EXPECT_EQ(hand.smallBlind, 10);
        EXPECT_EQ(hand.bigBlind, 25);
        const std::map<std::string, Money> in = {
            {"surething", 10}, {"vit-ivanov", 50}, {"riterman", 10}, {"OK @ PB", 50}};
        EXPECT_EQ(PutIn(hand), in);
        EXPECT_EQ(Wins(hand), (std::vector<Win>{{"OK @ PB", 0, 115, Street::Turn}}));
        EXPECT_EQ(ActionCount(hand, "SONAG777"), 0);
    }
    {
        const ReadResult result = Read(FixtureHand("triton-iv-fl-2010.txt", "39692023622"));
        ASSERT_EQ(result.status, ReadStatus::Counted) << result.reason << " at " << result.line;
        const HandHistory& hand = result.hand;
        EXPECT_EQ(ActionCount(hand, "aklsduy28"), 0);
        EXPECT_EQ(ActionCount(hand, "riterman"), 0);
        const std::map<std::string, Money> in = {
            {"yyyAA", 10}, {"SONAG777", 50}, {"medinaceli2", 50}};
        EXPECT_EQ(PutIn(hand), in);
        EXPECT_EQ(Wins(hand), (std::vector<Win>{{"medinaceli2", 0, 105, Street::Flop}}));
        EXPECT_TRUE(std::ranges::none_of(
            hand.actions, [](const Action& a) { return a.street == Street::Showdown; }));
    }
}

// Capped before the flop, on the flop and on the river; chips of a tournament bought with
// points; a raise over the player's own bet on the street.
TEST(PokerStarsReader, ReadsACappedTournamentHand) {
    const ReadResult result = Read(FixtureHand("fpp-tournament-fl-2010.txt", "46598669406"));
    ASSERT_EQ(result.status, ReadStatus::Counted) << result.reason << " at " << result.line;
    const HandHistory& hand = result.hand;
    EXPECT_TRUE(hand.tournament);
    EXPECT_EQ(hand.tournamentId, "288463329");
    EXPECT_EQ(hand.table, "288463329 7");
    EXPECT_EQ(hand.gameText, "Hold'em Limit");
    EXPECT_FALSE(hand.playMoney);
    EXPECT_EQ(hand.currency, "");
    EXPECT_EQ(hand.smallBet, 2000);
    EXPECT_EQ(hand.bigBet, 4000);
    EXPECT_EQ(hand.smallBlind, 1000);
    EXPECT_EQ(hand.bigBlind, 2000);
    EXPECT_EQ(hand.button, 1);
    ASSERT_EQ(hand.seats.size(), 9u);
    EXPECT_EQ(hand.seats[2].name, "Player1");
    EXPECT_EQ(hand.seats[2].stack, 48000);

    // Each of the three put in 80 before the flop, 80 on it, 80 on the turn and 160 on the
    // river.
    const std::map<std::string, Money> in = {
        {"Player13", 40000}, {"Player1", 40000}, {"Player6", 40000}};
    EXPECT_EQ(PutIn(hand), in);
    EXPECT_EQ(Wins(hand), (std::vector<Win>{{"Player6", 0, 120000, Street::Showdown}}));
    EXPECT_EQ(hand.totalPot, 120000);
    EXPECT_EQ(hand.rake, 0);

    const Action* cap = FindAction(hand, ActionKind::Raise, "Player6", 1);
    ASSERT_NE(cap, nullptr);
    EXPECT_EQ(cap->street, Street::Preflop);
    EXPECT_EQ(cap->amount, 4000); // to 80 over his own 40
    EXPECT_EQ(cap->raiseTo, 8000);
    const Action* flopCap = FindAction(hand, ActionKind::Raise, "Player13", 1);
    ASSERT_NE(flopCap, nullptr);
    EXPECT_EQ(flopCap->street, Street::Flop);
    EXPECT_EQ(flopCap->amount, 4000);
    EXPECT_EQ(flopCap->raiseTo, 8000);
    const Action* riverCap = FindAction(hand, ActionKind::Raise, "Player13", 2);
    ASSERT_NE(riverCap, nullptr);
    EXPECT_EQ(riverCap->street, Street::River);
    EXPECT_EQ(riverCap->amount, 12000); // to 160 over his own bet of 40
    EXPECT_EQ(riverCap->raiseTo, 16000);
    EXPECT_EQ(riverCap->line, 49);
    for (const Action& action : hand.actions) {
        EXPECT_NE(action.line, 26) << "'Betting is capped' is no action";
        EXPECT_NE(action.line, 50) << "'Betting is capped' is no action";
    }
}

// An all-in call on the flop: the winner collects the side pot and the main pot.
TEST(PokerStarsReader, ReadsAnAllInCallWithASidePot) {
    const ReadResult result = Read(FixtureHand("fpp-tournament-fl-2010.txt", "46598747716"));
    ASSERT_EQ(result.status, ReadStatus::Counted) << result.reason << " at " << result.line;
    const HandHistory& hand = result.hand;
    // Player1: 10 + 30 before the flop, 20 + 20 on it; Player5 and Player13 40, 40, 40, 80.
    const std::map<std::string, Money> in = {{"Player1", 8000},
                                             {"Player5", 20000},
                                             {"Player12", 4000},
                                             {"Player6", 4000},
                                             {"Player13", 20000}};
    EXPECT_EQ(PutIn(hand), in);
    EXPECT_EQ(Wins(hand), (std::vector<Win>{{"Player13", 1, 24000, Street::Showdown},
                                            {"Player13", 0, 32000, Street::Showdown}}));
    EXPECT_EQ(hand.totalPot, 56000);
    const Action* allIn = FindAction(hand, ActionKind::Call, "Player1");
    ASSERT_NE(allIn, nullptr);
    EXPECT_TRUE(allIn->allIn);
    EXPECT_EQ(allIn->street, Street::Flop);
    EXPECT_EQ(allIn->amount, 2000);
    EXPECT_EQ(std::ranges::count_if(hand.actions, [](const Action& a) { return a.allIn; }), 1);
    const Action* muck = FindAction(hand, ActionKind::Mucks, "Player1");
    ASSERT_NE(muck, nullptr);
    EXPECT_EQ(muck->street, Street::Showdown);
}

// An all-in raise before the flop of a tournament sold for dollars; a seat sitting out.
TEST(PokerStarsReader, ReadsAnAllInRaiseBeforeTheFlop) {
    const ReadResult result = Read(FixtureHand("stt-fl-allin-preflop-2010.txt", "45201040897"));
    ASSERT_EQ(result.status, ReadStatus::Counted) << result.reason << " at " << result.line;
    const HandHistory& hand = result.hand;
    EXPECT_TRUE(hand.tournament);
    EXPECT_EQ(hand.tournamentId, "280631121");
    EXPECT_EQ(hand.gameText, "Hold'em Limit");
    EXPECT_FALSE(hand.playMoney);
    EXPECT_EQ(hand.smallBet, 5000);
    EXPECT_EQ(hand.bigBet, 10000);
    ASSERT_NE(SeatNamed(hand, "zsoccerino"), nullptr);
    EXPECT_TRUE(SeatNamed(hand, "zsoccerino")->sittingOut);
    EXPECT_EQ(SeatNamed(hand, "zsoccerino")->stack, 143000);
    EXPECT_FALSE(SeatNamed(hand, "Slush11")->sittingOut);
    const Action* allIn = FindAction(hand, ActionKind::Raise, "Slush11");
    ASSERT_NE(allIn, nullptr);
    EXPECT_TRUE(allIn->allIn);
    EXPECT_EQ(allIn->amount, 11000);
    EXPECT_EQ(allIn->raiseTo, 11000);
    // 101ripcord and steffen780: 110 before the flop, 50, 100 and 100 after it.
    const std::map<std::string, Money> in = {{"Slush11", 11000},
                                             {"101ripcord", 36000},
                                             {"Lawwill", 5000},
                                             {"67_fredf_67", 11000},
                                             {"steffen780", 36000}};
    EXPECT_EQ(PutIn(hand), in);
    EXPECT_EQ(Wins(hand), (std::vector<Win>{{"101ripcord", 1, 50000, Street::Showdown},
                                            {"101ripcord", 0, 49000, Street::Showdown}}));
    EXPECT_EQ(hand.totalPot, 99000);
}

TEST(PokerStarsReader, ReadsAChoppedPot) {
    const ReadResult result = Read(FixtureHand("fpp-tournament-fl-2010.txt", "46599158526"));
    ASSERT_EQ(result.status, ReadStatus::Counted) << result.reason << " at " << result.line;
    const HandHistory& hand = result.hand;
    const std::map<std::string, Money> in = {
        {"Player13", 27000}, {"Player2", 6000}, {"Player6", 27000}};
    EXPECT_EQ(PutIn(hand), in);
    EXPECT_EQ(Wins(hand), (std::vector<Win>{{"Player13", 0, 30000, Street::Showdown},
                                            {"Player6", 0, 30000, Street::Showdown}}));
    // Disconnected, timed out and sitting out: notices, not actions.
    EXPECT_EQ(ActionCount(hand, "Player2"), 3);
}

// A short all-in raise on the turn; the river bet nobody called comes back before the showdown.
TEST(PokerStarsReader, ReadsAShortAllInRaiseAndABetReturnedBeforeTheShowdown) {
    const ReadResult result = Read(FixtureHand("fpp-tournament-fl-2010.txt", "46599390583"));
    ASSERT_EQ(result.status, ReadStatus::Counted) << result.reason << " at " << result.line;
    const HandHistory& hand = result.hand;
    EXPECT_TRUE(SeatNamed(hand, "Player2")->sittingOut);
    const Action* allIn = FindAction(hand, ActionKind::Raise, "Player5", 2);
    ASSERT_NE(allIn, nullptr);
    EXPECT_EQ(allIn->street, Street::Turn);
    EXPECT_TRUE(allIn->allIn);
    EXPECT_EQ(allIn->amount, 17000);
    EXPECT_EQ(allIn->raiseTo, 17000);
    const Action* returned = FindAction(hand, ActionKind::Returned, "Player6");
    ASSERT_NE(returned, nullptr);
    EXPECT_EQ(returned->amount, 10000);
    EXPECT_EQ(returned->street, Street::River);
    const std::map<std::string, Money> in = {{"Player12", 2500},
                                             {"Player8", 5000},
                                             {"Player6", 37000},
                                             {"Player13", 37000},
                                             {"Player5", 37000}};
    EXPECT_EQ(PutIn(hand), in);
    EXPECT_EQ(Wins(hand), (std::vector<Win>{{"Player6", 0, 118500, Street::Showdown}}));
}

// A Hold'em hand of a mixed game whose rounds change the limit.
TEST(PokerStarsReader, ReadsTheLimitRoundOfMixedHoldem) {
    const ReadResult result = Read(FixtureHand("mixed-holdem-mtt-2010.txt", "47282250043"));
    ASSERT_EQ(result.status, ReadStatus::Counted) << result.reason << " at " << result.line;
    const HandHistory& hand = result.hand;
    EXPECT_EQ(hand.game, Game::HoldemLimit);
    EXPECT_EQ(hand.gameText, "Mixed Hold'em");
    EXPECT_EQ(hand.smallBet, 4000);
    EXPECT_EQ(hand.bigBet, 8000);
    const std::map<std::string, Money> in = {
        {"Player5", 24000}, {"Player2", 24000}, {"Hero", 4000}};
    EXPECT_EQ(PutIn(hand), in);
    EXPECT_EQ(Wins(hand), (std::vector<Win>{{"Player5", 0, 52000, Street::Showdown}}));
}

TEST(PokerStarsReader, SkipsOtherGamesNamingThem) {
    struct Case {
        std::string line;
        Game game;
        std::string name;
    };
    const Case cases[] = {
        {"PokerStars Hand #105024000105: Tournament #797469411, $3.19+$0.31 USD Hold'em No Limit "
         "- Level I (10/20) - 2013/10/04 19:53:27 CET [2013/10/04 13:53:27 ET]",
         Game::HoldemNoLimit, "Hold'em No Limit"},
        {"PokerStars Hand #208958099944:  Hold'em No Limit ($0.25/$0.50 USD) - 2020/02/07 "
         "19:15:13 ET",
         Game::HoldemNoLimit, "Hold'em No Limit"},
        {"PokerStars Zoom Hand #115554605612:  Hold'em No Limit ($0.01/$0.02) - 2014/05/01 "
         "9:13:58 BRT [2014/05/01 8:13:58 ET]",
         Game::HoldemNoLimit, "Hold'em No Limit"},
        {"PokerStars Game #35874998500:  Omaha Hi/Lo Pot Limit ($0.01/$0.02 USD) - 2009/11/26 "
         "10:36:51 ET",
         Game::Other, "Omaha Hi/Lo Pot Limit"},
    };
    const std::string body = FixtureHand("triton-iv-fl-2010.txt", "39691143951").text;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The whole hand below the other game's first line: the game alone decides.
        const std::string text = c.line + body.substr(body.find('\n'));
        const ReadResult result = ReadPokerStarsHand(text, 1);
        EXPECT_EQ(result.status, ReadStatus::Skipped);
        EXPECT_EQ(result.hand.game, c.game);
        EXPECT_EQ(result.reason, c.name);
    }
}

TEST(PokerStarsReader, ReadsEveryCurrencyAndPlayMoney) {
    struct Case {
        std::string sign;
        std::string code;
        std::string currency;
    };
    const Case cases[] = {{"$", " USD", "USD"},
                          {"\xE2\x82\xAC", " EUR", "EUR"},
                          {"\xC2\xA3", " GBP", "GBP"},
                          {"", "", ""}};
    const std::string text = FixtureHand("triton-iv-fl-2010.txt", "39691143951").text;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.currency);
        const std::string written = ReplaceAll(Replace(text, " USD)", c.code + ")"), "$", c.sign);
        const ReadResult result = ReadPokerStarsHand(written, 1);
        ASSERT_EQ(result.status, ReadStatus::Counted) << result.reason << " at " << result.line;
        EXPECT_EQ(result.hand.currency, c.currency);
        EXPECT_EQ(result.hand.playMoney, c.sign.empty());
        EXPECT_FALSE(result.hand.tournament);
        EXPECT_EQ(result.hand.smallBet, 25);
        EXPECT_EQ(result.hand.seats[2].stack, 1770);
        EXPECT_EQ(PutIn(result.hand)["OK @ PB"], 250);
        EXPECT_EQ(result.hand.rake, 25);
    }
    // A play-money table's first line as the client writes it.
    const ReadResult playMoney = ReadPokerStarsHand(
        Replace(ReplaceAll(text, "$", ""),
                "PokerStars Game #39691143951:  Hold'em Limit (0.25/0.50 USD) - 2010/02/13 "
                "12:39:47 ET",
                "PokerStars Hand #153769972916:  Hold'em Limit (10/20) - 2016/05/24 8:52:39 BRT "
                "[2016/05/24 7:52:39 ET]"),
        1);
    ASSERT_EQ(playMoney.status, ReadStatus::Counted)
        << playMoney.reason << " at " << playMoney.line;
    EXPECT_EQ(playMoney.hand.number, "153769972916");
    EXPECT_TRUE(playMoney.hand.playMoney);
    EXPECT_EQ(playMoney.hand.currency, "");
    EXPECT_EQ(playMoney.hand.smallBet, 1000);
    EXPECT_EQ(playMoney.hand.bigBet, 2000);
}

TEST(PokerStarsReader, ReadsThousandsSeparators) {
    std::string text = FixtureHand("fpp-tournament-fl-2010.txt", "46598669406").text;
    text = Replace(text, "Seat 2: Player13 (2190 in chips)", "Seat 2: Player13 (2,190 in chips)");
    text = Replace(text, "Player6 collected 1200 from pot", "Player6 collected 1,200 from pot");
    text = Replace(text, "Total pot 1200 | Rake 0", "Total pot 1,200 | Rake 0");
    const ReadResult result = ReadPokerStarsHand(text, 1);
    ASSERT_EQ(result.status, ReadStatus::Counted) << result.reason << " at " << result.line;
    EXPECT_EQ(result.hand.seats[1].stack, 219000);
    EXPECT_EQ(Wins(result.hand), (std::vector<Win>{{"Player6", 0, 120000, Street::Showdown}}));
    EXPECT_EQ(result.hand.totalPot, 120000);

    // A separator that does not stand before three digits is no amount.
    const ReadResult wrong =
        ReadPokerStarsHand(Replace(text, "collected 1,200 from", "collected 12,00 from"), 1);
    EXPECT_EQ(wrong.status, ReadStatus::Damaged);
    EXPECT_EQ(wrong.line, 57);
}

// Names are matched against the seats, longest first, so a name that begins with another
// seated name, or holds blanks, brackets and colons, reads whole; chat is no action.
TEST(PokerStarsReader, ReadsNamesWithBlanksBracketsAndColons) {
    std::string text = FixtureHand("triton-iv-fl-2010.txt", "39691143951").text;
    text = ReplaceAll(text, "riterman", "OK");
    text = ReplaceAll(text, "OK @ PB", "OK: [PB] (2)");
    text = Replace(text, "*** TURN ***",
                   "OK: [PB] (2) said, \"nice: raise\"\nOK said, \"calls $1\"\n*** TURN ***");
    const ReadResult result = ReadHand(Site::PokerStars, text, 1);
    ASSERT_EQ(result.status, ReadStatus::Counted) << result.reason << " at " << result.line;
    const HandHistory& hand = result.hand;
    EXPECT_EQ(hand.seats[2].name, "OK: [PB] (2)");
    EXPECT_EQ(hand.seats[3].name, "OK");
    const std::map<std::string, Money> in = {
        {"vit-ivanov", 10}, {"Sub_Se7enxxx", 75}, {"OK: [PB] (2)", 250}, {"OK", 250}};
    EXPECT_EQ(PutIn(hand), in);
    EXPECT_EQ(Wins(hand), (std::vector<Win>{{"OK", 0, 560, Street::Showdown}}));
    const Action* shows = FindAction(hand, ActionKind::Shows, "OK: [PB] (2)");
    ASSERT_NE(shows, nullptr);
    EXPECT_EQ(shows->cards, (std::vector<std::string>{"9c", "8d"}));
    EXPECT_EQ(hand.hero, "surething");
}

TEST(PokerStarsReader, ReadsAFileWithAByteOrderMarkAndCrlfAsItsTextTwin) {
    const std::string bytes = ReadBytes("triton-iv-fl-2010-bom-crlf.txt");
    ASSERT_TRUE(bytes.starts_with("\xEF\xBB\xBF"));
    ASSERT_NE(bytes.find("in chips) \r\n"), std::string::npos);
    const std::string text = DecodeHistoryText(bytes);
    EXPECT_EQ(text, ReadText("triton-iv-fl-2010.txt"));
    EXPECT_EQ(DetectSite(text), Site::PokerStars);
    const std::vector<HandOfFile> hands = StarsHands(text);
    ASSERT_EQ(hands.size(), 5u);
    const ReadResult result = Read(hands[0]);
    ASSERT_EQ(result.status, ReadStatus::Counted) << result.reason << " at " << result.line;
    EXPECT_EQ(result.hand.number, "39691143951");
    EXPECT_EQ(result.hand.hero, "surething");
    EXPECT_EQ(PutIn(result.hand)["OK @ PB"], 250);
    EXPECT_EQ(Wins(result.hand), (std::vector<Win>{{"riterman", 0, 560, Street::Showdown}}));
}

TEST(PokerStarsReader, FindsTheLineAtFault) {
    // The hand starts at the file's line 101.
    const FaultCase cases[] = {
        {"an action by a name not seated", "riterman: calls $0.50\n*** SHOW",
         "ritterman: calls $0.50\n*** SHOW", 133, "'ritterman' is not seated"},
        {"an amount that is not an amount", "OK @ PB: bets $0.50\n", "OK @ PB: bets $0.5O\n", 132,
         "'$0.5O' is not an amount"},
        {"a won pot that does not add up", "collected $5.60", "collected $5.50", 146,
         "is not what was won"},
        {"a rake that does not add up", "Rake $0.25", "Rake $0.35", 146, "is not what was won"},
        {"a total pot that does not add up", "Total pot $5.85", "Total pot $5.95", 146,
         "total pot"},
        {"a raise to less than the player had in", "Sub_Se7enxxx: calls $0.25\n",
         "Sub_Se7enxxx: raises $0.25 to $0.20\n", 118, "raise"},
        {"a street it does not know", "*** RIVER ***", "*** RIVER 1 ***", 131, "street"},
        {"a seat without a stack", "Seat 4: riterman ($7.90 in chips)",
         "Seat 4: riterman ($7.9x0 in chips)", 106, "seat line"},
        {"no table line", "Table 'Triton IV'", "Tabel 'Triton IV'", 102, "table"},
        {"no stakes", "($0.25/$0.50 USD)", "($0.25-$0.50 USD)", 101, "stakes"},
        {"an uncalled bet to a name not seated", "OK @ PB: bets $0.50\nriterman: calls $0.50",
         "OK @ PB: bets $0.50\nUncalled bet ($0.50) returned to OK@PB", 133,
         "'OK@PB' is not seated"},
    };
    ExpectFaultsFound(ReadPokerStarsHand, FixtureHand("triton-iv-fl-2010.txt", "39691143951").text,
                      101, cases);
}

TEST(PokerStarsReader, FindsACutHandAtItsLastLine) {
    ExpectCutHandsDamagedAtTheirLastLine(ReadPokerStarsHand,
                                         FixtureHand("triton-iv-fl-2010.txt", "39691143951").text,
                                         {"*** TURN ***", "riterman collected", "Total pot"});
}

// PokerStars files of 2005 write no "Uncalled bet" line: the winner collects the pot that was
// called, and what he put in beyond it is his again. The stated total pot says how much.
TEST(PokerStarsReader, TakesBackTheUncalledBetOfA2005File) {
    {
        const std::string bytes = ReadBytes("teucer-ii-fl-2005.txt");
        ASSERT_NE(bytes.find("\r\n"), std::string::npos);
        const std::vector<HandOfFile> hands = StarsHands(DecodeHistoryText(bytes));
        ASSERT_EQ(hands.size(), 1u);
        const ReadResult result = Read(hands[0]);
        ASSERT_EQ(result.status, ReadStatus::Counted) << result.reason << " at " << result.line;
        const HandHistory& hand = result.hand;
        EXPECT_EQ(hand.button, 5);
        EXPECT_EQ(hand.hero, "ChazDazzle");
        const std::map<std::string, Money> in = {
            {"Naughtychic", 50}, {"Terps78", 100}, {"BigNards84", 100}};
        EXPECT_EQ(PutIn(hand), in);
        EXPECT_EQ(Wins(hand), (std::vector<Win>{{"BigNards84", 0, 250, Street::Preflop}}));
        const Action* leaves = FindAction(hand, ActionKind::Leaves, "ChazDazzle");
        ASSERT_NE(leaves, nullptr);
        EXPECT_EQ(leaves->line, 23);
    }
    {
        const std::vector<HandOfFile> hands = StarsHands(ReadText("phad-fl-2005-walk.txt"));
        ASSERT_EQ(hands.size(), 1u);
        const ReadResult result = Read(hands[0]);
        ASSERT_EQ(result.status, ReadStatus::Counted) << result.reason << " at " << result.line;
        const std::map<std::string, Money> in = {{"fblm2002", 50}, {"Hero", 50}};
        EXPECT_EQ(PutIn(result.hand), in);
        EXPECT_EQ(Wins(result.hand), (std::vector<Win>{{"Hero", 0, 100, Street::Preflop}}));
    }
}

// Whatever the text, the reader answers, and what it counts adds up.
TEST(PokerStarsReader, SurvivesCutAndGarbledText) {
    std::mt19937 random(20100213);
    const HandOfFile hands[] = {FixtureHand("triton-iv-fl-2010.txt", "39691143951"),
                                FixtureHand("fpp-tournament-fl-2010.txt", "46598747716"),
                                FixtureHand("stt-fl-allin-preflop-2010.txt", "45201040897")};
    for (const HandOfFile& hand : hands) {
        SCOPED_TRACE(hand.text.substr(0, 40));
        const std::string& text = hand.text;
        const std::size_t summary = text.find("\n*** SUMMARY ***");
        const bool raked = text.find("| Rake 0 ") == std::string::npos;
        for (std::size_t end = 0; end <= text.size(); ++end) {
            const ReadResult result = ReadPokerStarsHand(text.substr(0, end), 7);
            if (end <= summary || (raked && end <= text.find("\nTotal pot "))) {
                EXPECT_NE(result.status, ReadStatus::Counted) << "cut at " << end;
            } else if (result.status == ReadStatus::Counted) {
                EXPECT_FALSE(CheckSums(result.hand)) << "cut at " << end;
            }
            if (result.status == ReadStatus::Damaged) {
                EXPECT_GE(result.line, 7) << "cut at " << end;
            }
        }
        ExpectGarbledHandsKeepTheContract(text, ReadPokerStarsHand, random);
    }
}

} // namespace
} // namespace veltrano::handhistory
