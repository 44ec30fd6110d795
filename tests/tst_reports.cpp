// The printed programme and protocol: the pages built from the templates,
// and the print program rendering one of them.

#include "data/apperror.h"
#include "data/conventions.h"
#include "hostcommand.h"
#include "output/htmlreport.h"
#include "output/programmereport.h"
#include "output/protocolreport.h"
#include "programfolder.h"
#include "programstate.h"
#include "recordingshell.h"
#include "system/shellservices.h"
#include "windows1251.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

using namespace Orven02;

namespace {

// Checks the printed pages at three depths: the pieces filled from templates, the bytes that
// HtmlReport::printPieces writes to reports/report.html, and the text read back from a PDF that
// Typeset makes of that page. Each test starts in a fresh ProgramFolder with small probe
// templates, so an expected string shows exactly where a value landed; the last test puts the real
// templates in their place. Tests that print hold a ShellRecording and can compare the commands it
// noted, while printedText runs Typeset separately as a real process.
void writeFile(const QString &path, const QByteArray &bytes)
{
    // QFile creates a file but not its folders, so the parent path has to exist first.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// No text mode here: CRLF pairs and Windows-1251 bytes must come back exactly as they were
// written.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Suits pages that are UTF-8 throughout; a page with Windows-1251 parts has to be compared through
// readBytes.
QString readFile(const QString &path)
{
    return QString::fromUtf8(readBytes(path));
}

// The pieces of a page whose templates declare no charset: UTF-8 text.
QStringList texts(const QList<QByteArray> &pieces)
{
    QStringList result;
    for (const QByteArray &piece : pieces)
        result << QString::fromUtf8(piece);
    return result;
}

const QByteArray kWindows1251Declared
    = QByteArrayLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">");

// The print program's PDF of reports/report.html as text, without white space
// (narrow table cells wrap their text).
QString printedText(const QString &folder)
{
    // The arguments name only the PDF to write, so the working directory is what points Typeset at
    // this folder's report.
    QProcess typeset;
    typeset.setWorkingDirectory(folder);
    // A process environment set by hand replaces the inherited one, so it starts as a full copy
    // and gains at most one variable.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The suite's own platform, which CTest gives it; offscreen when run by hand.
    if (!environment.contains("QT_QPA_PLATFORM"))
        environment.insert("QT_QPA_PLATFORM", "offscreen");
    typeset.setProcessEnvironment(environment);
    // The file name is appended directly, so folder must end with a slash.
    typeset.start(executablePath(ORVEN_BIN_DIR "/", "Typeset"), {"--pdf", folder + "printed.pdf"});
    // A program that did not start, ran longer than 60 seconds or returned an error gives an empty
    // text, and the caller's search for expected words then fails.
    if (!typeset.waitForFinished(60000) || typeset.exitCode() != 0)
        return {};
    // The "-" makes pdftotext write to standard output instead of a file.
    const HostCommandResult text = runHostCommand("pdftotext", {hostPath(folder + "printed.pdf"), "-"});
    // Since spaces go too, callers must search without them: "Утверждаю: Сидоров С.С." is found as
    // "Утверждаю:СидоровС.С.".
    return QString::fromUtf8(text.standardOutput).remove(QRegularExpression("\\s"));
}

// One protocol shared by the tests, varied only by its commission. The angle brackets in the title
// prove escaping, and the two persons cover both forms of the result cell: the first has a
// document number and no register number, the second the reverse.
ProtocolPrintData protocolOf(const QList<ProtocolPrintMember> &commission)
{
    ProtocolPrintData data;
    data.organizationFullTitle = "ООО <Север>";
    data.number = "17";
    data.instruction = "Проверка знаний";
    data.protocolDate = "05.03.2021";
    // A wholly blank order date is allowed and prints as a line to fill in by hand; a partly
    // filled one is an error, as the failure rows show.
    data.orderDate = Conventions::kBlankDateText;
    data.division = "Цех №1";
    data.reason = "Первичный";
    data.persons = {{"1", "Иванов Иван Иванович", "Слесарь", "Сдано", "12-34"},
                    {"2", "Петров Пётр Петрович", "Токарь", "Сдано", "", "2024-0017"}};
    data.commission = commission;
    return data;
}

} // namespace

// Qt Test calls init and cleanup around each test function and around each row of its _data
// function, so no row sees files left by another.
class TestReports : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFolder> m_folder;

    // Small templates that show exactly where each value lands.
    void writeProbeTemplates()
    {
        // The bars keep neighbouring values apart in the expected strings. Line ends differ on
        // purpose: the header ends in a bare LF and the body in none, yet both pieces are expected
        // to end in CRLF.
        const QString t = m_folder->filePath("temples/");
        writeFile(t + "theme_header.html", "H:$dirposition|$DirName|$TitleInstruction|$TitleOrganization\n");
        writeFile(t + "theme_body.html", "B:$Num|$TitleTheme|$Describe|$Duration");
        writeFile(t + "theme_footer.html", "F:$RespPosition|$RespName\nend\n");
        // $OrderData and $Comission receive whole fragments rather than plain values: the order's
        // date and number, and the commission's lines.
        writeFile(t + "protocol_header.html", "P:$NumProt|$TitleOrg|$TitleInstruction|$Day|$Month|$Year\n"
                                              "O:$OrderData\nC:$Comission\n");
        // This text and the footer's "blank signatures" are what an empty commission prints, so
        // finding them tells which branch built the page.
        writeFile(t + "protocol_comission.html", "blank commission lines");
        writeFile(t + "protocol_footer.html", "blank signatures");
    }

    // The programme's header and footer templates saved in Windows-1251,
    // declaring the charset given, printed with the director's name between:
    // the page's text before the name, after it, and the footer.
    struct Windows1251Programme {
        // Bytes rather than QString, because the test compares the template parts undecoded.
        QByteArray head;
        QByteArray tail;
        QByteArray footer;
    };
    // Replaces the probe header and footer, prints, and returns the parts the page must contain.
    // The caller must already hold a ShellRecording, since printPieces goes on to start the print
    // program.
    Windows1251Programme printWindows1251Programme(const QByteArray &charset)
    {
        const QString t = m_folder->filePath("temples/");
        Windows1251Programme page;
        // The charset declaration goes into the head of the page, or nothing does when charset is
        // empty; the template's letters are Windows-1251 bytes either way.
        page.head = "<html><head>" + charset + "<title>" + toWindows1251("Программа «Вводный»")
                    + "</title></head><body>\r\n<p>" + toWindows1251("Утверждаю: ");
        page.tail = toWindows1251(" (директор)") + "</p>\r\n";
        page.footer = "<p>" + toWindows1251("Ответственный по охране труда") + "</p></body></html>\r\n";
        writeFile(t + "theme_header.html", page.head + "$DirName" + page.tail);
        writeFile(t + "theme_footer.html", page.footer);

        ProgrammeData data;
        // The check mark has no code in Windows-1251, so this one name exercises both ordinary
        // letters and a character that needs a fallback.
        data.organization.DirectorName = "Сидоров С.С. ✓";
        HtmlReport::printPieces(m_folder->path(), programmePieces(m_folder->path(), data));
        return page;
    }

private slots:
    void init()
    {
        resetProgramState();
        m_folder = std::make_unique<ProgramFolder>();
        // Printing does not create this folder: without it printPieces stops with "Unable to
        // create file", which a failure row relies on.
        QDir(m_folder->path()).mkpath("reports");
        writeProbeTemplates();
    }
    void cleanup() { m_folder.reset(); }

    void placeholdersAreReplacedInOnePass_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("filled");
        // $row matches $Row in spite of its case and becomes 1, while $STATE becomes the text
        // "$row", which must not be filled again.
        QTest::newRow("each name, letter case ignored") << QByteArray("<$row|$STATE>") << QByteArray("<1|$row>");
        // $Row is listed before $RowCount in the values, so taking the first match would give
        // "1Count 1" instead of "7 1".
        QTest::newRow("the longer name wins") << QByteArray("$RowCount $Row") << QByteArray("7 1");
        QTest::newRow("a lone dollar stays") << QByteArray("$ 5") << QByteArray("$ 5");
    }
    void placeholdersAreReplacedInOnePass()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, filled);
        // The value of $State names another placeholder and is left as it is.
        QCOMPARE(HtmlReport::replacePlaceholders(text, {{"$Row", "1"}, {"$RowCount", "7"}, {"$State", "$row"}}),
                 filled);
    }

    // Minutes are padded to two digits, so 65 is 1 hour and "05"; zero gives an empty text rather
    // than "0 ч.".
    void totalTime_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("text");
        QTest::newRow("150") << 150 << "2 ч. 30 мин.";
        QTest::newRow("65") << 65 << "1 ч. 05 мин.";
        QTest::newRow("none") << 0 << "";
    }
    void totalTime()
    {
        QFETCH(int, minutes);
        QFETCH(QString, text);
        QCOMPARE(HtmlReport::totalTimeText(minutes), text);
    }

    // A missing name part loses its initial but keeps its dot, which is why two words end in "Ё.."
    // and a single word in " ..".
    void shortNames_data()
    {
        QTest::addColumn<QString>("full");
        QTest::addColumn<QString>("shortName");
        QTest::newRow("three words") << "Иванов Иван Петрович" << "Иванов И.П.";
        QTest::newRow("two words") << "Иванова Ёлка" << "Иванова Ё..";
        QTest::newRow("one word") << "Иванов" << "Иванов ..";
    }
    void shortNames()
    {
        QFETCH(QString, full);
        QFETCH(QString, shortName);
        QCOMPARE(Conventions::ShortFIO(full), shortName);
    }

    // The trailing underscore keeps the slot from hiding the free function programmePieces that it
    // calls.
    void programmePieces_()
    {
        ProgrammeData data;
        data.organization = {1, "ООО <Север>", "", "Директор", "Сидоров С.С.", "Инженер по ОТ", "Петрова П.П."};
        data.instructionTitle = "Вводный";
        // The first title contains a placeholder itself, and the expected row shows it filled with
        // the topic's description: "Тема описание".
        data.topics = {{"Тема $Describe", "описание", "45"}, {"Вторая", "", "30"}};
        // The total is handed over with the topics: 45 + 30 = 75 minutes, printed as 1 hour 15.
        data.totalMinutes = 75;
        const QStringList pieces = texts(programmePieces(m_folder->path(), data));
        QCOMPARE(pieces,
                 (QStringList{"H:Директор|Сидоров С.С.|Вводный|ООО &lt;Север&gt;\r\n",
                              "B:1|Тема описание|описание|45\r\n", "B:2|Вторая||30\r\n",
                              "<td colspan=3 align=\"right\">Общее время</td><td>1 ч. 15 мин.</td>",
                              "F:Инженер по ОТ|Петрова П.П.\r\nend\r\n"}));

        // Without topics the page keeps its header, total row and footer, hence three pieces, and
        // the total cell stays empty.
        data.topics.clear();
        data.totalMinutes = 0;
        const QStringList empty = texts(programmePieces(m_folder->path(), data));
        QCOMPARE(empty.size(), 3);
        QCOMPARE(empty.at(1), QString("<td colspan=3 align=\"right\">Общее время</td><td></td>"));
    }

    void protocolHeaderAndRows()
    {
        const QStringList pieces = texts(protocolPieces(m_folder->path(), protocolOf({})));
        // Header, rows and footer: all persons share the middle piece, however many there are.
        QCOMPARE(pieces.size(), 3);
        // The date 05.03.2021 is split into the day with its zero, the month as a word in the
        // genitive, and the year.
        QVERIFY(pieces.at(0).startsWith("P:17|ООО &lt;Север&gt;|Проверка знаний|05|марта|2021\r\n"));
        QVERIFY(pieces.at(0).contains("O:от «_____» __________________&nbsp; &nbsp;20_______&nbsp;г."));
        QVERIFY(pieces.at(0).contains("C:blank commission lines\r\n"));
        // A document number follows the result after a bare comma, a register number after ", рег.
        // №". The division and reason are the protocol's own and repeat in each row.
        QCOMPARE(pieces.at(1),
                 QString("<tr><td>1</td><td>Иванов Иван Иванович</td><td>Слесарь</td><td>Цех №1</td>"
                         "<td>Сдано,12-34</td><td>Первичный&nbsp;</td><td>&nbsp;</td></tr>"
                         "<tr><td>2</td><td>Петров Пётр Петрович</td><td>Токарь</td><td>Цех №1</td>"
                         "<td>Сдано, рег. № 2024-0017</td><td>Первичный&nbsp;</td><td>&nbsp;</td></tr>"));
        QCOMPARE(pieces.at(2), QString("blank signatures\r\n"));

        // With a full order date the ruled blank gives way to the date in words and the order
        // number.
        ProtocolPrintData ordered = protocolOf({});
        ordered.orderDate = "01.12.2020";
        ordered.orderNumber = "45-к";
        QVERIFY(texts(protocolPieces(m_folder->path(), ordered))
                    .at(0)
                    .contains("O:от <span class=\"auto-style5\">«01» декабря 2020 г. № 45-к </span>"));
    }

    // The first member of the list is the chairman and the rest are ordinary members. The expected
    // strings are fragments to be found in the header and in the signatures, not whole pieces.
    void commissionBlocks_data()
    {
        QTest::addColumn<QList<ProtocolPrintMember>>("commission");
        QTest::addColumn<QStringList>("inHeader");
        QTest::addColumn<QStringList>("inSignatures");
        // With nobody after the chairman the members' line stays, with an empty cell, and the
        // table closes right after it.
        QTest::newRow("chairman alone")
            << QList<ProtocolPrintMember>{{"Сидоров Семён Семёнович", "Главный инженер"}}
            << QStringList{"председателя:</td><td style=\"text-decoration: underline\">Сидоров С.С., Главный инженер</td>",
                           "<tr><td>членов:</td><td></td></tr></table>"}
            << QStringList{"Председатель комиссии</td><td>_________________________________(Сидоров С.С.)</td></tr>",
                           "<tr><td>Члены комиссии:</td><td></td></tr></table>"};
        // Each further member takes a row of their own below the members' line, under an empty
        // first cell. "Козлова Анна" has no patronymic and so shortens to "Козлова А..".
        QTest::newRow("chairman and one member")
            << QList<ProtocolPrintMember>{{"Сидоров Семён Семёнович", "Главный инженер"}, {"Козлова Анна", "Инженер"}}
            << QStringList{"<tr><td>членов:</td><td></td></tr><tr><td></td><td style=\"text-decoration: "
                           "underline\">Козлова А.., Инженер</td></tr>"}
            << QStringList{"<tr><td>Члены комиссии:</td><td></td></tr><tr><td></td><td>"
                           "_________________________________(Козлова А..)</td></tr>"};
    }
    void commissionBlocks()
    {
        QFETCH(QList<ProtocolPrintMember>, commission);
        QFETCH(QStringList, inHeader);
        QFETCH(QStringList, inSignatures);
        const QStringList pieces = texts(protocolPieces(m_folder->path(), protocolOf(commission)));
        for (const QString &part : inHeader)
            QVERIFY2(pieces.at(0).contains(part), qPrintable(pieces.at(0)));
        // Real names must replace the blank lines of protocol_comission.html, not join them.
        QVERIFY(!pieces.at(0).contains("blank commission lines"));
        for (const QString &part : inSignatures)
            QVERIFY2(pieces.at(2).contains(part), qPrintable(pieces.at(2)));
        // The generated signatures also close the table, the body and the page.
        QVERIFY(pieces.at(2).endsWith("</table><p>&nbsp;</p></body></html>"));
    }

    // breakage is a key that the test turns into one fault; message is only the start of the
    // expected text, because a file name may follow it.
    void failuresStopBeforeAnythingStarts_data()
    {
        QTest::addColumn<QString>("breakage");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("reportWritten");
        QTest::newRow("template missing") << "template" << "Unable to open file \"" << false;
        QTest::newRow("reports folder missing") << "reports" << "Unable to create file \"" << false;
        // The only row that leaves a page behind: the program is started after report.html has
        // been written.
        QTest::newRow("print program fails") << "program" << "Failed to execute \"" << true;
        QTest::newRow("empty protocol date") << "date" << "Дата протокола не заполнена" << false;
        QTest::newRow("order date in part") << "order" << "Дата приказа не заполнена" << false;
        // A month out of range is answered with the same message as a date left empty.
        QTest::newRow("month 13") << "month" << "Дата протокола не заполнена" << false;
    }
    void failuresStopBeforeAnythingStarts()
    {
        QFETCH(QString, breakage);
        QFETCH(QString, message);
        QFETCH(bool, reportWritten);
        ShellRecording shell;
        ProtocolPrintData data = protocolOf({});
        if (breakage == "template")
            QFile::remove(m_folder->filePath("temples/protocol_footer.html"));
        if (breakage == "reports")
            QDir(m_folder->filePath("reports")).removeRecursively();
        if (breakage == "program")
            shell->startError = 1;
        if (breakage == "date")
            data.protocolDate = Conventions::kBlankDateText;
        if (breakage == "order")
            data.orderDate = "12.  .2020";
        if (breakage == "month")
            data.protocolDate = "05.13.2021";
        // protocolPieces is evaluated as an argument, before printPieces runs, so a missing
        // template or a bad date throws before any file is created.
        try {
            HtmlReport::printPieces(m_folder->path(), protocolPieces(m_folder->path(), data));
            // Reached only when nothing was thrown; it ends the test before the checks below.
            QFAIL("the printing must stop with a message");
        } catch (const AppError &error) {
            QVERIFY2(error.text().startsWith(message), qPrintable(error.text()));
        }
        QCOMPARE(QFile::exists(m_folder->filePath("reports/report.html")), reportWritten);
        // A start that fails is still recorded, hence one entry for "program" and none where
        // printing stopped earlier.
        QCOMPARE(shell->started.size(), breakage == "program" ? 1 : 0);
    }

    void printingStartsTheProgramAndWaits()
    {
        ShellRecording shell;
        // Each piece is followed by CRLF in the file, the last one too.
        HtmlReport::printPieces(m_folder->path(), {"первый", "второй"});
        QCOMPARE(readFile(m_folder->filePath("reports/report.html")), QString("первый\r\nвторой\r\n"));
        // A recorded start reads program|working folder|wait; the last part shows that printing
        // waits for the program to end.
        QCOMPARE(shell->started,
                 QStringList{executablePath(m_folder->path(), "Typeset") + "|" + m_folder->path() + "|wait"});
    }

    // A template saved in another charset reaches the page byte for byte;
    // the values follow the charset the page declares, UTF-8 when none.
    void templateBytesAreCopiedUnchanged_data()
    {
        QTest::addColumn<QByteArray>("charset");
        QTest::addColumn<QByteArray>("directorInPage");
        QTest::newRow("windows-1251 declared")
            << kWindows1251Declared
            << toWindows1251("Сидоров С.С. ") + "&#10003;"; // a character the charset lacks: a reference
        QTest::newRow("no charset declared") << QByteArray() << QString("Сидоров С.С. ✓").toUtf8();
    }
    void templateBytesAreCopiedUnchanged()
    {
        QFETCH(QByteArray, charset);
        QFETCH(QByteArray, directorInPage);
        ShellRecording shell;

        const Windows1251Programme page = printWindows1251Programme(charset);

        const QByteArray report = readBytes(m_folder->filePath("reports/report.html"));
        // tail already ends in CRLF, and the one added here is the line end that printPieces puts
        // after each piece.
        QVERIFY2(report.startsWith(page.head + directorInPage + page.tail + "\r\n"), report.constData());
        QVERIFY2(report.endsWith("\r\n" + page.footer + "\r\n"), report.constData());
    }

    // The total row's "Общее время" comes from the code and not from a template, so finding it
    // proves that generated text follows the declared charset as well.
    void windows1251PageIsPrintedInItsLetters()
    {
        ShellRecording shell;
        printWindows1251Programme(kWindows1251Declared);
        const QString shown = printedText(m_folder->path());
        for (const char *expected : {"Утверждаю:СидоровС.С.", "(директор)", "Общеевремя", "Ответственныйпоохранетруда"})
            QVERIFY2(shown.contains(QString::fromUtf8(expected)), qPrintable(shown));
    }

    void typesetRendersTheProtocolToPdf()
    {
        // The real templates of the program folder, the real print program.
        ShellRecording shell;
        for (const QString &name : QDir(ORVEN_BIN_DIR "/temples").entryList(QDir::Files)) {
            // QFile::copy refuses to overwrite, so the probe template of the same name has to go
            // first.
            QFile::remove(m_folder->filePath("temples/" + name));
            QVERIFY(QFile::copy(ORVEN_BIN_DIR "/temples/" + name, m_folder->filePath("temples/" + name)));
        }
        HtmlReport::printPieces(m_folder->path(),
                                protocolPieces(m_folder->path(), protocolOf({{"Сидоров Семён Семёнович", "Главный инженер"},
                                                                             {"Козлова Анна Ивановна", "Инженер"}})));
        const QString shown = printedText(m_folder->path());
        // Spaces are removed from these strings to match printedText. "<Север>" with its brackets
        // shows that the escaped title is rendered as plain text again.
        for (const char *expected : {"ПРОТОКОЛ № 17", "ООО <Север>", "марта", "Сидоров С.С., Главный инженер",
                                     "Козлова А.И.", "работников:", "Председатель комиссии"})
            QVERIFY2(shown.contains(QString::fromUtf8(expected).remove(QLatin1Char(' '))), expected);
    }
};

// Runs without a GUI application: rendering happens in the separate Typeset process, which has its
// own platform setting.
QTEST_GUILESS_MAIN(TestReports)
#include "tst_reports.moc"
