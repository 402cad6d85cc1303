/*
 * Builds small frames in memory whose pixel values reveal their own position, then checks that
 * desktop points and rectangles are read from the right monitor at the right pixel. Before each
 * test, three monitors are laid out with different byte orders, row padding and scale, and the
 * sampling functions are given views that point into those frames. Single pixels are compared with
 * values computed from the pattern, and block copies are then compared with single pixels. A place
 * without a readable pixel is expected as 0xFFFFFFFF.
 */
#include "FrameSampler.h"
#include "TestHelpers.h"
#include <QtTest>
#include <vector>

namespace {
// Made-up frames: each pixel's red and green bytes name its frame position, blue names its monitor,
// and the padding at each row's end is 0xEE, which no pixel holds.
struct TFakeFrame {
    std::vector<std::uint8_t> Bytes;
    // Points into Bytes. Moving the frame keeps the vector's buffer and so the pointer, but the
    // View of a copied frame would still refer to the original's bytes.
    TFrameView View;
};

// desktop is the monitor's place in desktop coordinates, while size counts frame pixels, and the
// two differ on a scaled monitor. stride is in bytes and must be at least four times the frame's
// width.
TFakeFrame MakeFrame(QRect desktop, QSize size, int stride, TFramePixelOrder order, int monitor)
{
    TFakeFrame f;
    f.Bytes.assign(std::size_t(stride) * std::size_t(size.height()), 0xEE);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            // The factors keep neighbouring pixels distinct and must fit in a byte, which allows x
            // and y up to 25 and monitor up to 5. Pixel (3, 2) of monitor 0 is red 31, green 22,
            // blue 3.
            const std::uint8_t r = std::uint8_t(10 * x + 1), g = std::uint8_t(10 * y + 2), b = std::uint8_t(50 * monitor + 3);
            std::uint8_t* p = f.Bytes.data() + std::size_t(y) * std::size_t(stride) + std::size_t(x) * 4;
            switch (order) {
            case TFramePixelOrder::foBGRx: p[0] = b; p[1] = g; p[2] = r; p[3] = 0x00; break;
            case TFramePixelOrder::foRGBx: p[0] = r; p[1] = g; p[2] = b; p[3] = 0x00; break;
            case TFramePixelOrder::foxRGB: p[0] = 0x00; p[1] = r; p[2] = g; p[3] = b; break;
            case TFramePixelOrder::foxBGR: p[0] = 0x00; p[1] = b; p[2] = g; p[3] = r; break;
            }
        }
    f.View.Desktop = desktop;
    f.View.Data = f.Bytes.data();
    f.View.Width = size.width();
    f.View.Height = size.height();
    f.View.Stride = stride;
    f.View.Order = order;
    return f;
}

// Repeats the pattern of MakeFrame as a TColor, so the two formulas have to change together.
TColor Expected(int fx, int fy, int monitor)
{
    return RGB(10 * fx + 1, 10 * fy + 2, 50 * monitor + 3);
}
}  // namespace

class tst_FrameSampler : public QObject {
    Q_OBJECT
private slots:
    void init();
    void pixelsComeFromTheMonitorUnderThePoint_data();
    void pixelsComeFromTheMonitorUnderThePoint();
    void everyByteOrderGivesTheSameColour_data();
    void everyByteOrderGivesTheSameColour();
    void blockCopyAgreesWithSinglePixels_data();
    void blockCopyAgreesWithSinglePixels();
    void frameNotYetArrivedReadsAsUnreadable();
    void pointerMapsFromStreamToDesktop();

private:
    // A: 4 x 3 BGRx at 0,0 with four bytes of row padding. B: 3 x 2 RGBx above A's right edge, at
    // 4,-2, tightly packed. C: a 2 x 2 monitor at 0,10 whose frame is 4 x 4 (scale 2), xRGB.
    std::vector<TFakeFrame> frames;
    // Copies of the frames' views, whose Data pointers lead into the buffers held by frames. They
    // are usable for as long as frames is left untouched.
    std::vector<TFrameView> views;
};

void tst_FrameSampler::init()
{
    // Everything is rebuilt before each test and data row, so a test may alter a view freely. The
    // views are collected once all the frames are in place.
    frames.clear();
    frames.push_back(MakeFrame(QRect(0, 0, 4, 3), QSize(4, 3), 20, TFramePixelOrder::foBGRx, 0));
    frames.push_back(MakeFrame(QRect(4, -2, 3, 2), QSize(3, 2), 12, TFramePixelOrder::foRGBx, 1));
    frames.push_back(MakeFrame(QRect(0, 10, 2, 2), QSize(4, 4), 16, TFramePixelOrder::foxRGB, 2));
    views.clear();
    for (const TFakeFrame& f : frames) views.push_back(f.View);
}

void tst_FrameSampler::pixelsComeFromTheMonitorUnderThePoint_data()
{
    QTest::addColumn<QPoint>("desktop");
    QTest::addColumn<TColor>("colour");
    QTest::newRow("A's first pixel") << QPoint(0, 0) << Expected(0, 0, 0);
    QTest::newRow("A's last pixel, before the row padding") << QPoint(3, 2) << Expected(3, 2, 0);
    QTest::newRow("B above the desktop's top") << QPoint(4, -2) << Expected(0, 0, 1);
    QTest::newRow("B's last pixel") << QPoint(6, -1) << Expected(2, 1, 1);
    // The point is (1, 1) inside C, and the frame has 4 pixels across 2 desktop units, so pixel
    // (2, 2) is read.
    QTest::newRow("scaled monitor picks its frame pixel") << QPoint(1, 11) << Expected(2, 2, 2);
    // A covers columns 0 to 3 and B ends at row -1, so this point lies inside their common
    // bounding box but on neither monitor.
    QTest::newRow("right of A, below B") << QPoint(4, 0) << TColor(0xFFFFFFFF);
    QTest::newRow("left of B, above A") << QPoint(3, -1) << TColor(0xFFFFFFFF);
    QTest::newRow("between A and C") << QPoint(0, 5) << TColor(0xFFFFFFFF);
    QTest::newRow("far outside") << QPoint(-100000, 100000) << TColor(0xFFFFFFFF);
}

void tst_FrameSampler::pixelsComeFromTheMonitorUnderThePoint()
{
    QFETCH(QPoint, desktop);
    QFETCH(TColor, colour);
    QCOMPARE_COLOR(FramePixel(views, desktop), colour);
}

void tst_FrameSampler::everyByteOrderGivesTheSameColour_data()
{
    QTest::addColumn<int>("order");
    QTest::newRow("BGRx") << int(TFramePixelOrder::foBGRx);
    QTest::newRow("RGBx") << int(TFramePixelOrder::foRGBx);
    QTest::newRow("xRGB") << int(TFramePixelOrder::foxRGB);
    QTest::newRow("xBGR") << int(TFramePixelOrder::foxBGR);
}

void tst_FrameSampler::everyByteOrderGivesTheSameColour()
{
    QFETCH(int, order);
    // A monitor at a negative x, with 8 bytes of padding after each row of 20, so neither the
    // origin nor the stride can be mistaken for something simpler.
    const TFakeFrame f = MakeFrame(QRect(-5, 7, 5, 4), QSize(5, 4), 28, TFramePixelOrder(order), 4);
    const std::vector<TFrameView> one{f.View};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) QCOMPARE_COLOR(FramePixel(one, QPoint(x - 5, y + 7)), Expected(x, y, 4));
}

void tst_FrameSampler::blockCopyAgreesWithSinglePixels_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::newRow("across A, B and the gaps") << QRect(-2, -3, 11, 8);
    QTest::newRow("inside A") << QRect(1, 1, 2, 2);
    QTest::newRow("the scaled monitor and around it") << QRect(-1, 9, 4, 4);
    QTest::newRow("outside every monitor") << QRect(50, 50, 3, 3);
}

void tst_FrameSampler::blockCopyAgreesWithSinglePixels()
{
    QFETCH(QRect, rect);
    QImage image(1, 1, QImage::Format_ARGB32);  // the wrong size and format are replaced
    CopyFrameRect(views, rect, image);
    QCOMPARE(image.size(), rect.size());
    QCOMPARE(image.format(), QImage::Format_RGB32);
    for (int y = 0; y < rect.height(); ++y)
        for (int x = 0; x < rect.width(); ++x) {
            const TColor single = FramePixel(views, rect.topLeft() + QPoint(x, y));
            // Reads the stored word itself, because QImage::pixel() on an RGB32 image reports the
            // top byte as 0xFF whatever it holds.
            const std::uint32_t px = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y))[x];
            // The marker for an unreadable pixel is the same in both forms, while a real colour
            // has to be converted to the image's byte order first.
            QCOMPARE(THexColor{px}, THexColor{single == 0xFFFFFFFFu ? single : ColorToRGB32(single)});
        }
}

void tst_FrameSampler::frameNotYetArrivedReadsAsUnreadable()
{
    // A null Data pointer stands for a monitor whose first frame is still to come. Its area reads
    // as unreadable, while the other monitors go on working.
    views[0].Data = nullptr;
    QCOMPARE_COLOR(FramePixel(views, QPoint(1, 1)), 0xFFFFFFFFu);
    QCOMPARE_COLOR(FramePixel(views, QPoint(5, -1)), Expected(1, 1, 1));
    QImage image;
    CopyFrameRect(views, QRect(0, 0, 2, 2), image);
    QCOMPARE(THexColor{image.pixel(1, 1)}, THexColor{0xFFFFFFFFu});
}

void tst_FrameSampler::pointerMapsFromStreamToDesktop()
{
    QCOMPARE(views[1].DesktopPoint(QPoint(2, 1)), QPoint(6, -1));
    // Scaling down drops the fraction: (3, 2) halves to (1, 1), and C's origin of 0,10 is then
    // added.
    QCOMPARE(views[2].DesktopPoint(QPoint(3, 2)), QPoint(1, 11));
    // The way back is exact for even positions. (3, 2) would return as (2, 2), since both share
    // one desktop point.
    QCOMPARE(views[2].FramePoint(views[2].DesktopPoint(QPoint(2, 2))), QPoint(2, 2));
}

// Frames, views and QImage need no application object, so none is created.
QTEST_APPLESS_MAIN(tst_FrameSampler)
#include "tst_FrameSampler.moc"
