#include "handhistory/FolderFollow.h"

#include "base/Errors.h"
#include "db/PlayerDatabase.h"
#include "handhistory/HistoryFile.h"
#include "handhistory/Readers.h"

#include <charconv>
#include <system_error>

namespace veltrano::handhistory {

namespace fs = std::filesystem;

namespace {

struct Position {
    std::uint64_t offset = 0;
    int line = 1;
};

// The entry of `historypositions` for the file: its index, or the entries' count when none.
std::size_t EntryOf(const db::LineList& positions, const std::string& path, Position& position) {
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const std::string& entry = positions[i];
        const std::size_t tab = entry.find('\t');
        const std::size_t tab2 = tab == std::string::npos ? tab : entry.find('\t', tab + 1);
        if (tab2 == std::string::npos || std::string_view(entry).substr(tab2 + 1) != path)
            continue;
        Position read;
        const auto [end, ec] = std::from_chars(entry.data(), entry.data() + tab, read.offset);
        const auto [end2, ec2] =
            std::from_chars(entry.data() + tab + 1, entry.data() + tab2, read.line);
        if (ec == std::errc() && ec2 == std::errc() && end == entry.data() + tab &&
            end2 == entry.data() + tab2 && read.line >= 1)
            position = read;
        return i;
    }
    return positions.size();
}

std::string EntryText(const Position& position, const std::string& path) {
    return std::to_string(position.offset) + '\t' + std::to_string(position.line) + '\t' + path;
}

} // namespace

void FollowFile(db::DataTables& tables, const fs::path& file, int playmoney,
                history::PlayersChart* chart, FollowResult& result) {
    const std::string path = file.string();
    Position position;
    std::size_t entry = EntryOf(tables.historypositions, path, position);
    std::error_code ec;
    const std::uint64_t size = fs::file_size(file, ec);
    if (ec || size == position.offset)
        return;
    if (size < position.offset)
        position = {}; // replaced or cut: its hands are read again, the known ones not counted
    const Position start = position;
    try {
        HistoryFile reader(file, position.offset, position.line);
        if (!reader.site())
            return;
        const Site site = *reader.site();
        while (const auto hand = reader.Next()) {
            if (!hand->complete)
                break; // still being written
            ReadResult read = ReadHand(site, hand->text, hand->firstLine, hand->lines);
            if (read.status == ReadStatus::Counted) {
                std::string reason;
                const CountOutcome outcome =
                    CountHandHistory(tables, read.hand, playmoney, chart, &reason);
                result.summary.Add(outcome, reason);
                if (outcome == CountOutcome::Counted) {
                    result.table = read.hand.table;
                    result.seated.clear();
                    for (const Seat& seat : read.hand.seats) {
                        if (!seat.sittingOut)
                            result.seated.push_back(seat.name);
                    }
                }
            } else if (read.status == ReadStatus::Skipped) {
                ++result.summary.skipped["game: " + read.reason];
            } else {
                result.summary.damaged.push_back({path, read.line, read.reason});
            }
            position = {hand->end, hand->nextLine};
        }
    } catch (const FileError& error) {
        result.summary.unreadable.push_back(error.what());
    }
    if (position.offset == start.offset && entry < tables.historypositions.size())
        return;
    if (entry == tables.historypositions.size())
        tables.historypositions.push_back(EntryText(position, path));
    else
        tables.historypositions[entry] = EntryText(position, path);
}

FollowResult FollowFolder(db::DataTables& tables, const fs::path& folder, int playmoney,
                          history::PlayersChart* chart) {
    FollowResult result;
    std::vector<std::string> missing;
    for (const fs::path& file : HistoryFiles({folder}, missing))
        FollowFile(tables, file, playmoney, chart, result);
    for (std::string& text : missing)
        result.summary.unreadable.push_back(std::move(text));
    return result;
}

} // namespace veltrano::handhistory
