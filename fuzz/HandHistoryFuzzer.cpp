// The hand-history readers over arbitrary bytes. A hand-history file is written by a poker
// client but chosen by the user, so no file may crash a reader or make it break its contract:
// it never throws, a counted hand's money adds up (CheckSums), a damaged hand names one of its
// own lines, a skipped hand names its game.
//
// Built once for each format (VELTRANO_FUZZ_FORMAT the Site's number): the input is decoded
// with DecodeHistoryText, cut into hands at the format's hand starts, and every hand is read.
// Built with VELTRANO_FUZZ_FORMAT -1: the input is written to a file and read by HistoryFile,
// which tells the site itself, and every hand it hands out is read.

#include "FuzzSupport.h"
#include "handhistory/HistoryFile.h"
#include "handhistory/HistoryText.h"
#include "handhistory/Readers.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#ifndef VELTRANO_FUZZ_FORMAT
#error "VELTRANO_FUZZ_FORMAT names the format to fuzz"
#endif

namespace {

using namespace veltrano;
using namespace veltrano::handhistory;

[[noreturn]] void Breach(const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
    __builtin_trap();
}

struct Format {
    bool (*isHandStart)(std::string_view);
    HandReadFunction readHand;
};

constexpr Format Formats[] = {
    {IsPokerStarsHandStart, ReadPokerStarsHand},
    {IsPartyHandStart, ReadPartyHand},
    {IsFullTiltHandStart, ReadFullTiltHand},
    {IsPacificHandStart, ReadPacificHand},
};

// Reads one hand of `lineCount` lines starting at the file's line `firstLine`, and checks what
// the reader gave against its contract.
void ReadAndCheck(HandReadFunction readHand, std::string_view text, int firstLine, int lineCount,
                  std::span<const std::string_view> lines = {}) {
    ReadResult result;
    try {
        result = readHand(text, firstLine, lines);
    } catch (const std::exception& e) {
        Breach("a reader threw", e.what());
    } catch (...) {
        Breach("a reader threw", "something that is no std::exception");
    }
    switch (result.status) {
    case ReadStatus::Counted:
        if (const auto fault = CheckSums(result.hand))
            Breach("a counted hand does not add up", *fault);
        break;
    case ReadStatus::Damaged:
        if (result.line < firstLine || result.line >= firstLine + lineCount)
            Breach("a damaged hand names a line not its own",
                   std::to_string(result.line) + " outside " + std::to_string(firstLine) + ".." +
                       std::to_string(firstLine + lineCount - 1) + ": " + result.reason);
        break;
    case ReadStatus::Skipped:
        if (result.reason.empty())
            Breach("a skipped hand names no game", result.hand.gameText);
        break;
    }
}

#if VELTRANO_FUZZ_FORMAT >= 0
// The decoded text cut at the format's hand starts; lines before the first start are no hand's.
void ReadFormat(const Format& format, std::string_view bytes) {
    const std::string text = DecodeHistoryText(bytes);
    const std::vector<std::string_view> lines = SplitLines(text);
    std::size_t first = 0;
    while (first < lines.size() && !format.isHandStart(lines[first]))
        ++first;
    while (first < lines.size()) {
        std::size_t next = first + 1;
        while (next < lines.size() && !format.isHandStart(lines[next]))
            ++next;
        std::string hand;
        for (std::size_t i = first; i < next; ++i) {
            hand += lines[i];
            hand += '\n';
        }
        ReadAndCheck(format.readHand, hand, static_cast<int>(first) + 1,
                     static_cast<int>(next - first));
        first = next;
    }
}

#else
// The bytes as a file, cut by HistoryFile: hands come in order, each but the last complete,
// none past the end of the file, and each reads within the contract.
void ReadFile(std::string_view bytes) {
    const std::filesystem::path path = fuzz::ScratchFolder() / "history.txt";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    try {
        HistoryFile file(path);
        int lastLine = 0;
        std::uint64_t lastEnd = 0;
        bool lastComplete = true;
        while (const std::optional<HandText> hand = file.Next()) {
            if (!lastComplete)
                Breach("an incomplete hand before the last", std::to_string(lastLine));
            if (hand->firstLine <= lastLine || hand->end <= lastEnd || hand->end > file.Size())
                Breach("a hand out of order or past the end", std::to_string(hand->firstLine));
            if (!file.site())
                Breach("a hand of no site", std::to_string(hand->firstLine));
            lastLine = hand->firstLine;
            lastEnd = hand->end;
            lastComplete = hand->complete;
            const Format& format = Formats[static_cast<std::size_t>(*file.site())];
            const std::vector<std::string_view> split = SplitLines(hand->text);
            if (!std::ranges::equal(split, hand->lines))
                Breach("a hand's lines are not its text's", std::to_string(hand->firstLine));
            ReadAndCheck(format.readHand, hand->text, hand->firstLine,
                         static_cast<int>(split.size()), hand->lines);
        }
        if (file.BytesRead() > file.Size())
            Breach("more read than the file holds", std::to_string(file.BytesRead()));
    } catch (const std::exception& e) {
        Breach("reading the file threw", e.what());
    }
}

#endif

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
#if VELTRANO_FUZZ_FORMAT < 0
    ReadFile(bytes);
#else
    ReadFormat(Formats[VELTRANO_FUZZ_FORMAT], bytes);
#endif
    return 0;
}
