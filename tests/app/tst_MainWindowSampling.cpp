/*
 * Runs the main window on a fake screen and pointer and checks where a sampled colour ends up: in
 * the texts, the chip, the magnifier and the window title. Most tests set the fake's pixels and
 * pointer and then call the timer's handler directly, so a tick happens when the test wants it.
 * The handler asks the fake for the pointer, reads the colour there and refreshes the window, and
 * the fake's counters show how much work that took. The window is given the fake's address, so the
 * fake has to outlive it. Other tests work the sliders, check boxes and colour dialog and look at
 * the magnifier behind them.
 */
#include "AppTitle.h"
#include "FakePlatform.h"
#include "HTMLColors.h"
#include "Magnifier.h"
#include "Main.h"
#include "ReadOut.h"
#include "TestHelpers.h"
#include "TickPace.h"
#include <QCheckBox>
#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <memory>

namespace {
// Shared with the message handler, which is a plain function and cannot reach the test object. A
// test that counts must set it to zero first.
int pointerWarnings = 0;
QtMessageHandler previousHandler = nullptr;

// Counts the warnings about the pointer and swallows them; everything else goes on to the handler
// that was installed before, so other messages still reach the test log. The match is on the words
// "pointer position", so rewording that warning makes the count stay at zero.
void CountPointerWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.contains("pointer position")) {
        ++pointerWarnings;
        return;
    }
    if (previousHandler) previousHandler(type, context, message);
}
}

// QtTest uses one object of this class for the whole run and calls init and cleanup around every
// test function and every data row. Only step carries over from one to the next.
class tst_MainWindowSampling : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void refreshShowsTheSampledColourEverywhere_data();
    void refreshShowsTheSampledColourEverywhere();
    void snapButtonShowsOnlyForAGrabbedColourThatIsNotWebSafe_data();
    void snapButtonShowsOnlyForAGrabbedColourThatIsNotWebSafe();
    void grabbedChipFeedsTheMagnifierAndFreezesTheDisplays();
    void liveColourFollowsThePointerWithoutRoomForTheView_data();
    void liveColourFollowsThePointerWithoutRoomForTheView();
    void valuesAboveTheColourRangeAreShownAsTheyCome();
    void tickRestartsTheTimerAndUpdatesOnlyWhenThePointerMoves();
    void aRestingPointerSlowsTheTicksUntilItMoves();
    void withoutMotionNewsTheTicksKeepTheirPace();
    void zoomThumbComesToRestOnAnOddPosition_data();
    void zoomThumbComesToRestOnAnOddPosition();
    void sampleSizeFollowsThePointThumb_data();
    void sampleSizeFollowsThePointThumb();
    void hiLiteAndGridSwitchesReachTheMagnifier();
    void cancelledColourDialogLeavesTheSwatch();
    void confirmedColourDialogSetsHiLiteAndGrid();
    void hintLabelAsksForTheKeyboardWhenInactive();
    void failingPointerSkipsTicksAndReportsOncePerEpisode();

private:
    void Sample(TColor colour);
    // Declared before the window, so that it is destroyed after it: the window holds this object's
    // address.
    TFakePlatform fake;
    std::unique_ptr<TfrmMain> w;
    // Counts the calls of Sample, which derives the pointer position from it.
    int step = 0;
};

void tst_MainWindowSampling::init()
{
    // A fresh fake clears the counters, the failure switch and the motion callback left by the
    // test before. The old window is already gone by then, because cleanup destroyed it.
    fake = TFakePlatform();
    fake.Paint(QSize(200, 200), [](int, int) { return RGB(0, 0, 0); });
    w = std::make_unique<TfrmMain>(&fake);
    // Stopped so that the tests decide when a tick comes. Showing the window and waiting for it
    // runs the event loop, which is why the timer is stopped once more afterwards.
    w->timTintoral->stop();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    w->timTintoral->stop();
    // Tests that compare the magnifier's picture or colour need a view with some height, so a
    // layout that leaves none fails here and not later.
    QVERIFY(w->pntMagnify->height() > 0);
}

void tst_MainWindowSampling::cleanup()
{
    // The window goes before init replaces the fake it points to.
    w.reset();
}

// Paints the whole fake screen in one colour and moves the pointer, so the next tick samples it.
void tst_MainWindowSampling::Sample(TColor colour)
{
    fake.Paint(QSize(200, 200), [colour](int, int) { return colour; });
    // The x coordinate runs through 80 to 99 and starts again, so two calls in a row never give
    // the same point: step 19 gives 99, step 20 gives 80. Without a change the tick would take the
    // pointer as resting and sample nothing.
    fake.Pointer = QPoint(80 + (++step % 20), 90);
    w->timTintoralTimer(w->timTintoral);
}

// The decimal column shows that red is the lowest byte, while the hex text puts red first: RGB(51,
// 102, 153) is 51 + 102 * 256 + 153 * 65536 = 10053171, but reads 336699. Its black part is 1 -
// 153 / 255 = 40 %, and cyan is (153 - 51) / 153, rounded to 67 %. A colour without a name keeps
// the empty first line of its caption, and 128 is no multiple of 51, so grey has no WebSafe line.
void tst_MainWindowSampling::refreshShowsTheSampledColourEverywhere_data()
{
    QTest::addColumn<TColor>("colour");
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QStringList>("rgb");
    QTest::addColumn<QStringList>("cmyk");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<TColor>("textColour");
    QTest::newRow("white") << RGB(255, 255, 255) << "FFFFFF" << "16777215" << QStringList{"255", "255", "255"}
                           << QStringList{"0", "0", "0", "0"} << "White\r\n\r\nWebSafe" << RGB(0, 0, 0);
    QTest::newRow("black") << RGB(0, 0, 0) << "000000" << "0" << QStringList{"0", "0", "0"}
                           << QStringList{"0", "0", "0", "100"} << "Black\r\n\r\nWebSafe" << RGB(255, 255, 255);
    QTest::newRow("pure red") << RGB(255, 0, 0) << "FF0000" << "255" << QStringList{"255", "0", "0"}
                              << QStringList{"0", "100", "100", "0"} << "Red\r\n\r\nWebSafe" << RGB(0, 0, 0);
    QTest::newRow("grey 128") << RGB(128, 128, 128) << "808080" << "8421504" << QStringList{"128", "128", "128"}
                              << QStringList{"0", "0", "0", "50"} << "Gray" << RGB(0, 0, 0);
    QTest::newRow("web-safe without a name") << RGB(51, 102, 153) << "336699" << "10053171"
                                             << QStringList{"51", "102", "153"} << QStringList{"67", "33", "0", "40"}
                                             << "\r\n\r\nWebSafe" << RGB(255, 255, 255);
}

void tst_MainWindowSampling::refreshShowsTheSampledColourEverywhere()
{
    QFETCH(TColor, colour);
    QFETCH(QString, hex);
    QFETCH(QString, decimal);
    QFETCH(QStringList, rgb);
    QFETCH(QStringList, cmyk);
    QFETCH(QString, caption);
    QFETCH(TColor, textColour);

    Sample(colour == 0 ? RGB(1, 1, 1) : RGB(0, 0, 0));  // a different colour first, so the refresh must change things
    Sample(colour);
    QCOMPARE(w->txtRGB->CurrentText(), hex);
    QCOMPARE(w->txtDecRGB->CurrentText(), decimal);
    QCOMPARE((QStringList{w->txtDecR->CurrentText(), w->txtDecG->CurrentText(), w->txtDecB->CurrentText()}), rgb);
    QCOMPARE((QStringList{w->lblCyan->ShownText(), w->lblMagenta->ShownText(), w->lblYellow->ShownText(), w->lblBlack->ShownText()}), cmyk);
    // The two titles are waited for, as they may settle only when events run. The texts above are
    // compared at once and so must be set within the tick itself.
    QTRY_COMPARE(w->windowTitle(), "Tintoral - " + hex);
    QTRY_COMPARE(ApplicationTitle(), "Tintoral - " + hex);
    QCOMPARE(w->txtColorCurrent->Caption(), caption);
    QCOMPARE_COLOR(w->txtColorCurrent->FontColor(), textColour);
    QCOMPARE_COLOR(w->txtColorCurrent->Color(), colour);
    QCOMPARE_COLOR(w->CurrentChip->Color(), colour);
    // The colour is live here, not grabbed, so the button stays hidden even for grey 128, which is
    // not web-safe.
    QVERIFY(w->cmdSnap->isHidden());
}

void tst_MainWindowSampling::snapButtonShowsOnlyForAGrabbedColourThatIsNotWebSafe_data()
{
    QTest::addColumn<bool>("grabbed");
    QTest::addColumn<TColor>("colour");
    QTest::addColumn<bool>("visible");
    QTest::newRow("live, not web-safe") << false << RGB(128, 128, 128) << false;
    QTest::newRow("grabbed, not web-safe") << true << RGB(128, 128, 128) << true;
    // All three parts are multiples of 51 (1, 0 and 5 times), which makes the colour web-safe and
    // leaves nothing to snap.
    QTest::newRow("grabbed, web-safe") << true << RGB(51, 0, 255) << false;
}

void tst_MainWindowSampling::snapButtonShowsOnlyForAGrabbedColourThatIsNotWebSafe()
{
    QFETCH(bool, grabbed);
    QFETCH(TColor, colour);
    QFETCH(bool, visible);
    Sample(colour);
    // A Tag of 1 marks the chip as grabbed. It is set by hand, so the magnifier and the displays
    // have to be brought up to date by the two calls below.
    w->CurrentChip->Tag = grabbed ? 1 : 0;
    w->CurrentChip->SetColor(colour);
    w->SyncMagnifier();
    w->RefreshDisplays(true);
    QCOMPARE(w->cmdSnap->isVisible(), visible);
}

// While a chip is grabbed, a tick hands the chip's colour to the magnifier but neither copies the
// screen nor touches the texts. Red is sampled live, blue is grabbed and green lies under the
// pointer: the magnifier must show blue, the texts must still say red, and green must appear
// nowhere. Only the explicit RefreshDisplays brings the texts to blue.
void tst_MainWindowSampling::grabbedChipFeedsTheMagnifierAndFreezesTheDisplays()
{
    Sample(RGB(255, 0, 0));
    w->CurrentChip->Tag = 1;
    w->CurrentChip->SetColor(RGB(0, 0, 255));
    const int copies = fake.CopyRequests;
    Sample(RGB(0, 255, 0));
    QCOMPARE_COLOR(w->pntMagnify->CurColor(), RGB(0, 0, 255));
    QCOMPARE(fake.CopyRequests, copies);
    QCOMPARE(w->txtRGB->CurrentText(), QString("FF0000"));
    QTRY_COMPARE(w->windowTitle(), QString("Tintoral - FF0000"));

    w->RefreshDisplays(true);
    QCOMPARE(w->txtRGB->CurrentText(), QString("0000FF"));
    QTRY_COMPARE(w->windowTitle(), QString("Tintoral - 0000FF"));
}

void tst_MainWindowSampling::liveColourFollowsThePointerWithoutRoomForTheView_data()
{
    QTest::addColumn<bool>("collapse");
    QTest::addColumn<int>("windowHeight");
    QTest::newRow("Magnify collapsed") << true << 700;
    QTest::newRow("window too low for one cell") << false << 450;
}

void tst_MainWindowSampling::liveColourFollowsThePointerWithoutRoomForTheView()
{
    QFETCH(bool, collapse);
    QFETCH(int, windowHeight);
    w->SetOuterBounds(200, 150, 284, windowHeight);
    if (collapse) w->TogglePanel(w->imgToggleMagnify, true);
    // Makes sure the row really takes the room away: the view is hidden, or lower than a single
    // magnified cell.
    QVERIFY(!w->pntMagnify->isVisible() || w->pntMagnify->DeviceSize().height() < w->pntMagnify->Magnification());
    const QImage view = w->pntMagnify->ViewBuffer();
    const int copies = fake.CopyRequests;
    // Two colours, so that the second pass proves the displays keep following and did not just
    // change once.
    for (const TColor colour : {RGB(0x1E, 0x90, 0xFF), RGB(0x80, 0x80, 0x00)}) {
        Sample(colour);
        QTRY_COMPARE(w->windowTitle(), "Tintoral - " + ColorToHex(colour));
        QCOMPARE(w->txtRGB->CurrentText(), ColorToHex(colour));
        QCOMPARE_COLOR(w->CurrentChip->Color(), colour);
    }
    QCOMPARE(w->pntMagnify->ViewBuffer(), view);  // only the picture waits for room
    QCOMPARE(fake.CopyRequests, copies);
}

// A chip can hold a value beyond 0xFFFFFF, and nothing cuts it down. Blue is what is left after
// shifting out 16 bits, 0xFFFF = 65535, not 255. The black part then becomes (1 - 65535 / 255) *
// 100 = (1 - 257) * 100 = -25600.
void tst_MainWindowSampling::valuesAboveTheColourRangeAreShownAsTheyCome()
{
    w->CurrentChip->Tag = 1;
    w->CurrentChip->SetColor(0xFFFFFFFFu);
    w->SyncMagnifier();
    w->RefreshDisplays(true);
    QCOMPARE(w->txtDecRGB->CurrentText(), QString("4294967295"));
    QCOMPARE(w->txtDecB->CurrentText(), QString("65535"));
    QCOMPARE(w->txtRGB->CurrentText(), QString("FFFFFFFF"));
    QCOMPARE_COLOR(w->CurrentChip->Color(), 0xFFFFFFFFu);
    QCOMPARE(w->lblBlack->ShownText(), QString("-25600"));
}

void tst_MainWindowSampling::tickRestartsTheTimerAndUpdatesOnlyWhenThePointerMoves()
{
    Sample(RGB(0, 255, 0));
    QVERIFY(w->timTintoral->isActive());
    QCOMPARE(w->timTintoral->interval(), 10);
    const int copies = fake.CopyRequests;
    const int queries = fake.PointerQueries;
    // Neither the pointer nor the screen has changed, so this tick may ask for the position once
    // but must not copy the screen. No events run in between, which keeps both counts exact.
    w->timTintoralTimer(w->timTintoral);
    QCOMPARE(fake.CopyRequests, copies);
    QCOMPARE(fake.PointerQueries, queries + 1);
    QCOMPARE(w->txtRGB->CurrentText(), QString("00FF00"));
}

// Follows the pace through its whole cycle: moving, resting, woken by a poll, woken by motion,
// minimised. The motion callback is set only during a rest, so OnMotion and Resting must change
// together.
void tst_MainWindowSampling::aRestingPointerSlowsTheTicksUntilItMoves()
{
    fake.Notifies = true;
    Sample(RGB(0, 255, 0));
    // One still tick short of the limit. The tick in Sample moved the pointer and does not count
    // as still, so the next call is the one that starts the rest.
    for (int i = 0; i < TTickPace::StillTicksBeforeRest - 1; ++i) w->timTintoralTimer(w->timTintoral);
    QVERIFY(!w->Pace->Resting());
    QVERIFY(!fake.OnMotion);
    QCOMPARE(w->timTintoral->interval(), TTickPace::MovingInterval);
    w->timTintoralTimer(w->timTintoral);
    QVERIFY(w->Pace->Resting());
    QVERIFY(fake.OnMotion);
    QCOMPARE(w->timTintoral->interval(), TTickPace::RestingInterval);
    QVERIFY(w->timTintoral->isActive());

    // The slow poll still samples a pointer that moved without telling (a warp by another program).
    fake.Paint(QSize(200, 200), [](int, int) { return RGB(0, 0, 255); });
    // The position is changed directly and not through MovePointer, so the callback is not called
    // and only the tick can notice.
    fake.Pointer += QPoint(1, 0);
    w->timTintoralTimer(w->timTintoral);
    QCOMPARE(w->txtRGB->ShownText(), QString("0000FF"));
    QVERIFY(!w->Pace->Resting());
    QVERIFY(!fake.OnMotion);
    QCOMPARE(w->timTintoral->interval(), TTickPace::MovingInterval);

    // Motion ends the rest at once: the next pass of the event loop ticks.
    for (int i = 0; i < TTickPace::StillTicksBeforeRest; ++i) w->timTintoralTimer(w->timTintoral);
    QVERIFY(w->Pace->Resting());
    fake.Paint(QSize(200, 200), [](int, int) { return RGB(255, 0, 0); });
    const int queries = fake.PointerQueries;
    fake.MovePointer(fake.Pointer + QPoint(1, 0));
    QCOMPARE(w->timTintoral->interval(), 0);
    // Compared with "greater", because further ticks may run while the event loop is being waited
    // on.
    QTRY_VERIFY(fake.PointerQueries > queries);
    QCOMPARE(w->txtRGB->ShownText(), QString("FF0000"));
    QCOMPARE(w->timTintoral->interval(), TTickPace::MovingInterval);

    // A minimised window stays stopped, whatever moves.
    for (int i = 0; i < TTickPace::StillTicksBeforeRest; ++i) w->timTintoralTimer(w->timTintoral);
    // The window is minimised out of a rest, the state in which motion would otherwise set the
    // timer going at once. Only the restore may start it again.
    w->ApplicationMinimize(w.get());
    fake.MovePointer(fake.Pointer + QPoint(1, 0));
    QVERIFY(!w->timTintoral->isActive());
    w->ApplicationRestore(w.get());
    QVERIFY(w->timTintoral->isActive());
}

void tst_MainWindowSampling::withoutMotionNewsTheTicksKeepTheirPace()
{
    Sample(RGB(0, 255, 0));
    // Twice the number of still ticks that would bring a rest if the platform reported motion.
    // Without such reports a rest could end only at the next slow poll, so the pace must stay
    // quick.
    for (int i = 0; i < 2 * TTickPace::StillTicksBeforeRest; ++i) w->timTintoralTimer(w->timTintoral);
    QVERIFY(!w->Pace->Resting());
    QCOMPARE(w->timTintoral->interval(), TTickPace::MovingInterval);
}

void tst_MainWindowSampling::zoomThumbComesToRestOnAnOddPosition_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("magnification");
    // Two neighbouring positions share one even magnification, by integer division: 1 and 2 give
    // 2, 3 and 4 give 4, 35 and 36 give 36. The thumb then settles on the magnification less one,
    // so position 36 comes to rest at 35.
    for (int p = 1; p <= 36; ++p) QTest::addRow("%d", p) << p << 2 * ((p + 1) / 2);
}

void tst_MainWindowSampling::zoomThumbComesToRestOnAnOddPosition()
{
    QFETCH(int, position);
    QFETCH(int, magnification);
    // A slider reports only a change of value, so the thumb first goes somewhere else; otherwise
    // setting the position it already has would do nothing.
    w->trkZoom->setValue(position == 1 ? 36 : 1);
    w->trkZoom->setValue(position);
    QCOMPARE(w->pntMagnify->Magnification(), magnification);
    QCOMPARE(w->trkZoom->value(), magnification - 1);
    QCOMPARE(w->lblZoom->text(), "x" + QString::number(magnification));
    // Using the slider must not keep the keyboard focus, which goes back to the first colour chip.
    QCOMPARE(w->focusWidget(), w->txtColor[0]);
}

// The sample is a square with an odd side, 2 * position + 1, so it has a middle pixel.
void tst_MainWindowSampling::sampleSizeFollowsThePointThumb_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("size");
    QTest::newRow("0") << 0 << 1;
    QTest::newRow("1") << 1 << 3;
    QTest::newRow("2") << 2 << 5;
}

void tst_MainWindowSampling::sampleSizeFollowsThePointThumb()
{
    QFETCH(int, position);
    QFETCH(int, size);
    w->trkPoint->setValue(position == 0 ? 1 : 0);
    w->trkPoint->setValue(position);
    QCOMPARE(w->pntMagnify->PointSize(), size);
    QCOMPARE(w->lblPoint->text(), "Point " + QString::number(size));
    QCOMPARE(w->focusWidget(), w->txtColor[0]);
}

void tst_MainWindowSampling::hiLiteAndGridSwitchesReachTheMagnifier()
{
    // Checks the starting state first, so that each switch below is a real change and sends its
    // signal.
    QVERIFY(w->pntMagnify->HiLite());
    QVERIFY(!w->pntMagnify->Grid());
    w->chkHiLite->setChecked(false);
    w->chkGrid->setChecked(true);
    QVERIFY(!w->pntMagnify->HiLite());
    QVERIFY(w->pntMagnify->Grid());
    QCOMPARE(w->focusWidget(), w->txtColor[0]);
}

void tst_MainWindowSampling::cancelledColourDialogLeavesTheSwatch()
{
    // The dialog is made when first wanted, not at start-up.
    QVERIFY(!w->findChild<QColorDialog*>());
    // The click on the swatch returns only when the dialog has closed, so the answer has to be
    // queued before it and runs inside the dialog's own event loop. Asking for ColorDialog() here
    // also creates the dialog that the lambda uses.
    QTimer::singleShot(0, w->ColorDialog(), [this] {
        w->dlgColor->setCurrentColor(Qt::green);
        w->dlgColor->reject();
    });
    w->txtHiLiteClick(w->txtHiLite);
    QCOMPARE_COLOR(w->pntMagnify->HiLiteColor(), RGB(128, 0, 0));
    QCOMPARE_COLOR(w->txtHiLite->Color(), RGB(128, 0, 0));
}

void tst_MainWindowSampling::confirmedColourDialogSetsHiLiteAndGrid()
{
    QTimer::singleShot(0, w->ColorDialog(), [this] {
        QCOMPARE(w->dlgColor->currentColor(), QColor(128, 0, 0));
        w->dlgColor->setCurrentColor(QColor(10, 20, 30));
        w->dlgColor->accept();
    });
    w->txtHiLiteClick(w->txtHiLite);
    QCOMPARE_COLOR(w->pntMagnify->HiLiteColor(), RGB(10, 20, 30));
    QCOMPARE_COLOR(w->txtHiLite->Color(), RGB(10, 20, 30));

    QTimer::singleShot(0, w->ColorDialog(), [this] {
        // The dialog opens with the grid's own colour and not with the 10, 20, 30 confirmed just
        // before.
        QCOMPARE(w->dlgColor->currentColor(), QColor(0, 0, 128));
        w->dlgColor->setCurrentColor(QColor(200, 100, 0));
        w->dlgColor->accept();
    });
    w->txtGridClick(w->txtGrid);
    QCOMPARE_COLOR(w->pntMagnify->GridColor(), RGB(200, 100, 0));
    QCOMPARE_COLOR(w->txtGrid->Color(), RGB(200, 100, 0));
}

// The label changes at a tick, depending on whether the window is active at that moment, so each
// change of activation is awaited and then followed by a tick.
void tst_MainWindowSampling::hintLabelAsksForTheKeyboardWhenInactive()
{
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    w->timTintoralTimer(w->timTintoral);
    QCOMPARE(w->lblCtrlH->Caption(), QString("Select the Tintoral window to start grabbing colors"));
    QCOMPARE_COLOR(w->lblCtrlH->Color(), RGB(128, 0, 0));
    QCOMPARE_COLOR(w->lblCtrlH->FontColor(), RGB(255, 255, 255));

    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    w->timTintoralTimer(w->timTintoral);
    QCOMPARE(w->lblCtrlH->Caption(), QString("Use Ctrl+G to grab a Color, keys F1, F2.. select color chips"));
    QCOMPARE_COLOR(w->lblCtrlH->FontColor(), RGB(0, 0, 128));
}

// A failing pointer query must not stop the timer or change the displays. Five failing ticks in a
// row give one warning; a good tick ends the episode, so the next failure warns again and the
// total becomes 2.
void tst_MainWindowSampling::failingPointerSkipsTicksAndReportsOncePerEpisode()
{
    Sample(RGB(255, 0, 0));
    pointerWarnings = 0;
    previousHandler = qInstallMessageHandler(CountPointerWarnings);
    fake.FailPointer = true;
    for (int i = 0; i < 5; ++i) w->timTintoralTimer(w->timTintoral);
    QCOMPARE(pointerWarnings, 1);
    QVERIFY(w->timTintoral->isActive());
    QVERIFY(w->PointerFailing());
    QCOMPARE(w->txtRGB->CurrentText(), QString("FF0000"));

    fake.FailPointer = false;
    Sample(RGB(0, 0, 255));
    QVERIFY(!w->PointerFailing());
    QTRY_COMPARE(w->windowTitle(), QString("Tintoral - 0000FF"));

    fake.FailPointer = true;
    w->timTintoralTimer(w->timTintoral);
    w->timTintoralTimer(w->timTintoral);
    qInstallMessageHandler(previousHandler);
    QCOMPARE(pointerWarnings, 2);
    QVERIFY(w->timTintoral->isActive());
}

// The class is declared in a .cpp file, so the moc output has to be included after it, or the code
// behind Q_OBJECT is missing at link time.
QTEST_MAIN(tst_MainWindowSampling)
#include "tst_MainWindowSampling.moc"
