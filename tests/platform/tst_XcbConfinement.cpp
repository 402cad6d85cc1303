// Confinement inside a real Qt program on X11: the grab taken while a button is held in our own
// window must succeed, keep the pointer in, and leave the window its press, moves and release.
#include "XcbPlatform.h"
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QWidget>
#include <QtTest>

namespace {

class TConfiningWidget : public QWidget {
public:
    explicit TConfiningWidget(TXcbPlatform* p) : platform(p) {}
    TXcbPlatform* platform;
    bool confined = false;
    int presses = 0, moves = 0, releases = 0;

protected:
    void mousePressEvent(QMouseEvent*) override
    {
        ++presses;
        confined = platform->ConfinePointer(QRect(mapToGlobal(QPoint(0, 0)), size()));
    }
    void mouseMoveEvent(QMouseEvent*) override { ++moves; }
    void mouseReleaseEvent(QMouseEvent*) override
    {
        ++releases;
        platform->ReleasePointer();
    }
};

bool xdotool(const QStringList& args)
{
    QProcess p;
    p.start(QStandardPaths::findExecutable("xdotool"), args);
    if (!p.waitForStarted(10000)) return false;
    // Keep our events flowing while the tool runs: it waits for nothing from us, but we must answer.
    // A bounded wait turns a stuck tool into a clear failure instead of a hung test.
    QElapsedTimer clock;
    clock.start();
    while (p.state() != QProcess::NotRunning && clock.elapsed() < 10000) {
        QCoreApplication::processEvents();
        p.waitForFinished(10);
    }
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished(1000);
        return false;
    }
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

}  // namespace

class tst_XcbConfinement : public QObject {
    Q_OBJECT
private slots:
    void grabDuringPressKeepsPointerInside();
};

void tst_XcbConfinement::grabDuringPressKeepsPointerInside()
{
    if (QGuiApplication::platformName() != "xcb") QSKIP("needs Qt on X11");
    if (QStandardPaths::findExecutable("xdotool").isEmpty()) QSKIP("xdotool is not installed");
    TXcbPlatform platform;
    QVERIFY(platform.Connected());
    TConfiningWidget w(&platform);
    w.setWindowFlags(Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    w.setGeometry(100, 100, 80, 60);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QRect box(w.mapToGlobal(QPoint(0, 0)), w.size());

    QVERIFY(xdotool({"mousemove", QString::number(box.center().x()), QString::number(box.center().y())}));
    QVERIFY(xdotool({"mousedown", "1"}));
    QTRY_COMPARE(w.presses, 1);
    QVERIFY2(w.confined, qPrintable(platform.LastError()));

    QVERIFY(xdotool({"mousemove", "600", "400"}));
    QPoint pos;
    QTRY_VERIFY(platform.GetPointerPos(pos) && pos == box.bottomRight());
    QVERIFY(xdotool({"mousemove", QString::number(box.left() + 5), QString::number(box.top() + 5)}));
    QTRY_VERIFY(w.moves > 0);

    QVERIFY(xdotool({"mouseup", "1"}));
    QTRY_COMPARE(w.releases, 1);
    QVERIFY(xdotool({"mousemove", "600", "400"}));
    QTRY_VERIFY(platform.GetPointerPos(pos) && pos == QPoint(600, 400));
}

QTEST_MAIN(tst_XcbConfinement)
#include "tst_XcbConfinement.moc"
