/*
 * Lays out the statistics window in fixed pixel positions and wires its controls to the
 * controller. Look-ups, clearing and resetting run as actions through `Controller::Run` and do not
 * touch the table's cells themselves. The cells are rewritten when `Changed` reaches `Update`,
 * which has `ShowSheet` compare the program's sheet with the copy in `m_shown`. The player list
 * follows the same signal through its model. The constructor fills both once itself, so the window
 * does not depend on a first report.
 */
#include "db/windows/StatisticsWindow.h"

#include "app/Controller.h"
#include "app/TextConversion.h"
#include "db/PlayerStatistics.h"
#include "db/windows/PlayerListModel.h"
#include "program/Program.h"
#include "program/Statistics.h"
#include "ui/windows/FeltSkin.h"
#include "ui/windows/Placement.h"

#include <QCursor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolTip>

#include <array>

namespace veltrano::db {

namespace {

constexpr int Margin = 8;
constexpr int ColumnWidth = 100;
constexpr int RowHeight = 18;
constexpr int HelpSize = 16;
constexpr int Gap = 4;
constexpr int SideWidth = 172;
constexpr int ButtonHeight = 28;

// Indexed by sheet row, so the order must match the rows of the sheet. A text too many does not
// compile, but one too few leaves a null pointer at the end and a blank help tip.
constexpr std::array<const char*, StatisticsRows> RowHelpTexts{
    "The name of the player",
    "Number of scanned games.",
    "The player´s total profit.",
    "The player´s average profit.",
    "The player´s win% of all scanned games.",
    "% of times the player won when he went to showdown",
    "WinQuote (WinQ) tells you how good the player is. A good player has a high WinQ.",
    "The player style is defined by Flop% and Preflop-raise%.",
    "% of games the player went to the flop.",
    "% of games the player went to the turn.",
    "% of games the player went to the river.",
    "% of games the player went to the showdown.",
    "% of hands in Preflop that the player raised.",
    "% of hands on the Flop that the player raised.",
    "% of hands on the Turn that the player raised.",
    "% of hands in River that the player raised",
    "% of games on the Flop that the player slow played.",
    "% of games on the Turn that the player slow played.",
    "% of games in River that the player slow played.",
    "% of checks on the Flop that the player check raised.",
    "% of checks on the Turn that the player check raised.",
    "% of checks in River that the player check raised.",
};
constexpr const char* ResetHelpText =
    "You can reset this specific player here. Other players will still remain in the database.";

// The sheet and the list on the felt, and the small "?" buttons.
QString WindowStyleSheet() {
    // The window's rules come after the felt's, so they win where both match equally well. The
    // `help="true"` selector matches a dynamic property, which Qt looks at when it polishes the
    // button; the constructor therefore sets it before the window is first shown.
    return ui::FeltStyleSheet() + QStringLiteral(R"(
QTableWidget, QListView {
    background: #0F261F; border: 1px solid #C9A24A; gridline-color: #2E6450;
    selection-background-color: #3A7A62; selection-color: #EDE6D3;
}
QTableWidget { font-size: 10px; }
QPushButton[help="true"] { padding: 0; min-height: 0; border-radius: 2px; font-weight: bold; }
QRadioButton::indicator {
    width: 10px; height: 10px; border: 1px solid #C9A24A; border-radius: 6px; background: #0F261F;
}
QRadioButton::indicator:checked {
    background: qradialgradient(cx: 0.5, cy: 0.5, radius: 0.5, fx: 0.5, fy: 0.5,
                                stop: 0 #EDE6D3, stop: 0.5 #EDE6D3, stop: 0.6 #0F261F);
}
)");
}

// The parent owns the button and deletes it; the geometry is in the parent's coordinates.
QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& text, QRect geometry) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setAutoDefault(false);
    return button;
}

// Builds the two-column sheet as a fixed picture of the statistics: no headers, scroll bars,
// editing or resizable sections. Its sections have exact sizes because the constructor computes
// the widget's size and the places of the help buttons from them.
QTableWidget* MakeSheet(QWidget* parent) {
    auto* sheet = new QTableWidget(StatisticsRows, 2, parent);
    sheet->setObjectName(QStringLiteral("StringGrid1"));
    sheet->horizontalHeader()->hide();
    sheet->verticalHeader()->hide();
    // The style's own minimum section size may be larger than RowHeight, which would push the rows
    // out of line with their help buttons.
    sheet->horizontalHeader()->setMinimumSectionSize(1);
    sheet->verticalHeader()->setMinimumSectionSize(1);
    sheet->horizontalHeader()->setDefaultSectionSize(ColumnWidth);
    sheet->verticalHeader()->setDefaultSectionSize(RowHeight);
    sheet->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    sheet->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    sheet->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sheet->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sheet->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sheet->setSelectionMode(QAbstractItemView::SingleSelection);
    sheet->setWordWrap(false);
    // `item()` gives null for a cell that was never given an item, and ShowSheet uses it
    // unchecked, so every cell gets one here. The table owns the items.
    for (int row = 0; row < StatisticsRows; ++row) {
        for (int column = 0; column < 2; ++column)
            sheet->setItem(row, column, new QTableWidgetItem);
    }
    return sheet;
}

} // namespace

// The controller must outlive the window, which keeps a reference to it and hands its tables to
// the list model. `m_shown` starts with empty cells, which matches the blank items MakeSheet
// creates.
StatisticsWindow::StatisticsWindow(app::Controller& controller, QWidget* parent)
    : QWidget(parent, Qt::Window), m_controller(controller), m_sheet(MakeSheet(this)),
      m_edit1(new QLineEdit(QStringLiteral("Name"), this)),
      m_currentPlayers(new QRadioButton(QStringLiteral("Current players"), this)),
      m_allPlayers(new QRadioButton(QStringLiteral("All players"), this)),
      m_list(new QListView(this)), m_players(new PlayerListModel(controller.program().data, this)),
      m_shown(2, StatisticsRows) {
    setObjectName(QStringLiteral("TForm4"));
    setWindowTitle(QStringLiteral("Statistics"));
    setPalette(ui::FeltPalette());
    setStyleSheet(WindowStyleSheet());

    // The sheet, with a "?" beside each of its rows.
    m_sheet->ensurePolished();
    // The border comes from the style sheet, so the frame width is right only after the polish
    // above.
    const int frame = m_sheet->frameWidth();
    m_sheet->setGeometry(Margin, Margin, 2 * ColumnWidth + 2 * frame,
                         StatisticsRows * RowHeight + 2 * frame);
    // `right()` is the last pixel inside the rectangle, hence the + 1. With a 1-pixel frame the
    // sheet covers 8 to 209 and the help buttons start at 214.
    const int helpLeft = m_sheet->geometry().right() + 1 + Gap;
    for (int row = 0; row < StatisticsRows; ++row) {
        // Centres the button in its row: an 18-pixel row and a 16-pixel button leave one pixel
        // above and below.
        const QRect place(helpLeft, Margin + frame + row * RowHeight + (RowHeight - HelpSize) / 2,
                          HelpSize, HelpSize);
        QPushButton* help =
            MakeButton(this, QStringLiteral("helpButton%1").arg(row), QStringLiteral("?"), place);
        help->setProperty("help", true);
        const QString text = RowHelp(row);
        // The text is captured by value, because the loop's variable is gone by the time of the
        // click.
        connect(help, &QPushButton::clicked, this, [this, text] { ShowHelp(text); });
    }

    // The name field, the list and the buttons in a column right of the sheet.
    const int left = helpLeft + HelpSize + 2 * Gap;
    const int bottom = m_sheet->geometry().bottom();
    m_edit1->setObjectName(QStringLiteral("Edit1"));
    m_edit1->setGeometry(left, Margin, SideWidth, 26);
    m_edit1->installEventFilter(this);
    m_search = MakeButton(this, QStringLiteral("searchButton"), QStringLiteral("Search"),
                          QRect(left, Margin + 26 + Gap, SideWidth, ButtonHeight));
    const int radioTop = m_search->geometry().bottom() + 1 + Gap;
    m_currentPlayers->setObjectName(QStringLiteral("currentPlayersButton"));
    m_currentPlayers->setGeometry(left, radioTop, SideWidth, 20);
    // Set before the `toggled` connections below, so this does not list anything yet; the `Show`
    // at the end of the constructor does.
    m_currentPlayers->setChecked(true);
    m_allPlayers->setObjectName(QStringLiteral("allPlayersButton"));
    m_allPlayers->setGeometry(left, radioTop + 20, SideWidth, 20);

    // The lower buttons are placed upwards from the sheet's bottom edge, so both columns end on
    // the same pixel. The width leaves room for the gap and the "?": 152 + 4 + 16 = 172.
    const QRect reset(left, bottom + 1 - ButtonHeight, SideWidth - HelpSize - Gap, ButtonHeight);
    m_resetPlayer = MakeButton(this, QStringLiteral("resetPlayerButton"),
                               QStringLiteral("Reset Player"), reset);
    QPushButton* resetHelp =
        MakeButton(this, QStringLiteral("resetHelpButton"), QStringLiteral("?"),
                   QRect(reset.right() + 1 + Gap, reset.top() + (ButtonHeight - HelpSize) / 2,
                         HelpSize, HelpSize));
    resetHelp->setProperty("help", true);
    m_profitChart =
        MakeButton(this, QStringLiteral("profitChartButton"), QStringLiteral("Profit-Chart"),
                   QRect(left, reset.top() - Gap - ButtonHeight, SideWidth, ButtonHeight));

    // The list takes what is left between the radio buttons (two of 20 pixels) and the chart
    // button. With 22 rows and a 1-pixel frame it starts at 114, the chart button at 346, and the
    // list is 346 - 8 - 114 = 224 pixels high.
    const int listTop = radioTop + 40 + Gap;
    m_list->setObjectName(QStringLiteral("ListBox1"));
    m_list->setGeometry(left, listTop, SideWidth, m_profitChart->y() - 2 * Gap - listTop);
    // Every entry is one line of the same height, so the view lays out any number of players
    // without asking for each one.
    m_list->setUniformItemSizes(true);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setModel(m_players);
    m_list->installEventFilter(this);
    // Mouse events of a scrolling view arrive at its viewport and key events at the view itself,
    // so both need the filter.
    m_list->viewport()->installEventFilter(this);

    setFixedSize(left + SideWidth + Margin, bottom + 1 + Margin);

    connect(m_search, &QPushButton::clicked, this, &StatisticsWindow::Search);
    connect(m_edit1, &QLineEdit::returnPressed, this, &StatisticsWindow::Search);
    // Switching sources toggles both radio buttons; acting only on the one being chosen gives one
    // model reset per switch.
    connect(m_currentPlayers, &QRadioButton::toggled, this, [this](bool chosen) {
        if (chosen)
            m_players->Show(PlayerListModel::Source::CurrentPlayers);
    });
    connect(m_allPlayers, &QRadioButton::toggled, this, [this](bool chosen) {
        if (chosen)
            m_players->Show(PlayerListModel::Source::AllPlayers);
    });
    connect(m_profitChart, &QPushButton::clicked, this, &StatisticsWindow::ProfitChartClick);
    connect(m_resetPlayer, &QPushButton::clicked, this, &StatisticsWindow::ResetPlayerClick);
    connect(resetHelp, &QPushButton::clicked, this, [this] { ShowHelp(ResetHelp()); });
    connect(&m_controller, &app::Controller::Changed, this, &StatisticsWindow::Update);

    m_players->Show(PlayerListModel::Source::CurrentPlayers);
    ShowSheet();
}

void StatisticsWindow::PlaceBeside(const QWidget& mainWindow) {
    ui::PlaceBeside(*this, mainWindow);
}

// A row outside the sheet gives an empty text, so callers need no range check. The texts hold
// characters beyond ASCII, hence the UTF-8 conversion.
QString StatisticsWindow::RowHelp(int row) {
    if (row < 0 || row >= StatisticsRows)
        return {};
    return QString::fromUtf8(RowHelpTexts[static_cast<std::size_t>(row)]);
}

QString StatisticsWindow::ResetHelp() {
    return QString::fromUtf8(ResetHelpText);
}

// Watches the name field and the list for events that should act as commands. No event is consumed
// here: each goes on to the base class, so the field still takes the cursor and the list still
// moves its selection.
bool StatisticsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_edit1 && event->type() == QEvent::MouseButtonPress) {
        ClearNameAndSheet();
    } else if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonRelease) {
        // The position is relative to the viewport, which is what `indexAt` expects. A release
        // below the last entry gives an invalid index and looks nothing up.
        const QModelIndex entry =
            m_list->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (entry.isValid())
            ShowListedPlayer(entry.row());
    } else if (watched == m_list && event->type() == QEvent::KeyRelease) {
        // A held key repeats its press, not its release: one look-up when it is let go.
        if (!static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
            const QModelIndexList selected = m_list->selectionModel()->selectedIndexes();
            if (!selected.isEmpty())
                ShowListedPlayer(selected.front().row());
        }
    }
    return QWidget::eventFilter(watched, event);
}

void StatisticsWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    ui::PaintFelt(painter, rect());
}

// The two parts are independent: a report can repaint the sheet, refresh the list, or do both. A
// counted hand matters to the list because it can add or fill in names.
void StatisticsWindow::Update(const program::ChangeReport& report) {
    if (report.statistics)
        ShowSheet();
    if (report.players || report.handCounted)
        m_players->Follow();
}

// Costs a widget update only for cells that differ from `m_shown`. Both must be written together:
// if `m_shown` ran ahead of the table, a stale cell would be skipped from then on.
void StatisticsWindow::ShowSheet() {
    const TextGrid& sheet = m_controller.program().statisticsSheet;
    for (int row = 0; row < StatisticsRows; ++row) {
        for (int column = 0; column < 2; ++column) {
            // `Cell` returns by value; binding it to a const reference keeps the string alive for
            // the loop body.
            const std::string& text = sheet.Cell(column, row);
            if (text == m_shown.Cell(column, row))
                continue;
            m_shown.SetCell(column, row, text);
            m_sheet->item(row, column)->setText(app::FromWindows1252(text));
        }
    }
}

void StatisticsWindow::ShowListedPlayer(int row) {
    // Taken as a copy before the action runs, so changes to the tables cannot alter the key. The
    // action captures locals by reference and must not be kept beyond this call.
    const std::string key = m_players->Name(row);
    program::Program& program = m_controller.program();
    m_controller.Run([&] { program::ShowPlayerStatistics(program, key); });
}

void StatisticsWindow::Search() {
    // The tables hold names in Windows-1252, so the typed text is converted before it is compared
    // with them.
    const std::string key = app::ToWindows1252(m_edit1->text());
    program::Program& program = m_controller.program();
    m_controller.Run([&] { program::ShowPlayerStatistics(program, key); });
}

// Runs on a mouse press in the name field, so a click there starts a new search. The program's
// sheet is cleared, not the widget, whose cells follow through Update.
void StatisticsWindow::ClearNameAndSheet() {
    m_edit1->clear();
    program::Program& program = m_controller.program();
    m_controller.Run([&] { program.statisticsSheet.ClearCells(); });
}

void StatisticsWindow::ProfitChartClick() {
    // Row 0 of the database is not a player, so anything below 1 means there is no chart to ask
    // for.
    const int row = program::ShownPlayerRow(m_controller.program());
    if (row >= 1)
        emit ProfitChartRequested(row);
}

void StatisticsWindow::ResetPlayerClick() {
    program::Program& program = m_controller.program();
    // Column 1 of row 0 holds the shown player's name; while it is empty there is nobody to reset.
    if (program.statisticsSheet.Cell(1, 0).empty())
        return;
    m_controller.Run([&] { program::ResetPlayer(program, program::ShownPlayerRow(program)); });
}

// Shows the tip at once at the cursor, without the usual hover delay.
void StatisticsWindow::ShowHelp(const QString& text) {
    QToolTip::showText(QCursor::pos(), text, this);
}

} // namespace veltrano::db
