/*
 * Keeps a log of counted hands and brings it back into the tables. Record finds what a hand
 * changed by comparing the tables with the lengths Mark noted last, builds one hashed record in
 * m_record and writes it in one go. Replay runs the other way: ReadRecord parses and checks a
 * record, then Apply puts it over the tables. Replay has to come before Open, because Open takes
 * the tables as they stand as the point from which changes count, and replayed hands would
 * otherwise look new to Record.
 */
#include "db/HandJournal.h"

#include "base/Errors.h"
#include "db/GridFile.h"
#include "db/TextHash.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

namespace veltrano::db {

namespace {

// A record:
//   hand
//   games LIST LINE          (LIST 0 the dealer text's ids, 1 dealer keys, 2 file keys)
//   print HEX                (the print of the games line before it, when it has one)
//   row INDEX COUNT          then COUNT lines, the row's cells from column 0
//   profit ROW               (in the order the points were appended)
//   end HASH                 (FNV-1a of the record up to this line, 16 hex digits)
constexpr std::string_view RecordStart = "hand\n";

// The place in this array is the LIST digit written to the journal, so a new order here would send
// the lines of existing journals to the wrong lists.
std::array<const IndexedLineList*, 3> GamesLists(const DataTables& tables) {
    return {&tables.scannedgames, &tables.dealerkeys, &tables.handkeys};
}

std::array<IndexedLineList*, 3> GamesLists(DataTables& tables) {
    return {&tables.scannedgames, &tables.dealerkeys, &tables.handkeys};
}

// Fills from the last digit back, taking the low four bits each time, so leading zeros stay: 0x2a
// gives fourteen zeros and then "2a". ReadRecord relies on the fixed form, as it compares the
// texts and not the numbers.
std::string HashText(std::uint64_t hash) {
    std::string text(16, '0');
    for (std::size_t i = text.size(); i-- > 0; hash >>= 4)
        text[i] = "0123456789abcdef"[hash & 0xF];
    return text;
}

// Reads the journal's lines one by one.
class Lines {
public:
    explicit Lines(std::string_view text) : m_text(text) {}
    bool AtEnd() const { return m_at >= m_text.size(); }
    std::size_t Offset() const { return m_at; }
    // The next whole line (without its "\n"); nothing when the text ends before a line end.
    std::optional<std::string_view> Next() {
        // When no line end is left, m_at stays put, so the offset still points at the unfinished
        // line.
        const std::size_t end = m_text.find('\n', m_at);
        if (end == std::string_view::npos)
            return std::nullopt;
        const std::string_view line = m_text.substr(m_at, end - m_at);
        m_at = end + 1;
        return line;
    }

private:
    // A view, as are the lines handed out and the cells kept in a JournalRecord, so the text must
    // outlive them all.
    std::string_view m_text;
    std::size_t m_at = 0;
};

// The number has to take up the whole text: "12" gives 12, while "", "12 " and "+12" give nothing.
std::optional<long long> NumberAt(std::string_view text) {
    long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

struct Row {
    int index = 0;
    std::vector<std::string_view> cells;
};

struct GamesLine {
    int list = 0;
    std::string_view line;
    // 0 means that no print line followed the games line.
    std::uint32_t print = 0;
};

struct JournalRecord {
    std::vector<GamesLine> games;
    std::vector<Row> rows;
    std::vector<int> profits;
};

// The record starting at the reader's place; nothing when it is cut short or does not read.
std::optional<JournalRecord> ReadRecord(std::string_view text, Lines& lines) {
    const std::size_t start = lines.Offset();
    const auto first = lines.Next();
    // RecordStart carries its line end and Next leaves it off, hence the shorter comparison.
    if (!first || *first != RecordStart.substr(0, RecordStart.size() - 1))
        return std::nullopt;
    JournalRecord record;
    for (;;) {
        const std::size_t lineStart = lines.Offset();
        const auto line = lines.Next();
        if (!line)
            return std::nullopt;
        const std::size_t blank = line->find(' ');
        const std::string_view word = line->substr(0, blank);
        const std::string_view rest =
            blank == std::string_view::npos ? std::string_view{} : line->substr(blank + 1);
        if (word == "end") {
            // The hash covers the bytes from "hand" to the end of the line before this one, which
            // is what Record hashes before it adds the end line.
            const std::string_view body = text.substr(start, lineStart - start);
            if (rest != HashText(Fnv1a(body)))
                return std::nullopt;
            return record;
        }
        if (word == "games") {
            // For "games 0 123", rest is "0 123": one list digit, one blank, and the line from the
            // third character on, which may hold blanks of its own.
            const auto list = NumberAt(rest.substr(0, 1));
            if (!list || *list < 0 || *list > 2 || rest.size() < 2 || rest[1] != ' ')
                return std::nullopt;
            record.games.push_back({static_cast<int>(*list), rest.substr(2)});
        } else if (word == "print") {
            std::uint32_t print = 0;
            // A print belongs to the games line read last, so one that comes before any games line
            // makes the record unreadable.
            const auto [end, ec] =
                std::from_chars(rest.data(), rest.data() + rest.size(), print, 16);
            if (record.games.empty() || ec != std::errc() || end != rest.data() + rest.size())
                return std::nullopt;
            record.games.back().print = print;
        } else if (word == "row") {
            const std::size_t gap = rest.find(' ');
            const auto index = NumberAt(rest.substr(0, gap));
            const auto count =
                gap == std::string_view::npos ? std::nullopt : NumberAt(rest.substr(gap + 1));
            // The limits keep the cast to int in range and the row and cell counts bounded. Row 0
            // is refused because it holds the headers.
            if (!index || !count || *index < 1 || *index > 100'000'000 || *count < 1 ||
                *count > 1000)
                return std::nullopt;
            Row row;
            row.index = static_cast<int>(*index);
            // Cells are taken by count and not looked at, so an empty cell or one that says "end"
            // is read as content.
            for (long long c = 0; c < *count; ++c) {
                const auto cell = lines.Next();
                if (!cell)
                    return std::nullopt;
                row.cells.push_back(*cell);
            }
            record.rows.push_back(std::move(row));
        } else if (word == "profit") {
            const auto row = NumberAt(rest);
            if (!row || *row < 1 || *row > 100'000'000)
                return std::nullopt;
            record.profits.push_back(static_cast<int>(*row));
        } else {
            return std::nullopt;
        }
    }
}

// Applies a record over the tables; the reason when it does not fit them.
std::string Apply(const JournalRecord& record, DataTables& tables) {
    TextGrid& players = tables.spelardata;
    const int rowsBefore = players.RowCount();
    // Every row is checked before the first one is written, so a record that does not fit leaves
    // the tables as they were.
    for (const Row& row : record.rows) {
        if (static_cast<int>(row.cells.size()) != players.ColumnCount())
            return "a row of " + std::to_string(row.cells.size()) + " cells in a table of " +
                   std::to_string(players.ColumnCount()) + " columns";
        // Row 1 is left out because it takes the user's name, which may differ from the saved one.
        // Rows from rowsBefore on are new and have no saved name to compare.
        if (row.index < rowsBefore && row.index != 1) {
            // A row the saved set has already is the same player's, or one still unnamed.
            const std::string name = players.Cell(ColName, row.index);
            if (!name.empty() && name != row.cells[ColName])
                return "row " + std::to_string(row.index) + " holds '" + name + "', not '" +
                       std::string(row.cells[ColName]) + "'";
        }
    }
    for (const Row& row : record.rows) {
        // A row past the end makes the table longer: row 7 in a table of 5 rows gives 8 rows.
        if (row.index >= players.RowCount())
            players.SetRowCount(row.index + 1);
        for (int c = 0; c < players.ColumnCount(); ++c)
            players.SetCell(c, row.index, row.cells[static_cast<std::size_t>(c)]);
    }
    const auto lists = GamesLists(tables);
    for (const GamesLine& games : record.games) {
        IndexedLineList& list = *lists[static_cast<std::size_t>(games.list)];
        // The line has to be in its list before the print is recorded, since RecordHandPrint looks
        // up its index there and drops the print of an unknown line.
        if (!list.Contains(games.line))
            list.Append(games.line);
        if (games.print != 0)
            RecordHandPrint(tables, games.line, games.print);
    }
    // Comes after the rows are written, because AppendProfitPoint takes the point from the row's
    // profit cell.
    for (const int row : record.profits) {
        if (row < players.RowCount())
            AppendProfitPoint(tables, row);
    }
    return {};
}

} // namespace

// Applies the records in file order, which matters because a later record holds the whole row
// again and overwrites the earlier state. The loop ends at the end of the text or at the first
// record that does not read or does not fit.
HandJournal::Replayed HandJournal::Replay(const std::filesystem::path& file, DataTables& tables) {
    Replayed replayed;
    std::error_code missing;
    if (!std::filesystem::exists(file, missing))
        return replayed; // no journal: nothing was counted after the last save
    std::string text;
    try {
        text = ReadWholeFile(file);
    } catch (const FileError& error) {
        replayed.trouble = error.what();
        return replayed;
    }
    Lines lines(text);
    while (!lines.AtEnd()) {
        const std::size_t at = lines.Offset();
        const std::optional<JournalRecord> record = ReadRecord(text, lines);
        if (!record) {
            // The hand being written when the program stopped ends the journal; anything after
            // a record that does not read is damage.
            if (text.find(RecordStart, at + 1) != std::string::npos)
                replayed.trouble =
                    "a damaged record after " + std::to_string(replayed.hands) + " hands";
            break;
        }
        // Without a games line nothing tells whether the saved set has the hand, so the record is
        // passed over and counted neither as applied nor as skipped.
        if (record->games.empty())
            continue;
        const GamesLine& first = record->games.front();
        // The first games line stands for the whole hand. Applying a hand that is already held
        // would give its players a second profit point.
        if (GamesLists(tables)[static_cast<std::size_t>(first.list)]->Contains(first.line)) {
            ++replayed.skipped;
            continue;
        }
        if (std::string misfit = Apply(*record, tables); !misfit.empty()) {
            replayed.trouble = "a record that does not fit the data files (" + misfit + ")";
            break;
        }
        ++replayed.hands;
    }
    return replayed;
}

void HandJournal::Open(const std::filesystem::path& file, const DataTables& tables) {
    // Any journal opened before is let go first, so the same object can be pointed at another
    // file.
    m_out.close();
    m_file = file;
    m_out.open(file, std::ios::binary | std::ios::app);
    if (!m_out)
        throw FileError(file.string() + ": cannot be opened for writing");
    Mark(tables);
}

void HandJournal::Mark(const DataTables& tables) {
    const auto lists = GamesLists(tables);
    for (std::size_t i = 0; i < lists.size(); ++i)
        m_games[i] = lists[i]->Count();
    m_playerRows = tables.spelardata.RowCount();
}

// Must run after the hand is fully counted, with its prints recorded and the hand table and
// activeplayers still describing it, since all of these are read here. Without an open journal it
// does nothing.
void HandJournal::Record(const DataTables& tables) {
    if (!m_out.is_open())
        return;
    m_record.assign(RecordStart);
    const auto lists = GamesLists(tables);
    bool anyGame = false;
    for (std::size_t i = 0; i < lists.size(); ++i) {
        for (std::size_t n = m_games[i]; n < lists[i]->Count(); ++n) {
            m_record += "games ";
            m_record += static_cast<char>('0' + i);
            m_record += ' ';
            m_record += lists[i]->Line(n);
            m_record += '\n';
            // The print goes right after its own line, as ReadRecord gives it to the last games
            // line. 0 stands for no print and is not written.
            if (const std::uint32_t print = HandPrintOf(tables, lists[i]->Line(n)); print != 0) {
                // A 32-bit value has at most 8 hex digits, so to_chars cannot run out of room
                // here.
                char hex[9];
                const auto end = std::to_chars(std::begin(hex), std::end(hex), print, 16).ptr;
                m_record += "print ";
                m_record.append(hex, end);
                m_record += '\n';
            }
            anyGame = true;
        }
    }
    if (!anyGame)
        return; // no hand was counted since the last record

    // The rows a hand touches: its players' (the hand table's and those who acted), the user's
    // row, which takes his name, and every row added since the last record.
    const TextGrid& players = tables.spelardata;
    std::vector<int> rows{1};
    const TextGrid& hand = tables.tempspelardata;
    TextGrid::CellBuffer buffer;
    // A name the player table lacks gives row 0, which is dropped when the rows are written.
    for (int r = 1; r < hand.RowCount(); ++r)
        rows.push_back(FindPlayerRow(tables, hand.CellText(ColName, r, buffer)));
    std::vector<int> profits;
    // Profit rows are kept apart from the row list, since that one gets sorted and freed of
    // duplicates while the points keep the order of activeplayers.
    for (const std::string& name : tables.activeplayers) {
        const int row = FindPlayerRow(tables, name);
        rows.push_back(row);
        if (row >= 1)
            profits.push_back(row);
    }
    // With 5 rows at the last record and 7 now, rows 5 and 6 are added, whether or not they belong
    // to this hand's players.
    for (int r = std::min(m_playerRows, players.RowCount()); r < players.RowCount(); ++r)
        rows.push_back(r);
    // A player is often found in several of the sources above; unique only drops neighbours, so
    // the sort has to come first.
    std::ranges::sort(rows);
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (const int row : rows) {
        if (row < 1 || row >= players.RowCount())
            continue;
        m_record +=
            "row " + std::to_string(row) + ' ' + std::to_string(players.ColumnCount()) + '\n';
        for (int c = 0; c < players.ColumnCount(); ++c) {
            m_record += players.CellText(c, row, buffer);
            m_record += '\n';
        }
    }
    for (const int row : profits)
        m_record += "profit " + std::to_string(row) + '\n';
    // The right side is worked out before anything is appended, so the hash does not cover the end
    // line itself.
    m_record += "end " + HashText(Fnv1a(m_record)) + '\n';
    // The record goes out as one block and is flushed at once, so a hand does not wait in the
    // stream's buffer for the next one.
    m_out.write(m_record.data(), static_cast<std::streamsize>(m_record.size()));
    m_out.flush();
    if (!m_out)
        throw FileError(m_file.string() + ": cannot be written");
    // Reached only after a good write: when the write throws, the old marks stay and the hand's
    // changes still count as unrecorded.
    Mark(tables);
}

// To be called after the save and not before it, since the emptied records are the only other copy
// of those hands. The file is reopened with trunc, and later records go on from the new marks.
void HandJournal::Clear(const DataTables& tables) {
    if (!m_out.is_open())
        return;
    m_out.close();
    m_out.open(m_file, std::ios::binary | std::ios::trunc);
    if (!m_out)
        throw FileError(m_file.string() + ": cannot be emptied");
    Mark(tables);
}

} // namespace veltrano::db
