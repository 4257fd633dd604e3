#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace veltrano::app {
class Controller;
}

namespace veltrano::ui {

// The history window `TForm13`: the dealer text read from the table (`spelhistoria`), oldest
// line first, in a read-only text area of 257 × 617 pixels. The text is read anew when the
// window is shown and on every double click in it; it does not follow the table by itself.
class HistoryWindow final : public QDialog {
    Q_OBJECT

public:
    explicit HistoryWindow(app::Controller& controller, QWidget* parent = nullptr);

    // Puts the window at the top of the screen with its right edge against the left edge of the
    // main window's frame. The frame of this window counts once it has been shown.
    void PlaceBeside(const QWidget& mainWindow);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Replaces the text with the dealer text as it is now, scrolled to its newest line.
    void ReadHistory();

    app::Controller& m_controller;
    QPlainTextEdit* m_history;
};

} // namespace veltrano::ui
