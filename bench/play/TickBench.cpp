// The capture tick at a table whose dealer text is 1 MiB, with 100,000 players in the database,
// while the user is in a hand on the flop against four opponents: a tick that decides anew
// (the weighted chance to win), a tick that brings nothing new, and the tracker and advisor of
// such a tick alone.

#include "cards/TableRenderer.h"
#include "db/PlayerDatabase.h"
#include "eval/Cards.h"
#include "platform/SimulatedDesktop.h"
#include "platform/UserPrompt.h"
#include "play/LiveTracker.h"
#include "program/Program.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace veltrano;

constexpr std::size_t TextBytes = 1 << 20;
constexpr long long Players = 100000;

class SilentPrompt final : public platform::UserPrompt {
public:
    void ShowMessage(const std::string&, const std::string&) override {}
    bool AskYesNo(const std::string&, const std::string&) override { return false; }
};

std::string Name(long long i) {
    return "Player" + std::to_string(i);
}

// A finished Party hand of four players from the database.
std::string PartyHand(long long id, long long first) {
    const std::string a = Name(2 + first % (Players - 1)),
                      b = Name(2 + (first + 1) % (Players - 1)),
                      c = Name(2 + (first + 2) % (Players - 1)),
                      d = Name(2 + (first + 3) % (Players - 1));
    return "Dealer: Game #" + std::to_string(id) + " starts.\r\n" + "Dealer: " + a +
           " posts small blind [$1].\r\n" + "Dealer: " + b + " posts big blind [$2].\r\n" +
           "Dealer: ** Dealing down cards **\r\n" + "Dealer: " + c + " calls [$2].\r\n" +
           "Dealer: " + d + " raises [$4].\r\n" + "Dealer: " + a + " folds\r\n" + "Dealer: " + b +
           " calls [$2].\r\n" + "Dealer: " + c + " calls [$2].\r\n" +
           "Dealer: ** Dealing Flop ** [ 2c, 7d, Jh ]\r\n" + "Dealer: " + b + " checks\r\n" +
           "Dealer: " + c + " bets [$2].\r\n" + "Dealer: " + d + " calls [$2].\r\n" +
           "Dealer: " + b + " folds\r\n" + "Dealer: " + d + " wins $21\r\n";
}

int Card(const char* screenCard) {
    return eval::ParseScreenCard(screenCard).value_or(0);
}

struct Table {
    fs::path folder =
        fs::temp_directory_path() / ("veltrano-bench-play-" + std::to_string(getpid()));
    platform::SimulatedDesktop desktop;
    SilentPrompt prompt;
    program::Program program{folder, desktop, prompt};

    Table() {
        fs::create_directories(folder);
        program::CreateProgram(program);
        db::TextGrid& data = program.data.spelardata;
        data.SetRowCount(static_cast<int>(Players) + 1);
        data.SetCell(db::ColName, 1, "Hero");
        for (long long r = 2; r <= Players; ++r) {
            const int row = static_cast<int>(r);
            data.SetCell(db::ColTag, row, "0");
            data.SetCell(db::ColName, row, Name(r));
            data.SetCell(db::ColProfit, row, "-12.5");
            data.SetCell(db::ColGames, row, "40");
            data.SetCell(db::ColPfFolds, row, "22");
            data.SetCell(db::ColFFolds, row, "6");
            data.SetCell(db::ColFRaises, row, "5");
            data.SetCell(db::ColFHands, row, "30");
        }

        desktop.CreateWindow("Lobby", "PartyPoker.com Lobby", {900, 0, 1200, 300});
        const int height = cards::GeometryOf(capture::RoomFamily::Party).standardHeight;
        const platform::WindowId table = desktop.CreateWindow(
            "PartyTable", "Table 9 - $1/$2 - Good Luck Hero!", {0, 0, cards::TableWidth, height});
        const platform::WindowId dealer = desktop.CreateChild(table, "RichEdit");
        desktop.CreateChild(table, "ComboBox", "Dealer: Everything");
        for (int i = 0; i < 4; ++i)
            desktop.CreateChild(table, "Static");

        cards::TableScene scene;
        scene.family = capture::RoomFamily::Party;
        scene.deck = cards::Deck::Party;
        for (cards::SeatHand& seat : scene.seats)
            seat.shows = cards::SeatShows::FaceDown;
        scene.seats[4] = {cards::SeatShows::FaceUp, Card("h14"), Card("h13")};
        scene.board = {Card("h7"), Card("h2"), Card("s9"), cards::NoCardShown, cards::NoCardShown};
        cards::Image image = cards::RenderTable(scene);
        desktop.SetPixels(table, image.width, image.height, std::move(image.pixels));
        program.play.cardReader.seatPosition = 5;

        // Finished hands, then the user's hand on the flop: four opponents, one bet to call.
        std::string text;
        long long id = 1;
        while (text.size() < TextBytes - 4096) {
            text += PartyHand(id, id * 4);
            ++id;
        }
        const std::string a = Name(11), b = Name(12), c = Name(13), d = Name(14);
        text += "Dealer: Game #" + std::to_string(id) + " starts.\r\n" + "Dealer: " + a +
                " posts small blind [$1].\r\n" + "Dealer: " + b + " posts big blind [$2].\r\n" +
                "Dealer: ** Dealing down cards **\r\n" + "Dealer: Hero calls [$2].\r\n" +
                "Dealer: " + c + " calls [$2].\r\n" + "Dealer: " + d + " raises [$4].\r\n" +
                "Dealer: " + a + " calls [$3].\r\n" + "Dealer: " + b + " calls [$2].\r\n" +
                "Dealer: Hero calls [$2].\r\n" + "Dealer: " + c + " calls [$2].\r\n" +
                "Dealer: ** Dealing Flop ** [ 7h, 2h, 9s ]\r\n" + "Dealer: " + a + " checks\r\n" +
                "Dealer: " + b + " bets [$1].\r\n";
        desktop.SetText(dealer, text);
        program::CaptureTick(program); // counts the last finished hand once, and decides
    }
    ~Table() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    bool OnTheFlop() const {
        return program.play.live.street == play::Flop && program.data.currentplayers.size() == 5 &&
               !program.play.view.youshouldthis.empty();
    }
};

void BM_TickDecidesOnTheFlop(benchmark::State& state) {
    Table table;
    std::int64_t decisions = 0;
    for (auto _ : state) {
        table.program.play.advisor.adviceRequest = true;
        table.program.play.view.handodds.text.clear();
        program::CaptureTick(table.program);
        decisions += table.program.play.view.handodds.text.empty() ? 0 : 1;
    }
    if (!table.OnTheFlop() || decisions != state.iterations())
        state.SkipWithError("not every tick decided on the flop");
    state.counters["text_bytes"] =
        static_cast<double>(table.program.data.spelhistoria.Text().size());
    state.counters["players"] = static_cast<double>(table.program.data.spelardata.RowCount() - 1);
}

void BM_TickNothingNew(benchmark::State& state) {
    Table table;
    for (auto _ : state)
        program::CaptureTick(table.program);
    if (!table.OnTheFlop() || table.program.play.advisor.adviceRequest)
        state.SkipWithError("the hand on the flop was lost");
}

// The live tracker and the advisor of a tick that brings nothing new, without the scan.
void BM_LiveTrackNothingNew(benchmark::State& state) {
    Table table;
    program::Program& p = table.program;
    play::PlayContext context{p.desktop, p.prompt,  p.capture,  p.data, p.settingsValues,
                              p.scan,    p.preflop, p.postflop, p.play};
    for (auto _ : state)
        play::LiveTrack(context);
    if (!table.OnTheFlop())
        state.SkipWithError("the hand on the flop was lost");
}

BENCHMARK(BM_TickDecidesOnTheFlop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TickNothingNew)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiveTrackNothingNew)->Unit(benchmark::kMicrosecond);

} // namespace
