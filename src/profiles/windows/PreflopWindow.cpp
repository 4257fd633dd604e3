/*
 * Lays out the pre-flop editor in fixed pixel positions and keeps it in step with the profile held
 * by the controller's program. One window serves two modes: a wide one, where hands are clicked
 * into groups that have their own rules, and a narrow one, where sliders and check boxes set the
 * calculation. Input goes into the profile inside Controller::Run, and the controller's Changed
 * signal leads back to ShowProfile. That method compares widgets with the profile and sets the
 * input controls with their signals blocked, so a refresh is not taken for input. The selected
 * group is the window's own state, so selecting one refreshes directly.
 */
#include "profiles/windows/PreflopWindow.h"

#include "app/Controller.h"
#include "app/TextConversion.h"
#include "eval/HandNames.h"
#include "profiles/HandColor.h"
#include "program/Program.h"
#include "ui/windows/FeltSkin.h"
#include "ui/windows/Look.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>

#include <string_view>

namespace veltrano::profiles {

namespace {

constexpr int Margin = 6;
constexpr int LeftWidth = PreflopWindow::CalculationsClientWidth - 2 * Margin;
// The right pane starts beyond the width of calculations mode. ShowMode can therefore take it out
// of sight by narrowing the window, without hiding its controls one by one.
constexpr int RightLeft = PreflopWindow::CalculationsClientWidth + Margin;
// Leaves one margin free at the right edge, as RightLeft + RightWidth comes to RuleClientWidth -
// Margin.
constexpr int RightWidth = PreflopWindow::RuleClientWidth - Margin - RightLeft;
constexpr int ButtonHeight = 24;
constexpr int RowHeight = 22;

// Indexed by the situation number, like the columns of m_rules. Another order here would put the
// captions over the wrong columns.
constexpr std::array<const char*, SituationCount> SituationCaptions = {
    "Check or Bet", "No Raises", "Raised Pot", "Reraised Pot"};
constexpr QRgb Navy = 0xFF000080;
constexpr QRgb Lime = 0xFF00FF00;
constexpr QRgb Red = 0xFFFF0000;

// Appended after the shared felt sheet, so these rules win at equal specificity. Several select by
// object name, such as legendStrong or curpos inside realTimeCheck, so those names in the Build
// methods and the selectors here must change together.
QString PreflopStyleSheet() {
    return ui::FeltStyleSheet() + QStringLiteral(R"(
QPushButton { padding: 2px 8px; }
QComboBox { padding: 1px 4px; }
QListWidget {
    background: #0F261F; border: 1px solid #C9A24A; selection-background-color: #3A7A62;
    selection-color: #EDE6D3;
}
QScrollBar:horizontal { background: #0F261F; height: 10px; margin: 0; }
QScrollBar::handle:horizontal { background: #2E6450; border: 1px solid #C9A24A; min-width: 20px; }
QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal { width: 0; }
QAbstractScrollArea::corner { background: #0F261F; }
QLabel:disabled, QCheckBox:disabled, QGroupBox:disabled { color: #8FA398; }
QLabel#legendStrong, QLabel#legendWeak { color: black; font-size: 10px; font-weight: bold; }
QLabel#legendStrong { background: #00FF00; }
QLabel#legendWeak { background: #FF0000; }
QGroupBox#realTimeCheck QLabel#curpos, QGroupBox#realTimeCheck QLabel#curpot {
    font-weight: bold;
}
QSlider::groove:horizontal {
    height: 4px; background: #0F261F; border: 1px solid #C9A24A; border-radius: 2px;
}
QSlider::handle:horizontal {
    width: 10px; margin: -7px 0; background: #2E6450; border: 1px solid #C9A24A;
    border-radius: 3px;
}
QSlider::handle:horizontal:hover { background: #3A7A62; }
QSlider::groove:horizontal:disabled { border-color: #6F6A4C; }
QSlider::handle:horizontal:disabled { background: #21463A; border-color: #6F6A4C; }
)");
}

// The parent owns the label, and the geometry counts from the parent's corner. Inside a group box
// the coordinates are therefore small ones such as (8, 17), not window coordinates.
QLabel* MakeLabel(QWidget* parent, const QString& text, QRect geometry,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    label->setAlignment(alignment);
    return label;
}

// The object name is more than decoration: Connect finds the buttons that are not kept in a member
// by this name.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, QRect geometry) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    button->setAutoDefault(false);
    return button;
}

QCheckBox* MakeCheck(QWidget* parent, const char* name, const QString& text, QRect geometry) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(geometry);
    ui::UseFeltCheckBox(box);
    return box;
}

QSlider* MakeSlider(QWidget* parent, const char* name, QRect geometry) {
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(QString::fromLatin1(name));
    slider->setRange(0, 100);
    slider->setPageStep(10);
    slider->setGeometry(geometry);
    return slider;
}

// The quick-select list: the five "All:" sets, an empty separator line, "1 - Worst" .. "9 - Best".
QStringList QuickSelectItems() {
    QStringList items;
    for (std::size_t i = 0; i < QuickSelectSets.size(); ++i) {
        const std::string_view name = QuickSelectSets[i].name;
        // Adds the empty line where an "All:" name is followed by a different kind. With five
        // "All:" sets this happens at i == 5, so "1 - Worst" lands in row 6. From there on rows
        // and set indexes differ, which is why QuickSelectChosen works with the text. The test on
        // i guards the look back.
        if (i > 0 && QuickSelectSets[i - 1].name.starts_with("All:") && !name.starts_with("All:"))
            items << QString();
        // A string_view need not end in a null character, so its length is passed along.
        items << QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
    }
    return items;
}

// Shows a profile value without raising `toggled`, whose handler would store the value again as if
// the user had ticked the box.
void SetChecked(QCheckBox* box, bool checked) {
    if (box->isChecked() == checked)
        return;
    const QSignalBlocker quiet(box);
    box->setChecked(checked);
}

// Works like SetChecked, for sliders. The slider clamps to 0..100, so a profile value outside that
// range keeps differing from it and is set again at each refresh, without a signal.
void SetValue(QSlider* slider, int value) {
    if (slider->value() == value)
        return;
    const QSignalBlocker quiet(slider);
    slider->setValue(value);
}

} // namespace

// The widget is exactly as large as its cells, with no frame or offset, which lets mousePressEvent
// get the cell by plain division.
HandGrid::HandGrid(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("handGrid"));
    setFixedSize(Cells * CellWidth, Cells * CellHeight);
}

void HandGrid::SetColors(const std::array<std::array<std::uint32_t, Cells>, Cells>& colors) {
    for (int row = 0; row < Cells; ++row) {
        for (int column = 0; column < Cells; ++column) {
            std::uint32_t& shown =
                m_colors[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            const std::uint32_t color =
                colors[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            // ShowProfile hands over the whole grid at each refresh. Skipping equal colours limits
            // the repaint to cells that changed, and Qt merges the update() calls into one paint
            // event.
            if (shown == color)
                continue;
            shown = color;
            update(CellRect(row, column));
        }
    }
}

// The column gives x and the row gives y: row 2, column 3 starts at x = 3 * CellWidth and y = 2 *
// CellHeight. Painting and partial updates share this, so both agree on a cell's place.
QRect HandGrid::CellRect(int row, int column) {
    return {column * CellWidth, row * CellHeight, CellWidth, CellHeight};
}

void HandGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.setFont(ui::look::Font(10, true));
    const auto& names = eval::StartingHandGrid();
    for (int row = 0; row < Cells; ++row) {
        for (int column = 0; column < Cells; ++column) {
            const QRect cell = CellRect(row, column);
            const std::uint32_t color =
                m_colors[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            // Treats the stored colour as 0xRRGGBB and fills the top byte with full opacity, so
            // 0x00FF00 becomes 0xFF00FF00.
            painter.fillRect(cell, QColor::fromRgb(0xFF000000 | color));
            painter.setPen(Qt::black);
            // A one-pixel outline is drawn one pixel beyond the rectangle's width and height.
            // Shrinking by one keeps the border inside its own cell.
            painter.drawRect(cell.adjusted(0, 0, -1, -1));
            painter.setPen(QColor::fromRgb(row == column ? Navy : 0xFF000000));
            const std::string& name =
                names[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            // Trimmed so that padding in a name does not push the text off centre. ClickHand
            // passes the name on as the table has it, padding included.
            painter.drawText(cell, Qt::AlignCenter, QString::fromLatin1(name).trimmed());
        }
    }
}

void HandGrid::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    const int row = at.y() / CellHeight;
    const int column = at.x() / CellWidth;
    // Integer division rounds toward zero, so a press at y = -3 would give row 0. The coordinates
    // themselves are tested for that reason, not just the row and column.
    if (at.x() >= 0 && at.y() >= 0 && row < Cells && column < Cells)
        emit HandClicked(row, column);
}

PreflopWindow::PreflopWindow(app::Controller& controller, QWidget* parent)
    // Above the floating windows, which stay above the poker table, like every editor.
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), m_controller(controller) {
    setObjectName(QStringLiteral("TForm9"));
    setWindowTitle(QStringLiteral("Pre-Flop Conclusions"));
    setPalette(ui::FeltPalette());
    setStyleSheet(PreflopStyleSheet());

    BuildLeftPane();
    BuildRightPane();
    Connect();

    // Set to the opposite of the profile's mode, so that ShowProfile sees a change and calls
    // ShowMode. Otherwise the first refresh could skip the step that sets the window size, the
    // selected group and the enabled controls.
    m_shownRuleBased = !m_controller.program().preflop.ruleBased;
    ShowProfile();
    // Comes after ShowProfile because size() is right only once ShowMode has fixed it. Without a
    // primary screen the window stays where the system puts it. A later change of mode alters the
    // width and does not centre again.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect place(QPoint(), size());
        place.moveCenter(screen->availableGeometry().center());
        move(place.topLeft());
    }
}

// Builds the part that both modes show, from top to bottom, with `top` holding the y of the next
// row. Rule mode keeps these controls in view but disables the ones that belong to the
// calculation.
void PreflopWindow::BuildLeftPane() {
    QLabel* title = MakeLabel(this, QStringLiteral("Pre-Flop"), QRect(Margin + 2, 2, 112, 30));
    title->setObjectName(QStringLiteral("titleLabel"));
    title->setStyleSheet(QStringLiteral("font-size: 22px; font-weight: bold;"));
    m_modeLabel = MakeLabel(this, QString(), QRect(Margin + 118, 9, 200, 22));
    m_modeLabel->setObjectName(QStringLiteral("modeLabel"));
    m_modeLabel->setStyleSheet(QStringLiteral("font-size: 14px; font-weight: bold;"));

    auto* hands = new QGroupBox(QStringLiteral("Starting Hands"), this);
    hands->setObjectName(QStringLiteral("startingHands"));
    const int gridWidth = HandGrid::Cells * HandGrid::CellWidth;
    const int gridLeft = (LeftWidth - gridWidth) / 2;
    m_grid = new HandGrid(hands);
    m_grid->move(gridLeft, 19);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. A grid 200 high placed
    // at y = 19 has its bottom at 218, and the legend then starts at 222, after a gap of 3.
    const int legendTop = m_grid->geometry().bottom() + 1 + 3;
    const int legendWidth = 60;
    QLabel* strong = MakeLabel(hands, QStringLiteral("Strong"),
                               QRect(gridLeft, legendTop, legendWidth, 15), Qt::AlignCenter);
    strong->setObjectName(QStringLiteral("legendStrong"));
    QLabel* weak = MakeLabel(hands, QStringLiteral("Weak"),
                             QRect(gridLeft + gridWidth - legendWidth, legendTop, legendWidth, 15),
                             Qt::AlignCenter);
    weak->setObjectName(QStringLiteral("legendWeak"));
    hands->setGeometry(Margin, 32, LeftWidth, legendTop + 15 + 5);

    // The sliders, each between its two end labels.
    const int labelWidth = 74;
    const int sliderLeft = Margin + labelWidth + 4;
    // Takes 156 pixels off the pane: a label of 74 and a gap of 4 on either side.
    const int sliderWidth = LeftWidth - 2 * (labelWidth + 4);
    int top = hands->geometry().bottom() + 1 + 3;
    // ShowMode walks through m_calculationLabels and uses the pointers unchecked, so its slots
    // have to be filled in this method, before the first ShowProfile.
    m_calculationLabels[0] =
        MakeLabel(this, QStringLiteral("Aggressive"), QRect(Margin, top, labelWidth, RowHeight));
    m_trackBar1 = MakeSlider(this, "TrackBar1", QRect(sliderLeft, top, sliderWidth, RowHeight));
    m_calculationLabels[1] =
        MakeLabel(this, QStringLiteral("Passive"),
                  QRect(sliderLeft + sliderWidth + 4, top, labelWidth, RowHeight),
                  Qt::AlignRight | Qt::AlignVCenter);
    top += RowHeight;
    m_calculationLabels[2] =
        MakeLabel(this, QStringLiteral("Tight"), QRect(Margin, top, labelWidth, RowHeight));
    m_trackBar15 = MakeSlider(this, "TrackBar15", QRect(sliderLeft, top, sliderWidth, RowHeight));
    m_calculationLabels[3] =
        MakeLabel(this, QStringLiteral("Loose"),
                  QRect(sliderLeft + sliderWidth + 4, top, labelWidth, RowHeight),
                  Qt::AlignRight | Qt::AlignVCenter);
    top += RowHeight + 2;

    const int autoWidth = 178;
    m_flopcheck = MakeCheck(this, "flopcheck", QStringLiteral("Auto adjust Tight/Loose"),
                            QRect(Margin, top, autoWidth, 20));
    QLabel* note = MakeLabel(this, QStringLiteral("(Based on avg. opponent flop%)"),
                             QRect(Margin + autoWidth + 2, top, LeftWidth - autoWidth - 2, 20),
                             Qt::AlignRight | Qt::AlignVCenter);
    note->setObjectName(QStringLiteral("flopNote"));
    note->setStyleSheet(QStringLiteral("font-size: 10px;"));
    m_calculationLabels[4] = note;
    top += 20;

    m_consider = new QGroupBox(QStringLiteral("Take in consideration"), this);
    m_consider->setObjectName(QStringLiteral("considerBox"));
    const int half = (LeftWidth - 16) / 2;
    m_potcheck = MakeCheck(m_consider, "potcheck", QStringLiteral("#Small bets to call"),
                           QRect(8, 17, half, 18));
    m_poscheck = MakeCheck(m_consider, "poscheck", QStringLiteral("Your position"),
                           QRect(8 + half, 17, half, 18));
    m_numbercheck = MakeCheck(m_consider, "numbercheck", QStringLiteral("Number of opponents"),
                              QRect(8, 35, half, 18));
    m_consider->setGeometry(Margin, top, LeftWidth, 57);
    // Disabling a group box disables its children too, so this one entry covers the three check
    // boxes inside. The flopcheck box lies outside and has its own call in ShowMode.
    m_calculationLabels[5] = m_consider;

    // The buttons along the bottom, each as wide as its text asks and the rest shared out.
    const std::array<std::pair<const char*, QString>, 4> buttons = {{
        {"defaultButton", QStringLiteral("Default")},
        {"saveButton", QStringLiteral("Save Settings")},
        {"cancelButton", QStringLiteral("Cancel")},
        {"aswitch", QStringLiteral("Calculations")},
    }};
    const int gap = 4;
    std::array<QPushButton*, 4> made{};
    int needed = 0;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        made[i] = MakeButton(this, buttons[i].first, buttons[i].second, QRect());
        // Applies the style sheet before measuring, so that the button padding counts in the size
        // hint.
        made[i]->ensurePolished();
        needed += made[i]->sizeHint().width();
    }
    // Shares the room left over equally. With LeftWidth 400 and texts needing 340, the three gaps
    // take 12 and each button gains (400 - 340 - 12) / 4 = 12 pixels. The division drops a
    // remainder, and a negative result narrows the buttons.
    const int spare = (LeftWidth - needed - gap * static_cast<int>(buttons.size() - 1)) /
                      static_cast<int>(buttons.size());
    const int buttonTop = ClientHeight - Margin - ButtonHeight;
    int left = Margin;
    for (QPushButton* button : made) {
        const int width = button->sizeHint().width() + spare;
        button->setGeometry(left, buttonTop, width, ButtonHeight);
        left += width + gap;
    }
    // Qt acts on a default button only in a dialog, so here it affects the look and keyPressEvent
    // does the saving. The indexes follow the order of `buttons`: 1 is "Save Settings" and 3 the
    // mode switch.
    made[1]->setDefault(true);
    m_aswitch = made[3];
}

// Builds the part that the width of rule mode uncovers. In calculations mode these controls still
// exist and are still refreshed, but lie outside the window's edge.
void PreflopWindow::BuildRightPane() {
    m_grouplist = new QListWidget(this);
    m_grouplist->setObjectName(QStringLiteral("grouplist"));
    m_grouplist->setGeometry(RightLeft, Margin + 2, RightWidth, 168);
    m_grouplist->setStyleSheet(QStringLiteral("font-family: \"DejaVu Sans Mono\";"));
    m_grouplist->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_grouplist->setSelectionMode(QAbstractItemView::SingleSelection);
    // Gives each group its row from the start, since ShowProfile writes to item(g) without testing
    // that it exists.
    for (int g = 0; g < GroupCount; ++g)
        m_grouplist->addItem(QString());

    int top = m_grouplist->geometry().bottom() + 1 + 8;
    MakeButton(this, "clearGroupsButton", QStringLiteral("Clear Groups"),
               QRect(RightLeft, top + 4, 110, ButtonHeight));

    auto* check = new QGroupBox(QStringLiteral("Real-time check:"), this);
    check->setObjectName(QStringLiteral("realTimeCheck"));
    const int checkWidth = 190;
    check->setGeometry(RightLeft + RightWidth - checkWidth, top - 6, checkWidth, 58);
    MakeLabel(check, QStringLiteral("Position:"), QRect(8, 17, 64, 18));
    m_curpos = MakeLabel(check, QString(), QRect(74, 17, checkWidth - 82, 18));
    m_curpos->setObjectName(QStringLiteral("curpos"));
    MakeLabel(check, QStringLiteral("Pot:"), QRect(8, 35, 64, 18));
    m_curpot = MakeLabel(check, QString(), QRect(74, 35, checkWidth - 82, 18));
    m_curpot->setObjectName(QStringLiteral("curpot"));

    // The rule table: a row per position, a column per pot situation.
    top = check->geometry().bottom() + 1 + 8;
    const int rowLabelWidth = 56;
    const int columnWidth = (RightWidth - rowLabelWidth) / SituationCount;
    for (int situation = 0; situation < SituationCount; ++situation) {
        QLabel* caption = MakeLabel(
            this, QString::fromLatin1(SituationCaptions[static_cast<std::size_t>(situation)]),
            QRect(RightLeft + rowLabelWidth + situation * columnWidth, top, columnWidth, 18),
            Qt::AlignCenter);
        caption->setStyleSheet(QStringLiteral("font-size: 11px;"));
    }
    top += 20;
    const QStringList checkItems = {QStringLiteral("Check"), QStringLiteral("Bet")};
    const QStringList callItems = {QStringLiteral("Fold"), QStringLiteral("Call"),
                                   QStringLiteral("Raise")};
    for (int position = 0; position < PositionCount; ++position) {
        const int rowTop = top + position * (ButtonHeight + 4);
        // Only a bare pointer is passed here, so the position words have to be null-terminated.
        MakeLabel(this,
                  QString::fromLatin1(PositionWords[static_cast<std::size_t>(position)].data()),
                  QRect(RightLeft, rowTop, rowLabelWidth, ButtonHeight));
        for (int situation = 0; situation < SituationCount; ++situation) {
            auto* list = new QComboBox(this);
            list->setObjectName(QStringLiteral("rule%1%2").arg(position).arg(situation));
            // The row number is the rule's value: under CheckOrBet 0 is Check and 1 is Bet,
            // elsewhere 0 is Fold, 1 Call and 2 Raise. ShowRules and RuleChanged use it
            // unconverted, so reordering the items would change what the profile's rules mean.
            list->addItems(situation == CheckOrBet ? checkItems : callItems);
            // Filling an empty combo box selects its first row. Resetting to -1 leaves it blank
            // until ShowRules supplies a value.
            list->setCurrentIndex(-1);
            list->setGeometry(RightLeft + rowLabelWidth + situation * columnWidth + 2, rowTop,
                              columnWidth - 4, ButtonHeight);
            m_rules[static_cast<std::size_t>(position)][static_cast<std::size_t>(situation)] = list;
        }
    }
    top += PositionCount * (ButtonHeight + 4) + 8;

    MakeLabel(this, QStringLiteral("Quick Select:"), QRect(RightLeft, top, 90, ButtonHeight));
    m_quickSelect = new QComboBox(this);
    m_quickSelect->setObjectName(QStringLiteral("quickSelect"));
    m_quickSelect->addItems(QuickSelectItems());
    m_quickSelect->setMaxVisibleItems(20);
    // The box works as a command, not as a setting: it rests at -1, so that picking a row counts
    // as a change.
    m_quickSelect->setCurrentIndex(-1);
    m_quickSelect->setGeometry(RightLeft + 92, top, 160, ButtonHeight);
    MakeButton(this, "groupDefaultButton", QStringLiteral("Default"),
               QRect(RightLeft + RightWidth - 80, top, 80, ButtonHeight));
    top += ButtonHeight + 14;

    QLabel* pot = MakeLabel(
        this,
        QStringLiteral("Note: the pot size will decrease one step when you post BB. (Fixed limit)"),
        QRect(RightLeft, top, RightWidth, 18));
    pot->setStyleSheet(QStringLiteral("font-size: 10px;"));
    QLabel* example = MakeLabel(this, QStringLiteral("Example: from No Raises to Check or Bet"),
                                QRect(RightLeft, top + 18, RightWidth, 18));
    example->setStyleSheet(QStringLiteral("font-size: 10px;"));
}

// Needs the widgets from both Build methods. The lambdas hold a reference to the profile inside
// the controller's program, so that program has to outlive these connections.
void PreflopWindow::Connect() {
    program::Program& program = m_controller.program();
    PreflopProfile& profile = program.preflop;
    connect(&m_controller, &app::Controller::Changed, this, &PreflopWindow::Update);

    // Goes through SetAggressiveness, whereas the tight/loose slider below writes its field
    // directly.
    connect(m_trackBar1, &QSlider::valueChanged, this, [this, &profile](int position) {
        m_controller.Run([&] { SetAggressiveness(profile, position); });
    });
    connect(m_trackBar15, &QSlider::valueChanged, this, [this, &profile](int position) {
        m_controller.Run([&] { profile.trackBar15 = position; });
    });
    // Pairs each check box with the profile field it sets. The lambda copies the member pointer,
    // so one handler serves the four boxes and does not depend on the loop variables.
    const std::array<std::pair<QCheckBox*, bool PreflopProfile::*>, 4> boxes = {{
        {m_potcheck, &PreflopProfile::potcheck},
        {m_poscheck, &PreflopProfile::poscheck},
        {m_numbercheck, &PreflopProfile::numbercheck},
        {m_flopcheck, &PreflopProfile::flopcheck},
    }};
    for (const auto& [box, field] : boxes) {
        connect(box, &QCheckBox::toggled, this, [this, &profile, field](bool ticked) {
            m_controller.Run([&] { profile.*field = ticked; });
        });
    }

    connect(m_grid, &HandGrid::HandClicked, this, &PreflopWindow::ClickHand);
    connect(m_grouplist, &QListWidget::currentRowChanged, this, &PreflopWindow::SelectGroup);
    for (int position = 0; position < PositionCount; ++position) {
        for (int situation = 0; situation < SituationCount; ++situation) {
            connect(
                m_rules[static_cast<std::size_t>(position)][static_cast<std::size_t>(situation)],
                &QComboBox::currentIndexChanged, this, [this, position, situation](int index) {
                    RuleChanged(position, situation, index);
                });
        }
    }
    connect(m_quickSelect, &QComboBox::currentIndexChanged, this,
            &PreflopWindow::QuickSelectChosen);

    // findChild gives null for a name that matches nothing, and connect then merely logs a
    // warning. A name that differs from the one in the Build methods would leave a button that
    // does nothing.
    auto button = [this](const char* name) {
        return findChild<QPushButton*>(QString::fromLatin1(name));
    };
    connect(button("clearGroupsButton"), &QPushButton::clicked, this,
            &PreflopWindow::ClearGroupsClick);
    connect(button("groupDefaultButton"), &QPushButton::clicked, this,
            &PreflopWindow::GroupDefaultClick);
    connect(button("defaultButton"), &QPushButton::clicked, this,
            [this, &profile] { m_controller.Run([&] { SetPreflopDefaults(profile); }); });
    connect(button("saveButton"), &QPushButton::clicked, this, &PreflopWindow::SaveClick);
    connect(button("cancelButton"), &QPushButton::clicked, this, &PreflopWindow::CancelClick);
    // Flips the flag and touches no widget. The window follows once ShowProfile finds the flag
    // different from m_shownRuleBased.
    connect(m_aswitch, &QPushButton::clicked, this, [this, &profile] {
        m_controller.Run([&] { profile.ruleBased = !profile.ruleBased; });
    });
}

void PreflopWindow::ShowWindow() {
    program::Program& program = m_controller.program();
    // Turns true only if the work given to Run reaches its end. Otherwise the window is not opened
    // on a profile that was not prepared.
    bool shown = false;
    m_controller.Run([&] {
        ShowPreflopEditor(program.preflop, program.settings);
        shown = true;
    });
    if (!shown)
        return;
    // Starts on the first group in rule mode and on none in calculations mode. SelectGroup also
    // refreshes the widgets, so they are up to date before the window appears.
    SelectGroup(program.preflop.ruleBased ? 0 : NoGroup);
    show();
    raise();
    activateWindow();
}

void PreflopWindow::keyPressEvent(QKeyEvent* event) {
    // "Save Settings" is the default button: Enter saves, as in a dialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // A key arrives here when the focused control has left it unhandled, so Enter in a control
        // that uses it does not save.
        SaveClick();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PreflopWindow::closeEvent(QCloseEvent* event) {
    PreflopProfile& profile = m_controller.program().preflop;
    // Skips the controller when the profile already counts as hidden. Accepting the event leaves
    // the hiding itself to Qt.
    if (profile.visible)
        m_controller.Run([&] { HidePreflopEditor(profile); });
    event->accept();
}

void PreflopWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    ui::PaintFelt(painter, rect());
}

void PreflopWindow::Update(const program::ChangeReport&) {
    // The profile's state has no report flag of its own: the opponent pass moves the
    // tight/loose slider within a tick, and the lists follow the buttons. Comparing is cheap.
    ShowProfile();
}

void PreflopWindow::ShowProfile() {
    const program::Program& program = m_controller.program();
    const PreflopProfile& profile = program.preflop;
    // Must come first: ShowMode resets the selected group, which the list, the rules and the grid
    // below depend on.
    if (profile.ruleBased != m_shownRuleBased)
        ShowMode(profile.ruleBased);

    // Bounded by the profile's list as well as by the group count, so a shorter list leaves the
    // remaining rows as they are.
    for (int g = 0; g < GroupCount && g < static_cast<int>(profile.grouplist.size()); ++g) {
        const QString line = app::FromWindows1252(profile.grouplist[static_cast<std::size_t>(g)]);
        QListWidgetItem* item = m_grouplist->item(g);
        if (item->text() != line)
            item->setText(line);
    }
    if (m_grouplist->currentRow() != m_selectedGroup) {
        // Without the blocker, currentRowChanged would call SelectGroup, which calls this method
        // again in the middle of its work.
        const QSignalBlocker quiet(m_grouplist);
        m_grouplist->setCurrentRow(m_selectedGroup);
        if (m_selectedGroup == NoGroup)
            m_grouplist->clearSelection();
    }

    SetValue(m_trackBar1, profile.trackBar1);
    SetValue(m_trackBar15, profile.trackBar15);
    SetChecked(m_potcheck, profile.potcheck);
    SetChecked(m_poscheck, profile.poscheck);
    SetChecked(m_numbercheck, profile.numbercheck);
    SetChecked(m_flopcheck, profile.flopcheck);
    // The opponent pass moves the tight/loose slider while auto adjust is on.
    m_trackBar15->setEnabled(!profile.ruleBased && !profile.flopcheck);

    ShowRules();
    ShowGrid();

    // These two texts come from the state of play, not from the profile, and change without any
    // input in this window.
    const QString curpos = app::FromWindows1252(program.play.preflopCheck.curpos);
    const QString curpot = app::FromWindows1252(program.play.preflopCheck.curpot);
    if (m_curpos->text() != curpos)
        m_curpos->setText(curpos);
    if (m_curpot->text() != curpot)
        m_curpot->setText(curpot);
}

// Applies what depends on the mode alone, and runs only when the mode differs from the one last
// shown. A group selected by the user therefore survives ordinary refreshes and is reset when the
// mode changes.
void PreflopWindow::ShowMode(bool ruleBased) {
    m_shownRuleBased = ruleBased;
    m_selectedGroup = ruleBased ? 0 : NoGroup;
    // The button names the mode a click leads to, while the label beside the title names the one
    // in force.
    m_aswitch->setText(ruleBased ? QStringLiteral("Calculations") : QStringLiteral("Rules"));
    m_modeLabel->setText(ruleBased ? QStringLiteral("- Rule based")
                                   : QStringLiteral("- Calculations"));
    setFixedSize(ruleBased ? RuleClientWidth : CalculationsClientWidth, ClientHeight);
    // Only rule mode has groups to click hands into.
    m_grid->setCursor(ruleBased ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // TrackBar15 is missing here on purpose of its second condition: it also depends on flopcheck,
    // so ShowProfile sets it at each refresh.
    m_trackBar1->setEnabled(!ruleBased);
    for (QWidget* control : m_calculationLabels)
        control->setEnabled(!ruleBased);
    m_flopcheck->setEnabled(!ruleBased);
}

void PreflopWindow::ShowRules() {
    // Taken for the selected group, so the same combo boxes show a different table as the
    // selection moves.
    const GroupRules rules = ShownRules(m_controller.program().preflop.groupvars, m_selectedGroup);
    for (std::size_t position = 0; position < rules.size(); ++position) {
        for (std::size_t situation = 0; situation < rules[position].size(); ++situation) {
            QComboBox* list = m_rules[position][situation];
            if (list->currentIndex() == rules[position][situation])
                continue;
            // Keeps the refresh from reaching RuleChanged, which would store the shown value as if
            // it had just been chosen.
            const QSignalBlocker quiet(list);
            list->setCurrentIndex(rules[position][situation]);
        }
    }
}

// Works out the shade of each hand from the profile and the selected group and turns it into a
// colour. The whole table is computed each time, and SetColors then finds the cells that need
// painting.
void PreflopWindow::ShowGrid() {
    const PreflopProfile& profile = m_controller.program().preflop;
    std::array<std::array<std::uint32_t, HandGrid::Cells>, HandGrid::Cells> colors{};
    for (int row = 0; row < HandGrid::Cells; ++row) {
        for (int column = 0; column < HandGrid::Cells; ++column) {
            const CellShade shade = HandCellShade(profile, m_selectedGroup, row, column);
            colors[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] =
                HandColor(shade.value, shade.dark);
        }
    }
    m_grid->SetColors(colors);
}

void PreflopWindow::SelectGroup(int group) {
    // Turns a row outside 0..GroupCount - 1 into NoGroup, such as the -1 that the list reports
    // when it has no current row. Row 2 stays group 2.
    m_selectedGroup = group >= 0 && group < GroupCount ? group : NoGroup;
    // Called directly because the selection is not part of the profile, so changing it involves no
    // Run.
    ShowProfile();
}

void PreflopWindow::ClickHand(int row, int column) {
    PreflopProfile& profile = m_controller.program().preflop;
    const std::string& name =
        eval::StartingHandGrid()[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    const int group = m_selectedGroup;
    // The qualifier is needed: inside the class, a plain ClickHand would find this member and not
    // the free function. The group is passed on unchecked and may be NoGroup.
    m_controller.Run([&] { profiles::ClickHand(profile, group, name); });
}

// Reached through the user's choices, as ShowRules blocks the signal and the boxes are blanked
// before Connect. The row index is stored as the rule's value.
void PreflopWindow::RuleChanged(int position, int situation, int index) {
    PreflopProfile& profile = m_controller.program().preflop;
    const int group = m_selectedGroup;
    m_controller.Run([&] { SetRule(profile.groupvars, group, position, situation, index); });
}

void PreflopWindow::QuickSelectChosen(int index) {
    // A combo box reports -1 when it has no current row, which is no choice to act on.
    if (index < 0)
        return;
    PreflopProfile& profile = m_controller.program().preflop;
    const std::string name = app::ToWindows1252(m_quickSelect->itemText(index));
    const int group = m_selectedGroup;
    {
        // Goes back to blank so that the same set can be picked twice in a row, since the signal
        // comes only on a change. The inner block ends the blocking before the profile is changed.
        const QSignalBlocker quiet(m_quickSelect);
        m_quickSelect->setCurrentIndex(-1);
    }
    m_controller.Run([&] { QuickSelect(profile, group, name); });
}

void PreflopWindow::ClearGroupsClick() {
    program::Program& program = m_controller.program();
    // Stays false unless AskClearGroups reports that it cleared, and then the selection is left
    // alone. The return to the first group happens after Run has finished.
    bool cleared = false;
    m_controller.Run([&] { cleared = AskClearGroups(program.preflop, program.prompt); });
    if (cleared)
        SelectGroup(0);
}

void PreflopWindow::GroupDefaultClick() {
    program::Program& program = m_controller.program();
    // Follows the pattern of ClearGroupsClick: the first group is selected only if the reset took
    // place.
    bool reset = false;
    m_controller.Run([&] { reset = AskDefaultGroups(program.preflop, program.prompt); });
    if (reset)
        SelectGroup(0);
}

void PreflopWindow::SaveClick() {
    program::Program& program = m_controller.program();
    m_controller.Run([&] { SavePreflopProfile(program.preflop, program.settings); });
    // Closes only if saving has cleared the profile's flag, otherwise the editor stays open. The
    // Enter key comes through here as well.
    if (!program.preflop.visible)
        hide();
}

void PreflopWindow::CancelClick() {
    PreflopProfile& profile = m_controller.program().preflop;
    // hide() raises no close event, so the profile has to be told here and not in closeEvent.
    m_controller.Run([&] { HidePreflopEditor(profile); });
    hide();
}

} // namespace veltrano::profiles
