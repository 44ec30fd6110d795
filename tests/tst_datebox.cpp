// The one date box of both programs, typed into as a user does: what it
// shows once left, what it says of a date that is none, and where the
// focus and Enter go.

#include "data/conventions.h"
#include "scriptedmessages.h"
#include "testmain.h"
#include "typing.h"
#include "ui/datebox.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A date box with a field after it and a default "ОК" that Enter presses.
class DateDialog : public QDialog {
public:
    DateDialog()
    {
        date = new DateBox;
        next = new QLineEdit;
        auto *ok = new QPushButton(QStringLiteral("ОК"));
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(date);
        layout->addWidget(next);
        layout->addWidget(ok);
        date->setText(QStringLiteral("15.03.2021"));
    }

    DateBox *date;
    QLineEdit *next;
};

bool shownActive(QDialog &dialog)
{
    dialog.show();
    dialog.activateWindow();
    return QTest::qWaitForWindowActive(&dialog);
}

} // namespace

class TestDateBox : public QObject {
    Q_OBJECT

private slots:
    void leavingShowsTheDateOrNamesWhatIsWrong_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("warning");
        const QString none;
        QTest::newRow("d.m.yy") << "1.2.21" << "01.02.2021" << none;
        QTest::newRow("d.m.yyyy") << "1.2.2021" << "01.02.2021" << none;
        QTest::newRow("dd.mm.yyyy") << "15.03.2021" << "15.03.2021" << none;
        QTest::newRow("yy 29 is 2029") << "31.12.29" << "31.12.2029" << none;
        QTest::newRow("yy 30 is 1930") << "1.1.30" << "01.01.1930" << none;
        QTest::newRow("leap day") << "29.2.24" << "29.02.2024" << none;
        QTest::newRow("digits only") << "01022021" << "01.02.2021" << none;
        QTest::newRow("letters and spaces not taken") << "1а.2 б.21" << "01.02.2021" << none;
        QTest::newRow("no such day") << "31.02.2021" << "31.02.2021" << "31.02.2021 — такой даты нет";
        QTest::newRow("no such day, short") << "31.2.21" << "31.2.21" << "31.02.2021 — такой даты нет";
        QTest::newRow("no such month") << "1.13.2021" << "1.13.2021" << "01.13.2021 — такой даты нет";
        QTest::newRow("year half typed") << "15.03.2" << "15.03.2"
                                         << "\"15.03.2\" - неверная дата (нужен формат дд.мм.гггг)";
        QTest::newRow("no year") << "15.03" << "15.03" << "\"15.03\" - неверная дата (нужен формат дд.мм.гггг)";
        QTest::newRow("emptied") << "" << Conventions::kBlankDateText << none;
    }
    void leavingShowsTheDateOrNamesWhatIsWrong()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, warning);
        const QStringList warnings = warning.isEmpty() ? QStringList() : QStringList{warning};
        for (const Qt::Key leaving : {Qt::Key_Tab, Qt::Key_Return}) {
            ScriptedMessages messages;
            DateDialog dialog;
            QVERIFY(shownActive(dialog));
            QLineEdit *line = dialog.date->lineEdit();
            line->setFocus();
            retype(line, typed);
            QTest::keyClick(line, leaving);
            const char *how = leaving == Qt::Key_Tab ? "Tab" : "Enter";
            QVERIFY2(dialog.date->text() == shown, how);
            QVERIFY2(messages.texts() == warnings, how);
            if (!warning.isEmpty()) {
                // A wrong date keeps the focus, and Enter on it presses no "ОК".
                QVERIFY2(line->hasFocus(), how);
                QVERIFY2(dialog.isVisible(), how);
            } else if (leaving == Qt::Key_Tab) {
                QVERIFY2(dialog.next->hasFocus(), how);
            } else {
                QVERIFY2(dialog.result() == QDialog::Accepted, how);
            }
        }
    }

    // Once named, a wrong date lets the focus go when left again, so the
    // dialog can still be closed; a save asks the box again and is refused.
    void wrongDateIsNamedOnceThenTheSaveIsRefused()
    {
        ScriptedMessages messages;
        DateDialog dialog;
        QVERIFY(shownActive(dialog));
        QLineEdit *line = dialog.date->lineEdit();
        line->setFocus();
        retype(line, "30.2.21");
        QTest::keyClick(line, Qt::Key_Tab);
        QVERIFY(line->hasFocus());
        QCOMPARE(line->selectedText(), QString("30.2.21"));
        QTest::keyClick(line, Qt::Key_Tab);
        QVERIFY(dialog.next->hasFocus());
        QCOMPARE(messages.texts(), QStringList{"30.02.2021 — такой даты нет"});

        dialog.date->setWrongDateHeading("Не верно введена дата!");
        QVERIFY(!DateBox::checkDates({dialog.date}));
        QVERIFY(line->hasFocus());
        QCOMPARE(messages.texts().last(), QString("Не верно введена дата!\n30.02.2021 — такой даты нет"));
        QCOMPARE(dialog.date->text(), QString("30.2.21"));
    }
};

ORVEN_TEST_MAIN(TestDateBox)
#include "tst_datebox.moc"
