/*
 * Builds and runs the post-flop editor, whose six sliders are a view of the positions held in the
 * controller's program. Input is written to the profile inside Controller::Run, and ShowSliders
 * copies the profile back onto the widgets after a preset or a reload. Setting a slider from code
 * raises the same signal as a drag, so SliderMoved sits on both paths and compares before it
 * writes. A move also brings up the status line, which a single-shot timer takes away again. The
 * profile's `visible` flag and the real window are separate, and the handlers that close the
 * editor keep the two in step.
 */
#include "profiles/windows/PostflopWindow.h"

#include "app/Controller.h"
#include "app/TextConversion.h"
#include "program/Program.h"
#include "ui/windows/FeltSkin.h"
#include "ui/windows/Placement.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace veltrano::profiles {

namespace {

constexpr int SliderLength = 200;
// Doubles as the distance from a street's Resp slider to its Agg slider. The turn is street 1, so
// it owns sliders 1 and 4, which are named TrackBar2 and TrackBar5.
constexpr int RespSliders = 3; // sliders 0..2 are Resp, 3..5 Agg

// Appended after the shared felt sheet, so these rules win at equal specificity. The `number`
// selector matches a dynamic property that the constructor sets on the number labels.
QString PostflopStyleSheet() {
    return ui::FeltStyleSheet() + QStringLiteral(R"(
QSlider::groove:horizontal {
    height: 4px; background: #0F261F; border: 1px solid #C9A24A; border-radius: 2px;
}
QSlider::handle:horizontal {
    width: 8px; margin: -7px 0; background: #2E6450; border: 1px solid #C9A24A; border-radius: 2px;
}
QSlider::handle:horizontal:hover { background: #3A7A62; }
QListWidget {
    background: #0F261F; border: 1px solid #C9A24A; selection-background-color: #3A7A62;
    selection-color: #EDE6D3;
}
QListWidget::item { padding: 2px 4px; }
QLabel#statusCaption { font-weight: bold; color: #F2D27A; }
QLabel[number="true"] {
    background: #0F261F; border: 1px solid #C9A24A; border-radius: 2px; padding: 1px 3px;
}
)");
}

QPushButton* MakeButton(const char* name, const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

std::string_view Description(int slider, int level) {
    return slider < RespSliders ? RespDescription(level) : AggDescription(level);
}

} // namespace

// The slider and number arrays have no initialiser and hold no usable pointers until the street
// loop has filled them. ShowSliders and the connections must therefore stay below that loop.
PostflopWindow::PostflopWindow(app::Controller& controller, QWidget* parent)
    // Above the floating windows, which stay above the poker table, like every editor.
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), m_controller(controller),
      m_statusCaption(new QLabel(QStringLiteral("STATUS:"), this)), m_statustext(new QLabel(this)),
      m_statusTimer(new QTimer(this)), m_presets(new QListWidget(this)) {
    setObjectName(QStringLiteral("TForm14"));
    setWindowTitle(QStringLiteral("Post-Flop"));
    setPalette(ui::FeltPalette());
    setStyleSheet(PostflopStyleSheet());

    // One group per street, each with its Resp and its Agg slider.
    auto* streets = new QVBoxLayout;
    const char* const streetNames[] = {"Flop", "Turn", "River"};
    for (int street = 0; street < 3; ++street) {
        auto* group = new QGroupBox(QString::fromLatin1(streetNames[street]), this);
        group->setObjectName(
            QStringLiteral("%1Group").arg(QString::fromLatin1(streetNames[street]).toLower()));
        auto* grid = new QGridLayout(group);
        grid->setHorizontalSpacing(8);
        for (const int slider : {street, street + RespSliders}) {
            const auto index = static_cast<std::size_t>(slider);
            auto* caption = new QLabel(
                slider < RespSliders ? QStringLiteral("Resp") : QStringLiteral("Agg"), group);
            m_sliders[index] = new QSlider(Qt::Horizontal, group);
            m_sliders[index]->setObjectName(QStringLiteral("TrackBar%1").arg(slider + 1));
            m_sliders[index]->setRange(0, 100);
            m_sliders[index]->setPageStep(10);
            m_sliders[index]->setFixedWidth(SliderLength);
            m_numbers[index] = new QLabel(group);
            m_numbers[index]->setObjectName(QStringLiteral("StaticText%1").arg(slider + 1));
            // Has to be set before the label is polished: the style sheet selects on this
            // property, and the border and padding it brings count in the size hint measured
            // below.
            m_numbers[index]->setProperty("number", true);
            m_numbers[index]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // As wide as the widest number.
            m_numbers[index]->setText(QStringLiteral("100"));
            m_numbers[index]->ensurePolished();
            // The fixed width keeps the row from shifting when the number goes from one digit to
            // three.
            m_numbers[index]->setFixedWidth(m_numbers[index]->sizeHint().width());
            const int row = slider < RespSliders ? 0 : 1;
            grid->addWidget(caption, row, 0);
            grid->addWidget(m_sliders[index], row, 1);
            grid->addWidget(m_numbers[index], row, 2);
        }
        streets->addWidget(group);
    }

    // The presets and the buttons beside the streets.
    auto* presetGroup = new QGroupBox(QStringLiteral("Presets"), this);
    presetGroup->setObjectName(QStringLiteral("presetGroup"));
    // The list was created as a child of the window. It moves into its group before it is
    // polished, so that its style is worked out under its final parent.
    m_presets->setParent(presetGroup);
    m_presets->setObjectName(QStringLiteral("presetList"));
    m_presets->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_presets->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_presets->setSelectionMode(QAbstractItemView::SingleSelection);
    int presetWidth = 0;
    for (const PostflopPreset& preset : PostflopPresets) {
        const QString name = app::FromWindows1252(preset.name);
        m_presets->addItem(name);
        presetWidth = std::max(presetWidth, m_presets->fontMetrics().horizontalAdvance(name));
    }
    m_presets->ensurePolished();
    const int frame = 2 * m_presets->frameWidth();
    // With both scroll bars off, a row outside this size could not be seen by scrolling. The
    // height is the first row's height times the count, which relies on rows of equal height.
    m_presets->setFixedSize(presetWidth + 24 + frame,
                            m_presets->sizeHintForRow(0) * m_presets->count() + frame);
    (new QVBoxLayout(presetGroup))->addWidget(m_presets);
    QPushButton* save = MakeButton("saveButton", QStringLiteral("Save Settings"), this);
    QPushButton* cancel = MakeButton("cancelButton", QStringLiteral("Cancel"), this);
    auto* side = new QVBoxLayout;
    side->addWidget(presetGroup);
    side->addStretch();
    side->addWidget(save);
    side->addWidget(cancel);

    // The status line keeps its room while hidden, so that the window does not jump.
    m_statusCaption->setObjectName(QStringLiteral("statusCaption"));
    m_statustext->setObjectName(QStringLiteral("statustext"));
    m_statustext->ensurePolished();
    int longest = 0;
    for (int level = 0; level <= 100; ++level) {
        // Description looks only at which half a slider belongs to, so slider 0 stands for the
        // three Resp sliders and slider 3 for the three Agg ones.
        for (int slider : {0, RespSliders})
            longest = std::max(longest, m_statustext->fontMetrics().horizontalAdvance(
                                            app::FromWindows1252(Description(slider, level))));
    }
    // Reserves room for the longest of the 202 texts (101 levels in two wordings), so a new
    // description does not change the width of the window, which follows its layout.
    m_statustext->setMinimumWidth(longest + 4);
    for (QLabel* label : {m_statusCaption, m_statustext}) {
        QSizePolicy policy = label->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        label->setSizePolicy(policy);
        label->hide();
    }
    auto* status = new QHBoxLayout;
    status->addWidget(m_statusCaption);
    status->addWidget(m_statustext, 1);

    auto* top = new QHBoxLayout;
    top->addLayout(streets);
    top->addSpacing(4);
    top->addLayout(side);
    auto* window = new QVBoxLayout(this);
    window->addLayout(top);
    window->addLayout(status);
    // Ties the window to the layout's size hint, so the user cannot resize it and the widths fixed
    // above decide how large it is.
    window->setSizeConstraint(QLayout::SetFixedSize);

    m_statusTimer->setObjectName(QStringLiteral("statusTimer"));
    m_statusTimer->setInterval(StatusMilliseconds);
    m_statusTimer->setSingleShot(true);

    // Runs before the sliders are connected. The first positions therefore do not reach
    // SliderMoved, and the status line stays hidden.
    ShowSliders();
    for (int slider = 0; slider < PostflopSliderCount; ++slider)
        connect(m_sliders[static_cast<std::size_t>(slider)], &QSlider::valueChanged, this,
                [this, slider](int value) { SliderMoved(slider, value); });
    connect(m_statusTimer, &QTimer::timeout, this, [this] {
        m_statusCaption->hide();
        m_statustext->hide();
    });
    // A mouse click arrives through itemClicked and the Enter key through itemActivated. One
    // gesture can raise both, so PresetClick has to stand being called twice for the same item.
    connect(m_presets, &QListWidget::itemClicked, this, &PostflopWindow::PresetClick);
    connect(m_presets, &QListWidget::itemActivated, this, &PostflopWindow::PresetClick);
    connect(save, &QPushButton::clicked, this, &PostflopWindow::SaveClick);
    connect(cancel, &QPushButton::clicked, this, &PostflopWindow::CancelClick);
}

void PostflopWindow::ShowWindow() {
    program::Program& program = m_controller.program();
    // The order matters: the profile is filled first, then copied to the sliders. The sliders that
    // move bring up the status line, which is why ClearStatus follows.
    m_controller.Run([&] { ShowPostflopProfile(program.postflop, program.settings); });
    ShowSliders();
    ClearStatus();
    show();
    raise();
    activateWindow();
}

void PostflopWindow::PlaceBeside(const QWidget& mainWindow) {
    ui::PlaceBeside(*this, mainWindow);
}

void PostflopWindow::closeEvent(QCloseEvent* event) {
    // Closing the frame is "Cancel".
    PostflopProfile& profile = m_controller.program().postflop;
    // Clears just the flag and leaves the slider positions in the profile as they are. Accepting
    // the event lets Qt hide the window, so no hide() is needed here.
    m_controller.Run([&] { profile.visible = false; });
    event->accept();
}

void PostflopWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    ui::PaintFelt(painter, rect());
}

void PostflopWindow::ShowSliders() {
    // While setValue runs, SliderMoved may be called for the same slider. With 40 in the profile
    // and the slider at 50, it receives 40, finds the profile equal and writes nothing.
    const PostflopValues& positions = m_controller.program().postflop.sliders;
    for (std::size_t i = 0; i < m_sliders.size(); ++i) {
        // A slider that moves tells its move; one that stays needs its label set all the same.
        m_sliders[i]->setValue(positions[i]);
        m_numbers[i]->setText(QString::number(m_sliders[i]->value()));
    }
}

void PostflopWindow::SliderMoved(int slider, int value) {
    const auto index = static_cast<std::size_t>(slider);
    PostflopProfile& profile = m_controller.program().postflop;
    // Equal when the move came from ShowSliders, which leaves nothing to store. A user's drag
    // differs and is written through the controller.
    if (profile.sliders[index] != value)
        m_controller.Run([&] { profile.sliders[index] = value; });
    m_numbers[index]->setText(QString::number(value));
    m_statustext->setText(app::FromWindows1252(Description(slider, value)));
    m_statusCaption->show();
    m_statustext->show();
    // Starting a running timer begins its interval anew, so the line goes 4000 ms after the last
    // move of a drag, not after the first.
    m_statusTimer->start();
}

void PostflopWindow::PresetClick(const QListWidgetItem* item) {
    if (item == nullptr)
        return;
    // Presets are chosen by name, not by row, so this undoes the conversion made when the list was
    // filled. ShowSliders then moves the sliders that differ, and the status line is left
    // describing the last of them.
    const std::string name = app::ToWindows1252(item->text());
    PostflopProfile& profile = m_controller.program().postflop;
    m_controller.Run([&] { ChoosePostflopPreset(profile, name); });
    ShowSliders();
}

void PostflopWindow::SaveClick() {
    program::Program& program = m_controller.program();
    m_controller.Run([&] { SavePostflopProfile(program.postflop, program.settings); });
    // The flag decides, not the click: if saving leaves the profile marked visible, the window
    // stays open with its positions.
    if (!program.postflop.visible)
        hide();
}

void PostflopWindow::CancelClick() {
    PostflopProfile& profile = m_controller.program().postflop;
    // hide() sends no close event, so closeEvent does not run and the flag has to be cleared here
    // as well.
    m_controller.Run([&] { profile.visible = false; });
    hide();
}

void PostflopWindow::ClearStatus() {
    // Drops the countdown that slider moves may just have started, so no timeout is left pending
    // for a line that is already gone.
    m_statusTimer->stop();
    m_statustext->clear();
    m_statusCaption->hide();
    m_statustext->hide();
}

} // namespace veltrano::profiles
