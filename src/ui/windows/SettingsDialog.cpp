/*
 * Edits the program's settings in three tabs, among them a map of playing styles whose four panels
 * follow two sliders. Values pass through SettingsControls in both directions: ShowWindow turns
 * the stored settings into controls and SetControls puts them into the widgets, while SaveClick
 * gathers them with Controls and hands them to StoreSettings. The Default and Cancel buttons touch
 * only the dialog. PfrMoved sets the panels' heights and FlopMoved their widths, so a complete map
 * needs both to have run. Object names tie widgets to the style sheet and to the edit names that
 * FirstBadEdit returns.
 */
#include "ui/windows/SettingsDialog.h"

#include "app/Controller.h"
#include "app/TextConversion.h"
#include "program/Program.h"
#include "ui/windows/FeltSkin.h"
#include "ui/windows/Placement.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace veltrano::ui {

namespace {

// The map's side in pixels. PfrMoved counts 4 pixels for each of 50 percent and FlopMoved 2 for
// each of 100, so a new size needs new factors or slider ranges.
constexpr int MapSize = 200;
// The sliders' handles are this long along the groove; a slider is longer than the map by one
// handle so that the handle's middle runs exactly along the map's edge.
constexpr int HandleLength = 10;
constexpr int SliderThickness = 20;
constexpr int Gap = 6;

// The style map's panels: top left, top right, bottom left, bottom right.
struct MapPanel {
    // Becomes the label's object name, by which the style sheet picks the panel's background.
    const char* name;
    const char* caption;
};
// The order carries meaning: PfrMoved takes the first two as the upper row, FlopMoved the even
// indices as the left column.
constexpr std::array<MapPanel, 4> Panels{{
    {"tightPassivePanel", "Tight/Passive"},
    {"loosePassivePanel", "Loose/Passive"},
    {"tightAggressivePanel", "Tight/Aggressive"},
    {"looseAggressivePanel", "Loose/Aggressive"},
}};

// A panel shows its caption on one line, or broken after the "/" when it is narrow, or not at
// all when it is too small for both: never a piece of it.
void FitCaption(QLabel* panel, const char* caption) {
    const QString line = QString::fromLatin1(caption);
    const QFontMetrics metrics = panel->fontMetrics();
    for (const QString& text :
         {line, QString(line).replace(QLatin1Char('/'), QStringLiteral("/\n"))}) {
        // Flags of 0 let the line break count, so the broken caption is measured as two lines:
        // narrower but higher.
        const QSize need = metrics.size(0, text);
        if (need.width() <= panel->width() && need.height() <= panel->height()) {
            panel->setText(text);
            return;
        }
    }
    panel->clear();
}

// These rules follow the felt's, so that they win where both are equally specific. The slider
// handles are 8 pixels long plus a 1 pixel border at each end, which makes the 10 of HandleLength;
// changing one without the other moves the handle's middle off the map's edge.
QString DialogStyleSheet() {
    return FeltStyleSheet() + QStringLiteral(R"(
QLineEdit[bad="true"] { border: 2px solid #E0503C; background: #3A1F1A; }
QTabWidget::pane { border: 1px solid #C9A24A; border-radius: 3px; top: -1px; }
QTabBar::tab {
    background: #21463A; border: 1px solid #C9A24A; border-bottom: none; padding: 4px 14px;
    margin-right: 2px; border-top-left-radius: 3px; border-top-right-radius: 3px;
}
QTabBar::tab:selected { background: #2E6450; }
QTabBar::tab:hover { background: #3A7A62; }
QPushButton:default { border-width: 2px; }
QRadioButton::indicator {
    width: 10px; height: 10px; border: 1px solid #C9A24A; border-radius: 6px; background: #0F261F;
}
QRadioButton::indicator:checked {
    background: qradialgradient(cx: 0.5, cy: 0.5, radius: 0.5, fx: 0.5, fy: 0.5,
                                stop: 0 #EDE6D3, stop: 0.5 #EDE6D3, stop: 0.6 #0F261F);
}
QSlider::groove:horizontal {
    height: 4px; background: #0F261F; border: 1px solid #C9A24A; border-radius: 2px;
}
QSlider::groove:vertical {
    width: 4px; background: #0F261F; border: 1px solid #C9A24A; border-radius: 2px;
}
QSlider::handle:horizontal {
    width: 8px; margin: -7px 0; background: #2E6450; border: 1px solid #C9A24A; border-radius: 2px;
}
QSlider::handle:vertical {
    height: 8px; margin: 0 -7px; background: #2E6450; border: 1px solid #C9A24A; border-radius: 2px;
}
QSlider::handle:hover { background: #3A7A62; }
QFrame#styleMap { background: #0F261F; }
QLabel[panel="true"] { color: #10201A; font-size: 8pt; }
QLabel#tightPassivePanel { background: #82CB70; }
QLabel#loosePassivePanel { background: #E27272; }
QLabel#tightAggressivePanel { background: #BCB796; }
QLabel#looseAggressivePanel { background: #80A5DD; }
)");
}

QLineEdit* MakeEdit(const char* name, int maxLength, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    // SaveClick finds a refused edit by this name, so it must match what FirstBadEdit returns.
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxLength);
    // Room for the longest text it takes.
    edit->ensurePolished();
    // Measured in zeros, as numbers are expected here: capturetime gets the width of 00000 plus 24
    // pixels to spare.
    const int text = edit->fontMetrics().horizontalAdvance(QString(maxLength, QLatin1Char('0')));
    edit->setFixedWidth(text + 24);
    return edit;
}

QCheckBox* MakeCheckBox(const char* name, const QString& text, QWidget* parent) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    UseFeltCheckBox(box);
    return box;
}

QRadioButton* MakeRadio(const char* name, const QString& text, QWidget* parent) {
    auto* radio = new QRadioButton(text, parent);
    radio->setObjectName(QString::fromLatin1(name));
    return radio;
}

QPushButton* MakeButton(const char* name, const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    // Buttons in a dialog otherwise take Enter for themselves when focused; this leaves Enter to
    // the default button.
    button->setAutoDefault(false);
    return button;
}

QSlider* MakeSlider(const char* name, Qt::Orientation orientation, int maximum, QWidget* parent) {
    auto* slider = new QSlider(orientation, parent);
    slider->setObjectName(QString::fromLatin1(name));
    slider->setRange(0, maximum);
    // A tenth of each range, 5 of 50 or 10 of 100, which moves the map's split by 20 pixels on
    // either axis.
    slider->setPageStep(orientation == Qt::Vertical ? 5 : 10);
    return slider;
}

QLabel* MakeLabel(const QString& text, QWidget* parent, const char* name = nullptr) {
    auto* label = new QLabel(text, parent);
    if (name != nullptr)
        label->setObjectName(QString::fromLatin1(name));
    return label;
}

// A tab's edits in a column of labelled rows.
QFormLayout* MakeForm() {
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->setHorizontalSpacing(12);
    return form;
}

} // namespace

// The widgets are built first, then the sliders are connected, and only then are values put in, so
// that the defaults already move the map. The defaults fill the dialog until ShowWindow replaces
// them with the stored settings.
SettingsDialog::SettingsDialog(app::Controller& controller, QWidget* parent)
    // Above the floating windows, which stay above the poker table, like every editor.
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), m_controller(controller) {
    setObjectName(QStringLiteral("TForm6"));
    setWindowTitle(QStringLiteral("Settings"));
    setPalette(FeltPalette());
    setStyleSheet(DialogStyleSheet());

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabs"));

    // "General"
    auto* general = new QWidget;
    general->setObjectName(QStringLiteral("generalTab"));
    m_capturetime = MakeEdit("capturetime", 5, general);
    m_fourcolordeck =
        MakeCheckBox("fourcolordeck", QStringLiteral("Capture four color deck"), general);
    m_playmoney = MakeCheckBox(
        "playmoney", QStringLiteral("Track play money and tournaments statistics."), general);
    m_checkforupdates =
        MakeCheckBox("checkforupdates", QStringLiteral("Automatically check for updates"), general);
    {
        auto* column = new QVBoxLayout(general);
        auto* form = MakeForm();
        form->addRow(QStringLiteral("Milliseconds between captures"), m_capturetime);
        column->addLayout(form);
        column->addSpacing(Gap);
        column->addWidget(m_fourcolordeck);
        column->addWidget(m_playmoney);
        column->addWidget(m_checkforupdates);
        // What the box does in this build, plainly.
        auto* note = new QLabel(QStringLiteral("This build checks nothing over the network: the "
                                               "choice is only kept for builds that do."),
                                general);
        note->setObjectName(QStringLiteral("updatesNote"));
        note->setWordWrap(true);
        note->setContentsMargins(22, 0, 0, 0);
        column->addWidget(note);
        column->addStretch();
    }
    tabs->addTab(general, QStringLiteral("General"));

    // "Definitions", with the style map: four panels split by the two thresholds, the PFR
    // slider beside it and the Flop slider under it.
    auto* definitions = new QWidget;
    definitions->setObjectName(QStringLiteral("definitionsTab"));
    m_nogamestodefine = MakeEdit("nogamestodefine", 3, definitions);
    m_nocheckstodefine = MakeEdit("nocheckstodefine", 3, definitions);
    m_nocallstodefine = MakeEdit("nocallstodefine", 3, definitions);
    m_avgflop = MakeEdit("avgflop", 3, definitions);
    auto* playerDefinitions = new QGroupBox(QStringLiteral("Player definitions"), definitions);
    playerDefinitions->setObjectName(QStringLiteral("playerDefinitions"));
    auto* mapArea = new QWidget(playerDefinitions);
    auto* map = new QFrame(mapArea);
    map->setObjectName(QStringLiteral("styleMap"));
    // The map starts half a handle in from the sliders' ends: on a slider 210 pixels long the
    // handle's middle runs from 5 to 205, just where the map begins and ends.
    const int half = HandleLength / 2;
    map->setGeometry(half, half, MapSize, MapSize);
    for (std::size_t i = 0; i < Panels.size(); ++i) {
        m_panels[i] = MakeLabel(QString::fromLatin1(Panels[i].caption), map, Panels[i].name);
        // Selects the style sheet's rule for the captions' colour and small type, which leaves
        // other labels alone.
        m_panels[i]->setProperty("panel", true);
        m_panels[i]->setAlignment(Qt::AlignCenter);
        m_panels[i]->ensurePolished();
    }
    m_trackBar1 = MakeSlider("TrackBar1", Qt::Vertical, 50, mapArea);
    // The top of the slider is 0, as the split between Passive and Aggressive starts at the top.
    m_trackBar1->setInvertedAppearance(true);
    // Turns keys and wheel along with the look; otherwise the Up key would raise the value and so
    // move the handle down.
    m_trackBar1->setInvertedControls(true);
    // right() of a QRect is its last pixel, not the one after, hence the + 1: the map covers x 5
    // to 204, and the slider starts at 204 + 1 + 6 = 211.
    m_trackBar1->setGeometry(map->geometry().right() + 1 + Gap, 0, SliderThickness,
                             MapSize + HandleLength);
    m_trackBar2 = MakeSlider("TrackBar2", Qt::Horizontal, 100, mapArea);
    m_trackBar2->setGeometry(0, map->geometry().bottom() + 1 + Gap, MapSize + HandleLength,
                             SliderThickness);
    auto* pfrCaption = MakeLabel(QStringLiteral("PFR ="), mapArea);
    m_pfr = MakeLabel(QString(), mapArea, "pfr");
    auto* flopCaption = MakeLabel(QStringLiteral("Flop ="), mapArea);
    m_flop = MakeLabel(QString(), mapArea, "flop");
    {
        const int left = m_trackBar1->geometry().right() + 1 + Gap;
        m_pfr->ensurePolished();
        // The longest value the Flop slider can give; both value labels get this width, so they
        // don't need to grow while a slider moves.
        const int valueWidth = m_pfr->fontMetrics().horizontalAdvance(QStringLiteral("100%")) + 4;
        const int captionWidth =
            std::max(pfrCaption->sizeHint().width(), flopCaption->sizeHint().width());
        const int lineHeight = m_pfr->sizeHint().height();
        pfrCaption->setGeometry(left, map->y(), captionWidth, lineHeight);
        m_pfr->setGeometry(left + captionWidth + 4, map->y(), valueWidth, lineHeight);
        const int flopTop = m_trackBar2->y() + (SliderThickness - lineHeight) / 2;
        flopCaption->setGeometry(left, flopTop, captionWidth, lineHeight);
        m_flop->setGeometry(left + captionWidth + 4, flopTop, valueWidth, lineHeight);
        // The children are placed by hand, so no layout reports a size for this area; without a
        // fixed one the surrounding layout could squeeze it to nothing.
        mapArea->setFixedSize(m_pfr->geometry().right() + 1, m_trackBar2->geometry().bottom() + 1);
    }
    {
        auto* inner = new QHBoxLayout(playerDefinitions);
        inner->addStretch();
        inner->addWidget(mapArea);
        inner->addStretch();
        auto* column = new QVBoxLayout(definitions);
        auto* form = MakeForm();
        form->addRow(QStringLiteral("Games to define a player"), m_nogamestodefine);
        form->addRow(QStringLiteral("Checks in early pos to define check-raise%"),
                     m_nocheckstodefine);
        form->addRow(QStringLiteral("Pure calls/checks to define slowplay%"), m_nocallstodefine);
        form->addRow(QStringLiteral("Games to define average flop%"), m_avgflop);
        column->addLayout(form);
        column->addWidget(playerDefinitions);
        column->addStretch();
    }
    tabs->addTab(definitions, QStringLiteral("Definitions"));

    // "Conclusions"
    auto* conclusions = new QWidget;
    conclusions->setObjectName(QStringLiteral("conclusionsTab"));
    m_handhit = MakeEdit("handhit", 3, conclusions);
    auto* flopDisplay = new QGroupBox(QStringLiteral("Display in the flop"), conclusions);
    flopDisplay->setObjectName(QStringLiteral("flopDisplay"));
    // Radio buttons exclude each other within one parent, so the group box as parent keeps this
    // choice apart from the unit below.
    m_toriverradio = MakeRadio("toriverradio", QStringLiteral("From flop to river"), flopDisplay);
    m_toturnradio = MakeRadio("toturnradio", QStringLiteral("From flop to turn"), flopDisplay);
    auto* unit = new QGroupBox(QStringLiteral("Unit"), conclusions);
    unit->setObjectName(QStringLiteral("unit"));
    // The position in this array is the value of oddsUnit: 0 is %, 1 Outs and 2 Odds. Controls and
    // SetControls both count on this order.
    m_units = {MakeRadio("procradio", QStringLiteral("%"), unit),
               MakeRadio("outsradio", QStringLiteral("Outs"), unit),
               MakeRadio("oddsradio", QStringLiteral("Odds"), unit)};
    {
        auto* flopColumn = new QVBoxLayout(flopDisplay);
        flopColumn->addWidget(m_toriverradio);
        flopColumn->addWidget(m_toturnradio);
        auto* unitColumn = new QVBoxLayout(unit);
        for (QRadioButton* radio : m_units)
            unitColumn->addWidget(radio);
        auto* groups = new QHBoxLayout;
        groups->addWidget(flopDisplay);
        groups->addWidget(unit);
        groups->addStretch();
        auto* column = new QVBoxLayout(conclusions);
        auto* form = MakeForm();
        form->addRow(QStringLiteral("Minimum \"Chance to hit a hand%\" to display"), m_handhit);
        column->addLayout(form);
        column->addSpacing(Gap);
        column->addLayout(groups);
        column->addStretch();
    }
    tabs->addTab(conclusions, QStringLiteral("Conclusions"));

    // The button row.
    QPushButton* save = MakeButton("saveButton", QStringLiteral("Save Settings"), this);
    save->setDefault(true);
    QPushButton* defaults = MakeButton("defaultButton", QStringLiteral("Default"), this);
    QPushButton* cancel = MakeButton("cancelButton", QStringLiteral("Cancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(defaults);
    buttons->addWidget(cancel);
    auto* dialog = new QVBoxLayout(this);
    dialog->addWidget(tabs);
    dialog->addLayout(buttons);
    // Ties the dialog to its size hint, so the user can't resize it.
    dialog->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_trackBar1, &QSlider::valueChanged, this, &SettingsDialog::PfrMoved);
    connect(m_trackBar2, &QSlider::valueChanged, this, &SettingsDialog::FlopMoved);
    connect(save, &QPushButton::clicked, this, &SettingsDialog::SaveClick);
    // Only fills the widgets; the defaults reach the settings when the user saves.
    connect(defaults, &QPushButton::clicked, this,
            [this] { SetControls(DefaultSettingsControls()); });
    connect(cancel, &QPushButton::clicked, this, &SettingsDialog::reject);

    SetControls(DefaultSettingsControls());
    // A slider signals only a changed value. One whose default equals its starting value of 0
    // would stay silent and leave its label empty and its panels unplaced, so both are called once
    // by hand.
    PfrMoved(m_trackBar1->value());
    FlopMoved(m_trackBar2->value());
}

void SettingsDialog::ShowWindow() {
    SetControls(ControlsFromSettings(m_controller.program().settings, Controls()));
    show();
    raise();
    activateWindow();
}

void SettingsDialog::PlaceBeside(const QWidget& mainWindow) {
    ui::PlaceBeside(*this, mainWindow);
}

// The edits' texts go out as typed, only converted to Windows-1252; no check happens here.
SettingsControls SettingsDialog::Controls() const {
    SettingsControls c;
    c.trackBar1 = m_trackBar1->value();
    c.trackBar2 = m_trackBar2->value();
    c.nogamestodefine = app::ToWindows1252(m_nogamestodefine->text());
    c.nocallstodefine = app::ToWindows1252(m_nocallstodefine->text());
    c.nocheckstodefine = app::ToWindows1252(m_nocheckstodefine->text());
    c.handhit = app::ToWindows1252(m_handhit->text());
    c.avgflop = app::ToWindows1252(m_avgflop->text());
    c.capturetime = app::ToWindows1252(m_capturetime->text());
    c.checkforupdates = m_checkforupdates->isChecked();
    c.playmoney = m_playmoney->isChecked();
    c.fourcolordeck = m_fourcolordeck->isChecked();
    c.toturnradio = m_toturnradio->isChecked();
    c.oddsUnit = 0;
    for (std::size_t i = 0; i < m_units.size(); ++i) {
        if (m_units[i]->isChecked())
            c.oddsUnit = static_cast<int>(i);
    }
    return c;
}

// Also moves the style map, through the sliders' signals. Only the radio button to be chosen is
// checked, as its neighbours then uncheck themselves.
void SettingsDialog::SetControls(const SettingsControls& c) {
    // Setting a slider moves the map with it.
    m_trackBar1->setValue(c.trackBar1);
    m_trackBar2->setValue(c.trackBar2);
    m_nogamestodefine->setText(app::FromWindows1252(c.nogamestodefine));
    m_nocallstodefine->setText(app::FromWindows1252(c.nocallstodefine));
    m_nocheckstodefine->setText(app::FromWindows1252(c.nocheckstodefine));
    m_handhit->setText(app::FromWindows1252(c.handhit));
    m_avgflop->setText(app::FromWindows1252(c.avgflop));
    m_capturetime->setText(app::FromWindows1252(c.capturetime));
    m_checkforupdates->setChecked(c.checkforupdates);
    m_playmoney->setChecked(c.playmoney);
    m_fourcolordeck->setChecked(c.fourcolordeck);
    (c.toturnradio ? m_toturnradio : m_toriverradio)->setChecked(true);
    // A value outside the list leaves the unit as it was; -1 or 3, for example, checks nothing.
    if (c.oddsUnit >= 0 && c.oddsUnit < static_cast<int>(m_units.size()))
        m_units[static_cast<std::size_t>(c.oddsUnit)]->setChecked(true);
}

// At 20 the upper panels are 4 * 20 = 80 pixels high and the lower ones take the other 120. Each
// panel keeps its x and width, which belong to FlopMoved.
void SettingsDialog::PfrMoved(int pfr) {
    m_pfr->setText(QStringLiteral("%1%").arg(pfr));
    const int top = 4 * pfr;
    for (std::size_t i = 0; i < m_panels.size(); ++i) {
        QLabel* panel = m_panels[i];
        if (i < 2)
            panel->setGeometry(panel->x(), 0, panel->width(), top);
        else
            panel->setGeometry(panel->x(), top, panel->width(), MapSize - top);
        // The new height decides whether the caption fits on one line, on two or not at all, so it
        // is chosen anew at each move.
        FitCaption(panel, Panels[i].caption);
    }
}

// Counterpart of PfrMoved for the columns: at 30 the left panels are 2 * 30 = 60 pixels wide and
// the right ones 140. At 0 the left ones have no width and FitCaption clears them.
void SettingsDialog::FlopMoved(int flop) {
    m_flop->setText(QStringLiteral("%1%").arg(flop));
    const int left = 2 * flop;
    for (std::size_t i = 0; i < m_panels.size(); ++i) {
        QLabel* panel = m_panels[i];
        if (i % 2 == 0)
            panel->setGeometry(0, panel->y(), left, panel->height());
        else
            panel->setGeometry(left, panel->y(), MapSize - left, panel->height());
        FitCaption(panel, Panels[i].caption);
    }
}

void SettingsDialog::SaveClick() {
    // One snapshot serves both the storing and the search for the bad edit, so the mark concerns
    // exactly the values that were refused.
    const SettingsControls controls = Controls();
    program::Program& program = m_controller.program();
    bool stored = false;
    // Relies on Run having called the lambda by the time it returns, since the result is read at
    // once.
    m_controller.Run([&] {
        stored = StoreSettings(controls, program.settings, program.settingsValues, program.prompt);
    });
    // The bad edit, if any, is marked and takes the focus; the others lose their mark.
    const char* bad = stored ? nullptr : FirstBadEdit(controls);
    // The search reaches the edits of all tabs. After a successful save no edit counts as bad, so
    // earlier marks go too.
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        const bool marked = bad != nullptr && edit->objectName() == QLatin1String(bad);
        if (edit->property("bad").toBool() != marked) {
            edit->setProperty("bad", marked);
            // A style sheet looks at a property only when the widget is polished; without this
            // round trip the border would keep its old look.
            edit->style()->unpolish(edit);
            edit->style()->polish(edit);
        }
        if (marked) {
            edit->setFocus(Qt::OtherFocusReason);
            edit->selectAll();
        }
    }
    if (stored)
        hide();
}

} // namespace veltrano::ui
