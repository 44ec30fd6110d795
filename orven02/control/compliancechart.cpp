#include "compliancechart.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QFontMetrics>
#include <QHorizontalBarSeries>
#include <QLocale>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace Orven02 {

namespace {

constexpr int kFrameHeight = 90; // title, value axis and margins
constexpr int kFrameWidth = 260; // the bars' room, the axis' padding and the margins
// The chart gives its captions' axis at most two fifths of its width.
constexpr int kAxisShareOfWidth = 40; // per cent
constexpr int kAxisPadding = 24; // beside the captions: the ticks and their padding
constexpr int kChartMargins = 60;
// A caption is drawn whole only where its bar's share of the axis holds the
// caption's line and the axis' padding above and below it; the chart's text
// items stand a few pixels taller than the font's line (small Windows fonts
// most of all), so the bar gets two lines and that padding.
constexpr int kBarLines = 2;
constexpr int kBarPadding = 12;
constexpr double kShareScale = 10.0; // one decimal, as the overview's table shows a share

// The axis keeps one category per distinct text: a division without a title
// is named, and a repeated caption gets zero-width spaces until it is new.
QString distinctCaption(const QString &title, const QStringList &taken)
{
    QString caption = title.isEmpty() ? QStringLiteral("Без названия") : title;
    while (taken.contains(caption))
        caption += QChar(0x200B);
    return caption;
}

} // namespace

QChart *complianceChart(const ComplianceSummary &summary, int instruction)
{
    auto *shares = new QBarSet(QStringLiteral("Доля в срок, %"));
    QStringList titles;
    // A horizontal series draws its first category at the bottom.
    const QVector<int> top = summary.topRows();
    for (auto row = top.crbegin(); row != top.crend(); ++row) {
        titles << distinctCaption(summary.rows().at(*row).title, titles);
        const double percent = summary.counts(*row, instruction).share().value_or(0) * 100;
        *shares << std::round(percent * kShareScale) / kShareScale;
    }
    auto *series = new QHorizontalBarSeries;
    series->append(shares);
    series->setLabelsVisible(true);
    series->setLabelsFormat(QStringLiteral("@value"));
    series->setLabelsPrecision(4); // "100", "54,8": the one decimal kept

    auto *chart = new QChart;
    // A decimal comma, as in the table.
    chart->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    chart->setLocalizeNumbers(true);
    chart->setTitle(QStringLiteral("Доля в срок, %: ") + instructionChoiceText(summary.table(), instruction));
    chart->addSeries(series);
    chart->legend()->hide();
    auto *divisions = new QBarCategoryAxis;
    divisions->append(titles);
    chart->addAxis(divisions, Qt::AlignLeft);
    series->attachAxis(divisions);
    auto *percent = new QValueAxis;
    percent->setRange(0, 100);
    percent->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(percent, Qt::AlignBottom);
    series->attachAxis(percent);
    return chart;
}

QSize complianceChartSize(const ComplianceSummary &summary, const QFont &captionFont)
{
    const QFontMetrics metrics(captionFont);
    int widestCaption = 0;
    for (const int row : summary.topRows())
        widestCaption
            = std::max(widestCaption, metrics.horizontalAdvance(distinctCaption(summary.rows().at(row).title, {})));
    const int barHeight = kBarLines * metrics.height() + kBarPadding;
    const int axisWidth = widestCaption + kAxisPadding;
    const int width = std::max(kFrameWidth + widestCaption, axisWidth * 100 / kAxisShareOfWidth + kChartMargins);
    return {width, kFrameHeight + barHeight * int(summary.topRows().size())};
}

} // namespace Orven02
