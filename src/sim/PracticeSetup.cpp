#include "sim/PracticeSetup.h"

#include <algorithm>

namespace veltrano::sim {

const std::array<std::string_view, 10> TableNames = {"Aruba", "Bonaire", "Capri", "Corfu",  "Elba",
                                                     "Fiji",  "Ibiza",   "Malta", "Rhodes", "Sylt"};

TableOptions OptionsOf(const TableSetup& setup, std::uint64_t freshSeed) {
    TableOptions options;
    const std::uint64_t seed = setup.seed.value_or(freshSeed);
    const bool tournament = setup.money == TableMoney::Tournament;
    options.client.room = setup.room;
    options.client.tournament = tournament;
    options.client.playMoney = setup.money == TableMoney::PlayMoney;
    options.client.fourColourDeck = setup.fourColourDeck;
    options.client.tableName = TableNames[seed % TableNames.size()];
    options.game.seats = std::clamp(setup.seats, MinSeats, MaxSeats);
    options.game.seed = seed;
    options.game.tournament = tournament;
    options.game.bigBlind = tournament ? 10 : 2;
    options.game.styles = setup.styles;
    return options;
}

std::string MoneyText(Chips amount, bool dollar) {
    return (dollar ? "$" : "") + std::to_string(amount);
}

HeroActions ActionsFor(const DecisionView& view, bool dollar) {
    HeroActions actions;
    if (view.toCall == 0) {
        actions.checkOrCall = "Check";
    } else {
        actions.fold = "Fold";
        const Chips call = std::min(view.toCall, view.stack);
        actions.checkOrCall =
            "Call " + MoneyText(call, dollar) + (call == view.stack ? " all-in" : "");
    }
    if (view.canRaise && view.stack > view.toCall) {
        const Chips put = std::min(view.toCall + view.betUnit, view.stack);
        actions.betOrRaise = (view.toCall == 0 ? "Bet " : "Raise ") + MoneyText(put, dollar) +
                             (put == view.stack ? " all-in" : "");
    }
    return actions;
}

std::string TurnText(const DecisionView& view, bool dollar) {
    std::string text = "Your turn  |  pot " + MoneyText(view.pot, dollar);
    if (view.toCall > 0)
        text += "  |  " + MoneyText(view.toCall, dollar) + " to call";
    return text + "  |  stack " + MoneyText(view.stack, dollar);
}

} // namespace veltrano::sim
