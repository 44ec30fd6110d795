#pragma once

// A date box: dd.mm.yyyy typed over a mask, with a calendar button. An
// empty box reads "  .  .    ", as the data layer expects of a blank date.

#include <QDate>
#include <QWidget>

class QCalendarWidget;
class QLineEdit;
class QToolButton;

class DateBox : public QWidget {
    Q_OBJECT

public:
    explicit DateBox(QWidget *parent = nullptr);

    // What the box shows: a typed date, a partly typed one, or the blank text.
    QString text() const;
    // An empty or blank text empties the box.
    void setText(const QString &text);
    void setDate(QDate date);
    bool isBlank() const;
    // No mask: the date is typed as the user writes it ("1.2.2021" as well
    // as "01.02.2021"); an empty box is blank.
    void allowFreeText();

    QLineEdit *lineEdit() const { return m_edit; }

signals:
    void textChanged();
    // Typing ended (focus left or Enter), or a day was picked in the calendar.
    void editingFinished();

protected:
    void changeEvent(QEvent *event) override;

private:
    void pickFromCalendar(QDate date);
    // However a dialog squeezes the box, a whole date stays readable.
    void fitWholeDate();

    QLineEdit *m_edit;
    QToolButton *m_calendarButton;
    QCalendarWidget *m_calendar;
};
