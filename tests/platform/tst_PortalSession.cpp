#include "PortalPlatform.h"
#include <QDBusConnection>
#include <QSignalSpy>
#include <QtTest>

// Runs twice: on a private session bus that has no desktop portal, and with no session bus at all.
class tst_PortalSession : public QObject {
    Q_OBJECT
private slots:
    void missingPieceShowsAsAStateWithWhatToDo();
};

void tst_PortalSession::missingPieceShowsAsAStateWithWhatToDo()
{
    const bool bus = QDBusConnection::sessionBus().isConnected();
    TPortalPlatform platform;
    QCOMPARE(platform.State().Hint, QString("Starting screen sharing"));
    QSignalSpy changed(&platform.Session(), &TPortalSession::StageChanged);
    platform.Start({}, [] { return QString(); });
    const auto expected = bus ? TPortalSession::TStage::psNoPortal : TPortalSession::TStage::psNoSessionBus;
    QTRY_COMPARE(platform.Session().Stage(), expected);

    const TPlatformState state = platform.State();
    QVERIFY(state.Problem);
    QCOMPARE(state.CanRetry, bus);  // installing the portal helps; a missing bus needs another start
    QCOMPARE(state.Hint, bus ? QString("Install xdg-desktop-portal for live sampling") : QString("No session bus: no live sampling"));
    QVERIFY(state.Detail.contains(bus ? "xdg-desktop-portal" : "session bus"));
    QPoint p;
    QVERIFY(!platform.GetPointerPos(p));
    QCOMPARE(platform.LastError(), state.Detail);
    QImage block;
    QVERIFY(!platform.CopyRect(QRect(0, 0, 3, 2), block));
    QCOMPARE(block.pixel(2, 1), 0xFFFFFFFFu);
    QCOMPARE(platform.GetPixel(QPoint(1, 1)), 0xFFFFFFFFu);
    QVERIFY(!platform.SetPointerPos(QPoint(5, 5)));
    QVERIFY(!platform.TakeScreenChange());

    if (!bus) return;
    changed.clear();
    platform.Retry();
    QTRY_COMPARE(platform.Session().Stage(), TPortalSession::TStage::psNoPortal);
    QVERIFY(changed.count() >= 2);  // asked again, and said so
}

QTEST_GUILESS_MAIN(tst_PortalSession)
#include "tst_PortalSession.moc"
