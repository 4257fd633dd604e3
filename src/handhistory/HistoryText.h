#pragma once

#include "handhistory/HandHistory.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veltrano::handhistory {

// A file's bytes as UTF-8 text with "\n" line ends: a UTF-8 byte-order mark is dropped,
// UTF-16 LE (with its mark, or recognised by its zero bytes) is converted, and "\r\n" and a
// lone "\r" become "\n". Bytes that are not UTF-8 are kept as they are.
std::string DecodeHistoryText(std::string_view bytes);

// An amount as the files write it: an optional currency sign ("$", "€" in UTF-8, "£"), digits
// with "," as thousands separator and at most two decimals after "." ("1,234.50"). Nothing
// when the text is not such an amount.
std::optional<Money> ParseMoney(std::string_view text);

// The amount in hundredths written back as text with "." ("12", "0.5", "1234.05").
std::string MoneyText(Money amount);

// The lines of a text, split at "\n" (no line ends kept).
std::vector<std::string_view> SplitLines(std::string_view text);

// Trims blanks and tabs on both ends.
std::string_view Trim(std::string_view text);

// A player named at the start of `line` by one of the seats, as in "Name: folds": the longest
// seat name that the line begins with, followed by `separator`. Empty when none.
std::string_view SeatNameAtStart(std::string_view line, const std::vector<Seat>& seats,
                                 std::string_view separator);

// Checks that the money adds up: what was put in less what came back equals what was won
// plus the rake (and the stated total pot when there is one). The reason when not.
std::optional<std::string> CheckSums(const HandHistory& hand);

} // namespace veltrano::handhistory
