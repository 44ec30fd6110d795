#include "columnwidths.h"

#include "csslength.h"
#include "texttables.h"

#include <QList>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextTable>

#include <algorithm>

namespace {

// The length a <col>'s style attribute gives its width; none when it gives none.
std::optional<double> widthOf(const QString &attributes)
{
    static const QRegularExpression style(QStringLiteral("\\bstyle\\s*=\\s*\"([^\"]*)\""),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression width(QStringLiteral("(?:^|;)\\s*width\\s*:\\s*([^;]*)"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch declaration = width.match(style.match(attributes).captured(1));
    if (!declaration.hasMatch())
        return std::nullopt;
    return millimetresOf(declaration.captured(1).trimmed().toLower());
}

struct StatedWidths {
    QList<std::optional<double>> columns; // millimetres, one a <col>
    bool rowsBegun = false; // a <col> after the first row is none of the table's
};

// Each table's <col> widths, the tables in the order the page opens them.
QList<StatedWidths> statedWidthsOf(const QString &html)
{
    static const QRegularExpression comment(QStringLiteral("<!--.*?-->"),
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tag(QStringLiteral("<(/?)(table|col|tr)\\b([^>]*)>"),
                                        QRegularExpression::CaseInsensitiveOption);
    QList<StatedWidths> tables;
    QList<qsizetype> open; // the tables the tag is in, innermost last
    for (const QRegularExpressionMatch &match : tag.globalMatch(QString(html).remove(comment))) {
        const bool closing = !match.capturedView(1).isEmpty();
        const QString name = match.captured(2).toLower();
        if (name == QLatin1StringView("table")) {
            if (!closing) {
                open << tables.size();
                tables.append(StatedWidths{});
            } else if (!open.isEmpty()) {
                open.removeLast();
            }
        } else if (!open.isEmpty() && !closing) {
            StatedWidths &table = tables[open.last()];
            if (name == QLatin1StringView("tr"))
                table.rowsBegun = true;
            else if (!table.rowsBegun)
                table.columns << widthOf(match.captured(3));
        }
    }
    return tables;
}

// The widths as shares of the table's; none unless each column has a length.
std::optional<QList<QTextLength>> sharesOf(const StatedWidths &stated, int columns)
{
    if (stated.columns.size() != columns)
        return std::nullopt;
    double total = 0;
    for (const std::optional<double> &width : stated.columns) {
        if (!width)
            return std::nullopt;
        total += *width;
    }
    if (total <= 0)
        return std::nullopt;
    QList<QTextLength> shares;
    for (const std::optional<double> &width : stated.columns)
        shares << QTextLength(QTextLength::PercentageLength, 100 * *width / total);
    return shares;
}

} // namespace

void applyColumnWidths(QTextDocument &document, const QString &html)
{
    const QList<StatedWidths> stated = statedWidthsOf(html);
    const QList<QTextTable *> tables = tablesIn(document.rootFrame());
    // Qt makes no table of one without cells; the count of columns keeps
    // the widths of one table from going to another in most such pages.
    for (qsizetype index = 0; index < std::min(stated.size(), tables.size()); ++index) {
        QTextTable *table = tables.at(index);
        if (const std::optional<QList<QTextLength>> shares = sharesOf(stated.at(index), table->columns())) {
            QTextTableFormat format = table->format();
            format.setColumnWidthConstraints(*shares);
            table->setFormat(format);
        }
    }
}
