/*
 * Checks that palettes are written in the exact GIMP text layout, that they come back unchanged
 * when read, and that bad input is refused with the right line. WriteGimpPalette turns a palette
 * into bytes; ReadGimpPalette returns a palette or an error with its line number. Most tests feed
 * one into the other or give the reader bytes made by hand. Describe flattens a palette to one
 * string, so a failed comparison shows the name, colours and order together.
 */
#include "GimpPalette.h"
#include "TestHelpers.h"
#include <QtTest>

namespace {
QString Describe(const TGimpPalette& p)
{
    QStringList parts{p.Name};
    // Prints the TColor value, which has blue first: RGB(252, 233, 79) reads 4FE9FC. An unnamed
    // colour leaves a space at the end.
    for (const TGimpColor& c : p.Colors) parts << QString::asprintf("%06X ", c.Color) + c.Name;
    return parts.join(" | ");
}
}

class tst_GimpPalette : public QObject {
    Q_OBJECT
private slots:
    void writesTheExchangeLayout()
    {
        // Numbers are padded to three places and followed by a tab. The unnamed black gets its hex
        // value as a name.
        const TGimpPalette p{"Brand Colours", {{RGB(30, 144, 255), "Dodger"}, {RGB(0, 0, 0), ""}, {RGB(255, 8, 64), "Pink"}}};
        QCOMPARE(WriteGimpPalette(p), QByteArray("GIMP Palette\n"
                                                 "Name: Brand Colours\n"
                                                 " 30 144 255\tDodger\n"
                                                 "  0   0   0\t000000\n"
                                                 "255   8  64\tPink\n"));
    }

    void paletteSurvivesARoundTrip_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<TColor>>("colours");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("empty palette") << "Nothing yet" << QList<TColor>{} << QStringList{};
        QTest::newRow("no name") << "" << QList<TColor>{RGB(1, 2, 3)} << QStringList{"one"};
        // Doubled spaces inside a name must survive; only the ends may be trimmed.
        QTest::newRow("names with spaces inside")
            << "Warm  tones" << QList<TColor>{RGB(255, 128, 0), RGB(204, 0, 0)} << QStringList{"deep orange", "brick  red"};
        QTest::newRow("unicode") << QString::fromUtf8("Café ★") << QList<TColor>{RGB(255, 255, 255)} << QStringList{QString::fromUtf8("blanc cassé")};
        // A # starts a comment only at the beginning of a line. Here it follows "Name: " or the
        // three numbers and belongs to the name.
        QTest::newRow("name looks like a comment") << "# not a comment" << QList<TColor>{RGB(0, 0, 0)} << QStringList{"#000"};
        QList<TColor> many;
        QStringList manyNames;
        // Fills the palette to exactly the limit. Each name is its index, so a lost or swapped
        // entry shows.
        for (int i = 0; i < MaxGimpPaletteColors; ++i) {
            many << RGB(i, i >> 4, 255 - (i & 255));
            manyNames << QString::number(i);
        }
        QTest::newRow("the most colours") << "Big" << many << manyNames;
    }
    void paletteSurvivesARoundTrip()
    {
        QFETCH(QString, name);
        QFETCH(QList<TColor>, colours);
        QFETCH(QStringList, names);
        TGimpPalette p{name, {}};
        // The two lists run in parallel and need the same length. Every colour in the table has a
        // name, since an unnamed one would come back with its hex value instead.
        for (int i = 0; i < colours.size(); ++i) p.Colors.append({colours[i], names[i]});
        const TGimpPaletteRead back = ReadGimpPalette(WriteGimpPalette(p));
        QVERIFY2(back.Ok, qPrintable(back.Error));
        QCOMPARE(Describe(back.Palette), Describe(p));
    }

    // What a writer cannot keep on one line is a space; an unnamed colour comes back named by its hex.
    void namesAreKeptToOneLine()
    {
        // Newline, carriage return, control character, line separator and tab each have to go. The
        // ones at the end of the palette name are trimmed away once they are spaces.
        const TGimpPalette p{"Two\nlines\r\x01", {{RGB(1, 2, 3), "a\u2028b\tc"}, {RGB(10, 20, 30), ""}}};
        const QByteArray bytes = WriteGimpPalette(p);
        // Header, name and two colours make four lines; a fifth newline would mean that a name had
        // broken its line.
        QCOMPARE(bytes.count('\n'), 4);
        const TGimpPaletteRead back = ReadGimpPalette(bytes);
        QVERIFY2(back.Ok, qPrintable(back.Error));
        QCOMPARE(back.Palette.Name, QString("Two lines"));
        QCOMPARE(back.Palette.Colors[0].Name, QString("a b c"));
        // The made-up name is in red, green, blue order, unlike the TColor values Describe prints.
        QCOMPARE(back.Palette.Colors[1].Name, QString("0A141E"));
    }

    void readsWhatOtherToolsWrite()
    {
        // Combines a byte order mark, CRLF endings, a Columns line, comments, a blank line, and
        // tabs or extra spaces between the fields. The G directly after \xBF is no hex digit, so
        // the escape ends where it should.
        const QByteArray file = "\xEF\xBB\xBFGIMP Palette\r\n"
                                "Name: Tango  \r\n"
                                "Columns: 3\r\n"
                                "#\r\n"
                                "# made by hand\r\n"
                                "\r\n"
                                "252 233  79\tButter 1\r\n"
                                "   237\t212 0 Butter\t2\r\n"
                                "  # indented comment\r\n"
                                "196 160   0\r\n";
        const TGimpPaletteRead r = ReadGimpPalette(file);
        QVERIFY2(r.Ok, qPrintable(r.Error));
        // The last line has no name, and the reader leaves it empty instead of making one up.
        QCOMPARE(Describe(r.Palette), QString("Tango | 4FE9FC Butter 1 | 00D4ED Butter 2 | 00A0C4 "));
    }

    void errorsNameTheirLine_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("error");
        const QByteArray head = "GIMP Palette\nName: X\n";
        QTest::newRow("empty file") << QByteArray() << 1 << "Line 1: a GIMP palette begins with \"GIMP Palette\"";
        QTest::newRow("another format") << QByteArray("JASC-PAL\n0100\n") << 1
                                        << "Line 1: a GIMP palette begins with \"GIMP Palette\"";
        QTest::newRow("two numbers") << head + "1 2\n" << 3 << "Line 3: expected red, green and blue as whole numbers, then a name";
        QTest::newRow("a word") << head + "0 0 0 black\nred 0 0\n" << 4
                                << "Line 4: expected red, green and blue as whole numbers, then a name";
        QTest::newRow("hex digits") << head + "#1E90FF\n1E 90 FF\n" << 4
                                    << "Line 4: expected red, green and blue as whole numbers, then a name";
        QTest::newRow("a fraction") << head + "0.5 0 0\n" << 3 << "Line 3: expected red, green and blue as whole numbers, then a name";
        QTest::newRow("above 255") << head + "\n\n256 0 0\n" << 5 << "Line 5: red, green and blue must be from 0 to 255";
        // Too big for an integer type, yet it must be reported as out of range and not as
        // something other than a number.
        QTest::newRow("huge") << head + "0 0 99999999999999999999\n" << 3 << "Line 3: red, green and blue must be from 0 to 255";
        QTest::newRow("negative") << head + "0 -1 0\n" << 3 << "Line 3: red, green and blue must be from 0 to 255";
        QTest::newRow("name after the colours") << head + "1 2 3 a\nName: Y\n" << 4
                                                << "Line 4: expected red, green and blue as whole numbers, then a name";
        QTest::newRow("columns not a number") << QByteArray("GIMP Palette\nColumns: many\n") << 2
                                              << "Line 2: Columns must be a whole number from 0 to 256";
        QTest::newRow("invalid UTF-8") << head + "1 2 3 ok\n1 2 3 caf\xE9\n" << 4 << "Line 4: not valid UTF-8 text";
        // The length is given because the NUL would otherwise end the text; the 10 bytes include
        // the newline.
        QTest::newRow("NUL in a name") << head + QByteArray("1 2 3 a\0b\n", 10) << 3 << "Line 3: holds a control character";
        QTest::newRow("escape in the name line") << QByteArray("GIMP Palette\nName: \x1b[31m\n") << 2
                                                 << "Line 2: holds a control character";
        QByteArray tooMany = head;
        for (int i = 0; i <= MaxGimpPaletteColors; ++i) tooMany += "1 2 3\n";
        QTest::newRow("too many colours") << tooMany << MaxGimpPaletteColors + 3
                                          << QString("Line %1: more than 4096 colours").arg(MaxGimpPaletteColors + 3);
        // The filler is one long comment, so size is the only thing wrong. The error belongs to no
        // line, hence 0 and no "Line" prefix.
        QByteArray tooLarge = head + QByteArray(MaxGimpPaletteSize, '#');
        QTest::newRow("too large") << tooLarge << 0 << "The file is larger than 1024 KB";
    }
    void errorsNameTheirLine()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, line);
        QFETCH(QString, error);
        const TGimpPaletteRead r = ReadGimpPalette(bytes);
        QVERIFY(!r.Ok);
        QCOMPARE(r.ErrorLine, line);
        QCOMPARE(r.Error, error);
        // A failed read hands back no partial palette, even when good colours came before the bad
        // line, as in the "a word" row.
        QVERIFY(r.Palette.Colors.isEmpty());
    }

    void fileAtTheSizeBoundStillReads()
    {
        QByteArray bytes = "GIMP Palette\n";
        // The header, the # filler and one newline add up to exactly the limit, which is itself
        // still allowed.
        bytes += QByteArray(MaxGimpPaletteSize - bytes.size() - 1, '#') + '\n';
        QCOMPARE(bytes.size(), MaxGimpPaletteSize);
        QVERIFY(ReadGimpPalette(bytes).Ok);
    }
};

QTEST_APPLESS_MAIN(tst_GimpPalette)
#include "tst_GimpPalette.moc"
