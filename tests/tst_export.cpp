// The format dialog and the three spreadsheet exports: the control table,
// an instruction's programme and a protocol, each file read back by an
// independent reader.

#include "control/controlexport.h"
#include "control/controlsheet.h"
#include "instructions/instructionstore.h"
#include "output/mdlexcelimport.h"
#include "output/protocolexport.h"
#include "output/themesexport.h"
#include "protocols/protocolstore.h"
#include "spreadsheet/sheet.h"
#include "tst_spreadsheet_reader.h"

#include "controls.h"
#include "data/conventions.h"
#include "data/dataset.h"
#include "filesizelimit.h"
#include "kit/appsettings.h"
#include "kit/savednotice.h"
#include "localzone.h"
#include "programfolder.h"
#include "programstate.h"
#include "recordingframe.h"
#include "scriptedmessages.h"
#include "system/clock.h"
#include "testmain.h"
#include "ui/dialogrunner.h"
#include "ui/handlerguard.h"
#include "ui/stringgrid.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <memory>
#include <optional>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

using namespace Orven02;

using Spreadsheet::FileFormat;

// QTest::addColumn and QFETCH carry values in a QVariant, so the enum needs a metatype. The macro
// specializes a Qt template and therefore has to stand at global scope, ahead of the anonymous
// namespace whose helpers already use the type.
Q_DECLARE_METATYPE(Spreadsheet::FileFormat)

namespace {

// The moment that init() pins the clock to. Every expected date in these tests is counted from it:
// daysBefore() subtracts from its day, and the proposed file names end in 20.06.2024.
const QDateTime kNow(QDate(2024, 6, 20), QTime(15, 0));

// Filled by the handler that answerFormatDialog() installs. The caption and the CSV state are
// noted before a button is pressed, so they are present even when the dialog is closed; the filter
// and the extension are noted only after "ОК" and stay empty otherwise.
struct DialogSeen {
    QString caption;
    bool csvEnabled = false;
    QString filter;
    QString defaultExt;
};

// Answers the format dialog: picks the option and presses "ОК", or presses
// "Закрыть" when option is empty; notes what the dialog showed.
void answerFormatDialog(const QString &option, DialogSeen *seen = nullptr)
{
    // The handler stays installed until cleanup() or the next call. It copies the option but keeps
    // only the address of seen, so the caller's DialogSeen has to outlive the export that opens
    // the dialog.
    DialogRunner::setHandler([option, seen](QDialog &dialog) {
        // The cast is unchecked: the handler is meant for runs in which the format dialog is the
        // one dialog that DialogRunner opens.
        auto &form = static_cast<TfrmExcelImport &>(dialog);
        if (seen) {
            seen->caption = form.windowTitle();
            seen->csvEnabled = control<QRadioButton>(&form, "optCSV")->isEnabled();
        }
        if (option.isEmpty()) {
            control<QPushButton>(&form, "cmdClose")->click();
            // Read after click(), which runs the button's slots before it returns, so the result
            // is the one the press produced.
            return form.result();
        }
        form.findChild<QRadioButton *>(option)->setChecked(true);
        control<QPushButton>(&form, "cmdOk")->click();
        if (seen) {
            // Taken after the press on "ОК", so that they show the state in which the chosen
            // option left the save dialog.
            seen->filter = form.SD.Filter;
            seen->defaultExt = form.SD.DefaultExt;
        }
        return form.result();
    });
}

// Lays the rows out as they stand, the first one as the fixed heading. That first row also sets
// the column count, so the list must not be empty and no later row may be longer than the heading;
// a shorter row leaves its last cells untouched.
void fillGrid(StringGrid &grid, const QList<QStringList> &rows)
{
    grid.setFixedRows(1);
    grid.setColCount(int(rows.first().size()));
    grid.setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        for (int col = 0; col < rows[row].size(); ++col)
            grid.setCell(col, row, rows[row][col]);
    }
}

// Gives the day in the same text form the grids hold. daysBefore(10) is 10 June 2024,
// daysBefore(0) is the pinned day itself; a date passed that many days ago has used up as many
// days of its repeat period.
QString daysBefore(int days)
{
    return Conventions::textFromDate(kNow.date().addDays(-days));
}

// A cell without a "text" entry yields an empty string, because a missing JSON value converts to
// one. Blank cells can thus be compared with QString() like all others.
QString text(const QJsonObject &sheet, const QString &cell)
{
    return seenCell(sheet, cell)[QStringLiteral("text")].toString();
}

// Takes a single column letter and a row counted from 1, as a spreadsheet shows it: ('C', 12)
// gives C12. Sheet::cell() counts from 0 instead, so E2 there is cell(1, 4).
QString cellName(char column, int row)
{
    return QLatin1Char(column) + QString::number(row);
}

// Goes first in a _data slot. QTest matches streamed values to columns in the order they were
// added, so each row then begins with its format.
void addSheetFormats()
{
    QTest::addColumn<FileFormat>("format");
}

// What the status bar shows once an export is written.
QString savedNotice(const QString &path)
{
    // The path is shown with the platform's own separators, while the tests build it with forward
    // slashes; comparing without the conversion would fail on Windows.
    return QStringLiteral("Файл сохранён: ") + QDir::toNativeSeparators(path);
}

// The warning for a name that is turned down when it is chosen. Failures during writing have other
// texts, which name the file and the cause.
const QString kRefusedFile = QStringLiteral("Не возможно сохранить файл! Возможно он используется другой программой.");

#ifdef Q_OS_WIN
// The file held open by another program, as Excel holds a workbook it
// shows; share is what that program lets others do with it meanwhile.
class HeldOpen {
public:
    // OPEN_EXISTING means the file must already be there; nothing is created. The access asked for
    // includes writing, and a share of 0 shuts out every other open, even for reading. The
    // converted path is a temporary that lives until the initializer ends, which covers the call.
    HeldOpen(const QString &path, DWORD share)
        : m_handle(CreateFileW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(path).utf16()),
                               GENERIC_READ | GENERIC_WRITE, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                               nullptr))
    {
    }
    ~HeldOpen()
    {
        if (isOpen())
            CloseHandle(m_handle);
    }
    // One object owns one handle. A copy would close the same handle a second time in its
    // destructor.
    HeldOpen(const HeldOpen &) = delete;
    HeldOpen &operator=(const HeldOpen &) = delete;

    // CreateFileW reports failure with INVALID_HANDLE_VALUE and not with null. Tests check this
    // before they rely on the lock, since without it the export would simply succeed.
    bool isOpen() const { return m_handle != INVALID_HANDLE_VALUE; }

private:
    HANDLE m_handle;
};
#endif

} // namespace

// Each private slot is one test, and a slot ending in _data supplies its rows. A typical run
// scripts the answers to the dialogs, calls the real export, lets the independent reader turn the
// file into JSON and compares cells with that. The program keeps its settings, clock, chosen file
// and dialog handler in globals, so init() and cleanup() surround each data row and leave nothing
// over for the next.
class TestExport : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFolder> m_folder;
    // Collects the status bar notices. SavedFileNotice holds its address during a test, so it is a
    // member that outlives each of them, and init() empties the list.
    RecordingFrame m_frame;

    // Valid only between init() and cleanup(), while m_folder exists. The base name is Cyrillic,
    // so each export through this path also goes through a file name outside ASCII.
    QString exportPath(FileFormat format) const
    {
        return m_folder->filePath(QStringLiteral("выгрузка.") + formatName(format));
    }

    // Stores an instruction repeated every 365 days, with one topic for each entry of the list,
    // and returns its id. An empty list gives an instruction without topics. {30, 45} makes "Тема
    // 1" of 30 minutes and "Тема 2" of 45, each with a numbered description the tests can predict.
    qint64 addInstruction(const QList<int> &topicMinutes)
    {
        TSqlite3Dataset ds;
        ds.setFileName(m_folder->databasePath());
        ds.execSQL(QStringLiteral("INSERT INTO tblInstructions (insOrgID, insTitle, insPeriod) VALUES (1, ?1, 365)"),
                   {QStringLiteral("Охрана труда на высоте")});
        // The new id is found as the highest one, which holds because the row was inserted just
        // before and nothing else writes to this test's database.
        ds.setSQL(QStringLiteral("SELECT MAX(insID) AS id FROM tblInstructions"));
        ds.open();
        const qint64 id = ds.fieldByName(QStringLiteral("id")).asInteger();
        ds.close();
        // Counted from 1 for the titles, hence the n - 1 when the duration is looked up.
        for (int n = 1; n <= topicMinutes.size(); ++n) {
            ds.execSQL(QStringLiteral("INSERT INTO tblThemes (thmOrgID, thmInsID, thmTitle, thmDescribe, thmDuration) "
                                      "VALUES (1, ?1, ?2, ?3, ?4)"),
                       {id, QStringLiteral("Тема %1").arg(n), QStringLiteral("Описание темы %1").arg(n),
                        double(topicMinutes[n - 1])});
        }
        return id;
    }

    // The instruction's topics as the instructions page hands them to the export.
    QList<ProgrammeTopic> topicsOf(const QString &insID)
    {
        TSqlite3Dataset ds;
        ds.setFileName(m_folder->databasePath());
        return InstructionStore::programmeTopics(ds, insID.toLongLong());
    }

    // The export of the document ("control", "themes" or "protocol"), its
    // data prepared: a small control table, which also stands in for the
    // protocol's lists, or an instruction of one topic.
    std::function<void()> exportOf(const QString &document)
    {
        if (document == QLatin1String("themes")) {
            // The instruction is inserted and its topics are read here, before the returned
            // function is called, and the lambda keeps its own copy. A caller can therefore limit
            // file sizes around the export alone without hindering this database write.
            const QList<ProgrammeTopic> topics = topicsOf(QString::number(addInstruction({30})));
            return [topics] { ExportThemes(QStringLiteral("Инструктаж"), topics); };
        }
        // The lambda outlives this function, and std::function must be copyable while a widget is
        // not. Shared ownership keeps the grid alive as long as any copy of the returned function.
        auto grid = std::make_shared<StringGrid>();
        // The control grid's layout: row 0 holds the titles and row 1 the id and period of each
        // instruction. The first four columns describe the person; each instruction then takes a
        // pair of columns, the second of which holds the date. Here the date is 10 days old with a
        // period of 365.
        fillGrid(*grid,
                 {{"Таб.номер", "ФИО", "Профессия", "Подразделение", "", "", "Вводный"},
                  {"", "", "", "", "", "1", "365"},
                  {"001", "Иванов Иван Иванович", "Слесарь", "Цех 1", "1", "5", daysBefore(10)}});
        if (document == QLatin1String("control"))
            return [grid] { ExportControlTable(*grid); };
        // The header is empty and the total is 0 minutes, so a name proposed for this protocol has
        // nothing after its "№". The same grid serves as both the persons and the commission.
        return [grid] { ExportProtocol(TProtocol(), *grid, *grid, 0); };
    }

    // Runs an export through the dialog and reads back what it wrote.
    QJsonObject exported(FileFormat format, const std::function<void()> &runExport)
    {
        // Lives through the export and the reading, because it answers the file dialog and catches
        // the message boxes. A box does not fail the test here; its text is printed, and callers
        // notice a missing file by the empty object they get back.
        ScriptedMessages messages;
        messages.answerFileNames({exportPath(format)});
        // The handler must be in place before runExport(), which opens the dialog inside the call.
        answerFormatDialog(exportOptionName(format));
        runExport();
        if (!messages.shown().isEmpty())
            qWarning() << messages.texts();
        return readSpreadsheet(format, exportPath(format));
    }

private slots:
    void init()
    {
        // The reset comes before the settings, the clock and the frame are put in place, so it
        // cannot undo any of them. The folder has to precede the settings, which take the database
        // path from it.
        resetProgramState();
        m_folder = std::make_unique<ProgramFolder>();
        AppSetings = TAppSetings();
        AppSetings.DataBasePath = m_folder->databasePath();
        // The leading 1 is the value addInstruction() stores as insOrgID. The short title appears
        // in the programme and in proposed names, the full one in the protocol. The first post and
        // name stand in the programme's approval block, the second pair in its signature line.
        AppSetings.Organization = {1,
                                   QStringLiteral("ООО «Ромашка»"),
                                   QStringLiteral("Общество с ограниченной ответственностью «Ромашка»"),
                                   QStringLiteral("Директор"),
                                   QStringLiteral("Сидоров С.С."),
                                   QStringLiteral("Инженер по охране труда"),
                                   QStringLiteral("Петрова А.А.")};
        // Several tests take an empty name as proof that nothing was chosen; a path left by an
        // earlier test would spoil that.
        ExportFileName.clear();
        // Proposed names and the days left in the control table depend on the current day, so it
        // is pinned to keep the expected values constant.
        Clock::setFixedNow(kNow);
        m_frame.notices.clear();
        SavedFileNotice::setFrame(&m_frame);
    }
    // QTest calls this after a failed test too. The handler may still hold a pointer to a local of
    // the test that has just ended, so it is dropped here; the folder goes last, once the frame,
    // the dialog handler and the clock are released.
    void cleanup()
    {
        SavedFileNotice::setFrame(nullptr);
        DialogRunner::setHandler({});
        Clock::setFixedNow(std::nullopt);
        m_folder.reset();
    }

    // Builds the form without running it, so no handler is needed and the checks see it as
    // constructed. The preselected option must agree with the advice in lblMessage2, which names
    // "Excel 2007, 2010".
    void formatDialogShowsItsChoices()
    {
        TfrmExcelImport form;
        QCOMPARE(control<QLabel>(&form, "lblMessage1")->text(), QStringLiteral("Выберите тип файла для сохранения:"));
        QCOMPARE(control<QRadioButton>(&form, "optExcel2003")->text(), QStringLiteral("Excel XP, 2003 (*.xls)"));
        QCOMPARE(control<QRadioButton>(&form, "optExcel2007")->text(), QStringLiteral("Excel 2007, 2010 (*.xlsx)"));
        QCOMPARE(control<QRadioButton>(&form, "optOpenOffice")->text(),
                 QStringLiteral("OpenOffice/LibreOffice (*.ods)"));
        QCOMPARE(control<QRadioButton>(&form, "optCSV")->text(), QStringLiteral("Файлы CSV (*.csv)"));
        QCOMPARE(control<QLabel>(&form, "lblMessage2")->text(),
                 QStringLiteral("Если Вы не уверены, какой тип выбрать, выберите \"Excel 2007, 2010\"."));
        QCOMPARE(control<QLabel>(&form, "lblMessage3")->text(),
                 QStringLiteral("Данный тип файла можно открыть в любой программе электронных таблиц."));
        QVERIFY(control<QLabel>(&form, "lblMessage3")->wordWrap());
        QCOMPARE(control<QPushButton>(&form, "cmdOk")->text(), QStringLiteral("ОК"));
        QVERIFY(control<QPushButton>(&form, "cmdOk")->isDefault());
        QCOMPARE(control<QPushButton>(&form, "cmdClose")->text(), QStringLiteral("Закрыть"));
        QVERIFY(control<QRadioButton>(&form, "optExcel2007")->isChecked());
        QCOMPARE(form.SelectedFormat(), FileFormat::Xlsx);
        // Qt::Tool is made of several bits (0xb) and testFlag() wants all of them. An ordinary
        // dialog window has only 0x3 and would fail.
        QVERIFY(form.windowFlags().testFlag(Qt::Tool));
    }

    // "typed" is the name entered in the save dialog and "chosen" the one the export must end up
    // with. The extension is added only when the name has none: "отчёт" becomes "отчёт.xls", while
    // "отчёт.txt" keeps its own although the format is .xls.
    void saveDialogFollowsTheFormat_data()
    {
        QTest::addColumn<FileFormat>("format");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("xls") << FileFormat::Xls << QStringLiteral("отчёт")
                             << QStringLiteral("Файлы Excel 2003(*.xls)|*.xls") << QStringLiteral("отчёт.xls");
        QTest::newRow("xlsx") << FileFormat::Xlsx << QStringLiteral("отчёт")
                              << QStringLiteral("Файлы Excel 2007(*.xlsx)|*.xlsx") << QStringLiteral("отчёт.xlsx");
        QTest::newRow("ods") << FileFormat::Ods << QStringLiteral("отчёт")
                             << QStringLiteral("Файлы OpenOffice(*.ods)|*.ods") << QStringLiteral("отчёт.ods");
        QTest::newRow("csv") << FileFormat::Csv << QStringLiteral("отчёт")
                             << QStringLiteral("Файлы СSV, разделители - запятые(*.csv)|*.csv")
                             << QStringLiteral("отчёт.csv");
        QTest::newRow("own extension kept") << FileFormat::Xls << QStringLiteral("отчёт.txt")
                                            << QStringLiteral("Файлы Excel 2003(*.xls)|*.xls")
                                            << QStringLiteral("отчёт.txt");
    }
    void saveDialogFollowsTheFormat()
    {
        QFETCH(FileFormat, format);
        QFETCH(QString, typed);
        QFETCH(QString, filter);
        QFETCH(QString, chosen);
        ScriptedMessages messages;
        messages.answerFileNames({m_folder->filePath(typed)});
        DialogSeen seen;
        answerFormatDialog(exportOptionName(format), &seen);
        // Called directly and not through an export, so nothing is written. The outcome is read
        // from the globals ExportFormat and ExportFileName, which WriteExportFile() uses later.
        ChooseExportFile(QStringLiteral("Параметры"), true, QStringLiteral("Контроль"));
        QCOMPARE(seen.filter, filter);
        // The default extension has no leading dot; it is the same string formatName() returns and
        // exportPath() appends.
        QCOMPARE(seen.defaultExt, formatName(format));
        QCOMPARE(ExportFormat, format);
        QCOMPARE(ExportFileName, m_folder->filePath(chosen));
    }

    // The caption tells which export opened the shared dialog. CSV is open to the control table
    // alone, while the programme and the protocol must show the option disabled.
    void exportsOfferCsvOnlyForTheControlTable_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("csvEnabled");
        QTest::newRow("control table") << QStringLiteral("control")
                                       << QStringLiteral("Параметры экспорта таблицы контроля") << true;
        QTest::newRow("programme") << QStringLiteral("themes")
                                   << QStringLiteral("Параметры экспорта темы инструктажа") << false;
        QTest::newRow("protocol") << QStringLiteral("protocol") << QStringLiteral("Параметры экспорта протокола")
                                  << false;
    }
    void exportsOfferCsvOnlyForTheControlTable()
    {
        QFETCH(QString, document);
        QFETCH(QString, caption);
        QFETCH(bool, csvEnabled);
        ScriptedMessages messages;
        // A name is prepared although the dialog gets closed. Should the save dialog open all the
        // same, the name would be taken and the two checks at the end would fail.
        messages.answerFileNames({exportPath(FileFormat::Xls)});
        DialogSeen seen;
        answerFormatDialog(QString(), &seen); // "Закрыть"
        // exportOf() first prepares the data; the second pair of parentheses then runs the export,
        // which meets the handler installed above.
        exportOf(document)();
        QCOMPARE(seen.caption, caption);
        QCOMPARE(seen.csvEnabled, csvEnabled);
        QVERIFY(ExportFileName.isEmpty());
        QVERIFY(!QFile::exists(exportPath(FileFormat::Xls)));
    }

    // The save dialog proposes the organization, the document and the day,
    // in a name that Windows takes as it stands; the format gives its extension.
    void saveDialogProposesWhatTheFileHolds_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("proposed");
        // The short title set by the test is in straight double quotes, which Windows forbids in
        // file names; each of the two becomes an underscore. The guillemets used in init() would
        // not show this.
        QTest::newRow("control table") << QStringLiteral("control")
                                       << QStringLiteral("ООО _Север_ - Контроль - 20.06.2024.xlsx");
        QTest::newRow("programme") << QStringLiteral("themes")
                                   << QStringLiteral("ООО _Север_ - Программа Инструктаж - 20.06.2024.xlsx");
        // The protocol has no number, so its "№" is followed directly by the separator.
        QTest::newRow("protocol") << QStringLiteral("protocol")
                                  << QStringLiteral("ООО _Север_ - Протокол № - 20.06.2024.xlsx");
    }
    void saveDialogProposesWhatTheFileHolds()
    {
        QFETCH(QString, document);
        QFETCH(QString, proposed);
        AppSetings.Organization.ShortTitle = QStringLiteral("ООО \"Север\"");
        const std::function<void()> runExport = exportOf(document);
        // No file name is scripted, which counts as cancelling the save dialog. The proposal is
        // recorded all the same and nothing is written.
        ScriptedMessages messages;
        answerFormatDialog(exportOptionName(FileFormat::Xlsx));
        runExport();
        QCOMPARE(messages.proposedNames(), QStringList{proposed});
    }

    // The file chosen stays until the new one is complete; a name that
    // cannot be replaced is refused at once.
    void chosenFileIsCheckedFirst_data()
    {
        // "exported" says whether the name is accepted, as the test stops after the choice and
        // writes no export. Cancelling gives no name and no warning; the folder and the
        // write-protected file give no name and the refusal text.
        QTest::addColumn<QString>("inTheWay");
        QTest::addColumn<bool>("exported");
        QTest::addColumn<QStringList>("warnings");
        const QStringList refused{kRefusedFile};
        QTest::newRow("nothing there") << QString() << true << QStringList();
        QTest::newRow("an older file") << QStringLiteral("file") << true << QStringList();
        QTest::newRow("a folder of that name") << QStringLiteral("folder") << false << refused;
        QTest::newRow("a write-protected file") << QStringLiteral("protected") << false << refused;
        QTest::newRow("save dialog cancelled") << QStringLiteral("cancel") << false << QStringList();
    }
    void chosenFileIsCheckedFirst()
    {
        QFETCH(QString, inTheWay);
        QFETCH(bool, exported);
        QFETCH(QStringList, warnings);
        const QString path = exportPath(FileFormat::Xls);
        const QByteArray older("старое");
        if (inTheWay == QLatin1String("file") || inTheWay == QLatin1String("protected")) {
            // Both the plain and the protected case start from the same old bytes. The file is
            // closed before the choice, so this test's own handle cannot be the reason for a
            // refusal.
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly) && old.write(older) > 0);
            old.close();
            if (inTheWay == QLatin1String("protected"))
                QVERIFY(old.setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        } else if (inTheWay == QLatin1String("folder")) {
            // mkpath() creates every part of the path, so the export's own name becomes a folder,
            // and one that is not empty.
            QVERIFY(QDir().mkpath(path + QStringLiteral("/внутри")));
        }
        // Tried rather than asked: under Wine the file's read-only attribute
        // reads as such while the superuser still writes to it.
        if (QFile probe(path); inTheWay == QLatin1String("protected") && probe.open(QIODevice::ReadWrite))
            QSKIP("the superuser writes to a write-protected file");
        ScriptedMessages messages;
        // Leaving the script without a name is how a cancelled save dialog is played.
        if (inTheWay != QLatin1String("cancel"))
            messages.answerFileNames({path});
        answerFormatDialog(exportOptionName(FileFormat::Xls));
        ChooseExportFile(QStringLiteral("Параметры"), false, QStringLiteral("Контроль"));
        // A refusal must also clear the global name, not just warn, because the export goes by it.
        QCOMPARE(ExportFileName, exported ? path : QString());
        QCOMPARE(messages.texts(), warnings);
        // Checking whether the name can be replaced must not truncate or remove what is there; the
        // old bytes have to be intact when the choice is over.
        if (inTheWay == QLatin1String("file")) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::ReadOnly));
            QCOMPARE(old.readAll(), older);
        }
    }

    // A written export ends with its full path in the status bar, and only a
    // written one: a closed dialog, a refused name and a failed write show
    // no notice, only the warning or error they give.
    void exportNamesTheSavedFile_data()
    {
        // Three documents times five outcomes give 15 rows. The outcome's text is both part of the
        // row's name and the value the test branches on.
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("outcome");
        for (const char *document : {"control", "themes", "protocol"}) {
            for (const char *outcome :
                 {"saved", "format dialog closed", "save dialog cancelled", "name refused", "disk full"})
                QTest::addRow("%s, %s", document, outcome)
                    << QString::fromLatin1(document) << QString::fromLatin1(outcome);
        }
    }
    void exportNamesTheSavedFile()
    {
        QFETCH(QString, document);
        QFETCH(QString, outcome);
        const QString path = exportPath(FileFormat::Xls);
        // The texts of the message boxes expected, in order. It stays empty for a saved export and
        // for both ways of cancelling.
        QStringList boxes;
        if (outcome == QLatin1String("name refused")) {
            QVERIFY(QDir().mkpath(path + QStringLiteral("/внутри")));
            boxes << kRefusedFile;
        } else if (outcome == QLatin1String("disk full")) {
            // Ends the row as skipped where file sizes cannot be limited. It has to run in the
            // test function itself, since a skip works by returning from there.
            SKIP_WITHOUT_FILE_SIZE_LIMIT();
            boxes
                << QStringLiteral("Не удалось сохранить файл «%1»: диск заполнен.").arg(QDir::toNativeSeparators(path));
        }
        ScriptedMessages messages;
        // A name is also scripted when the format dialog is closed, so that a save dialog opened
        // by mistake would leave a file and be noticed.
        if (outcome != QLatin1String("save dialog cancelled"))
            messages.answerFileNames({path});
        answerFormatDialog(outcome == QLatin1String("format dialog closed") ? QString()
                                                                            : exportOptionName(FileFormat::Xls));
        // The data is prepared before the limit below is set. Inside that block the insert into
        // the database could hit the limit too, and the test would see the wrong failure.
        const std::function<void()> runExport = exportOf(document);
        {
            // Left empty unless a full disk is played. The inner block ends the limit before the
            // results are examined.
            std::optional<FileSizeLimit> diskFull;
            if (outcome == QLatin1String("disk full"))
                diskFull.emplace(1024);
            // Handlers::run() is expected to give false only when an error ended the export.
            // Closing a dialog or having a name refused is a normal end and gives true, so the
            // result depends on the limit alone.
            QCOMPARE(Handlers::run(runExport), !diskFull);
        }

        const bool saved = outcome == QLatin1String("saved");
        QCOMPARE(m_frame.notices, saved ? QStringList{savedNotice(path)} : QStringList());
        // isFile() and not exists(): when the name is refused, a folder stands at that path and
        // would count as existing.
        QCOMPARE(QFileInfo(path).isFile(), saved);
        QCOMPARE(messages.texts(), boxes);
    }

    // A full disk leaves the previous export as it was, no temporary file
    // beside it, and an error box that says the disk is full.
    void fullDiskKeepsThePreviousFile_data()
    {
        addSheetFormats();
        for (FileFormat format : {FileFormat::Xls, FileFormat::Xlsx, FileFormat::Ods, FileFormat::Csv})
            QTest::newRow(qPrintable(formatName(format))) << format;
    }
    void fullDiskKeepsThePreviousFile()
    {
        SKIP_WITHOUT_FILE_SIZE_LIMIT();
        QFETCH(FileFormat, format);
        QList<QStringList> rows = {{QStringLiteral("Таб.номер"), QStringLiteral("ФИО"), QStringLiteral("Профессия"),
                                    QStringLiteral("Подразделение"), QString(), QString(), QStringLiteral("Вводный")},
                                   {QString(), QString(), QString(), QString(), QString(), QStringLiteral("1"),
                                    QStringLiteral("365")}};
        // The limit applies to the finished file, and .xlsx and .ods are compressed. 3,000 workers
        // with differing numbers, names and dates are enough to pass 32 KiB in each format. The
        // dates range from 0 to 399 days back, so with a period of 365 some are overdue.
        for (int n = 1; n <= 3000; ++n) {
            rows.append({QString::number(n), QStringLiteral("Работник номер %1").arg(n), QStringLiteral("Слесарь"),
                         QStringLiteral("Цех %1").arg(n % 7), QString::number(n), QString(), daysBefore(n % 400)});
        }
        StringGrid grid;
        fillGrid(grid, rows);
        const QString path = exportPath(format);
        const QByteArray previous("прежняя выгрузка");
        // The same QFile is used later to read the file back. It is closed during the export so
        // that an open handle of the test cannot hinder the replacement.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(previous) == previous.size());
        file.close();
        // Hidden entries are included, because a temporary file with a leading dot would otherwise
        // escape the comparison. The listing is taken once the previous export exists.
        const QStringList before = QDir(m_folder->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

        ScriptedMessages messages;
        messages.answerFileNames({path});
        answerFormatDialog(exportOptionName(format));
        {
            // 32,768 bytes, in force only inside this block. The name was free to be replaced, so
            // the failure comes while the new file is written and not at the choice.
            FileSizeLimit limit(32 * 1024);
            QVERIFY(!Handlers::run([&grid] { ExportControlTable(grid); }));
        }

        // Exactly one box, and an error: a second message or a mere warning would fail here. The
        // text is compared in full, since it must name both the file and the cause.
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().kind, MessageKind::Error);
        QCOMPARE(messages.shown().first().text,
                 QStringLiteral("Не удалось сохранить файл «%1»: диск заполнен.").arg(QDir::toNativeSeparators(path)));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), previous);
        // Equal listings show that no partly written file was left and that the previous one was
        // not renamed.
        QCOMPARE(QDir(m_folder->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
        QVERIFY(m_frame.notices.isEmpty());
    }

    // A file that another program holds open when the export is written
    // (free when it was chosen; orvenctl writes without a choice) is named
    // as open there, the old file kept and no temporary file left beside it.
    void fileOpenElsewhereKeepsThePreviousFile_data()
    {
        // The formats are all tried with a program that still lets others read. The one row with
        // false shuts out reading as well and is tried with .xls alone.
        addSheetFormats();
        QTest::addColumn<bool>("othersMayRead");
        for (FileFormat format : {FileFormat::Xls, FileFormat::Xlsx, FileFormat::Ods, FileFormat::Csv})
            QTest::addRow("%s, others may read it", qPrintable(formatName(format))) << format << true;
        QTest::newRow("xls, nobody else may open it") << FileFormat::Xls << false;
    }
    void fileOpenElsewhereKeepsThePreviousFile()
    {
#ifndef Q_OS_WIN
        QSKIP("only Windows keeps a file that another program holds open from being replaced");
#else
        QFETCH(FileFormat, format);
        QFETCH(bool, othersMayRead);
        const QString path = exportPath(format);
        const QByteArray previous("прежняя выгрузка");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(previous) == previous.size());
        file.close();
        const QStringList before
            = QDir(m_folder->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        // A single cell is enough, as only the replacement of the file matters. The sheet goes
        // straight to WriteExportFile(), because choosing the name while the file is held would
        // already end in a refusal.
        Spreadsheet::Sheet sheet(QStringLiteral("Лист"));
        sheet.setText(0, 0, QStringLiteral("новая выгрузка"));
        // WriteExportFile() takes no target; it finds the format and the path in these globals,
        // which ChooseExportFile() normally sets.
        ExportFormat = format;
        ExportFileName = path;

        ScriptedMessages messages;
        {
            // FILE_SHARE_READ lets others read but neither write nor delete, and replacing a file
            // needs one of those. The block ends the hold before the file is read back below; with
            // a share of 0 that open would fail too.
            const HeldOpen excel(path, othersMayRead ? FILE_SHARE_READ : 0);
            QVERIFY(excel.isOpen());
            QVERIFY(!Handlers::run([&sheet] { WriteExportFile(sheet); }));
        }

        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().kind, MessageKind::Error);
        QCOMPARE(
            messages.shown().first().text,
            QStringLiteral("Не удалось сохранить файл «%1»: файл открыт в другой программе. Закройте его и повторите.")
                .arg(QDir::toNativeSeparators(path)));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), previous);
        QCOMPARE(QDir(m_folder->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
        QVERIFY(m_frame.notices.isEmpty());
#endif
    }

    // A topic's description may be longer than Excel's cell: .xls and .xlsx
    // get its first 32,767 characters and one warning naming the cell, .ods
    // gets it whole and no warning.
    void longTopicDescription_data()
    {
        // CSV is absent because the programme export does not offer it.
        addSheetFormats();
        for (FileFormat format : {FileFormat::Xls, FileFormat::Xlsx, FileFormat::Ods})
            QTest::newRow(qPrintable(formatName(format))) << format;
    }
    void longTopicDescription()
    {
        QFETCH(FileFormat, format);
        const QString insID = QString::number(addInstruction({30, 20}));
        // 69,990 letters and 10 digits make 70,000 characters, more than twice what Excel's cell
        // takes. The digits stand at the very end, so they are missing from a shortened text and
        // present in a whole one. Each letter is a single UTF-16 unit, so left() counts them as
        // characters.
        const QString description = QString(69990, QChar(u'ж')) + QStringLiteral("0123456789");
        TSqlite3Dataset ds;
        ds.setFileName(m_folder->databasePath());
        // Only the first topic is made long. The second keeps its short text, which shows that the
        // shortening touches no other cell.
        ds.execSQL(QStringLiteral("UPDATE tblThemes SET thmDescribe = ?1 WHERE thmInsID = ?2 AND thmTitle = ?3"),
                   {description, insID, QStringLiteral("Тема 1")});

        ScriptedMessages messages;
        messages.answerFileNames({exportPath(format)});
        answerFormatDialog(exportOptionName(format));
        // The export goes through Handlers::run(), which must report success: a shortened text is
        // a warning and not a failure.
        QVERIFY(Handlers::run([&] { ExportThemes(QStringLiteral("Вводный инструктаж"), topicsOf(insID)); }));

        const bool excel = format != FileFormat::Ods;
        // Topics start in row 12 under the heading in row 11, and descriptions stand in column C,
        // so the cell named is C12.
        const QStringList warnings{QStringLiteral("Файл сохранён, но текст ячеек C12 обрезан до 32767 знаков: больше "
                                                  "ячейка Excel не вмещает. Полный текст сохраняется в форматах "
                                                  "OpenOffice (*.ods) и CSV.")};
        QCOMPARE(messages.texts(), excel ? warnings : QStringList());
        if (excel)
            QCOMPARE(messages.shown().first().kind, MessageKind::Warning);
        // The notice appears in each format, since the file was written even where a text was cut.
        QCOMPARE(m_frame.notices, QStringList{savedNotice(exportPath(format))});
        const QJsonObject seen = readSpreadsheet(format, exportPath(format));
        QVERIFY(!seen.isEmpty());
        // QVERIFY reports just the expression on failure, which suits texts of this length. For
        // Excel the first 32,767 characters are expected, which drops 37,233 of the 70,000.
        QVERIFY(text(seen, QStringLiteral("C12")) == (excel ? description.left(32767) : description));
        QCOMPARE(text(seen, QStringLiteral("C13")), QStringLiteral("Описание темы 2"));
        // The total follows the two topics in rows 12 and 13: 30 + 20 = 50 minutes, with the hours
        // written even when they are 0.
        QCOMPARE(text(seen, QStringLiteral("D14")), QStringLiteral("0 ч. 50 мин."));
    }

    void controlTable_data()
    {
        addSheetFormats();
        for (FileFormat format : {FileFormat::Xls, FileFormat::Xlsx, FileFormat::Ods, FileFormat::Csv})
            QTest::newRow(qPrintable(formatName(format))) << format;
    }
    void controlTable()
    {
        QFETCH(FileFormat, format);
        // Instruction 1 repeats every 365 days, instruction 2 never.
        const QList<QStringList> rows = {
            {QStringLiteral("Таб.номер"), QStringLiteral("ФИО"), QStringLiteral("Профессия"),
             QStringLiteral("Подразделение"), QString(), QString(), QStringLiteral("Вводный\r\nинструктаж"), QString(),
             QStringLiteral("Обучение\r\nпо\r\nОТ")},
            {QString(), QString(), QString(), QString(), QString(), QStringLiteral("1"), QStringLiteral("365"),
             QStringLiteral("2"), QStringLiteral("0")},
            {QStringLiteral("001"), QStringLiteral("Иванов Иван Иванович"), QStringLiteral("Слесарь"),
             QStringLiteral("Цех \"Южный\"; участок 2"), QStringLiteral("1"), QStringLiteral("5"), daysBefore(355),
             QStringLiteral("6"), daysBefore(1000)},
            {QStringLiteral("002"), QStringLiteral("Петров Пётр Петрович"), QStringLiteral("Электрик"),
             QStringLiteral("Цех 1"), QStringLiteral("2"), QStringLiteral("7"), daysBefore(365), QString(), QString()},
            {QStringLiteral("003"), QStringLiteral("Смирнов Олег"), QStringLiteral("Мастер"), QStringLiteral("Цех 1"),
             QStringLiteral("3"), QStringLiteral("8"), daysBefore(325), QStringLiteral("9"), daysBefore(400)},
        };
        StringGrid grid;
        fillGrid(grid, rows);
        // The grid is captured by reference, which works because exported() runs the function
        // before it returns.
        const QJsonObject seen = exported(format, [&grid] { ExportControlTable(grid); });
        QVERIFY(!seen.isEmpty());

        // What remains of the grid: the second row with ids and periods is dropped, and so are
        // columns 4, 5 and 7. Line breaks in titles become single spaces, so "Обучение", "по" and
        // "ОТ" on three lines turn into one phrase. The second worker has no date for the second
        // instruction and keeps an empty cell.
        const QList<QStringList> expected = {
            {QStringLiteral("Таб.номер"), QStringLiteral("ФИО"), QStringLiteral("Профессия"),
             QStringLiteral("Подразделение"), QStringLiteral("Вводный инструктаж"), QStringLiteral("Обучение по ОТ")},
            {rows[2][0], rows[2][1], rows[2][2], rows[2][3], rows[2][6], rows[2][8]},
            {rows[3][0], rows[3][1], rows[3][2], rows[3][3], rows[3][6], QString()},
            {rows[4][0], rows[4][1], rows[4][2], rows[4][3], rows[4][6], rows[4][8]},
        };
        // For CSV the reader gives the lines themselves under "rows", not their number, and there
        // are no styles to check. The department with quotes and a semicolon must come back
        // unchanged, which tests the quoting. The last line also ends in CRLF.
        if (format == FileFormat::Csv) {
            QJsonArray lines;
            for (const QStringList &line : expected)
                lines.append(QJsonArray::fromStringList(line));
            QCOMPARE(seen[QStringLiteral("rows")].toArray(), lines);
            QVERIFY(seen[QStringLiteral("raw")].toString().endsWith(QStringLiteral("\r\n")));
            return;
        }
        QCOMPARE(seen[QStringLiteral("name")].toString(), QStringLiteral("Контроль"));
        // One heading and three workers make 4 rows; four columns about the person and two
        // instructions make 6 columns.
        QCOMPARE(seen[QStringLiteral("rows")].toInt(), 4);
        QCOMPARE(seen[QStringLiteral("cols")].toInt(), 6);
        for (int row = 0; row < expected.size(); ++row) {
            for (int col = 0; col < 6; ++col) {
                const QString name = cellName(char('A' + col), row + 1);
                const QString &wanted = expected[row][col];
                // The heading, the person's columns and missing dates are compared as text.
                // Personnel numbers belong here: "001" stored as a number would lose its zeros.
                if (row == 0 || col < 4 || wanted.isEmpty()) {
                    QCOMPARE(text(seen, name), wanted);
                    continue;
                }
                // A date is a date cell, sorted as a date and shown as the grid shows it.
                const QJsonObject cell = seenCell(seen, name);
                // The reader gives dates in ISO form, so the grid's text is parsed and converted
                // before comparing. This proves the day is stored as a value, independent of how
                // the cell displays it.
                QCOMPARE(cell[QStringLiteral("date")].toString(), Conventions::dateFromText(wanted).toString(Qt::ISODate));
                QCOMPARE(cell[QStringLiteral("format")].toString(), QStringLiteral("dd.mm.yyyy"));
            }
        }
        // The personnel number has no date format and, further down, no centring: the styles of
        // the date cells and of the heading must not spread to it.
        QCOMPARE(seenCell(seen, QStringLiteral("A2"))[QStringLiteral("format")].toString(), QStringLiteral("General"));
        for (char col = 'A'; col <= 'F'; ++col)
            QCOMPARE(seenCell(seen, cellName(col, 1))[QStringLiteral("h")].toString(), QStringLiteral("center"));
        QCOMPARE(seenCell(seen, QStringLiteral("A2"))[QStringLiteral("h")].toString(), QStringLiteral("general"));

        // Days left are the period minus the days passed: 365 - 355 = 10, 365 - 365 = 0 and 365 -
        // 325 = 40. Only the first two are coloured. Column F has the period 0, so even dates
        // 1,000 and 400 days old get no fill.
        const std::pair<const char *, const char *> fills[] = {
            {"E2", "63AFD0"}, // 10 days left
            {"E3", "FF4C00"}, // due today
            {"E4", ""},       // 40 days left
            {"F2", ""},       // no repetition
            {"F4", ""},
        };
        for (const auto &[cell, fill] : fills)
            QCOMPARE(seenCell(seen, QLatin1String(cell))[QStringLiteral("fill")].toString(), QLatin1String(fill));
    }

    // Clocks go forward on 29.03.2026 and back on 25.10.2026 in this zone;
    // the days left are counted on the calendar all the same.
    void controlSheetCountsDaysOverDaylightSaving_data()
    {
        QTest::addColumn<QDate>("passed");
        QTest::addColumn<int>("period");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QRgb>("fill");
        // 1 March plus 30 days is 31 March, so nothing is left and the cell shows the due colour.
        // Counting elapsed hours would go wrong: with the hour lost in spring only 719.5 have
        // passed, which is 29 whole days and would leave one.
        QTest::newRow("due just after midnight past the spring change")
            << QDate(2026, 3, 1) << 30 << QDate(2026, 3, 31) << QTime(0, 30) << qRgb(255, 76, 0);
        // 1 October plus 61 days is 1 December, 31 days after 31 October, and 31 is too many for a
        // colour. By elapsed time the extra autumn hour would push the count from 30 passed days
        // to 31 and leave only 30.
        QTest::newRow("31 days left late in the evening past the autumn change")
            << QDate(2026, 10, 1) << 61 << QDate(2026, 10, 31) << QTime(23, 30) << Spreadsheet::kNoFill;
        // The date lies ahead of the current day. From 1 October 00:30 to 1 November 00:00 the
        // calendar has 30 whole days, taken without a sign, and 31 - 30 leaves 1. The extra hour
        // would make it 31 and leave 0, which has another colour.
        QTest::newRow("a future date over the autumn change leaves one day")
            << QDate(2026, 11, 1) << 31 << QDate(2026, 10, 1) << QTime(0, 30) << qRgb(99, 175, 208);
    }
    void controlSheetCountsDaysOverDaylightSaving()
    {
        QFETCH(QDate, passed);
        QFETCH(int, period);
        QFETCH(QDate, today);
        QFETCH(QTime, time);
        QFETCH(QRgb, fill);
        // Switches the local zone for the rest of this function. It must be in place before the
        // date and time below are turned into a QDateTime, which uses local time.
        const LocalZone berlin("Europe/Berlin");
        StringGrid grid;
        fillGrid(grid, {{"Таб.номер", "ФИО", "Профессия", "Подразделение", "", "", "Вводный"},
                        {"", "", "", "", "", "1", QString::number(period)},
                        {"001", "Иванов Иван Иванович", "Слесарь", "Цех 1", "1", "5", Conventions::textFromDate(passed)}});

        // The sheet is built in memory with the moment passed in, so neither the pinned clock nor
        // any file is involved, and the fill can be compared without a reader.
        const Spreadsheet::Sheet sheet = buildControlSheet(grid.gridModel()->textGrid(), QDateTime(today, time));
        // Indices count from 0 here, so (1, 4) is E2, the first worker's date. The cell holds a
        // day number, and converting it back shows that the clock change did not shift the stored
        // day.
        QCOMPARE(Conventions::dateFromDayNumber(qint64(sheet.cell(1, 4).number)), passed);
        // A cell keeps an index into the sheet's list of styles, not the style itself. The colours
        // match the control table test: (255, 76, 0) is FF4C00 and (99, 175, 208) is 63AFD0.
        QCOMPARE(sheet.styles().at(sheet.cell(1, 4).style).fill, fill);
    }

    void programme_data()
    {
        addSheetFormats();
        QTest::addColumn<QList<int>>("minutes");
        QTest::addColumn<QString>("total");
        for (FileFormat format : {FileFormat::Xls, FileFormat::Xlsx, FileFormat::Ods}) {
            // 30 + 45 + 20 = 95 minutes, which is 1 hour 35.
            QTest::addRow("%s, three topics", qPrintable(formatName(format)))
                << format << QList<int>{30, 45, 20} << QStringLiteral("1 ч. 35 мин.");
            // Without topics neither the total nor its label is written, and the expected text is
            // empty.
            QTest::addRow("%s, no topics", qPrintable(formatName(format))) << format << QList<int>() << QString();
        }
    }
    void programme()
    {
        QFETCH(FileFormat, format);
        QFETCH(QList<int>, minutes);
        QFETCH(QString, total);
        const QString insID = QString::number(addInstruction(minutes));
        const QJsonObject seen =
            exported(format, [&] { ExportThemes(QStringLiteral("Вводный инструктаж"), topicsOf(insID)); });
        QVERIFY(!seen.isEmpty());
        QCOMPARE(seen[QStringLiteral("name")].toString(), QStringLiteral("Темы инструктажа"));

        const QStringList approval = {QStringLiteral("УТВЕРЖДАЮ"), QStringLiteral("Директор"),
                                      QStringLiteral("_____________________Сидоров С.С."),
                                      QStringLiteral("\"_____\" ______________ г.")};
        // The approval block fills D1 to D4, right-aligned; row 5 separates it from the title in
        // rows 6 to 9.
        for (int row = 1; row <= 4; ++row) {
            QCOMPARE(text(seen, cellName('D', row)), approval[row - 1]);
            QCOMPARE(seenCell(seen, cellName('D', row))[QStringLiteral("h")].toString(), QStringLiteral("right"));
        }
        const QStringList title = {QStringLiteral("Программа"), QStringLiteral("инструктажа"),
                                   QStringLiteral("\"Вводный инструктаж\""),
                                   QStringLiteral("для работников организации ООО «Ромашка»")};
        for (int row = 6; row <= 9; ++row) {
            const QJsonObject cell = seenCell(seen, cellName('B', row));
            QCOMPARE(cell[QStringLiteral("text")].toString(), title[row - 6]);
            QVERIFY(cell[QStringLiteral("bold")].toBool());
            QCOMPARE(cell[QStringLiteral("h")].toString(), QStringLiteral("center"));
        }
        QStringList merges;
        for (const QJsonValue &merge : seen[QStringLiteral("merges")].toArray())
            merges << merge.toString();
        // Sorted so that the order in which a file lists its merges does not matter. The full
        // comparison also rules out any merge besides those of the four title rows.
        merges.sort();
        QCOMPARE(merges, (QStringList{QStringLiteral("B6:C6"), QStringLiteral("B7:C7"), QStringLiteral("B8:C8"),
                                      QStringLiteral("B9:C9")}));

        // The letters stand for left, top, right and bottom. Only the first column has its own
        // left border; the others share the line their left neighbour draws on its right.
        const std::tuple<char, const char *, const char *> heading[] = {
            {'A', "№ п/п", "LTRB"}, {'B', "Наименование", "TRB"}, {'C', "Описание", "TRB"}, {'D', "Кол-во минут", "TRB"}};
        for (const auto &[col, caption, borders] : heading) {
            const QJsonObject cell = seenCell(seen, cellName(col, 11));
            QCOMPARE(cell[QStringLiteral("text")].toString(), QString::fromUtf8(caption));
            QVERIFY(cell[QStringLiteral("bold")].toBool());
            QCOMPARE(cell[QStringLiteral("h")].toString(), QStringLiteral("center"));
            QCOMPARE(cell[QStringLiteral("borders")].toString(), QLatin1String(borders));
        }

        const QJsonObject heights = seen[QStringLiteral("heights")].toObject();
        // Only the topic rows have a height of their own, so without topics the object must be
        // empty.
        QCOMPARE(heights.size(), minutes.size());
        for (int n = 1; n <= minutes.size(); ++n) {
            // The first topic stands right under the heading in row 11, that is in row 12.
            const int row = 11 + n;
            QVERIFY(qAbs(heights[QString::number(row)].toDouble() - 22.68) < 0.05);
            const QJsonObject number = seenCell(seen, cellName('A', row));
            QCOMPARE(number[QStringLiteral("text")].toString(), QString::number(n));
            QCOMPARE(number[QStringLiteral("h")].toString(), QStringLiteral("center"));
            QCOMPARE(number[QStringLiteral("v")].toString(), QStringLiteral("center"));
            const QJsonObject topic = seenCell(seen, cellName('B', row));
            QCOMPARE(topic[QStringLiteral("text")].toString(), QStringLiteral("Тема %1").arg(n));
            QVERIFY(topic[QStringLiteral("wrap")].toBool());
            QCOMPARE(topic[QStringLiteral("v")].toString(), QStringLiteral("top"));
            QCOMPARE(text(seen, cellName('C', row)), QStringLiteral("Описание темы %1").arg(n));
            QVERIFY(seenCell(seen, cellName('C', row))[QStringLiteral("wrap")].toBool());
            const QJsonObject duration = seenCell(seen, cellName('D', row));
            // The duration is stored as a number, so a spreadsheet can calculate with it; a text
            // that looks the same would fail here.
            QCOMPARE(duration[QStringLiteral("number")].toDouble(), double(minutes[n - 1]));
            QCOMPARE(duration[QStringLiteral("v")].toString(), QStringLiteral("center"));
            for (char col = 'A'; col <= 'D'; ++col)
                QCOMPARE(seenCell(seen, cellName(col, row))[QStringLiteral("borders")].toString(), QStringLiteral("LTRB"));
        }

        const int count = int(minutes.size());
        // The rows below the table move with the number of topics. With three of them the total is
        // in row 15 and the signature in row 17, the last one; with none they are in rows 12 and
        // 14.
        QCOMPARE(text(seen, cellName('C', 12 + count)), total.isEmpty() ? QString() : QStringLiteral("Общее время:"));
        QCOMPARE(text(seen, cellName('D', 12 + count)), total);
        if (!total.isEmpty()) {
            QCOMPARE(seenCell(seen, cellName('C', 12 + count))[QStringLiteral("h")].toString(), QStringLiteral("right"));
            QCOMPARE(seenCell(seen, cellName('D', 12 + count))[QStringLiteral("h")].toString(), QStringLiteral("right"));
        }
        QCOMPARE(text(seen, cellName('B', 14 + count)), QStringLiteral("Инженер по охране труда"));
        QCOMPARE(text(seen, cellName('C', 14 + count)), QStringLiteral("______________Петрова А.А."));
        QCOMPARE(seen[QStringLiteral("rows")].toInt(), 14 + count);

        const QJsonObject widths = seen[QStringLiteral("widths")].toObject();
        const std::pair<const char *, double> expectedWidths[] = {{"A", 9}, {"B", 35}, {"C", 60}, {"D", 15}};
        // Widths and heights are compared with a tolerance of 0.05, because the formats store them
        // in different units and rounding leaves small differences.
        for (const auto &[col, width] : expectedWidths)
            QVERIFY(qAbs(widths[QLatin1String(col)].toDouble() - width) < 0.05);
    }

    void protocol_data()
    {
        addSheetFormats();
        QTest::addColumn<QList<QStringList>>("members");
        QTest::addColumn<QList<int>>("minutes");
        QTest::addColumn<QString>("volume");
        // The columns are those of the commission grid: person id, number, name and post. The
        // first entry is the chairman. The signature checks at the end index four entries, so a
        // list that is not empty must hold at least that many.
        const QList<QStringList> commission = {
            {QStringLiteral("21"), QStringLiteral("1"), QStringLiteral("Петров Пётр Петрович"), QStringLiteral("главный инженер")},
            {QStringLiteral("22"), QStringLiteral("2"), QStringLiteral("Кузнецов Андрей Иванович"), QStringLiteral("инженер")},
            {QStringLiteral("23"), QStringLiteral("3"), QStringLiteral("Орлова Мария Сергеевна"), QStringLiteral("мастер")},
            {QStringLiteral("24"), QStringLiteral("4"), QStringLiteral("Белов Игорь"), QStringLiteral("механик")},
        };
        for (FileFormat format : {FileFormat::Xls, FileFormat::Xlsx, FileFormat::Ods}) {
            // With no topics there are no minutes, and the volume is left as a blank to fill in by
            // hand.
            QTest::addRow("%s, empty commission", qPrintable(formatName(format)))
                << format << QList<QStringList>() << QList<int>() << QStringLiteral("в объеме ______часов");
            // 60 + 35 = 95 minutes, written as 1 hour 35 in the protocol's own wording, which
            // differs from that of the programme.
            QTest::addRow("%s, chairman and three members", qPrintable(formatName(format)))
                << format << commission << QList<int>{60, 35} << QStringLiteral("в объеме 1 час.35 мин.");
        }
    }
    void protocol()
    {
        QFETCH(FileFormat, format);
        QFETCH(QList<QStringList>, members);
        QFETCH(QList<int>, minutes);
        QFETCH(QString, volume);
        const qint64 insID = addInstruction(minutes);
        // The initializers follow the order of the fields: number, date, programme, department,
        // order and reason. The department and the reason are given once here and are expected
        // again in each person's row.
        TProtocol header{QStringLiteral("7"),
                         QStringLiteral("«05» марта 2021"),
                         QStringLiteral("Охрана труда на высоте"),
                         QStringLiteral("Цех 1"),
                         QStringLiteral("от 15.01.2021 г. № 12"),
                         QStringLiteral("Очередная")};
        // The second person has no document, which tests the result column without an addition.
        StringGrid persons;
        fillGrid(persons, {{QStringLiteral("IDPerson"), QStringLiteral("№"), QStringLiteral("Таб. номер"),
                            QStringLiteral("ФИО"), QStringLiteral("Профессия (должность)"), QStringLiteral("Результат"),
                            QStringLiteral("Выдан документ")},
                           {QStringLiteral("11"), QStringLiteral("1"), QStringLiteral("001"),
                            QStringLiteral("Иванов Иван Иванович"), QStringLiteral("Слесарь"), QStringLiteral("Сдано"),
                            QStringLiteral("12-34")},
                           {QStringLiteral("12"), QStringLiteral("2"), QStringLiteral("002"), QStringLiteral("Смирнов Олег"),
                            QStringLiteral("Электрик"), QStringLiteral("Не сдано"), QString()}});
        StringGrid commission;
        // Only the heading is left when the commission is empty, so the grid still has its columns
        // but no person.
        fillGrid(commission, QList<QStringList>{{QStringLiteral("IDPerson"), QStringLiteral("№"), QStringLiteral("ФИО"),
                                                 QStringLiteral("Должность")}}
                                 + members);
        const QJsonObject seen =
            exported(format, [&] {
                ExportProtocol(header, persons, commission,
                               ProtocolStore::programmeMinutes(m_folder->databasePath(), insID));
            });
        QVERIFY(!seen.isEmpty());
        QCOMPARE(seen[QStringLiteral("name")].toString(), QStringLiteral("Протокол"));

        const QStringList opening = {
            QStringLiteral("Протокол № 7"),
            QStringLiteral("заседания комиссии по проверке знаний требований охраны труда работников"),
            QStringLiteral("Общество с ограниченной ответственностью «Ромашка»"),
            QStringLiteral("(полное наименование организации)")};
        // The opening lines are expected centred in column A. The fourth is a caption in small
        // print, size 6, like the others under blanks and names.
        for (int row = 1; row <= 4; ++row) {
            QCOMPARE(text(seen, cellName('A', row)), opening[row - 1]);
            QCOMPARE(seenCell(seen, cellName('A', row))[QStringLiteral("h")].toString(), QStringLiteral("center"));
        }
        QCOMPARE(seenCell(seen, QStringLiteral("A4"))[QStringLiteral("size")].toDouble(), 6.0);
        QCOMPARE(text(seen, QStringLiteral("G5")), QStringLiteral("«05» марта 2021 г."));
        QCOMPARE(text(seen, QStringLiteral("A7")), QStringLiteral("от 15.01.2021 г. № 12"));
        QCOMPARE(text(seen, QStringLiteral("A8")), QStringLiteral("комиссия в составе:"));

        // Commission lines from row 9, each with its caption underneath.
        const int lines = members.isEmpty() ? 3 : int(members.size());
        for (int j = 1; j <= lines; ++j) {
            const int row = 7 + 2 * j;
            QCOMPARE(text(seen, cellName('A', row)),
                     j == 1 ? QStringLiteral("председателя") : j == 2 ? QStringLiteral("членов") : QString());
            QCOMPARE(text(seen, cellName('C', row)),
                     members.isEmpty() ? QString()
                                       : Conventions::ShortFIO(members[j - 1][2]) + QStringLiteral(", ") + members[j - 1][3]);
            // A bottom border from C to F draws the line to write on, and it is there whether or
            // not a name is filled in.
            for (char col = 'C'; col <= 'F'; ++col)
                QCOMPARE(seenCell(seen, cellName(col, row))[QStringLiteral("borders")].toString(), QStringLiteral("B"));
            QCOMPARE(text(seen, cellName('C', row + 1)), QStringLiteral("(Ф.И.О., должность)"));
            QCOMPARE(seenCell(seen, cellName('C', row + 1))[QStringLiteral("size")].toDouble(), 6.0);
        }
        // The loop builds its expectation with the same ShortFIO() the program has at hand, so one
        // finished text is compared as well to pin down the short form.
        if (!members.isEmpty())
            QCOMPARE(text(seen, QStringLiteral("C9")), QStringLiteral("Петров П.П., главный инженер"));

        // Row of the last commission line: 7 + 2 * 3 = 13 for an empty commission and 7 + 2 * 4 =
        // 15 for four people. Everything further down is placed relative to it.
        const int last = 7 + 2 * lines;
        QCOMPARE(text(seen, cellName('A', last + 3)),
                 QStringLiteral("провела проверку знаний требований охраны труда работников по:"));
        QCOMPARE(text(seen, cellName('A', last + 4)), QStringLiteral("Охрана труда на высоте"));
        QCOMPARE(text(seen, cellName('A', last + 5)), QStringLiteral("(наименование программы обучения по охране труда)"));
        QCOMPARE(seenCell(seen, cellName('A', last + 5))[QStringLiteral("size")].toDouble(), 6.0);
        QCOMPARE(text(seen, cellName('A', last + 6)), volume);
        QCOMPARE(text(seen, cellName('A', last + 7)), QStringLiteral("(количество часов)"));
        QCOMPARE(seenCell(seen, cellName('A', last + 7))[QStringLiteral("size")].toDouble(), 6.0);

        const int headingRow = last + 8;
        const QStringList heading = {
            QStringLiteral("№ п/п"), QStringLiteral("Ф.И.О."), QStringLiteral("Должность"),
            QStringLiteral("Наименование подразделения (цех, участок, отдел, лаборатория, мастерская и т.д.)"),
            QStringLiteral("Результат проверки знаний (сдал/не сдал), № выданного удостоверения"),
            QStringLiteral("Причина проверки знаний (очередная, внеочередная и т.д.)"),
            QStringLiteral("Подпись проверяемого")};
        // The result and the document number share a cell, joined by "; ", and without a document
        // the separator is left out too. The last column stays empty for the signature.
        const QList<QStringList> table = {
            heading,
            {QStringLiteral("1"), QStringLiteral("Иванов Иван Иванович"), QStringLiteral("Слесарь"), QStringLiteral("Цех 1"),
             QStringLiteral("Сдано; 12-34"), QStringLiteral("Очередная"), QString()},
            {QStringLiteral("2"), QStringLiteral("Смирнов Олег"), QStringLiteral("Электрик"), QStringLiteral("Цех 1"),
             QStringLiteral("Не сдано"), QStringLiteral("Очередная"), QString()}};
        const QJsonObject heights = seen[QStringLiteral("heights")].toObject();
        for (int i = 0; i < table.size(); ++i) {
            const int row = headingRow + i;
            // The heading has the same fixed height as the persons below it.
            QVERIFY(qAbs(heights[QString::number(row)].toDouble() - 36.14) < 0.05);
            for (int col = 0; col < 7; ++col) {
                const QJsonObject cell = seenCell(seen, cellName(char('A' + col), row));
                QCOMPARE(cell[QStringLiteral("text")].toString(), table[i][col]);
                QCOMPARE(cell[QStringLiteral("borders")].toString(), QStringLiteral("LTRB"));
                // All heading cells wrap. In the persons' rows only B to F do; the number in A and
                // the empty signature cell in G do not.
                QCOMPARE(cell[QStringLiteral("wrap")].toBool(), i == 0 || (col >= 1 && col <= 5));
            }
        }
        QCOMPARE(seenCell(seen, cellName('D', headingRow))[QStringLiteral("h")].toString(), QStringLiteral("center"));
        QCOMPARE(seenCell(seen, cellName('D', headingRow))[QStringLiteral("v")].toString(), QStringLiteral("center"));

        // The heading is followed by two persons, so this is row 25 with four commission members
        // and row 23 with none.
        const int lastPerson = headingRow + 2;
        QCOMPARE(text(seen, cellName('A', lastPerson + 2)), QStringLiteral("Председатель"));
        QCOMPARE(text(seen, cellName('A', lastPerson + 3)), QStringLiteral("комиссии"));
        QCOMPARE(text(seen, cellName('A', lastPerson + 5)), QStringLiteral("Члены"));
        QCOMPARE(text(seen, cellName('A', lastPerson + 6)), QStringLiteral("комиссии"));
        // Four signature lines are expected even for an empty commission, and then no name stands
        // in brackets. They begin beside the second row of the chairman's label and take two rows
        // each: 28, 30, 32 and 34 when the last person is in row 25.
        for (int k = 0; k < 4; ++k) {
            const int row = lastPerson + 3 + 2 * k;
            QCOMPARE(text(seen, cellName('C', row)), QStringLiteral("__________________________"));
            QCOMPARE(text(seen, cellName('E', row)),
                     members.isEmpty() ? QString() : QLatin1Char('(') + Conventions::ShortFIO(members[k][2]) + QLatin1Char(')'));
            QCOMPARE(text(seen, cellName('D', row + 1)), QStringLiteral("(Ф.И.О., подпись)"));
            QCOMPARE(seenCell(seen, cellName('D', row + 1))[QStringLiteral("size")].toDouble(), 6.0);
        }
        // The caption of the fourth signature is the last row: with the last person in row 25 this
        // is 25 + 4 + 6 = 35.
        QCOMPARE(seen[QStringLiteral("rows")].toInt(), lastPerson + 4 + 2 * 3);

        QStringList merges;
        for (const QJsonValue &merge : seen[QStringLiteral("merges")].toArray())
            merges << merge.toString();
        merges.sort();
        QStringList mergedRows;
        // Only the four opening lines, the programme's name and its caption span the full width.
        // Both lists are sorted as text, so A19 comes before A2 in each of them.
        for (int row : {1, 2, 3, 4, last + 4, last + 5})
            mergedRows << QStringLiteral("A%1:G%1").arg(row);
        mergedRows.sort();
        QCOMPARE(merges, mergedRows);

        const QJsonObject widths = seen[QStringLiteral("widths")].toObject();
        QVERIFY(qAbs(widths[QStringLiteral("A")].toDouble() - 5) < 0.05);
        for (char col = 'B'; col <= 'G'; ++col)
            QVERIFY(qAbs(widths[QString(QLatin1Char(col))].toDouble() - 15) < 0.05);
    }
};

// The class is defined in a .cpp file, so the moc output included after this line is needed to
// supply its meta-object; without it the slots could not be found and linking would fail.
ORVEN_TEST_MAIN(TestExport)
#include "tst_export.moc"
