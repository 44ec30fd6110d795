#include "compliancechart.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QHorizontalBarSeries>
#include <QValueAxis>

namespace Orven02 {

namespace {

constexpr int kBarHeight = 22; // pixels per bar, room for its caption
constexpr int kFrameHeight = 90; // title, value axis and margins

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
        *shares << summary.counts(*row, instruction).share().value_or(0) * 100;
    }
    auto *series = new QHorizontalBarSeries;
    series->append(shares);
    series->setLabelsVisible(true);
    series->setLabelsFormat(QStringLiteral("@value"));
    series->setLabelsPrecision(3);

    auto *chart = new QChart;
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

int complianceChartHeight(const ComplianceSummary &summary)
{
    return kFrameHeight + kBarHeight * int(summary.topRows().size());
}

} // namespace Orven02
