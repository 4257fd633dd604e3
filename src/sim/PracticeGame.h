#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace veltrano::sim {

// Money is counted in whole chips: the small blind is one chip at a cash table, so every pot,
// split and side pot comes out in whole chips (an odd chip goes to the first winner left of
// the button).
using Chips = long long;

inline constexpr int MinSeats = 2;
inline constexpr int MaxSeats = 10;
inline constexpr int StreetCount = 4; // pre-flop, flop, turn, river
inline constexpr int BetCap = 4;      // bets a street: a bet (or the big blind) and three raises

// How a computer player plays; a player keeps his style for the whole game.
enum class Style : int {
    Rock,            // tight and passive
    TightAggressive, // few hands, played hard
    LoosePassive,    // many hands, rarely raises
    CallingStation,  // calls almost anything down
    LooseAggressive, // many hands, raises often
    Maniac,          // bets and raises nearly every hand
};
inline constexpr int StyleCount = 6;
std::string_view StyleName(Style style);

// A decision at the player's turn. Check or call, bet or raise: which one is meant follows from
// whether there is money to call.
enum class Choice { Fold, CheckOrCall, BetOrRaise };

// What the player to act sees.
struct DecisionView {
    int street = 0;            // 0 pre-flop .. 3 river
    std::array<int, 2> hole{}; // card indexes 0..51
    std::vector<int> board;    // the board so far
    Chips toCall = 0;          // money needed to stay in; 0 means a check is possible
    Chips betUnit = 0;         // the size of a bet or raise this street
    bool canRaise = false;     // fewer than BetCap bets this street
    Chips pot = 0;             // all money put in so far
    Chips stack = 0;           // what the player has behind
    int opponents = 0;         // players still in besides this one
    int betsThisStreet = 0;
};

// Who takes the hero's decisions: a computer player by default, or a person through buttons.
class HeroControl {
public:
    virtual ~HeroControl() = default;
    // The decision, or nothing while it is not taken yet (the game then waits).
    virtual std::optional<Choice> Decide(const DecisionView& view, std::mt19937_64& random) = 0;
};

// A computer player of a style; also the default hero.
class ComputerPlayer final : public HeroControl {
public:
    explicit ComputerPlayer(Style style) : m_style(style) {}
    std::optional<Choice> Decide(const DecisionView& view, std::mt19937_64& random) override;
    Style style() const { return m_style; }

private:
    Style m_style;
};

// The hero's seat taken by a person: the game waits at the hero's turn until Submit is called.
class ManualHero final : public HeroControl {
public:
    std::optional<Choice> Decide(const DecisionView& view, std::mt19937_64& random) override;
    // The decision asked for; nothing when the hero is not to act.
    const std::optional<DecisionView>& Pending() const { return m_pending; }
    // Takes the decision for the pending turn; ignored when none is pending.
    void Submit(Choice choice);
    // Forgets the pending turn and any decision taken for it: the seat was handed to another
    // control, which takes that turn itself.
    void Withdraw();

private:
    std::optional<DecisionView> m_pending;
    std::optional<Choice> m_choice;
};

// What happens at the table, one event a line of dealer text (chat lines included).
enum class EventKind {
    HandStart,  // a new hand, with its game number
    SmallBlind, // amount posted
    BigBlind,   // amount posted
    HoleCards,  // the cards are dealt
    Fold,       // a fold; `timedOut` when the clock folded the player
    Check,
    Call,        // amount put in
    Bet,         // amount put in
    Raise,       // amount put in
    AllIn,       // the player's last chips put in, whatever the action
    Flop,        // cards: the three flop cards
    Turn,        // cards: the turn card
    River,       // cards: the river card
    Shows,       // cards: the player's two hole cards
    Wins,        // amount won from one pot (or an uncalled bet given back)
    LeftTable,   // a player leaves between hands
    CannotEnter, // a player who wanted a seat at a full table
    Chat,        // text: a player's chat line
};

struct TableEvent {
    EventKind kind = EventKind::HandStart;
    std::string name; // the player, empty for the dealer's own lines
    Chips amount = 0;
    std::vector<int> cards;
    bool timedOut = false;
    bool raisesBet = false;       // AllIn: the chips put in went beyond the bet to call
    std::string text;             // chat text
    std::uint64_t gameNumber = 0; // HandStart
    int pot = 0; // Wins: 0 the main (or only) pot, k side pot k, -1 an uncalled bet given back
};

// A seated player as the game keeps him.
struct SeatedPlayer {
    std::string name;
    Style style = Style::Rock;
    bool hero = false;
    Chips stack = 0;
};

// The game's own record of one hand: every event in the order it happened, and the outcome.
struct HandRecord {
    std::uint64_t gameNumber = 0;
    int button = 0;                   // seat 0..seats-1
    std::vector<std::string> dealtIn; // players dealt cards, from the small blind on
    std::vector<int> dealtSeats;      // their seats
    std::vector<Chips> stacks;        // their stacks as the hand began
    std::vector<std::array<int, 2>> hole;
    std::vector<int> board;          // as far as it was dealt
    std::vector<TableEvent> events;  // HandStart to the last Wins (seat notices and chat too)
    std::vector<Chips> putIn;        // per dealt-in player
    std::vector<Chips> won;          // per dealt-in player
    std::vector<bool> wonAtShowdown; // got a share of a pot after the cards were shown
    bool showdown = false;
    bool complete = false; // the last pot was awarded

    int IndexOf(std::string_view name) const;
    Chips Net(int index) const { return won[index] - putIn[index]; }
};

// How a practice game is set up.
struct GameOptions {
    int seats = 6; // 2..10
    std::uint64_t seed = 1;
    Chips bigBlind = 2; // small blind bigBlind / 2; small bet bigBlind, big bet 2 bigBlind
    std::string heroName = "Hero";
    std::uint64_t firstGameNumber = 100000001;
    double chatChance = 0.01;     // per action, of a chat line before it
    double timeOutChance = 0.004; // per decision facing a bet, of the clock folding the player
    double leaveChance = 0.02;    // per player and hand
    double joinChance = 0.35;     // per hand with a free seat
    bool tournament = false;      // no new players after the start; the busted leave
    int minBuyIn = 8;             // starting stacks, in big blinds, drawn from this range
    int maxBuyIn = 60;
    std::vector<Style> styles; // the styles new computer players are drawn from; empty: all
};

// A fixed-limit Texas Hold'em table of computer players and a hero. Each call of Next gives
// the next event; the game keeps its record of every hand. The same options give the same game.
class PracticeGame {
public:
    explicit PracticeGame(const GameOptions& options);

    // Gives the hero's decisions to another control (the game keeps a computer player when the
    // control is null). The control must outlive the game or be replaced first.
    void SetHeroControl(HeroControl* control) { m_heroControl = control; }

    // The next event; nothing while the game waits for the hero's decision.
    std::optional<TableEvent> Next();

    const GameOptions& options() const { return m_options; }
    // Seats 0..seats-1; an empty seat has no name.
    const std::vector<SeatedPlayer>& seats() const { return m_seats; }
    int heroSeat() const { return m_heroSeat; }
    // Hands started so far, and the record of each (the last may still be under way).
    const std::deque<HandRecord>& hands() const { return m_hands; }
    std::uint64_t handsStarted() const { return m_handsStarted; }
    // Keeps at most this many records (the oldest go first); 0 keeps all.
    void KeepRecords(std::size_t count) { m_keepRecords = count; }

    // The state of the hand under way, for the table picture.
    bool HandUnderWay() const { return m_phase != Phase::BetweenHands; }
    bool InHand(int seat) const; // dealt in and not folded
    std::optional<std::array<int, 2>> HoleCardsOf(int seat) const;
    const std::vector<int>& Board() const { return m_board; }
    // The seat whose decision the game takes next; -1 while no hand is bet. The game runs ahead
    // of the events Next has given while EventsQueued: its state is then that after the last of
    // them.
    int SeatToAct() const;
    bool EventsQueued() const { return !m_queue.empty(); }

private:
    enum class Phase { BetweenHands, Betting, Finished };

    struct Player {
        int seat = 0;
        std::array<int, 2> hole{};
        Chips streetIn = 0;
        Chips totalIn = 0;
        bool folded = false;
        bool allIn = false;
        bool acted = false;
    };

    void Emit(TableEvent event);
    void StartHand();
    void ChangeSeats();
    void PutIn(Player& player, Chips amount);
    void PlayOneAction();
    bool StreetDone() const;
    void EndStreet();
    void DealStreet(int street);
    void Showdown();
    void AwardAll(bool toOne);
    int NextToAct(int fromIndex) const;
    int FirstToActAfterButton() const;
    int Remaining() const;
    int ActiveNotAllIn() const;
    std::string NewPlayerName();
    Style NewPlayerStyle();
    Chips StartingStack();
    DecisionView ViewFor(const Player& player) const;

    GameOptions m_options;
    std::mt19937_64 m_random;
    std::vector<SeatedPlayer> m_seats;
    std::vector<std::unique_ptr<ComputerPlayer>> m_computers; // per seat
    int m_heroSeat = 0;
    ComputerPlayer m_heroComputer{Style::TightAggressive};
    HeroControl* m_heroControl = nullptr;

    std::deque<TableEvent> m_queue;
    std::deque<HandRecord> m_hands;
    std::size_t m_keepRecords = 0;
    std::uint64_t m_handsStarted = 0;
    std::uint64_t m_nextGameNumber = 0;
    int m_nameCounter = 0;

    Phase m_phase = Phase::BetweenHands;
    int m_button = -1;
    std::vector<Player> m_players; // the hand's players from the small blind on
    std::array<int, 52> m_deck{};
    int m_deckTop = 0;
    std::vector<int> m_board;
    int m_street = 0;
    Chips m_currentBet = 0;
    int m_bets = 0;
    int m_toAct = 0;
};

// The names the practice table gives its computer players: plain words that hold no dealer
// wording of any family.
extern const std::array<std::string_view, 40> PlayerNames;

// Chat lines players send now and then; none holds dealer wording of any family.
extern const std::array<std::string_view, 12> ChatTexts;

} // namespace veltrano::sim
