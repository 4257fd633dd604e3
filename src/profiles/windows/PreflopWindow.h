#pragma once

#include "profiles/PreflopEditor.h"
#include "profiles/PreflopProfile.h"

#include <QWidget>

#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSlider;

namespace veltrano::app {
class Controller;
}
namespace veltrano::program {
struct ChangeReport;
}

namespace veltrano::profiles {

// The starting-hand grid `handGrid`: 13 x 13 cells of 26 x 18 pixels on black, each named in
// bold (pairs in navy, the others in black), framed in black and filled with its HandColor.
class HandGrid final : public QWidget {
    Q_OBJECT

public:
    static constexpr int CellWidth = 26;
    static constexpr int CellHeight = 18;
    static constexpr int Cells = 13;

    explicit HandGrid(QWidget* parent = nullptr);

    // Repaints the cells whose colour (0xRRGGBB) changed.
    void SetColors(const std::array<std::array<std::uint32_t, Cells>, Cells>& colors);
    // The cell at row and column of the starting-hand grid, in the widget's coordinates.
    static QRect CellRect(int row, int column);

signals:
    // A click on the cell at row and column.
    void HandClicked(int row, int column);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::array<std::array<std::uint32_t, Cells>, Cells> m_colors{};
};

// The pre-flop window `TForm9` ("Pre-Flop Conclusions"): the editor of the pre-flop profile. Its
// left pane holds the starting-hand grid, the sliders `TrackBar1` (aggressiveness) and `TrackBar15`
// (tight/loose), the boxes of calculation mode and the buttons; in rule mode the window widens
// to a right pane with the group list `grouplist`, the twelve rule lists, quick select and the
// "Real-time check:" labels `curpos` and `curpot`. A framed window, created hidden; every user
// action goes through the controller, and after every event the controls follow the profile.
class PreflopWindow final : public QWidget {
    Q_OBJECT

public:
    // The client area: 770 x 479 in rule mode; calculation mode narrows it by the width of the
    // right pane, as the window narrows from 776 to 367 pixels.
    static constexpr int ClientHeight = 479;
    static constexpr int RuleClientWidth = 770;
    static constexpr int CalculationsClientWidth = RuleClientWidth - (776 - 367);

    explicit PreflopWindow(app::Controller& controller, QWidget* parent = nullptr);

    // "Options > Pre-Flop": the profile's lists, sliders and boxes are loaded as for showing
    // the window (unsaved rule edits are dropped), group 0 is selected in rule mode, and the
    // window is shown in front.
    void ShowWindow();

    // The group selected in `grouplist`; NoGroup when none is.
    int SelectedGroup() const { return m_selectedGroup; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void BuildLeftPane();
    void BuildRightPane();
    void Connect();

    // Copies the profile into the controls; the signals of the controls stay quiet meanwhile.
    void ShowProfile();
    void ShowMode(bool ruleBased);
    void ShowRules();
    void ShowGrid();
    void Update(const program::ChangeReport& report);
    void SelectGroup(int group);

    void ClickHand(int row, int column);
    void RuleChanged(int position, int situation, int index);
    void QuickSelectChosen(int index);
    void ClearGroupsClick();
    void GroupDefaultClick();
    void SaveClick();
    void CancelClick();

    app::Controller& m_controller;
    int m_selectedGroup = NoGroup;
    bool m_shownRuleBased = false;

    QLabel* m_modeLabel;
    HandGrid* m_grid;
    QSlider* m_trackBar1;
    QSlider* m_trackBar15;
    QCheckBox* m_flopcheck;
    QGroupBox* m_consider;
    QCheckBox* m_potcheck;
    QCheckBox* m_poscheck;
    QCheckBox* m_numbercheck;
    // The controls of calculation mode that rule mode disables.
    std::array<QWidget*, 6> m_calculationLabels{};
    QPushButton* m_aswitch;
    QListWidget* m_grouplist;
    std::array<std::array<QComboBox*, SituationCount>, PositionCount> m_rules{};
    QComboBox* m_quickSelect;
    QLabel* m_curpos;
    QLabel* m_curpot;
};

} // namespace veltrano::profiles
