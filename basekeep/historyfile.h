#pragma once

// Past training passes in a file: a workbook's first sheet or a
// semicolon-separated CSV file (Windows-1251) whose first row names the
// columns. The columns are found by their captions, letter case and
// surrounding spaces ignored, in any order; "ФИО", "Инструктаж" and "Дата"
// must be there, a missing optional column reads as empty.

#include <QList>
#include <QString>
#include <QStringList>

namespace BaseKeep {

struct HistoryRow {
    int line = 0; // the row's number in the file, the heading being 1
    QString tblNum;
    QString fullName;
    QString instruction;
    QString date; // dd.mm.yyyy as written or as a date cell shows it
    QString result;
    QString protocolNumber;
    QString protocolDate;
};

using HistoryRows = QList<HistoryRow>;

// The captions in the order of HistoryRow's texts.
const QStringList &historyCaptions();
// Those of them the heading must have.
QStringList requiredHistoryCaptions();

// Every row below the heading with some text, cells trimmed. A workbook
// ends at its first empty row. Throws AppError for a file that is not .xls,
// .xlsx or .csv, cannot be read, or whose heading lacks a required column.
HistoryRows readHistoryFile(const QString &path);

} // namespace BaseKeep
