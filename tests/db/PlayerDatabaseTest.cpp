#include "db/PlayerDatabase.h"

#include "base/Errors.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace veltrano::db {
namespace {

// Adds a player row the way the database grows: one more row, name in its cell.
int AddRow(TextGrid& grid, const std::string& name) {
    grid.SetRowCount(grid.RowCount() + 1);
    grid.SetCell(ColName, grid.RowCount() - 1, name);
    return grid.RowCount() - 1;
}

TEST(PlayerDatabase, TablesStartWithTheirSizesAndHeaders) {
    DataTables tables;
    WriteHeaders(tables);
    EXPECT_EQ(tables.spelardata.ColumnCount(), 31);
    EXPECT_EQ(tables.spelardata.RowCount(), 2);
    EXPECT_EQ(tables.tempspelardata.ColumnCount(), 25);
    EXPECT_EQ(tables.newgraphprofit.ColumnCount(), 1);
    EXPECT_EQ(tables.newgraphprofit.RowCount(), 1);
    EXPECT_EQ(tables.spelardata.Cell(0, 0), "");
    EXPECT_EQ(tables.spelardata.Cell(1, 0), "Namn");
    EXPECT_EQ(tables.spelardata.Cell(20, 0), "#Wins");
    EXPECT_EQ(tables.spelardata.Cell(30, 0), "R-Hands");
    EXPECT_EQ(tables.tempspelardata.Cell(14, 0), "F-CNR");
    EXPECT_EQ(tables.tempspelardata.Cell(24, 0), "Havetocall");
}

TEST(PlayerDatabase, FindRowRules) {
    DataTables tables;
    WriteHeaders(tables);
    AddRow(tables.spelardata, "Bob");
    AddRow(tables.spelardata, "alice");
    const int lastBob = AddRow(tables.spelardata, "Bob");
    AddRow(tables.spelardata, "");

    EXPECT_EQ(FindPlayerRow(tables, "Bob"), lastBob) << "the last of two rows wins";
    EXPECT_EQ(FindPlayerRow(tables, "bob"), 0) << "names are compared case-sensitively";
    EXPECT_EQ(FindPlayerRow(tables, "Alice"), 0);
    EXPECT_EQ(FindPlayerRow(tables, ""), 0) << "empty names are never found";
    EXPECT_EQ(FindPlayerRow(tables, "Namn"), 0) << "the header row is not searched";

    // Renaming the last Bob makes the earlier one the answer again.
    tables.spelardata.SetCell(ColName, lastBob, "Carl");
    EXPECT_EQ(FindPlayerRow(tables, "Bob"), 2);
    EXPECT_EQ(FindPlayerRow(tables, "Carl"), lastBob);
    // Cutting rows off drops them from the lookup.
    tables.spelardata.SetRowCount(3);
    EXPECT_EQ(FindPlayerRow(tables, "Carl"), 0);
    EXPECT_EQ(FindPlayerRow(tables, "alice"), 0);
    EXPECT_EQ(FindPlayerRow(tables, "Bob"), 2);
}

TEST(PlayerDatabase, IndexedLookupAgreesWithAWalk) {
    std::mt19937 random(7);
    TextGrid grid(3, 2);
    grid.IndexColumn(ColName);
    auto walk = [&](const std::string& name) {
        for (int r = grid.RowCount() - 1; r >= 1; --r) {
            if (grid.Cell(ColName, r) == name)
                return r;
        }
        return 0;
    };
    // Enough names for the index to grow and for runs of colliding slots to be cut by removals;
    // names that read as numbers are kept as numbers by the grid and must be found all the same.
    std::vector<std::string> names = {"", "7", "007", "-0", "-12", "1073741824"};
    for (char c = 'a'; c <= 'z'; ++c)
        names.emplace_back(1, c);
    for (int step = 0; step < 20000; ++step) {
        const std::string& name = names[random() % names.size()];
        switch (random() % 4) {
        case 0:
            AddRow(grid, name);
            break;
        case 1:
            grid.SetCell(ColName, static_cast<int>(random() % grid.RowCount()), name);
            break;
        case 2:
            if (random() % 16 == 0)
                grid.SetRowCount(static_cast<int>(random() % grid.RowCount()) + 1);
            break;
        default:
            break;
        }
        int firstEmpty = -1;
        for (int r = 0; r < grid.RowCount() && firstEmpty < 0; ++r) {
            if (grid.Cell(ColName, r).empty())
                firstEmpty = r;
        }
        ASSERT_EQ(grid.FindFirstEmptyRow(ColName), firstEmpty) << "step " << step;
        for (const std::string& probe : names) {
            if (probe.empty())
                continue;
            const int found = grid.FindLastRow(ColName, probe, 1);
            ASSERT_EQ(found < 0 ? 0 : found, walk(probe)) << "step " << step << " " << probe;
        }
    }
}

TEST(TextGrid, EveryTextReadsBackAsWrittenAndOnlyPlainWholeNumbersReadAsNumbers) {
    struct Case {
        const char* text;
        std::optional<long long> number;
    };
    const Case cases[] = {
        {"0", 0},
        {"17", 17},
        {"-2", -2},
        {"1073741823", 1073741823},
        {"-1073741824", -1073741824},
        {"1073741824", std::nullopt}, // beyond what a cell keeps as a number: kept as text
        {"99999999999", std::nullopt},
        {"-0", std::nullopt},
        {"007", std::nullopt},
        {"+5", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"2.5", std::nullopt},
        {"-", std::nullopt},
        {"Namn", std::nullopt},
        {"", std::nullopt},
    };
    TextGrid grid(2, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        for (const char* before : {"", "12", "some text"}) {
            grid.SetCell(1, 2, before);
            grid.SetCell(1, 2, c.text);
            EXPECT_EQ(grid.Cell(1, 2), c.text);
            EXPECT_EQ(grid.WholeNumber(1, 2), c.number);
            EXPECT_EQ(grid.CellIsEmpty(1, 2), std::string_view(c.text).empty());
        }
    }
    grid.SetWholeNumber(0, 0, 1LL << 40);
    EXPECT_EQ(grid.Cell(0, 0), "1099511627776");
    grid.SetWholeNumber(0, 0, -3);
    EXPECT_EQ(grid.Cell(0, 0), "-3");

    // A counter steps in place in a cell holding a number or nothing, never in one holding text
    // or past what a cell keeps as a number.
    TextGrid counters(3, 2);
    counters.IndexColumn(2);
    EXPECT_TRUE(counters.AddWholeNumber(0, 1, 0));
    EXPECT_EQ(counters.Cell(0, 1), "0");
    EXPECT_TRUE(counters.AddWholeNumber(0, 1, -7));
    EXPECT_TRUE(counters.AddWholeNumber(0, 1, 3));
    EXPECT_EQ(counters.Cell(0, 1), "-4");
    counters.SetCell(1, 1, "2.5");
    EXPECT_FALSE(counters.AddWholeNumber(1, 1, 1));
    EXPECT_EQ(counters.Cell(1, 1), "2.5");
    counters.SetCell(0, 0, "1073741823");
    EXPECT_FALSE(counters.AddWholeNumber(0, 0, 1));
    EXPECT_EQ(counters.Cell(0, 0), "1073741823");
    EXPECT_FALSE(counters.AddWholeNumber(2, 1, 1)) << "the key column is indexed text";
    EXPECT_FALSE(counters.AddWholeNumber(3, 1, 1)) << "outside the grid";

    // Appending to a number makes text of it; a long series grows in place and reads whole.
    grid.SetCell(0, 1, "5");
    grid.AppendToCell(0, 1, "0");
    EXPECT_EQ(grid.WholeNumber(0, 1), 50);
    grid.AppendToCell(0, 1, " ");
    EXPECT_EQ(grid.Cell(0, 1), "50 ");
    std::string series = "50 ";
    for (int i = 0; i < 500; ++i) {
        const std::string point = std::to_string(i * 7 - 900) + " ";
        grid.AppendToCell(0, 1, point);
        series += point;
    }
    EXPECT_EQ(grid.Cell(0, 1), series);

    // Growing and narrowing keep the cells that stay.
    TextGrid copy = grid;
    EXPECT_EQ(copy, grid);
    copy.SetColumnCount(5);
    copy.SetColumnCount(2);
    EXPECT_EQ(copy, grid);
    copy.SetColumnCount(1);
    EXPECT_EQ(copy.Cell(0, 1), series);
    EXPECT_EQ(copy.Cell(1, 1), "");
}

// A grid's stored text: kept inside up to 15 bytes, on the heap beyond, and right across the
// border, when copied or moved, and when what it takes in is a piece of itself.
TEST(CompactText, HoldsEveryTextAcrossTheInsideBorder) {
    const std::string sizes[] = {"",
                                 "a",
                                 std::string(14, 'b'),
                                 std::string(15, 'c'),
                                 std::string(16, 'd'),
                                 std::string(300, 'e')};
    for (const std::string& first : sizes) {
        for (const std::string& second : sizes) {
            SCOPED_TRACE(std::to_string(first.size()) + " then " + std::to_string(second.size()));
            CompactText text(first);
            EXPECT_EQ(text.View(), first);
            text.Append(second, 3);
            EXPECT_EQ(text.View(), first + second);
            EXPECT_GE(text.capacity(), text.size());
            const CompactText copy = text;
            CompactText moved = std::move(text);
            EXPECT_EQ(copy.View(), first + second);
            EXPECT_EQ(moved.View(), first + second);
            moved.Assign(second);
            EXPECT_EQ(moved.View(), second);
            moved = copy;
            EXPECT_EQ(moved.View(), copy.View());
        }
    }

    CompactText self("0123456789abcdefghij");
    self.Append(self.View().substr(2, 5), 0); // no room: the piece is copied before its block goes
    EXPECT_EQ(self.View(), "0123456789abcdefghij23456");
    self.Assign(self.View().substr(10)); // fits: the text moves down within its block
    EXPECT_EQ(self.View(), "abcdefghij23456");
    self.Assign(std::string(40, 'x'));
    const std::size_t room = self.capacity();
    self.Clear();
    EXPECT_EQ(self.View(), "");
    EXPECT_EQ(self.capacity(), room) << "Clear keeps the block for the next text";
    self.Release();
    EXPECT_EQ(self.capacity(), 15U);
}

TEST(PlayerDatabase, FindOrAddFillsTheFirstEmptyNameCell) {
    DataTables tables;
    WriteHeaders(tables);
    // Row 1 is the user's row and has no name yet: the new player goes there.
    EXPECT_EQ(FindOrAddPlayerRow(tables, "Bob"), 1);
    EXPECT_EQ(tables.spelardata.RowCount(), 3);
    EXPECT_EQ(tables.spelardata.Cell(ColName, 2), "");
    EXPECT_EQ(tables.spelardata.Cell(ColTag, 2), "0");
    // The next one fills the empty last row.
    EXPECT_EQ(FindOrAddPlayerRow(tables, "Ann"), 2);
    EXPECT_EQ(tables.spelardata.RowCount(), 4);
    EXPECT_EQ(FindOrAddPlayerRow(tables, "Ann"), 2) << "a known player is not added again";
    EXPECT_EQ(tables.spelardata.RowCount(), 4);
    EXPECT_EQ(FindOrAddPlayerRow(tables, ""), 0);
    EXPECT_EQ(tables.spelardata.RowCount(), 4);
    // The user's name, once read, overwrites row 1.
    tables.spelardata.SetCell(ColName, 1, "Me");
    EXPECT_EQ(FindPlayerRow(tables, "Bob"), 0);

    EXPECT_EQ(FindOrAddHandRow(tables, "Zed"), 1);
    EXPECT_EQ(FindHandRow(tables, "Zed"), 1);
}

TEST(PlayerDatabase, NumbersReadEmptyAsZeroAndFailOnText) {
    DataTables tables;
    WriteHeaders(tables);
    EXPECT_EQ(GetPlayerNumber(tables, ColGames, 1), 0);
    EXPECT_EQ(tables.spelardata.Cell(ColGames, 1), "0") << "a read empty cell becomes 0";
    SetPlayerNumber(tables, ColProfit, 1, -2.5);
    EXPECT_EQ(tables.spelardata.Cell(ColProfit, 1), "-2.5");
    EXPECT_EQ(GetPlayerNumber(tables, ColProfit, 1), -2.5);
    EXPECT_THROW(GetPlayerNumber(tables, ColProfit, 0), ConversionError) << "a header";
    SetHandNumber(tables, HandColHaveToCall, 1, 4);
    EXPECT_EQ(GetHandNumber(tables, HandColHaveToCall, 1), 4);
}

TEST(PlayerDatabase, ProfitSeries) {
    DataTables tables;
    WriteHeaders(tables);
    AppendProfitPoint(tables, 0);
    EXPECT_EQ(tables.newgraphprofit.RowCount(), 1) << "row 0 has no series";

    FindOrAddPlayerRow(tables, "Me");
    FindOrAddPlayerRow(tables, "Bob");
    FindOrAddPlayerRow(tables, "Ann"); // rows 1, 2, 3; row 4 is empty, so 5 rows
    SetPlayerNumber(tables, ColProfit, 3, 12.5);
    AppendProfitPoint(tables, 3);
    ASSERT_EQ(tables.newgraphprofit.RowCount(), 5);
    EXPECT_EQ(tables.newgraphprofit.Cell(0, 1), " 0 ");
    EXPECT_EQ(tables.newgraphprofit.Cell(0, 4), " 0 ");
    EXPECT_EQ(tables.newgraphprofit.Cell(0, 3), " 0 12.5 ");
    SetPlayerNumber(tables, ColProfit, 3, 20);
    AppendProfitPoint(tables, 3);
    EXPECT_EQ(tables.newgraphprofit.Cell(0, 3), " 0 12.5 20 ");
    ResetProfitSeries(tables, 3);
    EXPECT_EQ(tables.newgraphprofit.Cell(0, 3), " 0 ");
}

TEST(PlayerDatabase, GameIdsAreCountedOnce) {
    DataTables tables;
    EXPECT_EQ(GameIdOf("Dealer: Game #1234567890123456 starts."), "123456789012");
    EXPECT_EQ(GameIdOf("#42"), "42");
    EXPECT_EQ(GameIdOf("no hash here at all"), "no hash here");

    EXPECT_TRUE(IsNewGame(tables, "Game #1234567890123 starts"));
    EXPECT_FALSE(IsNewGame(tables, "Game #1234567890124 starts"))
        << "ids sharing their first 12 characters are one hand";
    EXPECT_TRUE(IsNewGame(tables, "Game #99"));
    EXPECT_EQ(tables.scannedgames.Lines(), (LineList{"123456789012", "99"}));
    EXPECT_EQ(tables.newgamesscanned, (LineList{"123456789012", "99"}));
}

TEST(IndexedLineList, KnowsEveryLineItHoldsInOrderLongOnesToo) {
    IndexedLineList list;
    std::vector<std::string> lines;
    for (int i = 0; i < 5000; ++i)
        lines.push_back(HandKey(i % 2 == 0 ? 'S' : DealerSite, std::to_string(i * 7919)));
    lines.emplace_back("");
    lines.emplace_back("a line longer than twelve bytes");
    lines.emplace_back(lines[3]); // a line held twice stays twice in the list
    for (const std::string& line : lines)
        list.Append(line);
    EXPECT_EQ(list.Lines(), lines);
    for (const std::string& line : lines)
        EXPECT_TRUE(list.Contains(line)) << line;
    EXPECT_FALSE(list.Contains(HandKey('S', "7919")));
    EXPECT_FALSE(list.Contains("a line longer than twelve"));
    list.Assign({"x"});
    EXPECT_EQ(list.Count(), 1U);
    EXPECT_FALSE(list.Contains(lines[0]));
    EXPECT_TRUE(list.Contains("x"));
}

TEST(LineStore, SplitsLikeATextControl) {
    LineStore lines;
    lines.AddText("a\r\nb\nc\r\n");
    ASSERT_EQ(lines.Count(), 4u) << "a text ending with a break has an empty last line";
    EXPECT_EQ(lines.Line(0), "a");
    EXPECT_EQ(lines.Line(2), "c");
    EXPECT_EQ(lines.Line(3), "");
    EXPECT_EQ(lines.Line(4), "");

    lines.Clear();
    lines.AddText("");
    EXPECT_EQ(lines.Count(), 1u);

    lines.Clear();
    lines.AddText(std::string_view("one\rtwo\0three", 13));
    ASSERT_EQ(lines.Count(), 2u) << "the text ends at its first zero";
    EXPECT_EQ(lines.Line(1), "two");

    lines.SetLine(0, "changed and longer");
    lines.SetLine(0, "again");
    EXPECT_EQ(lines.Line(0), "again");
    EXPECT_EQ(lines.Line(1), "two");
    EXPECT_EQ(lines.Text(), "again\r\ntwo");
}

// Long random texts with breaks at every place a word of eight bytes can have them: the lines
// are those of a plain walk over the bytes.
TEST(LineStore, LongTextsSplitAsByteByByte) {
    std::mt19937 rng(11);
    const std::string alphabet = "ab \r\n\r\n\t\x0b\x0c\x8a\x8d";
    for (int round = 0; round < 200; ++round) {
        std::string text(rng() % 300, 'x');
        const unsigned breaks = rng() % 4; // from none at all to one byte in two
        for (char& c : text) {
            if (breaks > 0 && rng() % (2 * breaks + 1) == 0)
                c = alphabet[rng() % alphabet.size()];
        }
        std::vector<std::string> expected{""};
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] != '\r' && text[i] != '\n') {
                expected.back() += text[i];
                continue;
            }
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            expected.emplace_back();
        }
        LineStore lines;
        lines.AddText(text);
        ASSERT_EQ(lines.Count(), expected.size()) << "round " << round;
        for (std::size_t l = 0; l < expected.size(); ++l)
            ASSERT_EQ(lines.Line(l), expected[l]) << "round " << round << " line " << l;
    }
}

// A control's text as it grows, is cut at the front, gets a zero byte or is replaced, with
// lines rewritten between reads now and then: ReplaceText keeps the lines Clear and AddText
// would make.
TEST(LineStore, ReplacedTextsSplitAsAFreshStore) {
    std::mt19937 rng(5);
    const std::string alphabet = "ab\r\n\r\nx";
    auto piece = [&](std::size_t length) {
        std::string text;
        for (std::size_t i = 0; i < length; ++i)
            text += alphabet[rng() % alphabet.size()];
        return text;
    };
    for (int round = 0; round < 100; ++round) {
        LineStore lines;
        std::string text;
        for (int read = 0; read < 40; ++read) {
            switch (rng() % 8) {
            case 0: // new text altogether
                text = piece(rng() % 40);
                break;
            case 1: // the oldest lines cut off
                text.erase(0, std::min<std::size_t>(text.size(), rng() % 5));
                break;
            case 2: // a zero byte somewhere after the text read before
                text += piece(rng() % 3) + std::string(1, '\0') + piece(rng() % 3);
                break;
            default: // grown at the end, often by nothing or by half a CR LF
                text += piece(rng() % 4);
                break;
            }
            if (rng() % 10 == 0 && lines.Count() > 0)
                lines.SetLine(rng() % lines.Count(), "rewritten");
            lines.ReplaceText(text);
            LineStore fresh;
            fresh.AddText(text);
            ASSERT_EQ(lines.Count(), fresh.Count()) << "round " << round << " read " << read;
            for (std::size_t l = 0; l < fresh.Count(); ++l)
                ASSERT_EQ(lines.Line(l), fresh.Line(l))
                    << "round " << round << " read " << read << " line " << l;
        }
    }
}

} // namespace
} // namespace veltrano::db
