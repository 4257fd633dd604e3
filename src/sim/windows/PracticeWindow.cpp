#include "sim/windows/PracticeWindow.h"

#include "app/Controller.h"
#include "app/TextConversion.h"
#include "base/Errors.h"
#include "platform/SimulatedDesktop.h"
#include "sim/windows/NewTableDialog.h"
#include "ui/windows/FeltSkin.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <random>

namespace veltrano::sim {

namespace {

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setMinimumWidth(120);
    button->setEnabled(false);
    return button;
}

// The desktop's pixels ($00BBGGRR) as an image.
QImage ImageOf(const std::vector<platform::Pixel>& pixels, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const platform::Pixel p = pixels[static_cast<std::size_t>(y) * width + x];
            line[x] = qRgb(static_cast<int>(p & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                           static_cast<int>((p >> 16) & 0xFF));
        }
    }
    return image;
}

// Dealer text as the window shows it: Windows line breaks become plain ones.
std::string WithoutCarriageReturns(std::string text) {
    std::erase(text, '\r');
    return text;
}

} // namespace

PracticeWindow::PracticeWindow(app::Controller& controller, platform::SimulatedDesktop& desktop,
                               const TableSetup& setup, QWidget* parent)
    : QWidget(parent), m_controller(controller), m_desktop(desktop) {
    setObjectName(QStringLiteral("practiceWindow"));
    setPalette(ui::FeltPalette());
    setStyleSheet(ui::FeltStyleSheet());

    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("tablePicture"));
    m_picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Drawn over the picture, not into the desktop's pixels, which the program reads.
    m_felt = new FeltOverlay(m_picture);

    m_dealerText = new QPlainTextEdit(this);
    m_dealerText->setObjectName(QStringLiteral("dealerText"));
    m_dealerText->setReadOnly(true);
    m_dealerText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_dealerText->setMinimumWidth(330);
    m_dealerText->setFocusPolicy(Qt::NoFocus);

    m_chatMode = new QComboBox(this);
    m_chatMode->setObjectName(QStringLiteral("chatModeBox"));
    m_chatMode->setToolTip(QStringLiteral("The table's chat mode"));

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("tableStatus"));

    m_newTable = new QPushButton(QStringLiteral("New table\u2026"), this);
    m_newTable->setObjectName(QStringLiteral("newTableButton"));

    m_turn = new QLabel(this);
    m_turn->setObjectName(QStringLiteral("turnText"));

    m_fold = MakeButton(this, "foldButton", "Fold");
    m_call = MakeButton(this, "callButton", "Call");
    m_raise = MakeButton(this, "raiseButton", "Raise");

    m_computerPlays = new QCheckBox(QStringLiteral("Computer plays Hero"), this);
    m_computerPlays->setObjectName(QStringLiteral("computerPlaysHero"));
    ui::UseFeltCheckBox(m_computerPlays);

    m_speed = new QComboBox(this);
    m_speed->setObjectName(QStringLiteral("speedBox"));
    m_speed->addItems({QStringLiteral("Slow"), QStringLiteral("Normal"), QStringLiteral("Fast")});
    m_speed->setCurrentIndex(1);
    auto* speedLabel = new QLabel(QStringLiteral("Speed:"), this);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("practiceTimer"));
    m_timer->setInterval(NormalInterval);

    auto* tableRow = new QHBoxLayout;
    tableRow->setSpacing(8);
    tableRow->addWidget(m_picture, 0, Qt::AlignTop);
    tableRow->addWidget(m_dealerText, 1);

    auto* statusRow = new QHBoxLayout;
    statusRow->setSpacing(8);
    statusRow->addWidget(m_status, 1);
    statusRow->addWidget(m_chatMode);
    statusRow->addWidget(m_newTable);

    auto* actionRow = new QHBoxLayout;
    actionRow->setSpacing(8);
    actionRow->addWidget(m_turn, 1);
    actionRow->addWidget(m_fold);
    actionRow->addWidget(m_call);
    actionRow->addWidget(m_raise);
    actionRow->addSpacing(16);
    actionRow->addWidget(m_computerPlays);
    actionRow->addSpacing(8);
    actionRow->addWidget(speedLabel);
    actionRow->addWidget(m_speed);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(8);
    layout->addLayout(tableRow, 1);
    layout->addLayout(statusRow);
    layout->addLayout(actionRow);

    connect(m_fold, &QPushButton::clicked, this, [this] { Act(Choice::Fold); });
    connect(m_call, &QPushButton::clicked, this, [this] { Act(Choice::CheckOrCall); });
    connect(m_raise, &QPushButton::clicked, this, [this] { Act(Choice::BetOrRaise); });
    connect(m_computerPlays, &QCheckBox::toggled, this, &PracticeWindow::SetComputerPlays);
    connect(m_speed, &QComboBox::currentIndexChanged, this, &PracticeWindow::SetSpeed);
    connect(m_newTable, &QPushButton::clicked, this, &PracticeWindow::OpenNewTableDialog);
    connect(m_timer, &QTimer::timeout, this, &PracticeWindow::Step);

    NewTable(setup);
    m_timer->start();
}

PracticeWindow::~PracticeWindow() = default;

void PracticeWindow::NewTable(const TableSetup& setup) {
    m_setup = setup;
    m_setup.fourColourDeck = m_controller.program().settingsValues.fourcolordeck != 0;
    const bool computer = m_computerPlays->isChecked();
    // The old client leaves first, so that the desktop holds one table only.
    m_table.reset();
    const TableOptions options = OptionsOf(m_setup, std::random_device{}());
    m_table = std::make_unique<PracticeTable>(m_desktop, m_controller.program().data,
                                              options.client, options.game);
    m_table->SetUserPlaysHero(!computer);
    if (!m_setup.handHistoryFolder.empty()) {
        m_controller.Run([&] { m_table->WriteHandHistory(m_setup.handHistoryFolder); });
    }
    m_dealer.clear();
    m_dealerText->clear();
    ShowTable();
    ShowTurn();
    ShowFelt();
}

void PracticeWindow::Step() {
    m_table->Step();
    // A hand-history file that cannot be written is told once; the table plays on without it.
    if (const std::string fault = m_table->TakeHandHistoryFault(); !fault.empty())
        m_controller.Run([&] { throw FileError(fault); });
    ShowTable();
    ShowTurn();
    ShowFelt();
}

void PracticeWindow::ShowTable() {
    const TableWindows& windows = m_table->client().windows();
    std::string title = m_desktop.WindowTitle(windows.table);
    if (title != m_title) {
        m_title = std::move(title);
        setWindowTitle(app::FromWindows1252(m_title));
    }

    std::string dealer =
        WithoutCarriageReturns(m_desktop.GetText(windows.dealer, std::string::npos));
    if (dealer != m_dealer) {
        QScrollBar* bar = m_dealerText->verticalScrollBar();
        const bool atBottom = bar->value() >= bar->maximum();
        if (!m_dealer.empty() && dealer.starts_with(m_dealer)) {
            std::string added = dealer.substr(m_dealer.size());
            if (added.ends_with('\n'))
                added.pop_back();
            m_dealerText->appendPlainText(app::FromWindows1252(added));
        } else {
            // The control dropped its oldest lines: shown afresh.
            std::string text = dealer;
            if (text.ends_with('\n'))
                text.pop_back();
            m_dealerText->setPlainText(app::FromWindows1252(text));
        }
        m_dealer = std::move(dealer);
        if (atBottom)
            bar->setValue(bar->maximum());
    }

    std::string status = m_desktop.GetText(windows.status, std::string::npos);
    if (status != m_statusText) {
        m_statusText = std::move(status);
        m_status->setText(app::FromWindows1252(m_statusText));
    }
    std::string chatMode = m_desktop.GetText(windows.chatMode, std::string::npos);
    if (chatMode != m_chatModeText || m_chatMode->count() == 0) {
        m_chatModeText = std::move(chatMode);
        m_chatMode->clear();
        m_chatMode->addItem(app::FromWindows1252(m_chatModeText));
    }

    const std::optional<platform::Rect> rect = m_desktop.WindowRect(windows.table);
    if (!rect)
        return;
    std::vector<platform::Pixel> pixels = m_desktop.CapturePixels(*rect);
    if (pixels == m_pixels)
        return;
    m_pixels = std::move(pixels);
    const QImage image = ImageOf(m_pixels, rect->Width(), rect->Height());
    m_picture->setFixedSize(image.width() + 2, image.height() + 2); // inside its 1 px rim
    m_picture->setPixmap(QPixmap::fromImage(image));
    m_felt->setGeometry(1, 1, image.width(), image.height());
}

void PracticeWindow::ShowFelt() {
    const PracticeClient& client = m_table->client();
    m_felt->SetMarks(FeltMarks(client.Felt(), client.room(), client.texts().money.dollar,
                               m_felt->width(), m_felt->height()));
}

void PracticeWindow::ShowTurn() {
    const bool user = m_table->UserPlaysHero();
    const std::optional<DecisionView>& pending = m_table->hero().Pending();
    HeroActions actions;
    QString turn;
    if (user && pending) {
        actions = ActionsFor(*pending, m_table->client().texts().money.dollar);
        turn = QString::fromStdString(TurnText(*pending, m_table->client().texts().money.dollar));
    } else {
        turn = user ? QStringLiteral("Waiting for your turn")
                    : QStringLiteral("The computer plays Hero");
    }
    auto show = [](QPushButton* button, const std::string& caption, const char* idle) {
        button->setEnabled(!caption.empty());
        button->setText(caption.empty() ? QString::fromLatin1(idle)
                                        : QString::fromStdString(caption));
    };
    show(m_fold, actions.fold, "Fold");
    show(m_call, actions.checkOrCall, "Call");
    show(m_raise, actions.betOrRaise, user && pending && pending->toCall == 0 ? "Bet" : "Raise");
    if (m_turn->text() != turn) {
        m_turn->setText(turn);
        m_turn->setProperty("yourTurn", user && pending.has_value());
        m_turn->style()->unpolish(m_turn);
        m_turn->style()->polish(m_turn);
    }
}

void PracticeWindow::Act(Choice choice) {
    m_table->hero().Submit(choice);
    // The hero's line is printed at once, not at the next step of the timer.
    Step();
}

void PracticeWindow::SetComputerPlays(bool computer) {
    m_table->SetUserPlaysHero(!computer);
    ShowTurn();
}

void PracticeWindow::SetSpeed(int index) {
    m_timer->setInterval(index == 0 ? SlowInterval : index == 2 ? FastInterval : NormalInterval);
}

void PracticeWindow::OpenNewTableDialog() {
    auto* dialog = new NewTableDialog(m_setup, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] { NewTable(dialog->Setup()); });
    dialog->open();
}

void PracticeWindow::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    ui::PaintFelt(painter, rect());
}

void PracticeWindow::closeEvent(QCloseEvent* event) {
    // Nobody is left to press the buttons: the computer takes the seat and the table plays on.
    m_computerPlays->setChecked(true);
    event->accept();
}

} // namespace veltrano::sim
