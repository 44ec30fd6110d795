#pragma once

// The dates of the control table found the plain way: one query per person
// and instruction, its passed protocols in date order, the last one taken
// (on one date the higher protocol id). The yardstick for the table's own
// single pass, in the benchmark and in the tests.

#include <QString>
#include <QVector>

namespace Orven02 {
struct ControlTable;
}

// The table's texts with every protocol-id and date cell of the person rows
// found again per cell. With rowStep n only every n-th person row is looked
// up (its other date cells are left empty), to time a sample of a large table.
QVector<QString> perCellDates(const QString &databasePath, const Orven02::ControlTable &table, int rowStep = 1);
