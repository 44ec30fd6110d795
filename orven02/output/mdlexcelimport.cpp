/*
 * Lets the user pick an export format and a target file, then writes a finished sheet there.
 * ChooseExportFile runs the modal format dialog, whose OK handler opens the save dialog before the
 * format dialog closes, and the outcome is left in ExportFileName and ExportFormat.
 * WriteExportFile takes its target from the same two globals, so it must run after
 * ChooseExportFile and only when the name is not empty. A cancelled dialog and a target that
 * cannot be replaced look the same to callers: an empty name.
 */
#include "mdlexcelimport.h"

#include "data/conventions.h"
#include "kit/appsettings.h"
#include "kit/savednotice.h"
#include "spreadsheet/excellimit.h"
#include "system/clock.h"
#include "system/suggestedfilename.h"
#include "ui/dialogbuttons.h"
#include "ui/dialogrunner.h"
#include "ui/messages.h"
#include "ui/namedcontrol.h"
#include "ui/toolwindow.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace Orven02 {

// Both values persist between exports. A cancelled dialog clears the name but leaves the format at
// its last value, so the format means something only beside a non-empty name.
QString ExportFileName;
Spreadsheet::FileFormat ExportFormat = Spreadsheet::FileFormat::Xlsx;

namespace {

struct SaveChoice {
    const char *filter;
    const char *defaultExt;
};

// The part of the filter before the bar is what the save dialog shows; the extension has no dot,
// because Execute adds it.
SaveChoice saveChoiceOf(Spreadsheet::FileFormat format)
{
    switch (format) {
    case Spreadsheet::FileFormat::Xls:
        return {"Файлы Excel 2003(*.xls)|*.xls", "xls"};
    case Spreadsheet::FileFormat::Xlsx:
        return {"Файлы Excel 2007(*.xlsx)|*.xlsx", "xlsx"};
    case Spreadsheet::FileFormat::Ods:
        return {"Файлы OpenOffice(*.ods)|*.ods", "ods"};
    case Spreadsheet::FileFormat::Csv:
        return {"Файлы СSV, разделители - запятые(*.csv)|*.csv", "csv"};
    }
    return {"", ""};
}

// The file can take the export's place: nothing there, or a file this
// program may write (opening it changes nothing; a file open elsewhere on
// Windows refuses). A write-protected file is refused by its mark as well:
// Wine run by root opens it for writing all the same.
bool canReplace(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return true;
    // The open comes last, so it is tried only on a non-folder marked writable. The local QFile
    // closes on return, so no handle is left on the target when writing starts.
    QFile file(path);
    return !info.isDir() && info.isWritable() && file.open(QIODevice::ReadWrite);
}

} // namespace

// Filter, DefaultExt and ProposedName must be set beforehand. For .xlsx, section() cuts "Файлы
// Excel 2007(*.xlsx)|*.xlsx" down to "Файлы Excel 2007(*.xlsx)".
bool TExportSaveDialog::Execute()
{
    // The description part already names its pattern, as the file dialog wants it.
    FileName = Messages::saveFileName(QString(), Filter.section(QLatin1Char('|'), 0, 0),
                                      suggestedFileName(ProposedName, DefaultExt));
    // With DefaultExt "xlsx" the name "plan" becomes "plan.xlsx", while "plan.old" already has a
    // suffix and stays. An empty name must stay empty, as it means cancelled.
    if (!FileName.isEmpty() && QFileInfo(FileName).suffix().isEmpty())
        FileName += QLatin1Char('.') + DefaultExt;
    return !FileName.isEmpty();
}

TfrmExcelImport::TfrmExcelImport(QWidget *parent)
    : QDialog(parent)
{
    makeToolWindow(this);
    named(this, "frmExcelImport");
    lblMessage1 = named(new QLabel(QStringLiteral("Выберите тип файла для сохранения:")), "lblMessage1");
    optExcel2003 = named(new QRadioButton(QStringLiteral("Excel XP, 2003 (*.xls)")), "optExcel2003");
    optExcel2007 = named(new QRadioButton(QStringLiteral("Excel 2007, 2010 (*.xlsx)")), "optExcel2007");
    optOpenOffice = named(new QRadioButton(QStringLiteral("OpenOffice/LibreOffice (*.ods)")), "optOpenOffice");
    optCSV = named(new QRadioButton(QStringLiteral("Файлы CSV (*.csv)")), "optCSV");
    lblMessage2 = named(new QLabel(QStringLiteral("Если Вы не уверены, какой тип выбрать, выберите \"Excel 2007, 2010\".")),
                        "lblMessage2");
    lblMessage3 = named(
        new QLabel(QStringLiteral("Данный тип файла можно открыть в любой программе электронных таблиц.")),
        "lblMessage3");
    lblMessage3->setWordWrap(true);
    cmdOk = DialogButtons::button(this, "cmdOk", QStringLiteral("ОК"), &TfrmExcelImport::cmdOkClick);
    cmdClose = DialogButtons::button(this, "cmdClose", QStringLiteral("Закрыть"), &TfrmExcelImport::cmdCloseClick);
    // Today's spreadsheet programs all read .xlsx, and it has no 65 536-row limit.
    optExcel2007->setChecked(true);

    // The labels and radio buttons were created without a parent. Adding them to the dialog's own
    // layout makes the dialog their owner, and as siblings the radio buttons exclude one another.
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblMessage1);
    for (QRadioButton *option : {optExcel2003, optExcel2007, optOpenOffice, optCSV})
        layout->addWidget(option);
    layout->addWidget(lblMessage2);
    layout->addWidget(lblMessage3);
    DialogButtons::addFooter(*this, *layout, {cmdOk, cmdClose}, cmdOk);
}

// Xls is the answer when none of the other three is checked; the constructor checks Xlsx, so that
// is the result if the user changes nothing.
Spreadsheet::FileFormat TfrmExcelImport::SelectedFormat() const
{
    if (optExcel2007->isChecked())
        return Spreadsheet::FileFormat::Xlsx;
    if (optOpenOffice->isChecked())
        return Spreadsheet::FileFormat::Ods;
    if (optCSV->isChecked())
        return Spreadsheet::FileFormat::Csv;
    return Spreadsheet::FileFormat::Xls;
}

void TfrmExcelImport::cmdOkClick()
{
    const SaveChoice choice = saveChoiceOf(SelectedFormat());
    SD.Filter = QString::fromUtf8(choice.filter);
    SD.DefaultExt = QString::fromUtf8(choice.defaultExt);
    // The result is not needed here: a cancelled save dialog leaves FileName empty, and
    // ChooseExportFile takes that as no export even though this dialog is accepted.
    SD.Execute();
    accept();
}

void TfrmExcelImport::cmdCloseClick()
{
    reject();
}

void ChooseExportFile(const QString &Caption, bool CsvAllowed, const QString &document)
{
    TfrmExcelImport frmExcelImport(QApplication::activeWindow());
    frmExcelImport.setWindowTitle(Caption);
    // Set before the dialog runs, since the save dialog that uses these parts opens from inside
    // it.
    frmExcelImport.SD.ProposedName = {AppSetings.Organization.ShortTitle, document,
                                      Conventions::textFromDate(Clock::today())};
    frmExcelImport.optCSV->setEnabled(CsvAllowed);
    if (DialogRunner::exec(frmExcelImport) == QDialog::Accepted) {
        ExportFormat = frmExcelImport.SelectedFormat();
        ExportFileName = frmExcelImport.SD.FileName;
    } else {
        // Without this the name of the previous export would remain and the caller would write to
        // that file again.
        ExportFileName.clear();
    }
    if (!ExportFileName.isEmpty() && !canReplace(ExportFileName)) {
        Messages::warning(QStringLiteral("Не возможно сохранить файл! Возможно он используется другой программой."));
        ExportFileName.clear();
    }
}

void WriteExportFile(const Spreadsheet::Sheet &sheet)
{
    // Returns the cells whose text was shortened; an empty list means that everything fitted and
    // no warning is due.
    const QStringList cut = Spreadsheet::writeSheet(sheet, ExportFileName, ExportFormat);
    if (!cut.isEmpty()) {
        Messages::warning(QStringLiteral("Файл сохранён, но текст ячеек %1 обрезан до %2 знаков: "
                                         "больше ячейка Excel не вмещает. Полный текст сохраняется "
                                         "в форматах OpenOffice (*.ods) и CSV.")
                              .arg(cut.join(QStringLiteral(", ")))
                              .arg(Spreadsheet::kExcelCellChars));
    }
    SavedFileNotice::show(ExportFileName);
}

} // namespace Orven02
