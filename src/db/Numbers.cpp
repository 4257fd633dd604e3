/*
 * Turns numbers into text and back with to_chars and from_chars, which ignore the locale, so the
 * decimal point is "." on every machine.
 */
#include "db/Numbers.h"

#include "db/Errors.h"

#include <charconv>
#include <cmath>

namespace veltrano::db {

namespace {

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::string FormatNumber(double value) {
    // Negative zero compares equal to 0.0 and would otherwise come out as "-0".
    if (value == 0.0)
        return "0";
    char buffer[64];
    // 15 digits hide binary rounding: 0.1 + 0.2 gives "0.3". Values from 1e15 up take the exponent
    // form, as in "1e+15".
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return std::string(buffer, result.ptr);
}

std::optional<double> TryParseNumber(std::string_view text) {
    text = TrimBlanks(text);
    // from_chars takes a minus sign but no plus.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // Text left over, as in "1,5", is refused. from_chars also reads "inf" and "nan", which the
    // last test turns away.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

double ParseNumber(std::string_view text) {
    if (auto value = TryParseNumber(text))
        return *value;
    throw ConversionError("'" + std::string(text) + "' is not a valid number");
}

std::optional<long long> TryParseWholeNumber(std::string_view text) {
    text = TrimBlanks(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    long long value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12.0" fails because reading stops at the point, and a number too large for long long fails
    // through ec.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

double RoundHalfEven(double value) {
    // Follows the current rounding mode, which is half to even unless the program changes it.
    return std::nearbyint(value);
}

} // namespace veltrano::db
