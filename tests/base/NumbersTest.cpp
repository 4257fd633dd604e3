#include "base/Numbers.h"

#include "base/Errors.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace veltrano::base {
namespace {

TEST(Numbers, FormatsTheShortestGeneralForm) {
    const struct {
        double value;
        const char* text;
    } cases[] = {{0, "0"},
                 {-0.0, "0"},
                 {17, "17"},
                 {-2.5, "-2.5"},
                 {12.25, "12.25"},
                 {0.1 + 0.2, "0.3"},
                 {1234.5, "1234.5"},
                 {1e15, "1e+15"},
                 {123456789012345, "123456789012345"},
                 {-999999999999999, "-999999999999999"},
                 {1e14, "100000000000000"},
                 {-17, "-17"},
                 {-0.01, "-0.01"},
                 {2.0 / 3, "0.666666666666667"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatNumber(c.value), c.text);
    }
}

TEST(Numbers, ReadsWhatItWrites) {
    for (double value : {0.0, 17.0, -2.5, 12.25, 1e-5, 123456.789, -98765.4321}) {
        EXPECT_DOUBLE_EQ(ParseNumber(FormatNumber(value)), value);
    }
}

TEST(Numbers, RefusesTextThatIsNotANumber) {
    for (const char* text : {"", " ", "abc", "1,5", "12x", "nan", "inf", "--1", "1.2.3"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(TryParseNumber(text).has_value());
        EXPECT_THROW(ParseNumber(text), ConversionError);
    }
    EXPECT_EQ(TryParseNumber(" 4.5 "), 4.5);
}

TEST(Numbers, PlainDecimalsReadAsTheGeneralParserReadsThem) {
    // Short decimals take a quicker road than longer or exponent forms; both must give the
    // same double, bit for bit.
    std::mt19937_64 random(31);
    std::vector<std::string> texts = {"0",
                                      "-0",
                                      "007",
                                      "0.1",
                                      "-0.30",
                                      "999999999999999",
                                      "0.000000000000001",
                                      "123456789.012345",
                                      "1234567890123456",
                                      "4.35",
                                      "1e5",
                                      "-2.5e-3"};
    for (int i = 0; i < 20000; ++i) {
        const int digits = static_cast<int>(random() % 16) + 1;
        std::string text = random() % 2 ? "-" : "";
        std::string number = std::to_string(random() % 10000000000000000ULL);
        number = number.substr(0, static_cast<std::size_t>(digits));
        const auto point = random() % (number.size() + 1);
        if (point > 0 && point < number.size())
            number.insert(point, ".");
        texts.push_back(text + number);
    }
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        double expected = 0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), expected);
        ASSERT_EQ(result.ptr, text.data() + text.size());
        const auto value = TryParseNumber(text);
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(std::bit_cast<std::uint64_t>(*value), std::bit_cast<std::uint64_t>(expected));
    }
}

TEST(Numbers, WholeNumbers) {
    EXPECT_EQ(TryParseWholeNumber("31"), 31);
    EXPECT_EQ(TryParseWholeNumber("-7"), -7);
    EXPECT_EQ(TryParseWholeNumber(" 12 "), 12);
    EXPECT_FALSE(TryParseWholeNumber("31x"));
    EXPECT_FALSE(TryParseWholeNumber("1.5"));
    EXPECT_FALSE(TryParseWholeNumber("99999999999999999999999"));
}

TEST(Numbers, RoundsHalvesToEven) {
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
    EXPECT_EQ(RoundHalfEven(12.5), 12);
    EXPECT_EQ(RoundHalfEven(37.5), 38);
    EXPECT_EQ(RoundHalfEven(2.4999), 2);
}

// Ratios whose exact value is a decimal half, which the binary quotient misses: the half goes
// to the even neighbour, up or down.
TEST(Numbers, RoundsRatiosAtExactDecimalHalves) {
    struct Case {
        double part;
        double whole;
        long long scale;
        double rounded;
    };
    const Case cases[] = {
        {23, 40, 100, 58},      // 57.5: up to even (the double 57.4999... gave 57)
        {21, 40, 100, 52},      // 52.5: down to even
        {23, 200, 100, 12},     // 11.5
        {1, 8, 100, 12},        // 12.5
        {3, 8, 100, 38},        // 37.5
        {-23, 40, 100, -58},    // a loss rounds like a win
        {23, -40, 100, -58},    //
        {2.675, 1, 100, 268},   // money in cents: 267.5 (the double product 267.4999... gave 267)
        {1.005, 1, 100, 100},   // 100.5 down to even
        {0.5, 0.2, 1, 2},       // 2.5
        {23, 40, 10, 6},        // 5.75
        {1, 3, 100, 33},        // no half: nearest
        {2, 3, 100, 67},        //
        {0, 7, 100, 0},         //
        {1e-3, 4e3, 1, 0},      // tiny
        {7.5e17, 1, 1, 7.5e17}, // large whole values stay
        {999999999999999, 2, 1, 500000000000000},   // 15 digits, ...999.5: up to even
        {-999999999999999, 2, 1, -500000000000000}, //
        {999999999999994, 4, 1, 249999999999998},   // ...998.5: down to even
        {1234567890123456, 1, 1, 1234567890123460}, // 16 digits: read as 15, as a cell holds it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.part) + " / " + std::to_string(c.whole));
        EXPECT_EQ(RoundRatio(c.part, c.whole, c.scale), c.rounded);
    }
    // Sums of money carry binary noise; they are read as the decimals a cell would hold.
    EXPECT_EQ(RoundRatio(0.1 + 0.2 + 0.15, 1, 10), 4); // 4.5 down to even
    // Nothing to divide by: the double quotient's own result.
    EXPECT_TRUE(std::isnan(RoundRatio(0, 0, 100)));
    EXPECT_TRUE(std::isinf(RoundRatio(1, 0, 100)));
}

} // namespace
} // namespace veltrano::base
