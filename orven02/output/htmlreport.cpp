#include "htmlreport.h"

#include "data/apperror.h"
#include "system/shellservices.h"

#include <QFile>
#include <QSaveFile>

namespace HtmlReport {

namespace {
const QString kLineBreak = QStringLiteral("\r\n");
}

QString readTemplate(const QString &appPath, const QString &name)
{
    const QString path = appPath + QStringLiteral("temples/") + name;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Unable to open file \"%1\"").arg(path));
    QString text = QString::fromUtf8(file.readAll());
    text.replace(kLineBreak, QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines.join(kLineBreak) + kLineBreak;
}

QString replacePlaceholder(const QString &text, const QString &placeholder, const QString &value)
{
    QString result = text;
    return result.replace(placeholder, value, Qt::CaseInsensitive);
}

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

QString genitiveMonth(int month)
{
    static const QStringList names{QStringLiteral("января"),  QStringLiteral("февраля"), QStringLiteral("марта"),
                                   QStringLiteral("апреля"),  QStringLiteral("мая"),     QStringLiteral("июня"),
                                   QStringLiteral("июля"),    QStringLiteral("августа"), QStringLiteral("сентября"),
                                   QStringLiteral("октября"), QStringLiteral("ноября"),  QStringLiteral("декабря")};
    if (month < 1 || month > 12)
        throw AppError(QStringLiteral("Неверный номер месяца: %1").arg(month));
    return names.at(month - 1);
}

QString totalTimeText(int totalMinutes)
{
    if (totalMinutes == 0)
        return QString();
    return QStringLiteral("%1 ч. %2 мин.").arg(totalMinutes / 60).arg(totalMinutes % 60, 2, 10, QLatin1Char('0'));
}

void printPieces(const QString &appPath, const QStringList &pieces)
{
    const QString path = appPath + QStringLiteral("reports/report.html");
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly);
    for (const QString &piece : pieces)
        written = written && file.write((piece + kLineBreak).toUtf8()) >= 0;
    if (!written || !file.commit())
        throw AppError(QStringLiteral("Unable to create file \"%1\"").arg(path));

    const QString program = executablePath(appPath, QStringLiteral("Typeset"));
    if (const int error = ShellServices::instance().startProgram(program, appPath, true))
        throw AppError(QStringLiteral("Failed to execute \"%1\", error code: %2").arg(program).arg(error));
}

} // namespace HtmlReport
