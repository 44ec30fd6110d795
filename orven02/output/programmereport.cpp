#include "programmereport.h"

#include "htmlreport.h"

#include "data/dataset.h"

using namespace HtmlReport;

QList<ProgrammeTopic> programmeTopics(TSqlite3Dataset &dataset, qint64 insID)
{
    dataset.setSQL(QStringLiteral("SELECT * FROM tblThemes WHERE thmInsID = ?1 ORDER BY thmID"), {insID});
    dataset.open();
    QList<ProgrammeTopic> topics;
    for (dataset.first(); !dataset.eof(); dataset.next())
        topics.append({dataset.fieldByName(QStringLiteral("thmTitle")).asString(),
                       dataset.fieldByName(QStringLiteral("thmDescribe")).asString(),
                       dataset.fieldByName(QStringLiteral("thmDuration")).asString()});
    dataset.close();
    return topics;
}

QStringList programmePieces(const QString &appPath, const ProgrammeData &data)
{
    QString header = readTemplate(appPath, QStringLiteral("theme_header.html"));
    QString footer = readTemplate(appPath, QStringLiteral("theme_footer.html"));
    const QString body = readTemplate(appPath, QStringLiteral("theme_body.html"));

    const TOrganization &organization = data.organization;
    header = replacePlaceholder(header, QStringLiteral("$DirPosition"), escaped(organization.DirectorPosition));
    header = replacePlaceholder(header, QStringLiteral("$DirName"), escaped(organization.DirectorName));
    header = replacePlaceholder(header, QStringLiteral("$TitleInstruction"), escaped(data.instructionTitle));
    header = replacePlaceholder(header, QStringLiteral("$TitleOrganization"), escaped(organization.ShortTitle));
    footer = replacePlaceholder(footer, QStringLiteral("$RespPosition"), escaped(organization.ResponsPosition));
    footer = replacePlaceholder(footer, QStringLiteral("$RespName"), escaped(organization.ResponsName));

    QStringList pieces{header};
    int number = 0;
    for (const ProgrammeTopic &topic : data.topics) {
        QString row = replacePlaceholder(body, QStringLiteral("$Num"), QString::number(++number));
        row = replacePlaceholder(row, QStringLiteral("$TitleTheme"), escaped(topic.title));
        row = replacePlaceholder(row, QStringLiteral("$Describe"), escaped(topic.describe));
        row = replacePlaceholder(row, QStringLiteral("$Duration"), escaped(topic.duration));
        pieces << row;
    }
    pieces << QStringLiteral("<td colspan=3 align=\"right\">Общее время</td><td>") + totalTimeText(data.totalMinutes)
                  + QStringLiteral("</td>");
    pieces << footer;
    return pieces;
}
