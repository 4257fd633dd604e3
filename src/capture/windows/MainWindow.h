#pragma once

#include <QWidget>

class QLabel;
class QFrame;

namespace veltrano::program {
struct ChangeReport;
}

namespace veltrano::app {
class Controller;
}

namespace veltrano::capture {

// The main window `TForm1`: the status texts and the scrolling ticker. It shows what the
// controller reports and hands the user's actions to it.
class MainWindow final : public QWidget {
    Q_OBJECT

public:
    explicit MainWindow(app::Controller& controller, QWidget* parent = nullptr);

    // One step of the ticker: one pixel to the left, back in from the right once out of view.
    void Timer5Timer();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Update(const program::ChangeReport& report);
    void ShowStatus();

    app::Controller& m_controller;
    QLabel* m_staticText1;
    QLabel* m_staticText2;
    QLabel* m_staticText3;
    QFrame* m_panel7;
    QLabel* m_scrolltext1;
};

} // namespace veltrano::capture
