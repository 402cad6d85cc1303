/*
 * Checks what the main window copies and what its swatch hints say, starting from two known
 * colours: 777777 in chip 3 and 1E90FF in the current chip 1. Colours get into the chips by the
 * same path as in use: the fake screen is painted, a timer tick samples it and Ctrl+G grabs it.
 * The tests then open context menus, press shortcuts or send tooltip events, and read the result
 * from the clipboard or the hint text. The clipboard is shared by the whole application, so it is
 * cleared before a shortcut is tried.
 */
#include "FakePlatform.h"
#include "Main.h"
#include "TestHelpers.h"
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>
#include <QToolTip>
#include <QtTest>
#include <memory>

class tst_MainSwatches : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void copyAsCopiesTheColourOfWhatWasClicked_data();
    void copyAsCopiesTheColourOfWhatWasClicked();
    void lastFormatIsKeptByItsKey();
    void hintsShowTheContrastWithTheCurrentColour();

private:
    void Sample(TColor colour);
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier);
    QMenu* OpenCopyAs(QWidget* target);
    TFakePlatform fake;
    std::unique_ptr<TfrmMain> w;
    // Not reset between tests; it only has to make one sample's pointer position differ from the
    // last.
    int step = 0;
};

void tst_MainSwatches::init()
{
    fake = TFakePlatform();
    fake.Paint(QSize(200, 200), [](int, int) { return RGB(0, 0, 0); });
    w = std::make_unique<TfrmMain>(&fake);
    w->timTintoral->stop();
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    w->timTintoral->stop();
    // Chip 3 holds grey 777777; chip 1 is current and grabbed at 1E90FF.
    w->SelectChip(3);
    Sample(RGB(0x77, 0x77, 0x77));
    // The grey is grabbed before the selection moves on, so that sampling for chip 1 leaves chip 3
    // as it is.
    Key(Qt::Key_G, Qt::ControlModifier);
    w->SelectChip(1);
    Sample(RGB(0x1E, 0x90, 0xFF));
    Key(Qt::Key_G, Qt::ControlModifier);
    // Key sends its events to whatever has the focus, so each test starts with the focus on a
    // known control.
    w->FocusFirstChip();
    QGuiApplication::clipboard()->clear();
}

void tst_MainSwatches::cleanup()
{
    // A check that fails returns from the test at once and can leave a menu open, so the popup is
    // closed before its window is destroyed.
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    w.reset();
}

void tst_MainSwatches::Sample(TColor colour)
{
    fake.Paint(QSize(200, 200), [colour](int, int) { return colour; });
    // The pointer moves with each sample, since a tick over an unmoved pointer may not sample
    // again. Its x runs from 80 to 99: step 1 gives 81, step 20 gives 80.
    fake.Pointer = QPoint(80 + (++step % 20), 90);
    w->timTintoralTimer(w->timTintoral);
}

void tst_MainSwatches::Key(int key, Qt::KeyboardModifiers mods)
{
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : w.get(), Qt::Key(key), mods);
}

// Right-clicks the control and returns the "Copy as" submenu of the menu that opens.
QMenu* tst_MainSwatches::OpenCopyAs(QWidget* target)
{
    const QPoint at(3, 3);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    // The event is handled before this call returns, so the menu can be looked up as the active
    // popup straight away. No popup, no submenu or a wrong caption gives null, which the callers
    // check.
    QApplication::sendEvent(target, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return nullptr;
    auto* copyAs = menu->findChild<QMenu*>("mnuCopyAs");
    if (copyAs && copyAs->menuAction()->text() != QLatin1String("Copy as")) return nullptr;
    return copyAs;
}

// The menu copies the colour of the clicked control, but the shortcut afterwards copies the
// current colour in the format just chosen. That is why the two results differ for chip 3. In
// decimal, 1E90FF is 30*65536 + 144*256 + 255 = 2003199 with red in the high byte, and 255*65536 +
// 144*256 + 30 = 16748574 with blue there; 777777 gives 7829367 either way.
void tst_MainSwatches::copyAsCopiesTheColourOfWhatWasClicked_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("copied");
    QTest::addColumn<QString>("shortcut");  // what Ctrl+Shift+C copies afterwards: the current colour
    QTest::newRow("hex field, oklch") << "txtRGB" << "oklch" << "oklch(65.20% 0.190 253.205)" << "oklch(65.20% 0.190 253.205)";
    QTest::newRow("hex field, lower hex") << "txtRGB" << "hex-lower" << "#1e90ff" << "#1e90ff";
    QTest::newRow("colour box, rgb") << "txtColorCurrent" << "rgb-commas" << "rgb(30, 144, 255)" << "rgb(30, 144, 255)";
    QTest::newRow("colour box, decimal RGB") << "txtColorCurrent" << "decimal-rgb" << "2003199" << "2003199";
    QTest::newRow("other chip, hsl") << "txtColor3" << "hsl" << "hsl(0 0% 47%)" << "hsl(210 100% 56%)";
    QTest::newRow("other chip, decimal BGR") << "txtColor3" << "decimal-bgr" << "7829367" << "16748574";
    QTest::newRow("current chip, hwb") << "txtColor1" << "hwb" << "hwb(210 12% 0%)" << "hwb(210 12% 0%)";
}

void tst_MainSwatches::copyAsCopiesTheColourOfWhatWasClicked()
{
    QFETCH(QString, target);
    QFETCH(QString, key);
    QFETCH(QString, copied);
    QFETCH(QString, shortcut);
    QMenu* copyAs = OpenCopyAs(w->findChild<QWidget*>(target));
    QVERIFY(copyAs);
    QStringList labels;
    for (QAction* a : copyAs->actions()) labels << a->text();
    QCOMPARE(labels, (QStringList{"#RRGGBB", "#rrggbb", "rgb(R G B)", "rgb(R, G, B)", "hsl(H S% L%)", "hwb(H W% B%)",
                                  "oklch(L% C H)", "0x00BBGGRR as decimal", "0xRRGGBB as decimal"}));
    // The actions carry the format key as their object name, so the lookup does not depend on the
    // label.
    QAction* action = copyAs->findChild<QAction*>(key);
    QVERIFY(action);
    action->trigger();
    QApplication::activePopupWidget()->close();
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    QCOMPARE(w->CopyFormat(), key);

    // Without this, a shortcut that did nothing would pass on the text left by the menu wherever
    // both results are equal.
    QGuiApplication::clipboard()->clear();
    Key(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), shortcut);
    // Ctrl+Shift+C works in a field too, and copies the colour, not the field's text.
    w->txtDecRGB->setFocus();
    w->txtDecRGB->selectAll();
    // The typed x replaces the selected text and is no colour, so a colour on the clipboard cannot
    // have come from this field. The last comparison shows that the shortcut left the field alone
    // too.
    QTest::keyClicks(w->txtDecRGB, "x");
    QGuiApplication::clipboard()->clear();
    Key(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), shortcut);
    QCOMPARE(w->txtDecRGB->CurrentText(), QString("x"));
}

void tst_MainSwatches::lastFormatIsKeptByItsKey()
{
    QCOMPARE(w->CopyFormat(), QString("hex"));
    Key(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("#1E90FF"));
    // Keys are matched without regard to case and read back in lower case. An unknown key is
    // refused and the format stays as it was.
    QVERIFY(w->SetCopyFormat("OKLCH"));
    QCOMPARE(w->CopyFormat(), QString("oklch"));
    QVERIFY(!w->SetCopyFormat("cmyk"));
    QCOMPARE(w->CopyFormat(), QString("oklch"));
    // The menu shows which format the shortcut copies in.
    QMenu* copyAs = OpenCopyAs(w->txtColorCurrent);
    QVERIFY(copyAs);
    QStringList checked;
    for (QAction* a : copyAs->actions())
        if (a->isChecked()) checked << a->objectName();
    // Exactly one action may be checked; a second one would make the list longer and fail here.
    QCOMPARE(checked, QStringList{"oklch"});
}

void tst_MainSwatches::hintsShowTheContrastWithTheCurrentColour()
{
    const QString againstCurrent = "Contrast with the current colour 1E90FF: 1.38:1\n"
                                   "AA: normal text fail, large text fail\nAAA: normal text fail, large text fail";
    // The array counts from 0, so index 2 is chip 3.
    QCOMPARE(w->SwatchHint(w->txtColor[2]), againstCurrent);
    // The colour box and the current chip are the current colour: they compare with white and black.
    const QString againstWhiteAndBlack = "Contrast with white: 3.24:1\n"
                                         "AA: normal text fail, large text pass\nAAA: normal text fail, large text fail\n"
                                         "Contrast with black: 6.49:1\n"
                                         "AA: normal text pass, large text pass\nAAA: normal text fail, large text pass";
    QCOMPARE(w->SwatchHint(w->txtColorCurrent), againstWhiteAndBlack);
    QCOMPARE(w->SwatchHint(w->txtColor[0]), againstWhiteAndBlack);
    // An empty chip is white.
    QVERIFY(w->SwatchHint(w->txtColor[5]).startsWith("Contrast with the current colour 1E90FF: 3.24:1\n"));

    // The hint follows the current colour when it is asked for.
    w->SelectChip(3);
    // The roles are swapped: chip 1 is now compared with the grey. The ratio is the same from
    // either side, so it is still 1.38.
    QVERIFY(w->SwatchHint(w->txtColor[0]).startsWith("Contrast with the current colour 777777: 1.38:1\n"));

    // Sending the help event directly saves waiting for the hover delay, and it shows that the
    // tooltip on screen is the text SwatchHint builds.
    QHelpEvent help(QEvent::ToolTip, QPoint(3, 3), w->txtColor[0]->mapToGlobal(QPoint(3, 3)));
    QApplication::sendEvent(w->txtColor[0], &help);
    QCOMPARE(QToolTip::text(), w->SwatchHint(w->txtColor[0]));
}

QTEST_MAIN(tst_MainSwatches)
#include "tst_MainSwatches.moc"
