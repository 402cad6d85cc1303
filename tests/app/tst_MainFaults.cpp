// The window against a failing desktop: a pointer that cannot be read, pixels off every monitor.
#include "FakePlatform.h"
#include "Magnifier.h"
#include "Main.h"
#include "TestHelpers.h"
#include <QLineEdit>
#include <QSlider>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {
// Global because a Qt message handler is a plain function and has no object to keep a count in.
int pointerWarnings = 0;
QtMessageHandler previousHandler = nullptr;

void CountWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Pointer warnings are counted and swallowed; other messages go on to the earlier handler, so
    // QtTest still sees them.
    if ((type == QtWarningMsg || type == QtCriticalMsg) && message.contains("pointer")) {
        ++pointerWarnings;
        return;
    }
    if (previousHandler) previousHandler(type, context, message);
}

// Has to match the window's hint text exactly, since the tests compare captions with it.
const QString kRetrying = "Cannot read the mouse pointer; retrying";
}

class tst_MainFaults : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void brokenPointerAtStartUpReportsOnceAndSamplingResumes();
    void pointerLostWhileRunningKeepsTheLastColourUntilItReturns();
    void failureOutlastingAGrabIsShownAgainOnRelease();
    void pixelsOutsideEveryMonitorReadAsTheFailureValue_data();
    void pixelsOutsideEveryMonitorReadAsTheFailureValue();

private:
    // Kept out of init because some tests must break the pointer or move the monitor before the
    // window exists. The window's timer is left running.
    void MakeWindow();
    TFakePlatform fake;
    std::unique_ptr<TfrmMain> w;
};

void tst_MainFaults::init()
{
    fake = TFakePlatform();
    fake.Paint(QSize(200, 200), [](int, int) { return RGB(255, 0, 0); });
    fake.Pointer = QPoint(50, 50);
    pointerWarnings = 0;
    // Must be paired with cleanup. Installed twice in a row, the handler would record itself as
    // its predecessor, and a message passed on would recurse without end.
    previousHandler = qInstallMessageHandler(CountWarnings);
}

void tst_MainFaults::cleanup()
{
    // The window goes before the handler is put back, so that a late tick cannot report past the
    // counter.
    w.reset();
    qInstallMessageHandler(previousHandler);
}

void tst_MainFaults::MakeWindow()
{
    w = std::make_unique<TfrmMain>(&fake);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
}

// The real timer keeps ticking through the failure: dozens of failed ticks, one message.
void tst_MainFaults::brokenPointerAtStartUpReportsOnceAndSamplingResumes()
{
    fake.FailPointer = true;
    MakeWindow();
    // The count of queries stands for ticks: more than twenty attempts must still have given one
    // warning.
    QTRY_VERIFY(fake.PointerQueries > 20);
    QCOMPARE(pointerWarnings, 1);
    QVERIFY(w->PointerFailing());
    QVERIFY(w->timTintoral->isActive());
    QCOMPARE(w->lblCtrlH->Caption(), kRetrying);
    QVERIFY(!w->windowTitle().endsWith("FF0000"));

    // The pointer stays at 50, 50, so recovery must sample without waiting for a move.
    fake.FailPointer = false;
    QTRY_COMPARE(w->windowTitle(), QString("Tintoral - FF0000"));
    QVERIFY(!w->PointerFailing());
    QTRY_VERIFY(w->lblCtrlH->Caption() != kRetrying);
    QCOMPARE(w->txtRGB->CurrentText(), QString("FF0000"));
    // Recovery itself adds no warning.
    QCOMPARE(pointerWarnings, 1);
}

void tst_MainFaults::pointerLostWhileRunningKeepsTheLastColourUntilItReturns()
{
    MakeWindow();
    QTRY_COMPARE(w->windowTitle(), QString("Tintoral - FF0000"));

    fake.FailPointer = true;
    // The screen turns blue during the failure, so a colour read in spite of it would show up in
    // the checks below.
    fake.Paint(QSize(200, 200), [](int, int) { return RGB(0, 0, 255); });
    // The counter already includes the successful ticks, so the wait is measured from its present
    // value.
    const int before = fake.PointerQueries;
    QTRY_VERIFY(fake.PointerQueries > before + 20);
    QCOMPARE(pointerWarnings, 1);
    QCOMPARE(w->windowTitle(), QString("Tintoral - FF0000"));
    // 255 is pure red in decimal, with red in the lowest byte; blue would be 16711680.
    QCOMPARE(w->txtDecRGB->CurrentText(), QString("255"));
    QCOMPARE_COLOR(w->CurrentChip->Color(), RGB(255, 0, 0));
    QCOMPARE(w->lblCtrlH->Caption(), kRetrying);

    // Back at a new place: the next tick samples there.
    fake.FailPointer = false;
    fake.Pointer = QPoint(60, 60);
    QTRY_COMPARE(w->windowTitle(), QString("Tintoral - 0000FF"));
    QTRY_VERIFY(w->lblCtrlH->Caption() != kRetrying);

    // A second loss is a new episode, reported once again.
    fake.FailPointer = true;
    const int again = fake.PointerQueries;
    QTRY_VERIFY(fake.PointerQueries > again + 20);
    QCOMPARE(pointerWarnings, 2);
}

// A grabbed chip needs no pointer, so its ticks show the usual hint; released, the failure shows again.
void tst_MainFaults::failureOutlastingAGrabIsShownAgainOnRelease()
{
    MakeWindow();
    // Ticks are made by hand from here, so that each state gets exactly one.
    w->timTintoral->stop();
    fake.FailPointer = true;
    w->timTintoralTimer(w->timTintoral);
    QCOMPARE(w->lblCtrlH->Caption(), kRetrying);

    w->SetGrabbed(true);
    w->timTintoralTimer(w->timTintoral);

    w->SetGrabbed(false);
    w->timTintoralTimer(w->timTintoral);
    QCOMPARE(w->lblCtrlH->Caption(), kRetrying);
    // Still one warning: the ticks during the grab did not end the failure, so the release opens
    // no new episode.
    QCOMPARE(pointerWarnings, 1);
}

// The desktop is a 200 x 200 black monitor at origin; every pixel off it reads 0xFFFFFFFF. A sampled
// square averages only its pixels on the monitor, and with none there it fails as one pixel does.
void tst_MainFaults::pixelsOutsideEveryMonitorReadAsTheFailureValue_data()
{
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<QPoint>("pointer");
    // The slider value gives the size of the sampled square: 0 is one pixel, 1 is 3 x 3, 2 is 5 x
    // 5.
    QTest::addColumn<int>("point");
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("blue");
    // The failure value shows as eight hex digits. Its blue part is what stands above the lower
    // sixteen bits, 0xFFFF or 65535, and is not cut to a byte.
    QTest::newRow("single pixel right of the monitor") << QPoint(0, 0) << QPoint(250, 50) << 0 << "FFFFFFFF" << "65535";
    QTest::newRow("single pixel above a monitor left of zero")
        << QPoint(-200, 0) << QPoint(-100, -1) << 0 << "FFFFFFFF" << "65535";
    // A monitor starting at x = -200 and 200 wide ends at x = -1, so this is its last column; a
    // negative coordinate alone is no failure.
    QTest::newRow("single pixel on a monitor left of zero") << QPoint(-200, 0) << QPoint(-1, 0) << 0 << "000000" << "0";
    QTest::newRow("3x3 on the left edge, three off") << QPoint(0, 0) << QPoint(0, 100) << 1 << "000000" << "0";
    // Around 199, 199 the square covers 198 to 200 both ways: four pixels lie on the monitor and
    // five off it.
    QTest::newRow("3x3 on the corner, five off") << QPoint(0, 0) << QPoint(199, 199) << 1 << "000000" << "0";
    QTest::newRow("5x5 on the corner of a monitor left of zero")
        << QPoint(-200, 0) << QPoint(-200, 199) << 2 << "000000" << "0";
    QTest::newRow("3x3 wholly off") << QPoint(0, 0) << QPoint(300, 300) << 1 << "FFFFFFFF" << "65535";
}

void tst_MainFaults::pixelsOutsideEveryMonitorReadAsTheFailureValue()
{
    QFETCH(QPoint, origin);
    QFETCH(QPoint, pointer);
    QFETCH(int, point);
    QFETCH(QString, hex);
    QFETCH(QString, blue);

    fake.Paint(QSize(200, 200), [](int, int) { return RGB(0, 0, 0); });
    fake.Origin = origin;
    // Starts in the middle of the monitor, wherever it lies, so that a good black sample is on
    // show before the pointer moves.
    fake.Pointer = origin + QPoint(100, 100);
    MakeWindow();
    w->trkPoint->setValue(point);
    QTRY_COMPARE(w->windowTitle(), QString("Tintoral - 000000"));

    fake.Pointer = pointer;
    QTRY_COMPARE(w->windowTitle(), "Tintoral - " + hex);
    QCOMPARE(w->txtRGB->CurrentText(), hex);
    QCOMPARE(w->txtDecB->CurrentText(), blue);
    // The pointer was read without trouble; a missing pixel must not be reported as a lost
    // pointer.
    QCOMPARE(pointerWarnings, 0);

    // Back on the monitor the colours are right again.
    fake.Pointer = origin + QPoint(100, 100);
    QTRY_COMPARE(w->windowTitle(), QString("Tintoral - 000000"));
}

QTEST_MAIN(tst_MainFaults)
#include "tst_MainFaults.moc"
