#pragma once

#include "capture/CaptureState.h"

#include <array>
#include <string_view>

namespace veltrano::history {

// The wording of one client family's dealer lines: one text per event kind. A line *has* a
// keyword when the keyword occurs anywhere in it; blanks and letter case are part of the
// keyword, and an empty keyword never occurs. The dealer parser, the live hand tracker and the
// practice table all read the wording from here, so every line the practice table prints is one
// the parser reads.
struct RoomKeywords {
    std::string_view handStart;  // first line of every hand
    std::string_view smallBlind; // small blind posted
    std::string_view bigBlind;   // big blind posted
    std::string_view post;       // any post (also found in the blind lines)
    std::string_view call;
    std::string_view fold;
    std::string_view bet;
    std::string_view raise;
    std::string_view allIn;
    std::string_view check;
    std::string_view leftTable;   // read by the live hand tracker only
    std::string_view cannotEnter; // read by the live hand tracker only
    std::string_view timedOut;    // a fold forced by the clock
    std::string_view wins;
    std::string_view takesItDown;
    std::string_view takeItDown;
    std::string_view itIsYours;
    std::string_view dealerPrefix; // dealer lines begin with it
    std::string_view gamePrefix;   // game lines begin with it
    std::string_view holeCards;    // read by the live hand tracker only
    std::string_view flop;
    std::string_view turn;
    std::string_view river;
    std::string_view shows;  // a showdown has begun
    std::string_view gameId; // the line whose text after the first "#" identifies the hand
};

// A literal no client prints: a row holding it never fires for that family.
inline constexpr std::string_view NeverFindThis = "neverfindthis";

// What the it-is-yours rule deletes from a Paradise win line before cutting the winner's name.
inline constexpr std::string_view ItIsYoursText = " It's yours,";

// The dealer wording, one column per `RoomFamily` (Prima, Party, Paradise). "\xBB" is the
// single byte 0xBB (Windows-1252 "»") that opens every Paradise dealer and game line.
inline constexpr std::array<RoomKeywords, 3> roomKeywords = {{
    // Prima (Microgaming network clients such as Expekt). Every line of a hand begins with ">":
    //   > Starting new hand
    //   > Game #123456789012: $2/$4 Hold'em
    //   > Bob posted small blind $1          > Ann posted big blind $2
    //   > Cid called $2    > Bob raised $4    > Ann folded    > Cid checked
    //   > Bob bet for $2   > Ann went all-in $8    > Cid did not act and folded
    //   > Dealing the Flop [..]    > Bob shows [Ah Kd]    > Bob wins $14
    //   > Ann left the table    > Ann cannot enter the game
    {
        .handStart = "Starting new hand",
        .smallBlind = "posted small blind",
        .bigBlind = "posted big blind",
        .post = "posted",
        .call = "called",
        .fold = "folded",
        .bet = "bet for",
        .raise = "raised",
        .allIn = "went all-in",
        .check = "checked",
        .leftTable = "left the table",
        .cannotEnter = "cannot enter",
        .timedOut = "did not act",
        .wins = "wins",
        .takesItDown = NeverFindThis,
        .takeItDown = NeverFindThis,
        .itIsYours = NeverFindThis,
        .dealerPrefix = ">",
        .gamePrefix = ">",
        .holeCards = "Dealing Hole Cards",
        .flop = "Dealing the Flop",
        .turn = "Dealing the turn",
        .river = "Dealing the river",
        .shows = " shows ",
        .gameId = "Game #",
    },
    // Party (Party Poker in both editions, EmpirePoker, MultiPoker). The dealer lines read like
    // the client's hand histories, each beginning with "Dealer: ":
    //   Dealer: Game #123456789 starts.
    //   Dealer: Bob posts small blind [$1]    Dealer: Ann posts big blind [$2]
    //   Dealer: Cid calls [$2]    Dealer: Bob raises [$4]    Dealer: Ann folds
    //   Dealer: Cid checks    Dealer: Bob bets [$2]    Dealer: Ann is all-In  [$8]
    //   Dealer: Cid did not respond in time and folds
    //   Dealer: ** Dealing Flop ** [ 2c, 7d, Jh ]    Dealer: Bob shows [ Ah, Kd ]
    //   Dealer: Bob wins $14    Dealer: Ann has left the table
    //   Dealer: Ann cannot enter the game
    {
        .handStart = "Game #",
        .smallBlind = "posts small blind",
        .bigBlind = "posts big blind",
        .post = "posts",
        .call = "calls",
        .fold = "folds",
        .bet = "bets",
        .raise = "raises",
        .allIn = "is all-In",
        .check = "checks",
        .leftTable = "has left the",
        .cannotEnter = "cannot enter",
        .timedOut = "did not respond in time",
        .wins = "wins",
        .takesItDown = NeverFindThis,
        .takeItDown = NeverFindThis,
        .itIsYours = NeverFindThis,
        .dealerPrefix = "Dealer:",
        .gamePrefix = "#",
        .holeCards = "** Dealing down cards **",
        .flop = "** Dealing Flop **",
        .turn = "** Dealing Turn **",
        .river = "** Dealing River **",
        .shows = " shows ",
        .gameId = "Game #",
    },
    // Paradise Poker. Dealer lines begin with "»Dealer:", the game line with "»#". At
    // fixed-limit tables the client prints no amounts; the parser writes them in:
    //   »Dealer: Starting a new hand
    //   »#123456789012 $2/$4 Hold'em
    //   »Dealer: Bob posts the small blind    »Dealer: Ann posts the big blind
    //   »Dealer: Cid calls    »Dealer: Bob raises    »Dealer: Ann folds    »Dealer: Cid checks
    //   »Dealer: Bob bets    »Dealer: Ann bets all-in
    //   (the all-in wording holds the bet wording: an all-in line is counted by the all-in
    //   rule alone)
    //   »Dealer: Cid is connected but did not act in time and folds
    //   »Dealer: ** DEALING FLOP ** [..]    »Dealer: Bob shows [Ah Kd]    »Dealer: Bob wins $14
    //   »Dealer: Bob takes it down ($14)    »Dealer: Bob Take it down, ($14)
    //   »Dealer: Bob It's yours,    »Dealer: Ann left the table
    {
        .handStart = "Starting a new hand",
        .smallBlind = "posts the small blind",
        .bigBlind = "posts the big blind",
        .post = "posts",
        .call = "calls",
        .fold = "folds",
        .bet = "bets",
        .raise = "raises",
        .allIn = "bets all-in",
        .check = "checks",
        .leftTable = "left the",
        .cannotEnter = "cannot enter",
        .timedOut = "is connected but did not act in time",
        .wins = "wins",
        .takesItDown = "takes it down",
        .takeItDown = " Take it down,",
        .itIsYours = "s yours",
        .dealerPrefix = "\xBB"
                        "Dealer:",
        .gamePrefix = "\xBB#",
        .holeCards = "** DEALING POCKETS **",
        .flop = "** DEALING FLOP **",
        .turn = "** DEALING TURN **",
        .river = "** DEALING RIVER **",
        .shows = " shows ",
        .gameId = "\xBB#",
    },
}};

// The wording of a family.
inline const RoomKeywords& KeywordsOf(capture::RoomFamily family) {
    return roomKeywords[static_cast<std::size_t>(family)];
}

} // namespace veltrano::history
