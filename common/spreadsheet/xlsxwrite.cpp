// Office Open XML through libxlsxwriter in its constant-memory mode: rows go
// to the library in order and leave memory once written, so the sheet is
// never copied whole. The library keeps them in temporary files of its own
// in the target's folder, so that a full disk shows there too.

#include "excellimit.h"
#include "formatwriters.h"
#include "sheet.h"

#include "data/apperror.h"
#include "system/filenames.h"
#include "system/writefailure.h"

#include <xlsxwriter.h>

#include <QDir>
#include <QFileInfo>

#include <cerrno>

#include <memory>
#include <vector>

namespace Spreadsheet {

namespace {

// A workbook abandoned on an error is freed without being written.
struct WorkbookFree {
    void operator()(lxw_workbook *workbook) const { lxw_workbook_free(workbook); }
};
using WorkbookPtr = std::unique_ptr<lxw_workbook, WorkbookFree>;

void check(lxw_error error)
{
    if (error != LXW_NO_ERROR)
        throw AppError(WriteFailure::reason(errno, QString::fromUtf8(lxw_strerror(error))));
}

// libxlsxwriter does not check its writes of the rows to its temporary
// file: rows that found no room would be missing from the workbook. A
// failed write leaves its error number behind, and no other call sets a
// disk-full one. (Closing the workbook resets errno; a disk found full
// there fails the checked writes of the file itself.)
void checkNoWriteFailed()
{
    if (WriteFailure::isDiskFull(errno))
        throw AppError(WriteFailure::reason(errno, QString()));
}

uint8_t horizontal(HAlign align)
{
    switch (align) {
    case HAlign::General:
        return LXW_ALIGN_NONE;
    case HAlign::Left:
        return LXW_ALIGN_LEFT;
    case HAlign::Center:
        return LXW_ALIGN_CENTER;
    case HAlign::Right:
        return LXW_ALIGN_RIGHT;
    }
    return LXW_ALIGN_NONE;
}

uint8_t vertical(VAlign align)
{
    switch (align) {
    case VAlign::Bottom:
        return LXW_ALIGN_VERTICAL_BOTTOM;
    case VAlign::Center:
        return LXW_ALIGN_VERTICAL_CENTER;
    case VAlign::Top:
        return LXW_ALIGN_VERTICAL_TOP;
    }
    return LXW_ALIGN_VERTICAL_BOTTOM;
}

// One libxlsxwriter format per distinct style of the sheet; every format
// names the default font, since the library's own default is another.
std::vector<lxw_format *> addFormats(lxw_workbook *workbook, const Sheet &sheet)
{
    const QByteArray fontName = kDefaultFontName.toUtf8();
    std::vector<lxw_format *> formats;
    for (const CellStyle &style : sheet.styles()) {
        lxw_format *format = workbook_add_format(workbook);
        format_set_font_name(format, fontName.constData());
        format_set_font_size(format, style.fontSize);
        if (style.bold)
            format_set_bold(format);
        if (style.hAlign != HAlign::General)
            format_set_align(format, horizontal(style.hAlign));
        format_set_align(format, vertical(style.vAlign));
        if (style.wrap)
            format_set_text_wrap(format);
        auto side = [&style](Border border) { return style.hasBorder(border) ? LXW_BORDER_THIN : LXW_BORDER_NONE; };
        format_set_left(format, side(BorderLeft));
        format_set_top(format, side(BorderTop));
        format_set_right(format, side(BorderRight));
        format_set_bottom(format, side(BorderBottom));
        if (style.date)
            format_set_num_format(format, "dd.mm.yyyy");
        if (style.hasFill()) {
            format_set_pattern(format, LXW_PATTERN_SOLID);
            format_set_fg_color(format, style.fill & 0xFFFFFF);
        }
        formats.push_back(format);
    }
    return formats;
}

class RowWriter {
public:
    RowWriter(lxw_worksheet *worksheet, const Sheet &sheet, const std::vector<lxw_format *> &formats)
        : m_worksheet(worksheet), m_sheet(sheet), m_formats(formats)
    {
    }

    void write(int rowIndex)
    {
        const auto row = lxw_row_t(rowIndex);
        const auto found = m_sheet.rowHeights().find(rowIndex);
        if (found != m_sheet.rowHeights().end())
            check(worksheet_set_row(m_worksheet, row, found->second, nullptr));
        const std::vector<Cell> &cells = m_sheet.row(rowIndex);
        for (size_t col = 0; col < cells.size(); ++col) {
            if (const MergedRange *merge = m_sheet.mergeAt(rowIndex, int(col))) {
                writeMerge(row, *merge);
                col = size_t(merge->lastCol);
            } else {
                writeCell(row, lxw_col_t(col), cells[col]);
            }
        }
    }

private:
    void writeMerge(lxw_row_t row, const MergedRange &merge)
    {
        const Cell &first = m_sheet.cell(merge.row, merge.firstCol);
        check(worksheet_merge_range(m_worksheet, row, lxw_col_t(merge.firstCol), row, lxw_col_t(merge.lastCol),
                                    excelCellText(first.text).toUtf8().constData(), m_formats[first.style]));
        if (first.isNumber)
            writeCell(row, lxw_col_t(merge.firstCol), first);
    }

    void writeCell(lxw_row_t row, lxw_col_t col, const Cell &cell)
    {
        lxw_format *format = m_formats[cell.style];
        if (cell.isNumber)
            check(worksheet_write_number(m_worksheet, row, col, cell.number, format));
        else if (!cell.text.isEmpty())
            check(worksheet_write_string(m_worksheet, row, col, excelCellText(cell.text).toUtf8().constData(), format));
        else if (cell.style != 0)
            check(worksheet_write_blank(m_worksheet, row, col, format));
    }

    lxw_worksheet *m_worksheet;
    const Sheet &m_sheet;
    const std::vector<lxw_format *> &m_formats;
};

} // namespace

void writeXlsx(const Sheet &sheet, const QString &path)
{
    // The library opens its files with plain fopen() and keeps its rows in
    // temporary files of the folder it is given.
    const QByteArray fileName = FileNames::forFopenOnly(path);
    QByteArray folder = FileNames::forFopenOnly(QFileInfo(path).absolutePath());
    if (fileName.isEmpty() || folder.isEmpty())
        throw AppError(QStringLiteral("в имени папки «%1» есть знаки вне кодировки Windows, а короткого имени у "
                                      "папки нет. Выберите другую папку")
                           .arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath())));
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = folder.data();
    errno = 0;
    WorkbookPtr workbook(workbook_new_opt(fileName.constData(), &options));
    if (!workbook)
        throw AppError(QStringLiteral("не удалось начать книгу Excel"));
    lxw_worksheet *worksheet = workbook_add_worksheet(workbook.get(), sheet.name().toUtf8().constData());
    if (!worksheet)
        throw AppError(QStringLiteral("недопустимое имя листа «%1»").arg(sheet.name()));

    const std::vector<lxw_format *> formats = addFormats(workbook.get(), sheet);
    worksheet_set_default_row(worksheet, kDefaultRowHeight, LXW_FALSE);
    for (const auto &[col, width] : sheet.columnWidths())
        check(worksheet_set_column(worksheet, lxw_col_t(col), lxw_col_t(col), width, nullptr));

    RowWriter rows(worksheet, sheet, formats);
    for (int row = 0; row < sheet.rowCount(); ++row)
        rows.write(row);
    checkNoWriteFailed();

    check(workbook_close(workbook.release()));
}

} // namespace Spreadsheet
