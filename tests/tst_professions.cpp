// The directory of professions: its four modes, the search by the start of
// a title, the deletion and what it hands over to a chooser.

#include "scriptedmessages.h"
#include "structure/mdlprofessions.h"
#include "testmain.h"
#include "typing.h"
#include "tst_structure_fixture.h"
#include "ui/datagrid.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

using namespace Orven02;

namespace {

// The enabled state of the directory's controls, in a fixed order.
QString enabledStates(const TfrmProfessions &book)
{
    QString states;
    for (const QWidget *control : std::initializer_list<const QWidget *>{
             book.txtCode, book.txtTitle, book.memNotes, book.btnSave, book.btnCancel, book.btnOk, book.btnClose,
             book.tbtnNewProfession, book.tbtnEditProfession, book.tbtnDeleteProfession, book.tbtnFindProfession})
        states += control->isEnabled() ? '1' : '0';
    return states;
}

const QString kBrowse = QStringLiteral("00000111111");

void clickRow(DataGrid *grid, int row)
{
    const QRect cell = grid->visualRect(grid->model()->index(row, 2));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

QString shownFields(const TfrmProfessions &book)
{
    return book.txtCode->text() + '|' + book.txtTitle->text() + '|' + book.memNotes->toPlainText();
}

} // namespace

class TestProfessions : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_db = std::make_unique<StructureDatabase>();
        m_db->exec("INSERT INTO tblProfessions (prfCode, prfTitle, prfNote) VALUES "
                   "('18466', 'Слесарь-ремонтник', 'участок 2'), ('19149', 'Токарь', NULL), "
                   "('11442', 'Водитель автомобиля', NULL)");
    }
    void cleanup() { m_db.reset(); }

    void opensInBrowseModeFollowingTheRow()
    {
        TfrmProfessions book;
        QCOMPARE(book.windowTitle(), QString("Справочник профессий и должностей"));
        QCOMPARE(enabledStates(book), kBrowse);
        QCOMPARE(book.dbgProfessions->rowCountLoaded(), 3);
        QCOMPARE(book.dbgProfessions->text(0, "prfTitle"), QString("Водитель автомобиля"));
        QCOMPARE(shownFields(book), QString("11442|Водитель автомобиля|"));

        book.dbgProfessions->setCurrentRowIndex(1);
        QCOMPARE(shownFields(book), QString("18466|Слесарь-ремонтник|участок 2"));
    }

    void editGoesToTheEntryOpenedForEditing()
    {
        // The list is ordered by title: Водитель, Слесарь, Токарь.
        TfrmProfessions book;
        book.show();
        QVERIFY(QTest::qWaitForWindowExposed(&book));
        QTest::mouseClick(book.tbtnEditProfession, Qt::LeftButton);
        book.txtTitle->selectAll();
        typeText(book.txtTitle, "Водитель погрузчика");
        book.dbgProfessions->setFocus();
        QTest::keyClick(book.dbgProfessions, Qt::Key_Down);
        QCOMPARE(book.dbgProfessions->currentRowIndex(), 1);
        QTest::mouseClick(book.btnSave, Qt::LeftButton);

        QCOMPARE(m_db->rows("SELECT prfCode, prfTitle FROM tblProfessions ORDER BY prfID"),
                 (QStringList{"18466|Слесарь-ремонтник", "19149|Токарь", "11442|Водитель погрузчика"}));
        QCOMPARE(enabledStates(book), kBrowse);
    }

    void eachModeEnablesItsControls_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("states");
        QTest::addColumn<QString>("fields");
        QTest::addColumn<QString>("saveCaption");
        QTest::newRow("new") << "tbtnNewProfession" << "11111000000" << "||" << "Сохранить";
        QTest::newRow("edit") << "tbtnEditProfession" << "11111000000" << "11442|Водитель автомобиля|"
                              << "Сохранить";
        QTest::newRow("search") << "tbtnFindProfession" << "01011000000" << "||" << "Найти";
    }
    void eachModeEnablesItsControls()
    {
        QFETCH(QString, button);
        QFETCH(QString, states);
        QFETCH(QString, fields);
        QFETCH(QString, saveCaption);
        TfrmProfessions book;
        book.findChild<QToolButton *>(button)->click();
        QCOMPARE(enabledStates(book), states);
        QCOMPARE(shownFields(book), fields);
        QCOMPARE(book.btnSave->text(), saveCaption);

        book.btnCancel->click();
        QCOMPARE(enabledStates(book), kBrowse);
        QCOMPARE(book.btnSave->text(), QString("Сохранить"));
        QCOMPARE(shownFields(book), QString("11442|Водитель автомобиля|"));
    }

    void newEntryIsWrittenAsTypedAndListedLast_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("note");
        QTest::newRow("every field") << "13450" << "Маляр" << "1 разряд\n2 разряд";
        QTest::newRow("nothing typed is written too") << "" << "" << "";
        QTest::newRow("quote in title") << "" << "Оператор 'ЧПУ'" << "";
    }
    void newEntryIsWrittenAsTypedAndListedLast()
    {
        QFETCH(QString, code);
        QFETCH(QString, title);
        QFETCH(QString, note);
        TfrmProfessions book;
        book.tbtnNewProfession->click();
        book.txtCode->setText(code);
        book.txtTitle->setText(title);
        book.memNotes->setPlainText(note);
        book.btnSave->click();

        const QStringList written =
            m_db->rows("SELECT IFNULL(prfCode, '<null>'), IFNULL(prfTitle, '<null>'), IFNULL(prfNote, '<null>') "
                       "FROM tblProfessions WHERE prfID > 3");
        auto stored = [](const QString &text) { return text.isEmpty() ? QString("<null>") : text; };
        QCOMPARE(written, QStringList{stored(code) + '|' + stored(title) + '|' + stored(note)});
        QCOMPARE(enabledStates(book), kBrowse);
        QCOMPARE(book.dbgProfessions->rowCountLoaded(), 4);
        QCOMPARE(book.dbgProfessions->currentRowIndex(), 3);
        QCOMPARE(book.dbgProfessions->text(3, "prfID"), QString("4"));
        QCOMPARE(shownFields(book), code + '|' + title + '|' + note);
    }

    void editWritesTheCurrentRowOnly()
    {
        TfrmProfessions book;
        book.dbgProfessions->setCurrentRowIndex(2);
        book.tbtnEditProfession->click();
        book.txtTitle->setText("Токарь-универсал");
        book.btnSave->click();

        QCOMPARE(m_db->rows("SELECT prfCode, prfTitle FROM tblProfessions ORDER BY prfID"),
                 (QStringList{"18466|Слесарь-ремонтник", "19149|Токарь-универсал", "11442|Водитель автомобиля"}));
        QCOMPARE(book.dbgProfessions->text(2, "prfTitle"), QString("Токарь-универсал"));
        QCOMPARE(enabledStates(book), kBrowse);
    }

    void gridClickAbandonsTheEditAndShowsTheClickedRow()
    {
        TfrmProfessions book;
        book.show();
        QVERIFY(QTest::qWaitForWindowExposed(&book));
        book.tbtnEditProfession->click();
        book.txtTitle->setText("не будет записано");
        clickRow(book.dbgProfessions, 2);

        QCOMPARE(enabledStates(book), kBrowse);
        QCOMPARE(shownFields(book), QString("19149|Токарь|"));
        QCOMPARE(m_db->integer("SELECT COUNT(*) FROM tblProfessions WHERE prfTitle = 'не будет записано'"), 0);
    }

    void searchFindsTheStartOfATitleIgnoringCase_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("row");
        QTest::newRow("lower case") << "слесарь" << 1;
        QTest::newRow("upper case") << "ТОК" << 2;
        QTest::newRow("whole title") << "Водитель автомобиля" << 0;
        QTest::newRow("middle of a title") << "ремонтник" << -1;
        QTest::newRow("no such title") << "Электрик" << -1;
    }
    void searchFindsTheStartOfATitleIgnoringCase()
    {
        QFETCH(QString, text);
        QFETCH(int, row);
        ScriptedMessages messages;
        TfrmProfessions book;
        book.dbgProfessions->setCurrentRowIndex(2);
        book.tbtnFindProfession->click();
        book.txtTitle->setText(text);
        book.btnSave->click();

        if (row < 0) {
            QCOMPARE(messages.texts(), QStringList{"Запись не найдена!"});
            QCOMPARE(messages.shown().first().kind, MessageKind::Information);
            QCOMPARE(book.dbgProfessions->currentRowIndex(), 2);
        } else {
            QVERIFY(messages.shown().isEmpty());
            QCOMPARE(book.dbgProfessions->currentRowIndex(), row);
        }
        // The search mode lasts until "Отмена", keeping the text searched for.
        QCOMPARE(book.btnSave->text(), QString("Найти"));
        QCOMPARE(book.txtTitle->text(), text);
        QVERIFY(!book.btnOk->isEnabled());
    }

    void deleteAsksAndLeavesThePersonsReference()
    {
        const qint64 division = m_db->division("Цех 1");
        const qint64 turner = m_db->person("Орлов", "Иван", "", division, 2);
        ScriptedMessages messages;
        messages.answerQuestions({false, true});
        TfrmProfessions book;
        book.dbgProfessions->setCurrentRowIndex(2);

        book.tbtnDeleteProfession->click();
        QCOMPARE(messages.texts(), QStringList{"Удалить профессию \"Токарь\"?"});
        QCOMPARE(m_db->integer("SELECT COUNT(*) FROM tblProfessions"), 3);

        book.tbtnDeleteProfession->click();
        QCOMPARE(m_db->rows("SELECT prfTitle FROM tblProfessions ORDER BY prfID"),
                 (QStringList{"Слесарь-ремонтник", "Водитель автомобиля"}));
        QCOMPARE(book.dbgProfessions->rowCountLoaded(), 2);
        QCOMPARE(m_db->integer("SELECT perProfessionID FROM tblPersons WHERE perID = ?1", {turner}), 2);
    }

    void okHandsOverTheHighlightedEntry_data()
    {
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("ОК") << false;
        QTest::newRow("double-click") << true;
    }
    void okHandsOverTheHighlightedEntry()
    {
        QFETCH(bool, doubleClick);
        TfrmProfessions book;
        book.show();
        QVERIFY(QTest::qWaitForWindowExposed(&book));
        book.dbgProfessions->setCurrentRowIndex(1);
        book.tbtnEditProfession->click(); // a double-click leaves the edit first
        if (doubleClick) {
            // A real double-click: the first click, then the double-click event.
            const QRect cell = book.dbgProfessions->visualRect(book.dbgProfessions->model()->index(1, 2));
            QTest::mouseClick(book.dbgProfessions->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(book.dbgProfessions->viewport(), Qt::LeftButton, {}, cell.center());
        } else {
            book.btnCancel->click();
            book.btnOk->click();
        }
        QCOMPARE(book.result(), int(QDialog::Accepted));
        QVERIFY(!book.isVisible());
        QCOMPARE(ChoiceProfession.ID, 1);
        QCOMPARE(ChoiceProfession.Title, QString("Слесарь-ремонтник"));
    }

    void everyOtherCloseHandsOverNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Закрыть") << "button";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("close box") << "close box";
    }
    void everyOtherCloseHandsOverNothing()
    {
        QFETCH(QString, how);
        ChoiceProfession = {7, "Прежняя"};
        TfrmProfessions book;
        book.show();
        QVERIFY(QTest::qWaitForWindowExposed(&book));
        if (how == "button")
            book.btnClose->click();
        else if (how == "escape")
            QTest::keyClick(&book, Qt::Key_Escape);
        else
            book.close();
        QVERIFY(!book.isVisible());
        QCOMPARE(book.result(), int(QDialog::Rejected));
        QCOMPARE(ChoiceProfession.ID, 0);
        QCOMPARE(ChoiceProfession.Title, QString());
    }

    void escapeWhileEditingKeepsTheDirectoryOpen()
    {
        TfrmProfessions book;
        book.show();
        QVERIFY(QTest::qWaitForWindowExposed(&book));
        book.tbtnNewProfession->click();
        QTest::keyClick(&book, Qt::Key_Escape);
        QVERIFY(book.isVisible());
        QVERIFY(book.btnSave->isEnabled());
    }

private:
    std::unique_ptr<StructureDatabase> m_db;
};

ORVEN_TEST_MAIN(TestProfessions)
#include "tst_professions.moc"
