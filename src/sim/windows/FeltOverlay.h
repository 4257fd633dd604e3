#pragma once

#include "sim/FeltLayout.h"

#include <QWidget>

#include <vector>

namespace veltrano::sim {

// The marks painted over the table's picture (see FeltMarks, which lays them out); the mouse
// passes through to the picture.
class FeltOverlay final : public QWidget {
    Q_OBJECT

public:
    explicit FeltOverlay(QWidget* parent);

    void SetMarks(std::vector<FeltMark> marks);
    const std::vector<FeltMark>& marks() const { return m_marks; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<FeltMark> m_marks;
};

} // namespace veltrano::sim
