/*
 * Checks contrast between two colours from the luminance of one colour up to the text shown to the
 * user. ContrastRatio gives a number, which goes two separate ways: ContrastRatioText rounds it to
 * two decimals for display, and GradeContrast compares it unrounded with the limits 3, 4.5 and 7.
 * The pairs were chosen close to those limits, so a small error in the luminance or the use of the
 * rounded ratio changes a grade.
 */
#include "Contrast.h"
#include "TestHelpers.h"
#include <QtTest>

class tst_Contrast : public QObject {
    Q_OBJECT
private slots:
    void knownPairsGiveTheirRatioAndGrades_data()
    {
        QTest::addColumn<TColor>("a");
        QTest::addColumn<TColor>("b");
        QTest::addColumn<QString>("ratio");
        QTest::addColumn<QString>("grades");  // AA normal, AA large, AAA normal, AAA large
        const TColor white = RGB(255, 255, 255), black = RGB(0, 0, 0);
        auto grey = [](int v) { return RGB(v, v, v); };
        QTest::newRow("black on white") << black << white << "21.00:1" << "pppp";
        // The lighter colour is always the numerator, so the order of the arguments does not
        // matter: (1 + 0.05) / (0 + 0.05) = 21.
        QTest::newRow("white on black, either order") << white << black << "21.00:1" << "pppp";
        QTest::newRow("#777777 on white") << grey(0x77) << white << "4.48:1" << "fpff";
        // One grey level separates this row from the one before, and the limit of 4.5 lies between
        // them.
        QTest::newRow("#767676 on white, just AA") << grey(0x76) << white << "4.54:1" << "ppfp";
        QTest::newRow("#595959 on white, just AAA") << grey(0x59) << white << "7.00:1" << "pppp";
        QTest::newRow("#5A5A5A on white") << grey(0x5A) << white << "6.90:1" << "ppfp";
        QTest::newRow("#949494 on white, large text only") << grey(0x94) << white << "3.03:1" << "fpff";
        QTest::newRow("#959595 on white") << grey(0x95) << white << "3.00:1" << "ffff";
        // Equal colours give the lowest possible ratio, as numerator and denominator are the same.
        QTest::newRow("equal colours") << RGB(30, 144, 255) << RGB(30, 144, 255) << "1.00:1" << "ffff";
        // Red has a luminance of 0.2126, so the ratio is 1.05 / 0.2626 = 3.998, shown as 4.00.
        QTest::newRow("red on white") << RGB(255, 0, 0) << white << "4.00:1" << "fpff";
    }
    void knownPairsGiveTheirRatioAndGrades()
    {
        QFETCH(TColor, a);
        QFETCH(TColor, b);
        QFETCH(QString, ratio);
        QFETCH(QString, grades);
        const double r = ContrastRatio(a, b);
        QCOMPARE(ContrastRatioText(r), ratio);
        const TContrastGrades g = GradeContrast(r);
        // The four grades are joined into one string so that a failed comparison shows all of them
        // at once.
        const QString got = QString(g.AANormal ? "p" : "f") + (g.AALarge ? "p" : "f") + (g.AAANormal ? "p" : "f")
                            + (g.AAALarge ? "p" : "f");
        QCOMPARE(got, grades);
    }

    // The grades take the ratio as measured: 2.9953 shows as 3.00 and still fails.
    void thresholdsAreInclusiveAndUnrounded()
    {
        // Each limit is tested at its value and just below it. Large text at AAA shares the limit
        // of 4.5 with normal text at AA.
        QVERIFY(GradeContrast(4.5).AANormal);
        QVERIFY(!GradeContrast(4.4999).AANormal);
        QVERIFY(GradeContrast(3.0).AALarge);
        QVERIFY(!GradeContrast(2.9999).AALarge);
        QVERIFY(GradeContrast(7.0).AAANormal);
        QVERIFY(!GradeContrast(6.9999).AAANormal);
        QVERIFY(GradeContrast(4.5).AAALarge);
        QVERIFY(!GradeContrast(4.4999).AAALarge);
        // 4.48 is between 3 and 4.5, so large text at AA is the one grade that passes.
        QCOMPARE(ContrastGradesText(4.48), QString("AA: normal text fail, large text pass\nAAA: normal text fail, large text fail"));
    }

    void luminanceRunsFromBlackToWhite()
    {
        QCOMPARE(RelativeLuminance(RGB(0, 0, 0)), 0.0);
        QVERIFY(qFuzzyCompare(RelativeLuminance(RGB(255, 255, 255)), 1.0));
        // Green weighs most, blue least.
        QVERIFY(RelativeLuminance(RGB(0, 255, 0)) > RelativeLuminance(RGB(255, 0, 0)));
        QVERIFY(RelativeLuminance(RGB(255, 0, 0)) > RelativeLuminance(RGB(0, 0, 255)));
    }
};

QTEST_APPLESS_MAIN(tst_Contrast)
#include "tst_Contrast.moc"
