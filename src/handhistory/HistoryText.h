#pragma once

#include "handhistory/HandHistory.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace veltrano::handhistory {

// A file's bytes as UTF-8 text with "\n" line ends: a UTF-8 byte-order mark is dropped,
// UTF-16 LE (with its mark, or recognised by its zero bytes) is converted, and "\r\n" and a
// lone "\r" become "\n". Bytes that are not UTF-8 are kept as they are.
std::string DecodeHistoryText(std::string_view bytes);

// An amount as the files write it: an optional currency sign ("$", "€" in UTF-8, "£"), at most
// twelve whole digits with "," as thousands separator and at most two decimals after "."
// ("1,234.50"). Nothing when the text is not such an amount.
std::optional<Money> ParseMoney(std::string_view text);

// The amount in hundredths written back as text with "." ("12", "0.5", "1234.05").
std::string MoneyText(Money amount);

// The lines of a text, split at "\n" (no line ends kept).
std::vector<std::string_view> SplitLines(std::string_view text);

// Trims blanks and tabs on both ends.
inline std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// A player named at the start of `line` by one of the seats, as in "Name: folds": the longest
// seat name that the line begins with, followed by `separator`. Empty when none.
std::string_view SeatNameAtStart(std::string_view line, const std::vector<Seat>& seats,
                                 std::string_view separator);

// A hand's seats by the first byte of their names, made once the seats are read, so that the
// names a line may start with are found without a walk over every seat.
class SeatsByFirstByte {
public:
    explicit SeatsByFirstByte(const std::vector<Seat>& seats);
    const std::vector<Seat>& seats() const { return m_seats; }
    // The seats (bit i for seat i) whose names start with `byte`. Only for a hand of at most
    // 32 seats; a bigger one has every seat tried.
    bool EverySeat() const { return m_everySeat; }
    std::uint32_t Named(char byte) const { return m_byByte[static_cast<unsigned char>(byte)]; }

private:
    const std::vector<Seat>& m_seats;
    std::array<std::uint32_t, 256> m_byByte{};
    bool m_everySeat = false;
};

// The seat names a line starts with, found once, so that a line can be tried with several
// separators: Followed gives what SeatNameAtStart would for each.
class SeatNamesAtStart {
public:
    SeatNamesAtStart(std::string_view line, const SeatsByFirstByte& seats);
    std::string_view Followed(std::string_view separator) const;

private:
    std::string_view m_line;
    const std::vector<Seat>& m_seats;
    std::array<std::string_view, 8> m_names; // the first m_count are set
    std::size_t m_count = 0;
    bool m_overflow = false; // more names than room: each separator walks the seats
};

// True for the digits '0' to '9'.
bool IsDigit(char c);

// The digits at the start of text.
std::string_view LeadingDigits(std::string_view text);

// A seat or pot number: one to three digits and nothing else. Nothing for any other text.
std::optional<int> SmallNumber(std::string_view digits);

// The words of a text, split at blanks; blanks at either end or side by side make no word.
std::vector<std::string_view> Words(std::string_view text);

// A card as a hand keeps it ("Ah", "Td") from the way the files write it ("Ah", "Td", "10d");
// nothing for any other text.
std::optional<std::string> CardOf(std::string_view text);

// True for the currency codes the files write: "USD", "EUR", "GBP".
bool IsCurrencyCode(std::string_view word);

// The currency of the sign a text starts with ("$", and "€" and "£" in UTF-8), as its code;
// empty when it starts with none.
std::string CurrencyOfSign(std::string_view text);

// True for the actions that put money in: posts, calls, bets and raises.
bool PutsMoneyIn(ActionKind kind);

// Checks that the money adds up: what was put in less what came back equals what was won
// plus the rake (and the stated total pot when there is one). The reason when not.
std::optional<std::string> CheckSums(const HandHistory& hand);

// What every format's reader of one hand starts from: the hand's lines (those blank at its end
// left out) and the result being built, which the first fault or skip settles.
class HandReaderBase {
protected:
    // `lines`: the text's lines when the caller has them, else empty and the text is split.
    HandReaderBase(Site site, std::string_view text, int firstLine,
                   std::span<const std::string_view> lines);

    // The file's line number of the hand's line at `index`.
    int LineNumber(std::size_t index) const { return m_firstLine + static_cast<int>(index); }

    // Marks the hand Damaged for the line at `index`, unless reading has already stopped.
    void Fail(std::size_t index, std::string reason);

    // Fail, then the result.
    ReadResult Damaged(std::size_t index, std::string reason);

    // Marks the hand Skipped for `reason` (the game), unless reading has already stopped.
    void Skip(std::string reason);

    // Appends an action from the line at `index` to the hand, and gives it.
    Action& AddAction(ActionKind kind, Street street, std::string_view player, Money amount,
                      std::size_t index);

    // The seat of the player of that name; null when nobody of that name is seated.
    const Seat* SeatOf(std::string_view name) const;

    int m_firstLine;
    std::vector<std::string_view> m_lines;
    ReadResult m_result;
    bool m_stopped = false; // a fault or a skip has settled the result
};

} // namespace veltrano::handhistory
