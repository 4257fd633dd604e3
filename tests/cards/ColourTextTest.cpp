/*
 * Pins the text form of a pixel and the light test that is defined through it. Tables fix single
 * values first, then a sweep compares IsLight with the fourth character of the text, so the two
 * functions have to change together.
 */
#include "cards/ColourText.h"

#include <gtest/gtest.h>

#include <array>

namespace veltrano::cards {
namespace {

TEST(ColourText, NamesTheTwentyColoursAndWritesOthersInHex) {
    struct Case {
        Pixel value;
        const char* text;
    };
    // Blue is the top byte of the 24-bit colour and red the lowest, so 0xFF0000 is clBlue and
    // 0x0000FF clRed. A name needs all 32 bits to match: 0xFFFFFFFF is not clWhite.
    const Case cases[] = {
        {0x000000, "clBlack"},     {0x000080, "clMaroon"},     {0x008000, "clGreen"},
        {0x008080, "clOlive"},     {0x800000, "clNavy"},       {0x800080, "clPurple"},
        {0x808000, "clTeal"},      {0x808080, "clGray"},       {0xC0C0C0, "clSilver"},
        {0x0000FF, "clRed"},       {0x00FF00, "clLime"},       {0x00FFFF, "clYellow"},
        {0xFF0000, "clBlue"},      {0xFF00FF, "clFuchsia"},    {0xFFFF00, "clAqua"},
        {0xFFFFFF, "clWhite"},     {0xC0DCC0, "clMoneyGreen"}, {0xF0CAA6, "clSkyBlue"},
        {0xF0FBFF, "clCream"},     {0xA4A0A0, "clMedGray"},    {0xFEFEFE, "$00FEFEFE"},
        {0x000001, "$00000001"},   {0xE0E0E0, "$00E0E0E0"},    {0x0A0B0C, "$000A0B0C"},
        {0xFFFFFFFF, "$FFFFFFFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ColourText(c.value), c.text);
    }
}

TEST(ColourText, LightPixels) {
    struct Case {
        Pixel value;
        bool light;
        const char* why;
    };
    // clCream has blue F0 and yet is not light, because its name has an r in fourth place, while
    // clWhite passes through its h. Unnamed pixels are light from blue D0 upwards.
    const Case cases[] = {
        {0xE0E0E0, true, "$00E0E0E0"},  {0xC0C0C0, false, "clSilver"},
        {0xF0FBFF, false, "clCream"},   {0xFFFFFF, true, "clWhite"},
        {0xFEFEFE, true, "$00FEFEFE"},  {0xD00000, true, "blue D0, nothing else"},
        {0xCFFFFF, false, "blue CF"},   {0xFF0000, false, "clBlue"},
        {0xFFFF00, false, "clAqua"},    {0xFF00FF, false, "clFuchsia"},
        {0xF0CAA6, false, "clSkyBlue"}, {0x00FFFF, false, "clYellow"},
        {0x000000, false, "clBlack"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(IsLight(c.value), c.light);
    }
}

// The light test reads the colour text's fourth character without building the text; both
// ways must agree for every blue level, with greens and reds around the named colours.
TEST(ColourText, LightAgreesWithTheTextRuleEverywhere) {
    const std::array<int, 9> others = {0x00, 0x01, 0x80, 0xA0, 0xA4, 0xC0, 0xCA, 0xDC, 0xFF};
    for (int blue = 0; blue < 256; ++blue) {
        for (int green : others) {
            for (int red : others) {
                const Pixel p = static_cast<Pixel>(blue << 16 | green << 8 | red);
                const std::string text = ColourText(p);
                // In a hex text this is the high digit of blue: $00D00000 gives D. Capitals matter
                // below, as clRed and clTeal have a small e here and are not light.
                const char fourth = text[3];
                const bool byText =
                    fourth == 'F' || fourth == 'D' || fourth == 'E' || fourth == 'h';
                // ASSERT ends the sweep of 256 * 81 pixels at the first mismatch, where EXPECT
                // could report thousands.
                ASSERT_EQ(IsLight(p), byText) << text;
            }
        }
    }
}

} // namespace
} // namespace veltrano::cards
