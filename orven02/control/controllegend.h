#pragma once

// The key under the control table: what each cell colour says, and, with
// the instructions' professions considered, the two words a cell may show.

#include <QWidget>

class QLabel;

namespace Orven02 {

class ControlLegend : public QWidget {
    Q_OBJECT

public:
    explicit ControlLegend(QWidget *parent = nullptr);

    // The words of the professions rule, shown while the table follows it.
    void setProfessionsShown(bool shown);

private:
    QWidget *m_professionWords;
};

} // namespace Orven02
