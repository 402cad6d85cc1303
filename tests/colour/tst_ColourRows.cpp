#include "ColorTypes.h"
#include "RGBHSLUtils.h"
#include "TestHelpers.h"
#include <QtTest>
#include <vector>

// The row builders the pickers' images use must give, pixel for pixel, what the per-pixel routines give.
class tst_ColourRows : public QObject {
    Q_OBJECT
private slots:
    void rowsMatchThePixelRoutines_data()
    {
        QTest::addColumn<int>("hueRange");
        QTest::addColumn<int>("saturationRange");
        QTest::addColumn<int>("luminanceRange");
        QTest::newRow("initial ranges") << 239 << 240 << 240;
        QTest::newRow("square's ranges") << 360 << 255 << 255;
        QTest::newRow("odd ranges") << 100 << 37 << 70;
        QTest::newRow("no hue range") << 0 << 240 << 240;
        QTest::newRow("no saturation range") << 239 << 0 << 240;
        QTest::newRow("ranges too wide for 32-bit products") << 1000 << 5000 << 4000;
    }
    void rowsMatchThePixelRoutines()
    {
        QFETCH(int, hueRange);
        QFETCH(int, saturationRange);
        QFETCH(int, luminanceRange);
        THSLRangeGuard ranges(hueRange, saturationRange, luminanceRange);
        const int columns = 260;  // past the ranges, where the routines clamp or wrap
        std::vector<std::uint32_t> line(columns);
        const int step = luminanceRange > 300 ? 97 : 1;

        const THSLRangeRows rows(columns);
        for (int S = -2; S <= saturationRange + 2; S += step)
            for (int L = -1; L <= luminanceRange + 1; L += step) {
                rows.Row(S, L, line.data());
                for (int H = 0; H < columns; ++H)
                    if (line[H] != ColorToRGB32(HSLRangeToRGB(H, S, L)))
                        QFAIL(qPrintable(QString("HSL row differs at H %1 S %2 L %3").arg(H).arg(S).arg(L)));
            }

        // An odd count, so the end of a row after the last whole group of pixels is covered too.
        const int hsvColumns = columns - 1;
        // Saturations as a square's columns give them, and out of order and out of range.
        std::vector<int> saturations(static_cast<std::size_t>(hsvColumns));
        for (int i = 0; i < hsvColumns; ++i) saturations[std::size_t(i)] = (i * 97) % (saturationRange + 9) - 4;
        for (int H = -2; H <= hueRange + 2; H += step)
            for (int V = -1; V <= luminanceRange + 1; V += step) {
                HSVRangeRowToRGB32(H, V, line.data(), hsvColumns);
                for (int S = 0; S < hsvColumns; ++S)
                    if (line[S] != Pixel32ToRGB32(HSVRangeToPixel32(H, S, V)))
                        QFAIL(qPrintable(QString("HSV row differs at H %1 S %2 V %3").arg(H).arg(S).arg(V)));
                HSVRangeSamplesToRGB32(H, V, saturations.data(), line.data(), hsvColumns);
                for (int i = 0; i < hsvColumns; ++i)
                    if (const int S = saturations[std::size_t(i)]; line[i] != Pixel32ToRGB32(HSVRangeToPixel32(H, S, V)))
                        QFAIL(qPrintable(QString("HSV samples differ at H %1 S %2 V %3").arg(H).arg(S).arg(V)));
            }
    }
};

QTEST_APPLESS_MAIN(tst_ColourRows)
#include "tst_ColourRows.moc"
