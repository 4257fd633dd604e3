/*
 * Two calculators that need no data folder: one gives the value and name of a hand, the other the
 * chances of two hole cards on a given board. Both turn card texts into indexes and spread them
 * over arrays that count slots from 1, hole cards first and then the board. The number of cards
 * decides the stage passed to the evaluator. The odds command also builds a model of hand values,
 * which has to be filled before the chances are asked for.
 */
#include "cli/Commands.h"
#include "eval/HandEvaluator.h"
#include "eval/HandNames.h"
#include "eval/Odds.h"

#include <iomanip>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>

namespace veltrano::cli {

const char* const EvalUsage =
    "usage: eval CARD...\n"
    "  2, 5, 6 or 7 cards in slot order (hole cards, flop, turn, river) as players write them\n"
    "  (Ah 10s) or as screen cards (h14 s10)\n";
const char* const OddsUsage = "usage: odds --hole \"C1 C2\" --board \"C3 C4 C5 [C6 [C7]]\"\n";

namespace {

using namespace veltrano::eval;

// Indexed by the category number of the counts in RunOdds, so the order must match theirs and
// there must be a label for every count.
constexpr const char* CategoryLabels[] = {"high card",       "pair",           "two pair",
                                          "three of a kind", "straight",       "flush",
                                          "full house",      "four of a kind", "straight flush"};

// Card indexes of cards as players write them or of screen cards; reports the first that is
// none on err.
std::optional<std::vector<int>> ParseCards(const std::vector<std::string>& texts,
                                           const char* command, std::ostream& err) {
    std::vector<int> cards;
    for (const std::string& text : texts) {
        auto index = ParseCardText(text);
        if (!index) {
            err << command << ": '" << text
                << "' is no card (as players write them, such as Ah or 10d, or a screen card such "
                   "as h14)\n";
            return std::nullopt;
        }
        cards.push_back(*index);
    }
    return cards;
}

// Splits at any run of white space; a blank text gives an empty list, which RunOdds then refuses
// by its card count.
std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// Three and four cards have no stage, because the flop comes as three cards at once: 2 + 3 = 5,
// then 6 with the turn and 7 with the river.
int StageOfCardCount(std::size_t count) {
    switch (count) {
    case 2:
        return StagePreflop;
    case 5:
        return StageFlop;
    case 6:
        return StageTurn;
    case 7:
        return StageRiver;
    default:
        return -1;
    }
}

} // namespace

int RunEval(const CommonOptions&, const Args& args, std::ostream& out, std::ostream& err) {
    const int stage = StageOfCardCount(args.size());
    // The count is checked before the texts are read, so a wrong number of cards is reported even
    // if one of them is also misspelt.
    if (stage < 0) {
        err << "eval takes 2, 5, 6 or 7 cards in slot order (hole cards, flop, turn, river), "
               "such as: eval Ah 10s (or screen cards: eval h14 s10)\n";
        return 2;
    }
    const auto cards = ParseCards(args, "eval", err);
    if (!cards) {
        return 2;
    }
    // Slots that get no card stay zero; the stage tells the evaluator how far the hand goes.
    RankSlots ranks{};
    SuitSlots suits{};
    for (std::size_t i = 0; i < cards->size(); ++i) {
        ranks[i + 1] = IndexRanks[(*cards)[i]];
        suits[i + 1] = IndexSuits[(*cards)[i]];
    }
    const HandValue value = EvaluateHand(ranks, suits, stage);
    // The second field is the category part of the value, got by dividing by CategoryMultiplier.
    out << value << '\t' << value / CategoryMultiplier << '\t' << HandName(value) << '\n';
    return 0;
}

// Checks the form of the arguments first, then the cards, their number and repeats, and only then
// builds the model.
int RunOdds(const CommonOptions&, const Args& args, std::ostream& out, std::ostream& err) {
    std::optional<std::string> holeText;
    std::optional<std::string> boardText;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // An option standing last without a value fails this test and is reported as unexpected.
        // If an option is given twice, the later value replaces the earlier one.
        if ((arg == "--hole" || arg == "--board") && i + 1 < args.size()) {
            (arg == "--hole" ? holeText : boardText) = args[++i];
            continue;
        }
        err << "odds: unexpected argument '" << arg << "'\n" << OddsUsage;
        return 2;
    }
    if (!holeText || !boardText) {
        err << OddsUsage;
        return 2;
    }
    // Both texts are parsed before either result is tested, so a bad card in each is reported in
    // one run.
    const auto hole = ParseCards(Words(*holeText), "odds", err);
    const auto board = ParseCards(Words(*boardText), "odds", err);
    if (!hole || !board) {
        return 2;
    }
    if (hole->size() != 2 || board->size() < 3 || board->size() > 5) {
        err << "odds: give two hole cards and a board of three, four or five cards\n";
        return 2;
    }
    std::vector<int> cards = *hole;
    cards.insert(cards.end(), board->begin(), board->end());
    // One bit for each card index: card 3 sets bit 3, value 8, and a second card 3 finds it set.
    // The 64-bit one is needed because a deck's 52 indexes do not fit the shift range of an int.
    std::uint64_t seen = 0;
    for (int card : cards) {
        if (seen & (std::uint64_t{1} << card)) {
            err << "odds: the card " << ScreenCardOf(card) << " is given twice\n";
            return 2;
        }
        seen |= std::uint64_t{1} << card;
    }

    RankSlots ranks{};
    SuitSlots suits{};
    IndexSlots indexes;
    // Empty slots must hold NoCard here, as a slot left at zero would read as a card index.
    indexes.fill(NoCard);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        ranks[i + 1] = IndexRanks[cards[i]];
        suits[i + 1] = IndexSuits[cards[i]];
        indexes[i + 1] = static_cast<std::uint8_t>(cards[i]);
    }
    // Five to seven cards are certain at this point, so the stage cannot be -1.
    const int stage = StageOfCardCount(cards.size());

    auto model = std::make_unique<OddsModel>();
    // The order matters: the model's weights and hand values must be set before the matrix is read
    // and the chances are computed from it.
    ResetWeights(*model);
    FillHandValues(*model, ranks, suits, stage);
    // The matrix is looked up by the two hole card indexes and gives the value of the user's own
    // hand on this board.
    const HandValue value = model->handValueMatrix[indexes[1]][indexes[2]];
    const double showdown = WeightedShowdownChance(*model, indexes, value);
    const double draw = DrawChance(*model, stage, value, ranks, suits, indexes);
    const double win = WeightedWinChance(*model, stage, indexes, ranks, suits);

    out << std::fixed << std::setprecision(6);
    out << "showdown\t" << showdown << '\n';
    out << "draw\t" << draw << '\n';
    out << "win\t" << win << '\n';
    // After the river no card is left to come, so the table of categories is left out.
    if (stage == StageRiver) {
        return 0;
    }
    CategoryCounts counts;
    // From the flop both turn and river are still to come, from the turn only the river. The
    // return value is the number of cases tried, printed as the total against which the counts can
    // be read.
    const int tried =
        NextCardCategories(stage == StageFlop ? NextCards::TurnAndRiver : NextCards::River, ranks,
                           suits, indexes, counts);
    for (std::size_t category = 0; category < counts.size(); ++category) {
        out << CategoryLabels[category] << '\t' << counts[category] << '\n';
    }
    out << "total\t" << tried << '\n';
    return 0;
}

} // namespace veltrano::cli
