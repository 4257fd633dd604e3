// Reading hand-history files as they grow: cutting them into hands whatever their encoding,
// following a folder hand by hand, and going on after a restart from where the data files say.

#include "handhistory/FolderFollow.h"

#include "db/DataFiles.h"
#include "db/PlayerDatabase.h"
#include "handhistory/HistoryFile.h"
#include "handhistory/HistoryText.h"
#include "handhistory/Readers.h"
#include "profiles/PreflopProfile.h"
#include "sim/HandHistoryWriter.h"
#include "support/TempFolder.h"
#include "ui/Settings.h"

#include <gtest/gtest.h>

#include <fstream>

namespace veltrano::handhistory {
namespace {

// The hands of a practice game as PokerStars writes them, one text a hand.
std::vector<std::string> PracticeHands(std::size_t count) {
    sim::GameOptions options;
    options.seed = 21;
    sim::PracticeGame game(options);
    while (game.hands().size() <= count)
        game.Next();
    std::vector<std::string> hands;
    for (std::size_t i = 0; i < count; ++i)
        hands.push_back(
            sim::PokerStarsHandText(game.hands()[i], game.seats(), sim::HistoryTable{}, 0));
    return hands;
}

std::string Utf16Le(std::string_view utf8) {
    // The practice table's text is ASCII: each byte becomes one unit.
    std::string out = "\xFF\xFE";
    for (const char c : utf8) {
        out += c;
        out += '\0';
    }
    return out;
}

std::string Crlf(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

void Append(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::app);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST(HistoryFile, CutsTheSameHandsInEveryEncodingAndResumesAtEachHandsEnd) {
    const std::vector<std::string> hands = PracticeHands(4);
    std::string text;
    for (const std::string& hand : hands)
        text += hand;
    struct Encoding {
        const char* name;
        std::string bytes;
    };
    const Encoding encodings[] = {
        {"utf-8, lf", text},
        {"utf-8 with its mark, crlf", "\xEF\xBB\xBF" + Crlf(text)},
        {"utf-16 le, crlf", Utf16Le(Crlf(text))},
        {"utf-16 le without its mark", Utf16Le(text).substr(2)},
    };
    for (const Encoding& encoding : encodings) {
        SCOPED_TRACE(encoding.name);
        test::TempFolder folder;
        folder.Write("hands.txt", encoding.bytes);
        HistoryFile file(folder / "hands.txt");
        ASSERT_EQ(file.site(), Site::PokerStars);
        std::vector<HandText> read;
        std::vector<std::string> texts;
        while (const auto hand = file.Next()) {
            read.push_back(*hand);
            texts.emplace_back(hand->text);
            EXPECT_EQ(std::vector(hand->lines.begin(), hand->lines.end()), SplitLines(hand->text));
        }
        ASSERT_EQ(texts.size(), hands.size());
        for (std::size_t i = 0; i < hands.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(texts[i], hands[i]);
            EXPECT_TRUE(read[i].complete);
            EXPECT_EQ(ReadHand(Site::PokerStars, texts[i], read[i].firstLine).status,
                      ReadStatus::Counted);
        }
        EXPECT_EQ(read.back().end, encoding.bytes.size());
        // Opened again at the end of the first hand, the file goes on with the second.
        HistoryFile resumed(folder / "hands.txt", read[0].end, read[0].nextLine);
        const auto second = resumed.Next();
        ASSERT_TRUE(second.has_value());
        EXPECT_EQ(second->text, hands[1]);
        EXPECT_EQ(second->firstLine, read[1].firstLine);
    }
}

// Hands are read where they lie in the file's blocks: one that runs over the edge of a block, or
// whose lines switch from LF to CR LF, or that holds a lone CR, reads as written all the same,
// and the lines handed out with it are its lines.
TEST(HistoryFile, HandsOverBlockEdgesAndChangingLineEndsReadAsWritten) {
    std::vector<std::string> hands = PracticeHands(300);
    const std::size_t chat = hands[5].find('\n') + 1;
    std::string bytes;
    for (std::size_t i = 0; i < hands.size(); ++i) {
        if (i == 5) {
            bytes += hands[i].substr(0, chat) + "Hero said, \"a\rb\"\n" + hands[i].substr(chat);
            hands[i].insert(chat, "Hero said, \"a\nb\"\n"); // a lone CR reads as a line end
            continue;
        }
        // From the middle of the 200th hand on, lines end with CR LF.
        if (i == 200) {
            const std::size_t half = hands[i].find('\n', hands[i].size() / 2) + 1;
            bytes += hands[i].substr(0, half) + Crlf(hands[i].substr(half));
        } else {
            bytes += i < 200 ? hands[i] : Crlf(hands[i]);
        }
    }
    ASSERT_GT(bytes.size(), 2U << 17); // more than two of the reader's blocks
    test::TempFolder folder;
    folder.Write("hands.txt", bytes);
    HistoryFile file(folder / "hands.txt");
    std::size_t i = 0;
    while (const auto hand = file.Next()) {
        ASSERT_LT(i, hands.size());
        EXPECT_EQ(hand->text, hands[i]) << "hand " << i;
        EXPECT_EQ(std::vector(hand->lines.begin(), hand->lines.end()), SplitLines(hand->text))
            << "hand " << i;
        ++i;
    }
    EXPECT_EQ(i, hands.size());
}

TEST(HistoryFile, AHandCutByTheEndOfTheFileIsIncompleteAndReadsAsDamaged) {
    const std::vector<std::string> hands = PracticeHands(2);
    const std::string cut = hands[1].substr(0, hands[1].find("*** SUMMARY ***"));
    test::TempFolder folder;
    folder.Write("hands.txt", hands[0] + cut);
    HistoryFile file(folder / "hands.txt");
    const auto first = file.Next();
    ASSERT_TRUE(first.has_value());
    EXPECT_TRUE(first->complete);
    const auto second = file.Next();
    ASSERT_TRUE(second.has_value());
    EXPECT_FALSE(second->complete);
    const ReadResult read = ReadHand(Site::PokerStars, second->text, second->firstLine);
    EXPECT_EQ(read.status, ReadStatus::Damaged);
    EXPECT_GT(read.line, second->firstLine);
    EXPECT_FALSE(file.Next().has_value());
}

// Where the followed files were read to goes with the data files: a start after a save goes on
// from there.
db::DataTables Reload(const std::filesystem::path& dataFolder, const db::DataTables& tables) {
    db::DataFiles files(dataFolder);
    db::SaveAllData(files, tables, profiles::PreflopProfile{}.groupvars, ui::MakeSettingsTable());
    db::DataFiles again(dataFolder);
    db::DataTables loaded;
    db::LoadDataTables(again, loaded);
    return loaded;
}

TEST(FolderFollow, CountsEachHandOnceAsItIsWrittenAndGoesOnAfterARestart) {
    const std::vector<std::string> hands = PracticeHands(5);
    test::TempFolder data;
    test::TempFolder histories;
    std::filesystem::create_directories(histories / "table one");
    const std::filesystem::path file = histories / "table one" / "HH20261214 Aruba.txt";
    db::DataTables tables;
    db::WriteHeaders(tables);

    // Nothing yet; then a hand written in two pieces counts once its end is there.
    EXPECT_EQ(FollowFolder(tables, histories.Path(), 1, nullptr).summary.counted, 0u);
    const std::size_t half = hands[0].size() / 2;
    Append(file, hands[0].substr(0, half));
    EXPECT_EQ(FollowFolder(tables, histories.Path(), 1, nullptr).summary.counted, 0u);
    Append(file, hands[0].substr(half));
    FollowResult result = FollowFolder(tables, histories.Path(), 1, nullptr);
    EXPECT_EQ(result.summary.counted, 1u);
    EXPECT_EQ(result.table, "Aruba");
    EXPECT_EQ(result.seated.size(), 6u);
    EXPECT_EQ(FollowFolder(tables, histories.Path(), 1, nullptr).summary.counted, 0u);

    Append(file, hands[1] + hands[2]);
    EXPECT_EQ(FollowFolder(tables, histories.Path(), 1, nullptr).summary.counted, 2u);
    EXPECT_EQ(tables.historypositions.size(), 1u);

    // A restart: the position comes back with the data files and nothing is read twice.
    db::DataTables restarted = Reload(data.Path(), tables);
    EXPECT_EQ(restarted.historypositions, tables.historypositions);
    Append(file, hands[3]);
    result = FollowFolder(restarted, histories.Path(), 1, nullptr);
    EXPECT_EQ(result.summary.counted, 1u);
    EXPECT_EQ(result.summary.known, 0u);
    EXPECT_EQ(db::CountedHands(restarted), 4u);

    // A file written anew from its start is read again; its counted hands are known.
    {
        std::ofstream replaced(file, std::ios::binary | std::ios::trunc);
        replaced << hands[0] << hands[4];
    }
    result = FollowFolder(restarted, histories.Path(), 1, nullptr);
    EXPECT_EQ(result.summary.counted, 1u);
    EXPECT_EQ(result.summary.known, 1u);
    EXPECT_EQ(db::CountedHands(restarted), 5u);
}

TEST(FolderFollow, ADamagedHandIsReportedAndTheHandsAfterItAreCounted) {
    const std::vector<std::string> hands = PracticeHands(3);
    std::string broken = hands[1];
    const std::size_t collected = broken.find(" collected $");
    ASSERT_NE(collected, std::string::npos);
    broken.replace(collected, 12, " collected $9"); // the pot no longer adds up
    test::TempFolder histories;
    histories.Write("hands.txt", hands[0] + broken + hands[2]);
    db::DataTables tables;
    db::WriteHeaders(tables);
    const FollowResult result = FollowFolder(tables, histories.Path(), 1, nullptr);
    EXPECT_EQ(result.summary.counted, 2u);
    ASSERT_EQ(result.summary.damaged.size(), 1u);
    EXPECT_EQ(result.summary.damaged[0].file, (histories / "hands.txt").string());
    EXPECT_GT(result.summary.damaged[0].line, 1);
}

} // namespace
} // namespace veltrano::handhistory
