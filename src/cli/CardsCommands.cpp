// cards: the seven card slots read off a picture of a table window.

#include "base/Errors.h"
#include "capture/CaptureState.h"
#include "cards/CardReader.h"
#include "cards/Png.h"
#include "cli/Commands.h"
#include "cli/ConsolePrompt.h"
#include "platform/SimulatedDesktop.h"
#include "ui/Settings.h"

#include <charconv>
#include <optional>
#include <ostream>

namespace veltrano::cli {

// Recognises the cards in one PNG picture of a table and prints the seven slots, one per line. The
// picture becomes a window on a fresh simulated desktop, and the capture state, settings and
// reader state are filled in by hand before a single call of the recogniser. No data folder is
// opened, so the command neither needs the program's tables nor takes the folder lock.
const char* const CardsUsage =
    "usage: cards --room prima|party|paradise --title TITLE [--lobby LOBBY-TITLE] [--seat N] "
    "[--four-color] IMAGE\n";

namespace {

// A seat of 0 means that --seat was not given; the parser accepts only 1 and up, so the two cannot
// be confused.
struct CardsOptions {
    std::optional<capture::RoomFamily> room;
    std::optional<std::string> title;
    std::optional<std::string> lobby;
    int seat = 0;
    bool fourColour = false;
    std::optional<std::string> image;
};

// Reads the command's arguments; false (with the reason on err) on a usage error.
bool ParseCards(const Args& args, CardsOptions& options, std::ostream& err) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The only option without a value, so it is dealt with before the check that another
        // argument follows.
        if (arg == "--four-color") {
            options.fourColour = true;
            continue;
        }
        const bool takesValue =
            arg == "--room" || arg == "--title" || arg == "--lobby" || arg == "--seat";
        if (!takesValue) {
            // Only one image is taken. Unknown words with two leading dashes are refused rather
            // than tried as a file name.
            if (options.image || (arg.starts_with("--") && arg.size() > 2)) {
                err << "cards: unexpected argument '" << arg << "'\n" << CardsUsage;
                return false;
            }
            options.image = arg;
            continue;
        }
        if (i + 1 >= args.size()) {
            err << "cards: " << arg << " needs a value\n" << CardsUsage;
            return false;
        }
        const std::string& value = args[++i];
        if (arg == "--room") {
            options.room = capture::RoomFamilyByName(value);
            if (!options.room) {
                err << "cards: unknown room '" << value << "'\n" << CardsUsage;
                return false;
            }
        } else if (arg == "--title") {
            options.title = value;
        } else if (arg == "--lobby") {
            options.lobby = value;
        } else {
            // The whole value must be a number: for "5x" the parse stops before the x, so end
            // falls short and the value is refused. "0" and "11" parse but fail the range test.
            const auto [end, ec] =
                std::from_chars(value.data(), value.data() + value.size(), options.seat);
            if (ec != std::errc() || end != value.data() + value.size() || options.seat < 1 ||
                options.seat > cards::SeatCount) {
                err << "cards: --seat takes a seat 1 to 10, not '" << value << "'\n" << CardsUsage;
                return false;
            }
        }
    }
    if (!options.room || !options.title || !options.image) {
        err << "cards: --room, --title and an image are needed\n" << CardsUsage;
        return false;
    }
    return true;
}

} // namespace

// Returns 2 for wrong arguments and 1 when an Error is thrown while the picture is read or
// recognised.
int RunCards(const CommonOptions& /*options*/, const Args& args, std::ostream& out,
             std::ostream& err) {
    CardsOptions options;
    if (!ParseCards(args, options, err))
        return 2;
    try {
        cards::Image image = cards::ReadPng(*options.image);
        // The picture is the table window, alone on a desktop with the lobby window if any.
        platform::SimulatedDesktop desktop;
        if (options.lobby)
            desktop.CreateWindow("Lobby", *options.lobby, {0, 0, 10, 10});
        capture::CaptureState capture;
        capture.roomFamily = *options.room;
        // The table window is entered directly instead of being searched for, so the title is not
        // tested here as advise tests it.
        capture.tableWindow =
            desktop.CreateWindow("Table", *options.title, {0, 0, image.width, image.height});
        // The window was made with the image's own width and height, so picture points and window
        // points coincide. The pixels are moved, and image is not used again.
        desktop.SetPixels(capture.tableWindow, image.width, image.height, std::move(image.pixels));

        ui::SettingsValues settings;
        settings.fourcolordeck = options.fourColour ? 1 : 0;
        cards::CardReaderState state;
        // The seat goes in before recognition; it stays 0 when the user named none.
        state.seatPosition = options.seat;
        ConsolePrompt prompt(err);
        bool adviceRequest = false;
        cards::RecogniseCards(desktop, capture, settings, state, prompt, adviceRequest);
        // A slot without a card prints as an empty line, so the line number is always the slot
        // number.
        for (int slot = 1; slot < cards::CardSlots; ++slot)
            out << state.screenCards[slot] << '\n';
    } catch (const Error& error) {
        err << "cards: " << error.what() << '\n';
        return 1;
    }
    return 0;
}

} // namespace veltrano::cli
