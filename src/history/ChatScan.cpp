#include "history/ChatScan.h"

#include "base/Errors.h"
#include "capture/TableDiscovery.h"
#include "db/HandJournal.h"
#include "db/PlayerDatabase.h"
#include "history/ChatCapture.h"
#include "history/DealerParser.h"
#include "history/HandCounter.h"
#include "history/LineHelpers.h"
#include "history/RoomKeywords.h"
#include "platform/UserPrompt.h"
#include "ui/Settings.h"

#include <algorithm>

namespace veltrano::history {

namespace {

using capture::RoomFamily;

// The warning for a chat mode that prints too little. The capture and save timers stay off
// while it is open; confirming it turns them on again.
void WarnAboutChatMode(ScanContext& context) {
    capture::TimerState& timers = context.capture.timers;
    timers.timer1 = false;
    timers.timer4 = false;
    ScanState& scan = context.scan;
    if (!scan.chatWarningArmed)
        return;
    scan.chatWarningArmed = false;
    const char* text = PrimaChatModeWarning;
    switch (context.capture.roomFamily) {
    case RoomFamily::Prima:
        break;
    case RoomFamily::Party:
        OpenChatModeList(context.desktop, context.capture.tableWindow);
        text = PartyChatModeWarning;
        break;
    case RoomFamily::Paradise:
        text = ParadiseChatModeWarning;
        break;
    }
    context.prompt.ShowMessage("", text);
    scan.chatWarningArmed = true;
    if (!context.capture.capturePaused)
        timers.timer1 = true;
    timers.timer4 = true;
}

// The big blind and limit of the table, from its title (Paradise) or the dealer text.
void ReadLimits(ScanContext& context, const HandStarts& starts) {
    const capture::CaptureState& capture = context.capture;
    ScanState& scan = context.scan;
    db::DataTables& tables = context.tables;
    scan.isFixedLimit = false;
    if (capture.roomFamily == RoomFamily::Paradise) {
        scan.isFixedLimit = IsFixedLimitTitle(capture.title);
        scan.bigBlindAmount = TitleBigBlind(capture.title, scan.isFixedLimit);
        return;
    }
    tables.assumedplayers.clear();
    tables.scannedplayers.clear();
    scan.bigBlindAmount = 0;
    if (capture.isTournament) {
        scan.bigBlindAmount = capture::TournamentBlind(context.desktop, capture.tableWindow);
        return;
    }
    scan.bigBlindAmount = PostedBigBlind(tables.spelhistoria, capture.roomFamily,
                                         context.settings.playmoney, starts.olderStart);
}

void Scan(ScanContext& context, const std::string& heroAlias, const std::string& tableName) {
    capture::CaptureState& capture = context.capture;
    db::DataTables& tables = context.tables;
    ScanState& scan = context.scan;
    const RoomFamily family = capture.roomFamily;
    const RoomKeywords& keys = KeywordsOf(family);

    capture.title =
        CaptureDealerText(context.desktop, capture.tableWindow, family, tables.spelhistoria);
    ClearHandTable(tables);
    if (tableName.empty() || heroAlias.empty())
        return;
    const int block = FindTableBlock(scan.chart, tableName);

    const db::LineStore& lines = tables.spelhistoria;
    const HandStarts starts = FindHandStarts(lines, family);
    ReadLimits(context, starts);

    tables.tempspelardata.SetCell(db::ColName, 1, tables.spelardata.Cell(db::ColName, 1));

    const std::string chatMode = ReadChatMode(context.desktop, capture.tableWindow);
    if (std::ranges::find(RejectedChatModes, chatMode) != RejectedChatModes.end()) {
        WarnAboutChatMode(context);
        return;
    }

    int smallBlindRow = -1;
    for (int n = starts.olderStart; n >= 1; --n) {
        if (LineHasKeyword(lines, keys.smallBlind, n) > 0) {
            smallBlindRow = FindOrAddPlayerRow(tables, keys.smallBlind, n);
            FindOrAddHandRow(tables, keys.smallBlind, n);
            break;
        }
    }
    if (capture.isTournament)
        smallBlindRow = 1;
    const int gameIdLine = FindGameIdLine(lines, family, starts.olderStart);
    // The hand's own number: Party's start line is its game-id line, the others print it on the
    // line after the start. A hand already imported from a hand-history file is known by it.
    const std::string ownNumber = HandNumberOf(lines, family, starts.olderStart);

    const bool countable = gameIdLine > 0 && smallBlindRow >= 1 && starts.found == 2 &&
                           !(capture.isPlayMoney == 1 && context.settings.playmoney == 0);
    if (!countable)
        return;
    const std::string_view id = db::GameIdOf(LineAt(lines, gameIdLine));
    if (id == scan.checkedId)
        return;
    // The hand's lines before the walk, which rewrites some of them.
    const std::uint32_t print = DealerHandPrint(lines, family, starts.olderStart);
    scan.checkedId = id;
    if (db::IsKnownDealerNumber(tables, ownNumber) || !IsNewGame(tables, gameIdLine)) {
        // A hand with the id of a counted hand but other lines is another hand: it stays
        // uncounted, and the status says so. A hand imported from a file has no print here.
        const std::uint32_t counted = db::HandPrintOf(tables, id);
        if (counted != 0 && counted != print) {
            ++scan.renumberedHands;
            scan.lastRenumbered = "#" + (ownNumber.empty() ? std::string(id) : ownNumber);
        }
        return;
    }
    db::RecordHandPrint(tables, id, print);
    if (!ownNumber.empty())
        db::RecordHandKey(tables, db::HandKey(db::DealerSite, ownNumber));

    capture.loginHintShown = false;
    capture.status.staticText2 = capture::UpdatingDatabase;
    HandWalk walk(tables);
    walk.tally.Begin();
    walk.family = family;
    walk.playmoney = context.settings.playmoney;
    walk.isPlayMoney = capture.isPlayMoney;
    walk.tally.isTournament = capture.isTournament;
    walk.isFixedLimit = scan.isFixedLimit;
    walk.tally.bigBlindAmount = scan.bigBlindAmount;
    scan.scanStreet = 0;
    scan.potTotal = 0;
    if (family == RoomFamily::Paradise && scan.isFixedLimit)
        walk.PresetHaveToCall();
    bool complete = false;
    try {
        complete = walk.Run(starts.olderStart);
    } catch (...) {
        scan.scanStreet = walk.tally.scanStreet;
        scan.potTotal = walk.tally.potTotal;
        throw;
    }
    scan.scanStreet = walk.tally.scanStreet;
    scan.potTotal = walk.tally.potTotal;
    if (!complete)
        context.prompt.ShowMessage("Veltrano", BadGameAnalyze);
    CloseHand(tables, &scan.chart, block, walk.tally.taken());
    db::JournalHand(tables);
    ++scan.handsCounted;
}

} // namespace

void ScanTableChat(ScanContext& context, const std::string& heroAlias,
                   const std::string& tableName) {
    try {
        Scan(context, heroAlias, tableName);
        context.scan.reportedFault.clear();
    } catch (const ConversionError& error) {
        // The dealer text is re-read every tick, so a faulty line stays in view for many ticks:
        // show the fault once, and let the following ticks end their scans quietly while it lasts.
        if (error.what() == context.scan.reportedFault)
            return;
        context.scan.reportedFault = error.what();
        throw;
    }
}

} // namespace veltrano::history
