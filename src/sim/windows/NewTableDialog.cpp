#include "sim/windows/NewTableDialog.h"

#include "ui/windows/FeltSkin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>

namespace veltrano::sim {

namespace {

// The object name of a style's box: "styleRock", "styleTightAggressive", ...
QString StyleBoxName(Style style) {
    QString name = QStringLiteral("style");
    bool upper = true;
    for (const char c : StyleName(style)) {
        if (c == ' ' || c == '-') {
            upper = true;
            continue;
        }
        name += upper ? QChar(c).toUpper() : QChar(c);
        upper = false;
    }
    return name;
}

// A drop-down list of fixed choices, `current` chosen.
QComboBox* MakeChoice(QWidget* parent, const char* name, const QStringList& items, int current) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->addItems(items);
    box->setCurrentIndex(current);
    return box;
}

} // namespace

NewTableDialog::NewTableDialog(const TableSetup& current, QWidget* parent)
    : QDialog(parent), m_current(current) {
    setObjectName(QStringLiteral("newTableDialog"));
    setWindowTitle(QStringLiteral("New Practice Table"));

    m_room = MakeChoice(this, "roomBox",
                        {QStringLiteral("Prima (Expekt)"), QStringLiteral("Party (PartyPoker)"),
                         QStringLiteral("Paradise Poker")},
                        static_cast<int>(current.room));
    QStringList seats;
    for (int count = MinSeats; count <= MaxSeats; ++count)
        seats << QString::number(count);
    m_seats = MakeChoice(this, "seatsBox", seats,
                         std::clamp(current.seats, MinSeats, MaxSeats) - MinSeats);
    m_money = MakeChoice(this, "moneyBox",
                         {QStringLiteral("Cash ($2/$4)"), QStringLiteral("Play money"),
                          QStringLiteral("Tournament")},
                         static_cast<int>(current.money));

    m_seed = new QLineEdit(this);
    m_seed->setObjectName(QStringLiteral("seedEdit"));
    m_seed->setPlaceholderText(QStringLiteral("random"));
    m_seed->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,18}")), this));
    m_seed->setToolTip(QStringLiteral("The same seed deals the same game; empty deals a new one"));

    m_handHistory = new QLineEdit(QString::fromStdString(current.handHistoryFolder), this);
    m_handHistory->setObjectName(QStringLiteral("handHistoryEdit"));
    m_handHistory->setPlaceholderText(QStringLiteral("none"));
    m_handHistory->setToolTip(
        QStringLiteral("A folder the table writes its hands to as PokerStars hand histories"));
    // Room for a folder's path beside the button.
    m_handHistory->setMinimumWidth(
        m_handHistory->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 28);
    auto* browse = new QPushButton(QStringLiteral("Browse…"), this);
    browse->setObjectName(QStringLiteral("handHistoryBrowse"));
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString folder = QFileDialog::getExistingDirectory(
            this, QStringLiteral("Hand history folder"), m_handHistory->text());
        if (!folder.isEmpty())
            m_handHistory->setText(folder);
    });
    auto* handHistory = new QHBoxLayout;
    handHistory->setSpacing(4);
    handHistory->addWidget(m_handHistory);
    handHistory->addWidget(browse);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Room:"), m_room);
    form->addRow(QStringLiteral("Seats:"), m_seats);
    form->addRow(QStringLiteral("Playing for:"), m_money);
    form->addRow(QStringLiteral("Seed:"), m_seed);
    form->addRow(QStringLiteral("Hand histories:"), handHistory);

    auto* styles = new QGroupBox(QStringLiteral("Computer players"), this);
    auto* grid = new QGridLayout(styles);
    for (int i = 0; i < StyleCount; ++i) {
        const auto style = static_cast<Style>(i);
        const std::string_view name = StyleName(style);
        QString caption = QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
        caption[0] = caption[0].toUpper();
        auto* box = new QCheckBox(caption, styles);
        box->setObjectName(StyleBoxName(style));
        ui::UseFeltCheckBox(box);
        box->setChecked(current.styles.empty() ||
                        std::ranges::find(current.styles, style) != current.styles.end());
        connect(box, &QCheckBox::toggled, this, &NewTableDialog::EnableOk);
        grid->addWidget(box, i / 2, i % 2);
        m_styles[static_cast<std::size_t>(i)] = box;
    }

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->setObjectName(QStringLiteral("newTableButtons"));
    m_buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("newTableOk"));
    m_buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Deal"));
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 12);
    layout->setSpacing(10);
    layout->addLayout(form);
    layout->addWidget(styles);
    layout->addWidget(m_buttons);
    EnableOk();
}

TableSetup NewTableDialog::Setup() const {
    TableSetup setup = m_current;
    setup.room = static_cast<capture::RoomFamily>(m_room->currentIndex());
    setup.seats = MinSeats + m_seats->currentIndex();
    setup.money = static_cast<TableMoney>(m_money->currentIndex());
    setup.styles.clear();
    for (int i = 0; i < StyleCount; ++i) {
        if (m_styles[static_cast<std::size_t>(i)]->isChecked())
            setup.styles.push_back(static_cast<Style>(i));
    }
    setup.seed.reset();
    bool number = false;
    const qulonglong seed = m_seed->text().toULongLong(&number);
    if (number)
        setup.seed = seed;
    setup.handHistoryFolder = m_handHistory->text().trimmed().toStdString();
    return setup;
}

void NewTableDialog::EnableOk() {
    // Players need a style to play by.
    const bool any = std::ranges::any_of(m_styles, [](QCheckBox* box) { return box->isChecked(); });
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(any);
}

} // namespace veltrano::sim
