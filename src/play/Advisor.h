#pragma once

#include "play/PlayState.h"

#include <array>
#include <string>
#include <string_view>

namespace veltrano::play {

// The made-hand categories the conclusions can list, by HandCategoryOf (1..8).
inline constexpr std::array<std::string_view, 9> CategoryNames = {
    "",      "Pair",  "Two Pairs",      "Trips",         "Straight",
    "Flush", "House", "Four of a Kind", "Straight Flush"};

// Odds of a chance or a price as the odds window writes them: round(1 / value - 1) followed by
// ":1", "<1:1" when that rounds to 0.
std::string OddsText(double value);

// The pot odds of a cost against a pot as OddsText writes them: pot / cost - 1 rounded with
// the money taken as decimals, so that an exact half goes to the even neighbour.
std::string PotOddsText(double cost, double pot);

// The card line of the card reader's slots 1..7: rank (2..10, J, Q, K, A) in "Small Fonts" and
// suit symbol in "Symbol", spades and clubs black, hearts and diamonds maroon; a "|" after the
// second slot's symbol; empty slots left out; a line break at the end.
void ShowCards(const cards::CardReaderState& cards, RichText& dispcards);

// The advice word for the odds: facing a bet "Fold", "Call" or "Raise"; with nothing to call
// "Check", "Bet" or, on the turn and river with two or more players behind and a near-certain
// win, "Check!"; nothing when the amount to call is negative.
std::string AdviceWord(int street, double winChance, double callOdds, double raiseOdds,
                       double aggFactor, int playersBehind);

// What the better-hands field says while no hand is advised: no table is read, or the table is
// read but the tracker waits for a hand it can follow from its start.
inline constexpr std::string_view OpenATableHint =
    "Open a table:\nVeltrano reads the\nfirst poker table\nit finds";
inline constexpr std::string_view WaitingForHandHint =
    "Waiting for the next\nhand: advice starts\nfrom the second\nhand you see";

// Empties every advice field of the main and odds windows (cards, hand name, better hands,
// advice, odds, marker) and puts the hint in the better-hands field; the next hand's cards count
// as new.
void ShowNoAdvice(PlayState& play, std::string_view hint);

// One advisor run for the street (0..3, NoHand when no hand is under way): fills the opponent
// statistics, reads and shows the cards, decides anew when the cards changed or the table asks
// for it (pre-flop by the pre-flop profile, after the flop by the weighted chance to win against
// the post-flop profile), and writes the views of the main and odds windows. When the table is
// covered or minimised no card is read, no advice is made and the activity text says so.
// Throws ConversionError when a database counter is not a number.
void Advise(PlayContext& context, int street);

} // namespace veltrano::play
