/*
 * Measures the texts of a window against the room their controls have and returns one line for
 * each that does not fit. clippedTexts collects the children by kind, passes over those that are
 * hidden or have no width, and hands the rest to the check for their kind. The checks append to
 * one shared list, so an empty result means that none of them found a clipped text. Sizes are read
 * as they stand, so the window should be laid out first.
 */
#include "clippedtexts.h"

#include "ui/textfit.h"

#include <QAbstractButton>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace {

QString describe(const QWidget &control, const QString &text, int needs, int has)
{
    const QString name = control.objectName().isEmpty() ? QString::fromLatin1(control.metaObject()->className())
                                                         : control.objectName();
    return QStringLiteral("%1 \"%2\": needs %3 px, has %4").arg(name, text).arg(needs).arg(has);
}

bool shown(const QWidget &control, const QWidget &window)
{
    // isVisibleTo asks whether the control would show if the window did, so the window itself need
    // not be on screen, while controls on a tab page that is not current are left out.
    return control.isVisibleTo(&window) && control.width() > 0;
}

void checkLabel(const QLabel &label, QStringList &clipped)
{
    if (label.text().isEmpty())
        return;
    // A wrapped text grows downwards, so its height at the present width is compared: a label 40
    // high whose text needs 60 is reported with those two numbers and "(height)".
    if (label.wordWrap()) {
        const int needs = label.heightForWidth(label.width());
        if (needs > label.height())
            clipped << describe(label, label.text(), needs, label.height()) + QStringLiteral(" (height)");
    } else if (label.minimumSizeHint().width() > label.width()) {
        clipped << describe(label, label.text(), label.minimumSizeHint().width(), label.width());
    }
}

// A push button's size hint holds the style's least button width; what
// matters is its text with the button's margin and frame, as the style
// sizes it.
int buttonNeeds(const QAbstractButton &button)
{
    // For check boxes and tool buttons the hint already counts the indicator or icon, so it is
    // used as it is.
    if (!qobject_cast<const QPushButton *>(&button))
        return button.sizeHint().width();
    const QStyle &style = *button.style();
    // TextShowMnemonic leaves the "&" of a shortcut out of the width. A text of 50 with a margin
    // of 8 and a frame of 2 needs 50 + 8 + 2 * 2 = 62.
    return button.fontMetrics().size(Qt::TextShowMnemonic, button.text()).width()
        + style.pixelMetric(QStyle::PM_ButtonMargin) + 2 * style.pixelMetric(QStyle::PM_DefaultFrameWidth);
}

void checkButton(const QAbstractButton &button, QStringList &clipped)
{
    if (!button.text().isEmpty() && buttonNeeds(button) > button.width())
        clipped << describe(button, button.text(), buttonNeeds(button), button.width());
}

// A field whose text the user reads rather than types: it shows it whole.
void checkField(const QLineEdit &field, QStringList &clipped)
{
    const bool readOnly = field.isReadOnly() || !field.isEnabled();
    // Date fields are checked even when they can be edited; other editable fields are skipped,
    // since their text scrolls as the user types.
    const bool date = field.objectName() == QLatin1String("dateText");
    if (!readOnly && !date)
        return;
    // The text as drawn, with any input mask or echo mode applied.
    const QString text = field.displayText();
    const int needs = TextFit::lineEditWidth(field, text);
    if (!text.trimmed().isEmpty() && needs > field.width())
        clipped << describe(field, text, needs, field.width());
}

// A chart draws its captions and numbers as items of its scene, and cuts a
// text that has no room to "..." (or "…").
void checkDrawnTexts(const QGraphicsView &view, QStringList &clipped)
{
    if (!view.scene())
        return;
    // Nothing is measured here: the ending of the text alone decides. Items that are not texts
    // leave the string empty and so never match.
    for (const QGraphicsItem *item : view.scene()->items()) {
        if (!item->isVisible())
            continue;
        QString text;
        if (const auto *rich = dynamic_cast<const QGraphicsTextItem *>(item))
            text = rich->toPlainText();
        else if (const auto *plain = dynamic_cast<const QGraphicsSimpleTextItem *>(item))
            text = plain->text();
        if (text.endsWith(QLatin1String("...")) || text.endsWith(QChar(0x2026)))
            clipped << QStringLiteral("%1 \"%2\": cut short").arg(view.objectName(), text);
    }
}

void checkHeader(const QHeaderView &header, QStringList &clipped)
{
    if (!header.model())
        return;
    // section is the logical index, while the stretched section is the last by position, hence
    // visualIndex in the test below.
    for (int section = 0; section < header.count(); ++section) {
        if (header.isSectionHidden(section) || header.sectionSize(section) == 0)
            continue;
        // The last section stretched over the rest has the room it gets.
        if (header.stretchLastSection() && header.visualIndex(section) == header.count() - 1)
            continue;
        const int needs = TextFit::captionWidth(header, section);
        if (needs > header.sectionSize(section))
            clipped << describe(header, header.model()->headerData(section, header.orientation()).toString(), needs, header.sectionSize(section));
    }
}

} // namespace

QStringList clippedTexts(const QWidget &window)
{
    QStringList clipped;
    for (const QLabel *label : window.findChildren<QLabel *>())
        if (shown(*label, window))
            checkLabel(*label, clipped);
    for (const QAbstractButton *button : window.findChildren<QAbstractButton *>())
        if (shown(*button, window))
            checkButton(*button, clipped);
    for (const QLineEdit *field : window.findChildren<QLineEdit *>())
        if (shown(*field, window))
            checkField(*field, clipped);
    for (const QGraphicsView *view : window.findChildren<QGraphicsView *>())
        if (shown(*view, window))
            checkDrawnTexts(*view, clipped);
    // Row headers are left out; only column captions are measured.
    for (const QHeaderView *header : window.findChildren<QHeaderView *>())
        if (header->orientation() == Qt::Horizontal && shown(*header, window))
            checkHeader(*header, clipped);
    return clipped;
}
