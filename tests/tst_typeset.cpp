// The print program: the charset it reads a page in, the page a report asks
// for in its @page rule, and the PDF it prints, read back by poppler's tools.

#include "data/conventions.h"
#include "hostcommand.h"
#include "output/htmlreport.h"
#include "output/programmereport.h"
#include "output/protocolreport.h"
#include "pagerule.h"
#include "plan/attendancereport.h"
#include "plan/schedulereport.h"
#include "printlayout.h"
#include "programfolder.h"
#include "protocols/briefingjournalreport.h"
#include "recordingshell.h"
#include "system/shellservices.h"
#include "testmain.h"
#include "typeset.h"
#include "windows1251.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

using namespace Orven02;

Q_DECLARE_METATYPE(Orven02::JournalKind)

namespace {

constexpr double kPointsPerMillimetre = 72 / 25.4;

QString statedOrientation(const PageRule &rule)
{
    if (!rule.orientation)
        return QStringLiteral("open");
    return *rule.orientation == QPageLayout::Landscape ? QStringLiteral("landscape") : QStringLiteral("portrait");
}

// What one of poppler's tools prints, run on the host.
QString output(const QString &program, const QStringList &arguments)
{
    return QString::fromUtf8(runHostCommand(program, arguments).standardOutput);
}

struct PrintedWord {
    QRectF box;
    QString text;
};

// A run of text as pdftohtml reads it: its font and size, and its words.
struct PrintedRun {
    QString family; // as poppler names it, "LiberationSerif"
    double points = 0;
    QStringList words;
};

// The words of one page of poppler's -bbox output.
QList<PrintedWord> wordsOfPage(const QString &bboxPage)
{
    static const QRegularExpression word(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>");
    QList<PrintedWord> words;
    for (const QRegularExpressionMatch &match : word.globalMatch(bboxPage))
        words.append({QRectF(QPointF(match.captured(1).toDouble(), match.captured(2).toDouble()),
                             QPointF(match.captured(3).toDouble(), match.captured(4).toDouble())),
                      match.captured(5)});
    return words;
}

// The print program's PDF of the folder's reports/report.html, as poppler
// reads it: the size of the first page, the text as laid out on the pages,
// and the box of every word, all in points. Each page's number (the lowest
// word on it, when that is the number) is kept apart from the page's text.
struct PrintedPage {
    QSizeF size;
    QString layoutText;
    QList<PrintedWord> words;
    QList<int> wordsOnPage; // how many words each page holds besides its number
    QStringList lastLines; // the last line of each page's text
    QList<PrintedRun> runs; // every run of text that is not blank
    QList<QRectF> numbers; // the box of each page's number

    // Every word inside the paper less the given margins (millimetres).
    bool wordsWithin(const QMarginsF &margins) const
    {
        const QRectF room = QRectF(QPointF(), size).marginsRemoved(margins * kPointsPerMillimetre);
        const QRectF slack = room.adjusted(-0.5, -0.5, 0.5, 0.5);
        return std::all_of(words.begin(), words.end(),
                           [&slack](const PrintedWord &word) { return slack.contains(word.box); });
    }
    // A number on every page, in its bottom margin, ending where the text's room ends on the right.
    bool numberedAtBottomRight(const QMarginsF &margins) const
    {
        const QMarginsF points = margins * kPointsPerMillimetre;
        const QRectF bottomMargin(0, size.height() - points.bottom(), size.width() - points.right(), points.bottom());
        if (numbers.isEmpty() || numbers.size() != lastLines.size())
            return false;
        return std::all_of(numbers.begin(), numbers.end(), [&bottomMargin](const QRectF &number) {
            return bottomMargin.contains(number) && number.right() > bottomMargin.right() - 1;
        });
    }
    // Where the leftmost word begins, in millimetres from the paper's edge.
    double leftEdge() const
    {
        double left = size.width();
        for (const PrintedWord &word : words)
            left = std::min(left, word.box.left());
        return left / kPointsPerMillimetre;
    }
    // The smallest size of the runs that hold any of the words, in points; 0 when none does.
    double smallestSizeOf(const QSet<QString> &words) const
    {
        double smallest = 0;
        for (const PrintedRun &run : runs) {
            const bool holds = std::any_of(run.words.begin(), run.words.end(),
                                           [&words](const QString &word) { return words.contains(word); });
            if (holds && (smallest == 0 || run.points < smallest))
                smallest = run.points;
        }
        return smallest;
    }
    // The boxes of every word that reads exactly so.
    QList<QRectF> boxesOf(const QString &text) const
    {
        QList<QRectF> boxes;
        for (const PrintedWord &word : words) {
            if (word.text == text)
                boxes << word.box;
        }
        return boxes;
    }
};

// Each page's text as laid out, without its last line when that is the page's number.
void readText(const QString &pdf, PrintedPage &page)
{
    // pdftotext ends every page with a form feed.
    const QStringList pages = output("pdftotext", {"-layout", hostPath(pdf), "-"}).split('\f');
    for (qsizetype index = 0; index + 1 < pages.size(); ++index) {
        QStringList lines = pages.at(index).trimmed().split('\n');
        page.lastLines << lines.last().trimmed();
        if (page.lastLines.last() == QString::number(index + 1))
            lines.removeLast();
        page.layoutText += lines.join('\n') + '\n';
    }
}

// The box of every word on each page; the page's number apart when it is the lowest word.
void readWords(const QString &pdf, PrintedPage &page)
{
    const QStringList pages = output("pdftotext", {"-bbox", hostPath(pdf), "-"}).split("<page ").mid(1);
    for (qsizetype index = 0; index < pages.size(); ++index) {
        QList<PrintedWord> words = wordsOfPage(pages.at(index));
        const auto lowest = std::max_element(
            words.begin(), words.end(), [](const auto &a, const auto &b) { return a.box.bottom() < b.box.bottom(); });
        if (lowest != words.end() && lowest->text == QString::number(index + 1)) {
            page.numbers << lowest->box;
            words.erase(lowest);
        }
        page.wordsOnPage << int(words.size());
        page.words << words;
    }
}

// Every run of text but blank ones, with its font. Read at twice the
// paper's size, where poppler's whole numbers tell sizes half a point apart.
void readRuns(const QString &pdf, PrintedPage &page)
{
    constexpr double kZoom = 2;
    const QString xml = output("pdftohtml", {"-xml", "-i", "-stdout", "-zoom", QString::number(kZoom), hostPath(pdf)});
    static const QRegularExpression fontspec("<fontspec id=\"(\\d+)\" size=\"(\\d+)\" family=\"([^\"]*)\"");
    QHash<QString, PrintedRun> fonts;
    for (const QRegularExpressionMatch &match : fontspec.globalMatch(xml))
        fonts.insert(match.captured(1), {match.captured(3), match.captured(2).toDouble() / kZoom, {}});
    static const QRegularExpression text("<text [^>]*font=\"(\\d+)\">(.*?)</text>");
    static const QRegularExpression tag("<[^>]*>");
    for (const QRegularExpressionMatch &match : text.globalMatch(xml)) {
        PrintedRun run = fonts.value(match.captured(1));
        run.words = match.captured(2).remove(tag).simplified().split(' ', Qt::SkipEmptyParts);
        if (!run.words.isEmpty())
            page.runs << run;
    }
}

PrintedPage printed(const QString &folder)
{
    QProcess typeset;
    typeset.setWorkingDirectory(folder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The suite's own platform, which CTest gives it; offscreen when run by hand.
    if (!environment.contains("QT_QPA_PLATFORM"))
        environment.insert("QT_QPA_PLATFORM", "offscreen");
    typeset.setProcessEnvironment(environment);
    const QString pdf = folder + "printed.pdf";
    typeset.start(executablePath(ORVEN_BIN_DIR "/", "Typeset"), {"--pdf", pdf});
    if (!typeset.waitForFinished(60000) || typeset.exitCode() != 0)
        return {};

    PrintedPage page;
    static const QRegularExpression sizeLine("Page size:\\s+([\\d.]+) x ([\\d.]+) pts");
    const QRegularExpressionMatch size = sizeLine.match(output("pdfinfo", {hostPath(pdf)}));
    page.size = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
    readText(pdf, page);
    readWords(pdf, page);
    readRuns(pdf, page);
    return page;
}

void writePageBytes(const QString &folder, const QByteArray &bytes)
{
    QDir().mkpath(folder + "reports");
    QFile file(folder + "reports/report.html");
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

void writePage(const QString &folder, const QString &html)
{
    writePageBytes(folder, html.toUtf8());
}

// A page declaring its charset in its head.
QString pageDeclaring(const QString &meta)
{
    return "<html><head>" + meta + "</head><body><p>Протокол № 17 «Ёлка»: Иванов И.И.</p></body></html>";
}

// A table of one row, one word in each column, and the widths its
// <colgroup> states for the columns, if any.
QString tablePage(const QString &style, const QStringList &words, const QStringList &widths = {})
{
    QString columns;
    for (const QString &width : widths)
        columns += "<col style=\"width: " + width + "\">";
    if (!columns.isEmpty())
        columns = "<colgroup>" + columns + "</colgroup>";
    return "<html><head><meta charset=\"utf-8\"><style>" + style
        + "</style></head><body><table width=\"100%\" border=\"1\" cellspacing=\"0\">" + columns + "<tr><td>"
        + words.join("</td><td>") + "</td></tr></table></body></html>";
}

const QStringList kLongWords{"Электрооборудование", "Электромонтёрский", "Подразделение",   "Профессиональная",
                             "Удостоверение",       "Производственный",  "Ответственность", "Квалификационный"};

// A protocol of three persons with long names and professions.
ProtocolPrintData sampleProtocol()
{
    ProtocolPrintData data;
    data.organizationFullTitle = "Общество с ограниченной ответственностью «Северная энергетическая компания»";
    data.number = "17";
    data.instruction = "Инструкция по охране труда для электромонтёров";
    data.protocolDate = "05.03.2021";
    data.orderDate = "01.03.2021";
    data.orderNumber = "45-к";
    data.division = "Электротехническая лаборатория";
    data.reason = "Первичная";
    data.persons = {{"1", "Константинопольский Александр Владимирович",
                     "Электромонтёр по ремонту и обслуживанию электрооборудования", "Сдано", "12-34"},
                    {"2", "Петрова Мария Сергеевна", "Инженер-конструктор", "Сдано", ""},
                    {"3", "Ким Ли", "Главный специалист по промышленной безопасности", "Не сдано", ""}};
    data.commission
        = {{"Сидоров Семён Семёнович", "Главный инженер"}, {"Козлова Анна Ивановна", "Инженер по охране труда"}};
    return data;
}

// Eleven more persons, with the certificates У-104 to У-114: the table
// flows over onto a second page.
ProtocolPrintData fourteenPersonProtocol()
{
    ProtocolPrintData data = sampleProtocol();
    for (int number = 4; number <= 14; ++number)
        data.persons.append({QString::number(number), "Васильева Ольга Петровна", "Слесарь-ремонтник", "Сдано",
                             QString("У-%1").arg(100 + number)});
    return data;
}

constexpr QChar kSoftHyphen(0x00AD);

// The word printed whole; a compound may break after its hyphen, as
// typesetting allows, and a word at a soft hyphen the page places in it,
// printed as a hyphen at the line's end.
bool printedWhole(const PrintedPage &page, const QString &word)
{
    if (!page.boxesOf(QString(word).remove(kSoftHyphen)).isEmpty())
        return true;
    for (qsizetype at = 1; at + 1 < word.size(); ++at) {
        if ((word.at(at) == '-' || word.at(at) == kSoftHyphen)
            && !page.boxesOf(QString(word.left(at)).remove(kSoftHyphen) + '-').isEmpty()
            && printedWhole(page, word.mid(at + 1)))
            return true;
    }
    return false;
}

// The words the page writes with soft hyphens ("инструк&shy;тирующего"), so
// spelled, under their letters alone.
QHash<QString, QString> softHyphenatedWords(const QString &html)
{
    static const QRegularExpression word("\\w+(?:&shy;\\w+)+", QRegularExpression::UseUnicodePropertiesOption);
    QHash<QString, QString> words;
    for (const QRegularExpressionMatch &match : word.globalMatch(html)) {
        const QString spelled = match.captured().replace("&shy;", kSoftHyphen);
        words.insert(QString(spelled).remove(kSoftHyphen), spelled);
    }
    return words;
}

// The words of the texts, as split by spaces.
QStringList wordsOf(const QStringList &texts)
{
    return texts.join(' ').split(' ', Qt::SkipEmptyParts);
}

QSet<QString> setOf(const QStringList &words)
{
    return QSet<QString>(words.begin(), words.end());
}

// Three briefings of long names, professions and a reason, for either journal.
Journal sampleJournal(JournalKind kind)
{
    Journal journal{kind,
                    "Общество с ограниченной ответственностью «Северная энергетическая компания»",
                    "Электротехническая лаборатория",
                    QDate(2022, 1, 1),
                    QDate(2022, 12, 31),
                    {}};
    journal.rows = {{QDate(2022, 1, 10), "Константинопольский Александр Владимирович", "1985",
                     "Электромонтёр по ремонту и обслуживанию электрооборудования", "Электротехническая лаборатория",
                     "первичный на рабочем месте", "", "Сидоров С.С., Главный инженер"},
                    {QDate(2022, 2, 20), "Петрова Мария Сергеевна", "", "Инженер-конструктор", "Склад", "внеплановый",
                     "Введение в действие новых правил по охране труда", "Козлова А.И., Мастер участка"},
                    {QDate(2022, 3, 5), "Ким Ли", "1990", "Главный специалист по промышленной безопасности", "Склад",
                     "целевой", "", ""}};
    return journal;
}

// The document printed on A4 in the orientation, with the protocol's
// margins, as pdftotext lays its text out.
QString printedText(QTextDocument &document, QPageLayout::Orientation orientation, const QString &pdf)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), orientation, {15, 15, 15, 15}, QPageLayout::Millimeter));
    printOnPage(document, printer);
    return output("pdftotext", {"-layout", hostPath(pdf), "-"});
}

// The families the print tests run with: Times New Roman's metric twin,
// which Debian's fonts-liberation2 brings, and DejaVu, wider and taller.
void addFontRows()
{
    QTest::addColumn<QString>("family");
    QTest::newRow("Liberation Serif") << QString("Liberation Serif");
    QTest::newRow("DejaVu Serif") << QString("DejaVu Serif");
}

// Every run of the printed text in the family, none in a stand-in.
bool allTextIn(const PrintedPage &page, const QString &family)
{
    const QString name = QString(family).remove(' ');
    return !page.runs.isEmpty() && std::all_of(page.runs.begin(), page.runs.end(), [&name](const PrintedRun &run) {
        return run.family.startsWith(name);
    });
}

// A year's plan of four instructions with long titles, every month with
// persons due and their names asked for: thirteen columns across.
PlanSchedule *yearSchedule(std::unique_ptr<TrainingPlan> &plan)
{
    const QDate today(2022, 1, 10);
    QVector<ControlTable::Person> persons;
    for (int i = 0; i < 24; ++i)
        persons.append({i + 1, QString::number(i + 1), QString("Константинопольский%1 Александр Владимирович").arg(i),
                        "Электромонтёр", "Электротехническая лаборатория", 0, 0});
    QVector<ControlTable::Instruction> instructions;
    std::vector<ControlTable::Pass> passes;
    for (int k = 0; k < 4; ++k) {
        instructions.append(
            {k + 1, QString("Инструкция по охране труда для электромонтёров номер %1").arg(k), 365, {}});
        for (int i = 0; i < persons.size(); ++i)
            passes.push_back({100 + i, Conventions::dayNumberFromDate(today.addDays(-350 + 15 * i + k))});
    }
    plan = std::make_unique<TrainingPlan>(
        std::make_shared<const ControlTable>(persons, instructions, std::move(passes)),
        PlanScope{{QDate(2022, 1, 1), QDate(2022, 12, 31)}, {}, {}}, QDateTime(today, QTime(9, 0)));
    return new PlanSchedule(*plan);
}

TOrganization planOrganization()
{
    TOrganization organization;
    organization.FullTitle = "Общество с ограниченной ответственностью «Северная энергетическая компания»";
    organization.DirectorPosition = "Генеральный директор";
    organization.DirectorName = "Сидоров Семён Семёнович";
    return organization;
}

} // namespace

class TestTypeset : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFolder> m_folder;

    // The program folder with the real templates, as the build lays them out,
    // their text set in the given font family.
    void useRealTemplates(const QString &family)
    {
        if (!QFontDatabase::hasFamily(family))
            QSKIP(qPrintable(family + " is not installed (scripts/install-deps.sh installs it)"));
        QDir(m_folder->path()).mkpath("temples");
        QDir(m_folder->path()).mkpath("reports");
        static const QRegularExpression fontFamily("font-family:[^;]*;");
        for (const QString &name : QDir(ORVEN_BIN_DIR "/temples").entryList(QDir::Files)) {
            QFile source(ORVEN_BIN_DIR "/temples/" + name);
            QVERIFY(source.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(source.readAll());
            QFile copy(m_folder->filePath("temples/" + name));
            QVERIFY(copy.open(QIODevice::WriteOnly));
            copy.write(QString(text).replace(fontFamily, "font-family: \"" + family + "\";").toUtf8());
        }
    }

private slots:
    void init() { m_folder = std::make_unique<ProgramFolder>(ProgramFolder::Database::None); }
    void cleanup() { m_folder.reset(); }

    // The page the main program wrote from templates saved in another
    // charset is read in the charset they declare.
    void pageIsReadInItsDeclaredCharset_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        const QString httpEquiv
            = pageDeclaring("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">");
        QTest::newRow("windows-1251 in http-equiv") << toWindows1251(httpEquiv) << httpEquiv;
        const QString metaCharset = pageDeclaring("<meta charset='CP1251'>");
        QTest::newRow("cp1251 in meta charset") << toWindows1251(metaCharset) << metaCharset;
        const QString utf8 = pageDeclaring("<meta charset=\"utf-8\">");
        QTest::newRow("utf-8") << utf8.toUtf8() << utf8;
        const QString none = pageDeclaring("<title>Протокол</title>");
        QTest::newRow("none declared: utf-8") << none.toUtf8() << none;
        QTest::newRow("a byte order mark overrules the declaration")
            << "\xEF\xBB\xBF" + httpEquiv.toUtf8() << httpEquiv;
    }
    void pageIsReadInItsDeclaredCharset()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        writePageBytes(m_folder->path(), bytes);
        QCOMPARE(readPage(m_folder->filePath(kReportFile)), text);
    }

    void pageRule_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<int>("paper"); // QPageSize::PageSizeId
        QTest::addColumn<QString>("orientation"); // "open" when the rule leaves it to the page
        QTest::addColumn<QMarginsF>("margins"); // millimetres: left, top, right, bottom

        const auto row = [](const char *name, const char *style, QPageSize::PageSizeId paper, const char *orientation,
                            QMarginsF margins) {
            QTest::newRow(name) << QString(style) << int(paper) << QString(orientation) << margins;
        };
        const QMarginsF program(20, 15, 15, 15);
        row("protocol template", "@page { size: A4 landscape; margin: 15mm; }", QPageSize::A4, "landscape",
            {15, 15, 15, 15});
        row("programme template", "@page { size: A4; margin: 20mm 15mm 20mm 25mm; }", QPageSize::A4, "portrait",
            {25, 20, 15, 20});
        row("no rule", "body { margin: 5mm; }", QPageSize::A4, "open", program);
        row("margins only", "@page { margin: 1in }", QPageSize::A4, "open", {25.4, 25.4, 25.4, 25.4});
        row("orientation alone", "@page { size: landscape }", QPageSize::A4, "landscape", program);
        row("portrait first", "@page{size:portrait A5}", QPageSize::A5, "portrait", program);
        row("letters in any case", "@PAGE { SIZE: Letter LANDSCAPE !important; }", QPageSize::Letter, "landscape",
            program);
        row("A3", "@page { size: A3 }", QPageSize::A3, "portrait", program);
        row("ledger stands upright", "@page { size: ledger }", QPageSize::Tabloid, "portrait", program);
        row("two margins", "@page { margin: 1cm 0.5in }", QPageSize::A4, "open", {12.7, 10, 12.7, 10});
        row("three margins", "@page { margin: 10mm 72pt 5mm }", QPageSize::A4, "open", {25.4, 10, 25.4, 5});
        row("pixels", "@page { margin: 96px 0 }", QPageSize::A4, "open", {0, 25.4, 0, 25.4});
        row("unreadable declarations", "@page { size: A4 huge; margin: 10% 5mm; margin: 5; size: A9 }", QPageSize::A4,
            "open", program);
        row("margins wider than the paper", "@page { size: A5; margin: 0 80mm }", QPageSize::A5, "portrait", program);
        row("later rule wins", "@page { size: A3; margin: 5mm } @page { size: A5 landscape }", QPageSize::A5,
            "landscape", {5, 5, 5, 5});
        row("auto leaves it open", "@page { size: A3 landscape; size: auto }", QPageSize::A4, "open", program);
        row("first page only", "@page :first { size: A3 landscape; margin: 0 }", QPageSize::A4, "open", program);
        row("commented out", "/* @page { size: A3 landscape; } */", QPageSize::A4, "open", program);
    }
    void pageRule()
    {
        QFETCH(QString, style);
        QFETCH(int, paper);
        QFETCH(QString, orientation);
        QFETCH(QMarginsF, margins);

        // Text in the body that looks like a rule is no style sheet.
        const PageRule rule = pageRuleOf("<html><head><style type=\"text/css\">\n" + style
                                         + "\n</style></head><body><p>@page { size: A3 }</p></body></html>");
        QCOMPARE(statedOrientation(rule), orientation);
        const QPageLayout layout = rule.layout(QPageLayout::Portrait);
        QCOMPARE(int(layout.pageSize().id()), paper);
        QCOMPARE(layout.margins(QPageLayout::Millimeter), margins);
    }

    void pageRuleInSeveralStyleElements()
    {
        const PageRule rule = pageRuleOf("<style>@page { margin: 1cm }</style><STYLE media=print>@page { size: A5 }"
                                         "</STYLE>");
        QCOMPARE(rule.size, std::optional(QPageSize::A5));
        QCOMPARE(rule.margins, std::optional(QMarginsF(10, 10, 10, 10)));
    }

    void protocolFillsALandscapePageWithWholeWords_data() { addFontRows(); }
    void protocolFillsALandscapePageWithWholeWords()
    {
        QFETCH(QString, family);
        useRealTemplates(family);
        ShellRecording shell;
        HtmlReport::printPieces(m_folder->path(), protocolPieces(m_folder->path(), sampleProtocol()));

        // The template asks for "size: A4 landscape; margin: 15mm".
        const PrintedPage page = printed(m_folder->path());
        QCOMPARE(page.size, QSizeF(842, 595));
        QVERIFY(allTextIn(page, family));
        // The closing blank paragraph runs onto no page of its own: every page holds text.
        QVERIFY(!page.wordsOnPage.isEmpty() && !page.wordsOnPage.contains(0));
        QVERIFY(page.numberedAtBottomRight({15, 15, 15, 15}));
        QVERIFY(page.wordsWithin({15, 15, 15, 15}));
        QCOMPARE(qRound(page.leftEdge()), 15);
        // The persons table spans the text's room, so its left border lies on the left margin;
        // the cells' padding keeps the row numbers in its first column at least 4 px (3 pt) clear of it.
        const double tableLeft = 15 * kPointsPerMillimetre;
        for (const char *number : {"1", "2", "3"}) {
            const QList<QRectF> boxes = page.boxesOf(number);
            QCOMPARE(boxes.size(), 1);
            QVERIFY2(boxes.first().left() - tableLeft >= 3, number);
        }
        for (const char *word : {"Подразделение", "Константинопольский", "электрооборудования", "лаборатория",
                                 "Подпись", "проверяемого", "Председатель"})
            QVERIFY2(page.layoutText.contains(QString::fromUtf8(word)), word);
    }

    // A title page, then the journal's columns across a landscape page, every
    // word of their captions and cells whole, the cells' text in 8 pt at
    // least, to be read and written beside, the captions' in 7 pt.
    void journalFillsALandscapePageWithWholeWords_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<JournalKind>("kind");
        for (const char *family : {"Liberation Serif", "DejaVu Serif"}) {
            QTest::addRow("introductory, %s", family) << QString(family) << JournalKind::Intro;
            QTest::addRow("workplace, %s", family) << QString(family) << JournalKind::Workplace;
        }
    }
    void journalFillsALandscapePageWithWholeWords()
    {
        QFETCH(QString, family);
        QFETCH(JournalKind, kind);
        useRealTemplates(family);
        const Journal journal = sampleJournal(kind);
        ShellRecording shell;
        HtmlReport::printPieces(m_folder->path(), journalPieces(m_folder->path(), journal));

        const PrintedPage page = printed(m_folder->path());
        QCOMPARE(page.size, QSizeF(842, 595));
        QVERIFY(allTextIn(page, family));
        QCOMPARE(page.lastLines.size(), 2);
        QVERIFY(page.numberedAtBottomRight({15, 15, 15, 15}));
        QVERIFY(page.wordsWithin({15, 15, 15, 15}));
        const QString titlePage = page.layoutText.section("Ф.И.О.", 0, 0);
        for (const char *text : {"Электротехническая лаборатория", "Начат 01.01.2022", "Окончен 31.12.2022"})
            QVERIFY2(titlePage.contains(QString::fromUtf8(text)), text);
        const QStringList captions = journalColumns(kind);
        QStringList cells;
        for (const JournalRow &row : journal.rows)
            cells << journalRowTexts(kind, row);
        const QHash<QString, QString> hyphenated = softHyphenatedWords(readPage(m_folder->filePath(kReportFile)));
        for (const QString &text : captions + cells) {
            for (const QString &word : text.split(' ', Qt::SkipEmptyParts))
                QVERIFY2(printedWhole(page, hyphenated.value(word, word)), qPrintable(word));
        }

        const QSet<QString> captionWords = setOf(wordsOf(captions));
        const QSet<QString> cellWords = setOf(wordsOf(cells)).subtract(captionWords);
        QCOMPARE_GE(page.smallestSizeOf(cellWords), 8.0);
        QCOMPARE_GE(page.smallestSizeOf(captionWords), 7.0);
    }

    // The schedule of a whole year, names in its cells: landscape, every
    // word inside the margins and whole, each page numbered, the head who
    // approves it on the first.
    void planScheduleFitsALandscapePageWithWholeWords_data() { addFontRows(); }
    void planScheduleFitsALandscapePageWithWholeWords()
    {
        QFETCH(QString, family);
        useRealTemplates(family);
        std::unique_ptr<TrainingPlan> plan;
        const std::unique_ptr<PlanSchedule> schedule(yearSchedule(plan));
        QCOMPARE(schedule->rows().size(), 4);
        ShellRecording shell;
        HtmlReport::printPieces(m_folder->path(),
                                schedulePieces(m_folder->path(), *schedule, planOrganization(), true));

        const PrintedPage page = printed(m_folder->path());
        QCOMPARE(page.size, QSizeF(842, 595));
        QVERIFY(allTextIn(page, family));
        QVERIFY(!page.wordsOnPage.isEmpty() && !page.wordsOnPage.contains(0));
        QVERIFY(page.numberedAtBottomRight({20, 15, 15, 15}));
        QVERIFY(page.wordsWithin({20, 15, 15, 15}));
        for (const char *word : {"УТВЕРЖДАЮ", "Генеральный", "Сидоров", "декабрь", "электромонтёров", "Всего"})
            QVERIFY2(page.layoutText.contains(QString::fromUtf8(word)), word);
        // Every name printed whole: no surname broken across lines.
        QCOMPARE(page.layoutText.count(QRegularExpression("Константинопольский\\d+")), plan->entries().size());
    }

    // Forty persons to sign: the sheet runs over numbered portrait pages.
    void attendanceSheetPagesCarryTheirNumbers_data() { addFontRows(); }
    void attendanceSheetPagesCarryTheirNumbers()
    {
        QFETCH(QString, family);
        useRealTemplates(family);
        AttendanceSheet sheet{"Инструкция по охране труда для электромонтёров", "05.03.2021", {}};
        for (int i = 0; i < 40; ++i)
            sheet.persons.append({QString("Константинопольский%1 Александр Владимирович").arg(i),
                                  "Электротехническая лаборатория", "Электромонтёр по ремонту электрооборудования"});
        ShellRecording shell;
        HtmlReport::printPieces(m_folder->path(), attendancePieces(m_folder->path(), sheet, planOrganization()));

        const PrintedPage page = printed(m_folder->path());
        QCOMPARE(page.size, QSizeF(595, 842));
        QVERIFY(page.lastLines.size() >= 2);
        for (int number = 0; number < page.lastLines.size(); ++number)
            QCOMPARE(page.lastLines[number], QString::number(number + 1));
        QVERIFY(page.numberedAtBottomRight({20, 15, 15, 15}));
        QVERIFY(page.wordsWithin({20, 15, 15, 15}));
        QVERIFY(page.layoutText.contains("Подпись"));
        QCOMPARE(page.layoutText.count(QRegularExpression("Константинопольский\\d+")), 40);
    }

    void protocolPagesCarryTheirNumbers_data() { addFontRows(); }
    void protocolPagesCarryTheirNumbers()
    {
        QFETCH(QString, family);
        useRealTemplates(family);
        const ProtocolPrintData data = fourteenPersonProtocol();
        ShellRecording shell;
        HtmlReport::printPieces(m_folder->path(), protocolPieces(m_folder->path(), data));

        const PrintedPage page = printed(m_folder->path());
        QCOMPARE(page.lastLines, QStringList({"1", "2"}));
        QVERIFY(!page.wordsOnPage.contains(0));
        QVERIFY(allTextIn(page, family));
        QVERIFY(page.numberedAtBottomRight({15, 15, 15, 15}));
        // A row the first page's end would cut starts the second page whole:
        // none of its lines is drawn, clipped, beyond a page's margins.
        QVERIFY(page.wordsWithin({15, 15, 15, 15}));
        for (const ProtocolPrintPerson &person : data.persons.mid(3))
            QVERIFY2(page.layoutText.contains(person.document), qPrintable(person.document));
        for (const char *word : {"Константинопольский", "электрооборудования", "Председатель", "Козлова"})
            QVERIFY2(page.layoutText.contains(QString::fromUtf8(word)), word);
    }

    // Blank paragraphs after the last text, where a page break sends them, print no page of their own.
    void blankEndPrintsNoPage_data()
    {
        QTest::addColumn<QString>("body");
        QTest::newRow("break after the text") << "<p style=\"page-break-after: always\">Протокол № 17</p><p>&nbsp;</p>";
        QTest::newRow("break before a blank paragraph")
            << "<p>Протокол № 17</p><p style=\"page-break-before: always\">&nbsp;</p><p> </p>";
    }
    void blankEndPrintsNoPage()
    {
        QFETCH(QString, body);
        writePage(m_folder->path(), "<html><body>" + body + "</body></html>\r\n");

        const PrintedPage page = printed(m_folder->path());
        QCOMPARE(page.lastLines, QStringList{"1"});
        QVERIFY(page.layoutText.contains("Протокол № 17"));
    }

    // The preview lays the page out anew whenever its paper changes: the
    // rows moved to keep them whole on one paper stay where they fall on the next.
    void rowsAreKeptWholeAnewOnOtherPaper()
    {
        useRealTemplates("Liberation Serif");
        ShellRecording shell;
        HtmlReport::printPieces(m_folder->path(), protocolPieces(m_folder->path(), fourteenPersonProtocol()));
        const QString html = readPage(m_folder->filePath(kReportFile));

        QTextDocument previewed;
        previewed.setHtml(html);
        printedText(previewed, QPageLayout::Landscape, m_folder->filePath("landscape.pdf"));
        QTextDocument fresh;
        fresh.setHtml(html);
        const QString portrait = printedText(fresh, QPageLayout::Portrait, m_folder->filePath("portrait.pdf"));
        QVERIFY(portrait.contains("Козлова"));
        QCOMPARE(printedText(previewed, QPageLayout::Portrait, m_folder->filePath("again.pdf")), portrait);
    }

    void programmeComesOutPortrait_data() { addFontRows(); }
    void programmeComesOutPortrait()
    {
        QFETCH(QString, family);
        useRealTemplates(family);
        ProgrammeData data;
        data.organization.ShortTitle = "ООО «Северная энергетическая компания»";
        data.organization.DirectorPosition = "Генеральный директор";
        data.organization.DirectorName = "Сидоров С.С.";
        data.organization.ResponsPosition = "Инженер по охране труда";
        data.organization.ResponsName = "Козлова А.И.";
        data.instructionTitle = "Программа вводного инструктажа по охране труда";
        data.topics = {{"Общие сведения об организации", "Характерные особенности производства", "30"},
                       {"Основные положения законодательства об охране труда", "Трудовой договор", "45"}};
        data.totalMinutes = 75;
        ShellRecording shell;
        HtmlReport::printPieces(m_folder->path(), programmePieces(m_folder->path(), data));

        // The template asks for "size: A4; margin: 20mm 15mm 20mm 25mm".
        const PrintedPage page = printed(m_folder->path());
        QCOMPARE(page.size, QSizeF(595, 842));
        QVERIFY(allTextIn(page, family));
        QVERIFY(page.wordsWithin({25, 20, 15, 20}));
        QCOMPARE(page.lastLines, QStringList{"1"});
        QVERIFY(page.numberedAtBottomRight({25, 20, 15, 20}));
        QCOMPARE(qRound(page.leftEdge()), 25);
        for (const char *word : {"законодательства", "энергетическая", "Козлова"})
            QVERIFY2(page.layoutText.contains(QString::fromUtf8(word)), word);
    }

    void pageWithoutRuleTurnsForAWideTable_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<QSizeF>("paper");
        QTest::newRow("narrow table stays portrait") << 3 << QSizeF(595, 842);
        QTest::newRow("wide table turns landscape") << 5 << QSizeF(842, 595);
    }
    void pageWithoutRuleTurnsForAWideTable()
    {
        QFETCH(int, columns);
        QFETCH(QSizeF, paper);
        const QStringList words = kLongWords.first(columns);
        writePage(m_folder->path(), tablePage("body { font-size: 12pt; }", words));

        const PrintedPage page = printed(m_folder->path());
        QCOMPARE(page.size, paper);
        QVERIFY(page.wordsWithin({20, 15, 15, 15}));
        for (const QString &word : words)
            QVERIFY2(page.layoutText.contains(word), qPrintable(word));
    }

    // An image named by the page that is no regular file is left out: the
    // page is printed, neither aborted by /dev/zero nor hung on a FIFO.
    void imageOfNoRegularFileIsLeftOut_data()
    {
        QTest::addColumn<bool>("fifo");
        QTest::newRow("endless device") << false;
        QTest::newRow("FIFO") << true;
    }
    void imageOfNoRegularFileIsLeftOut()
    {
        QFETCH(bool, fifo);
        QString source = "/dev/zero";
        if (fifo) {
#ifdef Q_OS_WIN
            QSKIP("Windows has no FIFO in its file system");
#endif
            source = m_folder->filePath("pipe");
            QCOMPARE(QProcess::execute("mkfifo", {source}), 0);
        }
        writePage(m_folder->path(), "<html><body><p>Протокол № 17</p><img src=\"" + source + "\"></body></html>");

        QVERIFY(printed(m_folder->path()).layoutText.contains("Протокол № 17"));
    }

    // Restored from maximized, the preview keeps most of the screen rather
    // than shrinking to a strip.
    void restoredPreviewKeepsMostOfTheScreen()
    {
        QPrinter printer;
        QPrintPreviewDialog preview(&printer);
        showPreview(preview);
        QVERIFY(preview.isMaximized());
        preview.showNormal();
        const QRect screen = preview.screen()->availableGeometry();
        QVERIFY2(screen.contains(preview.geometry()), qPrintable(QString("%1x%2").arg(preview.width()).arg(preview.height())));
        QVERIFY2(preview.width() >= screen.width() / 2 && preview.height() >= screen.height() / 2,
                 qPrintable(QString("%1x%2").arg(preview.width()).arg(preview.height())));
    }

    // The widths a table's <colgroup> states, which Qt's HTML reader leaves
    // out: the lengths themselves on the paper they add up to, the same
    // shares of narrower paper.
    void columnsTakeTheWidthsTheirColgroupStates_data()
    {
        QTest::addColumn<QString>("paper");
        QTest::addColumn<QStringList>("widths");
        QTest::addColumn<QList<double>>("lefts"); // where each column's word begins, mm from the paper's edge
        const QList<double> asStated{15, 215, 255};
        QTest::newRow("millimetres") << "A4 landscape" << QStringList{"200mm", "40mm", "27mm"} << asStated;
        QTest::newRow("other units") << "A4 landscape" << QStringList{"20cm", "113.39pt", "102.05px"} << asStated;
        QTest::newRow("narrower paper") << "A4 portrait" << QStringList{"200mm", "40mm", "27mm"}
                                        << QList<double>{15, 15 + 180.0 * 200 / 267, 15 + 180.0 * 240 / 267};
    }
    void columnsTakeTheWidthsTheirColgroupStates()
    {
        QFETCH(QString, paper);
        QFETCH(QStringList, widths);
        QFETCH(QList<double>, lefts);
        const QStringList words{"Дата", "Подпись", "Год"};
        writePage(m_folder->path(),
                  tablePage("@page { size: " + paper + "; margin: 15mm; } body { font-size: 8pt; }", words, widths));

        const PrintedPage page = printed(m_folder->path());
        for (qsizetype column = 0; column < words.size(); ++column) {
            const QList<QRectF> boxes = page.boxesOf(words.at(column));
            QCOMPARE(boxes.size(), 1);
            // Within a millimetre: the table's borders come off the width the columns share.
            const double left = boxes.first().left() / kPointsPerMillimetre;
            QVERIFY2(std::abs(left - lefts.at(column)) < 1, qPrintable(QString::number(left)));
        }
    }

    void wordTooLongForAnyPageIsSplitNotCutOff()
    {
        QStringList doubled;
        for (const QString &word : kLongWords)
            doubled << word + word;
        writePage(m_folder->path(), tablePage("@page { size: A5; margin: 10mm; }", doubled));

        const PrintedPage page = printed(m_folder->path());
        QCOMPARE(page.size, QSizeF(420, 595));
        QVERIFY(page.wordsWithin({10, 10, 10, 10}));
        // Every letter is on the page: the words are broken into lines, none is lost past the edge.
        QCOMPARE(QString(page.layoutText).remove(QRegularExpression("\\s")).size(), doubled.join(QString()).size());
    }
};

ORVEN_TEST_MAIN(TestTypeset)
#include "tst_typeset.moc"
