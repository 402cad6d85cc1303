/*
 * Drives the main window's sixteen colour chips against a fake screen and pointer. A chip is
 * either live, following the colour under the pointer, or grabbed, holding its colour; the tests
 * move chips between these states with keys, clicks and direct calls. Sample paints the fake
 * screen, shifts the pointer and makes one timer tick by hand, while Key sends a key to the
 * focused control. The window's own timer is stopped in init, so the colour changes come when a
 * test asks for them. The title reaches the window later, which is why it is polled.
 */
#include "FakePlatform.h"
#include "Magnifier.h"
#include "Main.h"
#include "TitleThrottle.h"
#include "TestHelpers.h"
#include "VColorPicker.h"
#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <memory>

namespace {
constexpr TColor clWhite = RGB(255, 255, 255);
constexpr TColor clBlack = RGB(0, 0, 0);
}

class tst_MainChips : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void selectingALiveChipEmptiesThePreviousLiveChip();
    void grabWritesGrabInAContrastingColour_data();
    void grabWritesGrabInAContrastingColour();
    void grabCaptionReadsOnTheColourTheChipTakes_data();
    void grabCaptionReadsOnTheColourTheChipTakes();
    void releasedChipKeepsItsColourUntilThePointerMoves();
    void selectingAGrabbedChipBringsItsColourBack();
    void grabbedChipStaysGrabbedWhileOthersAreSelected();
    void chipNumbersOutsideTwoToSixteenMeanChipOne_data();
    void chipNumbersOutsideTwoToSixteenMeanChipOne();
    void resetChipsEmptiesEveryChipAndSelectsChipOne();
    void functionKeysSelectChipsWhateverModifiersAreHeld_data();
    void functionKeysSelectChipsWhateverModifiersAreHeld();
    void ctrlGTogglesTheGrabWithAnyOtherModifiers_data();
    void ctrlGTogglesTheGrabWithAnyOtherModifiers();
    void chipKeysWorkWhileAnEditBoxHasTheFocus();
    void arrowKeysNudgeThePointerByOnePixel_data();
    void arrowKeysNudgeThePointerByOnePixel();
    void arrowKeysStayWithControlsThatUseThem_data();
    void arrowKeysStayWithControlsThatUseThem();
    void clickingAChipSelectsItWithoutGrabbing();
    void placeholderIsCurrentUntilAChipIsSelected();

private:
    void Sample(TColor colour);
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier);
    // Chips are numbered from 1 as on the function keys, while the array starts at 0.
    TStaticText* Chip(int n) const { return w->txtColor[n - 1]; }
    // Declared before the window, which holds a pointer to it, so that it is destroyed after the
    // window.
    TFakePlatform fake;
    std::unique_ptr<TfrmMain> w;
    // Not reset between tests; it matters only that successive samples get different pointer
    // positions.
    int step = 0;
};

void tst_MainChips::init()
{
    fake = TFakePlatform();
    fake.Paint(QSize(200, 200), [](int, int) { return clBlack; });
    w = std::make_unique<TfrmMain>(&fake);
    w->timTintoral->stop();
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    // Stopped once more because the wait runs the event loop after the window is shown; from here
    // on ticks are made by calling timTintoralTimer.
    w->timTintoral->stop();
    QVERIFY(w->pntMagnify->height() > 0);
    // A new window can start on the placeholder txtToken, so chip 1 is selected to give the tests
    // a common start.
    w->SelectChip(1);
    // With the focus on a chip, keys sent by Key do not land in an edit box, which would keep the
    // arrow keys for itself.
    w->FocusFirstChip();
}

void tst_MainChips::cleanup()
{
    w.reset();
}

// Paints the fake screen in one colour and moves the pointer, so the next tick samples it.
void tst_MainChips::Sample(TColor colour)
{
    fake.Paint(QSize(200, 200), [colour](int, int) { return colour; });
    // x runs through 80 to 99 and wraps, so it differs from the sample before and stays inside the
    // 200 x 200 screen. The move is needed: a live chip keeps its colour while the pointer rests.
    fake.Pointer = QPoint(80 + (++step % 20), 90);
    w->timTintoralTimer(w->timTintoral);
}

// A key press goes where the window system sends it: to the control with the focus.
void tst_MainChips::Key(int key, Qt::KeyboardModifiers mods)
{
    QWidget* target = QApplication::focusWidget();
    // With no focus, or with the focus in another window, the key goes to the window under test.
    if (!target || target->window() != w.get()) target = w.get();
    QTest::keyClick(target, Qt::Key(key), mods);
}

void tst_MainChips::selectingALiveChipEmptiesThePreviousLiveChip()
{
    Sample(RGB(200, 10, 10));
    QCOMPARE_COLOR(Chip(1)->Color(), RGB(200, 10, 10));
    // Leaving a live chip empties it: white, sunken border, Tag 0. The colour it showed passes to
    // the newly selected chip without another sample.
    Key(Qt::Key_F3);
    QCOMPARE(w->CurrentChip, Chip(3));
    QCOMPARE_COLOR(Chip(1)->Color(), clWhite);
    QCOMPARE(Chip(1)->BorderStyle(), TStaticBorderStyle::sbsSunken);
    QCOMPARE(Chip(1)->Tag, 0);
    QCOMPARE(Chip(3)->BorderStyle(), TStaticBorderStyle::sbsSingle);
    QCOMPARE_COLOR(Chip(3)->Color(), RGB(200, 10, 10));
    Sample(RGB(10, 10, 200));
    QCOMPARE_COLOR(Chip(3)->Color(), RGB(10, 10, 200));
    QCOMPARE_COLOR(Chip(1)->Color(), clWhite);
    // The hex digits run red, green, blue: 10, 10, 200 gives 0A0AC8.
    QTRY_COMPARE(w->windowTitle(), QString("Tintoral - 0A0AC8"));
}

void tst_MainChips::grabWritesGrabInAContrastingColour_data()
{
    QTest::addColumn<TColor>("colour");
    QTest::addColumn<TColor>("textColour");
    QTest::addColumn<bool>("snapShown");
    // Web-safe means that each part is a multiple of 51, as in 0, 0, 102. The snap button is
    // expected only where there is something to snap.
    QTest::newRow("dark, not web-safe") << RGB(20, 30, 40) << clWhite << true;
    QTest::newRow("dark, web-safe") << RGB(0, 0, 102) << clWhite << false;
    QTest::newRow("light, not web-safe") << RGB(240, 230, 200) << clBlack << true;
    QTest::newRow("light, web-safe") << RGB(255, 255, 204) << clBlack << false;
}

void tst_MainChips::grabWritesGrabInAContrastingColour()
{
    QFETCH(TColor, colour);
    QFETCH(TColor, textColour);
    QFETCH(bool, snapShown);
    Sample(colour);
    // Even a colour that is not web-safe offers no snapping while the chip is live.
    QVERIFY(!w->cmdSnap->isVisibleTo(w.get()));
    Key(Qt::Key_G, Qt::ControlModifier);
    QVERIFY(w->IsChipGrabbed(1));
    QCOMPARE(Chip(1)->Caption(), QString("Grab"));
    QCOMPARE_COLOR(Chip(1)->FontColor(), textColour);
    QCOMPARE(w->cmdSnap->isVisibleTo(w.get()), snapShown);
    // The title settles on the grabbed colour and no later title is asked for.
    QTRY_COMPARE(w->windowTitle(), w->Titles->Title());
    // Remembered once settled: the next sample must neither change the title shown nor the one
    // waiting in Titles.
    const QString title = w->windowTitle();
    Sample(RGB(1, 2, 3));
    QCOMPARE(w->Titles->Title(), title);
    QCOMPARE(w->windowTitle(), title);
    QCOMPARE_COLOR(Chip(1)->Color(), colour);
}

// A mixer input grabs before it stores its colour, so the caption colour must follow the new one.
void tst_MainChips::grabCaptionReadsOnTheColourTheChipTakes_data()
{
    QTest::addColumn<TColor>("before");
    QTest::addColumn<TColor>("after");
    QTest::addColumn<bool>("typed");
    QTest::addColumn<TColor>("textColour");
    // Black is to replace white here. A caption coloured for the old white would be black, and so
    // unreadable on the new black.
    QTest::newRow("black from the mixer on a live white chip") << clWhite << clBlack << false << clWhite;
    QTest::newRow("white from the mixer on a live black chip") << clBlack << clWhite << false << clBlack;
    QTest::newRow("black typed into a grabbed white chip") << clWhite << clBlack << true << clWhite;
}

void tst_MainChips::grabCaptionReadsOnTheColourTheChipTakes()
{
    QFETCH(TColor, before);
    QFETCH(TColor, after);
    QFETCH(bool, typed);
    QFETCH(TColor, textColour);
    Sample(before);
    if (typed) {
        // Typing alone does not change a live chip, so this row has to grab first. The mixer rows
        // leave the chip live, because TakeRGBSliders has to do the grabbing.
        Key(Qt::Key_G, Qt::ControlModifier);
        w->txtRGB->setFocus();
        w->txtRGB->selectAll();
        QTest::keyClicks(w->txtRGB, after == clBlack ? "000000" : "FFFFFF");
    } else {
        w->pagesMixer->setCurrentWidget(w->tabSliders);
        w->RedColorPicker->SetValue(GetRValue(after));
        w->GreenColorPicker->SetValue(GetGValue(after));
        w->BlueColorPicker->SetValue(GetBValue(after));
        // Setting the pickers prepares the three parts; this call takes them together as one
        // colour.
        w->TakeRGBSliders();
    }
    QVERIFY(w->IsChipGrabbed(1));
    QCOMPARE_COLOR(Chip(1)->Color(), after);
    QCOMPARE(Chip(1)->Caption(), QString("Grab"));
    QCOMPARE_COLOR(Chip(1)->FontColor(), textColour);
}

void tst_MainChips::releasedChipKeepsItsColourUntilThePointerMoves()
{
    Sample(RGB(200, 10, 10));
    Key(Qt::Key_G, Qt::ControlModifier);
    // The second Ctrl+G releases the chip again.
    Key(Qt::Key_G, Qt::ControlModifier);
    QVERIFY(!w->IsChipGrabbed(1));
    QCOMPARE(Chip(1)->Caption(), QString());
    QVERIFY(!w->cmdSnap->isVisibleTo(w.get()));
    fake.Paint(QSize(200, 200), [](int, int) { return RGB(10, 200, 10); });
    // The screen is green now but the pointer has not moved, so this tick must leave the red
    // alone. One pixel of movement below is enough to sample.
    w->timTintoralTimer(w->timTintoral);
    QCOMPARE_COLOR(Chip(1)->Color(), RGB(200, 10, 10));
    fake.Pointer += QPoint(1, 0);
    w->timTintoralTimer(w->timTintoral);
    QCOMPARE_COLOR(Chip(1)->Color(), RGB(10, 200, 10));
}

void tst_MainChips::selectingAGrabbedChipBringsItsColourBack()
{
    Sample(RGB(255, 0, 0));
    Key(Qt::Key_G, Qt::ControlModifier);
    Key(Qt::Key_F2);
    // Gives the live chip 2 a colour of its own, so the fields have to change back when chip 1
    // returns; pure blue has hue 240.
    Sample(RGB(0, 0, 255));
    QCOMPARE(w->txtRGB->CurrentText(), QString("0000FF"));
    QCOMPARE(w->txtHue->CurrentText(), QString("240"));
    Key(Qt::Key_F1);
    QCOMPARE(w->CurrentChip, Chip(1));
    QCOMPARE_COLOR(w->pntMagnify->CurColor(), RGB(255, 0, 0));
    QCOMPARE(w->txtRGB->CurrentText(), QString("FF0000"));
    // The decimal form keeps red in the lowest byte, so pure red is 255 and not 16711680.
    QCOMPARE(w->txtDecRGB->CurrentText(), QString("255"));
    QCOMPARE((QStringList{w->txtDecR->CurrentText(), w->txtDecG->CurrentText(), w->txtDecB->CurrentText()}), (QStringList{"255", "0", "0"}));
    QCOMPARE_COLOR(w->txtColorCurrent->Color(), RGB(255, 0, 0));
    QTRY_COMPARE(w->windowTitle(), QString("Tintoral - FF0000"));
    // Hue is in degrees, saturation and value run to 255: pure red is 0, 255, 255.
    QCOMPARE((QStringList{w->txtHue->CurrentText(), w->txtSaturation->CurrentText(), w->txtValue->CurrentText()}), (QStringList{"0", "255", "255"}));
    QCOMPARE_COLOR(Chip(2)->Color(), clWhite);
}

void tst_MainChips::grabbedChipStaysGrabbedWhileOthersAreSelected()
{
    Sample(RGB(0, 128, 0));
    Key(Qt::Key_G, Qt::ControlModifier);
    // Each selection empties the live chip before it, so chips 2 and 9 end up white and chip 16,
    // still current, keeps the last sample.
    for (int key : {Qt::Key_F2, Qt::Key_F9, Qt::Key_F16}) {
        Key(key);
        Sample(RGB(9, 9, 9));
    }
    QVERIFY(w->IsChipGrabbed(1));
    QCOMPARE_COLOR(Chip(1)->Color(), RGB(0, 128, 0));
    QCOMPARE(Chip(1)->BorderStyle(), TStaticBorderStyle::sbsSunken);
    QCOMPARE_COLOR(Chip(2)->Color(), clWhite);
    QCOMPARE_COLOR(Chip(9)->Color(), clWhite);
    QCOMPARE_COLOR(Chip(16)->Color(), RGB(9, 9, 9));
}

void tst_MainChips::chipNumbersOutsideTwoToSixteenMeanChipOne_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("chip");
    QTest::newRow("-1") << -1 << 1;
    QTest::newRow("0") << 0 << 1;
    QTest::newRow("1") << 1 << 1;
    QTest::newRow("2") << 2 << 2;
    QTest::newRow("16") << 16 << 16;
    // One past the last chip goes back to chip 1 and is not clamped to 16.
    QTest::newRow("17") << 17 << 1;
    QTest::newRow("1000") << 1000 << 1;
}

void tst_MainChips::chipNumbersOutsideTwoToSixteenMeanChipOne()
{
    QFETCH(int, n);
    QFETCH(int, chip);
    // The lookup is checked apart from the selection, since both must treat numbers out of range
    // alike.
    QCOMPARE(w->ChipByNumber(n), Chip(chip));
    w->SelectChip(n);
    QCOMPARE(w->CurrentChip, Chip(chip));
}

void tst_MainChips::resetChipsEmptiesEveryChipAndSelectsChipOne()
{
    // Grabs the first, a middle and the last chip. Chip 7 then stays live and current, so the
    // reset meets both states.
    for (int n : {1, 5, 16}) {
        w->SelectChip(n);
        Sample(RGB(n, 100, 50));
        Key(Qt::Key_G, Qt::ControlModifier);
    }
    w->SelectChip(7);
    Sample(RGB(70, 70, 70));
    w->ResetChips();
    QCOMPARE(w->CurrentChip, Chip(1));
    for (int n = 1; n <= 16; ++n) {
        QCOMPARE(Chip(n)->Tag, 0);
        QCOMPARE(Chip(n)->Caption(), QString());
        QCOMPARE(Chip(n)->BorderStyle(), n == 1 ? TStaticBorderStyle::sbsSingle : TStaticBorderStyle::sbsSunken);
        // Chip 1 is left out because it is current and live after the reset, so its colour depends
        // on sampling.
        if (n > 1) QCOMPARE_COLOR(Chip(n)->Color(), clWhite);
    }
    // Chip 1 was grabbed above; taking a new colour shows that it is really live again.
    Sample(RGB(1, 2, 3));
    QCOMPARE_COLOR(Chip(1)->Color(), RGB(1, 2, 3));
}

void tst_MainChips::functionKeysSelectChipsWhateverModifiersAreHeld_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("mods");
    QTest::addColumn<int>("chip");
    QTest::newRow("F1") << int(Qt::Key_F1) << int(Qt::NoModifier) << 1;
    QTest::newRow("Shift+F5") << int(Qt::Key_F5) << int(Qt::ShiftModifier) << 5;
    QTest::newRow("Ctrl+Alt+F12") << int(Qt::Key_F12) << int(Qt::ControlModifier | Qt::AltModifier) << 12;
    QTest::newRow("F16") << int(Qt::Key_F16) << int(Qt::NoModifier) << 16;
    // The expected 2 is the chip selected before the key press, which must stay current.
    QTest::newRow("F17 is no chip key") << int(Qt::Key_F17) << int(Qt::NoModifier) << 2;
}

void tst_MainChips::functionKeysSelectChipsWhateverModifiersAreHeld()
{
    QFETCH(int, key);
    QFETCH(int, mods);
    QFETCH(int, chip);
    // Starting on chip 2 makes the F1 row show a real change.
    w->SelectChip(2);
    // The table carries modifiers as int, the type QFETCH must name too, and they are turned back
    // into flags here.
    Key(key, Qt::KeyboardModifiers(mods));
    QCOMPARE(w->CurrentChip, Chip(chip));
    QCOMPARE(Chip(chip)->BorderStyle(), TStaticBorderStyle::sbsSingle);
}

void tst_MainChips::ctrlGTogglesTheGrabWithAnyOtherModifiers_data()
{
    QTest::addColumn<int>("mods");
    QTest::addColumn<bool>("grabs");
    QTest::newRow("Ctrl+G") << int(Qt::ControlModifier) << true;
    QTest::newRow("Ctrl+Shift+G") << int(Qt::ControlModifier | Qt::ShiftModifier) << true;
    QTest::newRow("Ctrl+Alt+G") << int(Qt::ControlModifier | Qt::AltModifier) << true;
    QTest::newRow("G alone") << int(Qt::NoModifier) << false;
    QTest::newRow("Shift+G") << int(Qt::ShiftModifier) << false;
    QTest::newRow("Alt+G") << int(Qt::AltModifier) << false;
}

void tst_MainChips::ctrlGTogglesTheGrabWithAnyOtherModifiers()
{
    QFETCH(int, mods);
    QFETCH(bool, grabs);
    Sample(RGB(10, 20, 30));
    Key(Qt::Key_G, Qt::KeyboardModifiers(mods));
    QCOMPARE(w->IsChipGrabbed(1), grabs);
    QCOMPARE(Chip(1)->Caption(), grabs ? QString("Grab") : QString());
    // Releases the chip where the first press grabbed it. Without Ctrl neither press may do
    // anything, so all rows end ungrabbed.
    Key(Qt::Key_G, Qt::KeyboardModifiers(mods));
    QVERIFY(!w->IsChipGrabbed(1));
}

void tst_MainChips::chipKeysWorkWhileAnEditBoxHasTheFocus()
{
    Sample(RGB(10, 20, 30));
    w->txtDecRGB->setFocus();
    // Makes sure that Key will really send its keys to the edit box.
    QCOMPARE(QApplication::focusWidget(), w->txtDecRGB);
    Key(Qt::Key_G, Qt::ControlModifier);
    QVERIFY(w->IsChipGrabbed(1));
    Key(Qt::Key_F4, Qt::ShiftModifier);
    QCOMPARE(w->CurrentChip, Chip(4));
}

void tst_MainChips::arrowKeysNudgeThePointerByOnePixel_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("grabbed");
    QTest::addColumn<QPoint>("moved");
    QTest::newRow("left, live") << int(Qt::Key_Left) << false << QPoint(-1, 0);
    QTest::newRow("up, live") << int(Qt::Key_Up) << false << QPoint(0, -1);
    QTest::newRow("right, grabbed") << int(Qt::Key_Right) << true << QPoint(1, 0);
    QTest::newRow("down, grabbed") << int(Qt::Key_Down) << true << QPoint(0, 1);
    // Home stands for the keys that must leave the pointer where it is.
    QTest::newRow("other key") << int(Qt::Key_Home) << false << QPoint(0, 0);
}

void tst_MainChips::arrowKeysNudgeThePointerByOnePixel()
{
    QFETCH(int, key);
    QFETCH(bool, grabbed);
    QFETCH(QPoint, moved);
    Sample(RGB(10, 20, 30));
    if (grabbed) Key(Qt::Key_G, Qt::ControlModifier);
    w->FocusFirstChip();
    const QPoint before = fake.Pointer;
    Key(key);
    QCOMPARE(fake.Pointer, before + moved);
    // A second press shows that each one counts from the pointer's present place: left twice from
    // x = 90 gives 88.
    Key(key);
    QCOMPARE(fake.Pointer, before + 2 * moved);
    // Nudging must neither grab a live chip nor release a grabbed one.
    QCOMPARE(w->IsChipGrabbed(1), grabbed);
}

void tst_MainChips::arrowKeysStayWithControlsThatUseThem_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    // The names must keep the order of Qt's key codes, which run left, up, right, down; adding k
    // to Key_Left depends on it.
    static constexpr const char* keyNames[4] = {"left", "up", "right", "down"};
    for (const char* control : {"txtRGB", "txtDecR", "cboPalettes", "trkZoom"})
        for (int k = 0; k < 4; ++k)
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(control, keyNames[k]))) << QString(control) << int(Qt::Key_Left + k);
}

void tst_MainChips::arrowKeysStayWithControlsThatUseThem()
{
    QFETCH(QString, control);
    QFETCH(int, key);
    Sample(RGB(10, 20, 30));
    auto* target = w->findChild<QWidget*>(control);
    QVERIFY(target);
    target->setFocus();
    // Key follows the focus, so a control that refused it would leave the key going somewhere else
    // and the row testing the wrong thing.
    QCOMPARE(QApplication::focusWidget(), target);
    const QPoint before = fake.Pointer;
    Key(key);
    QCOMPARE(fake.Pointer, before);
}

void tst_MainChips::clickingAChipSelectsItWithoutGrabbing()
{
    Sample(RGB(10, 20, 30));
    QTest::mouseClick(Chip(7), Qt::LeftButton);
    QCOMPARE(w->CurrentChip, Chip(7));
    QVERIFY(!w->IsChipGrabbed(7));
    // A click empties the live chip left behind, just as a function key does.
    QCOMPARE_COLOR(Chip(1)->Color(), clWhite);
    QTest::mouseClick(Chip(1), Qt::LeftButton);
    QCOMPARE(w->CurrentChip, Chip(1));
}

void tst_MainChips::placeholderIsCurrentUntilAChipIsSelected()
{
    // The old window goes first; assigning directly would build the new one while the old one
    // still exists.
    w.reset();
    w = std::make_unique<TfrmMain>(&fake);
    w->timTintoral->stop();
    // Selecting a chip while loading a palette is legitimate, but leaves no placeholder to test.
    if (w->CurrentChip != w->txtToken) QSKIP("a palette file selected a chip at start-up");
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    w->timTintoral->stop();
    Sample(RGB(10, 20, 30));
    Key(Qt::Key_G, Qt::ControlModifier);
    // The placeholder takes the grab as a chip would, with Tag 1 for grabbed, while the sixteen
    // real chips show no caption.
    QCOMPARE(w->txtToken->Tag, 1);
    for (int n = 1; n <= 16; ++n) QCOMPARE(Chip(n)->Caption(), QString());
    Sample(RGB(200, 200, 200));
    // 0A141E is 10, 20, 30, the colour at the grab: the later 200, 200, 200 must not get through.
    QCOMPARE(w->txtRGB->CurrentText(), QString("0A141E"));
    Key(Qt::Key_F1);
    QCOMPARE(w->CurrentChip, Chip(1));
    QCOMPARE(Chip(1)->BorderStyle(), TStaticBorderStyle::sbsSingle);
}

QTEST_MAIN(tst_MainChips)
#include "tst_MainChips.moc"
