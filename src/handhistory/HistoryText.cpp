/*
 * Turns the raw bytes of a hand-history file into UTF-8 lines and supplies the pieces for reading
 * a single hand: amounts, cards, player names and a check of the money. SplitLines cuts decoded
 * text into views, which HandReaderBase holds while it builds a result. Those views, like the
 * names the seat lookups find, point into memory owned elsewhere, so the text and the seat list
 * must outlive them. For names, a SeatsByFirstByte is built once the seats are complete, a
 * SeatNamesAtStart is made from it for a line, and Followed is then asked for each separator.
 */
#include "handhistory/HistoryText.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <utility>

namespace veltrano::handhistory {

namespace {

// Writes one code point as one to four bytes: the lead byte carries the top bits and each
// following byte six more. U+20AC becomes E2 82 AC, the euro sign that ParseMoney looks for.
// Surrogates are not filtered here, so the caller has to replace them first.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string FromUtf16Le(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() / 2);
    // Low byte first. The casts to unsigned char keep a byte of 0x80 or more from being
    // sign-extended and spoiling the other half of the unit.
    auto unit = [&](std::size_t i) {
        return static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                     (static_cast<unsigned char>(bytes[i + 1]) << 8));
    };
    // The bound i + 1 drops an odd byte at the end instead of reading past it.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const char16_t u = unit(i);
        if (u >= 0xD800 && u < 0xDC00 && i + 3 < bytes.size()) {
            const char16_t low = unit(i + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                // Each half of a pair carries ten bits above 0x10000: D83D DE00 gives 0x10000 +
                // (0x3D << 10) + 0x200 = 0x1F600. The extra step of 2 passes over the low half,
                // which would otherwise be written again as a lone surrogate.
                AppendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        if (u >= 0xD800 && u < 0xE000)
            AppendUtf8(out, 0xFFFD); // a lone surrogate
        else
            AppendUtf8(out, u);
    }
    return out;
}

// UTF-16 LE without a mark: text of these files is mostly ASCII, so every second byte is zero.
bool LooksLikeUtf16Le(std::string_view bytes) {
    // Looks at no more than the first 200 bytes, rounded down to an even count so that the bytes
    // form whole units.
    const std::size_t n = std::min<std::size_t>(bytes.size(), 200) & ~std::size_t{1};
    if (n < 4)
        return false;
    std::size_t zeros = 0;
    for (std::size_t i = 1; i < n; i += 2)
        zeros += bytes[i] == '\0' ? 1 : 0;
    // There are n / 2 odd bytes, so half of them is n / 4: with n = 200, 50 zeros are enough. This
    // leaves room for names in other scripts, whose high bytes are not zero.
    return zeros * 4 >= n; // at least half of the odd bytes
}

std::string NormaliseLineEnds(std::string text) {
    // Text without a carriage return goes back as it came, without building a second string.
    if (text.find('\r') == std::string::npos)
        return text;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            out += text[i];
            continue;
        }
        out += '\n';
        // Takes the "\n" of a "\r\n" pair along with its "\r", so the pair gives one line end;
        // "\r\r\n" gives two.
        if (i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
    }
    return out;
}

} // namespace

std::string_view SiteName(Site site) {
    switch (site) {
    case Site::PokerStars:
        return "PokerStars";
    case Site::Party:
        return "Party";
    case Site::FullTilt:
        return "FullTilt";
    case Site::Pacific:
        return "888";
    }
    // Reached only by a value outside the listed sites. The switch has no default, so compilers
    // can warn when a new Site lacks a name.
    return "";
}

std::string DecodeHistoryText(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF"))
        return NormaliseLineEnds(std::string(bytes.substr(3)));
    if (bytes.starts_with("\xFF\xFE"))
        return NormaliseLineEnds(FromUtf16Le(bytes.substr(2)));
    // The guess comes after both marks, because a mark settles the encoding even for text with few
    // zero bytes. Bytes that match none of the tests are kept unconverted.
    if (LooksLikeUtf16Le(bytes))
        return NormaliseLineEnds(FromUtf16Le(bytes));
    return NormaliseLineEnds(std::string(bytes));
}

std::optional<Money> ParseMoney(std::string_view text) {
    // The last two signs are single bytes: the euro in Windows-1252 and the pound in Latin-1, as
    // found in text that was kept unconverted. At most one sign is removed, so "$$5" fails at the
    // digit test below.
    for (std::string_view sign : {"$", "\xE2\x82\xAC", "\xC2\xA3", "\x80", "\xA3"}) {
        if (text.starts_with(sign)) {
            text.remove_prefix(sign.size());
            break;
        }
    }
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return std::nullopt;
    Money whole = 0;
    std::size_t i = 0;
    int digits = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ',') {
            // A thousands separator stands before a group of three digits.
            const std::string_view group = text.substr(i + 1, 3);
            // In "1,234.50" the comma at index 1 is followed by "234", and index 5 holds '.', so
            // it passes. "1,2345" fails because a fourth digit follows the group. A comma with no
            // digit before it fails too.
            if (digits == 0 || group.size() != 3 ||
                !std::ranges::all_of(group, [](char d) { return d >= '0' && d <= '9'; }) ||
                (i + 4 < text.size() && text[i + 4] != ',' && text[i + 4] != '.'))
                return std::nullopt;
            continue;
        }
        if (c < '0' || c > '9')
            break;
        // Twelve whole digits: sums over any hand stay far inside the range of Money.
        if (++digits > 12)
            return std::nullopt;
        whole = whole * 10 + (c - '0');
    }
    Money cents = 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        int decimals = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            if (++decimals > 2)
                return std::nullopt;
            cents = cents * 10 + (text[i] - '0');
        }
        // A single decimal counts tenths: "0.5" has read 5 and needs 50 hundredths.
        if (decimals == 1)
            cents *= 10;
    }
    // Whatever is left over, such as a currency code or a blank, makes the whole text invalid, so
    // callers must cut the amount out first.
    if (i != text.size())
        return std::nullopt;
    return whole * MoneyUnit + cents;
}

std::string MoneyText(Money amount) {
    std::string text;
    if (amount < 0) {
        text += '-';
        amount = -amount;
    }
    text += std::to_string(amount / MoneyUnit);
    const Money cents = amount % MoneyUnit;
    // Whole amounts get no decimals and a trailing zero is dropped: 50 cents give ".5", while 5
    // cents give ".05" because the tens digit is written even when it is zero.
    if (cents != 0) {
        text += '.';
        text += static_cast<char>('0' + cents / 10);
        if (cents % 10 != 0)
            text += static_cast<char>('0' + cents % 10);
    }
    return text;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    // Hand-history lines run some 30 to 60 characters: room for most hands without a count.
    lines.reserve(text.size() / 32 + 4);
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            // A final "\n" adds no empty line after it, but empty lines inside the text are kept:
            // "a\n\nb\n" gives "a", "" and "b".
            if (start < text.size())
                lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string_view SeatNameAtStart(std::string_view line, const std::vector<Seat>& seats,
                                 std::string_view separator) {
    std::string_view best;
    if (line.empty())
        return best;
    for (const Seat& seat : seats) {
        // The size test comes first for two reasons: it lets the longest match win, and it rules
        // out an empty name before front() is called on it. With seats "Al" and "Al: B", the line
        // "Al: B: folds" belongs to the second.
        if (seat.name.size() > best.size() && seat.name.front() == line.front() &&
            line.starts_with(seat.name) && line.substr(seat.name.size()).starts_with(separator))
            best = seat.name;
    }
    return best;
}

namespace {

// True when `text` starts with `prefix`; names are short, so a loop beats a call to memcmp.
bool StartsWithShort(std::string_view text, std::string_view prefix) {
    if (prefix.size() > text.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (text[i] != prefix[i])
            return false;
    }
    return true;
}

} // namespace

// Keeps a reference to the seats, and the bits are indexes into them, so the list must not change
// while this is in use. A mask has 32 bits; for a longer list no masks are made and the flag tells
// users to walk the seats.
SeatsByFirstByte::SeatsByFirstByte(const std::vector<Seat>& seats) : m_seats(seats) {
    if (seats.size() > 32) {
        m_everySeat = true;
        return;
    }
    for (std::size_t i = 0; i < seats.size(); ++i) {
        if (!seats[i].name.empty())
            m_byByte[static_cast<unsigned char>(seats[i].name.front())] |= std::uint32_t{1} << i;
    }
}

SeatNamesAtStart::SeatNamesAtStart(std::string_view line, const SeatsByFirstByte& seats)
    : m_line(line), m_seats(seats.seats()) {
    if (line.empty())
        return;
    // Returns false only when the array is full and a further name matches, which ends the search.
    // A seat that does not match returns true, so the walk goes on.
    auto take = [&](const std::string& name) {
        if (name.empty() || !StartsWithShort(line, name))
            return true;
        if (m_count == m_names.size()) {
            m_overflow = true;
            return false;
        }
        m_names[m_count++] = name;
        return true;
    };
    if (seats.EverySeat()) {
        for (const Seat& seat : m_seats) {
            if (!take(seat.name))
                return;
        }
        return;
    }
    // Only the seats whose names start with the line's first byte are looked at.
    for (std::uint32_t named = seats.Named(line.front()); named != 0; named &= named - 1) {
        if (!take(m_seats[static_cast<std::size_t>(std::countr_zero(named))].name))
            return;
    }
}

std::string_view SeatNamesAtStart::Followed(std::string_view separator) const {
    // The stored names are incomplete after an overflow and the longest could be among those left
    // out, so the slower search over the seats answers instead.
    if (m_overflow)
        return SeatNameAtStart(m_line, m_seats, separator);
    std::string_view best;
    for (std::size_t i = 0; i < m_count; ++i) {
        const std::size_t size = m_names[i].size();
        // The name is where the line starts: the rest of the line follows it.
        if (size > best.size() &&
            StartsWithShort(std::string_view(m_line.data() + size, m_line.size() - size),
                            separator))
            best = m_names[i];
    }
    return best;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view LeadingDigits(std::string_view text) {
    std::size_t n = 0;
    while (n < text.size() && IsDigit(text[n]))
        ++n;
    return text.substr(0, n);
}

// The limit of three digits keeps the value at 999 or less, so the sum cannot overflow. Leading
// zeros are accepted: "007" is 7.
std::optional<int> SmallNumber(std::string_view digits) {
    if (digits.empty() || digits.size() > 3)
        return std::nullopt;
    int value = 0;
    for (char c : digits) {
        if (!IsDigit(c))
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    while (!text.empty()) {
        // Trimming on each round swallows runs of blanks, so they make no empty words. It also
        // strips tabs at the edges, but only a blank separates: "a\tb" stays one word.
        text = Trim(text);
        const std::size_t blank = text.find(' ');
        if (!text.empty())
            words.push_back(text.substr(0, blank));
        if (blank == std::string_view::npos)
            break;
        text.remove_prefix(blank + 1);
    }
    return words;
}

std::optional<std::string> CardOf(std::string_view text) {
    std::string card;
    if (text.size() == 3 && text.starts_with("10"))
        card = std::string("T") + text[2];
    else if (text.size() == 2)
        card = std::string(text);
    else
        return std::nullopt;
    // Rank and suit are matched by letter case, so "AH" and "ah" are refused. Both routes above
    // leave exactly two characters, which makes the two index reads valid.
    if (std::string_view("23456789TJQKA").find(card[0]) == std::string_view::npos ||
        std::string_view("cdhs").find(card[1]) == std::string_view::npos)
        return std::nullopt;
    return card;
}

bool IsCurrencyCode(std::string_view word) {
    return word == "USD" || word == "EUR" || word == "GBP";
}

std::string CurrencyOfSign(std::string_view text) {
    if (text.starts_with("$"))
        return "USD";
    if (text.starts_with("\xE2\x82\xAC"))
        return "EUR";
    if (text.starts_with("\xC2\xA3"))
        return "GBP";
    return "";
}

bool PutsMoneyIn(ActionKind kind) {
    switch (kind) {
    case ActionKind::SmallBlind:
    case ActionKind::BigBlind:
    case ActionKind::DeadBlind:
    case ActionKind::Ante:
    case ActionKind::Call:
    case ActionKind::Bet:
    case ActionKind::Raise:
        return true;
    default:
        return false;
    }
}

// Each amount must be what the action itself added. A raise stored as the total raised to would
// count the player's earlier chips twice. For example, 10.50 put in and 0.50 returned make a pot
// of 10, which 9.50 won and 0.50 rake account for.
std::optional<std::string> CheckSums(const HandHistory& hand) {
    Money putIn = 0;
    Money back = 0;
    Money won = 0;
    for (const Action& action : hand.actions) {
        if (PutsMoneyIn(action.kind))
            putIn += action.amount;
        else if (action.kind == ActionKind::Returned)
            back += action.amount;
        else if (action.kind == ActionKind::Collects)
            won += action.amount;
    }
    const Money pot = putIn - back;
    if (won == 0)
        return "nobody won the pot";
    if (pot != won + hand.rake)
        return "the pot of " + MoneyText(pot) + " is not what was won (" + MoneyText(won) +
               ") plus the rake (" + MoneyText(hand.rake) + ")";
    // A total of zero stands for a hand that states none, so it is not compared.
    if (hand.totalPot != 0 && hand.totalPot != pot)
        return "the total pot " + MoneyText(hand.totalPot) + " is not the " + MoneyText(pot) +
               " put in";
    return std::nullopt;
}

HandReaderBase::HandReaderBase(Site site, std::string_view text, int firstLine,
                               std::span<const std::string_view> lines)
    : m_firstLine(firstLine),
      m_lines(lines.empty() ? SplitLines(text)
                            : std::vector<std::string_view>(lines.begin(), lines.end())) {
    // Afterwards the last line, if there is one, has text on it. A hand of nothing but blank lines
    // ends up with no lines, so readers must allow for an empty list.
    while (!m_lines.empty() && Trim(m_lines.back()).empty())
        m_lines.pop_back();
    m_result.hand.site = site;
    m_result.hand.firstLine = firstLine;
    // About one action a line, and at most ten seats: the lists are not grown step by step.
    m_result.hand.actions.reserve(m_lines.size());
    m_result.hand.seats.reserve(10);
}

void HandReaderBase::Fail(std::size_t index, std::string reason) {
    // The first verdict stands: later faults are often consequences of the first and would hide
    // its line and reason.
    if (m_stopped)
        return;
    m_stopped = true;
    m_result.status = ReadStatus::Damaged;
    m_result.reason = std::move(reason);
    m_result.line = LineNumber(index);
}

// Moves the result out, so the reader must not be used afterwards. If reading had already stopped,
// the earlier verdict is what comes back, even a skip.
ReadResult HandReaderBase::Damaged(std::size_t index, std::string reason) {
    Fail(index, std::move(reason));
    return std::move(m_result);
}

void HandReaderBase::Skip(std::string reason) {
    if (m_stopped)
        return;
    m_stopped = true;
    m_result.status = ReadStatus::Skipped;
    m_result.reason = std::move(reason);
}

// The reference is for filling in further fields at once; another AddAction may move the list and
// leave it dangling.
Action& HandReaderBase::AddAction(ActionKind kind, Street street, std::string_view player,
                                  Money amount, std::size_t index) {
    Action& action = m_result.hand.actions.emplace_back();
    action.kind = kind;
    action.street = street;
    action.player = player;
    action.amount = amount;
    action.line = LineNumber(index);
    return action;
}

// The pointer goes into the seat list and is valid only until a seat is added. If two seats share
// a name, the first is given.
const Seat* HandReaderBase::SeatOf(std::string_view name) const {
    for (const Seat& seat : m_result.hand.seats) {
        if (seat.name == name)
            return &seat;
    }
    return nullptr;
}

} // namespace veltrano::handhistory
