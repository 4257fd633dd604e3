#include "cards/ColourText.h"

#include <array>
#include <string_view>

namespace veltrano::cards {

namespace {

struct NamedColour {
    Pixel value;
    std::string_view name;
};

// Values as 0x00BBGGRR.
constexpr std::array<NamedColour, 20> NamedColours = {{
    {0x000000, "clBlack"}, {0x000080, "clMaroon"},     {0x008000, "clGreen"},
    {0x008080, "clOlive"}, {0x800000, "clNavy"},       {0x800080, "clPurple"},
    {0x808000, "clTeal"},  {0x808080, "clGray"},       {0xC0C0C0, "clSilver"},
    {0x0000FF, "clRed"},   {0x00FF00, "clLime"},       {0x00FFFF, "clYellow"},
    {0xFF0000, "clBlue"},  {0xFF00FF, "clFuchsia"},    {0xFFFF00, "clAqua"},
    {0xFFFFFF, "clWhite"}, {0xC0DCC0, "clMoneyGreen"}, {0xF0CAA6, "clSkyBlue"},
    {0xF0FBFF, "clCream"}, {0xA4A0A0, "clMedGray"},
}};

// The red components of the named colours: most pixels have another and are no named colour,
// which one look tells (the edge search asks about every pixel it passes).
constexpr std::array<bool, 256> MakeNamedReds() {
    std::array<bool, 256> reds{};
    for (const NamedColour& named : NamedColours)
        reds[named.value & 0xFF] = true;
    return reds;
}
constexpr std::array<bool, 256> NamedReds = MakeNamedReds();

const NamedColour* FindNamed(Pixel value) {
    if (!NamedReds[value & 0xFF])
        return nullptr;
    for (const NamedColour& named : NamedColours) {
        if (named.value == value)
            return &named;
    }
    return nullptr;
}

constexpr std::string_view HexDigits = "0123456789ABCDEF";

} // namespace

std::string ColourText(Pixel value) {
    if (const NamedColour* named = FindNamed(value))
        return std::string(named->name);
    std::string text = "$";
    for (int shift = 28; shift >= 0; shift -= 4)
        text += HexDigits[value >> shift & 0xF];
    return text;
}

bool IsLight(Pixel value) {
    // The fourth character without building the text: a name's, or the blue component's high
    // hexadecimal digit ("$00" comes first).
    const NamedColour* named = FindNamed(value);
    const char fourth = named != nullptr ? named->name[3] : HexDigits[value >> 20 & 0xF];
    return fourth == 'F' || fourth == 'D' || fourth == 'E' || fourth == 'h';
}

} // namespace veltrano::cards
