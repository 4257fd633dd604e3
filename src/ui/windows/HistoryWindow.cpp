/*
 * Shows the dealer text as a snapshot in a read-only text area. Showing the window or
 * double-clicking the text joins the controller's stored lines and replaces the whole text; no
 * controller signal is connected, so the text stands still in between.
 */
#include "ui/windows/HistoryWindow.h"

#include "app/Controller.h"
#include "app/TextConversion.h"
#include "program/Program.h"
#include "ui/windows/FeltSkin.h"
#include "ui/windows/Placement.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QVBoxLayout>

namespace veltrano::ui {

HistoryWindow::HistoryWindow(app::Controller& controller, QWidget* parent)
    : QDialog(parent), m_controller(controller), m_history(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("TForm13"));
    setWindowTitle(QStringLiteral("History - double click to update"));
    setPalette(FeltPalette());
    setStyleSheet(FeltStyleSheet());

    m_history->setObjectName(QStringLiteral("History"));
    m_history->setReadOnly(true);
    m_history->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_history->setFixedSize(257, 617);
    // A scroll area gets its mouse events through the viewport, so a filter on the text area
    // itself would miss the double click.
    m_history->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_history);
    // Ties the dialog to the fixed size of the text area, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void HistoryWindow::PlaceBeside(const QWidget& mainWindow) {
    ui::PlaceBeside(*this, mainWindow);
}

void HistoryWindow::showEvent(QShowEvent* event) {
    ReadHistory();
    QDialog::showEvent(event);
}

bool HistoryWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_history->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        ReadHistory();
        // Ends the event here; otherwise the text area would also select the word under the mouse.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void HistoryWindow::ReadHistory() {
    const db::LineStore& lines = m_controller.program().data.spelhistoria;
    QString text;
    for (std::size_t i = 0; i < lines.Count(); ++i) {
        // The break goes before each line but the first, so no empty line follows the newest one.
        if (i > 0)
            text += QLatin1Char('\n');
        text += app::FromWindows1252(lines.Line(i));
    }
    m_history->setPlainText(text);
    m_history->moveCursor(QTextCursor::End);
    m_history->ensureCursorVisible();
}

} // namespace veltrano::ui
