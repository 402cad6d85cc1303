#include "FakePlatform.h"
#include "Magnifier.h"
#include "Main.h"
#include "TestHelpers.h"
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <memory>

class tst_MainFields : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void typedHexBecomesTheGrabbedColourOnTheSixthKey();
    void typedHexOnALiveChipSnapsBackToTheSample();
    void typedValuesThatDoNotConvertAreIgnored_data();
    void typedValuesThatDoNotConvertAreIgnored();
    void typedDecimalValuesBecomeTheColour_data();
    void typedDecimalValuesBecomeTheColour();
    void fieldsLimitWhatIsTyped_data();
    void fieldsLimitWhatIsTyped();
    void hexCopyAddsHashOnlyWhileTheToggleIsDown_data();
    void hexCopyAddsHashOnlyWhileTheToggleIsDown();
    void decimalCopyPutsTheColourWord();
    void webSnapMovesTheGrabbedColourToTheNearestWebSafeOne();
    void webSnapStopsAtAFieldThatIsNotAnInteger();

private:
    void Sample(TColor colour);
    void Grab(TColor colour);
    void Type(QLineEdit* field, const QString& text);
    void Release(QLineEdit* field, const QStringList& texts);
    QLineEdit* Field(const QString& name) const { return w->findChild<QLineEdit*>(name); }
    TFakePlatform fake;
    std::unique_ptr<TfrmMain> w;
    int step = 0;
};

void tst_MainFields::init()
{
    fake = TFakePlatform();
    fake.Paint(QSize(200, 200), [](int, int) { return RGB(0, 0, 0); });
    w = std::make_unique<TfrmMain>(&fake);
    w->timTintoral->stop();
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    w->timTintoral->stop();
    w->SelectChip(1);
    w->FocusFirstChip();
    QGuiApplication::clipboard()->clear();
}

void tst_MainFields::cleanup()
{
    w.reset();
}

void tst_MainFields::Sample(TColor colour)
{
    fake.Paint(QSize(200, 200), [colour](int, int) { return colour; });
    fake.Pointer = QPoint(80 + (++step % 20), 90);
    w->timTintoralTimer(w->timTintoral);
}

void tst_MainFields::Grab(TColor colour)
{
    Sample(colour);
    int key = Qt::Key_G;
    w->FormKeyDown(w.get(), key, Qt::ControlModifier);
    QVERIFY(w->IsChipGrabbed(1));
}

// Types into a field the way a user does: click into it, replace its text, one key at a time.
void tst_MainFields::Type(QLineEdit* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    if (text.isEmpty()) QTest::keyClick(field, Qt::Key_Delete);
    else QTest::keyClicks(field, text);
}

// The fields hold the texts (R, G, B when three), then a key is released in the field.
void tst_MainFields::Release(QLineEdit* field, const QStringList& texts)
{
    if (texts.size() == 3) {
        w->txtDecR->setText(texts[0]);
        w->txtDecG->setText(texts[1]);
        w->txtDecB->setText(texts[2]);
    } else {
        field->setText(texts[0]);
    }
    field->setFocus();
    QTest::keyClick(field, Qt::Key_End);
}

void tst_MainFields::typedHexBecomesTheGrabbedColourOnTheSixthKey()
{
    Grab(RGB(0, 0, 0));
    Type(w->txtRGB, "00ff0");
    QCOMPARE_COLOR(w->CurrentChip->Color(), RGB(0, 0, 0));
    QTest::keyClick(w->txtRGB, Qt::Key_0);
    QCOMPARE_COLOR(w->CurrentChip->Color(), RGB(0, 255, 0));
    QCOMPARE(w->txtRGB->text(), QString("00FF00"));
    QCOMPARE(w->txtDecRGB->text(), QString("65280"));
    QCOMPARE(w->windowTitle(), QString("Tintoral - 00FF00"));
    QVERIFY(w->IsChipGrabbed(1));
    Sample(RGB(1, 2, 3));
    QCOMPARE(w->txtRGB->text(), QString("00FF00"));
}

void tst_MainFields::typedHexOnALiveChipSnapsBackToTheSample()
{
    Sample(RGB(10, 20, 30));
    Type(w->txtRGB, "00ff00");
    QCOMPARE(w->txtRGB->text(), QString("0A141E"));
    QCOMPARE_COLOR(w->CurrentChip->Color(), RGB(10, 20, 30));
}

void tst_MainFields::typedValuesThatDoNotConvertAreIgnored_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("hex not all digits") << "txtRGB" << QStringList{"12345g"};
    QTest::newRow("hex with a sign") << "txtRGB" << QStringList{"-12345"};
    QTest::newRow("decimal exponent") << "txtDecRGB" << QStringList{"1e3"};
    QTest::newRow("decimal emptied") << "txtDecRGB" << QStringList{""};
    QTest::newRow("decimal above white") << "txtDecRGB" << QStringList{"16777216"};
    QTest::newRow("decimal negative") << "txtDecRGB" << QStringList{"-1"};
    QTest::newRow("blue 256") << "txtDecB" << QStringList{"255", "0", "256"};
    QTest::newRow("red empty, typing green") << "txtDecG" << QStringList{"", "0", "255"};
    QTest::newRow("red empty, typing blue") << "txtDecB" << QStringList{"", "0", "255"};
    QTest::newRow("negative green") << "txtDecG" << QStringList{"1", "-1", "2"};
    QTest::newRow("blue not a number") << "txtDecB" << QStringList{"1", "2", "b"};
}

void tst_MainFields::typedValuesThatDoNotConvertAreIgnored()
{
    QFETCH(QString, field);
    QFETCH(QStringList, texts);
    Grab(RGB(10, 20, 30));
    Release(Field(field), texts);
    QCOMPARE_COLOR(w->CurrentChip->Color(), RGB(10, 20, 30));
    QCOMPARE_COLOR(w->pntMagnify->CurColor(), RGB(10, 20, 30));
    QCOMPARE(w->windowTitle(), QString("Tintoral - 0A141E"));
}

void tst_MainFields::typedDecimalValuesBecomeTheColour_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<TColor>("colour");
    QTest::newRow("255 is pure red") << "txtDecRGB" << QStringList{"255"} << RGB(255, 0, 0);
    QTest::newRow("255 typed key by key") << "typed" << QStringList{"255"} << RGB(255, 0, 0);
    QTest::newRow("white") << "txtDecRGB" << QStringList{"16777215"} << RGB(255, 255, 255);
    QTest::newRow("hexadecimal form") << "txtDecRGB" << QStringList{"$FF00"} << RGB(0, 255, 0);
    QTest::newRow("255, 0, 255 is magenta") << "txtDecB" << QStringList{"255", "0", "255"} << RGB(255, 0, 255);
    QTest::newRow("typed in red") << "txtDecR" << QStringList{"7", "8", "9"} << RGB(7, 8, 9);
    QTest::newRow("leading spaces") << "txtDecG" << QStringList{" 1", " 2", "3"} << RGB(1, 2, 3);
}

void tst_MainFields::typedDecimalValuesBecomeTheColour()
{
    QFETCH(QString, field);
    QFETCH(QStringList, texts);
    QFETCH(TColor, colour);
    Grab(RGB(10, 20, 30));
    if (field == "typed") Type(w->txtDecRGB, texts[0]);
    else Release(Field(field), texts);
    QCOMPARE_COLOR(w->CurrentChip->Color(), colour);
    QCOMPARE_COLOR(w->pntMagnify->CurColor(), colour);
    QCOMPARE(w->txtDecRGB->text(), QString::number(colour));
    QCOMPARE(w->txtDecR->text(), QString::number(GetRValue(colour)));
}

void tst_MainFields::fieldsLimitWhatIsTyped_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("limit");
    QTest::newRow("hex") << "txtRGB" << 6;
    QTest::newRow("decimal") << "txtDecRGB" << 8;
    QTest::newRow("red") << "txtDecR" << 3;
    QTest::newRow("green") << "txtDecG" << 3;
    QTest::newRow("blue") << "txtDecB" << 3;
}

void tst_MainFields::fieldsLimitWhatIsTyped()
{
    QFETCH(QString, field);
    QFETCH(int, limit);
    Grab(RGB(10, 20, 30));
    QLineEdit* f = Field(field);
    Type(f, "9999999999");
    QCOMPARE(f->text(), QString(limit, QChar('9')));
}

void tst_MainFields::hexCopyAddsHashOnlyWhileTheToggleIsDown_data()
{
    QTest::addColumn<bool>("hash");
    QTest::addColumn<QString>("copied");
    QTest::newRow("toggle up") << false << "1E90FF";
    QTest::newRow("toggle down") << true << "#1E90FF";
}

void tst_MainFields::hexCopyAddsHashOnlyWhileTheToggleIsDown()
{
    QFETCH(bool, hash);
    QFETCH(QString, copied);
    Grab(RGB(0x1E, 0x90, 0xFF));
    w->txtRGB->setFocus();
    if (hash) QTest::mouseClick(w->cmdHash, Qt::LeftButton);
    QCOMPARE(w->cmdHash->isChecked(), hash);
    QTest::mouseClick(w->cmdCopy, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    QCOMPARE(w->txtRGB->text(), QString("1E90FF"));
    QCOMPARE(QApplication::focusWidget(), w->txtColor[0]);
    QCOMPARE(w->cmdHash->isChecked(), hash);
}

void tst_MainFields::decimalCopyPutsTheColourWord()
{
    Grab(RGB(0x1E, 0x90, 0xFF));
    w->txtDecRGB->setFocus();
    QTest::mouseClick(w->cmdCopyDec, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("16748574"));
    QCOMPARE(QApplication::focusWidget(), w->txtColor[0]);
}

void tst_MainFields::webSnapMovesTheGrabbedColourToTheNearestWebSafeOne()
{
    Grab(RGB(100, 26, 230));
    QVERIFY(w->cmdSnap->isVisibleTo(w.get()));
    w->txtDecG->setFocus();
    QTest::mouseClick(w->cmdSnap, Qt::LeftButton);
    QCOMPARE((QStringList{w->txtDecR->text(), w->txtDecG->text(), w->txtDecB->text()}), (QStringList{"102", "51", "255"}));
    QCOMPARE_COLOR(w->CurrentChip->Color(), RGB(102, 51, 255));
    QCOMPARE(w->txtRGB->text(), QString("6633FF"));
    QVERIFY(!w->cmdSnap->isVisibleTo(w.get()));
    QCOMPARE(QApplication::focusWidget(), w->txtColor[0]);
}

void tst_MainFields::webSnapStopsAtAFieldThatIsNotAnInteger()
{
    Grab(RGB(100, 26, 230));
    w->txtDecG->setText("abc");
    QString shown;
    QTimer::singleShot(0, this, [&shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->accept();
        }
    });
    QTest::mouseClick(w->cmdSnap, Qt::LeftButton);
    QCOMPARE(shown, QString("'abc' is not a valid integer value"));
    QCOMPARE((QStringList{w->txtDecR->text(), w->txtDecG->text(), w->txtDecB->text()}), (QStringList{"102", "abc", "230"}));
    QCOMPARE_COLOR(w->CurrentChip->Color(), RGB(100, 26, 230));
    QCOMPARE_COLOR(w->pntMagnify->CurColor(), RGB(100, 26, 230));
}

QTEST_MAIN(tst_MainFields)
#include "tst_MainFields.moc"
