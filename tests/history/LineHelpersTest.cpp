/*
 * Checks the text helpers that read a table's dealer lines. Lines are addressed from the end, so
 * the newest is 1, and a number outside the store gives an empty or zero result and leaves edits
 * without effect. A name is cut from a line with the help of a keyword, and the row helpers use
 * that name to find or add a player. The list and game-id helpers remember what was seen, so their
 * answers depend on earlier calls on the same tables.
 */
#include "history/LineHelpers.h"

#include "base/Errors.h"
#include "db/LineStore.h"
#include "db/PlayerDatabase.h"

#include <gtest/gtest.h>

namespace veltrano::history {
namespace {

using capture::RoomFamily;

db::LineStore Store(std::string_view text) {
    db::LineStore lines;
    lines.AddText(text);
    return lines;
}

TEST(LineHelpers, LinesAreNumberedFromTheEnd) {
    const db::LineStore lines = Store("a Game #1\r\nb\r\nc\r\n");
    const struct {
        int n;
        const char* line;
        int hasGame;
    } cases[] = {
        {1, "", 0},          // the text ends with a break: line 1 is the empty last line
        {2, "c", 0},         //
        {4, "a Game #1", 3}, // line count: the first line
        {5, "", 0},          // above the count: absent
        {0, "", 0},          // at or past the end: empty
        {-3, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(LineAt(lines, c.n), c.line);
        // Positions count from 1, which leaves 0 free to mean not found: in "a Game #1" the
        // keyword starts at the third character.
        EXPECT_EQ(LineHasKeyword(lines, "Game #", c.n), c.hasGame);
    }
    EXPECT_EQ(LineHasKeyword(lines, "", 4), 0) << "an empty keyword never occurs";
    EXPECT_TRUE(LineBeginsWith(lines, "a ", 4));
    EXPECT_FALSE(LineBeginsWith(lines, "", 4));
    EXPECT_FALSE(LineBeginsWith(lines, "Game", 4));
}

// The name runs from the character after the first blank to the one two before the keyword, the
// one between being taken for a blank. In "Dealer: Bob calls" the first blank is character 8 and
// the keyword starts at 13, so characters 9 to 11 are kept. If the end falls before the start, the
// name is empty.
TEST(LineHelpers, NameCut) {
    const struct {
        const char* line;
        const char* keyword;
        const char* name;
    } cases[] = {
        {"> Bob folded", "folded", "Bob"},
        {"Dealer: Bob calls $2", "calls", "Bob"},
        {"Dealer: Mary Ann calls $2", "calls", "Mary Ann"},
        {"Dealer: Bob  calls", "calls", "Bob "}, // only the one blank before it goes
        {"Dealer: Bobcalls", "calls", "Bo"},     // two characters before the keyword
        {"Dealer: calls", "calls", ""},          // the keyword right after the blank
        {"Dealer: Bob", "calls", ""},            // no keyword
        {"Bobfolds x", "folds", ""},             // the keyword before the first blank
        {"Bob_folds", "folds", "Bob"},           // no blank: from the line's start
        {"x Ann (12)", "(", "Ann"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(CutName(c.line, c.keyword), c.name);
    }
}

TEST(LineHelpers, Amounts) {
    const struct {
        RoomFamily family;
        // The Paradise rows split the literal after \xBB because a hex escape takes in every hex
        // digit that follows, and the D, e and a of "Dealer" are such digits.
        const char* line;
        int playmoney;
        // Money paid in is negative and money won is positive: a call of $2 gives -2, a win of
        // $1,234.50 gives 1234.5 with the comma dropped.
        double amount;
    } cases[] = {
        {RoomFamily::Party, "Dealer: Bob calls $2", 0, -2},
        {RoomFamily::Party, "Dealer: Alice wins $1,234.50", 0, 1234.5},
        {RoomFamily::Party, "Dealer: Alice wins 7.5.0", 1, 7.5},
        {RoomFamily::Party, "Dealer: Bob raises to $6 (all-in)", 0, -6},
        {RoomFamily::Party, "Dealer: Bob posts big blind [$2].", 0, -2},
        {RoomFamily::Party, "Dealer: Cid2 folds", 0, 0}, // a digit, but no "$"
        {RoomFamily::Party, "Dealer: Cid2 folds", 1, 2}, // play money counts
        {RoomFamily::Party, "Dealer: Cid checks", 0, 0}, // no digit at all
        {RoomFamily::Prima, "> Bob called 10", 1, -10},
        {RoomFamily::Prima, "> Ann went all-in 200", 1, -200},
        {RoomFamily::Prima, "> Bob bet for 10", 0, 0}, // no "$", play money off
        {RoomFamily::Prima, "> Bob2 wins 50", 1, 50},  // after the keyword
        {RoomFamily::Paradise,
         "\xBB"
         "Dealer: Bob calls2",
         1, -2},
        {RoomFamily::Paradise,
         "\xBB"
         "Dealer: Bob7 #3 wins $5 (12)",
         0, 12}, // "#": from "("
        {RoomFamily::Paradise,
         "\xBB"
         "Dealer: Bob (22)",
         1, 22},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const db::LineStore lines = Store(c.line);
        EXPECT_EQ(LineAmount(lines, c.family, c.playmoney, 1), c.amount);
    }
}

TEST(LineHelpers, DigitsAreLookedForInTheFirst99CharactersAfterTheKeyword) {
    // "wins " takes positions 1 to 5 of the text from the keyword on.
    const db::LineStore at99 = Store("Bob wins " + std::string(93, 'x') + "7");
    EXPECT_EQ(LineAmount(at99, RoomFamily::Party, 1, 1), 7);
    const db::LineStore at100 = Store("Bob wins " + std::string(94, 'x') + "7");
    EXPECT_EQ(LineAmount(at100, RoomFamily::Party, 1, 1), 0);
    EXPECT_EQ(LineAmount(Store("nothing"), RoomFamily::Party, 1, 5), 0) << "absent line";
}

TEST(LineHelpers, AmountThatIsNoNumberThrows) {
    for (const char* line : {"Dealer: Bob calls $2abc", "Dealer: Bob wins $5-", "x wins 1e999"}) {
        SCOPED_TRACE(line);
        // 1e999 fits no double. Play money is on so that this line, which has no dollar sign, gets
        // as far as having its number read.
        EXPECT_THROW(LineAmount(Store(line), RoomFamily::Party, 1, 1), ConversionError);
    }
    // With play money off a line without "$" is 0 before its digits are read.
    EXPECT_EQ(LineAmount(Store("Dealer: Bob calls 2abc"), RoomFamily::Party, 0, 1), 0);
}

TEST(LineHelpers, EditingLines) {
    db::LineStore lines = Store("a It's yours, b It's yours,\r\nlast");
    // Both occurrences go, not just the first. The blank in front of b stays, as it is not part of
    // the removed text.
    RemoveFromLine(lines, 2, " It's yours,");
    EXPECT_EQ(LineAt(lines, 2), "a b");
    AppendTextToLine(lines, 1, " (12)");
    EXPECT_EQ(LineAt(lines, 1), "last (12)");
    AppendAmountToLine(lines, 2, 2.5);
    AppendAmountToLine(lines, 2, -4);
    EXPECT_EQ(LineAt(lines, 2), "a b2.5-4");
    AppendTextToLine(lines, 0, "x");
    AppendTextToLine(lines, 3, "x");
    RemoveFromLine(lines, 7, "a");
    EXPECT_EQ(lines.Count(), 2u);
    EXPECT_EQ(lines.Text(), "a b2.5-4\r\nlast (12)") << "lines outside the store stay untouched";
}

TEST(LineHelpers, NameLists) {
    db::DataTables tables;
    AddActivePlayer(tables, "Ann");
    AddActivePlayer(tables, "Bob");
    AddActivePlayer(tables, "Ann");
    EXPECT_EQ(tables.activeplayers, db::LineList({"Ann", "Bob"}));
    AddScannedPlayer(tables, "Ann");
    EXPECT_EQ(tables.scannedplayers, db::LineList({"Ann"}));

    // Of two equal lines in a row only the first goes.
    tables.scannedplayers = {"Ann", "Ann", "Bob", "Ann"};
    RemoveScannedPlayer(tables, "Ann");
    EXPECT_EQ(tables.scannedplayers, db::LineList({"Ann", "Bob"}));
    tables.assumedplayers = {"Bob", "Ann", "Cid"};
    RemoveAssumedPlayer(tables, "Ann");
    RemoveAssumedPlayer(tables, "Dan");
    EXPECT_EQ(tables.assumedplayers, db::LineList({"Bob", "Cid"}));
}

TEST(LineHelpers, GameIds) {
    db::DataTables tables;
    tables.spelhistoria.AddText("Game #1234567890123 starts\r\n"
                                "Game #1234567890124 starts\r\n"
                                "Game #77\r\n"
                                "no hash here");
    EXPECT_TRUE(IsNewGame(tables, 4));
    EXPECT_FALSE(IsNewGame(tables, 3)) << "ids agree in their first 12 characters";
    EXPECT_TRUE(IsNewGame(tables, 2));
    EXPECT_FALSE(IsNewGame(tables, 2));
    EXPECT_EQ(tables.scannedgames.Lines(), db::LineList({"123456789012", "77"}));
    EXPECT_EQ(tables.newgamesscanned, db::LineList({"123456789012", "77"}));
}

TEST(LineHelpers, PlayerRowsFromLines) {
    db::DataTables tables;
    db::WriteHeaders(tables);
    tables.spelhistoria.AddText("> Bob folded\r\n> folded\r\n> Ann folded");
    // Row 1 still has no name (the user's alias is not known yet): the first player goes there.
    EXPECT_EQ(FindOrAddPlayerRow(tables, "folded", 3), 1);
    EXPECT_EQ(tables.spelardata.Cell(db::ColName, 1), "Bob");
    EXPECT_EQ(tables.spelardata.Cell(db::ColName, 2), "");
    EXPECT_EQ(tables.spelardata.Cell(db::ColTag, 2), "0");
    // The keyword follows the first blank directly here, so the cut name is empty. Row 0 holds the
    // headers, which is why 0 cannot be mistaken for a player's row.
    EXPECT_EQ(FindOrAddPlayerRow(tables, "folded", 2), 0) << "an empty name adds nobody";
    // These are the headers, Bob and the unnamed row 2 that came with him; the empty name added no
    // fourth.
    EXPECT_EQ(tables.spelardata.RowCount(), 3);
    EXPECT_EQ(FindOrAddHandRow(tables, "folded", 1), 1);
    EXPECT_EQ(FindOrAddHandRow(tables, "folded", 1), 1);
    EXPECT_EQ(tables.tempspelardata.RowCount(), 3);
}

} // namespace
} // namespace veltrano::history
