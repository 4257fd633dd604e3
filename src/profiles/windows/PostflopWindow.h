#pragma once

#include "profiles/PostflopProfile.h"

#include <QWidget>

#include <array>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QSlider;
class QTimer;

namespace veltrano::app {
class Controller;
}

namespace veltrano::profiles {

// The post-flop window `TForm14`: the Resp and Agg sliders `TrackBar1`..`TrackBar6` of the
// flop, turn and river with their number labels `StaticText1`..`StaticText6`, the status line
// that describes the level of the slider moved last, the "Presets" list and the buttons "Save
// Settings" and "Cancel". The sliders mirror the profile's sliders; only "Save Settings" makes
// them the values the advisor reads. A framed window, created hidden.
class PostflopWindow final : public QWidget {
    Q_OBJECT

public:
    // How long the status line stays after a move, in milliseconds.
    static constexpr int StatusMilliseconds = 4000;

    explicit PostflopWindow(app::Controller& controller, QWidget* parent = nullptr);

    // Sets the sliders from the stored profile, clears the status line and shows the window.
    void ShowWindow();

    // Puts the window at the top of the screen with its right edge against the left edge of the
    // main window's frame. The frame of this window counts once it has been shown.
    void PlaceBeside(const QWidget& mainWindow);

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Puts the profile's slider positions on the sliders.
    void ShowSliders();
    void SliderMoved(int slider, int value);
    void PresetClick(const QListWidgetItem* item);
    void SaveClick();
    void CancelClick();
    void ClearStatus();

    app::Controller& m_controller;
    std::array<QSlider*, PostflopSliderCount> m_sliders;
    std::array<QLabel*, PostflopSliderCount> m_numbers;
    QLabel* m_statusCaption;
    QLabel* m_statustext;
    QTimer* m_statusTimer;
    QListWidget* m_presets;
};

} // namespace veltrano::profiles
