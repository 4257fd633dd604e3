/*
 * Builds the small frameless main window and keeps it in step with the controller. The constructor
 * lays the controls over a skin picture, and the controller's signals then drive the display:
 * Changed refreshes the status and the pause picture, TickerStep scrolls the ticker. Clicks and
 * menu choices go the other way, as calls on the controller, and the checks and tips are read back
 * from its state. An event filter on the skin and on a widget over the ticker turns mouse events
 * into drags. The floating windows are optional, so m_floating may be null and is tested before
 * use.
 */
#include "capture/windows/MainWindow.h"

#include "app/Controller.h"
#include "app/TextConversion.h"
#include "capture/windows/Skin.h"
#include "cards/CardReader.h"
#include "play/windows/AdviceDisplay.h"
#include "ui/windows/FloatingSet.h"
#include "ui/windows/FloatingWindow.h"
#include "ui/windows/Look.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>

#include <algorithm>

namespace veltrano::capture {

namespace {

namespace look = ui::look;

constexpr QSize ClientSize{312, 156};
// The menus open below their buttons, at the window's left + the button's x, top + 32.
constexpr int MenuTop = 32;

// The places of the controls. The left column holds the text fields on a dark inset, the
// middle column the advice picture and the floating windows' buttons, the right edge the
// strength scale; the ticker runs along the bottom.
constexpr int ButtonsTop = 5;
constexpr int ButtonsHeight = 17;
constexpr QRect TextInset{6, 24, 132, 114};
constexpr QRect TickerPanel{6, 140, 300, 13};
constexpr QRect Title{200, ButtonsTop, 74, ButtonsHeight};
constexpr QRect PlayPlace{176, ButtonsTop, 20, ButtonsHeight};
constexpr int WndButtonsTop = 118;
constexpr int WndButtonsHeight = 16;
// The status line, readable while the ticker scrolls: the connection above, the activity and
// the game count below, between the turn-card note and the floating windows' buttons.
constexpr QRect StatusRows{142, 89, 137, 28};
// Two rows of 14 fill the 28 pixels of StatusRows, which end at y 117, just above the floating
// windows' buttons at 118.
constexpr int StatusRowHeight = 14;

play::AdvicePlaces AdvicePlacesOnSkin() {
    play::AdvicePlaces places;
    places.outputdispcards = {9, 27};
    places.outputnameofhand = {13, 41};
    places.outputconclusions = {16, 60};
    places.advicePicture = {179, 32};
    places.hitonturn = {147, 62};
    places.markerLeft = 281;
    return places;
}

QLabel* MakeLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

ScreenPoint ToScreen(QPoint point) {
    return {point.x(), point.y()};
}

} // namespace

// The order of creation matters: Qt stacks later children above earlier ones, so the skin comes
// first and the controls lie on it. The signals are connected near the end, when the widgets their
// slots touch exist.
MainWindow::MainWindow(app::Controller& controller, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_controller(controller) {
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("Veltrano v") + QString::fromLatin1(program::VersionText));
    setFixedSize(ClientSize);
    setFont(look::Font(10));

    const QImage skin = MainSkin(ClientSize, {TextInset, TickerPanel}, Title, devicePixelRatioF());
    m_image1 = MakeLabel(this, "Image1");
    m_image1->setGeometry(QRect(QPoint(0, 0), ClientSize));
    m_image1->setPixmap(QPixmap::fromImage(skin));
    // The window has no title bar, so presses on the skin picture are caught here to let the user
    // drag the window by it.
    m_image1->installEventFilter(this);
    // The mask gives the window the outline of the skin instead of a plain rectangle.
    setMask(ui::SkinMask(skin));

    // The status texts make up the ticker line; the labels keep them as they are written.
    m_staticText1 = MakeLabel(this, "StaticText1");
    m_staticText2 = MakeLabel(this, "StaticText2");
    m_staticText3 = MakeLabel(this, "StaticText3");
    for (QLabel* label : {m_staticText1, m_staticText2, m_staticText3})
        label->hide();
    // The status line shows them too, so that they are read at a glance: the connection above,
    // the activity (gold) and the game count below.
    QFont bold = look::Font(8);
    bold.setBold(true);
    m_statusConnection = MakeLabel(this, "statusConnection");
    m_statusActivity = MakeLabel(this, "statusActivity");
    m_statusGames = MakeLabel(this, "statusGames");
    for (QLabel* label : {m_statusConnection, m_statusActivity, m_statusGames}) {
        label->setFont(label == m_statusGames ? look::Font(8) : bold);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText,
                         QColor(label == m_statusActivity ? look::Gold : look::SkinText));
        label->setPalette(palette);
    }

    m_panel7 = new QFrame(this);
    m_panel7->setObjectName(QStringLiteral("Panel7"));
    // One pixel is left free on each side, so the panel is 298 x 11 and the drawn edge of the
    // ticker inset stays visible.
    m_panel7->setGeometry(TickerPanel.adjusted(1, 1, -1, -1));
    // The ticker is a child of the panel, which clips it while it scrolls; its x therefore counts
    // from the panel's left edge, not the window's.
    m_scrolltext1 = MakeLabel(m_panel7, "scrolltext1");
    m_scrolltext1->setFont(look::Font(9));
    QPalette tickerPalette = m_scrolltext1->palette();
    tickerPalette.setColor(QPalette::WindowText, QColor(look::SkinText));
    m_scrolltext1->setPalette(tickerPalette);
    m_scrolltext1->setText(QStringLiteral("  Veltrano  ") +
                           QString::fromLatin1(program::VersionText));
    m_scrolltext1->adjustSize();
    m_scrolltext1->move(0, (m_panel7->height() - m_scrolltext1->height()) / 2);
    // This widget draws nothing of its own. It lies over the panel with the same geometry, so that
    // it gets the mouse events of the ticker wherever the text happens to be.
    m_image2 = new QWidget(this);
    m_image2->setObjectName(QStringLiteral("Image2"));
    m_image2->setGeometry(m_panel7->geometry());
    m_image2->installEventFilter(this);

    BuildMenus();

    auto* play = new SkinButton(QString(), PlayPlace, this);
    play->setObjectName(QStringLiteral("playbuttonclick"));
    play->setToolTip(QStringLiteral("Pause or resume reading the table"));
    m_playbutton = MakeLabel(play, "playbutton");
    m_playbutton->setPixmap(PlayPicture(PlayPlace.size(), devicePixelRatioF()));
    m_playbutton->setGeometry(QRect(QPoint(0, 0), PlayPlace.size()));
    // The picture is a child lying on the button and would swallow the clicks; with this attribute
    // they reach the button below.
    m_playbutton->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_playbutton->hide();
    connect(play, &QAbstractButton::clicked, &m_controller, &app::Controller::TogglePause);

    auto* minimize = new RoundButton(RoundButton::Sign::Minimize, {280, 8}, this);
    minimize->setObjectName(QStringLiteral("minimizebuttonclick"));
    connect(minimize, &QAbstractButton::clicked, this, &QWidget::showMinimized);
    auto* close = new RoundButton(RoundButton::Sign::Close, {295, 8}, this);
    close->setObjectName(QStringLiteral("closebuttonclick"));
    connect(close, &QAbstractButton::clicked, this, &QWidget::close);

    static constexpr std::array<const char*, 5> WndCaptions = {"Odds", "Opp", "Full", "Mine",
                                                               "Stats"};
    for (std::size_t k = 0; k < WndCaptions.size(); ++k) {
        // A step of 28 with a width of 27 leaves one pixel between buttons: they start at 140,
        // 168, 196, 224 and 252, and the last ends at 279.
        const int left = 140 + static_cast<int>(k) * 28;
        auto* button = new SkinButton(QString::fromLatin1(WndCaptions[k]),
                                      QRect(left, WndButtonsTop, 27, WndButtonsHeight), this);
        button->setObjectName(QStringLiteral("wndbutton%1").arg(k + 1));
        button->setFont(look::Font(9));
        // The values of Floating used for the buttons start at 1 while the array starts at 0, so
        // index and value differ by one here and in SetFloatingWindows.
        const auto which = static_cast<ui::Floating>(k + 1);
        // The lambda reads m_floating at the click, not now, so the buttons follow a later change
        // of the set without being connected again.
        connect(button, &QAbstractButton::clicked, this, [this, which] {
            if (m_floating != nullptr)
                m_floating->Show(which);
        });
        m_wndbuttons[k] = button;
    }
    // Until a set is given the buttons are disabled. The call needs m_wndbuttons filled, so it
    // stays after the loop.
    SetFloatingWindows(nullptr);

    new play::AdviceDisplay(m_controller, *this, AdvicePlacesOnSkin());

    if (const QScreen* screen = this->screen())
        move(screen->geometry().width() - width() - 344, 0);

    connect(&m_controller, &app::Controller::Changed, this, &MainWindow::Update);
    connect(&m_controller, &app::Controller::TickerStep, this, &MainWindow::Timer5Timer);
    // The signals tell only of later changes, so the present state is shown once by hand.
    ShowStatus();
    ShowPaused();
}

// Replaces the set of floating windows; null is allowed and leaves the buttons disabled. The set
// is not owned here, so its destruction is watched to keep m_floating from dangling.
void MainWindow::SetFloatingWindows(ui::FloatingSet* floating) {
    // The old set's connections go first, its destroyed signal included; otherwise the end of a
    // replaced set would clear the new one.
    if (m_floating != nullptr)
        disconnect(m_floating, nullptr, this, nullptr);
    m_floating = floating;
    for (std::size_t k = 0; k < m_wndbuttons.size(); ++k) {
        const auto which = static_cast<ui::Floating>(k + 1);
        m_wndbuttons[k]->setEnabled(m_floating != nullptr && m_floating->Has(which));
    }
    if (m_floating == nullptr)
        return;
    connect(m_floating, &ui::FloatingSet::ButtonVisible, this,
            [this](ui::Floating which, bool visible) {
                m_wndbuttons[static_cast<std::size_t>(which) - 1]->setVisible(visible);
            });
    connect(m_floating, &QObject::destroyed, this, [this] {
        // The pointer is cleared before the call, so that SetFloatingWindows does not disconnect
        // from an object that is already being destroyed.
        m_floating = nullptr;
        SetFloatingWindows(nullptr);
    });
}

// Makes a button on the top row with an empty menu for the caller to fill. The menu belongs to the
// button and takes its object name from it: "filebuttonclick" gives "filemenu".
QMenu* MainWindow::MenuButton(const char* name, const QString& caption, int x, int width) {
    auto* button = new SkinButton(caption, QRect(x, ButtonsTop, width, ButtonsHeight), this);
    button->setObjectName(QString::fromLatin1(name));
    auto* menu = new QMenu(button);
    menu->setObjectName(
        QString::fromLatin1(name).replace(QStringLiteral("buttonclick"), QStringLiteral("menu")));
    // The menu opens on the press; the release then belongs to the menu, so the button is let
    // up when the menu closes.
    connect(button, &QAbstractButton::pressed, this,
            [this, menu, x] { menu->popup(pos() + QPoint(x, MenuTop)); });
    connect(menu, &QMenu::aboutToHide, button, [button] { button->setDown(false); });
    return menu;
}

namespace {

// The caption is read as UTF-8 because some captions hold the "…" character; the object names are
// plain ASCII. The menu owns the action.
QAction* Item(QMenu& menu, const char* name, const char* caption) {
    QAction* action = menu.addAction(QString::fromUtf8(caption));
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

} // namespace

// Fills the four menus from left to right. Reset All and Exit are connected on the spot, while the
// actions kept in members are merely created here. Exit closes the window like the close button
// does and so passes through closeEvent too.
void MainWindow::BuildMenus() {
    QMenu* file = MenuButton("filebuttonclick", QStringLiteral("File"), 21, 27);
    m_import = Item(*file, "Importhandhistories1", "Import hand histories…");
    file->addSeparator();
    m_savebitmap = Item(*file, "Savebitmap1", "Save playersgraph.bmp");
    connect(Item(*file, "Resetall1", "Reset All"), &QAction::triggered, &m_controller,
            &app::Controller::ResetAllClick);
    file->addSeparator();
    connect(Item(*file, "Exit1", "Exit"), &QAction::triggered, this, &QWidget::close);

    QMenu* view = MenuButton("viewbuttonclick", QStringLiteral("View"), 50, 34);
    m_statistics = Item(*view, "Statistics1", "Statistics");
    m_fullGraph = Item(*view, "FullGraph1", "Full Graph");
    m_myGraph = Item(*view, "MyGraph1", "My Graph");
    m_history = Item(*view, "History1", "History");

    QMenu* options = MenuButton("optionsbuttonclick", QStringLiteral("Options"), 86, 51);
    BuildSeatMenu(*options);
    BuildDesktopMenu(*options);
    options->addSeparator();
    BuildHistoryFolderItems(*options);
    options->addSeparator();
    m_preFlop = Item(*options, "PreFlop1", "Pre-Flop");
    m_postFlop = Item(*options, "PostFlop1", "Post-Flop");
    m_settingsItem = Item(*options, "Settings1", "Settings");

    QMenu* help = MenuButton("helpbuttonclick", QStringLiteral("Help"), 139, 32);
    m_onlineManual = Item(*help, "OnlineManual1", "Online Manual");
    m_faq = Item(*help, "FAQ1", "FAQ");
    m_supportedRooms = Item(*help, "SupportedPokerRooms1", "Supported Poker Rooms");
    help->addSeparator();
    m_about = Item(*help, "About1", "About...");
}

void MainWindow::BuildSeatMenu(QMenu& options) {
    QMenu* seats = options.addMenu(QStringLiteral("Seat Position"));
    seats->setObjectName(QStringLiteral("SeatPosition1"));
    for (std::size_t k = 0; k < m_seatItems.size(); ++k) {
        // The captions and names are passed with their sizes, so they need no terminating zero.
        QAction* item = seats->addAction(
            QString::fromLatin1(cards::SeatMenuCaptions[k].data(),
                                static_cast<qsizetype>(cards::SeatMenuCaptions[k].size())));
        item->setObjectName(
            QString::fromLatin1(cards::SeatMenuItems[k].data(),
                                static_cast<qsizetype>(cards::SeatMenuItems[k].size())));
        item->setCheckable(true);
        const int index = static_cast<int>(k);
        connect(item, &QAction::triggered, this, [this, index] { ChooseSeat(index); });
        m_seatItems[k] = item;
        if (k == 0)
            seats->addSeparator();
    }
    ShowSeatChecks();
}

// Qt has already flipped the check of the clicked item when triggered arrives. Setting the checks
// again from the card reader makes the menu show the seat in force, also when the same item was
// chosen twice.
void MainWindow::ChooseSeat(int item) {
    m_controller.SetSeatPosition(item);
    ShowSeatChecks();
}

void MainWindow::ShowSeatChecks() {
    const std::array<bool, 11> checks =
        cards::SeatMenuChecks(m_controller.program().play.cardReader);
    for (std::size_t k = 0; k < m_seatItems.size(); ++k)
        m_seatItems[k]->setChecked(checks[k]);
}

void MainWindow::BuildDesktopMenu(QMenu& options) {
    QMenu* desktops = options.addMenu(QStringLiteral("Desktop"));
    desktops->setObjectName(QStringLiteral("Desktop1"));
    // An action group is exclusive by default, so checking one desktop unchecks the other.
    auto* group = new QActionGroup(desktops);
    const std::array<std::pair<app::DesktopKind, const char*>, 2> items = {
        {{app::DesktopKind::Practice, "PracticeDesktop1"},
         {app::DesktopKind::Real, "RealDesktop1"}}};
    for (const auto& [kind, name] : items) {
        QAction* item = desktops->addAction(app::DesktopCaption(kind));
        item->setObjectName(QString::fromLatin1(name));
        item->setCheckable(true);
        item->setActionGroup(group);
        connect(item, &QAction::triggered, this,
                [this, kind = kind] { m_controller.ChooseDesktop(kind); });
        // The enum value is the index, which ShowDesktopChecks relies on when it compares
        // Current() with k.
        m_desktopItems[static_cast<std::size_t>(kind)] = item;
    }
    connect(&m_controller, &app::Controller::DesktopChosen, this, &MainWindow::ShowDesktopChecks);
    ShowDesktopChecks();
}

// Without a choice of desktops (a window on a test's desktop) the items are there but offer
// nothing.
void MainWindow::ShowDesktopChecks() {
    const app::DesktopChoice* choice = m_controller.Desktops();
    for (std::size_t k = 0; k < m_desktopItems.size(); ++k) {
        m_desktopItems[k]->setEnabled(choice != nullptr);
        m_desktopItems[k]->setChecked(choice != nullptr &&
                                      static_cast<std::size_t>(choice->Current()) == k);
    }
}

void MainWindow::BuildHistoryFolderItems(QMenu& options) {
    m_historyFolder = Item(options, "Handhistoryfolder1", "Hand history folder…");
    connect(m_historyFolder, &QAction::triggered, this, &MainWindow::ChooseHistoryFolder);
    m_stopHistoryFolder = Item(options, "Stophandhistories1", "Stop following hand histories");
    connect(m_stopHistoryFolder, &QAction::triggered, this,
            [this] { m_controller.ChooseHistoryFolder({}); });
    // The followed folder shows as the items' tip.
    options.setToolTipsVisible(true);
    connect(&m_controller, &app::Controller::HistoryFolderChosen, this,
            &MainWindow::ShowHistoryFolder);
    ShowHistoryFolder();
}

// The dialog opens at the folder followed now. open() returns at once, so the dialog lives on the
// heap and deletes itself on closing; a cancelled dialog sends no fileSelected and the folder
// stays as it is.
void MainWindow::ChooseHistoryFolder() {
    const std::filesystem::path& followed = m_controller.program().historyFolder;
    auto* dialog = new QFileDialog(
        this, QStringLiteral("The folder your poker client writes its hand histories to"),
        QString::fromStdU16String(followed.u16string()));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& folder) {
        // The path travels as UTF-16 in both directions, so folder names with characters outside
        // the local code page survive.
        m_controller.ChooseHistoryFolder(std::filesystem::path(folder.toStdU16String()));
    });
    dialog->open();
}

void MainWindow::ShowHistoryFolder() {
    const std::filesystem::path& followed = m_controller.program().historyFolder;
    const QString tip = followed.empty() ? QStringLiteral("No folder is followed")
                                         : QStringLiteral("Following ") +
                                               QString::fromStdU16String(followed.u16string());
    m_historyFolder->setToolTip(tip);
    m_stopHistoryFolder->setToolTip(tip);
    m_stopHistoryFolder->setEnabled(!followed.empty());
}

// Redraws only the parts the report marks as changed.
void MainWindow::Update(const program::ChangeReport& report) {
    if (report.status)
        ShowStatus();
    if (report.paused)
        ShowPaused();
}

// Writes the status texts to the hidden labels unchanged and to the status line shortened. The
// game count is laid out before the activity, because the activity gets the width that the count
// leaves.
void MainWindow::ShowStatus() {
    const capture::StatusView& status = m_controller.program().capture.status;
    m_staticText1->setText(app::FromWindows1252(status.staticText1));
    m_staticText2->setText(app::FromWindows1252(status.staticText2));
    m_staticText3->setText(app::FromWindows1252(status.staticText3));
    // Each part up to the separator the ticker strings the parts with (the notes after the game
    // count stay in the ticker and the tip); what does not fit is cut with an ellipsis. The game
    // count keeps its width, the activity beside it takes what is left.
    const auto show = [](QLabel* label, const std::string& part, QRect place) {
        // With "#Games: 12  |  Note  |  " the trailing separator is dropped, the tip becomes
        // "#Games: 12  |  Note" and the label shows "#Games: 12".
        QString whole = app::FromWindows1252(part).trimmed();
        if (whole.endsWith(QLatin1Char('|')))
            whole = whole.chopped(1).trimmed();
        const QString first = whole.section(QStringLiteral("  |  "), 0, 0);
        label->setToolTip(whole);
        label->setText(label->fontMetrics().elidedText(first, Qt::ElideRight, place.width()));
        label->setGeometry(place);
    };
    const QRect first(StatusRows.topLeft(), QSize(StatusRows.width(), StatusRowHeight));
    const QRect second = first.translated(0, StatusRowHeight);
    show(m_statusConnection, status.staticText1, first);
    show(m_statusGames, status.staticText3, second);
    // The width is measured on the text show() has just set, already cut to fit. A count 60 wide
    // moves to the right end at x 142 + 77 = 219 and leaves the activity 137 - 60 - 6 = 71 pixels.
    const int countWidth = std::min(
        second.width(), m_statusGames->fontMetrics().horizontalAdvance(m_statusGames->text()));
    m_statusGames->setGeometry(second.adjusted(second.width() - countWidth, 0, 0, 0));
    const int gap = status.staticText2.empty() ? 0 : 6;
    show(m_statusActivity, status.staticText2, second.adjusted(0, 0, -countWidth - gap, 0));
    // An empty ticker text leaves the last one standing, at first the program name set in the
    // constructor.
    if (!status.scrolltext1.empty()) {
        const QString ticker = app::FromWindows1252(status.scrolltext1);
        // The label is resized only for a new text; its position is left alone, so the scrolling
        // goes on from where it was.
        if (m_scrolltext1->text() != ticker) {
            m_scrolltext1->setText(ticker);
            m_scrolltext1->adjustSize();
        }
    }
}

void MainWindow::ShowPaused() {
    m_playbutton->setVisible(m_controller.UserPaused());
}

// Moves the ticker one pixel to the left. Once its right end has left the panel it starts again at
// the right edge: a text 200 wide at -200 would go to -201 and is put at 298 instead. The second
// test brings back a ticker dragged out on the right.
void MainWindow::Timer5Timer() {
    QPoint pos = m_scrolltext1->pos();
    pos.rx() -= 1;
    if (pos.x() + m_scrolltext1->width() < 0 || pos.x() > m_panel7->width())
        pos.setX(m_panel7->width());
    m_scrolltext1->move(pos);
}

// A true result from the handlers ends the event here; false passes it on to the watched widget.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_image1)
        return SkinMouse(event);
    if (watched == m_image2)
        return TickerMouse(event);
    return QWidget::eventFilter(watched, event);
}

bool MainWindow::SkinMouse(QEvent* event) {
    const auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (mouse == nullptr)
        return false;
    // Screen coordinates are used because the window moves under the cursor during the drag, which
    // would shift positions relative to it.
    const ScreenPoint cursor = ToScreen(mouse->globalPosition().toPoint());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() != Qt::LeftButton)
            return false;
        m_controller.BeginDrag();
        m_grab = GrabOffset(cursor, ToScreen(pos()));
        return true;
    case QEvent::MouseMove: {
        // No button test is needed: without a drag m_grab is 0 on both axes, and DraggedTopLeft
        // then leaves the window where it is.
        const ScreenPoint topLeft = DraggedTopLeft(cursor, m_grab, ToScreen(pos()));
        move(topLeft.x, topLeft.y);
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (mouse->button() != Qt::LeftButton)
            return false;
        // Clearing the offset is what ends the drag for later mouse moves.
        m_grab = {};
        m_controller.EndDrag();
        return true;
    default:
        return false;
    }
}

bool MainWindow::TickerMouse(QEvent* event) {
    const auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (mouse == nullptr)
        return false;
    const int cursorX = mouse->globalPosition().toPoint().x();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() != Qt::LeftButton)
            return false;
        // Unlike the window drag this one needs a flag, since an offset of 0 or below is valid for
        // the ticker.
        m_tickerDrag = true;
        // The cursor is in screen and the ticker in panel coordinates; the difference cancels out.
        // Cursor 500 with the ticker at 20 gives 480, and cursor 510 then puts it at 30.
        m_tickerGrab = TickerGrab(cursorX, m_scrolltext1->x());
        m_controller.BeginTickerDrag();
        return true;
    case QEvent::MouseMove:
        if (m_tickerDrag && (mouse->buttons() & Qt::LeftButton))
            m_scrolltext1->move(DraggedTickerLeft(cursorX, m_tickerGrab), m_scrolltext1->y());
        return true;
    case QEvent::MouseButtonRelease:
        // A release without a ticker drag is passed on, so EndTickerDrag is called only after a
        // BeginTickerDrag.
        if (mouse->button() != Qt::LeftButton || !m_tickerDrag)
            return false;
        m_tickerDrag = false;
        m_controller.EndTickerDrag();
        return true;
    default:
        return false;
    }
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // Moves are reported only while this window is the active one; a move made while it is
    // inactive does not reach the floating windows.
    if (m_floating != nullptr && isActiveWindow())
        m_floating->MainWindowMoved();
}

void MainWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Qt sends ActivationChange both on gaining and on losing activation, so isActiveWindow picks
    // out the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_floating != nullptr)
        m_floating->MainWindowActivated();
    // Minimising the main window minimises the application: the floating windows go with it.
    if (event->type() == QEvent::WindowStateChange && m_floating != nullptr)
        m_floating->MainWindowMinimised(isMinimized());
}

// The first close is refused and handed to the controller as a request. The window really closes
// on a close event that arrives once Closing() is true, so whatever ends the program must set that
// before closing the window.
void MainWindow::closeEvent(QCloseEvent* event) {
    if (m_controller.Closing()) {
        event->accept();
        return;
    }
    event->ignore();
    m_controller.RequestClose();
}

} // namespace veltrano::capture
