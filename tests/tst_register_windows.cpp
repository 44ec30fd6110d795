// The register of trained persons from the windows: the period's file from
// the protocols page and one protocol's from its editor, the box that lists
// the incomplete records, and the numbers read back into the protocols.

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
#include "ui/stringgrid.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

using namespace Orven02;
using namespace RegisterFixture;

namespace {

QStringList outerIdsInFile(const QString &path)
{
    QStringList ids;
    for (const Fields &record : recordsInFile(path))
        ids << record.value("@outerId");
    return ids;
}

const QString kIncomplete = QStringLiteral(
    "Неполных записей: 3 из 7.\n"
    "Без Номера Никакого, протокол № 12-ОТ от 10.01.2024: не указаны ни СНИЛС, ни номер иностранного работника\n"
    "Иванов Иван Иванович, протокол № 14 от 12.01.2024: у инструктажа не указана программа в реестре\n"
    "Иванов Иван Иванович, протокол № 15 от 13.01.2024: протокол не в статусе \"Исполнен\"\n\n"
    "Записать в файл только полные записи (4)?");

} // namespace

class TestRegisterWindows : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<QTemporaryDir> m_files;

    QString file(const QString &name) const { return m_files->filePath(name); }

    static void exportPeriod(TfrmRegisterExport &dialog, const QString &instruction = {})
    {
        control<DateBox>(&dialog, "dteFrom")->setText("01.01.2024");
        control<DateBox>(&dialog, "dteTo")->setText("31.01.2024");
        if (!instruction.isEmpty())
            chooseItem(control<QComboBox>(&dialog, "cmbInstruction"), instruction);
        QTest::mouseClick(control<QPushButton>(&dialog, "btnExport"), Qt::LeftButton);
    }

private slots:
    void init()
    {
        resetProgramState();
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

    // The incomplete records are listed in one box; writing the complete
    // ones is chosen, the file named, and what was written told.
    void periodFileHoldsTheCompleteRecordsOnly()
    {
        ScriptedMessages messages;
        messages.answerChoices({0});
        messages.answerFileNames({file("январь.xml")});
        TfrmRegisterExport dialog;

        exportPeriod(dialog);

        QCOMPARE(messages.texts(),
                 (QStringList{kIncomplete,
                              QString("Записей выгружено: 4.\nФайлы для загрузки в реестр:\n%1")
                                  .arg(QDir::toNativeSeparators(file("январь.xml")))}));
        QCOMPARE(messages.shown().first().buttons, (QStringList{"Записать полные записи", "Отмена"}));
        QCOMPARE(messages.proposedNames(), QStringList{"Реестр_2024-02-01.xml"});
        QCOMPARE(outerIdsInFile(file("январь.xml")), (QStringList{"p1-1", "p1-2", "p1-3", "p2-1"}));
    }

    void cancelledCheckWritesNothing()
    {
        ScriptedMessages messages;
        messages.answerChoices({1});
        messages.answerFileNames({file("январь.xml")});
        TfrmRegisterExport dialog;

        exportPeriod(dialog);

        QCOMPARE(messages.texts(), QStringList{kIncomplete});
        QVERIFY(messages.proposedNames().isEmpty());
        QVERIFY(!QFile::exists(file("январь.xml")));
    }

    // All complete: no box before the file dialog.
    void oneInstructionsCompleteRecordsGoStraightToTheFile()
    {
        ScriptedMessages messages;
        messages.answerFileNames({file("помощь.xml")});
        TfrmRegisterExport dialog;

        exportPeriod(dialog, "Первая помощь");

        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().kind, MessageKind::Information);
        QCOMPARE(outerIdsInFile(file("помощь.xml")), QStringList{"p2-1"});
    }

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

        messages.clear();
        control<StringGrid>(&editor, "sgdPersons")->setCell(6, 1, "Удостоверение 9");
        QTest::mouseClick(control<QPushButton>(&editor, "btnRegister"), Qt::LeftButton);
        QCOMPARE(messages.texts(), QStringList{"Протокол не сохранен. В реестр выгружается сохраненный протокол."});
    }

    // The numbers from the register's file land in the protocol rows, as
    // the protocol editor then shows; the lines that match nothing are told.
    void numbersReadBackShowInTheProtocol()
    {
        QFile csv(file("номера.csv"));
        QVERIFY(csv.open(QIODevice::WriteOnly));
        csv.write("112-233-445 95;10.01.2024;12-ОТ;Р-0001\n05023431600;10.01.2024;99;Р-0002\n");
        csv.close();
        ScriptedMessages messages;
        messages.answerFileNames({csv.fileName()});
        {
            TfrmRegisterExport dialog;
            QTest::mouseClick(control<QPushButton>(&dialog, "btnReadBack"), Qt::LeftButton);
        }
        QCOMPARE(messages.texts(),
                 QStringList{"Заполнено номеров: 1.\nНе сопоставлено: 1.\n"
                             "строка 2: 05023431600, протокол № 99 от 10.01.2024, номер Р-0002 - не найдена"});

        CurrentProtocolID = 1;
        TfrmProtocol editor;
        const StringGrid *persons = control<StringGrid>(&editor, "sgdPersons");
        QCOMPARE(persons->cell(3, 1), QString("Иванов Иван Иванович"));
        QCOMPARE(persons->cell(7, 1), QString("Р-0001"));
        QCOMPARE(persons->cell(7, 2), QString());
    }
};

ORVEN_TEST_MAIN(TestRegisterWindows)
#include "tst_register_windows.moc"
