// veltrano-cli advise over arbitrary input: one capture tick, live tracker and advisor
// included, over any dealer text at a table of any family and title, with any card line drawn
// at the table. No input may crash or hang the command, and whatever it advises is a word the
// advice display knows.
//
// Input: byte 0 the room family (mod 3); byte 1 flags (1 a tournament status text, 2 the alias
// given as an option); then the window title up to the first line feed; then the card line
// up to the next line feed; then the dealer text.

#include "FuzzSupport.h"
#include "cli/Commands.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace {

using namespace veltrano;

std::string_view NextLine(std::string_view& rest) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return line;
}

// The value of the output's "advice" line; empty when there is none.
std::string AdviceOf(const std::string& output) {
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.starts_with("advice\t"))
            return line.substr(7);
    }
    return {};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    static constexpr std::array<const char*, 3> Rooms = {"prima", "party", "paradise"};
    static const std::filesystem::path dealerFile = fuzz::ScratchFolder() / "dealer.txt";
    static const std::filesystem::path dataFolder = fuzz::ScratchFolder() / "data";

    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const auto room = static_cast<unsigned char>(rest[0]) % 3;
    const auto flags = static_cast<unsigned char>(rest[1]);
    rest.remove_prefix(2);
    const std::string title(NextLine(rest));
    const std::string cards(NextLine(rest));
    std::ofstream(dealerFile, std::ios::binary | std::ios::trunc)
        .write(rest.data(), static_cast<std::streamsize>(rest.size()));

    cli::Args args = {"--room", Rooms[room], "--title", title, "--cards", cards};
    if (flags & 1)
        args.insert(args.end(), {"--status", "Trny: 7 (10/20)"});
    if (flags & 2)
        args.insert(args.end(), {"--alias", "Hero"});
    args.push_back(dealerFile.string());

    std::ostringstream out;
    std::ostringstream err;
    const int code = cli::RunAdvise({dataFolder.string()}, args, out, err);
    if (code < 0 || code > 2) {
        std::fprintf(stderr, "exit code %d\n%s", code, err.str().c_str());
        std::abort();
    }
    static constexpr std::array<std::string_view, 8> Words = {"",    "Fold",  "Check",  "Call",
                                                              "Bet", "Raise", "Check!", "N/A"};
    const std::string advice = AdviceOf(out.str());
    if (std::find(Words.begin(), Words.end(), advice) == Words.end()) {
        std::fprintf(stderr, "advice '%s' is no advice word\n", advice.c_str());
        std::abort();
    }
    return 0;
}
