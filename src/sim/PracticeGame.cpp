#include "sim/PracticeGame.h"

#include "eval/Cards.h"
#include "eval/HandEvaluator.h"

#include <algorithm>
#include <numeric>

namespace veltrano::sim {

const std::array<std::string_view, 40> PlayerNames = {
    "Ann",  "Bob",  "Cid",   "Dora", "Emil", "Fay",   "Gus",   "Hanna", "Ivo",  "Jade",
    "Kurt", "Lola", "Milo",  "Nora", "Otto", "Pia",   "Quinn", "Rosa",  "Sven", "Tara",
    "Ugo",  "Vera", "Walt",  "Xena", "Yuri", "Zoe",   "Abel",  "Bea",   "Cleo", "Dirk",
    "Elke", "Finn", "Greta", "Hugo", "Ines", "Jonas", "Karla", "Lars",  "Maja", "Nico"};

const std::array<std::string_view, 12> ChatTexts = {"nice hand", "gl all", "ty", "lol",
                                                    "unlucky",   "brb",    "gg", "what a river",
                                                    "wp",        "oops",   "ok", "hi all"};

std::string_view StyleName(Style style) {
    switch (style) {
    case Style::Rock:
        return "rock";
    case Style::TightAggressive:
        return "tight-aggressive";
    case Style::LoosePassive:
        return "loose-passive";
    case Style::CallingStation:
        return "calling station";
    case Style::LooseAggressive:
        return "loose-aggressive";
    case Style::Maniac:
        return "maniac";
    }
    return {};
}

namespace {

double Uniform(std::mt19937_64& random) {
    return std::uniform_real_distribution<double>(0.0, 1.0)(random);
}

int UniformInt(std::mt19937_64& random, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
}

struct StyleTraits {
    double enter;  // pre-flop strength needed to call
    double raise;  // strength that bets or raises
    double bluff;  // chance of a bet or raise without the strength
    double callOn; // post-flop strength needed to call
};

constexpr std::array<StyleTraits, StyleCount> Traits = {{
    {0.55, 0.78, 0.01, 0.45}, // rock
    {0.45, 0.58, 0.08, 0.40}, // tight-aggressive
    {0.18, 0.88, 0.02, 0.22}, // loose-passive
    {0.08, 0.95, 0.00, 0.00}, // calling station
    {0.25, 0.42, 0.20, 0.30}, // loose-aggressive
    {0.05, 0.15, 0.50, 0.10}, // maniac
}};

// Pre-flop strength 0..1 of two hole cards: pairs first, then high cards, suited and connected.
double PreflopStrength(const std::array<int, 2>& hole) {
    const int a = eval::IndexRanks[hole[0]];
    const int b = eval::IndexRanks[hole[1]];
    const int high = std::max(a, b);
    const int low = std::min(a, b);
    if (a == b)
        return 0.5 + high / 24.0;
    double score = (high + low) / 24.0 * 0.8;
    if (eval::IndexSuits[hole[0]] == eval::IndexSuits[hole[1]])
        score += 0.06;
    if (high - low <= 1)
        score += 0.04;
    return score;
}

// Post-flop strength 0..1 from the made hand's category.
double MadeHandStrength(const std::array<int, 2>& hole, const std::vector<int>& board) {
    eval::Hand hand;
    hand = hand.Plus(hole[0]).Plus(hole[1]);
    for (int card : board)
        hand = hand.Plus(card);
    const eval::HandValue value = eval::HandEvaluator::Instance().Evaluate(hand);
    return std::min(1.0, 0.15 + 0.17 * eval::HandCategoryOf(value));
}

// An event of a kind, a player and an amount; the other fields are set where needed.
TableEvent Event(EventKind kind, std::string name = {}, Chips amount = 0) {
    TableEvent event;
    event.kind = kind;
    event.name = std::move(name);
    event.amount = amount;
    return event;
}

} // namespace

std::optional<Choice> ComputerPlayer::Decide(const DecisionView& view, std::mt19937_64& random) {
    const StyleTraits& traits = Traits[static_cast<int>(m_style)];
    const double strength =
        (view.street == 0 ? PreflopStrength(view.hole) : MadeHandStrength(view.hole, view.board)) +
        (Uniform(random) - 0.5) * 0.2;
    const bool bluff = Uniform(random) < traits.bluff;
    if ((strength >= traits.raise || bluff) && view.canRaise)
        return Choice::BetOrRaise;
    if (view.toCall == 0)
        return Choice::CheckOrCall;
    const double needed = view.street == 0 ? traits.enter : traits.callOn;
    return strength >= needed ? Choice::CheckOrCall : Choice::Fold;
}

std::optional<Choice> ManualHero::Decide(const DecisionView& view, std::mt19937_64& /*random*/) {
    if (m_choice && m_pending) {
        const Choice choice = *m_choice;
        m_choice.reset();
        m_pending.reset();
        return choice;
    }
    m_pending = view;
    return std::nullopt;
}

void ManualHero::Submit(Choice choice) {
    if (m_pending)
        m_choice = choice;
}

void ManualHero::Withdraw() {
    m_pending.reset();
    m_choice.reset();
}

int HandRecord::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < dealtIn.size(); ++i) {
        if (dealtIn[i] == name)
            return static_cast<int>(i);
    }
    return -1;
}

PracticeGame::PracticeGame(const GameOptions& options)
    : m_options(options), m_random(options.seed) {
    m_options.seats = std::clamp(m_options.seats, MinSeats, MaxSeats);
    m_nextGameNumber = m_options.firstGameNumber;
    m_seats.resize(static_cast<std::size_t>(m_options.seats));
    m_computers.resize(m_seats.size());
    m_heroSeat = UniformInt(m_random, 0, m_options.seats - 1);
    for (int seat = 0; seat < m_options.seats; ++seat) {
        SeatedPlayer& player = m_seats[static_cast<std::size_t>(seat)];
        if (seat == m_heroSeat) {
            player = {m_options.heroName, Style::TightAggressive, true, StartingStack()};
            continue;
        }
        const Style style = NewPlayerStyle();
        player = {NewPlayerName(), style, false, StartingStack()};
        m_computers[static_cast<std::size_t>(seat)] = std::make_unique<ComputerPlayer>(style);
    }
}

std::string PracticeGame::NewPlayerName() {
    const int n = m_nameCounter++;
    std::string name(PlayerNames[static_cast<std::size_t>(n) % PlayerNames.size()]);
    if (n >= static_cast<int>(PlayerNames.size()))
        name += std::to_string(n / static_cast<int>(PlayerNames.size()) + 1);
    return name;
}

Style PracticeGame::NewPlayerStyle() {
    const std::vector<Style>& styles = m_options.styles;
    if (styles.empty())
        return static_cast<Style>(UniformInt(m_random, 0, StyleCount - 1));
    return styles[static_cast<std::size_t>(
        UniformInt(m_random, 0, static_cast<int>(styles.size()) - 1))];
}

Chips PracticeGame::StartingStack() {
    return m_options.bigBlind * UniformInt(m_random, m_options.minBuyIn, m_options.maxBuyIn);
}

bool PracticeGame::InHand(int seat) const {
    if (m_phase == Phase::BetweenHands && m_hands.empty())
        return false;
    return std::ranges::any_of(m_players,
                               [&](const Player& p) { return p.seat == seat && !p.folded; });
}

std::optional<std::array<int, 2>> PracticeGame::HoleCardsOf(int seat) const {
    for (const Player& p : m_players) {
        if (p.seat == seat)
            return p.hole;
    }
    return std::nullopt;
}

int PracticeGame::SeatToAct() const {
    if (m_phase != Phase::Betting || m_toAct < 0)
        return -1;
    return m_players[static_cast<std::size_t>(m_toAct)].seat;
}

void PracticeGame::Emit(TableEvent event) {
    if (!m_hands.empty())
        m_hands.back().events.push_back(event);
    m_queue.push_back(std::move(event));
}

std::optional<TableEvent> PracticeGame::Next() {
    while (m_queue.empty()) {
        if (m_phase != Phase::Betting) {
            StartHand();
            continue;
        }
        const std::size_t before = m_queue.size();
        PlayOneAction();
        if (m_queue.size() == before && m_phase == Phase::Betting)
            return std::nullopt; // waiting for the hero
    }
    TableEvent event = std::move(m_queue.front());
    m_queue.pop_front();
    return event;
}

void PracticeGame::ChangeSeats() {
    const Chips bigBlind = m_options.bigBlind;
    for (int seat = 0; seat < m_options.seats; ++seat) {
        SeatedPlayer& player = m_seats[static_cast<std::size_t>(seat)];
        if (player.name.empty())
            continue;
        if (player.hero) {
            if (player.stack < bigBlind)
                player.stack = StartingStack(); // the hero buys in again
            continue;
        }
        const bool busted = player.stack < bigBlind;
        if (busted || (!m_options.tournament && Uniform(m_random) < m_options.leaveChance)) {
            Emit(Event(EventKind::LeftTable, player.name));
            player = {};
            m_computers[static_cast<std::size_t>(seat)].reset();
        }
    }
    auto seatNewPlayer = [&](int seat) {
        const Style style = NewPlayerStyle();
        m_seats[static_cast<std::size_t>(seat)] = {NewPlayerName(), style, false, StartingStack()};
        m_computers[static_cast<std::size_t>(seat)] = std::make_unique<ComputerPlayer>(style);
    };
    int occupied = 0;
    for (int seat = 0; seat < m_options.seats; ++seat) {
        if (!m_seats[static_cast<std::size_t>(seat)].name.empty()) {
            ++occupied;
            continue;
        }
        if (!m_options.tournament && Uniform(m_random) < m_options.joinChance) {
            seatNewPlayer(seat);
            ++occupied;
        }
    }
    // A table never plays with fewer than two: a new player is brought in (also at a
    // tournament, where players are moved in from other tables).
    for (int seat = 0; seat < m_options.seats && occupied < MinSeats; ++seat) {
        if (m_seats[static_cast<std::size_t>(seat)].name.empty()) {
            seatNewPlayer(seat);
            ++occupied;
        }
    }
    if (occupied == m_options.seats && !m_options.tournament && Uniform(m_random) < 0.02)
        Emit(Event(EventKind::CannotEnter, NewPlayerName()));
}

void PracticeGame::PutIn(Player& player, Chips amount) {
    SeatedPlayer& seated = m_seats[static_cast<std::size_t>(player.seat)];
    amount = std::min(amount, seated.stack);
    seated.stack -= amount;
    player.streetIn += amount;
    player.totalIn += amount;
    if (seated.stack == 0)
        player.allIn = true;
    HandRecord& record = m_hands.back();
    record.putIn[static_cast<std::size_t>(&player - m_players.data())] += amount;
}

void PracticeGame::StartHand() {
    if (!m_hands.empty())
        ChangeSeats();
    if (m_keepRecords > 0) {
        while (m_hands.size() >= m_keepRecords)
            m_hands.pop_front();
    }

    // The button moves to the next occupied seat.
    const int seats = m_options.seats;
    auto nextOccupied = [&](int from) {
        for (int i = 1; i <= seats; ++i) {
            const int seat = ((from + i) % seats + seats) % seats;
            if (!m_seats[static_cast<std::size_t>(seat)].name.empty())
                return seat;
        }
        return from;
    };
    m_button = nextOccupied(m_button);
    std::vector<int> order; // from the small blind on; heads-up the button posts the small blind
    int occupied = 0;
    for (const SeatedPlayer& p : m_seats)
        occupied += p.name.empty() ? 0 : 1;
    int seat = occupied == 2 ? m_button : nextOccupied(m_button);
    for (int i = 0; i < occupied; ++i) {
        order.push_back(seat);
        seat = nextOccupied(seat);
    }

    m_players.clear();
    for (int s : order)
        m_players.push_back({.seat = s});
    for (int i = 0; i < eval::CardCount; ++i)
        m_deck[static_cast<std::size_t>(i)] = i;
    std::shuffle(m_deck.begin(), m_deck.end(), m_random);
    m_deckTop = 0;
    m_board.clear();

    HandRecord record;
    record.gameNumber = m_nextGameNumber++;
    record.button = m_button;
    for (Player& p : m_players) {
        p.hole = {m_deck[static_cast<std::size_t>(m_deckTop)],
                  m_deck[static_cast<std::size_t>(m_deckTop + 1)]};
        m_deckTop += 2;
        record.dealtIn.push_back(m_seats[static_cast<std::size_t>(p.seat)].name);
        record.dealtSeats.push_back(p.seat);
        record.stacks.push_back(m_seats[static_cast<std::size_t>(p.seat)].stack);
        record.hole.push_back(p.hole);
    }
    record.putIn.assign(m_players.size(), 0);
    record.won.assign(m_players.size(), 0);
    record.wonAtShowdown.assign(m_players.size(), false);
    m_hands.push_back(std::move(record));
    ++m_handsStarted;

    TableEvent start = Event(EventKind::HandStart);
    start.gameNumber = m_hands.back().gameNumber;
    Emit(std::move(start));
    const Chips bigBlind = m_options.bigBlind;
    PutIn(m_players[0], bigBlind / 2);
    Emit(Event(EventKind::SmallBlind, m_hands.back().dealtIn[0], m_players[0].totalIn));
    PutIn(m_players[1], bigBlind);
    Emit(Event(EventKind::BigBlind, m_hands.back().dealtIn[1], m_players[1].totalIn));
    Emit(Event(EventKind::HoleCards));

    m_phase = Phase::Betting;
    m_street = 0;
    m_currentBet = bigBlind;
    m_bets = 1;
    const int n = static_cast<int>(m_players.size());
    // Heads-up the button (the small blind) acts first before the flop.
    m_toAct = NextToAct(n == 2 ? n - 1 : 1);
    if (m_toAct < 0 || StreetDone())
        EndStreet();
}

int PracticeGame::NextToAct(int after) const {
    const int n = static_cast<int>(m_players.size());
    for (int i = 1; i <= n; ++i) {
        const int index = (after + i) % n;
        const Player& p = m_players[static_cast<std::size_t>(index)];
        if (!p.folded && !p.allIn)
            return index;
    }
    return -1;
}

int PracticeGame::Remaining() const {
    return static_cast<int>(
        std::ranges::count_if(m_players, [](const Player& p) { return !p.folded; }));
}

int PracticeGame::ActiveNotAllIn() const {
    return static_cast<int>(
        std::ranges::count_if(m_players, [](const Player& p) { return !p.folded && !p.allIn; }));
}

bool PracticeGame::StreetDone() const {
    if (Remaining() <= 1)
        return true;
    int able = 0;
    bool pending = false;
    for (const Player& p : m_players) {
        if (p.folded || p.allIn)
            continue;
        ++able;
        if (!p.acted || p.streetIn < m_currentBet)
            pending = true;
    }
    if (able == 0)
        return true;
    if (able == 1) {
        // Nobody is left to bet against: only a bet still owed must be answered.
        for (const Player& p : m_players) {
            if (!p.folded && !p.allIn)
                return p.streetIn >= m_currentBet;
        }
    }
    return !pending;
}

DecisionView PracticeGame::ViewFor(const Player& player) const {
    DecisionView view;
    view.street = m_street;
    view.hole = player.hole;
    view.board = m_board;
    view.toCall = m_currentBet - player.streetIn;
    view.betUnit = m_street <= 1 ? m_options.bigBlind : 2 * m_options.bigBlind;
    view.canRaise = m_bets < BetCap;
    view.betsThisStreet = m_bets;
    view.stack = m_seats[static_cast<std::size_t>(player.seat)].stack;
    for (const Player& p : m_players) {
        view.pot += p.totalIn;
        if (!p.folded && &p != &player)
            ++view.opponents;
    }
    return view;
}

void PracticeGame::PlayOneAction() {
    Player& player = m_players[static_cast<std::size_t>(m_toAct)];
    const SeatedPlayer& seated = m_seats[static_cast<std::size_t>(player.seat)];
    const DecisionView view = ViewFor(player);

    std::optional<Choice> choice;
    bool timedOut = false;
    if (seated.hero) {
        choice =
            (m_heroControl != nullptr ? m_heroControl : &m_heroComputer)->Decide(view, m_random);
        if (!choice)
            return;
    } else if (view.toCall > 0 && Uniform(m_random) < m_options.timeOutChance) {
        choice = Choice::Fold;
        timedOut = true;
    } else {
        choice = m_computers[static_cast<std::size_t>(player.seat)]->Decide(view, m_random);
    }

    if (Uniform(m_random) < m_options.chatChance) {
        std::vector<int> talkers;
        for (int s = 0; s < m_options.seats; ++s) {
            if (!m_seats[static_cast<std::size_t>(s)].name.empty() &&
                !m_seats[static_cast<std::size_t>(s)].hero)
                talkers.push_back(s);
        }
        if (!talkers.empty()) {
            const int s = talkers[static_cast<std::size_t>(
                UniformInt(m_random, 0, static_cast<int>(talkers.size()) - 1))];
            TableEvent chat = Event(EventKind::Chat, m_seats[static_cast<std::size_t>(s)].name);
            chat.text = ChatTexts[static_cast<std::size_t>(
                UniformInt(m_random, 0, static_cast<int>(ChatTexts.size()) - 1))];
            Emit(std::move(chat));
        }
    }

    const std::string& name = seated.name;
    const Chips toCall = view.toCall;
    Choice act = *choice;
    if (act == Choice::Fold && toCall == 0)
        act = Choice::CheckOrCall; // nobody folds when a check is free
    if (act == Choice::BetOrRaise && !view.canRaise)
        act = Choice::CheckOrCall;

    if (act == Choice::Fold) {
        player.folded = true;
        TableEvent fold = Event(EventKind::Fold, name);
        fold.timedOut = timedOut;
        Emit(std::move(fold));
    } else if (act == Choice::CheckOrCall) {
        if (toCall == 0) {
            Emit(Event(EventKind::Check, name));
        } else {
            const Chips before = player.totalIn;
            PutIn(player, toCall);
            Emit(Event(player.allIn ? EventKind::AllIn : EventKind::Call, name,
                       player.totalIn - before));
        }
    } else {
        const Chips before = player.totalIn;
        PutIn(player, toCall + view.betUnit);
        const Chips put = player.totalIn - before;
        const bool raisesBet = player.streetIn > m_currentBet;
        if (raisesBet) {
            // A raise short of a full bet (an all-in) does not count towards the cap, but
            // everyone must still answer it.
            if (player.streetIn >= m_currentBet + view.betUnit)
                ++m_bets;
            m_currentBet = player.streetIn;
            for (Player& other : m_players) {
                if (&other != &player)
                    other.acted = false;
            }
        }
        const EventKind kind = player.allIn  ? EventKind::AllIn
                               : toCall == 0 ? EventKind::Bet
                                             : EventKind::Raise;
        TableEvent event = Event(kind, name, put);
        event.raisesBet = raisesBet;
        Emit(std::move(event));
    }
    player.acted = true;

    if (StreetDone()) {
        EndStreet();
        return;
    }
    m_toAct = NextToAct(m_toAct);
}

void PracticeGame::DealStreet(int street) {
    const int count = street == 1 ? 3 : 1;
    TableEvent event = Event(street == 1   ? EventKind::Flop
                             : street == 2 ? EventKind::Turn
                                           : EventKind::River);
    ++m_deckTop; // the burn card
    for (int i = 0; i < count; ++i) {
        const int card = m_deck[static_cast<std::size_t>(m_deckTop++)];
        m_board.push_back(card);
        event.cards.push_back(card);
    }
    m_hands.back().board = m_board;
    Emit(std::move(event));
}

void PracticeGame::EndStreet() {
    if (Remaining() == 1) {
        AwardAll(true);
        return;
    }
    if (m_street == 3) {
        Showdown();
        return;
    }
    if (ActiveNotAllIn() <= 1) {
        // No betting is left: the board is dealt out.
        while (m_street < 3)
            DealStreet(++m_street);
        Showdown();
        return;
    }
    DealStreet(++m_street);
    for (Player& p : m_players) {
        p.streetIn = 0;
        p.acted = false;
    }
    m_currentBet = 0;
    m_bets = 0;
    const int n = static_cast<int>(m_players.size());
    // After the flop the first player left of the button acts first; heads-up that is the
    // big blind.
    m_toAct = NextToAct(n == 2 ? 0 : n - 1);
    if (StreetDone())
        EndStreet();
}

void PracticeGame::AwardAll(bool /*toOne*/) {
    HandRecord& record = m_hands.back();
    Chips pot = 0;
    for (const Player& p : m_players)
        pot += p.totalIn;
    for (std::size_t i = 0; i < m_players.size(); ++i) {
        if (m_players[i].folded)
            continue;
        m_seats[static_cast<std::size_t>(m_players[i].seat)].stack += pot;
        record.won[i] += pot;
        Emit(Event(EventKind::Wins, record.dealtIn[i], pot));
        break;
    }
    record.complete = true;
    m_phase = Phase::BetweenHands;
}

void PracticeGame::Showdown() {
    HandRecord& record = m_hands.back();
    const std::size_t n = m_players.size();
    std::vector<Chips> contribution(n);
    for (std::size_t i = 0; i < n; ++i)
        contribution[i] = m_players[i].totalIn;

    auto give = [&](std::size_t i, Chips amount, bool atShowdown, int pot) {
        m_seats[static_cast<std::size_t>(m_players[i].seat)].stack += amount;
        record.won[i] += amount;
        if (atShowdown)
            record.wonAtShowdown[i] = true;
        TableEvent wins = Event(EventKind::Wins, record.dealtIn[i], amount);
        wins.pot = pot;
        Emit(std::move(wins));
    };

    // A bet nobody could match goes back before the cards are shown.
    std::size_t top = 0;
    for (std::size_t i = 1; i < n; ++i) {
        if (contribution[i] > contribution[top])
            top = i;
    }
    Chips second = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (i != top)
            second = std::max(second, contribution[i]);
    }
    if (contribution[top] > second && !m_players[top].folded) {
        give(top, contribution[top] - second, false, -1);
        contribution[top] = second;
    }

    record.showdown = true;
    std::vector<eval::HandValue> value(n, -1);
    for (std::size_t i = 0; i < n; ++i) {
        if (m_players[i].folded)
            continue;
        TableEvent shows = Event(EventKind::Shows, record.dealtIn[i]);
        shows.cards = {m_players[i].hole[0], m_players[i].hole[1]};
        Emit(std::move(shows));
        eval::Hand hand;
        hand = hand.Plus(m_players[i].hole[0]).Plus(m_players[i].hole[1]);
        for (int card : m_board)
            hand = hand.Plus(card);
        value[i] = eval::HandEvaluator::Instance().Evaluate(hand);
    }

    // Pots from the smallest all-in up: each level is shared by the best hands that reached it.
    std::vector<Chips> levels;
    for (std::size_t i = 0; i < n; ++i) {
        if (!m_players[i].folded)
            levels.push_back(contribution[i]);
    }
    std::ranges::sort(levels);
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    const Chips total = std::accumulate(contribution.begin(), contribution.end(), Chips{0});
    Chips shared = 0;
    Chips previous = 0;
    int pots = 0; // pots handed out so far: the main pot first, then the side pots
    for (std::size_t l = 0; l < levels.size(); ++l) {
        const Chips level = levels[l];
        Chips pot = 0;
        for (std::size_t i = 0; i < n; ++i)
            pot += std::min(contribution[i], level) - std::min(contribution[i], previous);
        if (l + 1 == levels.size())
            pot = total - shared; // what folded players put in beyond the last level
        shared += pot;
        previous = level;
        if (pot == 0)
            continue;
        const int potIndex = pots++;
        eval::HandValue best = -1;
        for (std::size_t i = 0; i < n; ++i) {
            if (!m_players[i].folded && contribution[i] >= level)
                best = std::max(best, value[i]);
        }
        std::vector<std::size_t> winners;
        for (std::size_t i = 0; i < n; ++i) {
            if (!m_players[i].folded && contribution[i] >= level && value[i] == best)
                winners.push_back(i);
        }
        const Chips share = pot / static_cast<Chips>(winners.size());
        Chips odd = pot % static_cast<Chips>(winners.size());
        for (std::size_t w : winners) {
            give(w, share + (odd > 0 ? 1 : 0), true, potIndex);
            if (odd > 0)
                --odd;
        }
    }
    record.complete = true;
    m_phase = Phase::BetweenHands;
}

} // namespace veltrano::sim
