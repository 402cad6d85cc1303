/*
 * Checks the main window as a whole: its start-up state, the place of its controls, the collapsing
 * panels, the minimum width, minimising, the status bar link and the routing of keys. Most tests
 * share a window that setup shows, lets tick once it is active, and then stops. Panel tests rely
 * on one piece of bookkeeping: a collapsed panel is 11 pixels high and keeps its open height in
 * its Tag, while the window's outer height changes by the difference. Sizes are checked as exact
 * pixels, so a change in the layout has to be made here as well.
 */
#include "AppTitle.h"
#include "FakePlatform.h"
#include "Magnifier.h"
#include "Main.h"
#include "ReadOut.h"
#include "TestHelpers.h"
#include "EditBox.h"
#include <QAbstractButton>
#include <QToolButton>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <QUrlQuery>
#include <QtTest>
#include <memory>

// Stands in for the browser: registered as a URL handler, it records the addresses the window asks
// to open.
class TUrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> Urls;
public slots:
    // Must stay a slot with this name, because QDesktopServices calls it by the name given at
    // registration.
    void open(const QUrl& url) { Urls.append(url); }
};

class tst_MainWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void startUpLeavesTheDesignState();
    void componentsSitWhereTheLayoutPutsThem_data();
    void componentsSitWhereTheLayoutPutsThem();
    void mixerPagesHaveTheirCaptionsWithTabsOnTheLeft();
    void panelsStackFromTheTop();
    void togglingAPanelCollapsesItAndAdjustsTheWindow_data();
    void togglingAPanelCollapsesItAndAdjustsTheWindow();
    void panelAlreadyElevenHighReopensAtEightySix();
    void startUpCollapseKeepsTheWindowHeight();
    void collapsedMagnifyPanelGivesTheMagnifierNoHeight();
    void closedPanelsAreThoseElevenPixelsHigh();
    void narrowerThanTheMinimumStopsAtIt_data();
    void narrowerThanTheMinimumStopsAtIt();
    void minimiseStopsSamplingAndRestoreResumes();
    void statusBarOpensTheLink();
    void glyphsPointDownWhenCollapsedAndUpWhenOpen();
    void functionKeysReachTheWindowWhateverHasTheFocus();
    void arrowKeysNotUsedByTheFocusedControlReachTheWindow();

private:
    // Declared before the window so that it outlives it; the window is built with a pointer to
    // this object.
    TFakePlatform fake;
    std::unique_ptr<TfrmMain> w;
};

void tst_MainWindow::init()
{
    fake = TFakePlatform();
    w = std::make_unique<TfrmMain>(&fake);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // A tick before activation shows the inactive hint; wait for one after it.
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    QTRY_VERIFY(w->lblCtrlH->Caption().startsWith("Use Ctrl+G"));
    // Stopped only now, since the hint awaited above needs a running timer. From here on a test
    // ticks by calling the handler or starts the timer itself.
    w->timTintoral->stop();
}

void tst_MainWindow::cleanup()
{
    w.reset();
}

// Uses a window of its own that is never shown, so these are the values the constructor leaves,
// before any tick or window manager can change them.
void tst_MainWindow::startUpLeavesTheDesignState()
{
    TFakePlatform local;
    TfrmMain fresh(&local);
    QCOMPARE(fresh.windowTitle(), QString("Tintoral"));
    QVERIFY(fresh.windowFlags() & Qt::WindowStaysOnTopHint);
    // The current chip at first is the token, which has no size, although the first colour chip
    // already has the border that sets it apart from the other fifteen.
    QCOMPARE(fresh.CurrentChip, fresh.txtToken);
    QCOMPARE(fresh.MinWindowWidth, 284);
    // The window starts exactly at its minimum outer width.
    QCOMPARE(fresh.OuterBounds(), QRect(962, 115, 284, 639));
    QCOMPARE(fresh.pntMagnify->Magnification(), 6);
    QCOMPARE(fresh.trkZoom->value(), 5);
    QCOMPARE(fresh.lblZoom->text(), QString("x6"));
    QCOMPARE_COLOR(fresh.txtHiLite->Color(), RGB(128, 0, 0));
    QCOMPARE_COLOR(fresh.txtGrid->Color(), RGB(0, 0, 128));
    QVERIFY(fresh.pntMagnify->HiLite());
    QVERIFY(!fresh.pntMagnify->Grid());
    QVERIFY(!fresh.pntMagnify->Smooth());
    QCOMPARE(fresh.pntMagnify->PointSize(), 1);
    // Sampling is on from construction, not from the first showing, so a test that wants quiet has
    // to stop the timer itself.
    QVERIFY(fresh.timTintoral->isActive());
    QCOMPARE(fresh.txtColor[0]->BorderStyle(), TStaticBorderStyle::sbsSingle);
    for (int i = 1; i < 16; ++i) QCOMPARE(fresh.txtColor[i]->BorderStyle(), TStaticBorderStyle::sbsSunken);
    QCOMPARE(fresh.txtToken->size(), QSize(0, 0));
}

// Positions are relative to the parent named in the row. A height of -1 means that only the width
// is compared. An empty text is compared for buttons only, and an empty hint is not compared at
// all.
void tst_MainWindow::componentsSitWhereTheLayoutPutsThem_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hint");
    QTest::newRow("cboPalettes") << "cboPalettes" << "grpPalettes" << QRect(10, 15, 146, 20) << "" << "";
    QTest::newRow("cmdNew") << "cmdNew" << "grpPalettes" << QRect(158, 15, 35, 17) << "&New" << "Create a New Palette";
    QTest::newRow("cmdEdit") << "cmdEdit" << "grpPalettes" << QRect(194, 15, 35, 17) << "&Edit" << "Edit Palette Name";
    QTest::newRow("cmdDelete") << "cmdDelete" << "grpPalettes" << QRect(230, 15, 35, 17) << "&Delete"
                               << "Delete Current Palette";
    QTest::newRow("txtColor1") << "txtColor1" << "grpChips" << QRect(11, 15, 29, 30) << "" << "";
    QTest::newRow("txtColor8") << "txtColor8" << "grpChips" << QRect(235, 15, 29, 30) << "" << "";
    // The first chip of the lower row starts one pixel further left than the one above but is one
    // pixel wider, so both end at x = 40.
    QTest::newRow("txtColor9") << "txtColor9" << "grpChips" << QRect(10, 47, 30, 30) << "" << "";
    QTest::newRow("txtColor10") << "txtColor10" << "grpChips" << QRect(43, 47, 29, 30) << "" << "";
    QTest::newRow("txtColor16") << "txtColor16" << "grpChips" << QRect(235, 47, 29, 30) << "" << "";
    QTest::newRow("lblCtrlH") << "lblCtrlH" << "grpChips" << QRect(10, 80, 254, 12)
                              << "Use Ctrl+G to grab a Color, keys F1, F2.. select color chips" << "";
    QTest::newRow("txtColorCurrent") << "txtColorCurrent" << "grpColor" << QRect(10, 14, 109, 37) << "" << "";
    QTest::newRow("cmdSnap") << "cmdSnap" << "grpColor" << QRect(120, 14, 49, 19) << "Web&Snap"
                             << "Change the color to be the nearest web safe value";
    QTest::newRow("txtDecRGB") << "txtDecRGB" << "grpColor" << QRect(170, 14, 59, 17) << "" << "";
    QTest::newRow("cmdCopyDec") << "cmdCopyDec" << "grpColor" << QRect(230, 14, 35, 17) << "C&opy"
                                << "Copy the decimal color to the clipboard";
    QTest::newRow("cmdHash") << "cmdHash" << "grpColor" << QRect(152, 34, 17, 17) << "#"
                             << "Adds a '#' to the hex color when copied";
    QTest::newRow("txtRGB") << "txtRGB" << "grpColor" << QRect(170, 34, 59, 17) << "" << "";
    QTest::newRow("cmdCopy") << "cmdCopy" << "grpColor" << QRect(230, 34, 35, 17) << "&Copy"
                             << "Copy the Hex color to the clipboard";
    QTest::newRow("pagesMixer") << "pagesMixer" << "grpMixer" << QRect(4, 15, 265, 175) << "" << "";
    QTest::newRow("panColorValues") << "panColorValues" << "grpMixer" << QRect(25, 21, 184, 30) << "" << "";
    QTest::newRow("txtHue") << "txtHue" << "panColorValues" << QRect(4, 11, 25, 17) << "" << "";
    QTest::newRow("txtDecB") << "txtDecB" << "panColorValues" << QRect(159, 11, 25, 18) << "" << "";
    QTest::newRow("panCMYK") << "panCMYK" << "grpMixer" << QRect(220, 124, 39, 56) << "" << "";
    QTest::newRow("lblBlack") << "lblBlack" << "panCMYK" << QRect(12, 45, 18, -1) << "" << "";
    QTest::newRow("txtHiLite") << "txtHiLite" << "panMagnifyTop" << QRect(9, 1, 13, 13) << "" << "Change HiLite Color";
    QTest::newRow("chkHiLite") << "chkHiLite" << "panMagnifyTop" << QRect(22, 0, 50, 16) << "Hi-&Lite"
                               << "Show HiLite in Magnification Area";
    QTest::newRow("txtGrid") << "txtGrid" << "panMagnifyTop" << QRect(79, 1, 13, 13) << "" << "Change Grid Color";
    QTest::newRow("chkGrid") << "chkGrid" << "panMagnifyTop" << QRect(92, 0, 42, 16) << "&Grid"
                             << "Show Grid in Magnification Area";
    QTest::newRow("lblPoint") << "lblPoint" << "panMagnifyTop" << QRect(142, 0, 32, 14) << "Point 1"
                              << "Magnifier Color Sample Size in Pixels";
    QTest::newRow("trkPoint") << "trkPoint" << "panMagnifyTop" << QRect(173, 0, 23, 16) << "" << "";
    QTest::newRow("lblZoom") << "lblZoom" << "panMagnifyTop" << QRect(202, 0, 18, 14) << "x6" << "Magnification Factor";
    QTest::newRow("trkZoom") << "trkZoom" << "panMagnifyTop" << QRect(219, 0, 50, 16) << "" << "";
    QTest::newRow("imgToggleMixer") << "imgToggleMixer" << "grpMixer" << QRect(56, 2, 9, 9) << ""
                                    << "Click to Toggle Panel";
}

void tst_MainWindow::componentsSitWhereTheLayoutPutsThem()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(QString, hint);
    // The lookup goes by object name, so renaming a control in the window breaks its row here.
    auto* c = w->findChild<QWidget*>(name);
    QVERIFY2(c, qPrintable(name));
    QCOMPARE(c->parentWidget()->objectName(), parent);
    QCOMPARE(c->pos(), geometry.topLeft());
    if (geometry.height() >= 0) QCOMPARE(c->size(), geometry.size());
    else QCOMPARE(c->width(), geometry.width());
    // Buttons, static texts and labels keep their text in different places, so the kind of control
    // decides where it is read. Controls of other kinds, such as the entry fields, have no text
    // checked.
    if (auto* b = qobject_cast<QAbstractButton*>(c)) QCOMPARE(b->text(), text);
    else if (auto* s = qobject_cast<TStaticText*>(c); s && !text.isEmpty()) QCOMPARE(s->Caption(), text);
    else if (auto* l = qobject_cast<QLabel*>(c); l && !text.isEmpty()) QCOMPARE(l->text(), text);
    if (!hint.isEmpty()) QCOMPARE(c->toolTip(), hint);
}

void tst_MainWindow::mixerPagesHaveTheirCaptionsWithTabsOnTheLeft()
{
    QCOMPARE(w->pagesMixer->tabPosition(), QTabWidget::West);
    QCOMPARE(w->pagesMixer->count(), 4);
    const QStringList captions{"Hex", "Rainbow", "Hue", "Sliders"};
    const QList<QWidget*> pages{w->tabHex, w->tabRainbow, w->tabHue, w->tabSliders};
    // Caption and page are compared at the same index, so pages in a different order fail even if
    // all of them exist.
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(w->pagesMixer->tabText(i), captions[i]);
        QCOMPARE(w->pagesMixer->widget(i), pages[i]);
    }
    QCOMPARE(w->pagesMixer->currentWidget(), w->tabHex);
    // The entry fields are left out of the Tab order; the field's name is the failure message
    // because the loop covers eight of them.
    for (QLineEdit* e : {w->txtRGB, w->txtDecRGB, w->txtHue, w->txtSaturation, w->txtValue, w->txtDecR, w->txtDecG, w->txtDecB})
        QVERIFY2(!(e->focusPolicy() & Qt::TabFocus), qPrintable(e->objectName()));
    QVERIFY(w->txtRGB->Kind() == TEntryKind::ekHex);
    QVERIFY(w->txtDecRGB->Kind() == TEntryKind::ekDecimal);
    QVERIFY(w->txtDecG->Kind() == TEntryKind::ekComponent);
    QVERIFY(w->txtHue->Kind() == TEntryKind::ekDisplay);
    QVERIFY(w->cmdHash->isCheckable());

    // Typing stops at the limit; text the program writes is kept whole and can be shortened.
    // (The program empties the field: the line edit of a covered field takes the program's text
    // only when it opens, so emptying the line edit alone would leave the last sample's text.)
    w->txtHue->SetShownText(QString());
    // The fourth digit is refused, which leaves 123.
    QTest::keyClicks(w->txtHue, "1234");
    QCOMPARE(w->txtHue->CurrentText(), QString("123"));
    w->txtHue->setText("65535");
    QCOMPARE(w->txtHue->CurrentText(), QString("65535"));
    // The text is already over the typing limit, so the 7 is refused and Backspace removes the
    // last 5. Had the 7 been accepted, Backspace would only have taken it away again and left
    // 65535.
    QTest::keyClick(w->txtHue, Qt::Key_End);
    QTest::keyClicks(w->txtHue, "7");
    QTest::keyClick(w->txtHue, Qt::Key_Backspace);
    QCOMPARE(w->txtHue->CurrentText(), QString("6553"));
}

// The four upper panels have fixed heights and start at y = 1, which puts them at 1, 42, 139 and
// 197 and the magnifier panel at 392. That last panel takes the space left above the status bar.
void tst_MainWindow::panelsStackFromTheTop()
{
    const QList<TGroupPanel*> panels{w->grpPalettes, w->grpChips, w->grpColor, w->grpMixer};
    const QList<int> heights{41, 97, 58, 195};
    int y = 1;
    for (int i = 0; i < 4; ++i) {
        // One pixel stays free on either side of the panels for the window's edge.
        QCOMPARE(panels[i]->geometry(), QRect(1, y, w->width() - 2, heights[i]));
        y += heights[i];
    }
    QCOMPARE(w->grpMagnify->y(), y);
    // QRect's bottom is the last row inside the rectangle, so one is added to get the row where
    // the status bar begins.
    QCOMPARE(w->grpMagnify->geometry().bottom() + 1, w->statusBar->y());
    QCOMPARE(w->statusBar->height(), 17);
    QCOMPARE(w->statusBar->geometry().bottom(), w->height() - 2);
    // The magnifier leaves 35 pixels above it for the caption and the controls, and 2 below, which
    // makes the 37 taken off the height.
    QCOMPARE(w->pntMagnify->geometry(), QRect(1, 35, w->grpMagnify->width() - 2, w->grpMagnify->height() - 37));
}

void tst_MainWindow::togglingAPanelCollapsesItAndAdjustsTheWindow_data()
{
    QTest::addColumn<QString>("toggle");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<int>("open");
    QTest::newRow("Palettes") << "imgTogglePalettes" << "grpPalettes" << 41;
    QTest::newRow("Chips") << "imgToggleChips" << "grpChips" << 97;
    QTest::newRow("Color") << "imgToggleColor" << "grpColor" << 58;
    QTest::newRow("Mixer") << "imgToggleMixer" << "grpMixer" << 195;
    // The 0 asks the test to read the open height from the panel, as this panel's height depends
    // on the window's.
    QTest::newRow("Magnify") << "imgToggleMagnify" << "grpMagnify" << 0;
}

// The first click collapses the panel and the second must restore everything. For the Color panel
// the height goes from 58 to 11 and the window loses 47 pixels, which it gets back on reopening.
void tst_MainWindow::togglingAPanelCollapsesItAndAdjustsTheWindow()
{
    QFETCH(QString, toggle);
    QFETCH(QString, panel);
    QFETCH(int, open);
    auto* image = w->findChild<TToggleImage*>(toggle);
    auto* box = w->findChild<TGroupPanel*>(panel);
    if (open == 0) open = box->height();
    const int windowHeight = w->OuterBounds().height();

    // The glyph is 9 pixels square, so this is its centre.
    QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(4, 4));
    QCOMPARE(box->height(), 11);
    QCOMPARE(image->Tag, 1);
    // The open height is kept in the panel's Tag; reopening relies on it.
    QCOMPARE(box->Tag, open);
    QCOMPARE(w->OuterBounds().height(), windowHeight - open + 11);

    QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(4, 4));
    QCOMPARE(box->height(), open);
    QCOMPARE(image->Tag, 0);
    QCOMPARE(w->OuterBounds().height(), windowHeight);
}

// A panel that is 11 high without having been toggled has no open height to remember, so 86 is
// used. The first toggle leaves the panel at 11 but still takes 86 - 11 = 75 pixels off the
// window, and the second adds them again, so the window ends where it began.
void tst_MainWindow::panelAlreadyElevenHighReopensAtEightySix()
{
    w->grpColor->resize(w->grpColor->width(), 11);
    const int windowHeight = w->OuterBounds().height();
    w->TogglePanel(w->imgToggleColor, true);
    QCOMPARE(w->grpColor->Tag, 86);
    QCOMPARE(w->OuterBounds().height(), windowHeight - 86 + 11);
    w->TogglePanel(w->imgToggleColor, true);
    QCOMPARE(w->grpColor->height(), 86);
    QCOMPARE(w->OuterBounds().height(), windowHeight);
}

void tst_MainWindow::startUpCollapseKeepsTheWindowHeight()
{
    w->SetOuterBounds(200, 150, 284, 600);
    // The flags follow the panels from top to bottom: Palettes, Chips, Color, Mixer, Magnify.
    // Unlike a click, this way of collapsing leaves the window's height alone.
    w->CollapsePanels({false, false, true, false, false});
    QCOMPARE(w->grpColor->height(), 11);
    QCOMPARE(w->OuterBounds().height(), 600);
    QCOMPARE(w->imgToggleColor->ImageIndex(), 0);
    // Opening by click does change the window, so it grows by 58 - 11 = 47, from 600 to 647. The
    // open height was therefore remembered even though the collapse did not come from a click.
    w->imgTogglerClick(w->imgToggleColor);
    QCOMPARE(w->grpColor->height(), 58);
    QCOMPARE(w->OuterBounds().height(), 647);
}

void tst_MainWindow::collapsedMagnifyPanelGivesTheMagnifierNoHeight()
{
    w->TogglePanel(w->imgToggleMagnify, true);
    QCOMPARE(w->grpMagnify->height(), 11);
    // Taking the usual 37 pixels off a panel of 11 would give -26, so the height has to stop at 0.
    QCOMPARE(w->pntMagnify->height(), 0);
    w->TogglePanel(w->imgToggleMagnify, true);
    QVERIFY(w->pntMagnify->height() > 0);
}

// The answer comes from the heights and not from the toggles: Chips is collapsed the normal way,
// the Mixer is merely resized to 11, and both count as closed. The order is the one CollapsePanels
// takes.
void tst_MainWindow::closedPanelsAreThoseElevenPixelsHigh()
{
    w->TogglePanel(w->imgToggleChips, true);
    w->grpMixer->resize(w->grpMixer->width(), 11);
    const std::array<bool, 5> expected{false, true, false, true, false};
    QCOMPARE(w->ClosedPanels(), expected);
}

void tst_MainWindow::narrowerThanTheMinimumStopsAtIt_data()
{
    QTest::addColumn<int>("proposed");
    QTest::addColumn<int>("width");
    QTest::newRow("narrower") << 200 << 284;
    QTest::newRow("one less") << 283 << 284;
    QTest::newRow("exactly") << 284 << 284;
    QTest::newRow("wider") << 400 << 400;
}

// Tries the limit in three ways: through the handler itself, through the outer bounds and through
// a plain resize. A proposal of 283 becomes 284, while 284 and 400 pass unchanged.
void tst_MainWindow::narrowerThanTheMinimumStopsAtIt()
{
    QFETCH(int, proposed);
    QFETCH(int, width);
    int newWidth = proposed, newHeight = 50;
    bool resize = true;
    // The handler corrects the width in place and still allows the resize; refusing it would leave
    // the window at its old size. The height must come back untouched.
    w->FormCanResize(w.get(), newWidth, newHeight, resize);
    QCOMPARE(newWidth, width);
    QCOMPARE(newHeight, 50);
    QVERIFY(resize);

    w->SetOuterBounds(10, 20, proposed, 300);
    QCOMPARE(w->OuterBounds(), QRect(10, 20, width, 300));
    // The minimum applies to the outer width, but resize sets the inner one, so the width of the
    // frame is taken off first.
    const QSize frame = w->frameGeometry().size() - w->size();
    w->resize(proposed - frame.width(), 120);
    QCOMPARE(w->frameGeometry().width(), width);
}

void tst_MainWindow::minimiseStopsSamplingAndRestoreResumes()
{
    // Setup stopped the timer, so it has to run again before minimising can be seen to stop it.
    w->timTintoral->start();
    w->timTintoralTimer(w->timTintoral);
    // The title is not set within the tick for certain, so the test waits for it.
    QTRY_VERIFY(ApplicationTitle().startsWith("Tintoral - "));
    w->showMinimized();
    QVERIFY(!w->timTintoral->isActive());
    QCOMPARE(ApplicationTitle(), QString("Tintoral"));
    w->showNormal();
    QVERIFY(w->timTintoral->isActive());
    // No tick has run since the restore, so the title is still the plain one that minimising put
    // back.
    QCOMPARE(ApplicationTitle(), QString("Tintoral"));
}

void tst_MainWindow::statusBarOpensTheLink()
{
    TUrlCatcher catcher;
    // Sends https addresses to the catcher, so the click opens no browser.
    QDesktopServices::setUrlHandler("https", &catcher, "open");
    QTest::mouseClick(w->statusBar, Qt::LeftButton);
    // Removed before the checks, because a failing check returns at once and would leave the
    // handler pointing at a catcher that no longer exists.
    QDesktopServices::unsetUrlHandler("https");
    QCOMPARE(catcher.Urls.size(), 1);
    const QUrl url = catcher.Urls.first();
    QCOMPARE(url.path(), QString("/link.asp"));
    // The query is compared item by item, so the order of its parts does not matter.
    const QUrlQuery query(url);
    QCOMPARE(query.queryItemValue("app"), QString("Tintoral"));
    QCOMPARE(query.queryItemValue("ver"), QString("4"));
    QCOMPARE(query.queryItemValue("minorver"), QString("1"));
    QCOMPARE(w->statusBar->cursor().shape(), Qt::PointingHandCursor);
}

void tst_MainWindow::glyphsPointDownWhenCollapsedAndUpWhenOpen()
{
    // The light triangle is widest at its top when pointing down and at its bottom when pointing up.
    const QImage down = TToggleImageList::DrawGlyph(0);
    const QImage up = TToggleImageList::DrawGlyph(1);
    QCOMPARE(down.size(), QSize(9, 9));
    // Counts the pixels in one row that are both bright and fully opaque, so the transparent
    // surround does not add to the triangle's width.
    auto light = [](const QImage& g, int y) {
        int n = 0;
        for (int x = 0; x < 9; ++x) n += qGray(g.pixel(x, y)) > 200 && qAlpha(g.pixel(x, y)) == 255;
        return n;
    };
    // Rows 3 and 5 lie one above and one below the middle row of the 9, so comparing them tells
    // which way the triangle narrows.
    QVERIFY(light(down, 3) > light(down, 5));
    QVERIFY(light(up, 5) > light(up, 3));
    QCOMPARE(qAlpha(down.pixel(0, 0)), 0);
    // An open panel shows image 1, the one pointing up.
    QCOMPARE(w->imgToggleChips->ImageIndex(), 1);
}

// Function keys select chips even from a text field or a slider, and also with Shift held. The
// array counts from 0, so F3 selects index 2 and F5 index 4.
void tst_MainWindow::functionKeysReachTheWindowWhateverHasTheFocus()
{
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    w->txtHue->setFocus();
    QTest::keyClick(w->txtHue, Qt::Key_F3);
    QCOMPARE(w->CurrentChip, w->txtColor[2]);
    // Other keys go on to the focused control unchanged.
    w->txtHue->SetShownText(QString());
    QTest::keyClicks(w->txtHue, "12");
    QCOMPARE(w->txtHue->CurrentText(), QString("12"));

    w->trkZoom->setFocus();
    QTest::keyClick(w->trkZoom, Qt::Key_F5, Qt::ShiftModifier);
    QCOMPARE(w->CurrentChip, w->txtColor[4]);
}

// A chip has no use for arrow keys, so they go on to the window, which moves the screen pointer by
// one pixel for each press: Right and Down take (40, 40) to (41, 41).
void tst_MainWindow::arrowKeysNotUsedByTheFocusedControlReachTheWindow()
{
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    fake.Pointer = QPoint(40, 40);
    w->txtColor[0]->setFocus();
    QTest::keyClick(w->txtColor[0], Qt::Key_Right);
    QTest::keyClick(w->txtColor[0], Qt::Key_Down);
    QCOMPARE(fake.Pointer, QPoint(41, 41));

    // An edit box uses the arrows itself.
    w->txtHue->setFocus();
    // Left moves the text cursor in the field, so the screen pointer has to stay where it was.
    QTest::keyClick(w->txtHue, Qt::Key_Left);
    QCOMPARE(fake.Pointer, QPoint(41, 41));
}

QTEST_MAIN(tst_MainWindow)
#include "tst_MainWindow.moc"
