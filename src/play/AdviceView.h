#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace veltrano::play {

// A colour as $00BBGGRR.
using Colour = std::uint32_t;
inline constexpr Colour Black = 0x000000;
inline constexpr Colour Maroon = 0x000080;
inline constexpr Colour FieldGrey = 0xF0F0F0;  // background of the odds fields
inline constexpr Colour WorthGreen = 0x7BE891; // calling or raising is worth it

// The fonts the advice fields use: the default "MS Sans Serif" 8 points, "Small Fonts" 7 points
// for ranks, and "Symbol" 9 points (symbol character set) for the suit symbols.
enum class Font { SansSerif8, SmallFonts7, Symbol9 };

// One piece of rich text with its attributes. A "\n" in the text is a line break.
struct TextRun {
    std::string text;
    Colour colour = Black;
    Font font = Font::SansSerif8;
    bool operator==(const TextRun&) const = default;
};

// The contents of a rich-text field: runs of text in their fonts and colours.
class RichText {
public:
    void Clear() { m_runs.clear(); }
    bool Empty() const { return m_runs.empty(); }
    void Add(std::string_view text, Colour colour = Black, Font font = Font::SansSerif8);
    const std::vector<TextRun>& Runs() const { return m_runs; }
    // The whole text without attributes.
    std::string Plain() const;
    // The plain lines, as the field lists them: a final line break opens no further line.
    std::vector<std::string> Lines() const;
    bool operator==(const RichText&) const = default;

private:
    std::vector<TextRun> m_runs;
};

// A visible field and how often its contents were replaced, so that a window repaints only
// what changed.
struct ShownText {
    RichText text;
    std::uint64_t writes = 0;
    bool operator==(const ShownText&) const = default;
};

// Copies the source's rich contents into the visible field when their plain lines differ.
void CopyIfChanged(const RichText& source, ShownText& target);

// The six advice pictures of the main window, all at the same place; at most one is visible.
enum class ActionImage { None, Fold, Check, CheckRaise, Bet, Raise, Call };

// A one-line field of the odds window.
struct OddsField {
    std::string text;
    Colour background = FieldGrey;
    bool operator==(const OddsField&) const = default;
};

// The strength marker's top runs from MarkerTop (certain win) over MarkerRange pixels down to
// MarkerTop + MarkerRange (no chance); MarkerHidden puts it below the panel.
inline constexpr int MarkerTop = 38;
inline constexpr int MarkerRange = 83;
inline constexpr int MarkerHidden = 300;

// What the main window and the odds window show of the advice. The advisor writes the working
// fields (`dispcards`, `nameofhand`, `conclusions`, `youshouldthis`) and copies the first three
// into their visible twins only when they changed.
struct AdviceView {
    RichText dispcards;        // the card line
    RichText nameofhand;       // the hand's name, centred
    RichText conclusions;      // the better hands still to come
    std::string youshouldthis; // line 0: the advice word
    ShownText outputdispcards;
    ShownText outputnameofhand;
    ShownText outputconclusions;
    ActionImage action = ActionImage::None; // showfold, showcheck, ... : the one visible
    // Grows whenever the images are all hidden and the background picture is repainted.
    std::uint64_t backgroundRepaints = 0;
    int shape1Top = MarkerHidden; // strength marker: 38 certain win .. 121 no chance
    bool hitonturn = false;       // the better hands are counted for the turn card only
    OddsField handodds;
    OddsField calledpotodds;
    OddsField raisedpotodds;
    bool operator==(const AdviceView&) const = default;
};

// The floating statistics window's grid: ten rows of six columns (0 name, 1 "WinQ", 2 the
// street's "to" rate, 3 the street's raise rate, 4 "Style", 5 "#Games") and the captions of
// columns 2 and 3.
inline constexpr int OpponentRows = 10;
inline constexpr int OpponentColumns = 6;
struct OpponentGrid {
    std::array<std::array<std::string, OpponentColumns>, OpponentRows> cells;
    std::string toCaption = "To Flop";
    std::string raiseCaption = "PF-R";
    bool operator==(const OpponentGrid&) const = default;
};

// The pre-flop window's "Real-time check" labels.
struct PreflopCheckView {
    std::string curpot;
    std::string curpos;
    bool operator==(const PreflopCheckView&) const = default;
};

} // namespace veltrano::play
