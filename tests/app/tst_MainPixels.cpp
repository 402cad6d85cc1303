// The window at scale 1, pixel for pixel, against pictures of it kept in tests/app/data/pixels.
// What is compared is what the window painted into its backing store, tick by tick, so a part
// that did not repaint when its content changed shows as a difference too.
// TINTORAL_WRITE_PIXELS=folder writes the pictures there instead of comparing.
#include "FakePlatform.h"
#include "Magnifier.h"
#include "Main.h"
#include <QApplication>
#include <QScreen>
#include <QTabWidget>
#include <QtTest>
#include <functional>
#include <memory>

// Drives a real window over a fake platform and compares a grab of it with a stored PNG. Each data
// row carries a function rather than values: init() builds a fresh window, the row's function
// brings it to the state wanted, and windowLooksAsItsPicture() settles, grabs and compares. The
// window's timer is kept stopped, so a tick happens only where Sample() calls the handler itself.
class tst_MainPixels : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void windowLooksAsItsPicture_data();
    void windowLooksAsItsPicture();

private:
    void Sample(TColor colour);
    void Grab(TColor colour);
    void Settle();
    QImage Shown() const;
    TFakePlatform fake;
    // Holds a pointer to fake, so it is declared after it and destroyed before it.
    std::unique_ptr<TfrmMain> w;
    // Not reset by init(), so it counts on from row to row and the pointer's place depends on the
    // samples taken before.
    int step = 0;
};

using TSetUp = std::function<void(tst_MainPixels*)>;
// Lets a function travel through a test data column and come back out of QFETCH.
Q_DECLARE_METATYPE(TSetUp)

void tst_MainPixels::initTestCase()
{
    // A steady caret, so an edit looks the same on every run.
    QApplication::setCursorFlashTime(0);
}

void tst_MainPixels::init()
{
    fake = TFakePlatform();
    fake.Paint(QSize(200, 200), [](int, int) { return RGB(0, 0, 0); });
    w = std::make_unique<TfrmMain>(&fake);
    w->timTintoral->stop();
    w->resize(w->width(), 614);
    w->show();
    w->activateWindow();
    // Keyboard focus needs an active window, and the editing rows type into focused fields.
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    // Stopped again because showing and waiting run the window's own code and events; a running
    // timer would tick during the waits in Settle().
    w->timTintoral->stop();
    w->SelectChip(1);
    w->FocusFirstChip();
    Settle();
}

void tst_MainPixels::cleanup()
{
    w.reset();
}

void tst_MainPixels::Sample(TColor colour)
{
    // Diagonal stripes: where x + y divides by 7 the pixel is RGB(20, 40, 60), elsewhere the
    // colour. At (81, 90) the sum is 171, remainder 3, so the colour is there.
    fake.Paint(QSize(200, 200), [colour](int x, int y) { return (x + y) % 7 ? colour : RGB(20, 40, 60); });
    // Moves one pixel right per sample, from x = 81 to 99, then back to 80.
    fake.Pointer = QPoint(80 + (++step % 20), 90);
    w->timTintoralTimer(w->timTintoral);
    w->timTintoral->stop();
}

void tst_MainPixels::Grab(TColor colour)
{
    w->SetGrabbed(true);
    w->CurrentChip->SetColor(colour);
    w->SyncMagnifier();
    w->RefreshDisplays(true);
}

void tst_MainPixels::Settle()
{
    // Several passes, since handling one event can post another, such as a repaint.
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
    // The titles may follow a little later; they are not part of the picture.
    QTest::qWait(20);
}

QImage tst_MainPixels::Shown() const
{
    return w->screen()->grabWindow(w->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

void tst_MainPixels::windowLooksAsItsPicture_data()
{
    QTest::addColumn<TSetUp>("setUp");
    // The rows are built before init() has made a window, so the page and colour are captured by
    // value and the window is reached through t when the row runs. The first sample is settled, so
    // the second has to repaint over a finished picture.
    auto onPage = [](int page, TColor colour) {
        return TSetUp([page, colour](tst_MainPixels* t) {
            t->w->pagesMixer->setCurrentIndex(page);
            t->Settle();
            t->Sample(RGB(1, 2, 3));
            t->Settle();
            t->Sample(colour);
        });
    };
    QTest::newRow("white-hex") << onPage(0, RGB(255, 255, 255));
    QTest::newRow("black-rainbow") << onPage(1, RGB(0, 0, 0));
    QTest::newRow("unnamed-hue") << onPage(2, RGB(230, 101, 87));
    QTest::newRow("websafe-sliders") << onPage(3, RGB(51, 102, 153));
    QTest::newRow("named-hex") << onPage(0, RGB(0x66, 0xCD, 0xAA));
    // One after another, each text shorter or longer than the last.
    QTest::newRow("run-of-colours") << TSetUp([](tst_MainPixels* t) {
        for (TColor c : {RGB(255, 255, 255), RGB(1, 2, 3), RGB(100, 10, 200), RGB(9, 99, 19), RGB(200, 180, 7)}) {
            t->Sample(c);
            t->Settle();
        }
    });
    QTest::newRow("grabbed-above-range") << TSetUp([](tst_MainPixels* t) {
        t->Sample(RGB(10, 20, 30));
        // Above 0xFFFFFF (16777215), the largest 24-bit colour, so it is set on the chip directly
        // instead of being sampled from the screen.
        t->Grab(99999999);
    });
    QTest::newRow("editing-hex") << TSetUp([](tst_MainPixels* t) {
        t->Sample(RGB(10, 20, 30));
        t->Settle();
        t->w->txtRGB->setFocus(Qt::MouseFocusReason);
        t->w->txtRGB->selectAll();
        QTest::keyClicks(t->w->txtRGB, "ab1");
        // Arrives while the field still has focus and the typed text has not been entered with
        // Return.
        t->Sample(RGB(200, 0, 0));
    });
    QTest::newRow("refused-red") << TSetUp([](tst_MainPixels* t) {
        t->Sample(RGB(10, 20, 30));
        t->Settle();
        t->w->txtDecR->setFocus(Qt::MouseFocusReason);
        t->w->txtDecR->selectAll();
        // Typed key by key over the selection, so the field meets 3, then 30, then 300, which is
        // past the 255 a byte can hold.
        QTest::keyClicks(t->w->txtDecR, "300");
        t->Sample(RGB(0, 200, 0));
    });
    QTest::newRow("edit-ended") << TSetUp([](tst_MainPixels* t) {
        t->Sample(RGB(10, 20, 30));
        t->Settle();
        t->w->txtDecRGB->setFocus(Qt::MouseFocusReason);
        t->w->txtDecRGB->selectAll();
        QTest::keyClicks(t->w->txtDecRGB, "123");
        QTest::keyClick(t->w->txtDecRGB, Qt::Key_Return);
        // Return and the move of focus both come before the sample, so the new colour meets a
        // finished edit.
        t->w->FocusFirstChip();
        t->Sample(RGB(40, 50, 60));
    });
}

void tst_MainPixels::windowLooksAsItsPicture()
{
    QFETCH(TSetUp, setUp);
    setUp(this);
    Settle();
    const QImage shown = Shown();
    // Holds only at a device pixel ratio of 1; at 2 the grab would be twice as wide and high as
    // the window.
    QCOMPARE(shown.size(), w->size());
    // The row's tag is the file name, so renaming a row means renaming its picture.
    const QString name = QString::fromLatin1(QTest::currentDataTag()) + ".png";
    if (const QByteArray out = qgetenv("TINTORAL_WRITE_PIXELS"); !out.isEmpty()) {
        QVERIFY(shown.save(QString::fromLocal8Bit(out) + '/' + name));
        return;
    }
    // A picture that is not found loads as a null image, which the next check reports by name.
    // Both images are RGB32, so alpha cannot make equal colours differ.
    const QImage expected = QImage(QFINDTESTDATA("data/pixels/" + name)).convertToFormat(QImage::Format_RGB32);
    QVERIFY2(!expected.isNull(), qPrintable("no picture " + name));
    QCOMPARE(shown.size(), expected.size());
    // The first differing pixels say where to look.
    QStringList differences;
    // Both loops test the count, so the eighth difference ends the whole scan.
    for (int y = 0; y < shown.height() && differences.size() < 8; ++y)
        for (int x = 0; x < shown.width() && differences.size() < 8; ++x)
            if (shown.pixel(x, y) != expected.pixel(x, y))
                differences << QString::asprintf("(%d, %d) %08X, picture %08X", x, y, shown.pixel(x, y), expected.pixel(x, y));
    // Saved before the check below, which leaves the function when it fails.
    if (!differences.isEmpty()) shown.save(QDir::temp().filePath("tintoral-pixels-" + name));
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join("; ")));
}

QTEST_MAIN(tst_MainPixels)
#include "tst_MainPixels.moc"
