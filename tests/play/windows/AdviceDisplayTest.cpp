/*
 * Checks how values of the program's advice view reach the main window as rich text, as one of
 * several action pictures and as the position of a marker. Each test changes the view inside
 * controller.Run, or lets a timer tick fill it, and reads the window's labels once that call has
 * returned. The labels hold rich text, so the tests parse it back into characters and colours
 * instead of comparing markup. The window and the view belong to the same controller and program,
 * so state carries over from one event to the next within a test.
 */
#include "play/windows/AdviceDisplay.h"

#include "app/Controller.h"
#include "capture/windows/MainWindow.h"
#include "play/Advisor.h"
#include "play/PlayTestSupport.h"
#include "profiles/PreflopProfile.h"
#include "support/ControllerFixture.h"

#include <QLabel>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace veltrano::play {
namespace {

using test::DealerText;

// What a rich-text label shows: its plain text and the colour of every character.
struct Shown {
    QString plain;
    // One entry for each UTF-16 unit inside a text fragment. The line break that plain has between
    // two blocks gets no entry, so the two lengths agree only for a text of one line.
    std::vector<QColor> colours;
};

// Lets Qt parse the label's markup and walks its blocks and fragments. A fragment is a run of
// characters with one format, so its colour is repeated for its length: a maroon "10" and suit
// sign give three equal entries, whether Qt holds them as one fragment or several.
Shown ShownBy(const QLabel& label) {
    QTextDocument document;
    document.setHtml(label.text());
    Shown shown{document.toPlainText(), {}};
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            for (int k = 0; k < fragment.length(); ++k)
                shown.colours.push_back(fragment.charFormat().foreground().color());
        }
    }
    return shown;
}

// The window is a member here and the controller comes from the base class, so the controller is
// built before the window and outlives it.
struct AdviceDisplayFixture : veltrano::test::ControllerFixture {
    capture::MainWindow window{controller};
    AdviceView& view = program.play.view;

    // GoogleTest calls this after the members are built, so the window already exists when the
    // controller starts.
    void SetUp() override {
        controller.Start();
        controller.Timer3Timer();
    }

    // Finds a child by its object name, so the strings used in the tests have to match the names
    // set on the window. A name that is not found is reported as a test failure with that name.
    QLabel& Label(const char* name) {
        auto* label = window.findChild<QLabel*>(QString::fromLatin1(name));
        EXPECT_NE(label, nullptr) << name;
        return *label;
    }
    // Puts card cardSlots into the reader and lets the advisor's card line reach the window, as
    // one event of the controller.
    void ShowCardSlots(const std::vector<std::pair<int, std::string>>& cardSlots) {
        controller.Run([&] {
            // A fresh state for every call: slots that are not named keep their initial values,
            // which is how a case leaves a card out.
            cards::CardReaderState cards;
            for (const auto& [slot, screenCard] : cardSlots) {
                const auto i = static_cast<std::size_t>(slot);
                cards.screenCards[i] = screenCard;
                // The first letter picks the suit number and any letter other than r, k or h falls
                // through to 4. The cases show r as diamonds, k as clubs, h as hearts and s as
                // spades.
                cards.cardSuits[i] = screenCard[0] == 'r'   ? 1
                                     : screenCard[0] == 'k' ? 2
                                     : screenCard[0] == 'h' ? 3
                                                            : 4;
                // The rank is the number after the letter, so "s14" gives 14, the ace, and "r10"
                // gives 10.
                cards.cardRanks[i] = std::stoi(screenCard.substr(1));
            }
            // Emptied first so that nothing of the preceding case is left in the line.
            view.dispcards.Clear();
            ShowCards(cards, view.dispcards);
            CopyIfChanged(view.dispcards, view.outputdispcards);
        });
    }
};

TEST_F(AdviceDisplayFixture, TheCardLineShowsRanksAndSuitsInTheirColours) {
    const QColor black(0, 0, 0);
    const QColor maroon(0x80, 0, 0);
    struct Case {
        const char* name;
        std::vector<std::pair<int, std::string>> cardSlots;
        QString plain;
        std::vector<QColor> colours;
    };
    // The cases run one after another on the same window, so each line also has to replace the one
    // before it. The bar takes the colour of the card in front of it: maroon after the king of
    // hearts, black after the jack of spades.
    const std::vector<Case> cases = {
        {"only the hole cards: two cards and the bar",
         {{1, "s14"}, {2, "h13"}},
         QString::fromUtf8("A\u2660K\u2665|"),
         {black, black, maroon, maroon, maroon}},
        {"slot 1 missing, slot 2 present: slot 2 and the bar",
         {{2, "r10"}},
         QString::fromUtf8("10\u2666|"),
         {maroon, maroon, maroon, maroon}},
        {"the flop after the bar",
         {{1, "k2"}, {2, "s11"}, {3, "r12"}, {4, "h7"}, {5, "k14"}},
         QString::fromUtf8("2\u2663J\u2660|Q\u26667\u2665A\u2663"),
         {black, black, black, black, black, maroon, maroon, maroon, maroon, black, black}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowCardSlots(c.cardSlots);
        const Shown shown = ShownBy(Label("outputdispcards"));
        EXPECT_EQ(shown.plain, c.plain);
        EXPECT_EQ(shown.colours, c.colours);
    }
}

TEST_F(AdviceDisplayFixture, AnUnchangedFieldIsNotRewritten) {
    controller.Run([&] {
        view.nameofhand.Add("Two Pairs, Kings and Sevens\n");
        view.conclusions.Add("House: ");
        view.conclusions.Add("9%", Maroon);
        view.conclusions.Add("\n");
        CopyIfChanged(view.nameofhand, view.outputnameofhand);
        CopyIfChanged(view.conclusions, view.outputconclusions);
    });
    // The text was added with a newline at its end, but the label shows no empty line after it.
    EXPECT_EQ(ShownBy(Label("outputnameofhand")).plain, "Two Pairs, Kings and Sevens");
    EXPECT_EQ(ShownBy(Label("outputconclusions")).plain, "House: 9%");

    // A mark in the visible fields shows whether the next report writes them again.
    Label("outputnameofhand").setText(QStringLiteral("mark"));
    Label("outputconclusions").setText(QStringLiteral("mark"));
    controller.Run([&] {
        // The name is cleared and built again with the same content. It is the content that has to
        // decide whether the field is written, not the fact that the text was touched.
        view.nameofhand.Clear();
        view.nameofhand.Add("Two Pairs, Kings and Sevens\n");
        view.conclusions.Clear();
        view.conclusions.Add("House: ");
        view.conclusions.Add("17%", Maroon);
        view.conclusions.Add("\n");
        CopyIfChanged(view.nameofhand, view.outputnameofhand);
        CopyIfChanged(view.conclusions, view.outputconclusions);
    });
    EXPECT_EQ(Label("outputnameofhand").text(), "mark") << "the same name is not written again";
    EXPECT_EQ(ShownBy(Label("outputconclusions")).plain, "House: 17%");
}

// A text wider or taller than its field is shown in smaller letters, as large as still fits.
TEST_F(AdviceDisplayFixture, LongTextsShrinkToFitTheirFields) {
    struct Case {
        const char* field;
        std::vector<std::string> lines;
        // True when the text does not fit at the normal 10px size. The second case is too wide
        // with its single line, the last one has eight lines.
        bool smaller;
    };
    const std::vector<Case> cases = {
        {"outputnameofhand", {"Ace High"}, false},
        {"outputnameofhand", {"a Full House, Queens over Threes"}, true},
        {"outputconclusions", {"Flush: 4%", "Straight: 9%"}, false},
        {"outputconclusions",
         {"Straight Flush: 1%", "Four of a Kind: 1%", "House: 3%", "Flush: 4%", "Straight: 9%",
          "Trips: 11%", "Two Pairs: 25%", "Pair: 32%"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.front());
        controller.Run([&] {
            // string_view compares the characters; comparing the two char pointers would not be
            // reliable.
            const bool name = std::string_view(c.field) == "outputnameofhand";
            RichText& text = name ? view.nameofhand : view.conclusions;
            text.Clear();
            for (const std::string& line : c.lines)
                text.Add(line + "\n");
            CopyIfChanged(text, name ? view.outputnameofhand : view.outputconclusions);
        });
        QLabel& label = Label(c.field);
        // Lays the label's text out again in a separate document with the label's font, so the
        // size is measured independently of how the window chose the letters.
        QTextDocument document;
        // A QTextDocument has a margin of its own by default, which would be added to the measured
        // width and height.
        document.setDocumentMargin(0);
        document.setDefaultFont(label.font());
        document.setHtml(label.text());
        EXPECT_LE(document.idealWidth(), label.contentsRect().width());
        EXPECT_LE(document.size().height(), label.contentsRect().height());
        EXPECT_EQ(!label.text().contains(QStringLiteral("font-size:10px")), c.smaller);
    }
}

TEST_F(AdviceDisplayFixture, OnlyReportsOfTheAdviceRepaintIt) {
    controller.Run([&] {
        view.action = ActionImage::Bet;
        view.shape1Top = 60;
    });
    EXPECT_TRUE(Label("showbet").isVisibleTo(&window));
    EXPECT_EQ(Label("shape1").y(), 60);

    // Hidden behind the window's back: if the next event painted the advice again, the picture
    // would come back because the action is still Bet.
    Label("showbet").hide();
    controller.Run([&] { program.capture.status.staticText2 = "Updating database  |  "; });
    EXPECT_FALSE(Label("showbet").isVisibleTo(&window)) << "a status report leaves the advice";
}

// A hand at a Party table through the capture tick: the advice picture, the marker, the card
// line and the hand's name on the main window.
TEST_F(AdviceDisplayFixture, ATickOverTheDealerTextShowsTheAdvice) {
    profiles::SetDefaultGroups(program.preflop);
    program.preflop.ruleBased = true;
    profiles::SavePreflopProfile(program.preflop, program.settings);
    const auto [table, dealer] = test::OpenTableWindow(desktop, capture::RoomFamily::Party);
    // The card reader has to know which seat is the hero's before the tick.
    program.play.cardReader.seatPosition = test::HeroSeat;
    DealerText text(capture::RoomFamily::Party);
    // A complete hand comes first. Its pot is the small blind of 1 from Ann and 2 each from Bob,
    // Hero and Cid, which makes the 7 that Bob wins.
    text.Start("100000000001").SmallBlind("Ann").BigBlind("Bob").HoleCards();
    text.Call("Hero", 2).Call("Cid", 2).Fold("Ann").Check("Bob").Flop().Check("Bob");
    text.Check("Hero").Check("Cid").Turn().Check("Bob").Check("Hero").Check("Cid").River();
    text.Check("Bob").Check("Hero").Check("Cid").Wins("Bob", 7);
    // The second hand stops after the hole cards, so the hero faces nothing but the blinds.
    text.Start("100000000002").SmallBlind("Bob").BigBlind("Cid").HoleCards();
    desktop.SetText(dealer, text.Text());
    test::DrawTable(desktop, table, capture::RoomFamily::Party, "s14", "h14", {});
    controller.Timer1Timer();

    const std::map<ActionImage, const char*> pictures = {
        {ActionImage::Fold, "showfold"},
        {ActionImage::Check, "showcheck"},
        {ActionImage::CheckRaise, "showcheckraise"},
        {ActionImage::Bet, "showbet"},
        {ActionImage::Raise, "showraise"},
        {ActionImage::Call, "showcall"}};
    // Returns every picture that is showing, in the order of the map's keys. Comparing the whole
    // list proves that the expected picture shows and also that the others do not.
    auto visiblePictures = [&] {
        std::vector<std::string> visible;
        for (const auto& [image, name] : pictures) {
            if (Label(name).isVisibleTo(&window))
                visible.emplace_back(name);
        }
        return visible;
    };
    // An ASSERT, because the checks that follow make no sense if the tick gave no advice.
    ASSERT_EQ(view.action, ActionImage::Raise) << "pocket aces are raised before the flop";
    EXPECT_EQ(visiblePictures(), std::vector<std::string>{"showraise"});
    EXPECT_EQ(ShownBy(Label("outputdispcards")).plain, QString::fromUtf8("A\u2660A\u2665|"));
    EXPECT_EQ(Label("shape1").y(), view.shape1Top);

    // The amounts are what each player adds: Ann pays 4, Bob 3 on top of his blind of 1, and Cid 2
    // on top of his blind of 2, so everyone has 4 in.
    text.Raise("Hero", 4).Call("Ann", 4).Call("Bob", 3).Call("Cid", 2).Flop().Check("Bob");
    text.Bet("Cid", 2);
    desktop.SetText(dealer, text.Text());
    // Two aces on the board join the two in the hand, which gives the four of a kind expected
    // below.
    test::DrawTable(desktop, table, capture::RoomFamily::Party, "s14", "h14", {"r14", "k14", "r7"});
    controller.Timer1Timer();
    EXPECT_EQ(ShownBy(Label("outputnameofhand")).plain, "Four of a Kind, Aces");
    EXPECT_EQ(ShownBy(Label("outputdispcards")).plain,
              QString::fromUtf8("A\u2660A\u2665|A\u2666A\u26637\u2666"));
    EXPECT_EQ(visiblePictures(), std::vector<std::string>{"showraise"});
    EXPECT_EQ(Label("shape1").y(), view.shape1Top);
    EXPECT_GE(view.shape1Top, MarkerTop);
    EXPECT_LT(view.shape1Top, MarkerTop + 5) << "four aces sit at the top of the scale";
    // Compared with the view and not with a fixed value: the point is that the label follows the
    // view, whichever way the flag stands.
    EXPECT_EQ(Label("hitonturn").isVisibleTo(&window), view.hitonturn);

    // The hand is over: the marker goes below the panel and no picture is left.
    text.Fold("Bob").Fold("Cid").Wins("Hero", 20);
    text.Start("100000000003").SmallBlind("Cid").BigBlind("Dan");
    desktop.SetText(dealer, text.Text());
    // The table is drawn without hole cards and without a board, matching the new hand in which no
    // cards are dealt yet.
    test::DrawTable(desktop, table, capture::RoomFamily::Party, {}, {}, {});
    controller.Timer1Timer();
    EXPECT_EQ(Label("shape1").y(), MarkerHidden);
    EXPECT_EQ(visiblePictures(), std::vector<std::string>{});
}

} // namespace
} // namespace veltrano::play
