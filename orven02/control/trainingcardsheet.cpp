/*
 * Lays a training card out on one sheet from top to bottom: title, the person's details, the
 * instructions, the documents. One row counter runs through the whole build; putList takes it by
 * reference and leaves it just below its list, so the blocks have to be written in this order. The
 * cell texts come from rowTexts and documentTexts, which also feed the card's window, and the date
 * columns are turned back from those texts into real dates.
 */
#include "trainingcardsheet.h"

#include "data/apperror.h"
#include "data/conventions.h"

#include <optional>

namespace Orven02 {

namespace {

using Spreadsheet::CellStyle;

CellStyle bold()
{
    CellStyle style;
    style.bold = true;
    return style;
}

CellStyle framed(bool isCaption = false)
{
    CellStyle style;
    style.bold = isCaption;
    style.borders = Spreadsheet::BorderAll;
    return style;
}

// dateFromText reports unreadable text by throwing AppError. Here that becomes an empty result, so
// a cell without a date stays text and does not stop the export.
std::optional<QDate> dateOf(const QString &text)
{
    try {
        return Conventions::dateFromText(text);
    } catch (const AppError &) {
        return std::nullopt;
    }
}

// The texts of the columns dateColumns that are dates go in as date cells,
// which a spreadsheet sorts as dates.
void putList(Spreadsheet::Sheet &sheet, int &row, const QStringList &captions, const QList<QStringList> &rows,
             const QList<QColor> &lastColumnFills, const QList<int> &dateColumns)
{
    for (int col = 0; col < captions.size(); ++col)
        sheet.setText(row, col, captions.at(col), framed(true));
    ++row;
    for (int i = 0; i < rows.size(); ++i, ++row) {
        const QStringList &texts = rows.at(i);
        for (int col = 0; col < texts.size(); ++col) {
            CellStyle style = framed();
            // value(i) gives an invalid colour beyond the end of the list, so the documents,
            // passed with no fills, stay uncoloured.
            const QColor fill = col == texts.size() - 1 ? lastColumnFills.value(i) : QColor();
            if (fill.isValid())
                style.fill = fill.rgb();
            const std::optional<QDate> date = dateColumns.contains(col) ? dateOf(texts.at(col)) : std::nullopt;
            if (date)
                sheet.setDate(row, col, *date, style);
            else
                sheet.setText(row, col, texts.at(col), style);
        }
    }
}

} // namespace

Spreadsheet::Sheet buildTrainingCardSheet(const TrainingCard &card)
{
    Spreadsheet::Sheet sheet(QStringLiteral("Карточка обучения"));
    CellStyle title = bold();
    title.fontSize = 12;
    sheet.setText(0, 0, QStringLiteral("Карточка обучения сотрудника"), title);
    const QList<std::pair<QString, QString>> header{{QStringLiteral("ФИО"), card.name},
                                                    {QStringLiteral("Табельный номер"), card.number},
                                                    {QStringLiteral("Профессия"), card.profession},
                                                    {QStringLiteral("Подразделение"), card.division},
                                                    {QStringLiteral("Организация"), card.organization}};
    int row = 1;
    // Rows count from 0: the five pairs take rows 1 to 5, row 6 stays empty, the heading goes to
    // row 7, the captions to row 8 and the first instruction to row 9.
    for (const auto &[caption, value] : header) {
        sheet.setText(row, 0, caption, bold());
        sheet.setText(row++, 1, value);
    }

    ++row;
    sheet.setText(row++, 0, QStringLiteral("Инструктажи и обучение"), bold());
    QList<QStringList> instructions;
    QList<QColor> stateFills;
    for (const TrainingCardRow &instruction : card.instructions) {
        instructions << rowTexts(instruction);
        stateFills << stateColour(instruction.state);
    }
    // The captions must match kTrainingCardColumns letter for letter. indexOf gives -1 for a
    // caption it does not find, no column has that number, and the dates would go in as plain
    // text.
    putList(sheet, row, kTrainingCardColumns, instructions, stateFills,
            {int(kTrainingCardColumns.indexOf(QStringLiteral("Дата прохождения"))),
             int(kTrainingCardColumns.indexOf(QStringLiteral("Следующий срок")))});

    ++row;
    sheet.setText(row++, 0, QStringLiteral("Удостоверения"), bold());
    QList<QStringList> documents;
    for (const TrainingCardDocument &document : card.documents)
        documents << documentTexts(document);
    putList(sheet, row, kTrainingCardDocumentColumns, documents, {},
            {int(kTrainingCardDocumentColumns.indexOf(QStringLiteral("Дата выдачи"))),
             int(kTrainingCardDocumentColumns.indexOf(QStringLiteral("Срок до")))});

    // Both lists share the sheet's columns, so one set of widths serves them both.
    sheet.setColumnWidth(0, 45);
    for (int col = 1; col < kTrainingCardColumns.size(); ++col)
        sheet.setColumnWidth(col, 18);
    return sheet;
}

} // namespace Orven02
