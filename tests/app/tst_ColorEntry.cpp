/*
 * Checks the text side of colour entry with data-driven tests: the text copied for a hex field,
 * the colour that typed hex, decimal or component fields give, and the part of an insertion a
 * field accepts. Each test function reads its rows from the function of the same name ending in
 * _data. The parsing test also requires that a refused text leaves the caller's colour unchanged.
 */
#include "ColorEntry.h"
#include <QtTest>

class tst_ColorEntry : public QObject {
    Q_OBJECT
private slots:
    void hexCopyTextHasHashOnlyWhenAsked_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("hash");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "1E90FF" << false << "1E90FF";
        QTest::newRow("hash") << "1E90FF" << true << "#1E90FF";
    }
    void hexCopyTextHasHashOnlyWhenAsked()
    {
        QFETCH(QString, field);
        QFETCH(bool, hash);
        QFETCH(QString, expected);
        QCOMPARE(HexClipboardText(field, hash), expected);
    }

    void typedFieldsGiveColours_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<uint>("expected");
        QTest::newRow("hex green") << "hex" << QStringList{"00ff00"} << true << 0x00FF00u;
        // The text runs red, green, blue, while the colour value keeps red in its lowest byte, so
        // 1E90FF becomes 0xFF901E.
        QTest::newRow("hex reads red first") << "hex" << QStringList{"1E90FF"} << true << 0xFF901Eu;
        QTest::newRow("hex not all digits") << "hex" << QStringList{"12345g"} << false << 0u;
        QTest::newRow("hex short") << "hex" << QStringList{"12345"} << false << 0u;
        // Six characters long, so a length check alone would pass it; a number parser that accepts
        // signs would too. The next row does the same with a leading space.
        QTest::newRow("hex with sign") << "hex" << QStringList{"+12345"} << false << 0u;
        QTest::newRow("hex with space") << "hex" << QStringList{" 12345"} << false << 0u;
        QTest::newRow("hex copy form") << "hex" << QStringList{"#1E90FF"} << true << 0xFF901Eu;
        // The # does not count as a digit: six characters, but only five digits.
        QTest::newRow("hex # and five digits") << "hex" << QStringList{"#1E90F"} << false << 0u;
        QTest::newRow("hex two #") << "hex" << QStringList{"##1E90F"} << false << 0u;
        QTest::newRow("hex # at the end") << "hex" << QStringList{"1E90FF#"} << false << 0u;
        // The decimal field holds the colour value itself, so 255 is full red in the lowest byte.
        QTest::newRow("dec red") << "dec" << QStringList{"255"} << true << 0x0000FFu;
        QTest::newRow("dec white") << "dec" << QStringList{"16777215"} << true << 0xFFFFFFu;
        QTest::newRow("dec hex form") << "dec" << QStringList{"$FF00"} << true << 0x00FF00u;
        // One above 0xFFFFFF, the largest value accepted.
        QTest::newRow("dec above white") << "dec" << QStringList{"16777216"} << false << 0u;
        QTest::newRow("dec negative") << "dec" << QStringList{"-1"} << false << 0u;
        QTest::newRow("dec empty") << "dec" << QStringList{""} << false << 0u;
        QTest::newRow("dec exponent") << "dec" << QStringList{"1e3"} << false << 0u;
        QTest::newRow("parts magenta") << "parts" << QStringList{"255", "0", "255"} << true << 0xFF00FFu;
        QTest::newRow("parts 256") << "parts" << QStringList{"255", "0", "256"} << false << 0u;
        QTest::newRow("parts empty red") << "parts" << QStringList{"", "0", "255"} << false << 0u;
        QTest::newRow("parts negative") << "parts" << QStringList{"-1", "0", "0"} << false << 0u;
        // The parts read as red 1, green 16 and blue 1, which pack to 0x011001 with blue on top.
        QTest::newRow("parts spaces and hex") << "parts" << QStringList{" 1", "$10", "x1"} << true << 0x011001u;
    }
    void typedFieldsGiveColours()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, texts);
        QFETCH(bool, ok);
        QFETCH(uint, expected);
        // A marker that no row expects as a colour, so a write to c on refusal shows up below.
        TColor c = 0x12345678;
        bool got = false;
        if (kind == "hex") got = HexFieldToColor(texts[0], c);
        else if (kind == "dec") got = DecFieldToColor(texts[0], c);
        else got = PartialFieldsToColor(texts[0], texts[1], texts[2], c);
        QCOMPARE(got, ok);
        QCOMPARE(c, ok ? TColor(expected) : TColor(0x12345678));
    }

    // What a field takes when Incoming replaces Removed characters at At of Text.
    void fieldsTakeOneLineOfShownCharactersWithinTheirLimit_data()
    {
        QTest::addColumn<TEntryKind>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("at");
        QTest::addColumn<int>("removed");
        QTest::addColumn<QString>("incoming");
        QTest::addColumn<QString>("taken");
        const auto hex = TEntryKind::ekHex, dec = TEntryKind::ekDecimal, part = TEntryKind::ekComponent;
        QTest::newRow("fits") << hex << "" << 0 << 0 << "1E90FF" << "1E90FF";
        QTest::newRow("hex cut to six") << hex << "" << 0 << 0 << "1E90FF00" << "1E90FF";
        // A leading # raises the limit from six characters to seven.
        QTest::newRow("hex # then six") << hex << "" << 0 << 0 << "#1E90FF00" << "#1E90FF";
        // The # is taken at position 0 even though six digits are already there; the next two rows
        // refuse it at positions 3 and 6.
        QTest::newRow("# before a full field") << hex << "1E90FF" << 0 << 0 << "#" << "#";
        QTest::newRow("# inside a full field") << hex << "1E90FF" << 3 << 0 << "#" << "";
        QTest::newRow("# after a full field") << hex << "1E90FF" << 6 << 0 << "#" << "";
        // Six characters less the two being replaced leave four, so only two of the incoming four
        // fit.
        QTest::newRow("room of the selection") << hex << "1E90FF" << 2 << 2 << "abcd" << "ab";
        // Two of eight places are filled, which leaves room for six digits.
        QTest::newRow("decimal eight") << dec << "12" << 2 << 0 << "3456789012" << "345678";
        QTest::newRow("component three") << part << "" << 0 << 0 << "2555" << "255";
        // Ten characters already exceed the limit of eight, so the room comes out as -2 and must
        // count as none.
        QTest::newRow("over-long program text takes nothing") << dec << "4294967295" << 10 << 0 << "1" << "";
        QTest::newRow("first line, LF") << hex << "" << 0 << 0 << "1E\n90FF" << "1E";
        // The text ends at the carriage return, so neither it nor the line feed after it gets in.
        QTest::newRow("first line, CR") << hex << "" << 0 << 0 << "1E90\r\nFF" << "1E90";
        QTest::newRow("first line, line separator") << hex << "" << 0 << 0 << QString("AB") + QChar(0x2028) + "CD" << "AB";
        QTest::newRow("first line, next line") << hex << "" << 0 << 0 << QString("AB") + QChar(0x85) + "CD" << "AB";
        // The first line is empty here; the digits after the break must not be taken in its place.
        QTest::newRow("leading break takes nothing") << dec << "" << 0 << 0 << "\n255" << "";
        // The literal is split because a hex escape takes in every hex digit after it: "\x7f2"
        // would be read as a single character.
        QTest::newRow("tab and controls dropped") << part << "" << 0 << 0 << "\t1\x7f" "2\x1b" "3" << "123";
        QTest::newRow("bidi override dropped") << hex << "" << 0 << 0 << QString("1E") + QChar(0x202E) + "90FF" << "1E90FF";
        // 1 << 20 is 1048576 sevens, of which the eight that fit remain.
        QTest::newRow("huge paste") << dec << "" << 0 << 0 << QString(1 << 20, QChar('7')) << "77777777";
    }
    void fieldsTakeOneLineOfShownCharactersWithinTheirLimit()
    {
        QFETCH(TEntryKind, kind);
        QFETCH(QString, text);
        QFETCH(int, at);
        QFETCH(int, removed);
        QFETCH(QString, incoming);
        QFETCH(QString, taken);
        QCOMPARE(EntryInsertion(kind, text, at, removed, incoming), taken);
    }
};

// Runs the tests without creating an application object.
QTEST_APPLESS_MAIN(tst_ColorEntry)
#include "tst_ColorEntry.moc"
