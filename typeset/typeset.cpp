#include "typeset.h"

#include "columnwidths.h"
#include "pagerule.h"
#include "printlayout.h"

#include "data/apperror.h"
#include "text/htmlcharset.h"
#include "ui/messages.h"
#include "ui/reportingapplication.h"
#include "ui/russiantranslations.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QTextDocument>

QString readPage(const QString &htmlPath)
{
    QFile file(htmlPath);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Не удалось открыть файл отчёта %1: %2").arg(htmlPath, file.errorString()));
    const QByteArray bytes = file.readAll();
    return HtmlCharset(bytes).decode(bytes);
}

namespace {

// A document that loads only regular files of a sane size for what the page
// names: a device such as /dev/zero or a FIFO gives no image instead of
// filling the memory or hanging the program.
class PageDocument : public QTextDocument {
protected:
    QVariant loadResource(int type, const QUrl &name) override
    {
        static constexpr qint64 kLargestFile = 20 * 1024 * 1024;
        QUrl url = name;
        if (url.scheme().isEmpty())
            url.setScheme(QStringLiteral("file"));
        if (url.isLocalFile()) {
            const QFileInfo file(url.toLocalFile());
            if (!file.isFile() || file.size() > kLargestFile)
                return type == ImageResource ? QVariant(transparentPixel()) : QVariant();
        }
        return QTextDocument::loadResource(type, name);
    }

private:
    // Given for an image left out: with nothing given, the layout would
    // read the file itself.
    static QImage transparentPixel()
    {
        QImage pixel(1, 1, QImage::Format_ARGB32);
        pixel.fill(Qt::transparent);
        return pixel;
    }
};

// The page read into the document, the printer set to the page it asks for.
void loadPage(const QString &htmlPath, QTextDocument &document, QPrinter &printer)
{
    const QString html = readPage(htmlPath);
    document.setHtml(html);
    applyColumnWidths(document, html);
    choosePage(printer, document, pageRuleOf(html));
}

} // namespace

void renderToPdf(const QString &htmlPath, const QString &pdfPath)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath);
    PageDocument document;
    loadPage(htmlPath, document, printer);
    printOnPage(document, printer);
    if (!QFile::exists(pdfPath))
        throw AppError(QStringLiteral("Не удалось записать файл %1").arg(pdfPath));
}

void showPreview(QPrintPreviewDialog &preview)
{
    // Without a place of its own, a restored preview shrinks to a strip
    // with the page at a few per cent.
    const QRect screen = preview.screen()->availableGeometry();
    QRect restored(QPoint(), screen.size() * 3 / 4);
    restored.moveCenter(screen.center());
    preview.setGeometry(restored);
    preview.showMaximized();
}

int runTypeset(int argc, char **argv)
{
    ReportingApplication app(argc, argv);
    const RussianTranslations russian(app);
    Messages::setTitle(QStringLiteral("Orven - печать"));

    const QStringList arguments = app.arguments();
    const qsizetype pdfOption = arguments.indexOf(QStringLiteral("--pdf"));
    try {
        if (pdfOption > 0 && pdfOption + 1 < arguments.size()) {
            renderToPdf(kReportFile, arguments.at(pdfOption + 1));
            return 0;
        }
        QPrinter printer(QPrinter::HighResolution);
        PageDocument document;
        loadPage(kReportFile, document, printer);
        QPrintPreviewDialog preview(&printer);
        preview.setWindowTitle(QStringLiteral("Orven - предварительный просмотр"));
        QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &document,
                         [&document](QPrinter *target) { printOnPage(document, *target); });
        showPreview(preview);
        preview.exec();
    } catch (const AppError &error) {
        Messages::error(error.text());
        return 1;
    }
    return 0;
}
