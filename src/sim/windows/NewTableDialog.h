#pragma once

#include "sim/PracticeSetup.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLineEdit;

namespace veltrano::sim {

// The dialog `newTableDialog` that sets up a new practice table: the room family, the seats,
// what the table plays for, the computer players' styles and an optional seed.
class NewTableDialog final : public QDialog {
    Q_OBJECT

public:
    // Opens with the controls set to `current`.
    explicit NewTableDialog(const TableSetup& current, QWidget* parent = nullptr);

    // The setup the controls show; the deck setting is taken over from the current one.
    TableSetup Setup() const;

private:
    void EnableOk();

    TableSetup m_current;
    QComboBox* m_room;
    QComboBox* m_seats;
    QComboBox* m_money;
    std::array<QCheckBox*, StyleCount> m_styles{};
    QLineEdit* m_seed;
    QLineEdit* m_handHistory;
    QDialogButtonBox* m_buttons;
};

} // namespace veltrano::sim
