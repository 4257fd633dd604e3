#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

namespace veltrano::base {

// The shortest general decimal form of a value with up to 15 significant digits: "." as the
// decimal point, no thousands separators, no trailing zeros, no point for whole values
// (0, 17, -2.5, 12.25). Negative zero is written as "0".
std::string FormatNumber(double value);

// The value as a whole number when it is one within 15 digits, whose shortest decimal form is
// then its digits (-0 gives 0).
inline std::optional<long long> WholeValue(double value) {
    if (!(value > -1e15 && value < 1e15))
        return std::nullopt;
    const auto whole = static_cast<long long>(value);
    if (static_cast<double>(whole) != value)
        return std::nullopt;
    return whole;
}

// Reads a decimal number written with "." (blanks around it allowed); nothing when the text
// is not a finite number.
std::optional<double> TryParseNumber(std::string_view text);

// As TryParseNumber; throws ConversionError naming the text when it is not a number.
double ParseNumber(std::string_view text);

// Reads a whole decimal number with an optional sign (blanks around it allowed); nothing when
// the text is not one or does not fit in a long long.
std::optional<long long> TryParseWholeNumber(std::string_view text);

// Rounds to the nearest whole number, halves to the even neighbour (2.5 gives 2, 3.5 gives 4).
// The value is taken as the double it is: for a ratio of counts or money use RoundRatio.
double RoundHalfEven(double value);

// part / whole x scale rounded to the nearest whole number, halves to the even neighbour, where
// part and whole count as the decimals a cell holds (15 significant digits), so that an exact
// decimal half is a half: 23 of 40 in percent is 57.5 and gives 58 (the binary quotient
// 57.4999... would give 57); $0.285 in cents (0.285 over 1, scale 100) gives 28. A whole
// of 0 or operands beyond exact reach fall back to rounding the double quotient.
double RoundRatio(double part, double whole, long long scale = 1);

// True when the whole text is a number of the value's type (an argument on a command line, a
// field of a record), which then holds it; false leaves the value as it was.
template <typename Number> bool ReadWhole(std::string_view text, Number& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

} // namespace veltrano::base
