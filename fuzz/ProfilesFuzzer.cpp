// Start-up of the settings and the pre-flop profile over arbitrary settings.dat and
// pfgroups.dat: the loaders, the values applied from them and the pre-flop decision that reads
// them. No file may crash the start or the decision, every decision is a word the advice
// display knows, and a start that applied its files saves tables that start the same again.
//
// Input: bytes 0 and 1 the length of settings.dat (little-endian, cut to what follows);
// byte 2 flags (1 no settings.dat, 2 no pfgroups.dat); then settings.dat, then pfgroups.dat.

#include "FuzzSupport.h"
#include "base/Errors.h"
#include "db/DataFiles.h"
#include "db/GridFile.h"
#include "profiles/PostflopProfile.h"
#include "profiles/PreflopProfile.h"
#include "ui/Settings.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;
using namespace veltrano;

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

// What the program's start-up makes of a data folder's settings and profiles.
struct Started {
    explicit Started(const fs::path& folder) : files(folder) {}
    db::DataFiles files;
    db::TextGrid settings = ui::MakeSettingsTable();
    ui::SettingsValues values;
    profiles::PreflopProfile preflop;
    profiles::PostflopProfile postflop;
    bool applied = false; // no value failed to apply
};

void Start(Started& s) {
    fuzz::SilentPrompt prompt;
    try {
        ui::StartSettings(s.files, s.settings, s.values, prompt);
        profiles::StartPreflopProfile(s.files, s.preflop, s.settings);
        profiles::StartPostflopProfile(s.postflop, s.settings);
        s.applied = true;
    } catch (const Error&) {
        // A number that is no number ends the start; the user is told and the program goes on
        // with what was applied.
    }
}

// The pre-flop advice for every starting hand, each in one of the pot situations and seat
// positions in turn, so that all of them are asked.
std::string Decisions(const profiles::PreflopProfile& profile) {
    static constexpr std::array<std::string_view, 7> Words = {"",    "Fold",  "Check", "Call",
                                                              "Bet", "Raise", "N/A"};
    static constexpr std::array<double, 4> ToCall = {0, 2, 4, 6};
    static constexpr std::array<int, 3> Seats = {0, 50, 100};
    std::string all;
    std::size_t turn = 0;
    for (int high = 2; high <= 14; ++high) {
        for (int low = 2; low <= high; ++low) {
            for (const int suit2 : {1, 2}) {
                if (high == low && suit2 == 1)
                    continue;
                profiles::PreflopInput input;
                input.bigBlindAmount = 2;
                input.amountToCall = ToCall[turn % ToCall.size()];
                input.seatPercent = Seats[turn / ToCall.size() % Seats.size()];
                input.activePlayers = 2 + static_cast<int>(turn % 9);
                input.rank1 = high;
                input.suit1 = 1;
                input.rank2 = low;
                input.suit2 = suit2;
                ++turn;
                const profiles::PreflopDecision decision = profiles::PreflopAdvice(profile, input);
                if (std::find(Words.begin(), Words.end(), decision.advice) == Words.end())
                    Fail("pre-flop advice '" + decision.advice + "' is no advice word");
                all += decision.advice + ' ';
            }
        }
    }
    return all;
}

void Write(const fs::path& file, std::string_view bytes) {
    db::WriteFileAtomically(file, bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3)
        return 0;
    const fs::path first = fuzz::ScratchFolder() / "first";
    const fs::path again = fuzz::ScratchFolder() / "again";
    for (const fs::path& folder : {first, again}) {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t settingsLength = std::min<std::size_t>(
        static_cast<unsigned char>(input[0]) |
            static_cast<std::size_t>(static_cast<unsigned char>(input[1])) << 8,
        size - 3);
    const auto flags = static_cast<unsigned char>(input[2]);
    if (!(flags & 1))
        Write(first / db::SettingsFile, input.substr(3, settingsLength));
    if (!(flags & 2))
        Write(first / db::PfgroupsFile, input.substr(3 + settingsLength));

    Started started(first);
    Start(started);
    const std::string decisions = Decisions(started.preflop);
    if (!started.applied)
        return 0;

    // What the program saves of them at its end starts the same next time.
    db::SaveGridFile(started.settings, again / db::SettingsFile);
    db::SaveGridFile(started.preflop.groupvars, again / db::PfgroupsFile);
    Started restarted(again);
    Start(restarted);
    if (!restarted.applied)
        Fail("the saved settings and profile do not start again");
    if (!(restarted.settings == started.settings))
        Fail("the saved settings start as another table");
    if (!(restarted.preflop.actionrules == started.preflop.actionrules))
        Fail("the saved pre-flop groups start as other rules");
    if (Decisions(restarted.preflop) != decisions)
        Fail("the saved pre-flop profile decides otherwise");
    if (restarted.postflop.postflopResp != started.postflop.postflopResp ||
        restarted.postflop.postflopAgg != started.postflop.postflopAgg)
        Fail("the saved post-flop profile starts with other values");
    return 0;
}
