#include "base/Numbers.h"

#include "base/Errors.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace veltrano::base {

namespace {

// Whole numbers below this have at most 15 digits, the digits a cell keeps.
constexpr double WholeDigitsLimit = 1e15;

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// Plain decimals of up to 15 digits ("-12.5", "300"), the form the tables hold, read without the
// general parser: the digits make an exact integer and 10^k up to 10^15 is exact, so one
// correctly rounded division gives the very double from_chars gives. Nothing for any other form.
std::optional<double> ParsePlainDecimal(std::string_view text) {
    constexpr double PowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    constexpr int MostDigits = 15;
    std::size_t i = 0;
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        ++i;
    long long mantissa = 0;
    int digits = 0;
    int decimals = 0;
    int whole = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            if (++digits > MostDigits)
                return std::nullopt;
            mantissa = mantissa * 10 + (c - '0');
            (point ? decimals : whole) += 1;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (whole == 0 || (point && decimals == 0))
        return std::nullopt;
    const double value = static_cast<double>(mantissa) / PowersOfTen[decimals];
    return negative ? -value : value;
}

} // namespace

std::string FormatNumber(double value) {
    if (value == 0.0)
        return "0";
    char buffer[64];
    // A whole number of at most 15 digits is written in full by the general form too; its
    // integer form is much quicker to write.
    const auto result =
        std::abs(value) < WholeDigitsLimit && value == std::trunc(value)
            ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(value))
            : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return std::string(buffer, result.ptr);
}

std::optional<double> TryParseNumber(std::string_view text) {
    text = TrimBlanks(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    if (const auto plain = ParsePlainDecimal(text))
        return plain;
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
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
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

double RoundHalfEven(double value) {
    return std::nearbyint(value);
}

namespace {

__extension__ using Wide = unsigned __int128;

// A finite value as the decimal mantissa x 10^exponent of its 15 significant digits (the
// form a cell stores), the mantissa without trailing zeros.
struct Decimal {
    long long mantissa = 0;
    int exponent = 0;
};

std::optional<Decimal> ToDecimal(double value) {
    if (!std::isfinite(value))
        return std::nullopt;
    if (value == 0)
        return Decimal{};
    Decimal decimal;
    if (std::abs(value) < WholeDigitsLimit && value == std::trunc(value)) {
        // A whole number of at most 15 digits is its own digits: the counts and chips of the
        // tables, most values by far, need no text.
        decimal.mantissa = static_cast<long long>(std::abs(value));
    } else {
        // "-d.dddddddddddddde+XX": 15 digits.
        char buffer[64];
        const auto written =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
        const std::string_view text(buffer, written.ptr);
        const std::size_t e = text.find('e');
        for (char c : text.substr(0, e)) {
            if (c >= '0' && c <= '9')
                decimal.mantissa = decimal.mantissa * 10 + (c - '0');
        }
        int exponent = 0;
        const std::string_view tail = text.substr(e + 1);
        std::from_chars(tail.data() + (tail.front() == '+' ? 1 : 0), tail.data() + tail.size(),
                        exponent);
        decimal.exponent = exponent - 14;
    }
    while (decimal.mantissa % 10 == 0) {
        decimal.mantissa /= 10;
        ++decimal.exponent;
    }
    if (value < 0)
        decimal.mantissa = -decimal.mantissa;
    return decimal;
}

// Multiplies by 10^power; false when the product would leave the range kept exact.
bool ScaleByTen(Wide& value, int power) {
    constexpr Wide Limit = static_cast<Wide>(1) << 120;
    for (int i = 0; i < power; ++i) {
        if (value > Limit / 10)
            return false;
        value *= 10;
    }
    return true;
}

} // namespace

double RoundRatio(double part, double whole, long long scale) {
    const auto inexact = [&] { return std::nearbyint(part / whole * static_cast<double>(scale)); };
    const std::optional<Decimal> p = ToDecimal(part);
    const std::optional<Decimal> w = ToDecimal(whole);
    if (!p || !w || w->mantissa == 0)
        return inexact();
    const bool negative = ((p->mantissa < 0) != (w->mantissa < 0)) != (scale < 0);
    const auto magnitude = [](long long v) {
        return static_cast<Wide>(v < 0 ? -static_cast<Wide>(v) : static_cast<Wide>(v));
    };
    Wide numerator = magnitude(p->mantissa) * magnitude(scale);
    Wide denominator = magnitude(w->mantissa);
    const int shift = p->exponent - w->exponent;
    if (!(shift >= 0 ? ScaleByTen(numerator, shift) : ScaleByTen(denominator, -shift)))
        return inexact();
    Wide quotient = numerator / denominator;
    const Wide twiceRest = 2 * (numerator % denominator);
    if (twiceRest > denominator || (twiceRest == denominator && quotient % 2 == 1))
        ++quotient;
    const double rounded = static_cast<double>(quotient);
    return negative && rounded != 0 ? -rounded : rounded;
}

} // namespace veltrano::base
