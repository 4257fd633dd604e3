#pragma once

#include "eval/Cards.h"

namespace veltrano::eval {

// The hand value of slots 1..n (n from the stage: 2, 5, 6, 7, 7), computed step by step from
// rank and suit counts. Slow but plain; it is the oracle the fast evaluator is checked against.
// Duplicated cards are counted like any card; a rank given five or more times is five of a kind.
HandValue ReferenceEvaluateHand(const RankSlots& ranks, const SuitSlots& suits, int stage);

} // namespace veltrano::eval
