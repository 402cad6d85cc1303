// The read-out over the window's changing texts: what a moving tick repaints, and that what the
// user does over a covered widget reaches that widget.
#include "FakePlatform.h"
#include "Magnifier.h"
#include "Main.h"
#include "ReadOut.h"
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QSet>
#include <QToolTip>
#include <QtTest>
#include <memory>

namespace {
class TPaintLog : public QObject {
public:
    QList<QString> Painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) Painted << watched->objectName();
        return false;
    }
};
}  // namespace

class tst_ReadOut : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void aMovingTickRepaintsTheReadOutTheChipAndTheViewOnly();
    void anUnchangedColourRepaintsNothing();
    void aPressOverAFieldOpensItsLineEditWhereTheUserPressed();
    void menusTooltipsAndDropsReachTheCoveredWidgets();
    void aCollapsedPanelTakesItsTextsOutOfTheReadOut();

private:
    void Sample(TColor colour);
    QPoint Over(QWidget* covered, QPoint at) const;
    TFakePlatform fake;
    std::unique_ptr<TfrmMain> w;
    int step = 0;
};

void tst_ReadOut::init()
{
    fake = TFakePlatform();
    fake.Paint(QSize(200, 200), [](int, int) { return RGB(0, 0, 0); });
    w = std::make_unique<TfrmMain>(&fake);
    w->timTintoral->stop();
    w->resize(w->width(), 614);
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    w->timTintoral->stop();
    w->SelectChip(1);
    w->FocusFirstChip();
    QApplication::processEvents();
}

void tst_ReadOut::cleanup()
{
    w.reset();
}

void tst_ReadOut::Sample(TColor colour)
{
    fake.Paint(QSize(200, 200), [colour](int, int) { return colour; });
    fake.Pointer = QPoint(80 + (++step % 20), 90);
    w->timTintoralTimer(w->timTintoral);
    w->timTintoral->stop();
}

// A point over a covered widget, in the read-out's coordinates.
QPoint tst_ReadOut::Over(QWidget* covered, QPoint at) const
{
    return w->ReadOut->mapFrom(w.get(), covered->mapTo(w.get(), at));
}

void tst_ReadOut::aMovingTickRepaintsTheReadOutTheChipAndTheViewOnly()
{
    Sample(RGB(10, 20, 30));
    QApplication::processEvents();
    TPaintLog log;
    qApp->installEventFilter(&log);
    Sample(RGB(200, 150, 100));  // every text changes
    QApplication::processEvents();
    qApp->removeEventFilter(&log);
    QCOMPARE(QSet<QString>(log.Painted.cbegin(), log.Painted.cend()),
             (QSet<QString>{"ReadOut", "txtColor1", "pntMagnify"}));
    QCOMPARE(log.Painted.size(), 3);
}

void tst_ReadOut::anUnchangedColourRepaintsNothing()
{
    Sample(RGB(10, 20, 30));
    QApplication::processEvents();
    TPaintLog log;
    qApp->installEventFilter(&log);
    // The pointer moves over the same colour: only the view, whose picture moved, repaints.
    Sample(RGB(10, 20, 30));
    QApplication::processEvents();
    qApp->removeEventFilter(&log);
    QCOMPARE(log.Painted, QList<QString>{"pntMagnify"});
}

void tst_ReadOut::aPressOverAFieldOpensItsLineEditWhereTheUserPressed()
{
    Sample(RGB(0x12, 0x34, 0x56));
    int key = Qt::Key_G;
    w->FormKeyDown(w.get(), key, Qt::ControlModifier);  // grabbed, so a typed colour is taken
    QApplication::processEvents();
    TEditBox* hex = w->txtRGB;
    QVERIFY(!hex->Open());
    QCOMPARE(w->ReadOut->CoveredAt(Over(hex, {10, 8})), hex);
    QVERIFY(w->ReadOut->mask().contains(Over(hex, {10, 8})));
    // The press lands on the read-out and goes on to the field, which takes the keyboard.
    QTest::mouseClick(w->ReadOut, Qt::LeftButton, {}, Over(hex, {hex->width() - 6, 8}));
    QVERIFY(hex->hasFocus());
    QVERIFY(hex->Open());
    QCOMPARE(hex->text(), QString("123456"));
    QCOMPARE(hex->cursorPosition(), 6);
    QVERIFY(!w->ReadOut->mask().contains(Over(hex, {10, 8})));
    QTest::keyClick(hex, Qt::Key_Backspace);
    QTest::keyClicks(hex, "7");
    QCOMPARE(hex->CurrentText(), QString("123457"));
    // A refresh while the field is open leaves the typed text; the others follow it.
    QCOMPARE(w->txtDecB->CurrentText(), QString("87"));
    // The focus leaving closes it again; the read-out shows the normal form.
    w->FocusFirstChip();
    QVERIFY(!hex->Open());
    QVERIFY(w->ReadOut->mask().contains(Over(hex, {10, 8})));
    QCOMPARE(hex->ShownText(), QString("123457"));
}

void tst_ReadOut::menusTooltipsAndDropsReachTheCoveredWidgets()
{
    Sample(RGB(0x1E, 0x90, 0xFF));
    QApplication::processEvents();
    // The colour box's Copy as menu and its contrast hint.
    const QPoint box = Over(w->txtColorCurrent, {5, 5});
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, box, w->ReadOut->mapToGlobal(box));
    QApplication::sendEvent(w->ReadOut, &menuEvent);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QVERIFY(menu->findChild<QMenu*>("mnuCopyAs"));
    menu->close();
    QHelpEvent help(QEvent::ToolTip, box, w->ReadOut->mapToGlobal(box));
    QApplication::sendEvent(w->ReadOut, &help);
    QCOMPARE(QToolTip::text(), w->SwatchHint(w->txtColorCurrent));
    QToolTip::hideText();

    // A drop onto a covered field goes in where it lands, by the field's rules: its first line only.
    Sample(RGB(1, 2, 3));
    QMimeData data;
    data.setText("25\nmore");
    const QPoint field = Over(w->txtDecR, {w->txtDecR->width() - 4, 8});
    QDragEnterEvent enter(field, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w->ReadOut, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(field, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w->ReadOut, &drop);
    QCOMPARE(w->txtDecR->CurrentText(), QString("125"));
    // Over the colour box there is nothing to drop into.
    const QPoint onBox = Over(w->txtColorCurrent, {5, 5});
    QDragEnterEvent refused(onBox, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w->ReadOut, &refused);
    QVERIFY(!refused.isAccepted());
}

void tst_ReadOut::aCollapsedPanelTakesItsTextsOutOfTheReadOut()
{
    const QPoint hexAt = w->txtRGB->mapTo(w.get(), QPoint(10, 8));
    const QPoint hueAt = w->txtHue->mapTo(w.get(), QPoint(10, 8));
    w->TogglePanel(w->imgToggleColor, true);
    QApplication::processEvents();
    QVERIFY(!w->ReadOut->geometry().contains(hexAt) || !w->ReadOut->mask().contains(w->ReadOut->mapFrom(w.get(), hexAt)));
    // The Mixer panel moved up with the collapse; its fields moved with it.
    QCOMPARE(w->ReadOut->CoveredAt(Over(w->txtHue, {10, 8})), w->txtHue);
    QVERIFY(w->txtHue->mapTo(w.get(), QPoint(10, 8)) != hueAt);
    w->TogglePanel(w->imgToggleColor, true);
    w->TogglePanel(w->imgToggleMixer, true);
    w->TogglePanel(w->imgToggleColor, true);
    QApplication::processEvents();
    QVERIFY(w->ReadOut->isHidden());
}

QTEST_MAIN(tst_ReadOut)
#include "tst_ReadOut.moc"
