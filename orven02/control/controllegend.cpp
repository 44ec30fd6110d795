/*
 * Builds a single row of sign and meaning pairs: swatches whose fill comes from Deadline, then two
 * sample words in a container of their own. The constructor creates everything once, and
 * afterwards only that container's visibility changes.
 */
#include "controllegend.h"

#include "controltable.h"
#include "deadline.h"

#include "ui/namedcontrol.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace Orven02 {

namespace {

constexpr int kSwatchSize = 14;

// A square of the cell colour; the grid's own background where invalid.
QLabel *swatch(const QColor &colour, const QPalette &palette)
{
    QPixmap square(kSwatchSize, kSwatchSize);
    square.fill(colour.isValid() ? colour : palette.color(QPalette::Base));
    QPainter frame(&square);
    frame.setPen(palette.color(QPalette::Mid));
    // drawRect paints one pixel beyond the width and height it is given, so 13 puts the right and
    // bottom edges on pixel 13, the last of 14.
    frame.drawRect(0, 0, kSwatchSize - 1, kSwatchSize - 1);
    auto *label = new QLabel;
    label->setPixmap(square);
    return label;
}

// A word as the cell shows it, in its colour.
QLabel *cellWord(const QString &word, const QColor &colour)
{
    auto *label = new QLabel(word);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

// The labels arrive without a parent; the layout hands them to the widget it is installed on,
// which then owns them.
void addItem(QHBoxLayout *row, QLabel *sign, const char *name, const QString &meaning)
{
    row->addWidget(sign);
    row->addWidget(named(new QLabel(meaning), name));
    row->addSpacing(12);
}

} // namespace

ControlLegend::ControlLegend(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlControlLegend"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(4);
    const QPalette palette = this->palette();
    // Only the fill follows Deadline; the day ranges in the captions are literal text and must be
    // kept in step by hand.
    addItem(row, swatch(Deadline::backgroundOf(Deadline::Urgency::Urgent), palette), "lblLegendUrgent",
            QStringLiteral("просрочено или до срока 7 дн. и меньше"));
    addItem(row, swatch(Deadline::backgroundOf(Deadline::Urgency::Approaching), palette), "lblLegendApproaching",
            QStringLiteral("до срока от 8 до 30 дн."));
    addItem(row, swatch(Deadline::backgroundOf(Deadline::Urgency::Normal), palette), "lblLegendNormal",
            QStringLiteral("до срока больше 30 дн. или без повторения"));

    // One container for both words lets a single call show or hide them together with their
    // spacing.
    m_professionWords = named(new QWidget, "pnlLegendProfessions");
    auto *words = new QHBoxLayout(m_professionWords);
    words->setContentsMargins(0, 0, 0, 0);
    words->setSpacing(4);
    // Red here and gray below repeat the colours of cellTextColour, so a change there is needed
    // here too.
    addItem(words, cellWord(kNeverPassedText, Qt::red), "lblLegendNeverPassed",
            QStringLiteral("— нужен по профессии, не пройден"));
    addItem(words, cellWord(kNotRequiredText, Qt::gray), "lblLegendNotRequired",
            QStringLiteral("— не нужен по профессии"));
    row->addWidget(m_professionWords);
    row->addStretch();
    // Hidden until setProfessionsShown(true); showing the legend itself does not reveal an
    // explicitly hidden child.
    m_professionWords->hide();
}

void ControlLegend::setProfessionsShown(bool shown)
{
    m_professionWords->setVisible(shown);
}

} // namespace Orven02
