#pragma once

#include "handhistory/HandCount.h"
#include "handhistory/HandHistory.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace veltrano::handhistory {

// A hand that could not be read, where it stands.
struct DamagedHand {
    std::string file;
    int line = 0;
    std::string reason;
};

// What an import did.
struct ImportSummary {
    std::uint64_t counted = 0;
    std::uint64_t known = 0; // counted before: left alone
    // Hands under the key of a different hand counted before, as "PokerStars hand #123": left
    // alone too, and named.
    std::vector<std::string> different;
    std::map<std::string, std::uint64_t> skipped; // hands by why: the game, or the setting
    std::vector<DamagedHand> damaged;
    std::vector<std::string> unreadable; // files that could not be read, with why
    std::uint64_t files = 0;             // files read to their end
    bool stopped = false;                // stopped before the end

    std::uint64_t Skipped() const;
    // Takes what counting one hand gave.
    void Add(CountOutcome outcome, const std::string& skipReason);
    void Merge(const ImportSummary& other);
    // The summary as lines for a person: hands counted, already known, different hands under a
    // known number (the first `maxDamaged` named), skipped with why,
    // damaged with file and line (the first `maxDamaged` of them), files that could not be read.
    std::vector<std::string> Lines(std::size_t maxDamaged = 20) const;
};

// How far an import has come.
struct ImportProgress {
    std::size_t filesDone = 0;
    std::size_t filesTotal = 0;
    std::uint64_t hands = 0; // hands read so far
    std::uint64_t bytesDone = 0;
    std::uint64_t bytesTotal = 0;
    double seconds = 0;

    double HandsPerSecond() const;
    // Seconds left at the pace so far, by the bytes still to read; negative while unknown.
    double SecondsLeft() const;
    // "files 3/10  |  12,345 hands  |  98,765 hands/s  |  0:07 left"
    std::string Text() const;
};

// The files that the paths name: a file as it is, a folder searched through its subfolders for
// files ending in ".txt" (any letter case), in name order; a path that does not exist goes to
// `missing`.
std::vector<std::filesystem::path> HistoryFiles(const std::vector<std::filesystem::path>& paths,
                                                std::vector<std::string>& missing);

// Reads hand-history files one hand at a time. Every fixed-limit Hold'em hand read whole goes
// to `onHand`, whose outcome the caller adds to the summary; other games are counted as skipped
// and damaged hands listed with their file and line, the rest of the file still read. `stop`
// is asked between hands; `progress` is called now and then and at the end.
struct ImportCallbacks {
    std::function<void(const HandHistory&)> onHand;
    std::function<bool()> stop;
    std::function<void(const ImportProgress&)> progress;
};
ImportSummary ReadHistoryFiles(const std::vector<std::filesystem::path>& files,
                               const ImportCallbacks& callbacks);

} // namespace veltrano::handhistory
