#pragma once

// The page "Импорт данных" of the service window: a staff list read from a
// workbook or a CSV file into an editable grid, then imported into the
// chosen organization.

#include "stafffile.h"
#include "staffpresent.h"

#include <QWidget>

class GridCellEditing;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class StringGrid;

namespace BaseKeep {

class ProcessDisplay;

class ImportPage final : public QWidget {
    Q_OBJECT

public:
    ImportPage(const QString &databaseFile, ProcessDisplay &process, QWidget *parent = nullptr);

    void FillOrganizations();
    void btnSelectFileClick();
    void btnImportClick();

    QWidget *pnlImportTop;
    QLabel *lblChoiceOrg;
    QComboBox *cmbOrganization;
    QLabel *lblChoiceOrg1;
    QLineEdit *txtPathFileExcel;
    QToolButton *btnSelectFile;
    QLabel *lblPrefix;
    QLineEdit *txtPrefix;
    QLabel *lblPrefix1;
    QCheckBox *chkAddDefaultInstructions;
    QPushButton *btnImport;
    StringGrid *StringGrid1;

private:
    void createControls();
    void ReadSpreadsheetFile(const QString &path, StaffFileKind kind);
    void ReadCSVFile(const QString &path);
    // The persons read from the file, in columns that fit them.
    void showPersons(const StaffRows &persons, const QString &file);
    // Shows one error naming the empty cells that must be filled, the first
    // of them made current.
    bool HasEmptyCells();
    QString importQuestion() const;
    // Returns the number of persons imported.
    int runImport(qint64 organizationId, const RepeatedRows &repeated);

    const QString m_databaseFile;
    // The file the grid was last filled from; a file that could not be read
    // leaves it, as it leaves the grid.
    QString m_gridFile;
    ProcessDisplay &m_process;
    GridCellEditing *m_cellEditing;
};

} // namespace BaseKeep
