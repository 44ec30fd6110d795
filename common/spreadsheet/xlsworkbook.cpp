/*
 * Walks the records of the workbook globals once, from BOF to EOF, and gathers what reading the
 * first worksheet needs; record types it has no case for are passed over. XF records name their
 * number format by id, so the walk only collects the ids, and they become NumberFormat values
 * afterwards, when the custom codes have been read. A broken layout throws BiffDamage, a readable
 * workbook that is not taken throws XlsRefused.
 */
#include "xlsworkbook.h"

#include "biffrecords.h"

#include <QHash>

namespace Spreadsheet {

namespace {

namespace Record {
constexpr quint16 FilePass = 0x002F;
constexpr quint16 DateMode = 0x0022;
constexpr quint16 Format = 0x041E;
constexpr quint16 Xf = 0x00E0;
constexpr quint16 BoundSheet = 0x0085;
constexpr quint16 Sst = 0x00FC;
} // namespace Record

constexpr quint16 kGlobalsSubstream = 0x0005;
constexpr quint8 kWorksheet = 0x00;

QStringList readSharedStrings(const BiffRecord &sst, BiffRecords &records)
{
    // Given the record source too, so that a table longer than one record can go on into the
    // records after it.
    BiffFields fields(sst.body, &records);
    fields.u32(); // references in the workbook
    const quint32 unique = fields.u32();
    QStringList strings;
    // The count is not trusted for memory: each string must be there to be kept.
    for (quint32 i = 0; i < unique; ++i)
        strings << fields.richString();
    return strings;
}

} // namespace

QString olderExcelFormat()
{
    return QStringLiteral("книга в формате старой версии Excel; сохраните её в формате Excel 97-2003 или Excel (.xlsx)");
}

XlsWorkbook readXlsWorkbook(QByteArrayView stream)
{
    BiffRecords records(stream);
    BiffRecord record;
    if (!records.next(record) || record.type != XlsType::Bof || record.body.size() < 4)
        throw BiffDamage{QStringLiteral("нет начала книги")};
    // The size check above covers these two 16-bit reads: the version comes first, then the kind
    // of substream.
    BiffFields bof(record.body);
    if (bof.u16() != XlsType::BiffVersion8 || bof.u16() != kGlobalsSubstream)
        throw XlsRefused{olderExcelFormat()};

    XlsWorkbook workbook;
    QHash<int, QString> formatCodes;
    QVector<quint16> formatOfXf;
    bool sheetFound = false;
    while (records.next(record) && record.type != XlsType::Eof) {
        BiffFields fields(record.body);
        switch (record.type) {
        case Record::FilePass:
            throw XlsRefused{QStringLiteral("книга защищена паролем")};
        case Record::DateMode:
            workbook.dates1904 = fields.u16() == 1;
            break;
        case Record::Format: {
            const int id = fields.u16();
            formatCodes.insert(id, fields.string());
            break;
        }
        case Record::Xf:
            fields.u16(); // font
            formatOfXf << fields.u16();
            break;
        case Record::BoundSheet: {
            const quint32 offset = fields.u32();
            fields.u8(); // visibility
            // Sheets of another kind are passed over, and once a worksheet is found the offsets of
            // later ones are not checked.
            if (fields.u8() == kWorksheet && !sheetFound) {
                if (offset >= quint32(stream.size()))
                    throw BiffDamage{QStringLiteral("лист начинается за пределами книги")};
                workbook.firstSheet = qsizetype(offset);
                sheetFound = true;
            }
            break;
        }
        case Record::Sst:
            workbook.sharedStrings = readSharedStrings(record, records);
            break;
        default:
            break;
        }
    }
    if (!sheetFound)
        throw XlsRefused{QStringLiteral("в книге нет листа")};
    QHash<int, NumberFormat> formats; // many cell formats share one number format
    for (const quint16 id : formatOfXf) {
        auto known = formats.find(id);
        // A code from the file wins over the built-in one of the same id. XFs with ids 0, 164 and
        // 164 make two formats but add three entries, so positions still match the XF index.
        if (known == formats.end())
            known = formats.insert(id, formatCodes.contains(id) ? NumberFormat(formatCodes.value(id)) : NumberFormat::builtIn(id));
        workbook.cellFormats << known.value();
    }
    return workbook;
}

} // namespace Spreadsheet
