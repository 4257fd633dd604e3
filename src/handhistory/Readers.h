#pragma once

#include "handhistory/HandHistory.h"

#include <optional>
#include <span>
#include <string_view>

namespace veltrano::handhistory {

// Every format has two pure functions of text, both safe on any input:
//  - IsXHandStart(line): true for the first line of a hand (the line holding the hand number).
//  - ReadXHand(text, firstLine): one hand's text, from its first line up to the next hand's
//    first line (blank lines at the end allowed; lines end with "\n", already decoded by
//    DecodeHistoryText), where firstLine is the file's line number of its first line. Gives
//    Counted with the whole description for a fixed-limit Hold'em hand, Skipped with the game
//    for any other game, Damaged with the reason and the line for a hand that cannot be read
//    or whose sums do not add up (CheckSums). `lines` may give the text's lines as SplitLines
//    would (a file reader has them already); when empty, the text is split.

using HandReadFunction = ReadResult (*)(std::string_view text, int firstLine,
                                        std::span<const std::string_view> lines);

bool IsPokerStarsHandStart(std::string_view line);
ReadResult ReadPokerStarsHand(std::string_view text, int firstLine,
                              std::span<const std::string_view> lines = {});

bool IsPartyHandStart(std::string_view line);
ReadResult ReadPartyHand(std::string_view text, int firstLine,
                         std::span<const std::string_view> lines = {});

bool IsFullTiltHandStart(std::string_view line);
ReadResult ReadFullTiltHand(std::string_view text, int firstLine,
                            std::span<const std::string_view> lines = {});

bool IsPacificHandStart(std::string_view line);
ReadResult ReadPacificHand(std::string_view text, int firstLine,
                           std::span<const std::string_view> lines = {});

bool IsHandStart(Site site, std::string_view line);
ReadResult ReadHand(Site site, std::string_view text, int firstLine,
                    std::span<const std::string_view> lines = {});

// The site whose hand start is the first non-blank line of the text that is one; nothing when
// no line of the first 50 starts a hand of any format.
std::optional<Site> DetectSite(std::string_view text);

} // namespace veltrano::handhistory
