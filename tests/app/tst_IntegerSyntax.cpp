/*
 * Pins down which texts TryStrToInt reads as an int and what it does to its output when it
 * refuses. A table gives text, verdict and number, and one test function runs once for each row.
 * Accepted are leading spaces, one sign, then decimal digits or hex digits after $, x or 0x.
 */
#include "IntegerSyntax.h"
#include <QtTest>

class tst_IntegerSyntax : public QObject {
    Q_OBJECT
private slots:
    void readsDecimalAndHexadecimalForms_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("expected");
        QTest::newRow("leading spaces") << " 42" << true << 42;
        QTest::newRow("minus") << "-1" << true << -1;
        QTest::newRow("plus") << "+7" << true << 7;
        QTest::newRow("leading zeros") << "007" << true << 7;
        QTest::newRow("dollar hex") << "$FF" << true << 255;
        QTest::newRow("0x hex") << "0x1F" << true << 31;
        QTest::newRow("x hex") << "x10" << true << 16;
        QTest::newRow("lower-case hex digits") << "$ff" << true << 255;
        QTest::newRow("upper-case prefix") << "0X1f" << true << 31;
        QTest::newRow("signed hex") << "-$10" << true << -16;
        QTest::newRow("spaces then signed hex") << "  +x7f" << true << 127;
        QTest::newRow("zero") << "0" << true << 0;
        QTest::newRow("int max") << "2147483647" << true << 2147483647;
        // The literal is a long long because 2147483648 does not fit an int before the minus is
        // applied.
        QTest::newRow("int min") << "-2147483648" << true << int(-2147483648LL);
        QTest::newRow("hex max") << "$7FFFFFFF" << true << 2147483647;
        // The magnitude 0x80000000 fits only with the minus; without it, in the row "hex
        // overflow", the text is refused and not wrapped to a negative number.
        QTest::newRow("hex min") << "-$80000000" << true << int(-2147483648LL);

        QTest::newRow("exponent") << "1e3" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("spaces only") << "   " << false << 0;
        QTest::newRow("sign only") << "-" << false << 0;
        QTest::newRow("prefix only") << "$" << false << 0;
        QTest::newRow("0x only") << "0x" << false << 0;
        QTest::newRow("decimal overflow") << "2147483648" << false << 0;
        QTest::newRow("negative overflow") << "-2147483649" << false << 0;
        QTest::newRow("hex overflow") << "$80000000" << false << 0;
        // Nine hex digits: a reader that kept just the low 32 bits would take this for 0.
        QTest::newRow("long hex overflow") << "$100000000" << false << 0;
        QTest::newRow("trailing space") << "42 " << false << 0;
        QTest::newRow("space after sign") << "- 1" << false << 0;
        QTest::newRow("two signs") << "--1" << false << 0;
        QTest::newRow("sign after prefix") << "$-1" << false << 0;
        QTest::newRow("hex digit in decimal") << "12a" << false << 0;
        QTest::newRow("decimal point") << "1.0" << false << 0;
        // Of white space, only leading spaces are skipped; a tab counts as a wrong character.
        QTest::newRow("leading tab") << "\t1" << false << 0;
        // U+0661 is the Arabic-Indic digit one, which a Unicode-aware digit test would let
        // through.
        QTest::newRow("non-ASCII digit") << QString::fromUtf8("\u0661") << false << 0;
    }
    void readsDecimalAndHexadecimalForms()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(int, expected);
        // A start value that no row expects, so the last check can tell a refused text, which must
        // leave the output alone, from one that wrote 0.
        int value = 12345;
        QCOMPARE(TryStrToInt(text, value), ok);
        QCOMPARE(value, ok ? expected : 12345);
    }
};

QTEST_APPLESS_MAIN(tst_IntegerSyntax)
#include "tst_IntegerSyntax.moc"
