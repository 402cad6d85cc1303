/*
 * Checks the conversions between packed colours, HSL and HSV, together with the byte layouts they
 * rely on. The range-based routines work on integers scaled to shared hue, saturation and
 * luminance ranges, so a THSLRangeGuard has to set those before any of them is called. Two sets
 * are used: 239/240/240, named initial in the rows, and 360/255/255, named square. Expected values
 * are exact, because rounding differs between the routines, except in the round trip, which allows
 * a small error.
 */
#include "HTMLColors.h"
#include "RGBHSLUtils.h"
#include "TestHelpers.h"
#include <QtTest>

class tst_RGBHSLUtils : public QObject {
    Q_OBJECT
private slots:
    void hexTextIgnoresTheTopByte_data()
    {
        QTest::addColumn<TColor>("value");
        QTest::addColumn<QString>("hex");
        QTest::newRow("zero") << TColor(0) << "000000";
        QTest::newRow("white") << TColor(0xFFFFFF) << "FFFFFF";
        // A TColor holds red in its lowest byte, while the text starts with red, so the bytes are
        // reversed on the way.
        QTest::newRow("orange, red first") << RGB(255, 128, 0) << "FF8000";
        QTest::newRow("top byte only") << TColor(0x01000000) << "000000";
        QTest::newRow("top byte and blue") << TColor(0xFFAB0000) << "0000AB";
        QTest::newRow("leading zeros") << RGB(1, 2, 3) << "010203";
    }
    void hexTextIgnoresTheTopByte()
    {
        QFETCH(TColor, value);
        QFETCH(QString, hex);
        QCOMPARE(ColorToHex(value), hex);
    }

    void packingWrapsComponents()
    {
        // Just the low eight bits of a component count: 256 becomes 0, and both -1 and 0x1FF
        // become 255.
        QCOMPARE_COLOR(RGB(256, -1, 0x1FF), RGB(0, 255, 255));
        QCOMPARE(GetRValue(0xFF123456), 0x56);
        QCOMPARE(GetBValue(0xFF123456), 0x12);
    }

    void hslGreyHalfRoundsToEven()
    {
        // Half of 255 is 127.5, which goes to the even 128.
        QCOMPARE_COLOR(HSLToRGB(0, 0, 0.5), RGB(128, 128, 128));
    }

    void hslRangeToRGB_data()
    {
        QTest::addColumn<int>("hr");
        QTest::addColumn<int>("sr");
        QTest::addColumn<int>("lr");
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("s");
        QTest::addColumn<int>("l");
        QTest::addColumn<TColor>("expected");
        QTest::newRow("initial red") << 239 << 240 << 240 << 0 << 240 << 120 << TColor(0x0000FF);
        QTest::newRow("initial white") << 239 << 240 << 240 << 0 << 0 << 240 << TColor(0xFFFFFF);
        QTest::newRow("square white") << 360 << 255 << 255 << 0 << 0 << 255 << TColor(0xFFFFFF);
        // With L = 128 of 255 and full saturation, the smallest components are 2 * 128 - 255 = 1,
        // so red is no longer pure.
        QTest::newRow("square L just above half") << 360 << 255 << 255 << 0 << 255 << 128 << RGB(255, 1, 1);
        // With 239 steps to a turn, pure blue at 240 degrees cannot be hit: step 159 is 239.5
        // degrees, which leaves 2 of green.
        QTest::newRow("initial blue") << 239 << 240 << 240 << 159 << 240 << 120 << RGB(0, 2, 255);
    }
    void hslRangeToRGB()
    {
        QFETCH(int, hr);
        QFETCH(int, sr);
        QFETCH(int, lr);
        QFETCH(int, h);
        QFETCH(int, s);
        QFETCH(int, l);
        QFETCH(TColor, expected);
        THSLRangeGuard ranges(hr, sr, lr);
        QCOMPARE_COLOR(HSLRangeToRGB(h, s, l), expected);
    }

    void hueAtRangeTopEqualsHueZero()
    {
        // The hue range is a full turn, so its top value must give the same colour as 0. HueRange
        // in the loop is the shared value the guard has just set.
        for (auto [hr, sr, lr] : {std::tuple{239, 240, 240}, std::tuple{360, 255, 255}}) {
            THSLRangeGuard ranges(hr, sr, lr);
            for (int s = 0; s <= sr; s += 7)
                for (int l = 0; l <= lr; l += 5)
                    QCOMPARE_COLOR(HSLRangeToRGB(HueRange, s, l), HSLRangeToRGB(0, s, l));
        }
    }

    void rgbToHSLRange_data()
    {
        QTest::addColumn<bool>("square");
        QTest::addColumn<TColor>("colour");
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("s");
        QTest::addColumn<int>("l");
        QTest::newRow("initial white") << false << TColor(0xFFFFFF) << 0 << 0 << 240;
        QTest::newRow("initial grey 128") << false << RGB(128, 128, 128) << 0 << 0 << 120;
        // The hue is 359.76 degrees, and 359.76 / 360 * 239 = 238.8 rounds up to the top of the
        // range.
        QTest::newRow("initial near-red") << false << RGB(255, 0, 1) << 239 << 240 << 120;
        // Going back from 159 gives RGB(0, 2, 255), as the slot above shows, so this range does
        // not preserve every colour.
        QTest::newRow("initial blue") << false << RGB(0, 0, 255) << 159 << 240 << 120;
        QTest::newRow("square white") << true << TColor(0xFFFFFF) << 0 << 0 << 255;
        QTest::newRow("square grey 128") << true << RGB(128, 128, 128) << 0 << 0 << 128;
        // Here the same hue rounds to 360, which the reverse conversion treats as 0. The luminance
        // of 127.5 goes to 128.
        QTest::newRow("square near-red reaches 360") << true << RGB(255, 0, 1) << 360 << 255 << 128;
        QTest::newRow("square red") << true << RGB(255, 0, 0) << 0 << 255 << 128;
    }
    void rgbToHSLRange()
    {
        QFETCH(bool, square);
        QFETCH(TColor, colour);
        QFETCH(int, h);
        QFETCH(int, s);
        QFETCH(int, l);
        THSLRangeGuard ranges(square ? 360 : 239, square ? 255 : 240, square ? 255 : 240);
        int H, S, L;
        RGBToHSLRange(colour, H, S, L);
        QCOMPARE(H, h);
        QCOMPARE(S, s);
        QCOMPARE(L, l);
        // The single getters must agree with the combined conversion under the same ranges.
        QCOMPARE(GetHValue(colour), h);
        QCOMPARE(GetSValue(colour), s);
        QCOMPARE(GetLValue(colour), l);
    }

    void hslRoundTripStaysClose()
    {
        // 360/255/255 keeps enough resolution for every colour to come back within a step or two
        THSLRangeGuard ranges(360, 255, 255);
        int worst = 0;
        // Steps of 5 reach both 0 and 255, so the corners of the colour cube are included among
        // the 52 values per component.
        for (int r = 0; r < 256; r += 5)
            for (int g = 0; g < 256; g += 5)
                for (int b = 0; b < 256; b += 5) {
                    int h, s, l;
                    RGBToHSLRange(RGB(r, g, b), h, s, l);
                    const TColor back = HSLRangeToRGB(h, s, l);
                    worst = std::max({worst, std::abs(GetRValue(back) - r), std::abs(GetGValue(back) - g),
                                      std::abs(GetBValue(back) - b)});
                }
        // The largest error is checked once after the loops, so the message gives the worst case
        // and not the first one.
        QVERIFY2(worst <= 3, qPrintable(QString("worst component error %1").arg(worst)));
    }

    void byteLayouts()
    {
        const TRGBTriple t = MakeRGBTriple(0x11, 0x22, 0x33);
        QCOMPARE(t.rgbtBlue, 0x33);
        QCOMPARE(t.rgbtRed, 0x11);
        // In a 32-bit pixel red is the high byte of the three, the reverse of a TColor. The two
        // are both plain integers, so the compiler may not catch a mix-up.
        QCOMPARE(RGBToPixel32(0x11, 0x22, 0x33), 0x00112233u);
        QCOMPARE_COLOR(RGBTripleToColor(t), RGB(0x11, 0x22, 0x33));
        QCOMPARE(RGBTripleMax(t), 0x33);
        QCOMPARE(RGBTripleMin(t), 0x11);
        int v = -3;
        // The value is changed in place. Both ends are tested one or more steps outside, and the
        // limits themselves belong to the range.
        ClampToRange(v, 0, 10);
        QCOMPARE(v, 0);
        v = 11;
        ClampToRange(v, 0, 10);
        QCOMPARE(v, 10);
    }

    void tripleToHSVRoundsHalvesAwayFromZero_data()
    {
        QTest::addColumn<int>("r");
        QTest::addColumn<int>("g");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("s");
        QTest::addColumn<int>("v");
        QTest::newRow("grey") << 7 << 7 << 7 << 0 << 0 << 7;
        // The hue is -60 / 255 = -0.24, which rounds to 0 before a turn would be added.
        // RGBToHSLRange gives 360 for this colour in the 360 range.
        QTest::newRow("near-red gives 0, not 360") << 255 << 0 << 1 << 0 << 255 << 255;
        // Blue is largest and the spread is 20: the hue is 240 + 60 * (10 - 20) / 20 = 210, and
        // the saturation is 20 * 255 / 30 = 170.
        QTest::newRow("10,20,30") << 10 << 20 << 30 << 210 << 170 << 30;
        // 60*1/2 = 30 exact; saturation 1*255/2 = 127.5 goes up to 128
        QTest::newRow("half away from zero") << 2 << 1 << 1 << 0 << 128 << 2;
        QTest::newRow("blue") << 0 << 0 << 255 << 240 << 255 << 255;
    }
    void tripleToHSVRoundsHalvesAwayFromZero()
    {
        QFETCH(int, r);
        QFETCH(int, g);
        QFETCH(int, b);
        QFETCH(int, h);
        QFETCH(int, s);
        QFETCH(int, v);
        int H, S, V;
        RGBTripleToHSV(MakeRGBTriple(r, g, b), H, S, V);
        QCOMPARE(H, h);
        QCOMPARE(S, s);
        QCOMPARE(V, v);
    }

    void hsvRange_data()
    {
        QTest::addColumn<bool>("square");
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("s");
        QTest::addColumn<int>("v");
        QTest::addColumn<TColor>("expected");
        QTest::newRow("magenta") << true << 300 << 255 << 255 << RGB(255, 0, 255);
        // The division drops the fraction: 255 * 59 / 60 = 250.75 counts as 250, and 255 - 250
        // leaves 5 of blue.
        QTest::newRow("359") << true << 359 << 255 << 255 << RGB(255, 0, 5);
        QTest::newRow("360 wraps") << true << 360 << 255 << 255 << RGB(255, 0, 0);
        // Saturation is divided by 255 even when its range ends at 240, so full saturation is not
        // reached: 240 * 240 / 255 = 225.9 counts as 225, and 240 - 225 = 15.
        QTest::newRow("initial ranges leave 15") << false << 0 << 240 << 240 << RGB(240, 15, 0);
        // V is held to the luminance range and then used directly as the component, so the
        // brightest grey is 240 here, not 255.
        QTest::newRow("grey clamps V") << false << 0 << 0 << 300 << RGB(240, 240, 240);
        // A negative hue becomes 0 and does not wrap, which would give 340 degrees, a pinkish red.
        QTest::newRow("negative hue clamps") << true << -20 << 255 << 255 << RGB(255, 0, 0);
    }
    void hsvRange()
    {
        QFETCH(bool, square);
        QFETCH(int, h);
        QFETCH(int, s);
        QFETCH(int, v);
        QFETCH(TColor, expected);
        THSLRangeGuard ranges(square ? 360 : 239, square ? 255 : 240, square ? 255 : 240);
        QCOMPARE_COLOR(RGBTripleToColor(HSVRangeToRGBTriple(h, s, v)), expected);
        // The packed form must give the same colour as the triple, with its top byte left at zero,
        // since pixels are compared as whole 32-bit numbers.
        const std::uint32_t px = HSVRangeToPixel32(h, s, v);
        QCOMPARE_COLOR(RGB32ToColor(px), expected);
        QCOMPARE(px >> 24, 0u);
    }
};

QTEST_APPLESS_MAIN(tst_RGBHSLUtils)
#include "tst_RGBHSLUtils.moc"
