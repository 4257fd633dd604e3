/*
 * Turns one event of the practice game into the dealer-text lines that a room family would print.
 * DealerLines picks the wording from the family's keywords and uses small helpers for the player's
 * name, the amount and the list of cards. The keywords differ in the blanks and words they bring
 * along, so spacing is settled case by case. No state is kept between calls.
 */
#include "sim/DealerLines.h"

#include "eval/Cards.h"
#include "history/RoomKeywords.h"

namespace veltrano::sim {

// The index must lie within the tables of eval, as it is not checked. Their rank and suit values
// pick a letter by position: rank 12 with suit 0 gives "Ad".
std::string CardText(int cardIndex) {
    static constexpr std::string_view Ranks = "23456789TJQKA";
    static constexpr std::string_view Suits = "dchs"; // r diamonds, k clubs, h hearts, s spades
    std::string text;
    text += Ranks[eval::IndexRanks[static_cast<std::size_t>(cardIndex)]];
    text += Suits[eval::IndexSuits[static_cast<std::size_t>(cardIndex)]];
    return text;
}

namespace {

using capture::RoomFamily;

std::string CardList(const std::vector<int>& cards, RoomFamily room) {
    // Party writes "[ 2c, 7d, Jh ]", the others "[2c 7d Jh]".
    const bool party = room == RoomFamily::Party;
    std::string text = party ? "[ " : "[";
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (i > 0)
            text += party ? ", " : " ";
        text += CardText(cards[i]);
    }
    return text + (party ? " ]" : "]");
}

} // namespace

std::vector<std::string> DealerLines(const TableEvent& event, RoomFamily room,
                                     const LineMoney& money) {
    const history::RoomKeywords& keys = history::KeywordsOf(room);
    const std::string dealer = std::string(keys.dealerPrefix) + " ";
    const std::string number = std::to_string(event.gameNumber);
    // Without the dollar sign the same amount reads as chips: 4 becomes "$4" or "4".
    const std::string amount = (money.dollar ? "$" : "") + std::to_string(event.amount);
    auto said = [&](std::string_view keyword) {
        return dealer + event.name + " " + std::string(keyword);
    };
    // The money of a post, call, bet, raise or all-in: Party brackets it, Paradise's
    // fixed-limit lines leave it out (the reader writes it in), Prima writes it plain.
    auto withMoney = [&](std::string_view keyword) {
        switch (room) {
        case RoomFamily::Prima:
            return said(keyword) + " " + amount;
        case RoomFamily::Party:
            // An all-in has two blanks before its bracket, the other money lines one.
            return said(keyword) + (event.kind == EventKind::AllIn ? "  [" : " [") + amount + "]";
        case RoomFamily::Paradise:
            break;
        }
        return said(keyword);
    };

    // An event gives one line, except a hand start, which gives two for Prima and Paradise. Party
    // puts the number into the start line itself, and Paradise's game line carries its own prefix
    // in place of the dealer's.
    switch (event.kind) {
    case EventKind::HandStart:
        switch (room) {
        case RoomFamily::Prima:
            return {dealer + std::string(keys.handStart),
                    dealer + std::string(keys.gameId) + number + ": " + money.gameTail};
        case RoomFamily::Party:
            return {dealer + std::string(keys.handStart) + number + " starts."};
        case RoomFamily::Paradise:
            return {dealer + std::string(keys.handStart),
                    std::string(keys.gamePrefix) + number + " " + money.gameTail};
        }
        break;
    case EventKind::SmallBlind:
        return {withMoney(keys.smallBlind)};
    case EventKind::BigBlind:
        return {withMoney(keys.bigBlind)};
    case EventKind::HoleCards:
        return {dealer + std::string(keys.holeCards)};
    case EventKind::Fold:
        // A timeout and the fold it causes share a single line, so the event still counts as one
        // line of text.
        if (event.timedOut)
            return {said(keys.timedOut) + " and " + std::string(keys.fold)};
        return {said(keys.fold)};
    case EventKind::Check:
        return {said(keys.check)};
    case EventKind::Call:
        return {withMoney(keys.call)};
    case EventKind::Bet:
        return {withMoney(keys.bet)};
    case EventKind::Raise:
        return {withMoney(keys.raise)};
    case EventKind::AllIn:
        return {withMoney(keys.allIn)};
    case EventKind::Flop:
        return {dealer + std::string(keys.flop) + " " + CardList(event.cards, room)};
    case EventKind::Turn:
        return {dealer + std::string(keys.turn) + " " + CardList(event.cards, room)};
    case EventKind::River:
        return {dealer + std::string(keys.river) + " " + CardList(event.cards, room)};
    case EventKind::Shows:
        // The keyword carries its own blanks.
        return {dealer + event.name + std::string(keys.shows) + CardList(event.cards, room)};
    case EventKind::Wins:
        return {said(keys.wins) + " " + amount};
    case EventKind::LeftTable: {
        std::string line = said(keys.leftTable);
        // Adds the last word where the family's keyword stops short of it, without doubling it
        // where the keyword already has it.
        if (!line.ends_with("table"))
            line += " table";
        return {line};
    }
    case EventKind::CannotEnter:
        return {said(keys.cannotEnter) + " the game"};
    case EventKind::Chat:
        return {event.name + ": " + event.text};
    }
    // Reached by a kind or room that no case handles; the caller then gets no lines.
    return {};
}

} // namespace veltrano::sim
