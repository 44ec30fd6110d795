/*
 * Rewrites SQLite parameter markers as PostgreSQL ones in a single pass, copying quoted stretches
 * unchanged.
 */
#include "pgsqltext.h"

QString pgStatementText(const QString &sqliteText)
{
    QString result;
    result.reserve(sqliteText.size() + 8);
    int highest = 0; // a bare ? takes the number after the highest used so far, as in SQLite
    QChar quote;
    for (qsizetype i = 0; i < sqliteText.size(); ++i) {
        const QChar c = sqliteText.at(i);
        if (!quote.isNull()) {
            // A doubled quote, as in 'it''s', closes the stretch and reopens it at once, so the
            // text comes through whole.
            if (c == quote)
                quote = QChar();
            result += c;
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
            result += c;
            continue;
        }
        if (c != u'?') {
            result += c;
            continue;
        }
        qsizetype end = i + 1;
        while (end < sqliteText.size() && sqliteText.at(end).isDigit())
            ++end;
        // After ?3 a bare ? becomes $4, while a repeated ?1 stays $1.
        const int number = end > i + 1 ? sqliteText.mid(i + 1, end - i - 1).toInt() : highest + 1;
        highest = std::max(highest, number);
        result += QLatin1Char('$') + QString::number(number);
        // Stops one short because the loop's ++i follows.
        i = end - 1;
    }
    return result;
}
