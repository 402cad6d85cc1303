/*
 * Checks the rounding of colour components to multiples of 51, first on plain integers, then on
 * the three texts of a colour entry, and last the message for text that is not an integer. Qt Test
 * runs the slot ending in _data first and then calls its partner once for each row.
 * SnapComponentTexts changes its array in place and returns the index of the field it stopped at,
 * or -1 when all three were read.
 */
#include "ColorEntry.h"
#include "WebSnap.h"
#include <QtTest>

class tst_WebSnap : public QObject {
    Q_OBJECT
private slots:
    void componentSnapsToNearestMultipleOf51_data()
    {
        QTest::addColumn<int>("v");
        QTest::addColumn<int>("expected");
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("25") << 25 << 0;
        // 25 and 26 lie on either side of the midpoint 25.5, so one goes to 0 and the other to 51.
        // The later pairs do the same at 76.5, 127.5 and 229.5.
        QTest::newRow("26") << 26 << 51;
        QTest::newRow("76") << 76 << 51;
        QTest::newRow("77") << 77 << 102;
        QTest::newRow("127") << 127 << 102;
        QTest::newRow("128") << 128 << 153;
        QTest::newRow("229") << 229 << 204;
        QTest::newRow("230") << 230 << 255;
        QTest::newRow("255") << 255 << 255;
        // Remainder keeps the sign of v, so small negatives round up to 0 and larger ones go down.
        QTest::newRow("-30") << -30 << 0;
        QTest::newRow("-100") << -100 << -51;
        // A single component is not held to 255: 300 is 5 * 51 + 45, and 45 is past the midpoint,
        // so it goes up to 306.
        QTest::newRow("300") << 300 << 306;
    }
    void componentSnapsToNearestMultipleOf51()
    {
        QFETCH(int, v);
        QFETCH(int, expected);
        QCOMPARE(SnapToWebSafe(v), expected);
    }

    void fieldsSnapInOrderAndStopAtNonInteger_data()
    {
        QTest::addColumn<QStringList>("in");
        QTest::addColumn<int>("failed");
        QTest::addColumn<QStringList>("out");
        QTest::newRow("100,26,230") << QStringList{"100", "26", "230"} << -1 << QStringList{"102", "51", "255"};
        // A leading $ or x marks hexadecimal: $FF is 255, and x10 is 16, which snaps to 0.
        QTest::newRow("hex form") << QStringList{"$FF", "0", "x10"} << -1 << QStringList{"255", "0", "0"};
        QTest::newRow("kept in range") << QStringList{"-100", "300", "999"} << -1 << QStringList{"0", "255", "255"};
        // Red was written back before green failed, so it stays 102. Blue keeps 230 and is not
        // snapped to 255, because the work stops at index 1.
        QTest::newRow("green bad") << QStringList{"100", "g", "230"} << 1 << QStringList{"102", "g", "230"};
        QTest::newRow("red empty") << QStringList{"", "26", "230"} << 0 << QStringList{"", "26", "230"};
    }
    void fieldsSnapInOrderAndStopAtNonInteger()
    {
        QFETCH(QStringList, in);
        QFETCH(int, failed);
        QFETCH(QStringList, out);
        std::array<QString, 3> texts{in[0], in[1], in[2]};
        QCOMPARE(SnapComponentTexts(texts), failed);
        QCOMPARE((QStringList{texts[0], texts[1], texts[2]}), out);
    }


    void invalidIntegerMessageQuotesTheText()
    {
        // 1e3 would pass as a floating-point number but not as an integer, and the text is quoted
        // as typed.
        QCOMPARE(InvalidIntegerMessage("1e3"), QString("'1e3' is not a valid integer value"));
    }
};

QTEST_APPLESS_MAIN(tst_WebSnap)
#include "tst_WebSnap.moc"
