/*
 * Joins a line edit and a pop-up calendar into one date field whose value is simply the text in
 * the line edit. Typing, setText(), setDate() and a picked day all end up there, and the line
 * edit's signals are passed on as the box's own. Conventions turns text into a date and back.
 */
#include "datebox.h"

#include "data/apperror.h"
#include "data/conventions.h"
#include "system/clock.h"
#include "textfit.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QWidgetAction>

DateBox::DateBox(QWidget *parent)
    : QWidget(parent)
{
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("dateText"));
    // The space after the semicolon is the mask's blank character: with only the day 01 typed the
    // box reads "01.  .    ".
    m_edit->setInputMask(QStringLiteral("99.99.9999; "));
    m_edit->setMaxLength(10);
    fitWholeDate();

    // Created without a parent; the widget action takes ownership in setDefaultWidget().
    m_calendar = new QCalendarWidget;
    m_calendar->setGridVisible(true);
    auto *menu = new QMenu(this);
    auto *calendarAction = new QWidgetAction(menu);
    calendarAction->setDefaultWidget(m_calendar);
    menu->addAction(calendarAction);

    m_calendarButton = new QToolButton(this);
    m_calendarButton->setObjectName(QStringLiteral("calendarButton"));
    m_calendarButton->setText(QStringLiteral("▾"));
    m_calendarButton->setMenu(menu);
    m_calendarButton->setPopupMode(QToolButton::InstantPopup);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_calendarButton);
    setFocusProxy(m_edit);

    connect(m_edit, &QLineEdit::textChanged, this, &DateBox::textChanged);
    connect(m_edit, &QLineEdit::editingFinished, this, &DateBox::editingFinished);
    connect(m_calendar, &QCalendarWidget::clicked, this, &DateBox::pickFromCalendar);
    // Set at each opening, as the text may have changed since. Text that gives no date raises
    // AppError, and the calendar then starts at today.
    connect(menu, &QMenu::aboutToShow, this, [this] {
        try {
            m_calendar->setSelectedDate(Conventions::dateFromText(text()));
        } catch (const AppError &) {
            m_calendar->setSelectedDate(Clock::today());
        }
    });
}

void DateBox::fitWholeDate()
{
    m_edit->setMinimumWidth(TextFit::lineEditWidth(*m_edit, QStringLiteral("00.00.0000")));
}

void DateBox::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The minimum width is measured with the current font and style, so a change of either makes
    // it out of date.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitWholeDate();
}

QString DateBox::text() const
{
    // QLineEdit::text() would leave out the mask's blanks and give ".." for an empty box.
    return m_edit->displayText();
}

void DateBox::setText(const QString &text)
{
    m_edit->setText(Conventions::isBlankDate(text) ? QString() : text);
}

void DateBox::setDate(QDate date)
{
    m_edit->setText(Conventions::textFromDate(date));
}

bool DateBox::isBlank() const
{
    return Conventions::isBlankDate(text());
}

void DateBox::allowFreeText()
{
    // Without the mask no dots or blanks are supplied, so an empty box reads as an empty string.
    m_edit->setInputMask(QString());
}

void DateBox::pickFromCalendar(QDate date)
{
    setDate(date);
    m_calendarButton->menu()->hide();
    // Setting the text from code does not make the line edit report the end of editing, so a pick
    // reports it here.
    emit editingFinished();
}
