#pragma once

#include "capture/CaptureState.h"
#include "history/HandCounter.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace veltrano::db {
class LineStore;
struct DataTables;
} // namespace veltrano::db

namespace veltrano::history {

// The hand-start search looks at lines 0 to 150 counted from the end; 151 stands for "not found".
inline constexpr int HandStartWindow = 151;

// The chat modes in which a client prints too little to count hands.
inline constexpr std::array<std::string_view, 8> RejectedChatModes = {
    "Chat Only",        "Silent",          "Summary Detail",       "Dealer : Normal",
    "Dealer : Summary", "Dealer : Silent", "Summary without chat", "Totally silent"};

// The last two hand starts: how many of them were found (0 to 2) within the window, and the
// line number of the older one (HandStartWindow when fewer than two were found).
struct HandStarts {
    int found = 0;
    int olderStart = HandStartWindow;
};
HandStarts FindHandStarts(const db::LineStore& lines, capture::RoomFamily family);

// Paradise titles: fixed-limit unless the title says "No Limit".
bool IsFixedLimitTitle(std::string_view title);

// The big blind a Paradise title states. No-limit: the number between the "$" before the
// title's first blank (or the title's start) and that blank, divided by 100. Fixed-limit: the
// number between the "$" or blank before the first "/" (or the title's start) and that "/".
// Throws ConversionError naming the title when that text is not a number.
double TitleBigBlind(std::string_view title, bool fixedLimit);

// The big blind posted in the dealer text: minus the amount of the first line, from line `from`
// towards the end, that has the family's big-blind keyword; 0 when there is none. Throws
// ConversionError when that line's amount is not a number.
double PostedBigBlind(const db::LineStore& lines, capture::RoomFamily family, int playmoney,
                      int from);

// The line of the counted hand's game id: the first line from olderStart - 1 towards the end
// that has the game-id keyword; 0 when there is none.
int FindGameIdLine(const db::LineStore& lines, capture::RoomFamily family, int olderStart);

// The number of the hand that starts at line olderStart: the digits after the "#" of the first
// line from olderStart towards the end that has the game-id keyword; empty when there is none.
std::string HandNumberOf(const db::LineStore& lines, capture::RoomFamily family, int olderStart);

// The print (db::HandPrint) of the hand that starts at line olderStart: a hash of its lines as
// read, from its start line up to the next hand's start line, which is left out.
std::uint32_t DealerHandPrint(const db::LineStore& lines, capture::RoomFamily family,
                              int olderStart);

// The walk over one counted hand, from the line after its start up to and including the next
// hand's start line. Every event is counted at once into `spelardata` and `tempspelardata`
// through the tally, as a hand from a hand-history file is.
class HandWalk {
public:
    explicit HandWalk(db::DataTables& tables_);

    db::DataTables& tables;
    HandTally tally; // the street, the pot and the tournament's blind live here
    capture::RoomFamily family = capture::RoomFamily::Prima;
    int playmoney = 1;
    int isPlayMoney = 0;       // the table's title has no "$"
    bool isFixedLimit = false; // Paradise fixed-limit: the parser writes the amounts in

    // Presets the money every seat owes at a Paradise fixed-limit table (rows 1 to 15 of the
    // hand table owe the big blind, also rows the hand table does not have yet).
    void PresetHaveToCall();

    // Walks from line olderStart towards the end. True when it stopped at the next hand's start
    // line, false when it ran out of text first. Throws ConversionError when an amount is not a
    // number; what was counted before stays.
    bool Run(int olderStart);

private:
    // Money owed at a Paradise fixed-limit table by hand-table rows 1 to 15; a row the hand
    // table does not have yet keeps its amount here until the player appears.
    static constexpr int PresetRows = 15;
    std::array<std::string, PresetRows + 1> m_owedBeyond{};

    double HaveToCall(int row);
    void SetHaveToCall(int row, double amount);
    void TakeOverOwed();
    void RaiseEveryoneOwed(double unit);
    void ClearOwedOnTable();
    double BetUnit() const;

    void ApplyRules(int n);
};

} // namespace veltrano::history
