// The register of trained persons from the windows: the period's file from
// the protocols page and one protocol's from its editor, the window that
// lists the incomplete records, and the numbers read back into the
// protocols.

#include "controls.h"
#include "kit/appsettings.h"
#include "kit/handover.h"
#include "programstate.h"
#include "protocols/mdlprotocol.h"
#include "protocols/mdlregisterexport.h"
#include "scriptedmessages.h"
#include "system/clock.h"
#include "testdatabases.h"
#include "testmain.h"
#include "tst_register_fixture.h"
#include "ui/datebox.h"
#include "ui/dialogrunner.h"
#include "ui/stringgrid.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>

using namespace Orven02;
using namespace RegisterFixture;

namespace {

// One outer id per record, in file order; the bare "@outerId" key is the attribute on the record
// element itself. A file that can't be opened gives an empty list, while broken XML gives one
// empty id, so neither passes for the expected ids.
QStringList outerIdsInFile(const QString &path)
{
    QStringList ids;
    for (const Fields &record : recordsInFile(path))
        ids << record.value("@outerId");
    return ids;
}

// A copy of what one window showed, taken while it was open, so the tests can compare it after the
// window is gone.
struct ShownList {
    QString summary;
    QStringList buttons;
    QList<QStringList> rows;
    bool left = false; // the way the test chose closed it
};

// How the user leaves the list window.
using Leave = std::function<void(QDialog &)>;

// The key goes to the grid and not to the window, so Enter and Escape have to work while the user
// is in the list.
Leave pressing(Qt::Key key)
{
    return [key](QDialog &window) { QTest::keyClick(control<StringGrid>(&window, "sgrdList"), key); };
}

// The caption must match exactly. If no button has it, nothing is clicked, the window stays
// visible and `left` comes out false.
Leave clicking(const QString &caption)
{
    return [caption](QDialog &window) {
        for (QPushButton *button : window.findChildren<QPushButton *>())
            if (button->text() == caption)
                QTest::mouseClick(button, Qt::LeftButton);
    };
}

const Leave closeBox = [](QDialog &window) { window.close(); };

// Every window the export opens is taken for the list window: shown, what
// it lists noted, then left as the user would.
class ListWindows {
public:
    // The handler is shared by the whole program and holds `this`, so create this object before
    // the click that opens a window and keep one at a time. `leave` is copied into the handler.
    explicit ListWindows(Leave leave)
    {
        DialogRunner::setHandler([this, leave](QDialog &window) {
            window.show();
            // A window that never appears is answered as rejected and not recorded, so the check
            // on the size of `shown` fails instead of the test hanging.
            if (!QTest::qWaitForWindowExposed(&window))
                return int(QDialog::Rejected);
            ShownList list;
            list.summary = control<QLabel>(&window, "lblSummary")->text();
            for (const QPushButton *button : window.findChildren<QPushButton *>())
                list.buttons << button->text();
            const StringGrid *grid = control<StringGrid>(&window, "sgrdList");
            // Row 0 holds the headings, so the records start at row 1. cell() takes the column
            // first, then the row.
            for (int row = 1; row < grid->rowCount(); ++row) {
                QStringList cells;
                for (int col = 0; col < grid->colCount(); ++col)
                    cells << grid->cell(col, row);
                list.rows << cells;
            }
            // Leaving comes after the texts are noted and before `left` is set: visibility tells
            // whether the chosen key or button really closed the window.
            leave(window);
            list.left = !window.isVisible();
            shown << list;
            // The window was shown without a modal loop, so the result its closing left behind is
            // handed back as the user's answer.
            return window.result();
        });
    }
    // Without this the handler would outlive the object it points to, and the next window opened
    // would write into freed memory.
    ~ListWindows() { DialogRunner::setHandler({}); }

    QList<ShownList> shown;
};

// Stays above kJanuaryIncomplete, which copies it during static initialization; within one source
// file that runs in order of definition.
const QString kNoNumber = QStringLiteral("не указаны ни СНИЛС, ни номер иностранного работника");

// The three incomplete records of January for organization 1, in protocol order.
// nothingCompleteWritesNoFile takes the row at index 1, so keep protocol 14 there.
const QList<QStringList> kJanuaryIncomplete{
    {"№ 12-ОТ от 10.01.2024", "Без Номера Никакого", kNoNumber},
    {"№ 14 от 12.01.2024", "Иванов Иван Иванович", "у инструктажа не указана программа в реестре"},
    {"№ 15 от 13.01.2024", "Иванов Иван Иванович", "протокол не в статусе \"Исполнен\""}};

} // namespace

// Lets a Leave be a column of test data. The macro specializes a Qt template, so it has to stand
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Leave)

class TestRegisterWindows : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<QTemporaryDir> m_files;

    QString file(const QString &name) const { return m_files->filePath(name); }

    // Fills in January as the user would and presses the export button. The click returns after
    // the export has run, with its windows and messages already answered by the test's scripts. An
    // empty instruction leaves the dialog's own choice as it is.
    static void exportPeriod(TfrmRegisterExport &dialog, const QString &instruction = {})
    {
        control<DateBox>(&dialog, "dteFrom")->setText("01.01.2024");
        control<DateBox>(&dialog, "dteTo")->setText("31.01.2024");
        if (!instruction.isEmpty())
            chooseItem(control<QComboBox>(&dialog, "cmbInstruction"), instruction);
        QTest::mouseClick(control<QPushButton>(&dialog, "btnExport"), Qt::LeftButton);
    }

private slots:
    // Runs before each test and each data row, so every one starts from a freshly filled database
    // and an empty folder. The state is reset first, then pointed at that database and at
    // organization 1; organization 2 also has a January protocol, which must not turn up in the
    // results.
    void init()
    {
        resetProgramState();
        // The proposed file name carries this day: "Реестр_2024-02-01.xml".
        Clock::setFixedNow(QDateTime(QDate(2024, 2, 1), QTime(9, 0)));
        m_db = std::make_unique<TestDatabase>("sqlite", fillOrganization);
        m_files = std::make_unique<QTemporaryDir>();
        AppSetings.DataBasePath = m_db->address();
        AppSetings.Organization.ID = 1;
    }
    void cleanup()
    {
        m_db.reset();
        m_files.reset();
        Clock::setFixedNow(std::nullopt);
    }

    // The incomplete records are listed in one window; writing the complete
    // ones is chosen (its button or Enter), the file named, and what was
    // written told; "Отмена", Escape and the close box write nothing.
    void leavingTheCheck_data()
    {
        // The column names and types must match the QFETCH lines in leavingTheCheck.
        QTest::addColumn<Leave>("leave");
        QTest::addColumn<bool>("written");
        QTest::newRow("Записать полные записи") << clicking("Записать полные записи") << true;
        QTest::newRow("Enter") << pressing(Qt::Key_Return) << true;
        QTest::newRow("Отмена") << clicking("Отмена") << false;
        QTest::newRow("Escape") << pressing(Qt::Key_Escape) << false;
        QTest::newRow("close box") << closeBox << false;
    }
    void leavingTheCheck()
    {
        QFETCH(Leave, leave);
        QFETCH(bool, written);
        ScriptedMessages messages;
        // The file name is ready for the cancelling rows too, so an export that wrongly went on
        // would write a file and be caught.
        messages.answerFileNames({file("январь.xml")});
        ListWindows windows(leave);
        TfrmRegisterExport dialog;

        exportPeriod(dialog);

        QCOMPARE(windows.shown.size(), 1);
        const ShownList &check = windows.shown.first();
        // Protocol 12-ОТ has four examined persons, and 13, 14 and 15 one each, which makes 7; the
        // commission member and the briefing don't count. Less the three incomplete ones, 4
        // remain.
        QCOMPARE(check.summary, QString("Полных записей: 4 из 7."));
        QCOMPARE(check.rows, kJanuaryIncomplete);
        QCOMPARE(check.buttons, (QStringList{"Записать полные записи", "Отмена"}));
        QVERIFY(check.left);
        if (written) {
            QCOMPARE(messages.texts(),
                     QStringList{QString("Записей выгружено: 4.\nФайлы для загрузки в реестр:\n%1")
                                     .arg(QDir::toNativeSeparators(file("январь.xml")))});
            QCOMPARE(messages.proposedNames(), QStringList{"Реестр_2024-02-01.xml"});
            // An id is made of the protocol's and the person's database ids. Person 2 failed the
            // test and is still sent, as p1-2.
            QCOMPARE(outerIdsInFile(file("январь.xml")), (QStringList{"p1-1", "p1-2", "p1-3", "p2-1"}));
        } else {
            QCOMPARE(messages.texts(), QStringList());
            QVERIFY(messages.proposedNames().isEmpty());
            QVERIFY(!QFile::exists(file("январь.xml")));
        }
    }

    // A protocol of forty persons without a number lists all forty, by
    // name; the rows picked are copied for mending, the one complete
    // record written.
    void everyIncompleteRecordIsListedAndCopied()
    {
        // The persons are entered from 40 down to 1, so a list in order of entry would begin with
        // 40.
        addCrowdProtocol(*m_db, 40);
        ScriptedMessages messages;
        messages.answerFileNames({file("17.xml")});
        QString copied;
        ListWindows windows([&copied](QDialog &window) {
            StringGrid *grid = control<StringGrid>(&window, "sgrdList");
            // Row 2 is "Работник 2", as row 0 is the heading. The click and the Shift+click on row
            // 4 pick rows 2 to 4, and the copy is expected to hold their full rows although column
            // 1 was clicked.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(1, 2).center());
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier, grid->cellRect(1, 4).center());
            QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
            copied = QGuiApplication::clipboard()->text();
            clicking("Записать полные записи")(window);
        });
        // The editor's constructor is given no protocol; this global names it, so it is set before
        // the editor is created.
        CurrentProtocolID = kCrowdProtocol;
        TfrmProtocol editor;

        QTest::mouseClick(control<QPushButton>(&editor, "btnRegister"), Qt::LeftButton);

        QCOMPARE(windows.shown.size(), 1);
        const ShownList &check = windows.shown.first();
        QCOMPARE(check.summary, QString("Полных записей: 1 из 41."));
        QCOMPARE(check.rows.size(), 40);
        QCOMPARE(check.rows.first(), (QStringList{"№ 17 от 20.01.2024", "Работник 1 Тестович", kNoNumber}));
        // The numbers in the names are ordered by value: in plain text order "Работник 9" would
        // come last and "Работник 10" second.
        QCOMPARE(check.rows.last(), (QStringList{"№ 17 от 20.01.2024", "Работник 40 Тестович", kNoNumber}));
        QCOMPARE(copied,
                 QString("№ 17 от 20.01.2024\tРаботник 2 Тестович\t%1\n"
                         "№ 17 от 20.01.2024\tРаботник 3 Тестович\t%1\n"
                         "№ 17 от 20.01.2024\tРаботник 4 Тестович\t%1")
                     .arg(kNoNumber));
        QCOMPARE(outerIdsInFile(file("17.xml")), QStringList{"p7-1"});
    }

    // Nothing to write: the window says so and only closes.
    void nothingCompleteWritesNoFile()
    {
        ScriptedMessages messages;
        messages.answerFileNames({file("14.xml")});
        // The same Enter that writes the file in leavingTheCheck must merely close the window
        // here.
        ListWindows windows(pressing(Qt::Key_Return));
        CurrentProtocolID = 3;
        TfrmProtocol editor;

        QTest::mouseClick(control<QPushButton>(&editor, "btnRegister"), Qt::LeftButton);

        QCOMPARE(windows.shown.size(), 1);
        QCOMPARE(windows.shown.first().summary, QString("Полных записей нет: файл не записан."));
        QCOMPARE(windows.shown.first().buttons, QStringList{"Закрыть"});
        QCOMPARE(windows.shown.first().rows, QList<QStringList>{kJanuaryIncomplete.at(1)});
        QVERIFY(windows.shown.first().left);
        QVERIFY(messages.proposedNames().isEmpty());
        QVERIFY(!QFile::exists(file("14.xml")));
    }

    // All complete: no window before the file dialog.
    void oneInstructionsCompleteRecordsGoStraightToTheFile()
    {
        ScriptedMessages messages;
        messages.answerFileNames({file("помощь.xml")});
        // Should a window open after all, Escape would cancel the export, so both the check on
        // `shown` and the one on the file would fail.
        ListWindows windows(pressing(Qt::Key_Escape));
        TfrmRegisterExport dialog;

        exportPeriod(dialog, "Первая помощь");

        QVERIFY(windows.shown.isEmpty());
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().kind, MessageKind::Information);
        QCOMPARE(outerIdsInFile(file("помощь.xml")), QStringList{"p2-1"});
    }

    // The fixture's protocols are dated January and March, so June selects nobody; a message is
    // expected, with no list window.
    void periodWithoutProtocolsIsTold()
    {
        ScriptedMessages messages;
        TfrmRegisterExport dialog;
        control<DateBox>(&dialog, "dteFrom")->setText("01.06.2024");
        control<DateBox>(&dialog, "dteTo")->setText("30.06.2024");
        QTest::mouseClick(control<QPushButton>(&dialog, "btnExport"), Qt::LeftButton);
        QCOMPARE(messages.texts(), QStringList{"Нет проверяемых в выбранных протоколах."});
    }

    // The editor sends its protocol as stored, so an unsaved change is
    // refused and changes nothing.
    void protocolEditorSendsItsStoredProtocol()
    {
        ScriptedMessages messages;
        messages.answerFileNames({file("13.xml")});
        CurrentProtocolID = 2;
        TfrmProtocol editor;
        QTest::mouseClick(control<QPushButton>(&editor, "btnRegister"), Qt::LeftButton);
        QCOMPARE(outerIdsInFile(file("13.xml")), QStringList{"p2-1"});

        // Drops what the first export told, so that the comparison below sees the refusal alone.
        messages.clear();
        control<StringGrid>(&editor, "sgdPersons")->setCell(6, 1, "Удостоверение 9");
        QTest::mouseClick(control<QPushButton>(&editor, "btnRegister"), Qt::LeftButton);
        QCOMPARE(messages.texts(), QStringList{"Протокол не сохранен. В реестр выгружается сохраненный протокол."});
    }

    // The numbers from the register's file land in the protocol rows, as
    // the protocol editor then shows; every line that matches nothing is
    // listed.
    void numbersReadBackShowInTheProtocol()
    {
        QFile csv(file("номера.csv"));
        QVERIFY(csv.open(QIODevice::WriteOnly));
        // The number is written with its dashes and space, while the database holds 11223344595;
        // the two must still match.
        csv.write("112-233-445 95;10.01.2024;12-ОТ;Р-0001\n");
        for (int n = 1; n <= 35; ++n)
            csv.write(QString("05023431600;10.01.2024;%1;Н-%1\n").arg(100 + n).toUtf8());
        // Closing flushes the lines to disk before the dialog reads them.
        csv.close();
        ScriptedMessages messages;
        messages.answerFileNames({csv.fileName()});
        ListWindows windows(closeBox);
        {
            TfrmRegisterExport dialog;
            QTest::mouseClick(control<QPushButton>(&dialog, "btnReadBack"), Qt::LeftButton);
        }
        QCOMPARE(messages.texts(), QStringList());
        QCOMPARE(windows.shown.size(), 1);
        const ShownList &unmatched = windows.shown.first();
        QCOMPARE(unmatched.summary, QString("Заполнено номеров: 1.\nНе сопоставлено: 35."));
        QCOMPARE(unmatched.buttons, QStringList{"Закрыть"});
        QCOMPARE(unmatched.rows.size(), 35);
        QCOMPARE(unmatched.rows.first(),
                 QStringList{"строка 2: 05023431600, протокол № 101 от 10.01.2024, номер Н-101 - не найдена"});
        QCOMPARE(unmatched.rows.last(),
                 QStringList{"строка 36: 05023431600, протокол № 135 от 10.01.2024, номер Н-135 - не найдена"});
        QVERIFY(unmatched.left);

        // The editor is opened after the numbers are read back, so what it shows comes from the
        // stored rows.
        CurrentProtocolID = 1;
        TfrmProtocol editor;
        const StringGrid *persons = control<StringGrid>(&editor, "sgdPersons");
        QCOMPARE(persons->cell(3, 1), QString("Иванов Иван Иванович"));
        QCOMPARE(persons->cell(7, 1), QString("Р-0001"));
        // The next person of the same protocol had no matching line, and the number cell stays
        // empty.
        QCOMPARE(persons->cell(7, 2), QString());
    }
};

ORVEN_TEST_MAIN(TestRegisterWindows)
#include "tst_register_windows.moc"
