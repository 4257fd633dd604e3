#pragma once

#include "capture/CaptureState.h"
#include "sim/PracticeClient.h"
#include "sim/PracticeGame.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veltrano::sim {

// What a practice table plays for.
enum class TableMoney { Cash, PlayMoney, Tournament };

// What the user chooses for a new practice table.
struct TableSetup {
    capture::RoomFamily room = capture::RoomFamily::Party;
    int seats = 6; // MinSeats..MaxSeats
    TableMoney money = TableMoney::Cash;
    std::vector<Style> styles;         // the computer players' mix; empty: all six styles
    std::optional<std::uint64_t> seed; // the same seed deals the same game
    bool fourColourDeck = false;       // the user's deck setting
    // The folder the table writes its hands to as PokerStars hand-history files; empty: none.
    std::string handHistoryFolder;
};

// The names practice tables are given, one word each, free of any dealer wording.
extern const std::array<std::string_view, 10> TableNames;

// The client and the game a setup opens.
struct TableOptions {
    ClientOptions client;
    GameOptions game;
};

// The options of a setup, which without a seed plays freshSeed; the seed also picks the table's
// name. A tournament plays chips with a big blind of 10, the other tables a big blind of 2
// ($2/$4, or chips at a play-money table).
TableOptions OptionsOf(const TableSetup& setup, std::uint64_t freshSeed);

// An amount as the table writes it: "$12" where the table plays dollars, "12" in chips.
std::string MoneyText(Chips amount, bool dollar);

// The hero's actions at a decision as button captions, empty where the action is not open.
// Fold only when there is money to call (the game checks a free fold); Check, or Call with what
// goes in ("all-in" when that is the whole stack); Bet or Raise with what goes in for it, not at
// the cap nor when calling already takes the whole stack.
struct HeroActions {
    std::string fold;
    std::string checkOrCall;
    std::string betOrRaise;
    bool operator==(const HeroActions&) const = default;
};
HeroActions ActionsFor(const DecisionView& view, bool dollar);

// The line beside the hero's buttons: "Your turn  |  pot $14  |  $2 to call  |  stack $60".
std::string TurnText(const DecisionView& view, bool dollar);

} // namespace veltrano::sim
