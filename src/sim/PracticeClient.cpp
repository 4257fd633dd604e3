#include "sim/PracticeClient.h"

#include "cards/CardReader.h"
#include "cards/RoomGeometry.h"

#include <algorithm>

namespace veltrano::sim {

namespace {

using capture::RoomFamily;

constexpr const char* ConnectedFrom = "(connected from 10.0.0.7)";

} // namespace

ClientTexts MakeClientTexts(const ClientOptions& options, const std::string& heroName,
                            Chips bigBlind) {
    ClientTexts texts;
    const bool dollar = !options.playMoney && !options.tournament;
    const std::string sign = dollar ? "$" : "";
    const std::string stakes =
        sign + std::to_string(bigBlind) + "/" + sign + std::to_string(2 * bigBlind);
    const std::string& name = options.tableName;
    texts.money.dollar = dollar;
    texts.money.gameTail = stakes + (options.tournament ? " Tourney" : "") + " Hold'em";
    // The fourth status text: the tournament and its limits "(small bet/big bet)" at a
    // tournament table, the table's name and stakes otherwise.
    texts.status = options.tournament ? "Trny: 4711 Level 1 (" + stakes + ")"
                                      : name + "  " + stakes + " Fixed Limit";
    switch (options.room) {
    case RoomFamily::Prima:
        // The name runs from the first "/" after a blank up to " [", the alias stands between
        // the second and third " - ".
        texts.title = std::string(cards::ExpektBrand) + " - " + stakes + " " + name + " [10 max]" +
                      (options.tournament ? " Tourney" : "") + " - " + heroName + " - Hold'em";
        texts.lobbyTitle = std::string(cards::ExpektBrand) + " Poker Lobby";
        texts.chatMode = "Full Detail";
        texts.deck = cards::Deck::Expekt;
        break;
    case RoomFamily::Party:
        texts.title = name + " - " + stakes + (options.tournament ? " Tourney" : "") +
                      " Texas Hold'em" + (options.playMoney ? " (Play Money)" : "") +
                      " - Good Luck " + heroName + "!";
        texts.lobbyTitle = std::string(cards::PartyPokerBrand) + " Lobby";
        texts.chatMode = "No Player Chat";
        texts.deck = cards::Deck::Party;
        break;
    case RoomFamily::Paradise:
        texts.title = stakes + " Hold'em" + (options.tournament ? " Tourney" : "") + " - " + name +
                      " " + ConnectedFrom;
        texts.lobbyTitle = std::string("Paradise Poker Lobby ") + ConnectedFrom;
        texts.chatMode = "Full Detail";
        texts.deck = cards::Deck::Paradise;
        break;
    }
    if (options.fourColourDeck)
        texts.deck = cards::FourColourDeck(texts.deck);
    return texts;
}

PracticeClient::PracticeClient(platform::SimulatedDesktop& desktop, PracticeGame& game,
                               const ClientOptions& options)
    : m_desktop(desktop), m_game(game), m_options(options) {
    const std::string& hero = game.seats()[static_cast<std::size_t>(game.heroSeat())].name;
    m_texts = MakeClientTexts(options, hero, game.options().bigBlind);
    const int height = cards::GeometryOf(options.room).standardHeight;
    m_lobby = desktop.CreateWindow("Lobby", m_texts.lobbyTitle, {820, 0, 1220, 400});
    TableWindowSpec spec;
    spec.room = options.room;
    spec.title = m_texts.title;
    spec.status = m_texts.status;
    spec.chatMode = m_texts.chatMode;
    spec.alias = options.room == RoomFamily::Paradise ? hero : std::string();
    spec.rect = {0, 0, cards::TableWidth, height};
    m_windows = OpenTableWindows(desktop, spec);
    // Paradise's text box shows Windows line breaks.
    m_lineBreak = options.room == RoomFamily::Paradise ? "\r\n" : "\n";
    // Before the first hand the players sit with their buy-ins.
    for (const SeatedPlayer& player : game.seats())
        m_felt.seats.push_back({.name = player.name, .stack = player.stack});
    Draw();
}

PracticeClient::~PracticeClient() {
    for (const platform::WindowId window : {m_windows.stats, m_windows.table, m_lobby}) {
        if (window != 0)
            m_desktop.CloseWindow(window);
    }
}

std::optional<std::string> PracticeClient::PrintNextLine() {
    if (m_pending.empty()) {
        std::optional<TableEvent> event = m_game.Next();
        if (!event)
            return std::nullopt;
        m_event = std::move(*event);
        for (std::string& line : DealerLines(m_event, m_options.room, m_texts.money))
            m_pending.push_back(std::move(line));
        m_lineInEvent = 0;
        Follow(m_event);
        FollowFelt(m_event);
    }
    std::string line = std::move(m_pending.front());
    m_pending.pop_front();
    ++m_lineInEvent;

    m_desktop.AppendText(m_windows.dealer, line + m_lineBreak);
    // Now and then the control drops its oldest lines, keeping keptLines of them.
    const std::size_t kept = m_options.keptLines;
    if (++m_linesShown >= 2 * kept) {
        std::string text = m_desktop.GetText(m_windows.dealer, std::string::npos);
        std::size_t cut = text.size();
        for (std::size_t found = 0; found <= kept && cut > 0; ++found)
            cut = text.rfind('\n', cut - 1);
        if (cut != std::string::npos && cut > 0)
            m_desktop.SetText(m_windows.dealer, text.substr(cut + 1));
        m_linesShown = kept;
    }
    return line;
}

void PracticeClient::Follow(const TableEvent& event) {
    bool redraw = false;
    switch (event.kind) {
    case EventKind::HandStart: {
        const HandRecord& hand = m_game.hands().back();
        m_handSeats = hand.dealtSeats;
        m_names = hand.dealtIn;
        m_hole = hand.hole;
        m_folded.assign(m_handSeats.size(), false);
        m_board.clear();
        m_cardsDealt = false;
        redraw = true;
        break;
    }
    case EventKind::HoleCards:
        m_cardsDealt = true;
        redraw = true;
        break;
    case EventKind::Fold:
        for (std::size_t i = 0; i < m_names.size(); ++i) {
            if (m_names[i] == event.name)
                m_folded[i] = true;
        }
        ++m_actions;
        redraw = true;
        break;
    case EventKind::Check:
    case EventKind::Call:
    case EventKind::Bet:
    case EventKind::Raise:
    case EventKind::AllIn:
        // The action area shows whose turn it is, so it changes with every action.
        ++m_actions;
        redraw = true;
        break;
    case EventKind::Flop:
    case EventKind::Turn:
    case EventKind::River:
        m_board.insert(m_board.end(), event.cards.begin(), event.cards.end());
        redraw = true;
        break;
    default:
        break;
    }
    if (redraw)
        Draw();
}

void PracticeClient::FollowFelt(const TableEvent& event) {
    const auto seatOf = [&](const std::string& name) -> FeltSeat* {
        for (FeltSeat& seat : m_felt.seats) {
            if (seat.name == name)
                return &seat;
        }
        return nullptr;
    };
    const auto sweepBets = [&] {
        for (FeltSeat& seat : m_felt.seats)
            seat.bet = 0;
    };
    switch (event.kind) {
    case EventKind::HandStart: {
        // Everyone seated is dealt in; the stacks are those before the blinds.
        const HandRecord& hand = m_game.hands().back();
        m_felt.seats.assign(m_game.seats().size(), FeltSeat{});
        for (std::size_t i = 0; i < hand.dealtSeats.size(); ++i) {
            FeltSeat& seat = m_felt.seats[static_cast<std::size_t>(hand.dealtSeats[i])];
            seat.name = hand.dealtIn[i];
            seat.stack = hand.stacks[i];
        }
        m_felt.pot = 0;
        m_felt.button = hand.button;
        break;
    }
    case EventKind::SmallBlind:
    case EventKind::BigBlind:
    case EventKind::Call:
    case EventKind::Bet:
    case EventKind::Raise:
    case EventKind::AllIn:
        if (FeltSeat* seat = seatOf(event.name)) {
            seat->stack -= event.amount;
            seat->bet += event.amount;
            m_felt.pot += event.amount;
        }
        break;
    case EventKind::Fold:
        if (FeltSeat* seat = seatOf(event.name))
            seat->folded = true;
        break;
    case EventKind::Flop:
    case EventKind::Turn:
    case EventKind::River:
        sweepBets();
        break;
    case EventKind::Wins:
        sweepBets();
        if (FeltSeat* seat = seatOf(event.name)) {
            seat->stack += event.amount;
            m_felt.pot -= event.amount;
        }
        break;
    case EventKind::LeftTable:
        if (FeltSeat* seat = seatOf(event.name))
            *seat = {};
        break;
    default:
        break;
    }
    // The game has played the step this event came from; once its last event is out, the game
    // stands where the dealer text does and asks the next player. A chat line comes before the
    // action of the player already asked.
    if (!m_game.EventsQueued())
        m_felt.toAct = m_game.SeatToAct();
    else if (event.kind != EventKind::Chat)
        m_felt.toAct = -1;
}

std::array<std::string, 8> PracticeClient::ShownCards() const {
    std::array<std::string, 8> slots;
    if (m_cardsDealt) {
        for (std::size_t i = 0; i < m_handSeats.size(); ++i) {
            if (m_handSeats[i] == m_game.heroSeat() && !m_folded[i]) {
                slots[1] = eval::ScreenCardOf(m_hole[i][0]);
                slots[2] = eval::ScreenCardOf(m_hole[i][1]);
            }
        }
    }
    for (std::size_t k = 0; k < m_board.size() && k < 5; ++k)
        slots[3 + k] = eval::ScreenCardOf(m_board[k]);
    return slots;
}

void PracticeClient::Draw() {
    cards::TableScene scene;
    scene.family = m_options.room;
    scene.deck = m_texts.deck;
    if (m_cardsDealt) {
        for (std::size_t i = 0; i < m_handSeats.size(); ++i) {
            if (m_folded[i])
                continue;
            cards::SeatHand& seat = scene.seats[static_cast<std::size_t>(m_handSeats[i])];
            // Only the hero's cards are face up: the seat marker is read off the face, so the
            // others' cards stay backs even when they are shown down.
            if (m_handSeats[i] == m_game.heroSeat()) {
                seat = {cards::SeatShows::FaceUp, m_hole[i][0], m_hole[i][1]};
            } else {
                seat.shows = cards::SeatShows::FaceDown;
            }
        }
    }
    for (std::size_t k = 0; k < m_board.size() && k < scene.board.size(); ++k)
        scene.board[k] = m_board[k];
    scene.actionColour = m_actions % 2 == 0 ? cards::Rgb(200, 160, 40) : cards::Rgb(210, 170, 50);
    const cards::Image& image = m_renderer.Render(scene);
    m_desktop.UpdatePixels(m_windows.table, image.width, image.height, image.pixels,
                           m_renderer.Changed());
}

} // namespace veltrano::sim
