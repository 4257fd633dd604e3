// Card recognition: one run on a captured table (seat search, edge searches, seven corners
// against 52 references, the action pixel), and one run with the capture from the desktop.

#include "cards/CardReader.h"
#include "cards/TableRenderer.h"
#include "platform/SimulatedDesktop.h"
#include "platform/UserPrompt.h"
#include "ui/Settings.h"

#include <benchmark/benchmark.h>

namespace {

using namespace veltrano;
using namespace veltrano::cards;

// Takes every message without showing it and answers every question with no, so a run never waits
// for a user.
class SilentPrompt final : public platform::UserPrompt {
public:
    void ShowMessage(const std::string&, const std::string&) override {}
    bool AskYesNo(const std::string&, const std::string&) override { return false; }
};

// One benchmark case: the layout and deck the picture is drawn with, and the captions handed to
// the reader. An empty lobby caption means that no lobby window is made.
struct Room {
    capture::RoomFamily family;
    Deck deck;
    const char* title;
    const char* lobby;
};

// The benchmark argument indexes this array, so a room added here is measured only when the
// DenseRange(0, 2) of both benchmarks grows with it.
constexpr Room Rooms[] = {
    {capture::RoomFamily::Prima, Deck::Expekt, "Hold'em 2/4 - Table 7 - Bob - Expekt.com", ""},
    {capture::RoomFamily::Party, Deck::PartyNet, "Table 12 - Good Luck Bob!",
     "PartyPoker.net Lobby"},
    {capture::RoomFamily::Paradise, Deck::Paradise, "Hold'em 2/4 (connected from x)", ""},
};

// The river at a full table: the user at seat 5, nine other seats with cards face down, so
// every slot is found and matched.
TableScene RiverScene(const Room& room, int extraHeight) {
    TableScene scene;
    scene.family = room.family;
    scene.deck = room.deck;
    scene.extraHeight = extraHeight;
    // All ten seats start face down and the user's is overwritten afterwards; the array counts
    // from 0, so seat 5 is index 4.
    for (SeatHand& hand : scene.seats)
        hand.shows = SeatShows::FaceDown;
    scene.seats[4] = {SeatShows::FaceUp, 36, 44};
    scene.board = {32, 2, 51, 19, 7};
    return scene;
}

void BM_ReadCapturedTable(benchmark::State& benchState) {
    const Room& room = Rooms[benchState.range(0)];
    const Image roomimage = RenderTable(RiverScene(room, 0));
    CardReaderState state;
    SilentPrompt prompt;
    bool adviceRequest = false;
    // The deck is loaded before the loop, which keeps its cost out of the time per run.
    LoadDeck(room.deck);
    for (auto _ : benchState) {
        // The reader state lives across iterations, so every run after the first starts from what
        // the previous one left.
        ReadTableImage(roomimage, room.family, {room.title, room.lobby}, 0, state, prompt,
                       adviceRequest);
        benchmark::DoNotOptimize(state.screenCards);
    }
    // Checked once after the loop, so it costs no measured time. Entry 7 is the river: two own
    // cards, then five on the board, counted from 1.
    if (state.screenCards[7].empty())
        benchState.SkipWithError("the river card was not read");
}
BENCHMARK(BM_ReadCapturedTable)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_RecogniseCardsWithCapture(benchmark::State& benchState) {
    const Room& room = Rooms[benchState.range(0)];
    platform::SimulatedDesktop desktop;
    if (*room.lobby != '\0')
        desktop.CreateWindow("Lobby", room.lobby, {900, 0, 1200, 300});
    Image image = RenderTable(RiverScene(room, 24));
    capture::CaptureState capture;
    capture.roomFamily = room.family;
    // The last two numbers are the right and bottom edges, which makes the window exactly as large
    // as the picture.
    capture.tableWindow =
        desktop.CreateWindow("Table", room.title, {40, 30, 40 + image.width, 30 + image.height});
    // The pixels are moved out of the picture here, so anything that needs them must come earlier;
    // the loop reads them back through the desktop.
    desktop.SetPixels(capture.tableWindow, image.width, image.height, std::move(image.pixels));
    const ui::SettingsValues settings;
    CardReaderState state;
    SilentPrompt prompt;
    bool adviceRequest = false;
    LoadDeck(room.deck);
    for (auto _ : benchState) {
        RecogniseCards(desktop, capture, settings, state, prompt, adviceRequest);
        benchmark::DoNotOptimize(state.screenCards);
    }
    if (state.screenCards[7].empty())
        benchState.SkipWithError("the river card was not read");
}
BENCHMARK(BM_RecogniseCardsWithCapture)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

} // namespace
