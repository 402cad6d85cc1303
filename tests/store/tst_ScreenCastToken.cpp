/*
 * Checks that a token stored through TTintoralOptions goes to a [ScreenCast] section of its own,
 * leaves an unknown section as it was, reads back in a new object and can be cleared again.
 */
#include "TestFiles.h"
#include "TintoralOptions.h"
#include <QTemporaryDir>
#include <QtTest>

class tst_ScreenCastToken : public QObject {
    Q_OBJECT
private slots:
    void tokenKeepsItsOwnSectionBesideUnknownOnes();
};

void tst_ScreenCastToken::tokenKeepsItsOwnSectionBesideUnknownOnes()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Tintoral.ini");
    WriteAll(path, "[Options]\r\nX=10\r\n\r\n[Mine]\r\nKeep=this\r\n\r\n");
    {
        TTintoralOptions o(path);
        QVERIFY(o.ScreenCastToken().isEmpty());
        o.SetScreenCastToken("8b1f3a52-0c1d-4e2f-9a3b-4c5d6e7f8091");
        QVERIFY(o.Save());
    }
    const QByteArray text = ReadAll(path);
    QVERIFY(text.contains("[Mine]\r\nKeep=this\r\n"));
    QVERIFY(text.contains("[ScreenCast]\r\nRestoreToken=8b1f3a52-0c1d-4e2f-9a3b-4c5d6e7f8091\r\n"));
    TTintoralOptions again(path);
    QCOMPARE(again.ScreenCastToken(), QString("8b1f3a52-0c1d-4e2f-9a3b-4c5d6e7f8091"));
    QCOMPARE(again.X, 10);
    // A null string clears the token, and the fresh object below must then read it as empty from
    // the saved file.
    again.SetScreenCastToken(QString());
    QVERIFY(again.Save());
    QVERIFY(TTintoralOptions(path).ScreenCastToken().isEmpty());
}

QTEST_APPLESS_MAIN(tst_ScreenCastToken)
#include "tst_ScreenCastToken.moc"
