#pragma once

#include "ui/Settings.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSlider;

namespace veltrano::app {
class Controller;
}

namespace veltrano::ui {

// The settings dialog `TForm6`: the tabs "General", "Definitions" (with the style map and its
// sliders `TrackBar1` and `TrackBar2`) and "Conclusions", and the buttons "Save Settings",
// "Default" and "Cancel". Its controls are a copy of SettingsControls: they are filled from the
// settings table on every showing and handed to StoreSettings on "Save Settings". Created
// hidden, it lives as long as the program.
class SettingsDialog final : public QDialog {
    Q_OBJECT

public:
    explicit SettingsDialog(app::Controller& controller, QWidget* parent = nullptr);

    // Fills the controls from the settings table and shows the dialog.
    void ShowWindow();

    // Puts the dialog at the top of the screen with its right edge against the left edge of the
    // main window's frame. The frame of this dialog counts once it has been shown.
    void PlaceBeside(const QWidget& mainWindow);

private:
    SettingsControls Controls() const;
    void SetControls(const SettingsControls& controls);
    // The style map follows the sliders: the PFR threshold splits it across, the Flop
    // threshold down.
    void PfrMoved(int pfr);
    void FlopMoved(int flop);
    void SaveClick();

    app::Controller& m_controller;
    QLineEdit* m_capturetime;
    QCheckBox* m_fourcolordeck;
    QCheckBox* m_playmoney;
    QCheckBox* m_checkforupdates;
    QLineEdit* m_nogamestodefine;
    QLineEdit* m_nocheckstodefine;
    QLineEdit* m_nocallstodefine;
    QLineEdit* m_avgflop;
    QSlider* m_trackBar1;
    QSlider* m_trackBar2;
    QLabel* m_pfr;
    QLabel* m_flop;
    // Tight/Passive, Loose/Passive, Tight/Aggressive, Loose/Aggressive.
    std::array<QLabel*, 4> m_panels;
    QLineEdit* m_handhit;
    QRadioButton* m_toriverradio;
    QRadioButton* m_toturnradio;
    std::array<QRadioButton*, 3> m_units; // procradio, outsradio, oddsradio
};

} // namespace veltrano::ui
