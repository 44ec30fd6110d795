// A division, a profession and a topic need a name: saving a blank one (or
// one of spaces) is refused with a message, the editor stays open with the
// focus in the name and what else was typed, and nothing is written.

#include "controls.h"
#include "scriptedmessages.h"
#include "testmain.h"
#include "tst_dialog_fixture.h"
#include "typing.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

// Drives three editors through one data-driven test, finding the widgets by object name and
// comparing the table's rows before and after the refused save. Each row names the window, its
// name field, a second field where there is one, the save button, the warning and the query that
// reads the table. ScriptedMessages collects the warning so that the test can check its text and
// kind.
class TestRequiredNames : public QObject {
    Q_OBJECT

    std::unique_ptr<DialogDatabase> m_db;

private slots:
    void init() { m_db = std::make_unique<DialogDatabase>(); }
    void cleanup() { m_db.reset(); }

    void blankNameIsRefused_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("name");
        // Empty for the division, which then skips both typing the second field and checking it.
        QTest::addColumn<QString>("other");
        QTest::addColumn<QString>("save");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QString>("query");
        QTest::newRow("division") << "TfrmDivision"
                                  << "txtTitleDiv"
                                  << ""
                                  << "btnOk"
                                  << "Не указано наименование подразделения!"
                                  << "SELECT divTitle FROM tblDivisions";
        // Joining NULL with || gives NULL in SQL, so IFNULL keeps the title visible for a
        // profession without a code.
        QTest::newRow("profession") << "TfrmProfessions"
                                    << "txtTitle"
                                    << "txtCode"
                                    << "btnSave"
                                    << "Не указано наименование профессии (должности)!"
                                    << "SELECT prfTitle || '/' || IFNULL(prfCode, '') FROM tblProfessions";
        QTest::newRow("topic") << "TfrmThemes"
                               << "txtTitle"
                               << "txtDuration"
                               << "btnOk"
                               << "Не указано название темы!"
                               << "SELECT thmTitle || '/' || thmDuration FROM tblThemes";
    }
    void blankNameIsRefused()
    {
        QFETCH(QString, window);
        QFETCH(QString, name);
        QFETCH(QString, other);
        QFETCH(QString, save);
        QFETCH(QString, warning);
        QFETCH(QString, query);
        ScriptedMessages messages;
        std::unique_ptr<QDialog> dialog = m_db->open(window);
        dialog->show();
        // Keyboard focus needs an active window; without this wait the hasFocus check could fail
        // for no fault of the editor.
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        // The professions window needs its "new" button pressed before anything is typed; the
        // other two are typed into as they open.
        if (auto *book = qobject_cast<TfrmProfessions *>(dialog.get()))
            QTest::mouseClick(book->tbtnNewProfession, Qt::LeftButton);
        const QStringList before = m_db->rows(query);
        if (!other.isEmpty()) {
            auto *field = control<QLineEdit>(dialog.get(), other);
            field->selectAll();
            typeText(field, "45");
        }
        auto *nameField = control<QLineEdit>(dialog.get(), name);
        nameField->setFocus();
        // Selecting first makes the spaces replace whatever name is there instead of adding to it.
        nameField->selectAll();
        typeText(nameField, "   ");
        QTest::mouseClick(control<QPushButton>(dialog.get(), save), Qt::LeftButton);

        QCOMPARE(messages.texts(), QStringList{warning});
        QCOMPARE(messages.shown().first().kind, MessageKind::Warning);
        QVERIFY(dialog->isVisible());
        QVERIFY(nameField->hasFocus());
        QVERIFY(nameField->isEnabled());
        // The refused save must not reset the other input.
        if (!other.isEmpty())
            QCOMPARE(control<QLineEdit>(dialog.get(), other)->text(), QString("45"));
        QCOMPARE(m_db->rows(query), before);
    }
};

ORVEN_TEST_MAIN(TestRequiredNames)
#include "tst_required_names.moc"
