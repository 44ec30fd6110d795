// Excel 97-2003: the BIFF8 records of a one-sheet workbook in the stream
// "Workbook" of an OLE2 compound file written by libgsf. The globals (style
// tables and the shared strings) are built in memory first, since the
// sheet's position in the stream comes before it; the sheet's records then
// go to the file in blocks of rows as they are made.

#include "formatwriters.h"

#include "biffstream.h"
#include "excellimit.h"
#include "gsfoutput.h"
#include "sheet.h"
#include "xlsstyles.h"

#include "data/apperror.h"

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-output.h>

#include <QHash>
#include <QList>

#include <cmath>

namespace Spreadsheet {

namespace {

enum Record : quint16 {
    Bof = 0x0809,
    Eof = 0x000A,
    Codepage = 0x0042,
    Window1 = 0x003D,
    BoundSheet = 0x0085,
    Sst = 0x00FC,
    Continue = 0x003C,
    DefaultRowHeight = 0x0225,
    ColInfo = 0x007D,
    Dimensions = 0x0200,
    RowRecord = 0x0208,
    LabelSst = 0x00FD,
    Number = 0x0203,
    Blank = 0x0201,
    Window2 = 0x023E,
    MergedCells = 0x00E5,
};

constexpr int kMaxRows = 65536;
constexpr int kMaxColumns = 256;
constexpr int kRowsPerBlock = 32;
constexpr int kMaxMergesPerRecord = 1026;
constexpr qsizetype kFlushSize = 1 << 16;
constexpr quint16 kUtf16Codepage = 1200;
constexpr quint16 kWorkbookGlobals = 0x0005;
constexpr quint16 kWorksheet = 0x0010;

quint16 twips(double points)
{
    return quint16(std::lround(points * 20));
}

void writeBof(BiffStream &out, quint16 kind)
{
    out.begin(Bof);
    out.u16(0x0600); // BIFF8
    out.u16(kind);
    out.u16(0x0DBB); // build
    out.u16(0x07CC); // year
    out.u32(0);
    out.u32(0x06); // lowest version that can read it
    out.end();
}

void writeEof(BiffStream &out)
{
    out.begin(Eof);
    out.end();
}

// Every distinct text of the sheet once, in the order of first use, cut to
// what a cell holds (the string's length field has 16 bits).
class SharedStrings {
public:
    explicit SharedStrings(const Sheet &sheet)
    {
        for (int row = 0; row < sheet.rowCount(); ++row) {
            for (const Cell &cell : sheet.row(row)) {
                if (cell.isNumber || cell.text.isEmpty())
                    continue;
                ++m_uses;
                const QString text = excelCellText(cell.text);
                if (!m_index.contains(text)) {
                    m_index.insert(text, quint32(m_strings.size()));
                    m_strings.append(text);
                }
            }
        }
    }

    quint32 indexOf(const QString &text) const { return m_index.value(excelCellText(text)); }

    // The SST record, going on in CONTINUE records where it outgrows one.
    void write(BiffStream &out) const
    {
        out.begin(Sst);
        out.u32(m_uses);
        out.u32(quint32(m_strings.size()));
        for (const QString &text : m_strings)
            writeString(out, text);
        out.end();
    }

private:
    static void continueRecord(BiffStream &out)
    {
        out.end();
        out.begin(Continue);
    }

    // A string's length and flag stay with its first character; the rest
    // may go on in the next record, which then starts with the flag again.
    static void writeString(BiffStream &out, const QString &text)
    {
        if (out.bodySize() + 5 > kBiffMaxBody)
            continueRecord(out);
        out.u16(quint16(text.size()));
        out.u8(1);
        qsizetype done = 0;
        while (done < text.size()) {
            qsizetype room = (kBiffMaxBody - out.bodySize()) / 2;
            qsizetype count = std::min(room, text.size() - done);
            if (done + count < text.size() && count > 0 && text.at(done + count - 1).isHighSurrogate())
                --count;
            if (count == 0) {
                continueRecord(out);
                out.u8(1);
                continue;
            }
            out.utf16(QStringView(text).mid(done, count));
            done += count;
        }
    }

    QHash<QString, quint32> m_index;
    QList<QString> m_strings;
    quint32 m_uses = 0;
};

QByteArray globals(const Sheet &sheet, const XlsStyles &styles, const SharedStrings &strings)
{
    BiffStream out;
    writeBof(out, kWorkbookGlobals);

    out.begin(Codepage);
    out.u16(kUtf16Codepage);
    out.end();

    out.begin(Window1);
    out.u16(0x0000); // position and size of the window, in twips
    out.u16(0x0000);
    out.u16(0x4000);
    out.u16(0x2000);
    out.u16(0x0038); // scroll bars and sheet tabs shown
    out.u16(0);      // active sheet
    out.u16(0);      // first visible tab
    out.u16(1);      // selected sheets
    out.u16(0x0258); // width of the tab bar, per mille
    out.end();

    styles.write(out);

    out.begin(BoundSheet);
    const qsizetype sheetOffsetAt = out.size();
    out.u32(0); // filled in below
    out.u16(0); // a visible worksheet
    out.shortString(sheet.name().left(31));
    out.end();

    strings.write(out);
    writeEof(out);
    out.patchU32(sheetOffsetAt, quint32(out.size()));
    return out.bytes();
}

class SheetRecords {
public:
    SheetRecords(const Sheet &sheet, const SharedStrings &strings, GsfOutput *stream)
        : m_sheet(sheet), m_strings(strings), m_stream(stream)
    {
    }

    void write()
    {
        writeBof(m_out, kWorksheet);
        writeLayout();
        for (int first = 0; first < m_sheet.rowCount(); first += kRowsPerBlock) {
            const int end = std::min(first + kRowsPerBlock, m_sheet.rowCount());
            for (int row = first; row < end; ++row)
                writeRow(row);
            for (int row = first; row < end; ++row)
                writeCells(row);
            if (m_out.size() >= kFlushSize)
                flush();
        }
        writeWindow();
        writeMerges();
        writeEof(m_out);
        flush();
    }

private:
    void flush()
    {
        writeBytes(m_stream, m_out.bytes());
        m_out.clear();
    }

    void writeLayout()
    {
        m_out.begin(DefaultRowHeight);
        m_out.u16(0);
        m_out.u16(twips(kDefaultRowHeight));
        m_out.end();

        for (const auto &[col, width] : m_sheet.columnWidths()) {
            m_out.begin(ColInfo);
            m_out.u16(quint16(col));
            m_out.u16(quint16(col));
            m_out.u16(quint16(std::lround(width * 256))); // 1/256 of a character
            m_out.u16(XlsStyles::kDefaultCellXf);
            m_out.u16(0);
            m_out.u16(0);
            m_out.end();
        }

        m_out.begin(Dimensions);
        m_out.u32(0);
        m_out.u32(quint32(m_sheet.rowCount()));
        m_out.u16(0);
        m_out.u16(quint16(m_sheet.columnCount()));
        m_out.u16(0);
        m_out.end();
    }

    void writeRow(int row)
    {
        const std::vector<Cell> &cells = m_sheet.row(row);
        const bool ownHeight = m_sheet.rowHeights().count(row) > 0;
        if (cells.empty() && !ownHeight)
            return;
        m_out.begin(RowRecord);
        m_out.u16(quint16(row));
        m_out.u16(0);
        m_out.u16(quint16(cells.size()));
        m_out.u16(twips(m_sheet.rowHeight(row)));
        m_out.u16(0);
        m_out.u16(0);
        m_out.u32(0x0100 | (ownHeight ? 0x0040 : 0)); // 0x40: a height of its own
        m_out.end();
    }

    void writeCells(int row)
    {
        const std::vector<Cell> &cells = m_sheet.row(row);
        for (size_t col = 0; col < cells.size(); ++col) {
            const Cell &cell = cells[col];
            if (cell.isBlank())
                continue;
            const quint16 type = cell.isNumber ? Number : cell.text.isEmpty() ? Blank : LabelSst;
            m_out.begin(type);
            m_out.u16(quint16(row));
            m_out.u16(quint16(col));
            m_out.u16(XlsStyles::xfOf(cell.style));
            if (type == Number)
                m_out.f64(cell.number);
            else if (type == LabelSst)
                m_out.u32(m_strings.indexOf(cell.text));
            m_out.end();
        }
    }

    void writeWindow()
    {
        m_out.begin(Window2);
        m_out.u16(0x06B6); // grid, headers, zeros and outline shown; selected and active
        m_out.u16(0);      // top row
        m_out.u16(0);      // left column
        m_out.u32(64);     // grid line colour: the system's
        m_out.u16(0);
        m_out.u16(0);
        m_out.u32(0);
        m_out.end();
    }

    void writeMerges()
    {
        const std::vector<MergedRange> &merges = m_sheet.merges();
        for (size_t first = 0; first < merges.size(); first += kMaxMergesPerRecord) {
            const size_t end = std::min(first + kMaxMergesPerRecord, merges.size());
            m_out.begin(MergedCells);
            m_out.u16(quint16(end - first));
            for (size_t i = first; i < end; ++i) {
                m_out.u16(quint16(merges[i].row));
                m_out.u16(quint16(merges[i].row));
                m_out.u16(quint16(merges[i].firstCol));
                m_out.u16(quint16(merges[i].lastCol));
            }
            m_out.end();
        }
    }

    const Sheet &m_sheet;
    const SharedStrings &m_strings;
    GsfOutput *m_stream;
    BiffStream m_out;
};

} // namespace

void writeXls(const Sheet &sheet, const QString &path)
{
    if (sheet.rowCount() > kMaxRows || sheet.columnCount() > kMaxColumns)
        throw AppError(QStringLiteral("лист не помещается в формат Excel 97-2003 (не более %1 строк и %2 столбцов)")
                           .arg(kMaxRows)
                           .arg(kMaxColumns));
    const XlsStyles styles(sheet);
    const SharedStrings strings(sheet);

    GsfOutputPtr file = openFileOutput(path);
    GsfOutfilePtr container(gsf_outfile_msole_new(file.get()));
    GsfOutputPtr stream = newChild(container.get(), "Workbook");

    writeBytes(stream.get(), globals(sheet, styles, strings));
    SheetRecords(sheet, strings, stream.get()).write();

    closeOutput(stream.get());
    closeOutput(GSF_OUTPUT(container.get()));
    closeOutput(file.get());
}

} // namespace Spreadsheet
