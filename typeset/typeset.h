#pragma once

#include <QString>

class QPrintPreviewDialog;

// The page the main program leaves for printing, relative to the folder it
// starts this program in: the folder it writes its files in.
inline const QString kReportFile = QStringLiteral("reports/report.html");

// The page as text, in the charset its templates declare (UTF-8 when none).
// Throws AppError when it cannot be read.
QString readPage(const QString &htmlPath);

// Lays the page out on the paper its @page rule asks for and writes it as a
// PDF file. Throws AppError.
void renderToPdf(const QString &htmlPath, const QString &pdfPath);

// Shows the preview maximized; restored by the user, it keeps most of the
// screen, centred, so that a page stays readable.
void showPreview(QPrintPreviewDialog &preview);

// Without arguments: the print preview of the report, until it is closed.
// "--pdf FILE": the report rendered to FILE, no window.
int runTypeset(int argc, char **argv);
