// The protocol list and its filter: what is listed and in which order, the
// commands on the list, and the filter dialog's checks.

#include "protocols/mdlFilterProtocols.h"
#include "protocols/mdlprotocol.h"
#include "protocols/pageprotocols.h"
#include "protocols/protocolfilter.h"
#include "recordingframe.h"
#include "scriptedmessages.h"
#include "testmain.h"
#include "typing.h"
#include "tst_protocol_fixture.h"
#include "ui/datagrid.h"
#include "ui/datebox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

using namespace Orven02;

namespace {

QStringList listed(const PageProtocols &page, const char *field = "prtNum")
{
    QStringList values;
    for (int row = 0; row < page.dbgProtocols->rowCountLoaded(); ++row)
        values << page.dbgProtocols->text(row, QString::fromLatin1(field));
    return values;
}

// The filter dialog closed with OK after the test set its controls.
ScriptedDialogs::Action filtering(std::function<void(TfrmFilterProtocol &)> set)
{
    return [set](QDialog &dialog) {
        auto &filter = static_cast<TfrmFilterProtocol &>(dialog);
        set(filter);
        filter.btnOkClick();
        return filter.result();
    };
}

void check(QCheckBox *box, bool checked)
{
    box->setChecked(checked);
    emit box->clicked(checked);
}

} // namespace

class TestProtocolList : public QObject {
    Q_OBJECT

    std::unique_ptr<ProtocolDatabase> m_db;
    std::unique_ptr<RecordingFrame> m_frame;
    std::unique_ptr<PageProtocols> m_page;
    qint64 m_repeated = 0, m_introductory = 0, m_workshop = 0;

private slots:
    void init()
    {
        m_db = std::make_unique<ProtocolDatabase>();
        m_repeated = m_db->instruction("Повторный");
        m_introductory = m_db->instruction("Вводный");
        m_workshop = m_db->division("Цех 1");
        ProtocolFilter = TFilterProtocol();
        m_frame = std::make_unique<RecordingFrame>();
        m_page = std::make_unique<PageProtocols>(*m_frame);
        m_page->setDatabase(m_db->path());
    }
    void cleanup()
    {
        m_page.reset();
        m_db.reset();
    }

    void listShowsTheOrganizationsProtocolsNewestFirst()
    {
        m_db->protocol("1", "10.01.2021", m_repeated, m_workshop);
        m_db->protocol("2", "05.03.2021", m_introductory, 0, "Очередная");
        m_db->exec("INSERT INTO tblProtocols (prtOrgID, prtNum, prtDate) VALUES (?1, 'чужой', 44300)",
                   {m_db->orgID() + 1});
        QSignalSpy sizing(m_page.get(), &PageProtocols::sizeColumnsRequested);
        m_page->LoadProtocols();
        QCOMPARE(sizing.count(), 1);
        QCOMPARE(listed(*m_page), (QStringList{"2", "1"}));
        QCOMPARE(listed(*m_page, "prtDate"), (QStringList{"05.03.2021", "10.01.2021"}));
        QCOMPARE(listed(*m_page, "TitleInstr"), (QStringList{"Вводный", "Повторный"}));
        QCOMPARE(listed(*m_page, "TitleDiv"), (QStringList{"", "Цех 1"}));
        QVERIFY(!m_page->lblStateFilter->isVisibleTo(m_page.get()));
    }

    void reasonColumnShowsThePartBeforeTheFirstSeparator_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("full") << "Повторный@15.01.2021@7" << "Повторный";
        QTest::newRow("no separator") << "Очередная" << "Очередная";
        QTest::newRow("separator in the reason") << "Целевой@цех@  .  .    @3" << "Целевой";
        QTest::newRow("empty reason") << "@  .  .    @" << "";
    }
    void reasonColumnShowsThePartBeforeTheFirstSeparator()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        m_db->protocol("1", "10.01.2021", m_repeated, m_workshop, stored);
        m_page->LoadProtocols();
        QCOMPARE(listed(*m_page, "fReason"), QStringList{shown});
    }

    void quickInstructionsAreNeverListed_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("unfiltered") << "unfiltered";
        QTest::newRow("filtered") << "filtered";
        QTest::newRow("filter removed") << "filter removed";
    }
    void quickInstructionsAreNeverListed()
    {
        QFETCH(QString, how);
        m_db->protocol("5", "10.01.2021", m_repeated, m_workshop);
        m_db->protocol("инструктаж", "11.01.2021", m_repeated, 0, "Очередная");
        m_db->protocol("пов. инструктаж 3", "12.01.2021", m_repeated, m_workshop);
        ScriptedMessages messages;
        messages.answerQuestions({true});
        ScriptedDialogs dialogs;
        dialogs.then(filtering([](TfrmFilterProtocol &filter) {
            check(filter.chkInstructions, true);
            filter.cmbInstructions->setCurrentIndex(filter.cmbInstructions->findText("Повторный"));
        }));
        if (how != "unfiltered")
            m_page->tbtnSetFilterClick();
        if (how == "filter removed")
            m_page->tbtnDeleteFilterClick();
        m_page->LoadProtocols();
        QCOMPARE(listed(*m_page), QStringList{"5"});
        QCOMPARE(m_page->lblStateFilter->isVisibleTo(m_page.get()), how == "filtered");
    }

    void dateFilterIncludesBothEnds()
    {
        for (const char *date : {"31.12.2020", "01.01.2021", "15.01.2021", "31.01.2021", "01.02.2021"})
            m_db->protocol(date, date, m_repeated, m_workshop);
        ScriptedDialogs dialogs;
        dialogs.then(filtering([](TfrmFilterProtocol &filter) {
            check(filter.chkDate, true);
            filter.dteStartDate->setText("01.01.2021");
            filter.dteEndDate->setText("31.01.2021");
        }));
        m_page->tbtnSetFilterClick();
        QCOMPARE(listed(*m_page), (QStringList{"31.01.2021", "15.01.2021", "01.01.2021"}));
        QVERIFY(m_page->ProtocolFilterOn);
        QVERIFY(m_page->lblStateFilter->isVisibleTo(m_page.get()));
        QCOMPARE(ProtocolFilter.StartDate, QString("01.01.2021"));
        QCOMPARE(m_frame->statuses, (QStringList{"Настройка фильтра протоколов...", "Готово"}));
    }

    void typedPeriodFiltersTheList_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("refused");
        const QStringList february{"28.02.2021", "01.02.2021"};
        QTest::newRow("short day and month") << "1.2.2021" << "28.2.2021" << february << false;
        QTest::newRow("two digits") << "01.02.2021" << "28.02.2021" << february << false;
        QTest::newRow("mixed") << "1.02.2021" << "28.2.2021" << february << false;
        QTest::newRow("one day") << "31.1.2021" << "31.1.2021" << QStringList{"31.01.2021"} << false;
        QTest::newRow("no such month") << "1.13.2021" << "28.2.2021" << QStringList() << true;
        QTest::newRow("not a date") << "вчера" << "28.2.2021" << QStringList() << true;
    }
    void typedPeriodFiltersTheList()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QStringList, shown);
        QFETCH(bool, refused);
        for (const char *date : {"31.01.2021", "01.02.2021", "28.02.2021", "01.03.2021"})
            m_db->protocol(date, date, m_repeated, m_workshop);
        m_page->LoadProtocols();
        const QStringList unfiltered = listed(*m_page);
        ScriptedMessages messages;
        ScriptedDialogs dialogs;
        bool exposed = false;
        bool stayedOpen = false;
        QStringList typed;
        dialogs.then([&](QDialog &dialog) {
            auto &filter = static_cast<TfrmFilterProtocol &>(dialog);
            filter.show();
            exposed = QTest::qWaitForWindowExposed(&filter);
            check(filter.chkDate, true);
            for (const auto &[box, text] : {std::pair{filter.dteStartDate, start}, std::pair{filter.dteEndDate, end}}) {
                QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
                typeText(box->lineEdit(), text);
                typed << box->text();
            }
            QTest::mouseClick(filter.btnOk, Qt::LeftButton);
            stayedOpen = filter.isVisible();
            return filter.result();
        });
        m_page->tbtnSetFilterClick();
        QVERIFY(exposed);
        QCOMPARE(typed, (QStringList{start, end}));
        QCOMPARE(stayedOpen, refused);
        QCOMPARE(messages.shown().size(), refused ? 1 : 0);
        QCOMPARE(listed(*m_page), refused ? unfiltered : shown);
        QCOMPARE(m_page->ProtocolFilterOn, !refused);
    }

    void filterCombinesItsCriteria()
    {
        const qint64 other = m_db->division("Цех 2");
        m_db->protocol("a", "10.01.2021", m_repeated, m_workshop);
        m_db->protocol("b", "11.01.2021", m_repeated, other);
        m_db->protocol("c", "12.01.2021", m_introductory, m_workshop);
        m_db->protocol("d", "13.01.2021", m_repeated, m_workshop, "Повторный@  .  .    @", "Запланирован");
        ScriptedDialogs dialogs;
        dialogs.then(filtering([](TfrmFilterProtocol &filter) {
            check(filter.chkInstructions, true);
            filter.cmbInstructions->setCurrentIndex(filter.cmbInstructions->findText("Повторный"));
            check(filter.chkDivisions, true);
            filter.cmbDivisions->setCurrentIndex(filter.cmbDivisions->findText("Цех 1"));
            check(filter.chkStatus, true);
            filter.cmbStatus->setCurrentIndex(filter.cmbStatus->findText("Исполнен"));
        }));
        m_page->tbtnSetFilterClick();
        QCOMPARE(listed(*m_page), QStringList{"a"});
    }

    void filterDialogReopensWithTheLastCriteria()
    {
        ProtocolFilter = {true, "01.01.2021", "31.01.2021", true, QString::number(m_repeated), false, {}, true,
                          "Запланирован"};
        TfrmFilterProtocol filter;
        QVERIFY(filter.chkDate->isChecked());
        QCOMPARE(filter.dteEndDate->text(), QString("31.01.2021"));
        QCOMPARE(filter.cmbInstructions->currentText(), QString("Повторный"));
        QVERIFY(!filter.cmbDivisions->isEnabled());
        QCOMPARE(filter.cmbDivisions->currentIndex(), -1);
        QCOMPARE(filter.cmbStatus->currentText(), QString("Запланирован"));

        check(filter.chkDate, false);
        QVERIFY(!filter.dteStartDate->isEnabled());
        QCOMPARE(filter.dteStartDate->text(), QString());
    }

    void everyBoxClearedMeansUnfiltered()
    {
        m_db->protocol("1", "10.01.2021", m_repeated, m_workshop);
        m_db->protocol("2", "10.02.2021", m_introductory, m_workshop);
        ProtocolFilter = {true, "01.01.2021", "31.01.2021", true, QString::number(m_repeated), false, {}, false, {}};
        ScriptedDialogs dialogs;
        dialogs.then(filtering([](TfrmFilterProtocol &) {}));
        dialogs.then(filtering([](TfrmFilterProtocol &filter) {
            check(filter.chkDate, false);
            check(filter.chkInstructions, false);
        }));
        m_page->tbtnSetFilterClick();
        QCOMPARE(listed(*m_page), QStringList{"1"});
        m_page->tbtnSetFilterClick();
        QCOMPARE(listed(*m_page), (QStringList{"2", "1"}));
        QVERIFY(!m_page->ProtocolFilterOn);
        QVERIFY(!m_page->lblStateFilter->isVisibleTo(m_page.get()));
    }

    void missingCriteriaAreNamedTogether()
    {
        ScriptedMessages messages;
        TfrmFilterProtocol filter;
        for (QCheckBox *box : {filter.chkDate, filter.chkInstructions, filter.chkDivisions, filter.chkStatus})
            check(box, true);
        filter.btnOkClick();
        QCOMPARE(messages.texts(), QStringList{"Не верно заданы даты начала (конца) периода.\r\n"
                                               "Не указан инструктаж (обучение).\r\n"
                                               "Не указано подразделение.\r\n"
                                               "Не указан статус документа.\r\n"});
        QCOMPARE(filter.result(), 0);
    }

    void dateThatIsNoDateKeepsTheDialogAndTheList()
    {
        m_db->protocol("1", "10.01.2021", m_repeated, m_workshop);
        ScriptedMessages messages;
        TfrmFilterProtocol filter;
        filter.show();
        QVERIFY(QTest::qWaitForWindowExposed(&filter));
        check(filter.chkDate, true);
        filter.dteStartDate->setText("01.13.2021");
        filter.dteEndDate->setText("31.01.2021");
        QTest::mouseClick(filter.btnOk, Qt::LeftButton);
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().kind, MessageKind::Error);
        QVERIFY(messages.texts().first().contains("01.13.2021"));
        QVERIFY(filter.isVisible());
        QCOMPARE(filter.result(), 0);
        QVERIFY(!ProtocolFilter.ByDate);
    }

    void resetFilterListsEverythingAndKeepsTheCriteria()
    {
        m_db->protocol("1", "10.01.2021", m_repeated, m_workshop);
        m_db->protocol("2", "10.02.2021", m_introductory, m_workshop);
        ScriptedDialogs dialogs;
        dialogs.then(filtering([](TfrmFilterProtocol &filter) {
            check(filter.chkInstructions, true);
            filter.cmbInstructions->setCurrentIndex(filter.cmbInstructions->findText("Вводный"));
        }));
        m_page->tbtnSetFilterClick();
        QCOMPARE(listed(*m_page), QStringList{"2"});
        m_page->resetFilter();
        m_page->LoadProtocols();
        QCOMPARE(listed(*m_page), (QStringList{"2", "1"}));
        QVERIFY(!m_page->lblStateFilter->isVisibleTo(m_page.get()));
        QVERIFY(ProtocolFilter.ByInstruction);
    }

    void editingReselectsTheSameRowPosition()
    {
        for (const char *date : {"01.01.2021", "02.01.2021", "03.01.2021", "04.01.2021"})
            m_db->protocol(date, date, m_repeated, m_workshop);
        m_db->item(m_db->integer("SELECT prtID FROM tblProtocols WHERE prtNum = '02.01.2021'"),
                   m_db->person("Иванов", "Иван", "", m_workshop), false, "", "Сдано");
        m_page->LoadProtocols();
        m_page->dbgProtocols->setCurrentRowIndex(2); // 02.01.2021
        ScriptedDialogs dialogs;
        dialogs.then([](QDialog &dialog) {
            auto &editor = static_cast<TfrmProtocol &>(dialog);
            editor.dtpDateProtocol->setText("05.01.2021"); // now the newest
            editor.btnOkClick();
            return editor.result();
        });
        m_page->tbtnEditProtocolClick();
        QCOMPARE(dialogs.opened(), QStringList{"frmProtocol"});
        QCOMPARE(listed(*m_page), (QStringList{"02.01.2021", "04.01.2021", "03.01.2021", "01.01.2021"}));
        QCOMPARE(m_page->dbgProtocols->currentRowIndex(), 2);
        QCOMPARE(m_frame->statuses.last(), QString("Готово"));
    }

    void newAndCopyOpenTheEditorInTheirModes()
    {
        m_db->protocol("1", "01.01.2021", m_repeated, m_workshop);
        m_page->LoadProtocols();
        QStringList opened;
        ScriptedDialogs dialogs;
        for (int open = 0; open < 2; ++open)
            dialogs.then([&opened](QDialog &dialog) {
                auto &editor = static_cast<TfrmProtocol &>(dialog);
                opened << editor.windowTitle() + "|" + editor.txtNumProtocol->text() + "|"
                              + editor.cmbInstruction->currentText();
                return int(QDialog::Rejected);
            });
        m_page->tbntNewProtocolClick();
        m_page->tbntCopyProtocolClick();
        QCOMPARE(opened, (QStringList{"Создать протокол||Вводный", "Создать протокол||Повторный"}));
        QCOMPARE(m_frame->statuses, (QStringList{"Добавить протокол...", "Готово", "Создать протокол на основе...",
                                                 "Готово"}));
    }

    void emptyListOrNoOrganizationDoesNothing()
    {
        ScriptedDialogs dialogs;
        ScriptedMessages messages;
        m_page->LoadProtocols();
        m_page->tbtnEditProtocolClick();
        m_page->tbntCopyProtocolClick();
        m_page->tbtnDeleteProtocolClick();
        AppSetings.Organization.ID = 0;
        m_page->tbntNewProtocolClick();
        QVERIFY(dialogs.opened().isEmpty());
        QVERIFY(messages.shown().isEmpty());
        QVERIFY(m_frame->statuses.isEmpty());
    }

    void deletingRemovesTheProtocolWithItsRowsInPlace_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void deletingRemovesTheProtocolWithItsRowsInPlace()
    {
        QFETCH(bool, answer);
        const qint64 person = m_db->person("Иванов", "Иван", "", m_workshop);
        const qint64 kept = m_db->protocol("4", "01.01.2021", m_repeated, m_workshop);
        const qint64 doomed = m_db->protocol("5", "10.01.2021", m_repeated, m_workshop);
        m_db->item(kept, person, false, "", "Сдано");
        m_db->item(doomed, person, false, "", "Сдано");
        m_db->item(doomed, person, true, "Мастер");
        m_page->LoadProtocols();
        ScriptedMessages messages;
        messages.answerQuestions({answer});
        m_page->dbgProtocols->setCurrentRowIndex(0);
        m_page->tbtnDeleteProtocolClick();

        QCOMPARE(messages.texts(), QStringList{"Удалить протокол № 5 от 10.01.2021?"});
        QCOMPARE(m_frame->statuses, (QStringList{"Удаление протокола...", "Готово"}));
        QCOMPARE(listed(*m_page), answer ? QStringList{"4"} : (QStringList{"5", "4"}));
        QCOMPARE(m_db->integer("SELECT COUNT(*) FROM tblProtocols WHERE prtID = ?1", {doomed}), answer ? 0 : 1);
        QCOMPARE(m_db->integer("SELECT COUNT(*) FROM tblItemsProtocols WHERE itprIDProtocol = ?1", {doomed}),
                 answer ? 0 : 2);
        QCOMPARE(m_db->items(kept).size(), 1);
    }

    // The database refuses the protocol after its rows went: both stay.
    void refusedDeletionKeepsTheProtocolWithItsRows()
    {
        const qint64 person = m_db->person("Иванов", "Иван", "", m_workshop);
        const qint64 kept = m_db->protocol("5", "10.01.2021", m_repeated, m_workshop);
        m_db->item(kept, person, false, "", "Сдано");
        m_db->item(kept, person, true, "Мастер");
        m_db->exec("CREATE TRIGGER keepProtocols BEFORE DELETE ON tblProtocols "
                   "BEGIN SELECT RAISE(ABORT, 'протокол нельзя удалить'); END");
        m_page->LoadProtocols();
        ScriptedMessages messages;
        messages.answerQuestions({true});
        m_page->dbgProtocols->setCurrentRowIndex(0);
        m_page->tbtnDeleteProtocol->click();

        QCOMPARE(messages.shown().size(), 2);
        QCOMPARE(messages.shown().at(1).kind, MessageKind::Error);
        QVERIFY2(messages.shown().at(1).text.contains("протокол нельзя удалить"), qPrintable(messages.shown().at(1).text));
        QCOMPARE(m_frame->statuses, (QStringList{"Удаление протокола...", "Готово"}));
        QCOMPARE(m_db->integer("SELECT COUNT(*) FROM tblProtocols WHERE prtID = ?1", {kept}), 1);
        QCOMPARE(m_db->integer("SELECT COUNT(*) FROM tblItemsProtocols WHERE itprIDProtocol = ?1", {kept}), 2);
        QCOMPARE(listed(*m_page), QStringList{"5"});
    }
};

ORVEN_TEST_MAIN(TestProtocolList)
#include "tst_protocol_list.moc"
