/*
 * Shows a tooltip-style label and takes it down at the user's next move. toggleAt() places and
 * shows it; showEvent() then hangs a filter on the application and hideEvent() takes it off, so
 * events are watched just while the note is up.
 */
#include "popupnote.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>

#include <algorithm>

PopupNote::PopupNote(const QString &richText, QWidget &toggle)
    : QLabel(toggle.window(), Qt::ToolTip), m_toggle(toggle)
{
    setText(richText);
    setWordWrap(true);
    setStyleSheet(QStringLiteral("background: #FFFFDC; border: 1px solid #A0A0A0; padding: 4px;"));
    hide();
}

void PopupNote::toggleAt(QPoint globalPos)
{
    if (isVisible()) {
        hide();
        return;
    }
    placeOnScreen(globalPos);
    show();
}

void PopupNote::placeOnScreen(QPoint globalPos)
{
    // Sizes the label to its text first, as the limits below are worked out from width() and
    // height().
    adjustSize();
    if (const QScreen *screen = QGuiApplication::screenAt(globalPos)) {
        const QRect area = screen->availableGeometry();
        // Only the right and bottom edges limit the point: where the area ends at x = 1919, a note
        // 300 px wide starts at 1619 at the latest.
        globalPos.setX(std::min(globalPos.x(), area.right() - width()));
        globalPos.setY(std::min(globalPos.y(), area.bottom() - height()));
    }
    move(globalPos);
}

// While the note is up, the whole application is watched for the user
// going on.
void PopupNote::showEvent(QShowEvent *event)
{
    QLabel::showEvent(event);
    qApp->installEventFilter(this);
}

void PopupNote::hideEvent(QHideEvent *event)
{
    qApp->removeEventFilter(this);
    QLabel::hideEvent(event);
}

bool PopupNote::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        // The toggle's own click hides the note through toggleAt; a click
        // on the note itself puts it away too.
        auto *widget = qobject_cast<QWidget *>(watched);
        const bool onToggle = widget && (widget == &m_toggle || m_toggle.isAncestorOf(widget));
        if (!onToggle)
            hide();
        break;
    }
    case QEvent::FocusIn:
    case QEvent::WindowDeactivate:
        if (watched != this)
            hide();
        break;
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            hide();
            // Swallowed, so that the same Escape does not also close a dialog behind the note.
            return true;
        }
        break;
    default:
        break;
    }
    return QLabel::eventFilter(watched, event);
}
