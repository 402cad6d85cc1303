/*
 * Tests the magnifier view of the main window: zooming by wheel, the smoothing switch in its
 * context menu, and the saving of the view settings. Setup only prepares the fake screen; each
 * test calls Start to build the window, because the settings test must write its ini file first
 * and then start twice. Wheel and menu events are sent straight to the magnifier, and the results
 * are read from it and from the controls that mirror it.
 */
#include "FakePlatform.h"
#include "Magnifier.h"
#include "Main.h"
#include "TestFiles.h"
#include "ViewOptions.h"
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <QtTest>
#include <memory>

class tst_MainView : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void wheelOverTheViewStepsTheZoomOneNotchAtATime_data();
    void wheelOverTheViewStepsTheZoomOneNotchAtATime();
    void viewMenuSwitchesSmoothing();
    void viewSettingsSurviveACloseAndAStart();

private:
    void Start(const QString& folder = QString());
    void Wheel(int delta);
    QMenu* OpenViewMenu();
    TFakePlatform fake;
    std::unique_ptr<TfrmMain> w;
};

void tst_MainView::init()
{
    fake = TFakePlatform();
    // Red and green follow the position and wrap at 256, so neighbouring pixels differ and the
    // view is not one flat colour.
    fake.Paint(QSize(400, 400), [](int x, int y) { return RGB(x & 255, y & 255, 64); });
    fake.Pointer = QPoint(200, 200);
}

void tst_MainView::cleanup()
{
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    w.reset();
}

void tst_MainView::Start(const QString& folder)
{
    // The old window goes first. Without this line the assignment below would build the new
    // window, and let it read the settings, while the old one still existed.
    w.reset();
    w = std::make_unique<TfrmMain>(&fake, nullptr, folder);
    w->timTintoral->stop();
    // An unexpected message fails the test, but QFAIL returns only from this lambda, so the test
    // itself runs on.
    w->OnMessage = [](const QString& m) { QFAIL(qPrintable("unexpected message: " + m)); };
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    w->timTintoral->stop();
}

void tst_MainView::Wheel(int delta)
{
    const QPointF at(20, 20);
    // The pixel delta is left empty, so only the angle delta moves the zoom; 120 is one notch of
    // an ordinary wheel.
    QWheelEvent event(at, w->pntMagnify->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(w->pntMagnify, &event);
}

// Gives null when no menu opened. An earlier menu must be closed first, or it could be taken for
// the new one.
QMenu* tst_MainView::OpenViewMenu()
{
    const QPoint at(30, 30);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, w->pntMagnify->mapToGlobal(at));
    QApplication::sendEvent(w->pntMagnify, &event);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// A full notch of 120 changes the zoom by 2, and parts of a notch add up until they make one. So
// 60 and 60 turn 6 into 8, while 60, -60, 60 ends with half a notch and stays at 6. One event of
// 360 counts as three notches, 10 to 16, and the zoom is held between 2 and 36.
void tst_MainView::wheelOverTheViewStepsTheZoomOneNotchAtATime_data()
{
    QTest::addColumn<int>("startZoom");
    QTest::addColumn<QList<int>>("deltas");
    QTest::addColumn<int>("zoom");
    QTest::newRow("one notch up") << 6 << QList<int>{120} << 8;
    QTest::newRow("two notches down") << 6 << QList<int>{-120, -120} << 2;
    QTest::newRow("two half notches are one") << 6 << QList<int>{60, 60} << 8;
    QTest::newRow("half a notch is none") << 6 << QList<int>{60} << 6;
    QTest::newRow("a fine wheel's eight 15s") << 6 << QList<int>{15, 15, 15, 15, 15, 15, 15, 15} << 8;
    QTest::newRow("half back and forth") << 6 << QList<int>{60, -60, 60} << 6;
    QTest::newRow("one event of three notches") << 10 << QList<int>{360} << 16;
    QTest::newRow("held at 2") << 4 << QList<int>{-120, -120, -120} << 2;
    QTest::newRow("held at 36") << 34 << QList<int>{120, 120, 120} << 36;
}

void tst_MainView::wheelOverTheViewStepsTheZoomOneNotchAtATime()
{
    QFETCH(int, startZoom);
    QFETCH(QList<int>, deltas);
    QFETCH(int, zoom);
    Start();
    // The slider stands one below the zoom, so position 5 means x6.
    w->trkZoom->setValue(startZoom - 1);
    QCOMPARE(w->pntMagnify->Magnification(), startZoom);
    for (int d : deltas) Wheel(d);
    QCOMPARE(w->pntMagnify->Magnification(), zoom);
    // As after the slider's own move: the thumb on the odd position below, the label following.
    QCOMPARE(w->trkZoom->value(), zoom - 1);
    QCOMPARE(w->lblZoom->text(), QStringLiteral("x%1").arg(zoom));
}

void tst_MainView::viewMenuSwitchesSmoothing()
{
    Start();
    QVERIFY(!w->pntMagnify->Smooth());
    QMenu* menu = OpenViewMenu();
    QVERIFY(menu);
    auto* smooth = menu->findChild<QAction*>("actSmooth");
    QVERIFY(smooth);
    QCOMPARE(smooth->text(), QString("Smoothing"));
    QVERIFY(smooth->isCheckable() && !smooth->isChecked());
    smooth->trigger();
    menu->close();
    QVERIFY(w->pntMagnify->Smooth());
    // Choosing from the menu leaves the focus on the first chip.
    QCOMPARE(QApplication::focusWidget(), w->txtColor[0]);
    menu = OpenViewMenu();
    QVERIFY(menu);
    // Looked up again in the menu just opened, whose check mark must show the state the first
    // trigger left.
    smooth = menu->findChild<QAction*>("actSmooth");
    QVERIFY(smooth->isChecked());
    smooth->trigger();
    menu->close();
    QVERIFY(!w->pntMagnify->Smooth());
}

void tst_MainView::viewSettingsSurviveACloseAndAStart()
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("Tintoral.ini");
    // The file has no view settings, so the first start must use the defaults. Theme is there to
    // show that saving keeps a key these settings do not own.
    WriteAll(ini, "[Options]\r\nX=100\r\nTheme=dark\r\n");
    Start(dir.path());
    const TViewOptions defaults;
    QVERIFY(w->ViewOptions() == defaults);
    QCOMPARE(w->lblZoom->text(), QString("x6"));

    // Two notches take the zoom from 6 to 10, and position 2 of the point slider gives a point
    // size of 5; both turn up in the saved text.
    Wheel(120);
    Wheel(120);
    w->trkPoint->setValue(2);
    w->chkGrid->setChecked(true);
    w->chkHiLite->setChecked(false);
    w->pntMagnify->SetHiLiteColor(RGB(1, 2, 3));
    w->pntMagnify->SetGridColor(RGB(250, 251, 252));
    w->cmdHash->setChecked(true);
    w->pagesMixer->setCurrentWidget(w->tabSliders);
    QMenu* menu = OpenViewMenu();
    QVERIFY(menu);
    menu->findChild<QAction*>("actSmooth")->trigger();
    menu->close();
    QVERIFY(w->SetCopyFormat("hwb"));
    w->close();
    const QByteArray saved = ReadAll(ini);
    QVERIFY2(saved.contains("\r\nTheme=dark\r\n"), saved.constData());
    // The keys must follow one another in this order. Colours are saved as decimal numbers with
    // red in the low byte: RGB(1, 2, 3) is 1 + 2*256 + 3*65536 = 197121.
    QVERIFY2(saved.contains("\r\nZoom=10\r\nPointSize=5\r\nGrid=1\r\nHiLite=0\r\nHiLiteColor=197121\r\n"
                            "GridColor=16579578\r\nHash=1\r\nMixerPage=Sliders\r\nSmooth=1\r\nCopyFormat=hwb\r\n"),
             saved.constData());

    // A new window on the same folder, so everything checked below can only have come from the
    // file.
    Start(dir.path());
    QCOMPARE(w->pntMagnify->Magnification(), 10);
    QCOMPARE(w->lblZoom->text(), QString("x10"));
    QCOMPARE(w->trkZoom->value(), 9);
    QCOMPARE(w->pntMagnify->PointSize(), 5);
    QCOMPARE(w->lblPoint->text(), QString("Point 5"));
    QVERIFY(w->chkGrid->isChecked() && w->pntMagnify->Grid());
    QVERIFY(!w->chkHiLite->isChecked() && !w->pntMagnify->HiLite());
    QCOMPARE(w->pntMagnify->HiLiteColor(), RGB(1, 2, 3));
    QCOMPARE(w->txtHiLite->Color(), RGB(1, 2, 3));
    QCOMPARE(w->pntMagnify->GridColor(), RGB(250, 251, 252));
    QCOMPARE(w->txtGrid->Color(), RGB(250, 251, 252));
    QVERIFY(w->cmdHash->isChecked());
    QCOMPARE(w->pagesMixer->currentWidget(), w->tabSliders);
    QVERIFY(w->pntMagnify->Smooth());
    QCOMPARE(w->CopyFormat(), QString("hwb"));
    // The X from the first file is still in effect, so the save on closing did not lose the
    // window's position.
    QCOMPARE(w->OuterBounds().left(), 100);
}

QTEST_MAIN(tst_MainView)
#include "tst_MainView.moc"
