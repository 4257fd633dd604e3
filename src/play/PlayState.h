#pragma once

#include "cards/CardReader.h"
#include "eval/Cards.h"
#include "eval/Odds.h"
#include "play/AdviceView.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace veltrano::capture {
struct CaptureState;
}
namespace veltrano::db {
struct DataTables;
}
namespace veltrano::history {
struct ScanState;
}
namespace veltrano::platform {
class Desktop;
class UserPrompt;
} // namespace veltrano::platform
namespace veltrano::profiles {
struct PreflopProfile;
struct PostflopProfile;
} // namespace veltrano::profiles
namespace veltrano::ui {
struct SettingsValues;
}

namespace veltrano::play {

// `HandStreet`: 0 pre-flop, 1 flop, 2 turn, 3 river, 4 no hand under way.
inline constexpr int Preflop = 0;
inline constexpr int Flop = 1;
inline constexpr int Turn = 2;
inline constexpr int River = 3;
inline constexpr int NoHand = 4;

// The hand in progress, rebuilt by the live hand tracker on every tick.
struct LiveHand {
    int street = NoHand;
    double handPot = 0;      // money put in since the hand began (positive)
    double amountToCall = 0; // what the user must add to call on this street
    int seatPercent = 0;     // the user's place in the acting order, 0 first .. 100 last
    // The game id of the hand followed (as the hand would be counted by its own game-id line);
    // empty while no hand is followed or its game-id line is not printed yet.
    std::string gameId;
    // The count of hands counted by the dealer-text scan when the tracker last ran: a tick
    // that counts a hand keeps its "Updating database" status.
    std::uint64_t handsCountedSeen = 0;
    // The fault that ended the last run, already shown; shown again only when it changes.
    std::string reportedFault;
    // What the tracker's last pass over the current hand left, so that the next tick applies
    // only the lines printed since (see LiveTracker.cpp); empty before a pass and after a fault.
    std::shared_ptr<struct LivePass> pass;
};

// What the advisor keeps from run to run and the figures of its last run.
struct AdvisorState {
    // Screen cards of the previous run, slots 1..7 (slot 0 unused).
    std::array<std::string, eval::SlotCount> previousCards;
    // Set by the card reader when the table's action area changed: decide anew.
    bool adviceRequest = false;
    int knownCards = 0;
    int playersBehind = 0;
    double impliedMoney = 0;
    double winChance = 0;
    double callOdds = 0;
    double raiseOdds = 0;
    double respFactor = 0;
    double aggFactor = 0;
    // Screen cards converted to card codes (slots 1..n of the street) and the evaluator's slots.
    std::array<std::string, eval::SlotCount> cardCodes;
    eval::RankSlots ranks{};
    eval::SuitSlots suits{};
    eval::IndexSlots indexes{};
};

// Everything the live tracker and the advisor own for the program's run.
struct PlayState {
    PlayState();

    LiveHand live;
    AdvisorState advisor;
    cards::CardReaderState cardReader;
    // The opponents' holdings model (fixed storage, with the starting scores filled once).
    std::unique_ptr<eval::OddsModel> odds;
    AdviceView view;
    OpponentGrid opponents;
    PreflopCheckView preflopCheck;
};

// The state one tracker and advisor run reads and writes.
struct PlayContext {
    platform::Desktop& desktop;
    platform::UserPrompt& prompt;
    capture::CaptureState& capture;
    db::DataTables& tables;
    const ui::SettingsValues& settings;
    history::ScanState& scan;
    profiles::PreflopProfile& preflop;
    const profiles::PostflopProfile& postflop;
    PlayState& play;
};

} // namespace veltrano::play
