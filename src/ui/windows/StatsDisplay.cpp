/*
 * Shows the program's opponents grid in a small skinned window and turns clicks and keys on it
 * into program actions. A change report that touches the opponents goes from the controller
 * through Update and ShowGrid to SetCell, which compares each text with m_rows before it writes to
 * the table. The table and m_rows must therefore hold the same rows in the same order, which
 * InsertRow and the delete branch of GridKey see to. Mouse events on the grid pass through
 * eventFilter, whose drag flag decides whether CellClicked acts.
 */
#include "ui/windows/StatsDisplay.h"

#include "app/Controller.h"
#include "app/TextConversion.h"
#include "db/PlayerDatabase.h"
#include "platform/UserPrompt.h"
#include "program/Statistics.h"
#include "ui/windows/Look.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QTableWidget>

namespace veltrano::ui {

namespace {

constexpr QSize StatsDisplaySize{336, 163};
constexpr int CaptionHeight = 13;
constexpr int RowHeight = 11;
// The widths add up to 67 + 45 + 37 + 36 + 83 + 42 = 310. From GridLeft 13 the grid ends at 323,
// which leaves 13 of the window's 336 on the right, as on the left.
constexpr std::array<int, play::OpponentColumns> ColumnWidth{67, 45, 37, 36, 83, 42};
constexpr int GridLeft = 13;
constexpr int HeaderTop = 18;
constexpr int GridTop = HeaderTop + 13;

inline constexpr const char* DeleteRowQuestion = "Are you sure you want to delete this row?";

int GridWidth() {
    int width = 0;
    for (int w : ColumnWidth)
        width += w;
    return width;
}

QFont SmallFont(bool bold = false) {
    return look::Font(9, bold);
}

} // namespace

// The rows of m_rows and their items must exist before ShowGrid runs, because SetCell indexes the
// one and dereferences the other. Both start empty, so the comparison in SetCell holds from the
// first fill on.
StatsDisplay::StatsDisplay(app::Controller& controller, QWidget& mainWindow, QWidget* parent)
    : FloatingWindow(Floating::Statistics, mainWindow, "Image2", parent), m_controller(controller),
      m_grid(new QTableWidget(play::OpponentRows, play::OpponentColumns, this)) {
    SetSkin(PaintSkin(devicePixelRatioF()));
    PlaceClosePicture({StatsDisplaySize.width() - 13, 3});
    setWindowTitle(QStringLiteral("Statistics"));

    // Each label starts where the one before it ends, at 13, 80, 125, 162, 198 and 281, the same
    // column edges as in the grid below.
    int left = GridLeft;
    for (int column = 0; column < play::OpponentColumns; ++column) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("Label%1").arg(column + 1));
        label->setGeometry(left, HeaderTop, ColumnWidth[static_cast<std::size_t>(column)], 12);
        label->setAlignment(Qt::AlignCenter);
        label->setFont(SmallFont(true));
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor::fromRgb(look::Gold));
        label->setPalette(palette);
        // The mouse goes on to the window, which drags.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_headers[static_cast<std::size_t>(column)] = label;
        left += ColumnWidth[static_cast<std::size_t>(column)];
    }
    // Columns 2 and 3 get no text here: their captions change with the play and come from
    // ShowGrid.
    m_headers[0]->setText(QStringLiteral("Name"));
    m_headers[1]->setText(QStringLiteral("WinQ"));
    m_headers[4]->setText(QStringLiteral("Style"));
    m_headers[5]->setText(QStringLiteral("#Games"));

    m_grid->setObjectName(QStringLiteral("StringGrid1"));
    m_grid->setGeometry(GridLeft, GridTop, GridWidth(), play::OpponentRows * RowHeight);
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setMinimumSectionSize(RowHeight);
    m_grid->verticalHeader()->setDefaultSectionSize(RowHeight);
    m_grid->horizontalHeader()->setMinimumSectionSize(10);
    for (int column = 0; column < play::OpponentColumns; ++column)
        m_grid->setColumnWidth(column, ColumnWidth[static_cast<std::size_t>(column)]);
    m_grid->setFrameShape(QFrame::NoFrame);
    m_grid->setShowGrid(false);
    m_grid->setFont(SmallFont());
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setFocusPolicy(Qt::ClickFocus);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setStyleSheet(
        QStringLiteral("QTableWidget { background: %1; color: %2; }"
                       "QTableWidget::item { padding: 0px; }")
            .arg(QColor::fromRgb(look::Inset).name(), QColor::fromRgb(look::SkinText).name()));
    m_rows.resize(play::OpponentRows);
    for (int row = 0; row < play::OpponentRows; ++row)
        MakeItems(row);
    // A table gets its mouse events on the viewport but its key presses on itself, so the filter
    // has to sit on both.
    m_grid->viewport()->installEventFilter(this);
    m_grid->installEventFilter(this);
    connect(m_grid, &QTableWidget::cellClicked, this, &StatsDisplay::CellClicked);

    ShowGrid(m_controller.program().play.opponents);
    connect(&m_controller, &app::Controller::Changed, this, &StatsDisplay::Update);
}

QImage StatsDisplay::PaintSkin(qreal ratio) {
    QImage skin = PanelSkin(StatsDisplaySize, CaptionHeight, ratio);
    QPainter painter(&skin);
    painter.setFont(SmallFont(true));
    painter.setPen(QColor::fromRgb(look::Gold));
    painter.drawText(QRect(8, 2, 200, CaptionHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Players at the table"));
    // A gold line under the header labels, and a frame around the grid.
    const QRect grid(GridLeft - 1, GridTop - 1, GridWidth() + 1,
                     play::OpponentRows * RowHeight + 1);
    painter.setPen(QColor::fromRgb(look::Gold));
    // drawRect strokes one pixel beyond the given width and height. From x 12 with width 311 the
    // right line falls on 323, just past the grid's last pixel 322, so the grid covers none of the
    // frame.
    painter.drawRect(grid);
    return skin;
}

QString StatsDisplay::CellText(int column, int row) const {
    const QTableWidgetItem* item = m_grid->item(row, column);
    return item ? item->text() : QString();
}

int StatsDisplay::RowCount() const {
    return m_grid->rowCount();
}

void StatsDisplay::Update(const program::ChangeReport& report) {
    if (report.opponents)
        ShowGrid(m_controller.program().play.opponents);
}

void StatsDisplay::ShowGrid(const play::OpponentGrid& grid) {
    auto caption = [](QLabel& label, const std::string& text) {
        const QString shown = app::FromWindows1252(text);
        if (label.text() != shown)
            label.setText(shown);
    };
    caption(*m_headers[2], grid.toCaption);
    caption(*m_headers[3], grid.raiseCaption);
    // GridKey can make the table longer or shorter than the program's grid, so only rows that both
    // have are written. Rows match by position: a blank row inserted within this range is filled
    // at the next opponents report.
    const int rows = std::min(play::OpponentRows, m_grid->rowCount());
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < play::OpponentColumns; ++column)
            SetCell(column, row,
                    grid.cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]);
    }
}

void StatsDisplay::SetCell(int column, int row, const std::string& text) {
    // The comparison is with the stored text, not the item's, so whoever changes an item must
    // change m_rows too.
    std::string& shown = m_rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    if (shown == text)
        return;
    shown = text;
    m_grid->item(row, column)->setText(app::FromWindows1252(text));
}

void StatsDisplay::MakeItems(int row) {
    for (int column = 0; column < play::OpponentColumns; ++column) {
        auto* item = new QTableWidgetItem;
        item->setTextAlignment(Qt::AlignCenter);
        m_grid->setItem(row, column, item);
    }
}

void StatsDisplay::InsertRow(int row) {
    // insertRow shifts the later rows down and leaves the new one without items, which SetCell
    // could not write to. A row equal to the row count appends, in the table as in the vector.
    m_grid->insertRow(row);
    m_rows.insert(m_rows.begin() + row, {});
    MakeItems(row);
}

void StatsDisplay::CellClicked(int row, int column) {
    m_grid->clearSelection();
    if (m_dragged)
        return; // the press began a drag of the window
    if (row < 0 || row >= static_cast<int>(m_rows.size()) || column > 1)
        return;
    const std::string name = m_rows[static_cast<std::size_t>(row)][0];
    int playerRow = 0;
    // The result leaves the lambda through playerRow, and the signals wait until Run has returned,
    // when the statistics are already in place. For column 1 only the lookup runs.
    m_controller.Run([&] {
        program::Program& program = m_controller.program();
        playerRow = db::FindPlayerRow(program.data, name);
        if (playerRow > 0 && column == 0)
            program::ShowPlayerStatistics(program, name);
    });
    if (playerRow < 1)
        return;
    if (column == 0)
        emit StatisticsRequested();
    else
        emit ProfitChartRequested(playerRow);
}

bool StatsDisplay::GridKey(QKeyEvent& event) {
    const int current = m_grid->currentRow();
    // Down on the last row appends one: with 10 rows and current 9, InsertRow(10) makes row 10 and
    // the cursor moves there. The column becomes 0 if none is current.
    if (event.key() == Qt::Key_Down && current == m_grid->rowCount() - 1) {
        InsertRow(m_grid->rowCount());
        m_grid->setCurrentCell(current + 1, std::max(m_grid->currentColumn(), 0));
        return true;
    }
    if (event.key() == Qt::Key_Insert && current >= 0) {
        InsertRow(current);
        return true;
    }
    if (event.key() == Qt::Key_Delete && (event.modifiers() & Qt::ControlModifier) &&
        current >= 0) {
        bool remove = false;
        m_controller.Run([&] {
            remove = m_controller.program().prompt.AskOkCancel("Confirmation", DeleteRowQuestion);
        });
        // At least two rows stay: 3 can become 2, but 2 stay 2 even after OK. current was read
        // before the prompt, so it is checked again.
        if (remove && m_grid->rowCount() > 2 && current < m_grid->rowCount()) {
            m_grid->removeRow(current);
            m_rows.erase(m_rows.begin() + current);
        }
        return true;
    }
    return false;
}

bool StatsDisplay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_grid && event->type() == QEvent::KeyPress)
        return GridKey(static_cast<QKeyEvent&>(*event));
    if (watched == m_grid->viewport()) {
        // The grid drags the window as the skin does, and still takes its clicks.
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // Global coordinates, because the window moves along with the mouse and a position
            // inside it would hardly change during a drag.
            m_pressAt = mouse->globalPosition().toPoint();
            // Cleared on the press and not on the release: the table reports a click at the
            // release, and CellClicked must still see the flag then.
            m_dragged = false;
            mousePressEvent(mouse);
            break;
        }
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // The distance is the sum of both axes: with a start distance of 10, a move of 6
            // across and 4 down is a drag, one of 5 and 4 still a click. Once set, the flag stays
            // even if the mouse returns.
            if ((mouse->buttons() & Qt::LeftButton) != 0 &&
                (mouse->globalPosition().toPoint() - m_pressAt).manhattanLength() >=
                    QApplication::startDragDistance())
                m_dragged = true;
            mouseMoveEvent(mouse);
            break;
        }
        case QEvent::MouseButtonRelease:
            mouseReleaseEvent(static_cast<QMouseEvent*>(event));
            break;
        default:
            break;
        }
    }
    return FloatingWindow::eventFilter(watched, event);
}

} // namespace veltrano::ui
