/*
 * Finds hand-history files, reads them hand by hand and sums up the outcome as text for a person.
 * HistoryFiles turns the given paths into a file list, and ReadHistoryFiles passes each hand of
 * those files to ReadHand and sorts the results by status. Hands read whole go to the onHand
 * callback and are not tallied here: the caller records their outcome with ImportSummary::Add and
 * can join summaries with Merge. ImportProgress is updated along the way and handed to the
 * progress callback.
 */
#include "handhistory/Import.h"

#include "base/Errors.h"
#include "handhistory/HistoryFile.h"
#include "handhistory/Readers.h"

#include <algorithm>
#include <cmath>
#include <system_error>

namespace veltrano::handhistory {

namespace fs = std::filesystem;

namespace {

std::string Thousands(std::uint64_t n) {
    std::string digits = std::to_string(n);
    // Works from the right so that the positions still to come do not shift: 1234567 becomes
    // "1234,567", then "1,234,567". Numbers of up to three digits never enter the loop.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<std::size_t>(i), ",");
    return digits;
}

bool IsTextFile(const fs::path& path) {
    std::string extension = path.extension().string();
    std::ranges::transform(extension, extension.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".txt";
}

} // namespace

std::uint64_t ImportSummary::Skipped() const {
    std::uint64_t total = 0;
    for (const auto& [reason, hands] : skipped)
        total += hands;
    return total;
}

void ImportSummary::Add(CountOutcome outcome, const std::string& skipReason) {
    switch (outcome) {
    case CountOutcome::Counted:
        ++counted;
        break;
    case CountOutcome::Known:
        ++known;
        break;
    case CountOutcome::Different:
        // For this outcome the text passed in names the hand rather than a reason, and Lines
        // prints it as it is. Counted and Known ignore the text.
        different.push_back(skipReason);
        break;
    case CountOutcome::Skipped:
        ++skipped[skipReason];
        break;
    }
}

// Adds up field by field, so a new field in the summary needs a line here or it is lost when
// summaries are joined. Lists keep their order, with the other summary's entries last.
void ImportSummary::Merge(const ImportSummary& other) {
    counted += other.counted;
    known += other.known;
    different.insert(different.end(), other.different.begin(), other.different.end());
    for (const auto& [reason, hands] : other.skipped)
        skipped[reason] += hands;
    damaged.insert(damaged.end(), other.damaged.begin(), other.damaged.end());
    unreadable.insert(unreadable.end(), other.unreadable.begin(), other.unreadable.end());
    files += other.files;
    stopped = stopped || other.stopped;
}

std::vector<std::string> ImportSummary::Lines(std::size_t maxDamaged) const {
    std::vector<std::string> lines;
    lines.push_back("Hands counted: " + Thousands(counted));
    lines.push_back("Hands already known: " + Thousands(known));
    if (!different.empty()) {
        lines.push_back("Hands not counted, their number taken by a different hand counted "
                        "before: " +
                        Thousands(different.size()));
        // The limit applies to this list and to the damaged hands separately. With 25 entries and
        // a limit of 20, twenty are named and the next line says "and 5 more".
        for (std::size_t i = 0; i < different.size() && i < maxDamaged; ++i)
            lines.push_back("  " + different[i]);
        if (different.size() > maxDamaged)
            lines.push_back("  and " + Thousands(different.size() - maxDamaged) + " more");
    }
    lines.push_back("Hands skipped: " + Thousands(Skipped()));
    for (const auto& [reason, hands] : skipped)
        lines.push_back("  " + Thousands(hands) + " " + reason);
    lines.push_back("Damaged hands: " + Thousands(damaged.size()));
    for (std::size_t i = 0; i < damaged.size() && i < maxDamaged; ++i) {
        const DamagedHand& hand = damaged[i];
        lines.push_back("  " + hand.file + " line " + std::to_string(hand.line) + ": " +
                        hand.reason);
    }
    if (damaged.size() > maxDamaged)
        lines.push_back("  and " + Thousands(damaged.size() - maxDamaged) + " more");
    // Unlike the lists above, this one is not cut short: each unread file is named.
    for (const std::string& file : unreadable)
        lines.push_back("Not read: " + file);
    if (stopped)
        lines.push_back("Stopped before the end: the hands counted so far are kept.");
    return lines;
}

double ImportProgress::HandsPerSecond() const {
    return seconds > 0 ? static_cast<double>(hands) / seconds : 0;
}

// Scales the time spent by the bytes left over the bytes done: 30 of 120 bytes in 10 seconds leave
// 10 * 90 / 30 = 30 seconds. Without bytes or time there is no pace, and -1 says so.
double ImportProgress::SecondsLeft() const {
    if (bytesDone == 0 || seconds <= 0)
        return -1;
    // The min keeps the unsigned difference from wrapping round when more bytes were read than the
    // total foresaw, as happens when a file's size could not be had beforehand.
    return seconds * static_cast<double>(bytesTotal - std::min(bytesDone, bytesTotal)) /
           static_cast<double>(bytesDone);
}

std::string ImportProgress::Text() const {
    std::string text = "files " + std::to_string(filesDone) + "/" + std::to_string(filesTotal) +
                       "  |  " + Thousands(hands) + " hands  |  " +
                       Thousands(static_cast<std::uint64_t>(std::llround(HandsPerSecond()))) +
                       " hands/s";
    const double left = SecondsLeft();
    if (left >= 0) {
        // Rounds up so that 0:00 does not show while there is still time left: 67.2 seconds become
        // 68 and print as "1:08".
        const auto whole = static_cast<long long>(std::ceil(left));
        const long long secondsPart = whole % 60;
        text += "  |  " + std::to_string(whole / 60) + ":" + (secondsPart < 10 ? "0" : "") +
                std::to_string(secondsPart) + " left";
    }
    return text;
}

std::vector<fs::path> HistoryFiles(const std::vector<fs::path>& paths,
                                   std::vector<std::string>& missing) {
    std::vector<fs::path> files;
    for (const fs::path& path : paths) {
        std::error_code ec;
        if (fs::is_directory(path, ec)) {
            std::vector<fs::path> found;
            // Uses error codes, so a folder that fails part way does not throw: files found up to
            // then are kept, and the folder is also listed in `missing` with the reason.
            for (fs::recursive_directory_iterator
                     it(path, fs::directory_options::skip_permission_denied, ec),
                 end;
                 !ec && it != end; it.increment(ec)) {
                if (it->is_regular_file(ec) && IsTextFile(it->path()))
                    found.push_back(it->path());
            }
            if (ec)
                missing.push_back(path.string() + ": " + ec.message());
            // Directory order is unspecified, so sorting makes runs repeatable. It covers one
            // folder at a time; the order of the given paths is kept, and a file reached through
            // two paths appears twice.
            std::ranges::sort(found);
            files.insert(files.end(), found.begin(), found.end());
        } else if (fs::exists(path, ec)) {
            // A file named directly is taken whatever its extension; the ".txt" test applies to
            // folder searches only.
            files.push_back(path);
        } else {
            missing.push_back(path.string() + ": no such file or folder");
        }
    }
    return files;
}

ImportSummary ReadHistoryFiles(const std::vector<fs::path>& files,
                               const ImportCallbacks& callbacks) {
    ImportSummary summary;
    ImportProgress progress;
    progress.filesTotal = files.size();
    for (const fs::path& file : files) {
        std::error_code ec;
        const auto size = fs::file_size(file, ec);
        // A size that cannot be read counts as zero here and does not stop the import; opening the
        // file later decides whether it is usable.
        progress.bytesTotal += ec ? 0 : size;
    }
    const auto started = std::chrono::steady_clock::now();
    auto lastReport = started;
    auto report = [&](bool always) {
        if (!callbacks.progress)
            return;
        const auto now = std::chrono::steady_clock::now();
        // Reports at most about five times a second, since this is called after each hand. The
        // final call passes true so that the end state is shown even just after another report.
        if (!always && now - lastReport < std::chrono::milliseconds(200))
            return;
        lastReport = now;
        progress.seconds = std::chrono::duration<double>(now - started).count();
        callbacks.progress(progress);
    };
    // Sizes of the files already finished, the base to which the position in the current file is
    // added.
    std::uint64_t bytesBefore = 0;
    for (const fs::path& path : files) {
        if (callbacks.stop && callbacks.stop()) {
            summary.stopped = true;
            break;
        }
        try {
            HistoryFile file(path);
            // A file without a recognised site still counts as done and its size as read, or the
            // progress would not reach the total.
            if (!file.site()) {
                summary.unreadable.push_back(path.string() +
                                             ": no hand of a known hand-history format");
                ++progress.filesDone;
                bytesBefore += file.Size();
                continue;
            }
            const Site site = *file.site();
            bool stopped = false;
            while (const auto hand = file.Next()) {
                ReadResult result = ReadHand(site, hand->text, hand->firstLine, hand->lines);
                ++progress.hands;
                switch (result.status) {
                case ReadStatus::Counted:
                    if (callbacks.onHand)
                        callbacks.onHand(result.hand);
                    break;
                case ReadStatus::Skipped:
                    // The reason is the map key, so hands of the same game and site share one
                    // count. The "game: " prefix sets these apart from skips that the caller adds
                    // through Add.
                    ++summary.skipped["game: " + result.reason + " (" +
                                      std::string(SiteName(site)) + ")"];
                    break;
                case ReadStatus::Damaged:
                    summary.damaged.push_back({path.string(), result.line, result.reason});
                    break;
                }
                progress.bytesDone = bytesBefore + file.BytesRead();
                report(false);
                // Asked after the hand has been dealt with, so a stop never loses a hand already
                // read. The local flag is needed because this break leaves only the inner loop.
                if (callbacks.stop && callbacks.stop()) {
                    stopped = true;
                    break;
                }
            }
            bytesBefore += file.Size();
            if (stopped) {
                summary.stopped = true;
                break;
            }
            // Reached only when Next has run out of hands, so a file that was stopped, failed or
            // had no known format is not counted as read to its end.
            ++summary.files;
        } catch (const Error& error) {
            // The import goes on with the next file. Hands of this file handed to onHand before
            // the error stay handed over, so a file listed as unreadable may still have
            // contributed some.
            summary.unreadable.push_back(error.what());
        }
        ++progress.filesDone;
        progress.bytesDone = bytesBefore;
        report(false);
    }
    report(true);
    return summary;
}

} // namespace veltrano::handhistory
