// The titles follow a changing colour at most every quarter second and always end on its last value.
#include "AppTitle.h"
#include "TitleThrottle.h"
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QWidget>
#include <QtTest>

class tst_TitleThrottle : public QObject {
    Q_OBJECT
private slots:
    void firstChangeShowsAtOnceAndTheLastComesLater();
    void aRunOfChangesShowsAtMostFourTitlesASecond();
};

void tst_TitleThrottle::firstChangeShowsAtOnceAndTheLastComesLater()
{
    QWidget window;
    window.setObjectName("frmMain");
    // The window must exist before the throttle, which takes a pointer to it. The spy on the next
    // line is connected before the first title is set, so its count covers every title change in
    // this test.
    TTitleThrottle titles(&window);
    QSignalSpy shown(&window, &QWidget::windowTitleChanged);
    titles.SetTitle("Tintoral - 000001");
    QCOMPARE(window.windowTitle(), QString("Tintoral - 000001"));
    QCOMPARE(ApplicationTitle(), QString("Tintoral - 000001"));
    titles.SetTitle("Tintoral - 000002");
    titles.SetTitle("Tintoral - 000003");
    // The second and third titles come within the gap after the first, so the window still shows
    // 000001 while Title() already gives 000003. 000002 is dropped, which is why two changes are
    // counted below, not three.
    QCOMPARE(window.windowTitle(), QString("Tintoral - 000001"));
    QCOMPARE(titles.Title(), QString("Tintoral - 000003"));
    QTRY_COMPARE(window.windowTitle(), QString("Tintoral - 000003"));
    QCOMPARE(ApplicationTitle(), QString("Tintoral - 000003"));
    QCOMPARE(shown.count(), 2);
    // Back to what is shown before the wait is over: nothing more to show.
    titles.SetTitle("Tintoral - 000004");
    titles.SetTitle("Tintoral - 000003");
    // Two gaps are long enough for a leftover timer to fire, and qWait runs the event loop it
    // needs.
    QTest::qWait(2 * TTitleThrottle::MinimumGap);
    QCOMPARE(shown.count(), 2);
}

void tst_TitleThrottle::aRunOfChangesShowsAtMostFourTitlesASecond()
{
    QWidget window;
    TTitleThrottle titles(&window);
    QSignalSpy shown(&window, &QWidget::windowTitleChanged);
    QElapsedTimer run;
    run.start();
    int n = 0;
    while (run.elapsed() < 600) {
        titles.SetTitle(QString::number(++n));
        QTest::qWait(5);
    }
    const qint64 elapsed = run.elapsed();
    // One title shows at once, then at most one for each whole gap: with a gap of 250 ms and 600
    // ms elapsed that is 1 + 2 = 3.
    QVERIFY(shown.count() <= 1 + elapsed / TTitleThrottle::MinimumGap);
    // The last number may still be waiting for its turn when the loop ends, so this retries
    // instead of comparing once.
    QTRY_COMPARE(window.windowTitle(), QString::number(n));
}

QTEST_MAIN(tst_TitleThrottle)
#include "tst_TitleThrottle.moc"
