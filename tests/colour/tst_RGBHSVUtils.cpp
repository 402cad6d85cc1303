/*
 * Checks the integer RGB and HSV conversions from both ends: fixed rows pin single results, and a
 * sweep over the colour cube bounds the loss of a trip there and back. Each data function fills
 * the table that the test of the same name fetches by column name, so both must agree on names and
 * types. Hue is in degrees, saturation and value run up to 255.
 */
#include "RGBHSVUtils.h"
#include "TestHelpers.h"
#include <QtTest>

class tst_RGBHSVUtils : public QObject {
    Q_OBJECT
private slots:
    void rgbToHSV_data()
    {
        QTest::addColumn<int>("r");
        QTest::addColumn<int>("g");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("s");
        QTest::addColumn<int>("v");
        // Hue is 60 * (0 - 1) / 255 = -0.24, which wraps to 359.76 and rounds to 360, so 360 is a
        // possible output as well as 0.
        QTest::newRow("near-red gives 360") << 255 << 0 << 1 << 360 << 255 << 255;
        QTest::newRow("10,20,30") << 10 << 20 << 30 << 210 << 170 << 30;
        QTest::newRow("black") << 0 << 0 << 0 << 0 << 0 << 0;
        QTest::newRow("grey") << 90 << 90 << 90 << 0 << 0 << 90;
        QTest::newRow("green") << 0 << 255 << 0 << 120 << 255 << 255;
        // saturation 1/2*255 = 127.5 goes to the even 128; hue 0
        QTest::newRow("half to even") << 2 << 1 << 1 << 0 << 128 << 2;
    }
    void rgbToHSV()
    {
        QFETCH(int, r);
        QFETCH(int, g);
        QFETCH(int, b);
        QFETCH(int, h);
        QFETCH(int, s);
        QFETCH(int, v);
        int H, S, V;
        RGBToHSV(r, g, b, H, S, V);
        QCOMPARE(H, h);
        QCOMPARE(S, s);
        QCOMPARE(V, v);
    }

    void hsvToColor_data()
    {
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("s");
        QTest::addColumn<int>("v");
        QTest::addColumn<TColor>("expected");
        QTest::newRow("red") << 0 << 255 << 255 << RGB(255, 0, 0);
        QTest::newRow("360 is red") << 360 << 255 << 255 << RGB(255, 0, 0);
        // Exact blue is 255 / 60 = 4.25; the expected 5 fits truncating the part taken away, 255 -
        // 250.
        QTest::newRow("359") << 359 << 255 << 255 << RGB(255, 0, 5);
        QTest::newRow("60,128,200") << 60 << 128 << 200 << RGB(200, 200, 100);
        QTest::newRow("400 is black") << 400 << 255 << 255 << TColor(0);
        QTest::newRow("grey") << 123 << 0 << 77 << RGB(77, 77, 77);
    }
    void hsvToColor()
    {
        QFETCH(int, h);
        QFETCH(int, s);
        QFETCH(int, v);
        QFETCH(TColor, expected);
        QCOMPARE_COLOR(HSVToColor(h, s, v), expected);
        // Both routes to a colour must agree, the direct one and the one through a triple.
        QCOMPARE_COLOR(RGBTripleToColor(HSVToRGBTriple(h, s, v)), expected);
    }

    void everyColourSurvivesTheHSVRoundTrip()
    {
        // integer hue and saturation lose precision: the error stays within a few steps per component
        int worst = 0;
        // 255 is a multiple of 3, so the steps include both ends of each component.
        for (int r = 0; r < 256; r += 3)
            for (int g = 0; g < 256; g += 3)
                for (int b = 0; b < 256; b += 3) {
                    int h, s, v;
                    RGBToHSV(r, g, b, h, s, v);
                    const TColor back = HSVToColor(h, s, v);
                    worst = std::max({worst, std::abs(GetRValue(back) - r), std::abs(GetGValue(back) - g),
                                      std::abs(GetBValue(back) - b)});
                }
        QVERIFY2(worst <= 4, qPrintable(QString("worst component error %1").arg(worst)));
    }
};

QTEST_APPLESS_MAIN(tst_RGBHSVUtils)
#include "tst_RGBHSVUtils.moc"
