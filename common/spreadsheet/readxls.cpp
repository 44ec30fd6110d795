// Excel 97-2003 workbooks: the "Workbook" stream of the OLE2 file through
// libgsf, its BIFF8 records read here. Cells give the text the sheet shows:
// numbers by their cell's number format, formulas by the value Excel or
// LibreOffice stored with them.

#include "biffrecords.h"
#include "gsfinput.h"
#include "readcells.h"
#include "readsheet.h"
#include "xlsworkbook.h"

#include <QFile>
#include <QScopeGuard>

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace Spreadsheet {

namespace {

namespace Record {
constexpr quint16 Number = 0x0203;
constexpr quint16 Rk = 0x027E;
constexpr quint16 MulRk = 0x00BD;
constexpr quint16 LabelSst = 0x00FD;
constexpr quint16 Label = 0x0204;
constexpr quint16 RString = 0x00D6;
constexpr quint16 BoolErr = 0x0205;
constexpr quint16 Formula = 0x0006;
// Not a cell of its own, so isCell() leaves it out: it brings the text of a formula read before
// it.
constexpr quint16 String = 0x0207;
} // namespace Record

// What a formula's stored value is when its last two bytes are 0xFFFF.
enum FormulaResult : quint8 { ResultText = 0, ResultBoolean = 1, ResultError = 2, ResultEmptyText = 3 };

// Every OLE2 compound file, and so every Excel 97-2003 workbook, starts so.
bool isCompoundFile(const QString &path)
{
    // A file that cannot be opened, or is shorter than the signature, also gives false.
    static const QByteArray signature = QByteArray::fromHex("d0cf11e0a1b11ae1");
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(signature.size()) == signature;
}

// Copes with one level of the container only: the stream is looked up by name at its top. The
// guards release the stream before the container, in reverse order of their creation, on return
// and on a throw alike.
QByteArray workbookStream(const QString &path)
{
    GsfInput *file = openFileInput(path);
    GError *error = nullptr;
    GsfInfile *container = gsf_infile_msole_new(file, &error);
    g_object_unref(file); // the container keeps its own reference
    if (!container)
        throw unreadableFile(path, QStringLiteral("книга Excel 97-2003 (.xls) повреждена: %1").arg(messageOf(error)));
    const auto closeContainer = qScopeGuard([container] { g_object_unref(container); });
    GsfInput *stream = gsf_infile_child_by_name(container, "Workbook");
    if (!stream) {
        // Workbooks from before Excel 97 name their stream "Book"; telling them apart gives the
        // user a more useful reason than "no workbook".
        if (GsfInput *older = gsf_infile_child_by_name(container, "Book")) {
            g_object_unref(older);
            throw unreadableFile(path, olderExcelFormat());
        }
        throw unreadableFile(path, QStringLiteral("это не книга Excel 97-2003 (.xls): в файле нет книги"));
    }
    const auto closeStream = qScopeGuard([stream] { g_object_unref(stream); });
    return readWholeMember(stream, QStringLiteral("Workbook"), path);
}

// An RK number: 30 bits of an integer or of a double's high half, perhaps
// multiplied by 100.
double rkValue(quint32 rk)
{
    // Bit 1 chooses the integer form and bit 0 the division by 100. 0xC0E7 has both set: shifted
    // right by two it is 12345, so the value is 123.45. The shift is on a signed number so that
    // negatives stay negative.
    double value;
    if (rk & 0x02) {
        value = double(qint32(rk) >> 2);
    } else {
        // Without bit 1 the upper 30 bits are the top of a double and the rest is zero: 0x3FF00000
        // gives 1.0, and 0x3FF00001 gives 0.01.
        const quint64 bits = quint64(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return rk & 0x01 ? value / 100 : value;
}

// Must agree with readCell(): a type added here needs its branch there, and one handled there but
// not listed here is never reached.
bool isCell(quint16 type)
{
    static constexpr quint16 kCells[] = {Record::Number, Record::Rk,      Record::MulRk,   Record::LabelSst,
                                         Record::Label,  Record::RString, Record::BoolErr, Record::Formula};
    return std::find(std::begin(kCells), std::end(kCells), type) != std::end(kCells);
}

QString errorText(quint8 code)
{
    switch (code) {
    case 0x00: return QStringLiteral("#NULL!");
    case 0x07: return QStringLiteral("#DIV/0!");
    case 0x0F: return QStringLiteral("#VALUE!");
    case 0x17: return QStringLiteral("#REF!");
    case 0x1D: return QStringLiteral("#NAME?");
    case 0x24: return QStringLiteral("#NUM!");
    // Covers the code of #N/A itself as well as unknown ones.
    default: return QStringLiteral("#N/A");
    }
}

class SheetCells {
public:
    // Keeps a reference to the workbook, which must outlive this object. read() fills the rows and
    // rows() then hands them out.
    SheetCells(const XlsWorkbook &workbook, int columns)
        : m_workbook(workbook), m_columns(columns)
    {
    }

    void read(QByteArrayView stream)
    {
        // The sheet's records start at an offset into the same stream that the workbook data was
        // read from.
        BiffRecords records(stream, m_workbook.firstSheet);
        BiffRecord record;
        if (!records.next(record) || record.type != XlsType::Bof)
            throw BiffDamage{QStringLiteral("нет начала листа")};
        // Charts inside the sheet bring their own BOF and EOF.
        int depth = 1;
        // The sheet's own BOF makes depth 1. A chart's BOF raises it to 2, so its records are
        // skipped until its EOF brings it back to 1; the sheet's EOF makes it 0 and ends the loop.
        while (depth > 0 && records.next(record)) {
            if (record.type == XlsType::Bof)
                ++depth;
            else if (record.type == XlsType::Eof)
                --depth;
            else if (depth == 1)
                readCell(record, records);
        }
    }

    TextRows rows(RowsEnd end) const
    {
        TextRows rows;
        // A row that no cell was stored in is an empty list here, so a gap in the sheet ends the
        // reading under either rule.
        for (const QStringList &texts : m_rows) {
            if (endsRows(texts, end))
                break;
            rows << texts;
        }
        return rows;
    }

private:
    // Fields are read one after another, so the order of the calls is the layout of the record:
    // row, column, format, then the value.
    void readCell(const BiffRecord &record, BiffRecords &records)
    {
        BiffFields fields(record.body, &records);
        if (record.type == Record::String) {
            // A STRING record with no formula waiting for it is passed over.
            if (m_pendingText)
                put(m_pendingText->row, m_pendingText->column, fields.string());
            m_pendingText.reset();
            return;
        }
        if (!isCell(record.type))
            return;
        // A new cell means the waiting formula gets no text; without the reset a later STRING
        // record would be put in the wrong place. Other records return above and leave the formula
        // waiting.
        m_pendingText.reset();
        const quint16 row = fields.u16();
        const quint16 column = fields.u16();
        // The 6 bytes outside the pairs are row, first column and last column, and a pair takes 6
        // as well. A body of 18 bytes thus has (18 - 6) / 6 = 2 pairs, for `column` and `column +
        // 1`.
        if (record.type == Record::MulRk) {
            // Pairs of cell format and RK number, then the last column.
            const qsizetype pairs = (record.body.size() - 6) / 6;
            for (qsizetype i = 0; i < pairs; ++i) {
                const quint16 xf = fields.u16();
                put(row, column + int(i), shownNumber(xf, rkValue(fields.u32())));
            }
            return;
        }
        const quint16 xf = fields.u16();
        switch (record.type) {
        case Record::Number:
            put(row, column, shownNumber(xf, fields.f64()));
            break;
        case Record::Rk:
            put(row, column, shownNumber(xf, rkValue(fields.u32())));
            break;
        case Record::LabelSst: {
            const quint32 index = fields.u32();
            // Checked before at(), which requires an index inside the list.
            if (index >= quint32(m_workbook.sharedStrings.size()))
                throw BiffDamage{QStringLiteral("ячейка ссылается на несуществующую строку %1").arg(index)};
            put(row, column, m_workbook.sharedStrings.at(qsizetype(index)));
            break;
        }
        case Record::Label:
        case Record::RString:
            put(row, column, fields.string());
            break;
        case Record::BoolErr: {
            // The value byte comes first and the flag after it: 7 then 1 is "#DIV/0!", 1 then 0 is
            // "ИСТИНА".
            const quint8 value = fields.u8();
            put(row, column, fields.u8() ? errorText(value) : booleanText(value));
            break;
        }
        case Record::Formula:
            readFormulaValue(fields, row, column, xf);
            break;
        }
    }

    // Eight bytes: a double, or a typed result when the last two are 0xFFFF.
    void readFormulaValue(BiffFields &fields, quint16 row, quint16 column, quint16 xf)
    {
        const quint64 bits = fields.u64();
        // A double with these top bits would be a NaN, so the mark cannot be mistaken for a
        // number.
        if ((bits >> 48) != 0xFFFF) {
            double number;
            std::memcpy(&number, &bits, sizeof number);
            put(row, column, shownNumber(xf, number));
            return;
        }
        // The type is the lowest byte and the value the third: 0xFFFF000000010001 has type 1 and
        // value 1, which shows as "ИСТИНА".
        const quint8 type = quint8(bits);
        const quint8 value = quint8(bits >> 16);
        switch (type) {
        case ResultText:
            m_pendingText = Place{row, column}; // the STRING record after it holds the text
            break;
        case ResultBoolean:
            put(row, column, booleanText(value));
            break;
        case ResultError:
            put(row, column, errorText(value));
            break;
        default:
            put(row, column, QString());
            break;
        }
    }

    QString shownNumber(quint16 xf, double value) const
    {
        // RK, plain and formula numbers all pass through here, so one check covers them before
        // formatting.
        if (!std::isfinite(value)) // no sheet stores these
            throw BiffDamage{QStringLiteral("в ячейке не число")};
        return NumberFormat::ofStyle(m_workbook.cellFormats, xf).shown(value, m_workbook.dates1904);
    }

    void put(int row, int column, const QString &text)
    {
        // Cells right of the requested columns are dropped before they can add a row.
        if (column >= m_columns)
            return;
        // Rows grow on demand: a first cell in row 5 makes six entries, the five before it still
        // empty lists.
        if (row >= int(m_rows.size()))
            m_rows.resize(size_t(row) + 1);
        QStringList &texts = m_rows[size_t(row)];
        // The first cell gives its row the full width, so each row with a stored cell has exactly
        // m_columns texts.
        if (texts.isEmpty())
            texts.resize(m_columns);
        texts[column] = text;
    }

    struct Place {
        quint16 row;
        quint16 column;
    };

    const XlsWorkbook &m_workbook;
    const int m_columns;
    // Indexed by the sheet's row number, counted from 0.
    std::vector<QStringList> m_rows;
    // Set by a formula whose result is text, until the next STRING or cell record.
    std::optional<Place> m_pendingText;
};

} // namespace

TextRows readXlsRows(const QString &path, int columns, RowsEnd end)
{
    requireExistingFile(path);
    // Tested ahead of the container, so that a file of another kind is not reported as a damaged
    // workbook.
    if (!isCompoundFile(path))
        throw unreadableFile(path, QStringLiteral("это не книга Excel 97-2003 (.xls)"));
    const QByteArray stream = workbookStream(path);
    try {
        const XlsWorkbook workbook = readXlsWorkbook(stream);
        SheetCells cells(workbook, columns);
        cells.read(stream);
        return cells.rows(end);
    } catch (const BiffDamage &damage) {
        throw unreadableFile(path, QStringLiteral("книга Excel 97-2003 (.xls) повреждена: %1").arg(damage.reason));
    } catch (const XlsRefused &refusal) {
        throw unreadableFile(path, refusal.reason);
    }
}

} // namespace Spreadsheet
