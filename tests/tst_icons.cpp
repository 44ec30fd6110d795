// The program's icons and pictures: each one is an SVG file in the resources,
// drawn at whatever size a widget asks for.

#include "kit/icons.h"
#include "programstate.h"
#include "testmain.h"

#include <QFile>
#include <QImage>

using namespace Orven02;

namespace {

// The share of pixels an icon covers without any transparency.
double opaqueShare(const QPixmap &pixmap)
{
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            opaque += qAlpha(image.pixel(x, y)) == 255;
    return double(opaque) / (image.width() * image.height());
}

} // namespace

class TestIcons : public QObject {
    Q_OBJECT

private slots:
    void init() { resetProgramState(); }

    void everyIconIsDrawn_data()
    {
        QTest::addColumn<Icons::Icon>("icon");
        QTest::addColumn<int>("side");
        // Application is the last icon of the enumeration.
        for (int i = 0; i <= int(Icons::Icon::Application); ++i)
            for (const int side : {16, 24, 48})
                QTest::addRow("icon %d at %d px", i, side) << Icons::Icon(i) << side;
    }

    // A missing file, a file left out of the resource or a missing SVG icon
    // engine all leave the icon empty or transparent; any size is drawn
    // in full rather than taken from a smaller one.
    void everyIconIsDrawn()
    {
        QFETCH(Icons::Icon, icon);
        QFETCH(int, side);
        const QIcon drawn = Icons::icon(icon);
        QVERIFY(!drawn.isNull());
        const QPixmap pixmap = drawn.pixmap(QSize(side, side));
        QCOMPARE(pixmap.size(), QSize(side, side));
        QVERIFY2(opaqueShare(pixmap) > 0.05, "the icon is (nearly) transparent");
    }

    void anIconIsLoadedOnce()
    {
        QCOMPARE(Icons::icon(Icons::Icon::Add).cacheKey(), Icons::icon(Icons::Icon::Add).cacheKey());
        QVERIFY(Icons::icon(Icons::Icon::Add).cacheKey() != Icons::icon(Icons::Icon::Delete).cacheKey());
    }

    // The window icon also shows in the task switcher, at larger sizes.
    void theApplicationIconIsThere()
    {
        QVERIFY(QFile::exists(QStringLiteral(":/icons/application.svg")));
        const QPixmap large = Icons::icon(Icons::Icon::Application).pixmap(QSize(64, 64));
        QCOMPARE(large.size(), QSize(64, 64));
        // The shield: blue in the middle of its left half, white along the tick.
        const QImage image = large.toImage();
        const QColor face = image.pixelColor(12, 24);
        QVERIFY2(face.blue() > 150 && face.red() < 100, qPrintable(face.name()));
        QCOMPARE(image.pixelColor(29, 40), QColor(Qt::white));
    }

    void picturesFitTheirBox_data()
    {
        QTest::addColumn<Icons::Picture>("picture");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<QPoint>("drawn");
        QTest::addColumn<QPoint>("clear");
        QTest::newRow("emblem, square") << Icons::Picture::OrganizationEmblem << QSize(90, 90) << QPoint(45, 45)
                                        << QPoint(0, 0); // the tile's round corner
        QTest::newRow("emblem in a wide box")
            << Icons::Picture::OrganizationEmblem << QSize(120, 60) << QPoint(60, 30) << QPoint(15, 30);
        QTest::newRow("banner, own size")
            << Icons::Picture::SplashBanner << QSize(240, 300) << QPoint(2, 297) << QPoint(-1, -1);
        QTest::newRow("banner in a tall box")
            << Icons::Picture::SplashBanner << QSize(240, 600) << QPoint(2, 448) << QPoint(120, 590);
    }

    // Scaled without distortion and centred; the rest of the box stays clear.
    void picturesFitTheirBox()
    {
        QFETCH(Icons::Picture, picture);
        QFETCH(QSize, box);
        QFETCH(QPoint, drawn);
        QFETCH(QPoint, clear);
        const QImage image = Icons::picture(picture, box).toImage();
        QCOMPARE(image.size(), box);
        QCOMPARE(image.pixelColor(drawn).alpha(), 255);
        if (image.valid(clear))
            QCOMPARE(image.pixelColor(clear).alpha(), 0);
    }
};

ORVEN_TEST_MAIN(TestIcons)
#include "tst_icons.moc"
