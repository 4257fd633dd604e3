/*
 * Turns the current hand into the advice word, odds texts, marker position and card line held by
 * the views. Each tick, Advise empties the card slots, has them read again and compares them with
 * the last tick's cards; only new cards or a pending request lead to DecidePreflop or
 * DecidePostflop, while pot odds are worked out on every tick with a hand under way. The helpers
 * pass their results through the shared advisor state, so the card arrays must be filled before
 * the weighing, and the weighing done before AdviceWord reads the aggression factor. Finished
 * fields reach their output copies last.
 */
#include "play/Advisor.h"

#include "base/Numbers.h"
#include "capture/CaptureState.h"
#include "cards/CardReader.h"
#include "db/PlayerDatabase.h"
#include "eval/HandEvaluator.h"
#include "eval/HandNames.h"
#include "history/ChatScan.h"
#include "play/OpponentPanel.h"
#include "profiles/PostflopProfile.h"
#include "profiles/PreflopProfile.h"
#include "ui/Settings.h"

#include <algorithm>

namespace veltrano::play {

namespace {

// Cards that must be visible on each street.
constexpr std::array<int, 4> KnownCards = {2, 5, 6, 7};

// The looseness position (the flop share in percent) taken for an opponent who is not known
// well enough.
constexpr int UnknownFlopPosition = 55;

// Resets the colours only. The texts are emptied separately, because a tick rewrites them even
// when the decision, and with it the colours, stays as it was.
void ClearOdds(AdviceView& view) {
    view.calledpotodds.background = FieldGrey;
    view.raisedpotodds.background = FieldGrey;
}

// Expects q already rounded: a chance of 0.25 arrives as 3 and gives "3:1", while 0.7 arrives as 0
// (from 0.43) and gives "<1:1".
std::string OddsAgainstText(double q) {
    return q == 0 ? std::string("<1:1") : base::FormatNumber(q) + ":1";
}

// The pot with the money still expected from the players behind, and the cost of calling and
// of betting or raising.
struct Prices {
    double pot = 0;
    double call = 0;
    double raise = 0;
};

Prices PricesOf(const PlayContext& c, int street) {
    // A bet is one big blind on the flop and two on any other street. With a big blind of 2 and 4
    // to call on the turn, calling costs 4 and raising 8.
    const double unit = (street == Flop ? 1 : 2) * c.scan.bigBlindAmount;
    const double amountToCall = c.play.live.amountToCall;
    return {c.play.live.handPot + c.play.advisor.impliedMoney, amountToCall, unit + amountToCall};
}

// The costs each divided by the pot; both 0 when the pot is not positive.
void PotOdds(const PlayContext& c, int street, double& callOdds, double& raiseOdds) {
    const Prices prices = PricesOf(c, street);
    // The cost is not added to the pot it is divided by: 4 to call into 24 gives 0.167. A negative
    // amount to call keeps its sign here, and AdviceWord answers that with no word.
    callOdds = prices.pot > 0 ? prices.call / prices.pot : 0;
    raiseOdds = prices.pot > 0 ? prices.raise / prices.pot : 0;
}

// Weighs the opponents' possible holdings by their bets on this street and their habits, and
// returns the user's chance to win.
double WeighOpponents(PlayContext& c, int street) {
    db::DataTables& tables = c.tables;
    AdvisorState& a = c.play.advisor;
    eval::OddsModel& odds = *c.play.odds;
    const double bigBlind = c.scan.bigBlindAmount;
    // Maps flop, turn and river to 0, 1 and 2 for the profile arrays; a pre-flop street would fall
    // outside them.
    const std::size_t s = static_cast<std::size_t>(street - 1);
    // At least 1, so a player who passes the games test below has games to divide by.
    const int nogamestodefine = std::max(1, c.settings.nogamestodefine);

    // The weights are reset once and then adjusted for one opponent after another. The value
    // returned for the last of them goes on to PrepareWeightsAtPosition, or 1.0 when no opponent
    // counted.
    eval::ResetWeights(odds);
    int flopPosition = UnknownFlopPosition;
    double mostBetUnits = 0;
    double largestWeight = 1.0;
    a.respFactor = 0;
    a.aggFactor = 0;
    const std::string& alias = tables.spelardata.Cell(db::ColName, 1);
    // Set once the loop has gone past the user. Opponents listed after him get a small addition to
    // their bet units, taken from their raising habits.
    bool userPassed = false;
    for (const std::string& name : tables.currentplayers) {
        if (name == alias) {
            userPassed = true;
            continue;
        }
        const int row = db::FindPlayerRow(tables, name);
        // A player without a usable database row is left out altogether: he neither changes the
        // weights nor sets the flop position.
        if (row < 1)
            continue;
        // Money bet and raised on this street, in small bets; nothing can be measured without
        // a big blind.
        double betUnits = 0;
        // The tracker keeps money put in as negative amounts, hence the minus sign: -6 with a big
        // blind of 2 gives 3 units. Its street reset empties this column, so earlier streets do
        // not count.
        if (const int handRow = db::FindHandRow(tables, name); handRow >= 1 && bigBlind != 0)
            betUnits = -db::GetHandNumber(tables, db::ColBluffs, handRow) / bigBlind;
        // Both values come from the profile, not from the player, but are set only when an
        // opponent counts. Otherwise they stay 0, and any positive chance then exceeds the
        // aggression factor. A profile value of 30 gives 0.7.
        a.respFactor = c.postflop.postflopResp[s] / 10.0;
        a.aggFactor = 1 - c.postflop.postflopAgg[s] / 100.0;
        // A copy for this player, so that easing it below does not carry over to the next one.
        double respFactor = a.respFactor;

        const auto number = [&](int column) { return db::GetPlayerNumber(tables, column, row); };
        const double games = number(db::ColGames);
        if (games < nogamestodefine) {
            // The opponent with the most bet units sets the flop position. On a tie the later one
            // wins, so when nobody has bet it comes from the last opponent counted. The comparison
            // precedes the addition for players after the user, which therefore has no say in it.
            if (betUnits >= mostBetUnits) {
                flopPosition = UnknownFlopPosition;
                mostBetUnits = betUnits;
            }
            // The same addition as a known player gets with the fallback raise average of 5.
            if (userPassed)
                betUnits += street == Flop ? 0.05 : 0.1;
        } else {
            const double seen = games - number(db::ColPfFolds);
            const double share = seen / games;
            if (betUnits >= mostBetUnits) {
                // The percentage of games not folded before the flop: 200 games with 150 folds
                // give 25.
                flopPosition = static_cast<int>(base::RoundRatio(seen, games, 100));
                mostBetUnits = betUnits;
            }
            double sum = 0;
            int streets = 0;
            for (const auto& [raises, hands] : {std::pair{db::ColFRaises, db::ColFHands},
                                                std::pair{db::ColTRaises, db::ColTHands},
                                                std::pair{db::ColRRaises, db::ColRHands}}) {
                const double handCount = number(hands);
                // A street the player never reached is left out of the average instead of counting
                // as 0: 40 on the flop and 20 on the turn with no river hands average 30.
                if (handCount > 0) {
                    sum += base::RoundRatio(number(raises), handCount, 100);
                    ++streets;
                }
            }
            // The fallback of 5 covers a player with no recorded raises, and also avoids dividing
            // by 0 when no street has hands.
            const double raiseAverage = sum > 0 ? sum / streets : 5;
            // An average of 30 adds 0.3 units on the flop and 0.6 on later streets.
            if (userPassed)
                betUnits += raiseAverage * (street == Flop ? 0.01 : 0.02);
            // An aggressive player who sees most flops bets with weaker hands: his bets count
            // for less.
            if (share > 0.5) {
                // Tested from the highest limit down, since an average of 65 would pass all three
                // tests.
                if (raiseAverage >= 60)
                    respFactor /= 1.45;
                else if (raiseAverage >= 50)
                    respFactor /= 1.3;
                else if (raiseAverage >= 30)
                    respFactor /= 1.15;
            }
        }
        largestWeight = eval::WeightByBetting(odds, respFactor, betUnits);
    }
    // Runs once, after all opponents have been weighed, and before the win chance is taken from
    // the weights.
    eval::PrepareWeightsAtPosition(odds, flopPosition, largestWeight);
    return eval::WeightedWinChance(odds, street, a.indexes, a.ranks, a.suits);
}

// The hand's name and the better hands that the next card (or the next two) may bring.
void NameTheHand(PlayContext& c, int street) {
    AdvisorState& a = c.play.advisor;
    AdviceView& view = c.play.view;
    const ui::SettingsValues& settings = c.settings;

    const eval::HandValue value = eval::EvaluateHand(a.ranks, a.suits, street);
    // The field shows one line: the name of the hand as it stands now.
    view.nameofhand.Clear();
    view.nameofhand.Add(eval::HandName(value) + "\n");
    const int handCategory = eval::HandCategoryOf(value);

    const bool turnOnly = settings.flopDisplay == 1;
    eval::CategoryCounts counts{};
    int total = 0;
    if (street == Flop) {
        // The return value is the number of possible draws, and counts receives how many of them
        // end in each category.
        total = eval::NextCardCategories(turnOnly ? eval::NextCards::Turn
                                                  : eval::NextCards::TurnAndRiver,
                                         a.ranks, a.suits, a.indexes, counts);
    } else if (street == Turn) {
        total =
            eval::NextCardCategories(eval::NextCards::River, a.ranks, a.suits, a.indexes, counts);
    }
    view.hitonturn = street == Flop && turnOnly;

    view.conclusions.Clear();
    // On the river total is still 0, so the better hands end up empty there.
    if (total <= 0 || (street != Flop && street != Turn))
        return;
    std::array<double, 9> percent{};
    std::array<double, 9> oddsAgainst{};
    for (std::size_t k = 0; k < counts.size(); ++k) {
        percent[k] = base::RoundRatio(counts[k], total, 100);
        // With 9 hits in 45 draws the percentage is 20 and the odds against are 36 to 9, thus 4.
        // The -1 marks a category with no hits, where the division would be by 0.
        oddsAgainst[k] = counts[k] == 0 ? -1 : base::RoundRatio(total - counts[k], counts[k]);
    }
    const auto listed = [&](int k) {
        return percent[static_cast<std::size_t>(k)] >=
               settings.handhit[static_cast<std::size_t>(k)];
    };
    bool any = false;
    for (int k = handCategory + 1; k <= 8; ++k)
        any = any || listed(k);
    if (!any)
        return;
    // Strongest first, stopping above the hand already made: with trips (3) it runs from 8 down to
    // 4.
    for (int k = 8; k > handCategory; --k) {
        if (!listed(k))
            continue;
        const std::size_t i = static_cast<std::size_t>(k);
        std::string amount;
        // The same 9 hits in 45 show as 9, 4:1 or 20%, depending on the setting.
        switch (settings.oddsUnit) {
        case 1:
            amount = std::to_string(counts[i]);
            break;
        case 2:
            amount = base::FormatNumber(oddsAgainst[i]) + ":1";
            break;
        default:
            amount = base::FormatNumber(percent[i]) + "%";
            break;
        }
        view.conclusions.Add(std::string(CategoryNames[i]) + ": ", Black);
        view.conclusions.Add(amount, Maroon);
        view.conclusions.Add("\n", Black);
    }
}

// A new decision after the flop: weights, chance to win, odds, advice, marker and hand name.
void DecidePostflop(PlayContext& c, int street) {
    AdvisorState& a = c.play.advisor;
    AdviceView& view = c.play.view;
    eval::OddsModel& odds = *c.play.odds;

    // The order matters: the slots give the ranks, suits and indexes, the hand values need the
    // ranks and suits, and WeighOpponents works on the odds model filled here.
    eval::CardCodesToSlots(a.cardCodes, street, a.ranks, a.suits, a.indexes);
    eval::FillHandValues(odds, a.ranks, a.suits, street);
    eval::FillStrengths(odds, a.indexes);
    a.winChance = WeighOpponents(c, street);

    // Tiny chances get no text, which also keeps 0 away from the division in OddsText.
    view.handodds.text = a.winChance > 0.01 ? OddsText(a.winChance) : std::string();

    view.youshouldthis.clear();
    PotOdds(c, street, a.callOdds, a.raiseOdds);
    ClearOdds(view);
    // Needs the aggression factor that WeighOpponents has just stored and the prices from PotOdds.
    view.youshouldthis =
        AdviceWord(street, a.winChance, a.callOdds, a.raiseOdds, a.aggFactor, a.playersBehind);
    if (a.callOdds > 0 && (view.youshouldthis == "Call" || view.youshouldthis == "Raise"))
        view.calledpotodds.background = WorthGreen;
    // Compares the price alone, without the aggression factor, so it can be green beside "Call":
    // chance 0.5, raise price 0.3 and factor 0.7 do that.
    if (a.winChance > a.raiseOdds)
        view.raisedpotodds.background = WorthGreen;
    // A certain win puts the marker at MarkerTop, and a chance of 0 puts it the full MarkerRange
    // further on.
    view.shape1Top =
        static_cast<int>(base::RoundHalfEven((1 - a.winChance) * MarkerRange)) + MarkerTop;

    NameTheHand(c, street);
}

// A new decision before the flop, by the pre-flop profile.
void DecidePreflop(PlayContext& c) {
    if (c.scan.bigBlindAmount == 0)
        return;
    const cards::CardReaderState& cards = c.play.cardReader;
    profiles::PreflopInput input;
    input.bigBlindAmount = c.scan.bigBlindAmount;
    input.amountToCall = c.play.live.amountToCall;
    input.seatPercent = c.play.live.seatPercent;
    input.activePlayers = static_cast<int>(c.tables.activeplayers.size());
    input.isPlayMoney = c.capture.isPlayMoney;
    input.playmoney = c.settings.playmoney;
    input.rank1 = cards.cardRanks[1];
    input.suit1 = cards.cardSuits[1];
    input.rank2 = cards.cardRanks[2];
    input.suit2 = cards.cardSuits[2];
    const profiles::PreflopDecision decision = profiles::PreflopAdvice(c.preflop, input);
    // The decision works on amounts rounded to cents, and so does everything after it.
    c.scan.bigBlindAmount = input.bigBlindAmount;
    c.play.live.amountToCall = input.amountToCall;
    c.play.view.youshouldthis = decision.advice;
    // Results the profile leaves unset keep their former values.
    if (decision.curpot)
        c.play.preflopCheck.curpot = *decision.curpot;
    if (decision.curpos)
        c.play.preflopCheck.curpos = *decision.curpos;
    if (decision.shape1Top)
        c.play.view.shape1Top = *decision.shape1Top;
}

void ShowAction(AdviceView& view) {
    const std::string& word = view.youshouldthis;
    if (word.empty()) {
        view.action = ActionImage::None;
        ++view.backgroundRepaints;
        return;
    }
    static constexpr std::array<std::pair<std::string_view, ActionImage>, 6> Images = {{
        {"Fold", ActionImage::Fold},
        {"Check", ActionImage::Check},
        {"Check!", ActionImage::CheckRaise},
        {"Bet", ActionImage::Bet},
        {"Raise", ActionImage::Raise},
        {"Call", ActionImage::Call},
    }};
    // Whole words are compared, which keeps "Check" and "Check!" apart. A word not in the table
    // leaves the former image in place, so a new advice word needs an entry here.
    for (const auto& [text, image] : Images) {
        if (word == text)
            view.action = image;
    }
}

} // namespace

// The value must not be 0; a value of 1 gives "<1:1".
std::string OddsText(double value) {
    return OddsAgainstText(base::RoundHalfEven(1 / value - 1));
}

// A cost of 4 against a pot of 24 gives 20 / 4, thus "5:1". The cost is a divisor, so Advise calls
// this only for positive odds.
std::string PotOddsText(double cost, double pot) {
    return OddsAgainstText(base::RoundRatio(pot - cost, cost));
}

void ShowCards(const cards::CardReaderState& cards, RichText& dispcards) {
    for (int slot = 1; slot < cards::CardSlots; ++slot) {
        const std::size_t i = static_cast<std::size_t>(slot);
        if (cards.screenCards[i].empty())
            continue;
        const int rank = cards.cardRanks[i];
        const int suit = cards.cardSuits[i]; // r 1, k 2, h 3, s 4
        const Colour colour = suit == 2 || suit == 4 ? Black : Maroon;
        std::string rankText;
        switch (rank) {
        case 11:
            rankText = "J";
            break;
        case 12:
            rankText = "Q";
            break;
        case 13:
            rankText = "K";
            break;
        case 14:
            rankText = "A";
            break;
        default:
            rankText = std::to_string(rank);
            break;
        }
        dispcards.Add(rankText, colour, Font::SmallFonts7);
        static constexpr std::array<char, 5> Symbols = {'?', '\xA8', '\xA7', '\xA9', '\xAA'};
        // The clamp keeps an unexpected suit number inside the symbol table.
        dispcards.Add(std::string(1, Symbols[static_cast<std::size_t>(std::clamp(suit, 0, 4))]),
                      colour, Font::Symbol9);
        if (slot == 2)
            dispcards.Add("|", colour, Font::Symbol9);
    }
    dispcards.Add("\n", Black, Font::SansSerif8);
}

std::string AdviceWord(int street, double winChance, double callOdds, double raiseOdds,
                       double aggFactor, int playersBehind) {
    if (callOdds > 0) {
        // Folding is decided first: a chance of 0.1 or less folds however cheap the call is, and a
        // chance equal to the price folds too.
        if (winChance <= 0.1 || callOdds >= winChance)
            return "Fold";
        // Raising must beat both the price and the profile's factor; a chance of 0.5 with a factor
        // of 0.7 only calls.
        if (winChance > aggFactor && winChance > raiseOdds)
            return "Raise";
        return "Call";
    }
    if (callOdds < 0)
        return {};
    std::string word = "Check";
    if (winChance > raiseOdds && winChance > aggFactor)
        word = "Bet";
    // Comes last because it replaces "Bet" as well as "Check".
    if (playersBehind >= 2 && winChance > 0.95 && (street == Turn || street == River))
        word = "Check!";
    return word;
}

void ShowNoAdvice(PlayState& play, std::string_view hint) {
    AdviceView& view = play.view;
    view.dispcards.Clear();
    view.nameofhand.Clear();
    view.conclusions.Clear();
    if (!hint.empty())
        view.conclusions.Add(std::string(hint) + "\n");
    view.hitonturn = false;
    view.shape1Top = MarkerHidden;
    ClearOdds(view);
    view.calledpotodds.text.clear();
    view.raisedpotodds.text.clear();
    view.handodds.text.clear();
    view.youshouldthis.clear();
    // The next hand's cards are new even when they are the last hand's.
    play.advisor.previousCards.fill({});
    ShowAction(view);
    CopyIfChanged(view.conclusions, view.outputconclusions);
    CopyIfChanged(view.nameofhand, view.outputnameofhand);
    CopyIfChanged(view.dispcards, view.outputdispcards);
}

void Advise(PlayContext& c, int street) {
    PlayState& play = c.play;
    AdviceView& view = play.view;
    AdvisorState& a = play.advisor;

    FillOpponentStatistics(c, street);

    view.dispcards.Clear();
    view.calledpotodds.text.clear();
    view.raisedpotodds.text.clear();
    cards::ClearCardSlots(play.cardReader);
    a.cardCodes.fill({});
    a.ranks.fill(0);
    a.suits.fill(0);
    a.indexes.fill(eval::NoCard);

    // NoHand lies above River and ends here. The test also keeps the street within the KnownCards
    // index used below.
    if (street < Preflop || street > River) {
        ShowNoAdvice(play, WaitingForHandHint);
    } else {
        // Fields that belong to other streets go at once, decided anew or not: before the flop
        // there is no made hand to name, and the better hands to come end with the turn.
        if (street == Preflop)
            view.nameofhand.Clear();
        if (street == Preflop || street == River)
            view.conclusions.Clear();
        // Can only drop the flag; NameTheHand is what sets it.
        view.hitonturn = view.hitonturn && street == Flop;
        // A covered table leaves the slots empty, so no advice comes from another window's
        // pixels. The live tracker writes the activity text anew before every run, so the
        // text goes with the first tick that reads the table again.
        if (!cards::RecogniseCards(c.desktop, c.capture, c.settings, play.cardReader, c.prompt,
                                   a.adviceRequest))
            c.capture.status.staticText2 = capture::TableCoveredOrMinimised;
        ShowCards(play.cardReader, view.dispcards);
        a.knownCards = KnownCards[static_cast<std::size_t>(street)];
        // Before the flop the decision takes ranks and suits straight from the card reader, so
        // codes are needed only from the flop on.
        if (street != Preflop) {
            for (int slot = 1; slot <= a.knownCards; ++slot) {
                const std::size_t i = static_cast<std::size_t>(slot);
                a.cardCodes[i] = eval::ScreenCardToCardCode(play.cardReader.screenCards[i]);
            }
        }

        bool changed = false;
        bool missing = false;
        // Runs through every slot without stopping early, because each one must be remembered for
        // the next tick. An unread card is remembered as empty, so it counts as changed when it
        // can be read again.
        for (int slot = 1; slot <= a.knownCards; ++slot) {
            const std::size_t i = static_cast<std::size_t>(slot);
            const std::string& card = play.cardReader.screenCards[i];
            changed = changed || card != a.previousCards[i];
            missing = missing || card.empty();
            a.previousCards[i] = card;
        }
        if (missing) {
            view.nameofhand.Clear();
            view.conclusions.Clear();
            view.shape1Top = MarkerHidden;
        }
        // When the cards are complete and unchanged, the earlier word and win odds stay on view.
        if (changed || missing) {
            view.youshouldthis.clear();
            view.handodds.text.clear();
        }
        // The request is cleared only when a decision is made, so one that arrives while a card is
        // missing waits for a later tick.
        if ((a.adviceRequest || changed) && !missing) {
            a.adviceRequest = false;
            if (street == Preflop)
                DecidePreflop(c);
            else
                DecidePostflop(c, street);
        }

        // The pot odds follow the pot on every tick, decided anew or not.
        PotOdds(c, street, a.callOdds, a.raiseOdds);
        if (street != Preflop) {
            const Prices prices = PricesOf(c, street);
            // No text without something to call: at 0 the odds are 0 and the field stays empty as
            // cleared above.
            if (a.callOdds > 0)
                view.calledpotodds.text = PotOddsText(prices.call, prices.pot);
            if (a.raiseOdds > 0)
                view.raisedpotodds.text = PotOddsText(prices.raise, prices.pot);
        }
    }

    // Follows the decision, since the image is chosen from the final advice word.
    ShowAction(view);
    CopyIfChanged(view.conclusions, view.outputconclusions);
    CopyIfChanged(view.nameofhand, view.outputnameofhand);
    CopyIfChanged(view.dispcards, view.outputdispcards);
}

} // namespace veltrano::play
