#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace veltrano::db {

// The shortest general decimal form of a value with up to 15 significant digits: "." as the
// decimal point, no thousands separators, no trailing zeros, no point for whole values
// (0, 17, -2.5, 12.25). Negative zero is written as "0".
std::string FormatNumber(double value);

// Reads a decimal number written with "." (blanks around it allowed); nothing when the text
// is not a finite number.
std::optional<double> TryParseNumber(std::string_view text);

// As TryParseNumber; throws ConversionError naming the text when it is not a number.
double ParseNumber(std::string_view text);

// Reads a whole decimal number with an optional sign (blanks around it allowed); nothing when
// the text is not one or does not fit in a long long.
std::optional<long long> TryParseWholeNumber(std::string_view text);

// Rounds to the nearest whole number, halves to the even neighbour (2.5 gives 2, 3.5 gives 4).
double RoundHalfEven(double value);

} // namespace veltrano::db
