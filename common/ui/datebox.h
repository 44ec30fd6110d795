#pragma once

// A date box: a date typed as d.m.yy, d.m.yyyy or dd.mm.yyyy (see
// TypedDate), with a calendar button. Leaving the box, or Enter, shows the
// date as dd.mm.yyyy; a text that is no date is named in a warning and the
// box keeps the focus with what was typed (once: left again unchanged, it
// lets the focus go), and Enter on it never reaches the dialog's default
// button. An empty box is allowed and reads "  .  .    ", as the data layer
// expects of a blank date.

#include <QDate>
#include <QWidget>

#include <initializer_list>

class QCalendarWidget;
class QLineEdit;
class QToolButton;

class DateBox : public QWidget {
    Q_OBJECT

public:
    explicit DateBox(QWidget *parent = nullptr);

    // What the box shows: a date, what is being typed, or the blank text.
    QString text() const;
    // An empty or blank text, or one that could not be typed, empties the box.
    void setText(const QString &text);
    void setDate(QDate date);
    bool isBlank() const;
    // The editor's own first line of the warning about a wrong date
    // ("Не верно введена дата!"); what is wrong follows on the next line.
    void setWrongDateHeading(const QString &heading);

    // True for a blank box or a date, then shown as dd.mm.yyyy. Otherwise
    // warns (unless this very text was just named on leaving the box), gives
    // the box the focus with its text selected and returns false.
    bool checkDate();
    // The same for each box in turn, stopping at the first wrong one.
    static bool checkDates(std::initializer_list<DateBox *> boxes);

    QLineEdit *lineEdit() const { return m_edit; }

signals:
    void textChanged();
    // The box was left (or Enter pressed) blank or with a date, or a day
    // was picked in the calendar.
    void editingFinished();

protected:
    void changeEvent(QEvent *event) override;

private:
    void pickFromCalendar(QDate date);
    bool leave(bool byEnter);
    // However a dialog squeezes the box, a whole date stays readable.
    void fitWholeDate();

    QLineEdit *m_edit;
    QToolButton *m_calendarButton;
    QCalendarWidget *m_calendar;
    QString m_wrongDateHeading;
    QString m_namedWrongText;
    // The warning is being handled: the click that left the box, say on
    // "OK", must not name the same text a second time. Ends once the event
    // loop turns (a real warning box turns it while it is up).
    bool m_namingNow = false;
};
