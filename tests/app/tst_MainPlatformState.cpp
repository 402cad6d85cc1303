/*
 * Drives the main window one sampling tick at a time against a fake platform whose state, pointer
 * failure and screen-change flag the tests set by hand. A tick makes the window ask the platform
 * for its state and show it in the hint line, and a click on that line can go back to the platform
 * as a retry. Setup stops the window's timer, so a test changes the fake first and then calls Tick
 * to let the window see the change. Warnings pass through a counting handler that is installed for
 * the length of one test.
 */
#include "FakePlatform.h"
#include "Magnifier.h"
#include "Main.h"
#include "TitleThrottle.h"
#include "TestHelpers.h"
#include <QLineEdit>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {
// A screen that can say what keeps it from sampling, and that a new frame changed the screen.
class TStatefulPlatform : public TFakePlatform {
public:
    TPlatformState Now;
    int Retries = 0;
    bool ScreenChanged = false;
    int ChangeQueries = 0;

    TPlatformState State() const override { return Now; }
    void Retry() override { ++Retries; }
    // Reading the flag also clears it, so one change is reported to one query; later queries get
    // false until a test sets the flag again.
    bool TakeScreenChange() override
    {
        ++ChangeQueries;
        return std::exchange(ScreenChanged, false);
    }
};

int detailWarnings = 0;
QtMessageHandler previousHandler = nullptr;

// Counts and swallows the warnings with the state prefix, drops those about the pointer position,
// and hands everything else to the handler that was installed before.
void CountDetailWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith("Tintoral: ")) {
        ++detailWarnings;
        return;
    }
    if (type == QtWarningMsg && message.contains("pointer position")) return;
    if (previousHandler) previousHandler(type, context, message);
}
}  // namespace

class tst_MainPlatformState : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void stateTakesTheHintLine_data();
    void stateTakesTheHintLine();
    void problemIsReportedOncePerState();
    void clickOnTheHintLineRetriesWhereThatHelps();
    void newFrameSamplesAgainUnderAStillPointer();
    void grabbedChipLetsScreenChangesPass();

private:
    void Tick() { w->timTintoralTimer(w->timTintoral); }
    void Paint(TColor colour)
    {
        fake.Paint(QSize(200, 200), [colour](int, int) { return colour; });
    }
    // Declared before the window and so destroyed after it, because the window is built with a
    // pointer to this object.
    TStatefulPlatform fake;
    std::unique_ptr<TfrmMain> w;
};

void tst_MainPlatformState::init()
{
    fake = TStatefulPlatform();
    Paint(RGB(255, 0, 0));
    fake.Pointer = QPoint(90, 90);
    w = std::make_unique<TfrmMain>(&fake);
    w->timTintoral->stop();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    // Stopped a second time in case showing or activating the window has started the timer; a
    // stray tick would take a flag or log a warning that the test counts.
    w->timTintoral->stop();
    previousHandler = qInstallMessageHandler(CountDetailWarnings);
    detailWarnings = 0;
}

void tst_MainPlatformState::cleanup()
{
    qInstallMessageHandler(previousHandler);
    w.reset();
}

void tst_MainPlatformState::stateTakesTheHintLine_data()
{
    QTest::addColumn<bool>("problem");
    QTest::addColumn<bool>("pointerFails");
    QTest::addColumn<TColor>("background");
    QTest::addColumn<TColor>("text");
    QTest::newRow("a fault, pointer unreadable") << true << true << RGB(128, 0, 0) << RGB(255, 255, 255);
    QTest::newRow("a fault while sampling") << true << false << RGB(128, 0, 0) << RGB(255, 255, 255);
    // The background in this row is only a filler: the test compares the background for problems
    // alone.
    QTest::newRow("a step, pointer unreadable") << false << true << TColor(0) << RGB(0, 0, 128);
}

void tst_MainPlatformState::stateTakesTheHintLine()
{
    QFETCH(bool, problem);
    QFETCH(bool, pointerFails);
    QFETCH(TColor, background);
    QFETCH(TColor, text);
    fake.Now = {"Screen sharing refused. Click here to ask again", "Without sharing nothing is seen.", problem, true};
    fake.FailPointer = pointerFails;
    Tick();
    QCOMPARE(w->lblCtrlH->Caption(), fake.Now.Hint);
    QCOMPARE(w->lblCtrlH->toolTip(), fake.Now.Detail);
    QCOMPARE_COLOR(w->lblCtrlH->FontColor(), text);
    if (problem) QCOMPARE_COLOR(w->lblCtrlH->Color(), background);
    // Setup left the timer stopped, so it is active here only because the tick started it, even
    // when the pointer could not be read.
    QVERIFY(w->timTintoral->isActive());

    // Once the platform has nothing to say, the usual hint is back.
    fake.Now = {};
    fake.FailPointer = false;
    Tick();
    QCOMPARE(w->lblCtrlH->Caption(), QString("Use Ctrl+G to grab a Color, keys F1, F2.. select color chips"));
    QCOMPARE_COLOR(w->lblCtrlH->FontColor(), RGB(0, 0, 128));
    QVERIFY(w->lblCtrlH->toolTip().isEmpty());
}

// The pointer fails throughout, yet five ticks in one faulty state give one warning. Three ticks
// in a state that is no problem add none, and the next faulty state brings the count to 2.
void tst_MainPlatformState::problemIsReportedOncePerState()
{
    fake.FailPointer = true;
    fake.Now = {"Screen sharing ended. Click here to start again", "The desktop stopped sharing.", true, true};
    for (int i = 0; i < 5; ++i) Tick();
    QCOMPARE(detailWarnings, 1);
    fake.Now = {"Allow screen sharing in the desktop's dialog", "Waiting for you.", false, false};
    for (int i = 0; i < 3; ++i) Tick();
    QCOMPARE(detailWarnings, 1);  // a step in progress is no fault
    fake.Now = {"Screen sharing refused. Click here to ask again", "Refused.", true, true};
    Tick();
    QCOMPARE(detailWarnings, 2);
}

void tst_MainPlatformState::clickOnTheHintLineRetriesWhereThatHelps()
{
    // The last field says whether a retry helps. While it is false the click must not reach the
    // platform, so the retry count stays 0.
    fake.Now = {"No pointer from this desktop: no live sampling", "wlroots.", true, false};
    Tick();
    QTest::mouseClick(w->lblCtrlH, Qt::LeftButton);
    QCOMPARE(fake.Retries, 0);

    fake.Now = {"Screen sharing refused. Click here to ask again", "Refused.", true, true};
    Tick();
    QCOMPARE(w->lblCtrlH->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(w->lblCtrlH, Qt::LeftButton);
    QCOMPARE(fake.Retries, 1);
}

void tst_MainPlatformState::newFrameSamplesAgainUnderAStillPointer()
{
    Tick();
    QCOMPARE(w->Titles->Title(), QString("Tintoral - FF0000"));
    // Repainting the fake does not set its change flag, and the pointer stays at (90, 90), so the
    // next tick has no reason to sample.
    Paint(RGB(0, 0, 255));
    Tick();
    QCOMPARE(w->Titles->Title(), QString("Tintoral - FF0000"));  // no word from the platform: no new sample
    fake.ScreenChanged = true;
    Tick();
    QCOMPARE(w->Titles->Title(), QString("Tintoral - 0000FF"));
    QCOMPARE(w->txtRGB->CurrentText(), QString("0000FF"));
    // The title object has the new text at once, while the window's own title may follow later,
    // hence the retrying comparison.
    QTRY_COMPARE(w->windowTitle(), QString("Tintoral - 0000FF"));
}

void tst_MainPlatformState::grabbedChipLetsScreenChangesPass()
{
    Tick();
    w->ToggleGrab();
    Paint(RGB(0, 255, 0));
    fake.ScreenChanged = true;
    Tick();
    QVERIFY(!fake.ScreenChanged);  // taken, so that releasing the chip does not act on it
    QCOMPARE(w->Titles->Title(), QString("Tintoral - FF0000"));
    w->ToggleGrab();
    Tick();
    QCOMPARE(w->Titles->Title(), QString("Tintoral - FF0000"));
    // A change that arrives after the release is acted on, which shows that the grab swallowed
    // only the earlier one.
    fake.ScreenChanged = true;
    Tick();
    QCOMPARE(w->Titles->Title(), QString("Tintoral - 00FF00"));
    QTRY_COMPARE(w->windowTitle(), QString("Tintoral - 00FF00"));
}

QTEST_MAIN(tst_MainPlatformState)
#include "tst_MainPlatformState.moc"
