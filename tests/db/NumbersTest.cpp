/*
 * Checks the text form of doubles and the parsing that reverses it, then whole-number parsing and
 * rounding of halves. The cases are fixed tables of inputs with no shared state, so each test
 * stands alone.
 */
#include "db/Numbers.h"

#include "db/Errors.h"

#include <gtest/gtest.h>

namespace veltrano::db {
namespace {

TEST(Numbers, FormatsTheShortestGeneralForm) {
    // The expected texts carry at most 15 significant digits: 0.1 + 0.2 loses its binary tail and
    // gives 0.3, while 1e15 would need 16 digits and so switches to an exponent.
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
    // Blanks around a number are skipped, though a blank alone is refused above.
    EXPECT_EQ(TryParseNumber(" 4.5 "), 4.5);
}

TEST(Numbers, WholeNumbers) {
    EXPECT_EQ(TryParseWholeNumber("31"), 31);
    EXPECT_EQ(TryParseWholeNumber("-7"), -7);
    EXPECT_EQ(TryParseWholeNumber(" 12 "), 12);
    EXPECT_FALSE(TryParseWholeNumber("31x"));
    EXPECT_FALSE(TryParseWholeNumber("1.5"));
    // Overflow gives no value, not a clamped one.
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

} // namespace
} // namespace veltrano::db
