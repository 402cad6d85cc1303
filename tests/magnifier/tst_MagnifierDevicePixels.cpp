// The view in device pixels, run on screens of several scale factors (QT_SCALE_FACTOR): what the
// widget paints holds each screen pixel as exactly Magnification x Magnification device pixels,
// and the grid and the hi-lite frame are one device pixel wide on cell boundaries.
#include "FakePlatform.h"
#include "Magnifier.h"
#include "TestHelpers.h"
#include <memory>

namespace {

constexpr TColor kFrame = RGB(0, 0, 128);
constexpr TColor kGrid = RGB(0, 0, 255);

// Every screen pixel has its own colour, and none is the frame's or the grid's.
TFakePlatform makeScreen(QPoint pointer)
{
    TFakePlatform fake;
    fake.Paint({900, 700}, [](int x, int y) { return RGB(x & 0xFF, y & 0xFF, 128 + ((x >> 8) | ((y >> 8) << 2))); });
    fake.Pointer = pointer;
    return fake;
}

std::unique_ptr<TMagnifier> makeMagnifier(TFakePlatform& fake, int zoom, QSize size)
{
    auto mag = std::make_unique<TMagnifier>(&fake);
    mag->resize(size);
    mag->show();
    mag->SetMagnification(zoom);
    return mag;
}

// What the widget puts on the screen, one pixel per device pixel.
QImage painted(TMagnifier& mag)
{
    return mag.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class tst_MagnifierDevicePixels : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void eachScreenPixelIsMByMDevicePixels_data();
    void eachScreenPixelIsMByMDevicePixels();
    void gridAndFrameLieOnDevicePixels_data();
    void gridAndFrameLieOnDevicePixels();
};

void tst_MagnifierDevicePixels::initTestCase()
{
    const QByteArray asked = qgetenv("QT_SCALE_FACTOR");
    QWidget probe;
    if (!asked.isEmpty()) QCOMPARE(probe.devicePixelRatioF(), asked.toDouble());
    qInfo("device pixel ratio %g", probe.devicePixelRatioF());
}

void tst_MagnifierDevicePixels::eachScreenPixelIsMByMDevicePixels_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QSize>("size");
    QTest::newRow("zoom 2") << 2 << QSize(270, 164);
    QTest::newRow("zoom 6") << 6 << QSize(270, 164);
    QTest::newRow("zoom 10, odd size") << 10 << QSize(161, 97);
    QTest::newRow("zoom 36") << 36 << QSize(270, 164);
}

void tst_MagnifierDevicePixels::eachScreenPixelIsMByMDevicePixels()
{
    QFETCH(int, zoom);
    QFETCH(QSize, size);
    auto fake = makeScreen({450, 350});
    auto mag = makeMagnifier(fake, zoom, size);
    mag->SetHiLite(false);
    const qreal ratio = mag->devicePixelRatioF();
    const QSize device(qRound(size.width() * ratio), qRound(size.height() * ratio));
    QCOMPARE(mag->DeviceSize(), device);
    QCOMPARE(mag->CellColumns(), device.width() / zoom);
    QCOMPARE(mag->CellRows(), device.height() / zoom);

    const QRect block = fake.CopyRects.last();
    QCOMPARE(block.size(), QSize(mag->CellColumns() + 1, mag->CellRows() + 1));
    QCOMPARE(block.topLeft() + QPoint(mag->CellColumns() / 2 + 1, mag->CellRows() / 2 + 1), fake.Pointer);

    const QImage shot = painted(*mag);
    QCOMPARE(shot.size(), device);
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const TColor expected = fake.GetPixel(block.topLeft() + QPoint(x / zoom, y / zoom));
            const TColor got = RGB32ToColor(shot.pixel(x, y));
            if (got != expected)
                QFAIL(qPrintable(QString::asprintf("device pixel %d,%d shows 0x%06X, screen pixel %d,%d is 0x%06X", x, y, got,
                                                   block.left() + x / zoom, block.top() + y / zoom, expected)));
        }
}

void tst_MagnifierDevicePixels::gridAndFrameLieOnDevicePixels_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("pointSize");
    QTest::newRow("zoom 10, point 1") << 10 << 1;
    QTest::newRow("zoom 6, point 5") << 6 << 5;
    QTest::newRow("zoom 4, point 3") << 4 << 3;
}

void tst_MagnifierDevicePixels::gridAndFrameLieOnDevicePixels()
{
    QFETCH(int, zoom);
    QFETCH(int, pointSize);
    auto fake = makeScreen({450, 350});
    auto mag = makeMagnifier(fake, zoom, {270, 164});
    mag->SetPointSize(pointSize);
    mag->SetGridColor(kGrid);
    mag->SetGrid(true);
    mag->SetHiLiteColor(kFrame);
    mag->SetHiLite(true);
    const QImage shot = painted(*mag);
    auto at = [&](int x, int y) { return RGB32ToColor(shot.pixel(x, y)); };
    const int m = zoom, pc = mag->CellColumns() / 2 + 1, pr = mag->CellRows() / 2 + 1, k = pointSize / 2;

    // The frame: one device pixel just outside the sampled cells, nothing beside it.
    const int left = (pc - k) * m - 1, right = (pc + k + 1) * m, top = (pr - k) * m - 1, bottom = (pr + k + 1) * m;
    const int midY = (top + bottom) / 2, midX = (left + right) / 2;
    QCOMPARE_COLOR(at(left, midY), kFrame);
    QCOMPARE_COLOR(at(right, midY), kFrame);
    QCOMPARE_COLOR(at(midX, top), kFrame);
    QCOMPARE_COLOR(at(midX, bottom), kFrame);
    QVERIFY(at(left + 1, midY) != kFrame && at(left - 1, midY) != kFrame);
    QVERIFY(at(right - 1, midY) != kFrame && at(right + 1, midY) != kFrame);
    QVERIFY(at(midX, top + 1) != kFrame && at(midX, bottom - 1) != kFrame);

    // The grid: cells at an odd distance in both directions carry a one-pixel outline on their edges.
    for (int r = 0; r * m + m - 1 < shot.height(); ++r)
        for (int c = 0; c * m + m - 1 < shot.width(); ++c) {
            if (qAbs(c - pc) <= k + 1 && qAbs(r - pr) <= k + 1) continue;  // the frame may cross here
            const bool outlined = (c - pc) % 2 != 0 && (r - pr) % 2 != 0;
            const int x = c * m, y = r * m, mid = m / 2;
            QCOMPARE(at(x, y + mid) == kGrid, outlined);
            QCOMPARE(at(x + m - 1, y + mid) == kGrid, outlined);
            QCOMPARE(at(x + mid, y) == kGrid, outlined);
            QVERIFY(at(x + 1, y + mid) != kGrid);
            QVERIFY(at(x + mid, y + 1) != kGrid);
        }
}

QTEST_MAIN(tst_MagnifierDevicePixels)
#include "tst_MagnifierDevicePixels.moc"
