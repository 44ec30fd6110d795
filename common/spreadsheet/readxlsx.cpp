// Office Open XML workbooks: the ZIP package through libgsf, the first
// sheet's XML streamed row by row until the first empty column A.

#include "readcells.h"
#include "readsheet.h"
#include "readxlsxpackage.h"
#include "readxlsxparts.h"

#include <QDateTime>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>

namespace Spreadsheet {

namespace {

// Column XFD, the last one of a sheet; a reference beyond it counts as the
// column after it, which no reading asks for.
constexpr int kLastColumn = 16383;

// "C12" -> 2: the column letters of a cell reference, from 0.
int columnOf(QStringView reference)
{
    int column = 0;
    for (const QChar c : reference) {
        const char16_t letter = c.toUpper().unicode();
        if (letter < u'A' || letter > u'Z')
            break;
        column = std::min(column * 26 + (letter - u'A' + 1), kLastColumn + 1);
    }
    return column - 1;
}

class SheetReader {
public:
    SheetReader(const XlsxPackage &package, const XlsxWorkbook &workbook, int columns, RowsEnd end)
        : m_package(package)
        , m_workbook(workbook)
        , m_columns(columns)
        , m_end(end)
        , m_xml(package.part(workbook.firstSheet))
    {
    }

    TextRows rows()
    {
        TextRows rows;
        // A row the sheet leaves out is empty, so it ends the reading too.
        int expectedRow = 1;
        while (!m_xml.atEnd()) {
            if (m_xml.readNext() != QXmlStreamReader::StartElement || m_xml.name() != QLatin1String("row"))
                continue;
            const QXmlStreamAttributes attributes = m_xml.attributes();
            const QStringView number = attributes.value(QLatin1String("r"));
            if (!number.isEmpty() && number.toInt() != expectedRow)
                break;
            const QStringList texts = rowTexts();
            if (endsRows(texts, m_end))
                break;
            rows << texts;
            ++expectedRow;
        }
        if (m_xml.hasError())
            m_package.fail(QStringLiteral("часть %1 повреждена: %2").arg(m_workbook.firstSheet, m_xml.errorString()));
        return rows;
    }

private:
    // The reader on a <row> start; leaves it on the row's end.
    QStringList rowTexts()
    {
        QStringList texts;
        texts.resize(m_columns);
        int nextColumn = 0;
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() != QLatin1String("c")) {
                m_xml.skipCurrentElement();
                continue;
            }
            const QXmlStreamAttributes attributes = m_xml.attributes();
            const QStringView reference = attributes.value(QLatin1String("r"));
            const int column = reference.isEmpty() ? nextColumn : columnOf(reference);
            nextColumn = column + 1;
            if (column >= 0 && column < m_columns)
                texts[column] = cellText(attributes);
            else
                m_xml.skipCurrentElement();
        }
        return texts;
    }

    // The reader on a <c> start; leaves it on the cell's end.
    QString cellText(const QXmlStreamAttributes &attributes)
    {
        QString value;
        QString inlineText;
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == QLatin1String("v"))
                value = m_xml.readElementText();
            else if (m_xml.name() == QLatin1String("is"))
                inlineText = readRichText(m_xml);
            else
                m_xml.skipCurrentElement(); // a formula: the cell shows its cached value
        }
        const QStringView type = attributes.value(QLatin1String("t"));
        if (type == QLatin1String("inlineStr"))
            return inlineText;
        if (type == QLatin1String("s"))
            return sharedString(value);
        if ((type.isEmpty() || type == QLatin1String("n")) && !value.isEmpty())
            return shownNumber(value, attributes.value(QLatin1String("s")).toInt());
        if (type == QLatin1String("d")) // an ISO 8601 date, as some writers store dates
            return dateText(QDateTime::fromString(value, Qt::ISODate).date());
        if (type == QLatin1String("b"))
            return booleanText(value == QLatin1String("1"));
        return value; // a formula's text or an error value, as stored
    }

    QString sharedString(const QString &index) const
    {
        bool ok = false;
        const int i = index.toInt(&ok);
        if (!ok || i < 0 || i >= m_workbook.sharedStrings.size())
            m_package.fail(QStringLiteral("ячейка ссылается на несуществующую строку %1").arg(index));
        return m_workbook.sharedStrings.at(i);
    }

    QString shownNumber(const QString &value, int style) const
    {
        bool ok = false;
        const double number = value.toDouble(&ok);
        // Qt reads "inf" and "nan" too, which no sheet stores.
        if (!ok || !std::isfinite(number))
            m_package.fail(QStringLiteral("в ячейке не число: %1").arg(value));
        return NumberFormat::ofStyle(m_workbook.cellFormats, style).shown(number, m_workbook.dates1904);
    }

    const XlsxPackage &m_package;
    const XlsxWorkbook &m_workbook;
    const int m_columns;
    const RowsEnd m_end;
    QXmlStreamReader m_xml;
};

} // namespace

TextRows readXlsxRows(const QString &path, int columns, RowsEnd end)
{
    const XlsxPackage package(path);
    const XlsxWorkbook workbook = readWorkbookParts(package);
    return SheetReader(package, workbook, columns, end).rows();
}

} // namespace Spreadsheet
