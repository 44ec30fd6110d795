#pragma once

// The export format dialog: the file type and, through the save dialog, the
// file name of the export that follows. ChooseExportFile runs it and keeps
// the choice in ExportFileName and ExportFormat.

#include "spreadsheet/sheet.h"
#include "spreadsheet/writers.h"

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QRadioButton;

namespace Orven02 {

// The file chosen for the coming export; empty: nothing is exported.
extern QString ExportFileName;
extern Spreadsheet::FileFormat ExportFormat;

// The save dialog: its filter ("description|pattern") and default extension
// are set for the chosen format before it runs.
struct TExportSaveDialog {
    QString Filter;
    QString DefaultExt;
    QStringList ProposedName; // the parts of the name the dialog proposes
    QString FileName; // empty when the dialog was cancelled

    // Asks for the file; a name without an extension gets DefaultExt.
    bool Execute();
};

class TfrmExcelImport : public QDialog {
    Q_OBJECT

public:
    explicit TfrmExcelImport(QWidget *parent = nullptr);

    Spreadsheet::FileFormat SelectedFormat() const;

    QLabel *lblMessage1;
    QRadioButton *optExcel2003;
    QRadioButton *optExcel2007;
    QRadioButton *optOpenOffice;
    QRadioButton *optCSV;
    QLabel *lblMessage2;
    QLabel *lblMessage3;
    QPushButton *cmdOk;
    QPushButton *cmdClose;
    TExportSaveDialog SD;

    void cmdOkClick();
    void cmdCloseClick();
};

// Shows the dialog with the caption, CSV offered only when allowed, and sets
// ExportFileName and ExportFormat. The save dialog proposes a name of the
// current organization, the document and today's date. An existing file of the chosen name stays
// until the new one is complete; when it cannot be replaced (a folder of
// that name, a file another program holds or that is write-protected), a
// warning is shown and ExportFileName emptied.
void ChooseExportFile(const QString &Caption, bool CsvAllowed, const QString &document);

// Writes the sheet to ExportFileName in ExportFormat; when Excel's cell
// limit cut any text, tells the user once which cells. Names the file in
// the status bar once it is written.
void WriteExportFile(const Spreadsheet::Sheet &sheet);

} // namespace Orven02
