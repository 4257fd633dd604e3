#include "handhistory/windows/ImportDialog.h"

#include "app/Controller.h"
#include "ui/windows/FeltSkin.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace veltrano::handhistory {

namespace {

constexpr int BarSteps = 1000;
// The summary shows this many lines at least and at most; more scroll.
constexpr int SummaryLinesMin = 5;
constexpr int SummaryLinesMax = 16;

constexpr const char* Intro =
    "Counts the hands of hand-history files that are not counted yet: PokerStars, Party Poker, "
    "Full Tilt Poker and 888 Poker, fixed-limit Hold'em. A folder is searched with its "
    "subfolders for .txt files.";

constexpr const char* ProgressStyle = R"(
QProgressBar {
    background: #0F261F; border: 1px solid #C9A24A; border-radius: 3px; min-height: 16px;
    text-align: center;
}
QProgressBar::chunk { background: #3A7A62; }
)";

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

std::vector<std::filesystem::path> Paths(const QStringList& names) {
    std::vector<std::filesystem::path> paths;
    for (const QString& name : names)
        paths.emplace_back(name.toStdU16String());
    return paths;
}

QString StartFolder(const app::Controller& controller) {
    const std::filesystem::path& followed = controller.program().historyFolder;
    return followed.empty() ? QString() : QString::fromStdU16String(followed.u16string());
}

} // namespace

ImportDialog::ImportDialog(app::Controller& controller, QWidget* parent)
    : QDialog(parent), m_controller(controller), m_intro(new QLabel(QString::fromUtf8(Intro))),
      m_progressText(new QLabel), m_progressBar(new QProgressBar), m_summary(new QPlainTextEdit),
      m_chooseFiles(MakeButton(this, "chooseFilesButton", "Import files…")),
      m_chooseFolder(MakeButton(this, "chooseFolderButton", "Import a folder…")),
      m_cancel(MakeButton(this, "cancelButton", "Cancel")),
      m_close(MakeButton(this, "closeButton", "Close")) {
    setObjectName(QStringLiteral("ImportDialog"));
    setWindowTitle(QStringLiteral("Import hand histories"));
    setPalette(ui::FeltPalette());
    setStyleSheet(ui::FeltStyleSheet() + QString::fromLatin1(ProgressStyle));

    m_intro->setObjectName(QStringLiteral("introText"));
    m_intro->setWordWrap(true);
    m_progressText->setObjectName(QStringLiteral("progressText"));
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setRange(0, BarSteps);
    m_summary->setObjectName(QStringLiteral("summaryText"));
    m_summary->setReadOnly(true);
    m_summary->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_chooseFiles->setToolTip(QStringLiteral("Import one or more hand-history files"));
    m_chooseFolder->setToolTip(
        QStringLiteral("Import every hand-history file of a folder and its subfolders"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_chooseFiles);
    buttons->addWidget(m_chooseFolder);
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 12);
    layout->setSpacing(10);
    layout->addWidget(m_intro);
    layout->addWidget(m_progressText);
    layout->addWidget(m_progressBar);
    layout->addWidget(m_summary, 1);
    layout->addLayout(buttons);
    setMinimumWidth(520);

    connect(m_chooseFiles, &QPushButton::clicked, this, &ImportDialog::ChooseFiles);
    connect(m_chooseFolder, &QPushButton::clicked, this, &ImportDialog::ChooseFolder);
    connect(m_cancel, &QPushButton::clicked, &m_controller, &app::Controller::CancelImport);
    connect(m_close, &QPushButton::clicked, this, &QDialog::hide);
    connect(&m_controller, &app::Controller::ImportStarted, this, [this] {
        Show(Stage::Running);
        show();
        raise();
    });
    connect(&m_controller, &app::Controller::ImportProgressed, this, &ImportDialog::ShowProgress);
    connect(&m_controller, &app::Controller::ImportFinished, this, [this] { Show(Stage::Done); });
    Show(m_controller.Importing() ? Stage::Running : Stage::Choosing);
}

void ImportDialog::Open() {
    if (!m_controller.Importing())
        Show(Stage::Choosing);
    show();
    raise();
    activateWindow();
}

void ImportDialog::reject() {
    m_controller.CancelImport();
    QDialog::reject();
}

void ImportDialog::ChooseFiles() {
    auto* dialog = new QFileDialog(this, QStringLiteral("Import hand-history files"),
                                   StartFolder(m_controller));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFiles);
    dialog->setNameFilters(
        {QStringLiteral("Hand histories (*.txt)"), QStringLiteral("All files (*)")});
    connect(dialog, &QFileDialog::filesSelected, this,
            [this](const QStringList& files) { m_controller.ImportHandHistories(Paths(files)); });
    dialog->open();
}

void ImportDialog::ChooseFolder() {
    auto* dialog = new QFileDialog(this, QStringLiteral("Import a folder of hand histories"),
                                   StartFolder(m_controller));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    connect(dialog, &QFileDialog::fileSelected, this,
            [this](const QString& folder) { m_controller.ImportHandHistories(Paths({folder})); });
    dialog->open();
}

void ImportDialog::Show(Stage stage) {
    m_intro->setVisible(stage == Stage::Choosing);
    m_progressText->setVisible(stage != Stage::Choosing);
    m_progressBar->setVisible(stage != Stage::Choosing);
    m_summary->setVisible(stage == Stage::Done);
    m_chooseFiles->setVisible(stage != Stage::Running);
    m_chooseFolder->setVisible(stage != Stage::Running);
    m_cancel->setVisible(stage == Stage::Running);
    m_close->setVisible(stage != Stage::Running);
    if (stage == Stage::Running) {
        m_progressText->setText(QStringLiteral("Looking for files…"));
        m_progressBar->setRange(0, 0);
        m_cancel->setFocus();
    }
    if (stage == Stage::Done) {
        ShowProgress();
        ShowSummary();
        m_close->setFocus();
    }
    adjustSize();
}

void ImportDialog::ShowProgress() {
    const ImportProgress& progress = m_controller.CurrentImportProgress();
    if (progress.filesTotal == 0 && m_controller.Importing())
        return;
    m_progressText->setText(QString::fromStdString(progress.Text()));
    m_progressBar->setRange(0, BarSteps);
    const double done = progress.bytesTotal == 0 ? (m_controller.Importing() ? 0.0 : 1.0)
                                                 : static_cast<double>(progress.bytesDone) /
                                                       static_cast<double>(progress.bytesTotal);
    m_progressBar->setValue(static_cast<int>(done * BarSteps));
}

void ImportDialog::ShowSummary() {
    const std::vector<std::string> lines = m_controller.LastImportSummary().Lines();
    QString text;
    for (const std::string& line : lines) {
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += QString::fromLocal8Bit(line);
    }
    m_summary->setPlainText(text);
    const int shown = std::clamp(static_cast<int>(lines.size()), SummaryLinesMin, SummaryLinesMax);
    const QMargins margins = m_summary->contentsMargins();
    m_summary->setFixedHeight(shown * m_summary->fontMetrics().lineSpacing() + margins.top() +
                              margins.bottom() +
                              2 * static_cast<int>(m_summary->document()->documentMargin()) + 2);
}

} // namespace veltrano::handhistory
