// The enlarged view: where the pointer's cell, the hi-lite frame and the grid land in the buffer,
// and what smoothing may and may not change.
#include "FakePlatform.h"
#include "Magnifier.h"
#include "Resampler.h"
#include "TestHelpers.h"
#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// makeScreen keeps red and green at 127 or below and blue between 64 and 127 for every pixel but
// the pointer's. In an unsmoothed view these three colours can therefore come only from the
// pointer's pixel, the frame and the grid.
constexpr TColor kPointer = RGB(250, 0, 0);
constexpr TColor kFrame = RGB(0, 0, 128);
constexpr TColor kGrid = RGB(0, 0, 255);

// Every pixel of the screen has its own colour, the pointer's pixel a marked one.
TFakePlatform makeScreen(QPoint pointer)
{
    TFakePlatform fake;
    fake.Paint({600, 400}, [pointer](int x, int y) {
        return QPoint(x, y) == pointer ? kPointer : RGB(x & 0x7F, y & 0x7F, 64 + ((x + y) & 0x3F));
    });
    fake.Pointer = pointer;
    return fake;
}

std::unique_ptr<TMagnifier> makeMagnifier(TFakePlatform& fake, int zoom, QSize size = {270, 164})
{
    auto mag = std::make_unique<TMagnifier>(&fake);
    mag->resize(size);
    mag->show();
    mag->SetMagnification(zoom);
    return mag;
}

// Reads the buffer the widget draws into, which is larger than the widget, so cells cut off at its
// edges can be checked too.
TColor viewAt(const TMagnifier& mag, int x, int y) { return RGB32ToColor(mag.ViewBuffer().pixel(x, y)); }

// The cubic stretch worked out directly in double precision, edges repeated.
double referenceChannel(const QImage& src, QSize dst, int x, int y, int shift)
{
    // Works on one axis at a time: the filter is separable, so the weight of a source pixel is the
    // product of its column and row weights.
    auto taps = [](int d, int srcLen, int dstLen, int* idx, double* w) {
        // Pixel centres are aligned, hence the two halves. For 28 source pixels on 280, d = 0
        // gives -0.45, so f is -2 and the taps are -2 to 1, read from pixels 0, 0, 0 and 1.
        const double centre = (d + 0.5) * srcLen / dstLen - 0.5;
        const int f = int(std::floor(centre)) - 1;
        double sum = 0;
        for (int t = 0; t < 4; ++t) {
            // Only the index is clamped; the weight still uses the unclamped distance, so the edge
            // pixel collects the weight of each tap that fell outside.
            idx[t] = std::clamp(f + t, 0, srcLen - 1);
            sum += w[t] = MitchellKernel(float(centre - (f + t)));
        }
        // Dividing by the sum keeps a flat area at its own value in spite of float rounding in the
        // kernel.
        for (int t = 0; t < 4; ++t) w[t] /= sum;
    };
    int ix[4], iy[4];
    double wx[4], wy[4];
    taps(x, src.width(), dst.width(), ix, wx);
    taps(y, src.height(), dst.height(), iy, wy);
    double v = 0;
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) v += wy[j] * wx[i] * double((src.pixel(ix[i], iy[j]) >> shift) & 0xFF);
    // The kernel has negative lobes, so a sharp edge can push the sum below 0 or above 255.
    return std::clamp(v, 0.0, 255.0);
}

}  // namespace

// Two kinds of test live here. The first compare the widget's buffer with cell positions worked
// out from the zoom; the others call the kernel and the two stretch functions directly on images,
// with no widget.
class tst_MagnifierView : public QObject {
    Q_OBJECT
private slots:
    void pointerCellCoversItsViewPixels_data();
    void pointerCellCoversItsViewPixels();
    void hiLiteFramesSampledCells_data();
    void hiLiteFramesSampledCells();
    void gridOutlinesCellsAtOddDistance_data();
    void gridOutlinesCellsAtOddDistance();
    void resizeCapturesAfresh();
    void smoothingChangesViewButNotColour();
    void smoothingKeepsFlatAreasFlat();
    void mitchellKernelIsAPartitionOfUnity();
    void smoothStretchFollowsTheCubicFilter_data();
    void smoothStretchFollowsTheCubicFilter();
    void nearestStretchTakesTheCoveringSourcePixel_data();
    void nearestStretchTakesTheCoveringSourcePixel();
};

void tst_MagnifierView::pointerCellCoversItsViewPixels_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QSize>("bufferSize");
    QTest::addColumn<QRect>("cell");
    // The buffer is the widget plus one zoom step each way, 270 + 10 by 164 + 10. The pointer's
    // cell is column 14, row 9, so it starts at (140, 90).
    QTest::newRow("zoom 10") << 10 << QSize(280, 174) << QRect(140, 90, 10, 10);
    QTest::newRow("zoom 36") << 36 << QSize(306, 200) << QRect(144, 108, 36, 36);
    QTest::newRow("zoom 2") << 2 << QSize(272, 166) << QRect(136, 84, 2, 2);
}

void tst_MagnifierView::pointerCellCoversItsViewPixels()
{
    QFETCH(int, zoom);
    QFETCH(QSize, bufferSize);
    QFETCH(QRect, cell);
    auto fake = makeScreen({300, 200});
    auto mag = makeMagnifier(fake, zoom);
    mag->grab();
    QCOMPARE(mag->ViewBuffer().size(), bufferSize);
    // The loop goes one pixel beyond the cell on each side, so a cell drawn too large fails as
    // well as one too small.
    for (int y = cell.top() - 1; y <= cell.bottom() + 1; ++y)
        for (int x = cell.left() - 1; x <= cell.right() + 1; ++x) {
            const bool inside = cell.contains(x, y);
            if ((viewAt(*mag, x, y) == kPointer) != inside)
                QFAIL(qPrintable(QString("view pixel %1,%2 %3 the pointer's cell").arg(x).arg(y).arg(inside ? "outside" : "inside")));
        }
}

void tst_MagnifierView::hiLiteFramesSampledCells_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<QRect>("frame");  // left, top, right, bottom as drawn (inclusive)
    // The frame lies just outside the sampled cells: cell (14, 9) covers 140 to 149 and 90 to 99,
    // so the lines run at 139, 150, 89 and 100.
    QTest::newRow("zoom 10 size 1") << 10 << 1 << QRect(QPoint(139, 89), QPoint(150, 100));
    QTest::newRow("zoom 10 size 5") << 10 << 5 << QRect(QPoint(119, 69), QPoint(170, 120));
    QTest::newRow("zoom 36 size 1") << 36 << 1 << QRect(QPoint(143, 107), QPoint(180, 144));
    // Cells 2 to 6 across and 1 to 5 down are sampled, so the bottom line would be at 6 * 36 =
    // 216, below a buffer of 200 rows; the test skips that line.
    QTest::newRow("zoom 36 size 5") << 36 << 5 << QRect(QPoint(71, 35), QPoint(252, 216));
}

void tst_MagnifierView::hiLiteFramesSampledCells()
{
    QFETCH(int, zoom);
    QFETCH(int, pointSize);
    QFETCH(QRect, frame);
    auto fake = makeScreen({300, 200});
    auto mag = makeMagnifier(fake, zoom);
    mag->SetPointSize(pointSize);
    mag->SetHiLiteColor(kFrame);
    mag->SetHiLite(true);
    mag->grab();
    const QRect bounds = mag->ViewBuffer().rect();
    const int midX = frame.center().x(), midY = std::min(frame.center().y(), bounds.bottom());
    auto onFrame = [&](int x, int y) { return viewAt(*mag, x, y) == kFrame; };
    QVERIFY(onFrame(frame.left(), midY));
    QVERIFY(onFrame(frame.right(), midY));
    QVERIFY(onFrame(midX, frame.top()));
    if (bounds.contains(midX, frame.bottom())) QVERIFY(onFrame(midX, frame.bottom()));
    QVERIFY(!onFrame(frame.left() + 1, midY));
    QVERIFY(!onFrame(frame.left() - 1, midY));
    QVERIFY(!onFrame(frame.right() - 1, midY));
    QVERIFY(!onFrame(midX, frame.top() + 1));
    QVERIFY(!onFrame(midX, frame.top() - 1));

    const QImage once = mag->ViewBuffer();
    mag->grab();  // painting again draws the same lines on the same pixels
    QCOMPARE(mag->ViewBuffer(), once);
}

void tst_MagnifierView::gridOutlinesCellsAtOddDistance_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QSize>("size");
    QTest::newRow("zoom 10, 13 half columns") << 10 << QSize(270, 164);
    QTest::newRow("zoom 36") << 36 << QSize(270, 164);
    // With 16 columns the pointer's column is 9 instead of 14, so a pattern counted from the left
    // edge instead of from the pointer would fail one of the rows.
    QTest::newRow("zoom 10, 8 half columns") << 10 << QSize(160, 120);
}

void tst_MagnifierView::gridOutlinesCellsAtOddDistance()
{
    QFETCH(int, zoom);
    QFETCH(QSize, size);
    auto fake = makeScreen({300, 200});
    auto mag = makeMagnifier(fake, zoom, size);
    mag->SetGridColor(kGrid);
    mag->SetGrid(true);
    mag->grab();
    const int pc = mag->CellColumns() / 2 + 1, pr = mag->CellRows() / 2 + 1;
    const QImage& view = mag->ViewBuffer();
    for (int r = 0; r <= mag->CellRows(); ++r)
        for (int c = 0; c <= mag->CellColumns(); ++c) {
            // The remainder of a negative odd distance is -1 in C++, so the test is for non-zero
            // rather than for 1. Cell (13, 8) next to the pointer's (14, 9) is outlined, (14, 8)
            // is not.
            const bool outlined = (c - pc) % 2 != 0 && (r - pr) % 2 != 0;
            // The left edge's middle and the top edge's middle belong to this cell's outline only.
            const QPoint left(c * zoom, r * zoom + zoom / 2), top(c * zoom + zoom / 2, r * zoom);
            QCOMPARE(RGB32ToColor(view.pixel(left)) == kGrid, outlined);
            QCOMPARE(RGB32ToColor(view.pixel(top)) == kGrid, outlined);
            QVERIFY(RGB32ToColor(view.pixel(c * zoom + zoom / 2, r * zoom + zoom / 2)) != kGrid);
        }
}

void tst_MagnifierView::resizeCapturesAfresh()
{
    auto fake = makeScreen({300, 200});
    auto mag = makeMagnifier(fake, 10);
    const int copies = fake.CopyRequests;
    mag->resize(200, 100);
    QCOMPARE(mag->CellColumns(), 20);
    QCOMPARE(mag->CellRows(), 10);
    QCOMPARE(fake.CopyRequests, copies + 1);
    QCOMPARE(fake.CopyRects.last().size(), QSize(21, 11));
    QCOMPARE(mag->ViewBuffer().size(), QSize(210, 110));
}

void tst_MagnifierView::smoothingChangesViewButNotColour()
{
    auto fake = makeScreen({300, 200});
    auto mag = makeMagnifier(fake, 10);
    mag->SetPointSize(5);
    const std::uint32_t colour = mag->CurColor();
    const QImage flat = mag->ViewBuffer();
    mag->SetSmooth(true);
    QCOMPARE_COLOR(mag->CurColor(), colour);
    QVERIFY(mag->ViewBuffer() != flat);
    // The pointer's cell is no longer flat: its corner blends with the neighbours, its middle stays close.
    QVERIFY(viewAt(*mag, 140, 90) != kPointer);
    // Neighbouring pixels have red of 127 at most, so the filter may lower 250 even at the middle
    // of the cell; the change must stay below 60.
    QVERIFY(qAbs(GetRValue(viewAt(*mag, 145, 95)) - 250) < 60);
    mag->SetSmooth(false);
    QCOMPARE(mag->ViewBuffer(), flat);
}

void tst_MagnifierView::smoothingKeepsFlatAreasFlat()
{
    QImage src(8, 5, QImage::Format_RGB32);
    src.fill(ColorToRGB32(RGB(37, 200, 3)));
    QImage dst(300, 200, QImage::Format_RGB32);
    dst.fill(0xFF000000u);
    TMitchellResampler r;
    // 288 by 180 is 36 times the source, and the canvas is larger, so the strips to the right and
    // below must stay black.
    r.Stretch(src, dst, QRect(0, 0, 288, 180));
    for (int y = 0; y < 200; y += 7)
        for (int x = 0; x < 300; x += 7) QCOMPARE_COLOR(RGB32ToColor(dst.pixel(x, y)), (x < 288 && y < 180) ? RGB(37, 200, 3) : 0u);
}

void tst_MagnifierView::mitchellKernelIsAPartitionOfUnity()
{
    // With B = 1/3 the value at 0 is (6 - 2B) / 6 = 8/9, and at 1 it is B / 6 = 1/18.
    QCOMPARE(MitchellKernel(0.f), 8.f / 9.f);
    QVERIFY(qAbs(MitchellKernel(1.f) - 1.f / 18.f) < 1e-6f);
    // The values at 0 and 1 depend on B alone; these two also pin C = 1/3.
    QVERIFY(qAbs(MitchellKernel(0.5f) - 77.f / 144.f) < 1e-6f);
    QVERIFY(qAbs(MitchellKernel(-1.5f) + 5.f / 144.f) < 1e-6f);
    QCOMPARE(MitchellKernel(2.f), 0.f);
    QCOMPARE(MitchellKernel(-2.5f), 0.f);
    for (float t = 0.f; t < 1.f; t += 0.125f) {
        // Support ends at distance 2, so t + 2 adds nothing; the four other samples must sum to 1,
        // or flat areas would change brightness.
        const float sum = MitchellKernel(t - 1.f) + MitchellKernel(t) + MitchellKernel(t + 1.f) + MitchellKernel(t + 2.f) +
                          MitchellKernel(t - 2.f);
        QVERIFY2(qAbs(sum - 1.f) < 1e-5f, qPrintable(QString::number(t)));
    }
}

void tst_MagnifierView::smoothStretchFollowsTheCubicFilter_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QRect>("dest");
    QTest::addColumn<QSize>("canvas");
    QTest::newRow("zoom 10") << QSize(28, 17) << QRect(0, 0, 280, 170) << QSize(280, 174);
    QTest::newRow("zoom 2") << QSize(136, 83) << QRect(0, 0, 272, 166) << QSize(272, 166);
    QTest::newRow("odd sizes") << QSize(7, 5) << QRect(0, 0, 61, 43) << QSize(61, 43);
    // The destination spans -7 to 82 and -3 to 56 on a canvas of 53 by 40, so it is cut on all
    // four sides.
    QTest::newRow("clipped") << QSize(9, 6) << QRect(-7, -3, 90, 60) << QSize(53, 40);
}

void tst_MagnifierView::smoothStretchFollowsTheCubicFilter()
{
    QFETCH(QSize, source);
    QFETCH(QRect, dest);
    QFETCH(QSize, canvas);
    QImage src(source, QImage::Format_RGB32);
    std::uint32_t seed = 7;
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) {
            // Unsigned arithmetic wraps by definition, so the fixed seed gives the same noise on
            // every run.
            seed = seed * 1664525u + 1013904223u;
            src.setPixel(x, y, 0xFF000000u | (seed >> 8));
        }
    QImage dst(canvas, QImage::Format_RGB32);
    dst.fill(0xFF000000u);
    TMitchellResampler resampler;
    resampler.Stretch(src, dst, dest);
    resampler.Stretch(src, dst, dest);  // the cached weights give the same picture
    for (int y = 0; y < dst.height(); ++y)
        for (int x = 0; x < dst.width(); ++x) {
            const QRgb got = dst.pixel(x, y);
            if (!dest.contains(x, y)) {
                QCOMPARE(got, 0xFF000000u);  // outside the destination nothing is written
                continue;
            }
            QCOMPARE(got >> 24, 0xFFu);
            for (int shift : {0, 8, 16}) {
                // The reference counts from the destination's own corner: with left at -7, canvas
                // column 0 is its column 7.
                const double want = referenceChannel(src, dest.size(), x - dest.left(), y - dest.top(), shift);
                if (std::abs(double((got >> shift) & 0xFF) - want) > 1.5)
                    QFAIL(qPrintable(QString("pixel %1,%2 channel %3: %4, expected %5").arg(x).arg(y).arg(shift).arg((got >> shift) & 0xFF).arg(want)));
            }
        }
}

void tst_MagnifierView::nearestStretchTakesTheCoveringSourcePixel_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QSize>("target");
    QTest::addColumn<QRect>("dstRect");
    QTest::newRow("zoom 6") << QSize(46, 28) << QSize(276, 168) << QRect(0, 0, 276, 168);
    QTest::newRow("uneven") << QSize(17, 9) << QSize(100, 50) << QRect(0, 0, 100, 50);
    QTest::newRow("shrink") << QSize(40, 30) << QSize(13, 7) << QRect(0, 0, 13, 7);
    QTest::newRow("past every edge") << QSize(10, 10) << QSize(50, 40) << QRect(-7, -3, 70, 55);
    QTest::newRow("inside") << QSize(5, 4) << QSize(60, 60) << QRect(11, 13, 25, 21);
}

void tst_MagnifierView::nearestStretchTakesTheCoveringSourcePixel()
{
    QFETCH(QSize, source);
    QFETCH(QSize, target);
    QFETCH(QRect, dstRect);
    QImage src(source, QImage::Format_RGB32);
    // Red is 5x and green 7y, at most 225 and 203 for the sizes above, so neither wraps and each
    // source pixel can be told apart.
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) src.setPixel(x, y, qRgb(x * 5, y * 7, (x * 31 + y * 17) % 256));
    QImage dst(target, QImage::Format_RGB32);
    dst.fill(0xFF123456u);
    StretchNearest(src, dst, dstRect);
    for (int y = 0; y < dst.height(); ++y)
        for (int x = 0; x < dst.width(); ++x) {
            const QPoint in(x - dstRect.x(), y - dstRect.y());
            // Whole-number division picks the source pixel: in the uneven row, column 5 gives 5 *
            // 17 / 100 = 0 and column 6 gives 102 / 100 = 1. The product is widened to 64 bits
            // before dividing.
            const QRgb want = dstRect.contains(x, y)
                ? src.pixel(int(qint64(in.x()) * source.width() / dstRect.width()), int(qint64(in.y()) * source.height() / dstRect.height()))
                : 0xFF123456u;
            if (dst.pixel(x, y) != want) QFAIL(qPrintable(QString("pixel %1,%2").arg(x).arg(y)));
        }
}

QTEST_MAIN(tst_MagnifierView)
#include "tst_MagnifierView.moc"
