#include "datebox.h"

#include "data/conventions.h"
#include "data/typeddate.h"
#include "datevalidator.h"
#include "messages.h"
#include "system/clock.h"
#include "textfit.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <QWidgetAction>

#include <functional>
#include <utility>

namespace {

// The typing line of a date box: leaving it or pressing Enter asks the box
// to check what was typed; Enter on a wrong date goes no further, so it
// cannot press the dialog's default button.
class DateLine final : public QLineEdit {
public:
    DateLine(std::function<bool(bool byEnter)> left, QWidget *parent)
        : QLineEdit(parent)
        , m_left(std::move(left))
    {
    }

protected:
    void focusOutEvent(QFocusEvent *event) override
    {
        QLineEdit::focusOutEvent(event);
        // The calendar popping up, another window taken up, or the dialog
        // closing is no leaving of the box.
        const Qt::FocusReason reason = event->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && isVisible())
            m_left(false);
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (enter && !m_left(true)) {
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }

private:
    std::function<bool(bool byEnter)> m_left;
};

} // namespace

DateBox::DateBox(QWidget *parent)
    : QWidget(parent)
{
    m_edit = new DateLine([this](bool byEnter) { return leave(byEnter); }, this);
    m_edit->setObjectName(QStringLiteral("dateText"));
    m_edit->setValidator(new DateValidator(m_edit));
    m_edit->setMaxLength(10);
    fitWholeDate();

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
    // Tab goes from the date on to the next field; the calendar is for the mouse.
    m_calendarButton->setFocusPolicy(Qt::NoFocus);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_calendarButton);
    setFocusProxy(m_edit);

    connect(m_edit, &QLineEdit::textChanged, this, &DateBox::textChanged);
    connect(m_calendar, &QCalendarWidget::clicked, this, &DateBox::pickFromCalendar);
    connect(menu, &QMenu::aboutToShow, this, [this] {
        const QDate typed = TypedDate::read(text()).date;
        m_calendar->setSelectedDate(typed.isValid() ? typed : Clock::today());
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
    return isBlank() ? Conventions::kBlankDateText : m_edit->text();
}

// Only what could be typed: a stored text that is no date at all (the
// order date of a reason with an "@" of its own) leaves the box empty.
void DateBox::setText(const QString &text)
{
    QString typable = Conventions::isBlankDate(text) ? QString() : text;
    int end = int(typable.size());
    if (m_edit->validator()->validate(typable, end) == QValidator::Invalid)
        typable.clear();
    m_edit->setText(typable);
}

void DateBox::setDate(QDate date)
{
    m_edit->setText(Conventions::textFromDate(date));
}

bool DateBox::isBlank() const
{
    return Conventions::isBlankDate(m_edit->text());
}

void DateBox::setWrongDateHeading(const QString &heading)
{
    m_wrongDateHeading = heading;
}

bool DateBox::checkDate()
{
    const TypedDate::Reading reading = TypedDate::read(m_edit->text());
    if (reading.problem.isEmpty()) {
        const QString shown = reading.date.isValid() ? Conventions::textFromDate(reading.date) : QString();
        if (shown != m_edit->text())
            m_edit->setText(shown);
        m_namedWrongText.clear();
        return true;
    }
    // Named when the box was left by this very click, the same text is
    // refused again without a second warning; any later save names it.
    if (m_namingNow && m_edit->text() == m_namedWrongText) {
        m_namedWrongText.clear();
    } else {
        m_namingNow = true;
        QTimer::singleShot(0, this, [this] { m_namingNow = false; });
        Messages::warning(m_wrongDateHeading.isEmpty() ? reading.problem
                                                       : m_wrongDateHeading + QLatin1Char('\n') + reading.problem);
        m_namedWrongText = m_edit->text();
    }
    m_edit->setFocus();
    m_edit->selectAll();
    return false;
}

bool DateBox::checkDates(std::initializer_list<DateBox *> boxes)
{
    for (DateBox *box : boxes) {
        if (!box->checkDate())
            return false;
    }
    return true;
}

bool DateBox::leave(bool byEnter)
{
    if (byEnter) {
        // Enter names a wrong text every time.
        m_namedWrongText.clear();
    } else if (!m_namedWrongText.isEmpty() && m_edit->text() == m_namedWrongText) {
        // Left again unchanged after the warning: the focus may go, so that
        // a click on "Закрыть" is never refused; saving names it again.
        m_namedWrongText.clear();
        return false;
    }
    if (!checkDate())
        return false;
    emit editingFinished();
    return true;
}

void DateBox::pickFromCalendar(QDate date)
{
    setDate(date);
    m_calendarButton->menu()->hide();
    // Setting the text from code does not make the line edit report the end of editing, so a pick
    // reports it here.
    emit editingFinished();
}
