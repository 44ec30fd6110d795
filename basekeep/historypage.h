#pragma once

// The page "Импорт истории обучения" of the service window: a file of past
// training passes read and matched against the chosen organization, every
// row shown with what it matched or why not, then written as protocols.

#include "historyimport.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class StringGrid;

namespace BaseKeep {

class ProcessDisplay;

class HistoryPage final : public QWidget {
    Q_OBJECT

public:
    HistoryPage(const QString &databaseFile, ProcessDisplay &process, QWidget *parent = nullptr);

    void FillOrganizations();
    void btnSelectHistoryFileClick();
    void cmbHistoryOrganizationChange();
    void btnImportHistoryClick();

    QLabel *lblHistoryOrganization;
    QComboBox *cmbHistoryOrganization;
    QLabel *lblHistoryFile;
    QLineEdit *txtHistoryFile;
    QToolButton *btnSelectHistoryFile;
    QLabel *lblHistoryCaptions;
    QCheckBox *chkSkipErrors;
    QPushButton *btnImportHistory;
    StringGrid *grdHistory;

private:
    void createControls();
    // Matches the rows read against the chosen organization and shows them.
    void showMatches();
    QString summary(const HistoryImportCounts &counts) const;

    const QString m_databaseFile;
    ProcessDisplay &m_process;
    // The file the rows were read from, and its rows.
    QString m_file;
    HistoryRows m_rows;
    HistoryMatches m_matches;
};

} // namespace BaseKeep
