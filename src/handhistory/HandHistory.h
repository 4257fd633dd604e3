#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace veltrano::handhistory {

// Money in hundredths of the currency unit (cents), or of a chip where the table plays chips:
// every amount a hand-history file writes has at most two decimals.
using Money = std::int64_t;
inline constexpr Money MoneyUnit = 100;

// The sites whose hand-history files are read.
enum class Site : std::uint8_t { PokerStars, Party, FullTilt, Pacific };
inline constexpr int SiteCount = 4;

// The site's name as the games list keeps it: "PokerStars", "Party", "FullTilt", "888".
std::string_view SiteName(Site site);

// The game a hand was played at. Only fixed-limit Hold'em is counted; the others are skipped.
enum class Game : std::uint8_t { HoldemLimit, HoldemNoLimit, HoldemPotLimit, Other };

// Streets of a hand as its file writes them; Showdown from the showdown marker or the first
// shown hand on.
enum class Street : std::uint8_t { Preflop, Flop, Turn, River, Showdown };

enum class ActionKind : std::uint8_t {
    SmallBlind, // a small blind posted
    BigBlind,   // a big blind posted
    DeadBlind,  // both blinds at once, or a blind posted out of turn
    Ante,
    Fold,
    Check,
    Call,
    Bet,
    Raise,
    Returned, // an uncalled bet given back
    Shows,    // cards shown
    Mucks,    // cards mucked at the showdown (cards may be empty)
    Collects, // an amount won from a pot
    Leaves,   // a seat notice: the player left the table or sat out
};

// One line of a hand that names a player.
struct Action {
    ActionKind kind = ActionKind::Fold;
    Street street = Street::Preflop;
    std::string player;
    // Posts, calls, bets and raises: the money this action put in (for "raises $2 to $4" by a
    // player who had $2 in on the street, $2). Returned and Collects: the money given back.
    Money amount = 0;
    Money raiseTo = 0;              // Raise: the player's total on this street after the raise
    bool allIn = false;             // the action put in the player's last chips
    int pot = 0;                    // Collects: 0 the main pot (or the only one), k side pot k
    std::vector<std::string> cards; // Shows, Mucks: cards as "Ah", "Td"
    int line = 0;                   // the line of the file it came from, 1-based
};

struct Seat {
    int seat = 0;
    std::string name;
    Money stack = 0;
    bool sittingOut = false;
};

// One hand as a hand-history file describes it, and nothing else.
struct HandHistory {
    Site site = Site::PokerStars;
    std::string number; // the hand number, digits only
    std::string table;
    Game game = Game::HoldemLimit;
    std::string gameText; // the game as the file names it, for the skip report
    bool tournament = false;
    std::string tournamentId;
    bool playMoney = false;
    std::string currency; // "USD", "EUR", "GBP", or empty for chips and play money
    Money smallBet = 0;   // fixed limit: the bet before the turn
    Money bigBet = 0;     // fixed limit: the bet from the turn on
    Money smallBlind = 0;
    Money bigBlind = 0;
    int button = 0;   // the button's seat number, 0 when the file does not say
    std::string hero; // the player whose cards the file shows ("Dealt to"), empty when none
    std::vector<Seat> seats;
    std::vector<Action> actions; // in the order of the file
    std::vector<std::string> board;
    Money totalPot = 0; // as the file states it, 0 when it does not
    Money rake = 0;
    int firstLine = 0; // the hand's first line in its file, 1-based
};

// What reading one hand gave.
enum class ReadStatus : std::uint8_t {
    Counted, // a fixed-limit Hold'em hand, read whole
    Skipped, // another game, or a hand the format marks as one not to count
    Damaged, // a hand that does not read as its format writes one, or whose sums do not add up
};

struct ReadResult {
    ReadStatus status = ReadStatus::Counted;
    HandHistory hand;
    std::string reason; // Skipped: the game ("Hold'em No Limit"); Damaged: what is wrong
    int line = 0;       // Damaged: the line at fault, 1-based in the file
};

} // namespace veltrano::handhistory
