// The user's guide as the build lays it out in the program folder: the
// contents page helporven.html at the root, where the help menu opens it,
// and the pages in help/. Every page is well-formed, declares UTF-8, and
// each of its relative links and pictures points at a file, and an anchor,
// that exists; the contents list every page, each page links back to them,
// and a page's previous and next links follow the contents' order.

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTest>
#include <QXmlStreamReader>

namespace {

const QString kProgramFolder = QStringLiteral(ORVEN_BIN_DIR);
const QString kContentsPage = QDir::cleanPath(QStringLiteral(ORVEN_BIN_DIR "/helporven.html"));

struct Page {
    QString error; // empty when the page is well-formed
    QString charset;
    QStringList links; // every href and src, as written
    QStringList contents; // the links of the contents list, in order
    QString previous; // the rel="prev" and rel="next" links
    QString next;
    QSet<QString> anchors; // the ids
};

Page readPage(const QString &path)
{
    Page page;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        page.error = file.errorString();
        return page;
    }
    QXmlStreamReader xml(&file);
    int contentsDepth = 0; // inside the contents list while above 0
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && contentsDepth > 0)
            --contentsDepth;
        if (!xml.isStartElement())
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        if (contentsDepth > 0 || attributes.value(QLatin1String("class")) == QLatin1String("contents"))
            ++contentsDepth;
        if (xml.name() == QLatin1String("meta") && attributes.hasAttribute(QLatin1String("charset")))
            page.charset = attributes.value(QLatin1String("charset")).toString();
        if (attributes.hasAttribute(QLatin1String("id")))
            page.anchors.insert(attributes.value(QLatin1String("id")).toString());
        for (const char *name : {"href", "src"}) {
            if (attributes.hasAttribute(QLatin1String(name)))
                page.links << attributes.value(QLatin1String(name)).toString();
        }
        if (xml.name() != QLatin1String("a"))
            continue;
        const QString href = attributes.value(QLatin1String("href")).toString();
        const QStringView rel = attributes.value(QLatin1String("rel"));
        if (rel == QLatin1String("prev"))
            page.previous = href;
        else if (rel == QLatin1String("next"))
            page.next = href;
        if (contentsDepth > 0)
            page.contents << href;
    }
    if (xml.hasError())
        page.error = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
    return page;
}

bool isExternal(const QString &link)
{
    return link.contains(QLatin1String("://")) || link.startsWith(QLatin1String("mailto:"));
}

// The file a link of the page names, without its anchor; empty for none.
QString targetOf(const QString &pagePath, const QString &link)
{
    if (link.isEmpty())
        return {};
    const QString file = link.section(QLatin1Char('#'), 0, 0);
    if (file.isEmpty())
        return QDir::cleanPath(pagePath);
    return QDir::cleanPath(QFileInfo(pagePath).dir().filePath(file));
}

QStringList guidePages()
{
    QStringList pages;
    const QDir help(kProgramFolder + QStringLiteral("/help"));
    for (const QString &name : help.entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name))
        pages << QDir::cleanPath(help.filePath(name));
    return pages;
}

} // namespace

class TestHelpGuide : public QObject {
    Q_OBJECT

private slots:
    void everyLinkOfAPageLeadsSomewhere_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("helporven.html") << kContentsPage;
        for (const QString &path : guidePages())
            QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
    }

    void everyLinkOfAPageLeadsSomewhere()
    {
        QFETCH(QString, path);
        QVERIFY2(QFileInfo::exists(path), qPrintable(path));
        const Page page = readPage(path);
        QVERIFY2(page.error.isEmpty(), qPrintable(page.error));
        QCOMPARE(page.charset.toLower(), QStringLiteral("utf-8"));
        QStringList targets;
        for (const QString &link : page.links) {
            QVERIFY2(!isExternal(link), qPrintable(QStringLiteral("the guide must work offline: ") + link));
            const QString target = targetOf(path, link);
            QVERIFY2(QFileInfo::exists(target), qPrintable(link + QStringLiteral(" -> ") + target));
            const QString anchor = link.section(QLatin1Char('#'), 1);
            if (!anchor.isEmpty())
                QVERIFY2(readPage(target).anchors.contains(anchor), qPrintable(link));
            targets << target;
        }
        if (path != kContentsPage)
            QVERIFY2(targets.contains(kContentsPage), "the page does not link back to the contents");
    }

    void contentsListEveryPageInReadingOrder()
    {
        const Page contents = readPage(kContentsPage);
        QStringList order;
        for (const QString &link : contents.contents)
            order << targetOf(kContentsPage, link);
        QStringList listed = order;
        listed.sort();
        QCOMPARE(listed, guidePages());

        for (qsizetype i = 0; i < order.size(); ++i) {
            const Page page = readPage(order.at(i));
            const QString previous = i == 0 ? kContentsPage : order.at(i - 1);
            const QString next = i + 1 < order.size() ? order.at(i + 1) : QString();
            QCOMPARE(targetOf(order.at(i), page.previous), previous);
            QCOMPARE(targetOf(order.at(i), page.next), next);
        }
        QCOMPARE(targetOf(kContentsPage, contents.next), order.value(0));
    }
};

QTEST_GUILESS_MAIN(TestHelpGuide)
#include "tst_help_guide.moc"
