// advise: one capture tick over a whole dealer text and the user's cards, and what the live
// tracker and the advisor made of it.

#include "base/Numbers.h"
#include "cards/CardReader.h"
#include "cards/TableRenderer.h"
#include "cli/CommandSession.h"
#include "cli/Commands.h"
#include "cli/TableReplay.h"
#include "db/GridFile.h"
#include "eval/Cards.h"
#include "platform/SimulatedDesktop.h"
#include "play/PlayState.h"
#include "program/Program.h"
#include "sim/TableWindows.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <ostream>
#include <sstream>

namespace veltrano::cli {

// Plays one capture tick on a made-up poker table and prints what came of it as lines of a name, a
// tab and a value. Arguments, cards and dealer text are checked before the data folder is opened
// and locked. The table windows are then put on the session's simulated desktop, the cards are
// drawn into the table window and the text goes into the dealer window, since the tick works from
// that desktop. The printed values are read from the program's play state afterwards, so the cards
// line shows what the reader recognised, not what the user typed.
const char* const AdviseUsage =
    "usage: advise --room prima|party|paradise --title TITLE [--status TEXT] [--alias NAME] "
    "--cards \"C1 C2 [C3 ... C7]\" FILE\n"
    "       cards as players write them (As 10h 2d Jc) or screen cards (s14 h10 r2 k11); - for a\n"
    "       card not seen\n";

namespace {

// The user's seat at the drawn table.
constexpr int HeroSeat = 5;

// The optionals tell an argument that was not given from one given as an empty string; for room
// and title the flags inside TableOptions do the same.
struct AdviseOptions {
    TableOptions table;
    std::optional<std::string> cards;
    std::optional<std::string> file;
};

// Sorts the arguments into options that take a value and a single file name, then checks that the
// required ones came. The reason for a refusal is on err before false is returned.
bool ParseAdvise(const Args& args, AdviseOptions& options, std::ostream& err) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool isOption = TableOptions::Names(arg) || arg == "--cards";
        if (!isOption) {
            // A second file name is refused, and so is an unknown word that starts with two
            // dashes; the size test lets a bare "--" through as a file name.
            if (options.file || (arg.starts_with("--") && arg.size() > 2)) {
                err << "advise: unexpected argument '" << arg << "'\n" << AdviseUsage;
                return false;
            }
            options.file = arg;
            continue;
        }
        if (i + 1 >= args.size()) {
            err << "advise: " << arg << " needs a value\n" << AdviseUsage;
            return false;
        }
        // Stepping i here consumes the value, so a value that itself begins with dashes is never
        // looked at as an option.
        const std::string& value = args[++i];
        std::string error;
        if (arg == "--cards") {
            options.cards = value;
        } else if (!options.table.Take(arg, value, error)) {
            err << "advise: " << error << '\n' << AdviseUsage;
            return false;
        }
    }
    // --alias is not demanded here: only a paradise table needs it, and then a name in the loaded
    // data will do as well, which RunAdvise can check only once the folder is open.
    if (!options.table.roomGiven || !options.table.titleGiven || !options.cards || !options.file) {
        err << AdviseUsage;
        return false;
    }
    return true;
}

// The card indexes of slots 1..7 (slot 0 unused); NoCardShown for "-" and slots not given.
bool ParseCards(const std::string& text, std::array<int, cards::CardSlots>& slots,
                std::ostream& err) {
    // Slot 0 keeps this mark for good, and so do the slots past the last word given.
    slots.fill(cards::NoCardShown);
    std::istringstream in(text);
    std::string word;
    int slot = 1;
    while (in >> word) {
        if (slot >= cards::CardSlots) {
            err << "advise: more than seven cards in '" << text << "'\n";
            return false;
        }
        if (word != "-") {
            const auto index = eval::ParseCardText(word);
            if (!index) {
                err << "advise: '" << word << "' is no card (such as Ah, 10d or h14)\n";
                return false;
            }
            // The search comes before the card is stored, so it meets only earlier cards. "As -
            // As" fails at the third word, while a repeated "-" skips this test and is allowed.
            if (std::find(slots.begin(), slots.end(), *index) != slots.end()) {
                err << "advise: the card '" << word << "' is given twice\n";
                return false;
            }
            slots[static_cast<std::size_t>(slot)] = *index;
        }
        ++slot;
    }
    // By now slot is the next free one: a single word leaves it at 2 and is refused, two words
    // leave it at 3 and pass. "- -" passes too, as the dashes count as given.
    if (slot < 3) {
        err << "advise: --cards needs the two hole cards (- for a card not seen)\n";
        return false;
    }
    return true;
}

// Draws the table as the room's client shows it: the user's cards face up at HeroSeat, card
// backs at the other seats, the board. A hole card not seen is drawn and its corner covered.
void DrawTable(platform::SimulatedDesktop& desktop, platform::WindowId window,
               capture::RoomFamily room, const std::array<int, cards::CardSlots>& slots,
               std::ostream& err) {
    // The titles are read from the desktop, so the windows must have been created before this
    // call.
    const cards::TableTitles titles = cards::ReadTableTitles(desktop, window);
    const cards::DeckChoice choice = cards::ChooseDecks(room, titles, false);
    // Without a deck the window is left without a picture, but the command goes on to its tick;
    // this also keeps the index count - 1 below from going negative.
    if (choice.count == 0) {
        err << "advise: no card deck for this table; no card can be read\n";
        return;
    }
    cards::TableScene scene;
    scene.family = room;
    scene.deck = choice.decks[static_cast<std::size_t>(choice.count - 1)];
    // This covers the user's seat as well; it is turned face up further down only if at least one
    // hole card is known.
    for (cards::SeatHand& seat : scene.seats)
        seat.shows = cards::SeatShows::FaceDown;
    const bool holeSeen = slots[1] != cards::NoCardShown || slots[2] != cards::NoCardShown;
    if (holeSeen) {
        // Stand-ins for hole cards not seen: cards not given anywhere.
        std::array<int, 2> hole = {slots[1], slots[2]};
        int spare = 0;
        for (int& card : hole) {
            while (card == cards::NoCardShown) {
                if (std::find(slots.begin(), slots.end(), spare) == slots.end() &&
                    spare != hole[0] && spare != hole[1])
                    card = spare;
                ++spare;
            }
        }
        // The seats array counts from 0, so seat 5 is element 4, whereas SlotPositions below is
        // given the seat number itself.
        scene.seats[HeroSeat - 1] = {cards::SeatShows::FaceUp, hole[0], hole[1]};
    }
    // Board card k comes from slot 3 + k: the first flop card from slot 3, the river (k = 4) from
    // slot 7. Cards not given pass on as NoCardShown.
    for (int k = 0; k < cards::BoardCards; ++k)
        scene.board[static_cast<std::size_t>(k)] = slots[static_cast<std::size_t>(3 + k)];
    cards::Image image = cards::RenderTable(scene);
    // The covering has to follow the rendering, because the corner positions are worked out from
    // the finished image and the grey must lie on top of the drawn card.
    if (holeSeen) {
        const std::array<cards::Anchor, cards::CardSlots> corners =
            cards::SlotPositions(image, cards::GeometryOf(room), HeroSeat);
        for (int slot = 1; slot <= 2; ++slot) {
            if (slots[static_cast<std::size_t>(slot)] == cards::NoCardShown) {
                const cards::Anchor at = corners[static_cast<std::size_t>(slot)];
                image.Fill(at.x, at.y, cards::CornerWidth, cards::CornerHeight,
                           cards::Rgb(128, 128, 128));
            }
        }
    }
    // The pixel buffer is moved out, so image must not be used after this call.
    desktop.SetPixels(window, image.width, image.height, std::move(image.pixels));
}

// Writes a colour as a dollar sign and at least six hex digits, padded with zeros: 255 becomes
// $0000FF.
std::string ColourText(play::Colour colour) {
    char text[16];
    std::snprintf(text, sizeof text, "$%06X", static_cast<unsigned>(colour));
    return text;
}

} // namespace

// The steps go from cheap to costly: a usage error returns before a file is touched, and an
// unreadable text file returns before the data folder is locked.
int RunAdvise(const CommonOptions& common, const Args& args, std::ostream& out, std::ostream& err) {
    AdviseOptions options;
    if (!ParseAdvise(args, options, err))
        return 2;
    std::array<int, cards::CardSlots> slots{};
    if (!ParseCards(*options.cards, slots, err))
        return 2;
    std::string text;
    try {
        text = db::ReadWholeFile(*options.file);
    } catch (const std::exception& error) {
        err << error.what() << '\n';
        return 1;
    }

    CommandSession session(err);
    if (!session.Open(common))
        return 1;
    program::Program& program = session.program();
    platform::SimulatedDesktop& desktop = session.desktop();

    const capture::RoomFamily room = options.table.table.room;
    // The lobby window has to be there before DrawTable reads the titles that the choice of deck
    // depends on.
    if (room == capture::RoomFamily::Party)
        desktop.CreateWindow("Lobby", std::string(cards::PartyPokerBrand) + " Lobby",
                             {900, 0, 1200, 300});
    // The window gets the drawn table's standard size for this room, so that the picture and the
    // window agree.
    options.table.table.rect = {0, 0, cards::TableWidth, cards::GeometryOf(room).standardHeight};
    const sim::TableWindows windows = sim::OpenTableWindows(desktop, options.table.table);
    // The room is passed in a variable of its own, as the finder may change it. The title is good
    // only if the finder picks the very window just opened, reports the same room and a table name
    // can be cut from the title; otherwise the tick would have no proper table to work on.
    capture::RoomFamily found = room;
    if (capture::FindTableWindow(desktop, capture::TableMarker, found) != windows.table ||
        found != room || capture::CutTableName(options.table.table.title, room).empty()) {
        err << "advise: the title '" << options.table.table.title
            << "' does not make a table window "
            << "of that room with a table name\n";
        return 2;
    }
    // This check has to wait for the session, since the name may already be stored in the loaded
    // data; either source is enough.
    if (room == capture::RoomFamily::Paradise && options.table.table.alias.empty() &&
        program.data.spelardata.Cell(db::ColName, 1).empty()) {
        err << "advise: a paradise table needs --alias NAME (the name in the client's stats "
               "window)\n";
        return 2;
    }
    // The picture, the user's seat and the dealer text must all be in place before the tick, which
    // runs only once and gets no second look at the table.
    DrawTable(desktop, windows.table, room, slots, err);
    program.play.cardReader.seatPosition = HeroSeat;
    desktop.SetText(windows.dealer, text);

    bool failed = false;
    try {
        program::CaptureTick(program);
    } catch (const std::exception& error) {
        err << error.what() << '\n';
        // A failed tick does not end the command: the state it had reached is still printed, and
        // only the exit code of 1 and the message on err tell of the failure.
        failed = true;
    }

    const play::PlayState& play = program.play;
    const play::AdviceView& view = play.view;
    const auto line = [&](std::string_view name, const std::string& value) {
        out << name << '\t' << value << '\n';
    };
    // An empty field yields an empty value, as front() on an empty list would be undefined.
    const auto firstLine = [](const play::ShownText& shown) {
        const std::vector<std::string> lines = shown.text.Lines();
        return lines.empty() ? std::string() : lines.front();
    };
    std::string seen;
    // There are always seven entries, with "-" for a slot that was not read, so the position tells
    // the slot: two hole cards and no board give two cards and five dashes.
    for (int slot = 1; slot < cards::CardSlots; ++slot) {
        const std::string& card = play.cardReader.screenCards[static_cast<std::size_t>(slot)];
        seen += (slot > 1 ? " " : "") + (card.empty() ? std::string("-") : card);
    }
    line("cards", seen);
    line("street", std::to_string(play.live.street));
    line("handPot", base::FormatNumber(play.live.handPot));
    line("amountToCall", base::FormatNumber(play.live.amountToCall));
    line("seatPercent", std::to_string(play.live.seatPercent));
    line("playersBehind", std::to_string(play.advisor.playersBehind));
    line("impliedMoney", base::FormatNumber(play.advisor.impliedMoney));
    line("winChance", base::FormatNumber(play.advisor.winChance));
    line("advice", view.youshouldthis);
    line("handName", firstLine(view.outputnameofhand));
    line("handOdds", view.handodds.text);
    line("calledPotOdds", view.calledpotodds.text);
    line("calledPotOddsColour", ColourText(view.calledpotodds.background));
    line("raisedPotOdds", view.raisedpotodds.text);
    line("raisedPotOddsColour", ColourText(view.raisedpotodds.background));
    line("markerTop", std::to_string(view.shape1Top));
    // The name is repeated for every conclusion, so a reader of this output must expect none, one
    // or several such lines.
    for (const std::string& conclusion : view.outputconclusions.text.Lines())
        line("conclusion", conclusion);
    return failed ? 1 : 0;
}

} // namespace veltrano::cli
