// The print program: the page a report asks for in its @page rule.

#include "pagerule.h"
#include "testmain.h"

#include <QTest>

namespace {

QString statedOrientation(const PageRule &rule)
{
    if (!rule.orientation)
        return QStringLiteral("open");
    return *rule.orientation == QPageLayout::Landscape ? QStringLiteral("landscape") : QStringLiteral("portrait");
}

} // namespace

class TestTypeset : public QObject {
    Q_OBJECT

private slots:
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
};

ORVEN_TEST_MAIN(TestTypeset)
#include "tst_typeset.moc"
