/*
 * Checks the conversion of sRGB to OKLCh and the texts in which a colour can be copied. The
 * numeric slots come first, since the oklch text is built from the same three quantities: they
 * compare against known values within a tolerance and require exact zeros for greys. The text
 * slots then fix the rounding, spacing and byte order of each format by literal strings. The last
 * slot checks that the list of formats, their keys and their labels agree with one another.
 */
#include "ColorFormats.h"
#include "Oklab.h"
#include "TestHelpers.h"
#include <QtTest>
#include <cmath>

class tst_ColorFormats : public QObject {
    Q_OBJECT
private slots:
    // Published conversions of the CSS colour test suite: sRGB in percent to OKLCh.
    void oklchMatchesPublishedConversions_data()
    {
        QTest::addColumn<double>("r");
        QTest::addColumn<double>("g");
        QTest::addColumn<double>("b");
        QTest::addColumn<double>("L");
        QTest::addColumn<double>("C");
        QTest::addColumn<double>("H");
        // green (#008000) converted to OKLCH: oklch(51.975% 44.215% 142.495), C in percent of 0.4
        QTest::newRow("green #008000") << 0.0 << 128 / 255.0 << 0.0 << 0.51975 << 0.4 * 0.44215 << 142.495;
        // oklch(80% 0.15 160) converted to sRGB: rgb(32.022% 85.805% 61.147%)
        QTest::newRow("oklch(80% 0.15 160)") << 0.32022 << 0.85805 << 0.61147 << 0.80 << 0.15 << 160.0;
        // oklch(50% 0.2 0) converted to sRGB: rgb(70.492% 2.351% 37.073%)
        QTest::newRow("oklch(50% 0.2 0)") << 0.70492 << 0.02351 << 0.37073 << 0.50 << 0.2 << 0.0;
    }
    void oklchMatchesPublishedConversions()
    {
        QFETCH(double, r);
        QFETCH(double, g);
        QFETCH(double, b);
        QFETCH(double, L);
        QFETCH(double, C);
        QFETCH(double, H);
        const TOklch o = SRGBToOklch(r, g, b);
        // The published figures carry five significant digits.
        QVERIFY2(std::fabs(o.L - L) < 1e-5, qPrintable(QString::number(o.L, 'f', 7)));
        // Chroma is stored here as an absolute number, so the percentage of the first row was
        // multiplied by 0.4 beforehand: 0.4 * 0.44215 = 0.17686.
        QVERIFY2(std::fabs(o.C - C) < 1e-5, qPrintable(QString::number(o.C, 'f', 7)));
        // Hue is an angle, so the plain difference would be wrong near a full turn. For the row
        // that expects 0, a result of 359.9999 is only 0.0001 away, and remainder gives that
        // instead of almost 360.
        const double dh = std::fabs(std::remainder(o.H - H, 360.0));
        QVERIFY2(dh < 1e-3, qPrintable(QString::number(o.H, 'f', 5)));
        // The range is half open: a full turn must come back as 0, not as 360.
        QVERIFY(o.H >= 0 && o.H < 360);
    }

    void greysHaveNoChromaAndHueZero_data()
    {
        QTest::addColumn<double>("v");
        // The row 119 / 255 is the grey #777777, whose text is checked further down.
        for (double v : {0.0, 0.2, 119 / 255.0, 1.0}) QTest::newRow(qPrintable(QString::number(v))) << v;
    }
    void greysHaveNoChromaAndHueZero()
    {
        QFETCH(double, v);
        const TOklch o = SRGBToOklch(v, v, v);
        // QCOMPARE on doubles uses a relative tolerance, which shrinks to nothing when one side is
        // 0. The chroma must therefore be exactly 0, and the small remainders that floating-point
        // arithmetic leaves for a grey are not accepted. Without that, the hue would be an
        // arbitrary angle computed from noise.
        QCOMPARE(o.C, 0.0);
        QCOMPARE(o.H, 0.0);
    }

    void formatsGiveTheirLiteralText_data()
    {
        QTest::addColumn<TColor>("colour");
        QTest::addColumn<TCopyFormat>("format");
        QTest::addColumn<QString>("text");
        using F = TCopyFormat;
        // The three components all differ, so a swap of red and blue shows up in every format.
        const TColor dodger = RGB(0x1E, 0x90, 0xFF);
        QTest::newRow("hex upper") << dodger << F::cfHexUpper << "#1E90FF";
        QTest::newRow("hex lower") << dodger << F::cfHexLower << "#1e90ff";
        QTest::newRow("rgb spaces") << dodger << F::cfRgbSpaces << "rgb(30 144 255)";
        QTest::newRow("rgb commas") << dodger << F::cfRgbCommas << "rgb(30, 144, 255)";
        // The lightness is (255 + 30) / 510 = 55.9%, written as 56%, and the hue of 209.6 degrees
        // becomes 210.
        QTest::newRow("hsl") << dodger << F::cfHsl << "hsl(210 100% 56%)";
        // Whiteness is the smallest component, 30 / 255 = 11.8%, and blackness is what the largest
        // lacks to 255, here 0.
        QTest::newRow("hwb") << dodger << F::cfHwb << "hwb(210 12% 0%)";
        QTest::newRow("oklch") << dodger << F::cfOklch << "oklch(65.20% 0.190 253.205)";
        // Blue is the high byte here: 0xFF901E is 16748574. The next row has red there instead,
        // and 0x1E90FF is 2003199.
        QTest::newRow("decimal BGR") << dodger << F::cfDecimalBGR << "16748574";
        QTest::newRow("decimal RGB") << dodger << F::cfDecimalRGB << "2003199";
        QTest::newRow("red hsl") << RGB(255, 0, 0) << F::cfHsl << "hsl(0 100% 50%)";
        QTest::newRow("red oklch") << RGB(255, 0, 0) << F::cfOklch << "oklch(62.80% 0.258 29.234)";
        QTest::newRow("green hsl") << RGB(0, 128, 0) << F::cfHsl << "hsl(120 100% 25%)";
        QTest::newRow("green hwb") << RGB(0, 128, 0) << F::cfHwb << "hwb(120 0% 50%)";
        QTest::newRow("green oklch") << RGB(0, 128, 0) << F::cfOklch << "oklch(51.98% 0.177 142.495)";
        QTest::newRow("blue oklch") << RGB(0, 0, 255) << F::cfOklch << "oklch(45.20% 0.313 264.052)";
        // 359.8 degrees rounds to a whole turn, which is written as 0.
        QTest::newRow("hue just below a turn") << RGB(255, 0, 1) << F::cfHsl << "hsl(0 100% 50%)";
        QTest::newRow("grey hsl") << RGB(0x77, 0x77, 0x77) << F::cfHsl << "hsl(0 0% 47%)";
        // Whiteness and blackness are rounded separately: 119 / 255 = 46.7% gives 47% and the
        // remaining 53.3% gives 53%.
        QTest::newRow("grey hwb") << RGB(0x77, 0x77, 0x77) << F::cfHwb << "hwb(0 47% 53%)";
        // For a grey the hue is written as a bare 0, without the three decimals other hues get.
        QTest::newRow("grey oklch") << RGB(0x77, 0x77, 0x77) << F::cfOklch << "oklch(56.93% 0.000 0)";
        QTest::newRow("white oklch") << RGB(255, 255, 255) << F::cfOklch << "oklch(100.00% 0.000 0)";
        QTest::newRow("black oklch") << RGB(0, 0, 0) << F::cfOklch << "oklch(0.00% 0.000 0)";
        QTest::newRow("white hwb") << RGB(255, 255, 255) << F::cfHwb << "hwb(0 100% 0%)";
        QTest::newRow("black decimal RGB") << RGB(0, 0, 0) << F::cfDecimalRGB << "0";
        // The low three bytes of clNone are all 0xFF, so with the top byte ignored it is written
        // like white.
        QTest::newRow("top byte ignored") << TColor(clNone) << F::cfHexUpper << "#FFFFFF";
        QTest::newRow("top byte ignored, decimal") << TColor(clNone) << F::cfDecimalBGR << "16777215";
    }
    void formatsGiveTheirLiteralText()
    {
        QFETCH(TColor, colour);
        QFETCH(TCopyFormat, format);
        QFETCH(QString, text);
        QCOMPARE(FormatColor(colour, format), text);
    }

    void everyFormatHasItsOwnKeyAndLabel()
    {
        QSet<QString> keys, labels;
        for (TCopyFormat f : CopyFormats) {
            // This stays without a value until CopyFormatFromKey succeeds. The QVERIFY leaves the
            // slot on failure, so the comparison after it does not read an unset variable.
            TCopyFormat back;
            QVERIFY(CopyFormatFromKey(CopyFormatKey(f), back));
            QVERIFY(back == f);
            keys.insert(CopyFormatKey(f));
            labels.insert(CopyFormatLabel(f));
        }
        // A set drops duplicates, so two formats sharing a key would make it smaller than the
        // list.
        QCOMPARE(keys.size(), int(std::size(CopyFormats)));
        QCOMPARE(labels.size(), int(std::size(CopyFormats)));
        QCOMPARE(CopyFormatLabel(TCopyFormat::cfDecimalBGR), QString("0x00BBGGRR as decimal"));
        QCOMPARE(CopyFormatLabel(TCopyFormat::cfDecimalRGB), QString("0xRRGGBB as decimal"));
        // An unknown or empty key must leave the output argument alone, so that a caller can
        // preset a default and ignore the result. The value is checked after both failing calls.
        TCopyFormat untouched = TCopyFormat::cfHsl;
        QVERIFY(!CopyFormatFromKey("cmyk", untouched));
        QVERIFY(!CopyFormatFromKey("", untouched));
        QVERIFY(untouched == TCopyFormat::cfHsl);
    }
};

QTEST_APPLESS_MAIN(tst_ColorFormats)
#include "tst_ColorFormats.moc"
