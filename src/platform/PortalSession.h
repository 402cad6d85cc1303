#pragma once
// The desktop portal's screen sharing, driven over the session bus without ever blocking: every
// call is asynchronous and answers arrive through the event loop. It reads what the portal offers,
// opens the session the plan names, asks for the monitors with the pointer as metadata, and hands
// over the PipeWire connection and the streams' places on the desktop. Pointer moves go through
// the portal's remote-desktop interface.
#include "PipeWireStreams.h"
#include "PortalPlan.h"
#include <QDBusMessage>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <map>
#include <vector>

class TPortalSession : public QObject {
    Q_OBJECT
public:
    enum class TStage {
        psIdle,
        psAsking,          // reading the offer, creating and setting up the session
        psWaiting,         // the desktop asks the user
        psRunning,         // streams handed over
        psNoSessionBus,    // no session bus to reach a portal on
        psNoPortal,        // nobody answers for the portal
        psNoScreenCast,    // the portal cannot share monitors
        psNoPointer,       // the portal's sharing does not report the pointer
        psRefused,         // the user said no
        psFailed,          // the portal reported an error
        psEnded,           // the desktop closed a running session
    };

    explicit TPortalSession(QObject* parent = nullptr);
    ~TPortalSession() override;

    // Asks for a session. Token restores a remembered one; ParentWindow ("x11:<id>") places the
    // desktop's dialog over the window.
    void Start(const QString& Token, const std::function<QString()>& ParentWindow);
    void Close();

    TStage Stage() const { return stage; }
    QString Error() const { return error; }  // the portal's words for psFailed
    const TPortalOffer& Offer() const { return offer; }

    // While running: the PipeWire connection (taken by the first caller) and the streams.
    int TakePipeWireFd();
    const std::vector<TCastStream>& Streams() const { return streams; }
    // The token the portal gave with the last started session; empty when it gave none.
    QString RestoreToken() const { return restoreToken; }

    // Whether the portal can move the pointer for us at all (false after the user refused).
    bool CanMovePointer() const;
    void MovePointerBy(QPointF delta);

signals:
    void StageChanged();
    void RestoreTokenChanged();

private slots:
    void OnResponse(const QDBusMessage& message);
    void OnSessionClosed(const QDBusMessage& message);

private:
    using TDone = std::function<void(unsigned code, const QVariantMap& results, const QString& error)>;
    struct TSessionHandle {
        QString Path;
        bool Open = false;
    };

    void SetStage(TStage value, const QString& why = QString());
    void ReadOffer();
    void OfferRead();
    void CreateCastSession();
    void SelectSources();
    void StartCast();
    void CastStarted(const QVariantMap& results);
    void OpenPipeWire();
    void StartPointerSession();
    void FlushPointerMoves();
    void Fail(const QString& error);

    // A portal request: calls the method, then waits for the Response signal on its handle.
    void Request(const QString& interface, const QString& method, const QVariantList& args, QVariantMap options, TDone done);
    QString NewSession(QVariantMap& options);  // fills the session token, returns the session's path
    void CloseSession(TSessionHandle& session);

    TStage stage = TStage::psIdle;
    QString error;
    TPortalOffer offer;
    TPortalPlan plan;
    int pendingOffers = 0;
    QString token;
    std::function<QString()> parentWindow;
    unsigned generation = 0;  // answers for an earlier Start are dropped
    unsigned counter = 0;
    QString sender;           // our unique bus name as the portal's object paths spell it
    std::map<QString, std::pair<unsigned, TDone>> pending;  // request handle -> generation, callback

    TSessionHandle cast;      // the session that carries the streams
    std::vector<TCastStream> streams;
    int pipeWireFd = -1;
    QString restoreToken;

    enum class TPointerState { ptNone, ptStarting, ptReady, ptRefused };
    TSessionHandle pointerSession;  // the same session as cast when combined
    TPointerState pointer = TPointerState::ptNone;
    QPointF pendingMove;
};
