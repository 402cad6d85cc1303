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
        QTest::newRow("whatever the field holds") << "1E90" << true << "#1E90";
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
        QTest::newRow("hex reads red first") << "hex" << QStringList{"1E90FF"} << true << 0xFF901Eu;
        QTest::newRow("hex not all digits") << "hex" << QStringList{"12345g"} << false << 0u;
        QTest::newRow("hex short") << "hex" << QStringList{"12345"} << false << 0u;
        QTest::newRow("hex with sign") << "hex" << QStringList{"+12345"} << false << 0u;
        QTest::newRow("hex with space") << "hex" << QStringList{" 12345"} << false << 0u;
        QTest::newRow("dec red") << "dec" << QStringList{"255"} << true << 0x0000FFu;
        QTest::newRow("dec white") << "dec" << QStringList{"16777215"} << true << 0xFFFFFFu;
        QTest::newRow("dec hex form") << "dec" << QStringList{"$FF00"} << true << 0x00FF00u;
        QTest::newRow("dec above white") << "dec" << QStringList{"16777216"} << false << 0u;
        QTest::newRow("dec negative") << "dec" << QStringList{"-1"} << false << 0u;
        QTest::newRow("dec empty") << "dec" << QStringList{""} << false << 0u;
        QTest::newRow("dec exponent") << "dec" << QStringList{"1e3"} << false << 0u;
        QTest::newRow("parts magenta") << "parts" << QStringList{"255", "0", "255"} << true << 0xFF00FFu;
        QTest::newRow("parts 256") << "parts" << QStringList{"255", "0", "256"} << false << 0u;
        QTest::newRow("parts empty red") << "parts" << QStringList{"", "0", "255"} << false << 0u;
        QTest::newRow("parts negative") << "parts" << QStringList{"-1", "0", "0"} << false << 0u;
        QTest::newRow("parts spaces and hex") << "parts" << QStringList{" 1", "$10", "x1"} << true << 0x011001u;
    }
    void typedFieldsGiveColours()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, texts);
        QFETCH(bool, ok);
        QFETCH(uint, expected);
        TColor c = 0x12345678;
        bool got = false;
        if (kind == "hex") got = HexFieldToColor(texts[0], c);
        else if (kind == "dec") got = DecFieldToColor(texts[0], c);
        else got = PartialFieldsToColor(texts[0], texts[1], texts[2], c);
        QCOMPARE(got, ok);
        QCOMPARE(c, ok ? TColor(expected) : TColor(0x12345678));
    }
};

QTEST_APPLESS_MAIN(tst_ColorEntry)
#include "tst_ColorEntry.moc"
