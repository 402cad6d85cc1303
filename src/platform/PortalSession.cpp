/*
 * Leads the D-Bus dialogue with the desktop portal, from reading its offer to a PipeWire
 * descriptor for the shared monitors. Each step starts from the answer to the one before: create a
 * session, select devices if it is combined, select sources, start, open PipeWire. Request sends
 * the session steps, and OnResponse finds the waiting callback by the object path of the signal.
 * Close raises a generation count, and answers from an earlier generation are dropped. Where the
 * plan has a separate pointer session, the first pointer move opens it, and moves add up until it
 * is ready.
 */
#include "PortalSession.h"
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusUnixFileDescriptor>
#include <unistd.h>

namespace {
const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kScreenCast = QStringLiteral("org.freedesktop.portal.ScreenCast");
const QString kRemoteDesktop = QStringLiteral("org.freedesktop.portal.RemoteDesktop");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");
const QString kSession = QStringLiteral("org.freedesktop.portal.Session");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
// A bit to test with &, as the portal reports granted devices as a sum: 3 is keyboard and pointer.
constexpr unsigned kPointerDevice = 2;
// The response code for a dialog the user dismissed; StartCast reports it as a refusal, not a
// failure.
constexpr unsigned kCancelled = 1;

// A structure inside a variant arrives as an undecoded QDBusArgument and has to be read field by
// field. A missing property does not convert and gives the fallback.
QPoint ReadPair(const QVariant& v, QPoint fallback)
{
    if (!v.canConvert<QDBusArgument>()) return fallback;
    const QDBusArgument arg = v.value<QDBusArgument>();
    int a = 0, b = 0;
    arg.beginStructure();
    arg >> a >> b;
    arg.endStructure();
    return {a, b};
}

// Reads an array of structures, each a PipeWire node id and a property map. Node 42 with position
// (1920, 0) and size (2560, 1440) becomes a rectangle covering x from 1920 to 4479. Without a size
// the rectangle is empty; a value of another type gives no streams.
std::vector<TCastStream> ReadStreams(const QVariant& v)
{
    std::vector<TCastStream> out;
    if (!v.canConvert<QDBusArgument>()) return out;
    const QDBusArgument arg = v.value<QDBusArgument>();
    arg.beginArray();
    while (!arg.atEnd()) {
        unsigned node = 0;
        QVariantMap props;
        arg.beginStructure();
        arg >> node >> props;
        arg.endStructure();
        const QPoint pos = ReadPair(props.value("position"), {0, 0});
        const QPoint size = ReadPair(props.value("size"), {0, 0});
        out.push_back({node, QRect(pos, QSize(size.x(), size.y()))});
    }
    arg.endArray();
    return out;
}
}  // namespace

TPortalSession::TPortalSession(QObject* parent) : QObject(parent) {}

TPortalSession::~TPortalSession()
{
    Close();
}

void TPortalSession::SetStage(TStage value, const QString& why)
{
    error = why;
    // The same stage again is no news unless it brings a reason, so a repeated failure with a
    // message is still reported.
    if (value == stage && why.isEmpty()) return;
    stage = value;
    emit StageChanged();
}

void TPortalSession::Start(const QString& Token, const std::function<QString()>& ParentWindow)
{
    // Also raises the generation, so late answers to a previous attempt cannot disturb this one.
    Close();
    token = Token;
    parentWindow = ParentWindow;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        SetStage(TStage::psNoSessionBus, bus.lastError().message());
        return;
    }
    // The portal builds its object paths from the caller's unique bus name, without the colon and
    // with dots as underscores: ":1.42" becomes "1_42".
    sender = bus.baseService().mid(1).replace('.', '_');
    SetStage(TStage::psAsking);
    ReadOffer();
}

void TPortalSession::ReadOffer()
{
    offer = TPortalOffer();
    // One for each interface asked below; the plan is made when both have answered, in whichever
    // order.
    pendingOffers = 2;
    const unsigned gen = generation;
    for (const QString& iface : {kScreenCast, kRemoteDesktop}) {
        QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kProperties, "GetAll");
        call.setArguments({iface});
        auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, gen, iface](QDBusPendingCallWatcher* w) {
            w->deleteLater();
            // An answer to an earlier Start would otherwise count down the new attempt's
            // pendingOffers.
            if (gen != generation) return;
            QDBusPendingReply<QVariantMap> reply = *w;
            // Errors other than the three below mean that this interface is not offered: its
            // fields keep their defaults and the countdown goes on.
            if (reply.isError()) {
                // Without a portal service there is nothing more to ask; one that does not answer may later.
                const QDBusError::ErrorType type = reply.error().type();
                if (type == QDBusError::ServiceUnknown || type == QDBusError::NoReply || type == QDBusError::Timeout) {
                    // Drops the other interface's answer too, so that it cannot replace the stage
                    // set here or go on to plan a session.
                    ++generation;
                    if (type == QDBusError::ServiceUnknown) SetStage(TStage::psNoPortal, reply.error().message());
                    else SetStage(TStage::psFailed, reply.error().message());
                    return;
                }
            } else if (iface == kScreenCast) {
                const QVariantMap p = reply.value();
                offer.ScreenCast = true;
                offer.ScreenCastVersion = p.value("version").toUInt();
                offer.SourceTypes = p.value("AvailableSourceTypes").toUInt();
                offer.CursorModes = p.value("AvailableCursorModes").toUInt();
            } else {
                const QVariantMap p = reply.value();
                offer.RemoteDesktop = true;
                offer.RemoteDesktopVersion = p.value("version").toUInt();
                offer.DeviceTypes = p.value("AvailableDeviceTypes").toUInt();
            }
            if (--pendingOffers == 0) OfferRead();
        });
    }
}

void TPortalSession::OfferRead()
{
    plan = PlanPortalSession(offer, token);
    switch (plan.Lack) {
    case TPortalLack::plScreenCast: SetStage(TStage::psNoScreenCast); return;
    case TPortalLack::plPointer: SetStage(TStage::psNoPointer); return;
    case TPortalLack::plNone: break;
    }
    CreateCastSession();
}

// Adds the session token to options and returns the path the portal should derive from it. With
// sender "1_42" and counter 7 the path ends in "1_42/tintoral7".
QString TPortalSession::NewSession(QVariantMap& options)
{
    const QString handle = QString("tintoral%1").arg(++counter);
    options.insert("session_handle_token", handle);
    return QString("/org/freedesktop/portal/desktop/session/%1/%2").arg(sender, handle);
}

void TPortalSession::CreateCastSession()
{
    QVariantMap options;
    // A combined session has to be created by the remote-desktop interface; sources are then
    // selected on it through ScreenCast.
    const QString iface = plan.Combined ? kRemoteDesktop : kScreenCast;
    const QString predicted = NewSession(options);
    Request(iface, "CreateSession", {}, options, [this, predicted](unsigned code, const QVariantMap& results, const QString& err) {
        if (code != 0) return Fail(err.isEmpty() ? QString("the portal refused to open a session") : err);
        cast.Path = results.value("session_handle").toString();
        // The predicted path stands in when the answer names no session.
        if (cast.Path.isEmpty()) cast.Path = predicted;
        cast.Open = true;
        // Subscribed before the next step, so that a session closed by the desktop during the
        // dialogue is noticed as well.
        QDBusConnection::sessionBus().connect(kService, cast.Path, kSession, "Closed", this, SLOT(OnSessionClosed(QDBusMessage)));
        if (!plan.Combined) return SelectSources();
        Request(kRemoteDesktop, "SelectDevices", {QVariant::fromValue(QDBusObjectPath(cast.Path))}, plan.DeviceOptions,
                [this](unsigned code, const QVariantMap&, const QString& err) {
                    if (code != 0) return Fail(err.isEmpty() ? QString("the portal refused the pointer") : err);
                    SelectSources();
                });
    });
}

void TPortalSession::SelectSources()
{
    Request(kScreenCast, "SelectSources", {QVariant::fromValue(QDBusObjectPath(cast.Path))}, plan.SourceOptions,
            [this](unsigned code, const QVariantMap&, const QString& err) {
                if (code != 0) return Fail(err.isEmpty() ? QString("the portal refused to share the monitors") : err);
                StartCast();
            });
}

void TPortalSession::StartCast()
{
    // Set before the request goes out, since the desktop may show its dialog from then on.
    SetStage(TStage::psWaiting);
    const QString parent = parentWindow ? parentWindow() : QString();
    // Start goes to the interface that created the session. The parent window is asked for now,
    // not at the beginning, so its current name is used.
    Request(plan.Combined ? kRemoteDesktop : kScreenCast, "Start", {QVariant::fromValue(QDBusObjectPath(cast.Path)), parent}, {},
            [this](unsigned code, const QVariantMap& results, const QString& err) {
                if (code == kCancelled) {
                    // A dismissed dialog closes the session here instead of through Fail, which
                    // would show it as an error.
                    CloseSession(cast);
                    return SetStage(TStage::psRefused);
                }
                if (code != 0) return Fail(err.isEmpty() ? QString("the desktop could not start sharing the screen") : err);
                CastStarted(results);
            });
}

void TPortalSession::CastStarted(const QVariantMap& results)
{
    streams = ReadStreams(results.value("streams"));
    // An answer that reports success but lists no streams is treated as a failure.
    if (streams.empty()) return Fail("the desktop shared no monitor");
    restoreToken = results.value("restore_token").toString();
    // A changed token has to be saved, as the portal's restore tokens serve once. If the portal
    // sends none, the empty string replaces the saved token too.
    if (restoreToken != token) {
        token = restoreToken;
        emit RestoreTokenChanged();
    }
    if (plan.Combined) {
        // Both handles now name one session, so closing has to compare their paths first, as
        // Close() does.
        pointerSession = cast;
        // The desktop may grant the screen without the pointer; sharing then goes on, and pointer
        // moves are refused.
        pointer = (results.value("devices").toUInt() & kPointerDevice) ? TPointerState::ptReady : TPointerState::ptRefused;
    }
    OpenPipeWire();
}

void TPortalSession::OpenPipeWire()
{
    // This method answers directly with a descriptor and has no Response signal, so it does not go
    // through Request.
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kScreenCast, "OpenPipeWireRemote");
    call.setArguments({QVariant::fromValue(QDBusObjectPath(cast.Path)), QVariantMap()});
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    const unsigned gen = generation;
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, gen](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        if (gen != generation) return;
        QDBusPendingReply<QDBusUnixFileDescriptor> reply = *w;
        if (reply.isError() || !reply.value().isValid()) return Fail("the portal gave no screen stream: " + reply.error().message());
        // The reply closes its own descriptor when it is destroyed, so a duplicate is kept.
        pipeWireFd = ::dup(reply.value().fileDescriptor());
        if (pipeWireFd < 0) return Fail("the portal gave no screen stream");
        // Set last, because listeners take the descriptor as soon as they hear of this stage.
        SetStage(TStage::psRunning);
    });
}

// The caller owns the descriptor from here on. A second call gives -1, and Close() no longer
// closes it.
int TPortalSession::TakePipeWireFd()
{
    const int fd = pipeWireFd;
    pipeWireFd = -1;
    return fd;
}

bool TPortalSession::CanMovePointer() const
{
    if (pointer == TPointerState::ptRefused) return false;
    if (plan.Combined) return pointer == TPointerState::ptReady;
    // True even before the separate session exists, since the first move is what opens it.
    return plan.PointerSession;
}

void TPortalSession::MovePointerBy(QPointF delta)
{
    if (!CanMovePointer()) return;
    // Moves made while the session is starting add up: (1, 0) twice is later sent as a single (2,
    // 0).
    pendingMove += delta;
    if (pointer == TPointerState::ptReady) return FlushPointerMoves();
    // In the ptStarting state neither branch runs, and the move just waits in pendingMove.
    if (pointer == TPointerState::ptNone) StartPointerSession();
}

void TPortalSession::FlushPointerMoves()
{
    // Moves that cancel out, such as one step right and one left, send nothing.
    if (pendingMove.isNull() || pointerSession.Path.isEmpty()) return;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kRemoteDesktop, "NotifyPointerMotion");
    call.setArguments({QVariant::fromValue(QDBusObjectPath(pointerSession.Path)), QVariantMap(), pendingMove.x(), pendingMove.y()});
    // No reply is awaited, so a key press does not wait for the portal.
    QDBusConnection::sessionBus().call(call, QDBus::NoBlock);
    pendingMove = QPointF();
}

void TPortalSession::StartPointerSession()
{
    // Set before any answer, so that further moves do not open another session.
    pointer = TPointerState::ptStarting;
    QVariantMap options;
    const QString predicted = NewSession(options);
    // Shared by all three steps below. The screen cast goes on; StageChanged is emitted by hand
    // because the stage itself stays the same, and the ptRefused state keeps later moves from
    // asking again.
    auto refused = [this] {
        CloseSession(pointerSession);
        pointer = TPointerState::ptRefused;
        pendingMove = QPointF();
        emit StageChanged();
    };
    Request(kRemoteDesktop, "CreateSession", {}, options, [this, predicted, refused](unsigned code, const QVariantMap& results, const QString&) {
        if (code != 0) return refused();
        pointerSession.Path = results.value("session_handle").toString();
        if (pointerSession.Path.isEmpty()) pointerSession.Path = predicted;
        pointerSession.Open = true;
        QDBusConnection::sessionBus().connect(kService, pointerSession.Path, kSession, "Closed", this, SLOT(OnSessionClosed(QDBusMessage)));
        const QVariant session = QVariant::fromValue(QDBusObjectPath(pointerSession.Path));
        Request(kRemoteDesktop, "SelectDevices", {session}, plan.DeviceOptions, [this, session, refused](unsigned code, const QVariantMap&, const QString&) {
            if (code != 0) return refused();
            const QString parent = parentWindow ? parentWindow() : QString();
            Request(kRemoteDesktop, "Start", {session, parent}, {}, [this, refused](unsigned code, const QVariantMap& results, const QString&) {
                // Starting may succeed without the pointer among the granted devices, which is as
                // good as a refusal here.
                if (code != 0 || !(results.value("devices").toUInt() & kPointerDevice)) return refused();
                pointer = TPointerState::ptReady;
                FlushPointerMoves();
            });
        });
    });
}

// A portal method returns just the path of a request object; the outcome comes later as that
// object's Response signal. The callback therefore waits in pending under that path, and gets code
// 0 on success, or another code with perhaps an error text.
void TPortalSession::Request(const QString& interface, const QString& method, const QVariantList& args, QVariantMap options, TDone done)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QString handle = QString("tintoral%1").arg(++counter);
    options.insert("handle_token", handle);
    // Listening before the call, so that an answer that comes at once is not missed.
    const QString path = QString("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, handle);
    bus.connect(kService, path, kRequest, "Response", this, SLOT(OnResponse(QDBusMessage)));
    // The generation is kept with the callback, so that an answer arriving after Close() or a new
    // Start is not acted on.
    pending[path] = {generation, std::move(done)};
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, interface, method);
    call.setArguments(args + QVariantList{options});
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, path](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        auto it = pending.find(path);
        // The Response can be handled before the method's own reply arrives, and its entry is gone
        // by then.
        if (it == pending.end()) return;
        QDBusPendingReply<QDBusObjectPath> reply = *w;
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (reply.isError()) {
            bus.disconnect(kService, path, kRequest, "Response", this, SLOT(OnResponse(QDBusMessage)));
            auto [gen, callback] = std::move(it->second);
            pending.erase(it);
            // Code 2 stands for a failed call: it is neither 0 nor kCancelled, so callbacks do not
            // take it for a dismissed dialog.
            if (gen == generation) callback(2, {}, reply.error().message());
            return;
        }
        // Portals before version 0.9 chose the handle themselves.
        const QString actual = reply.value().path();
        if (actual != path && !actual.isEmpty()) {
            bus.disconnect(kService, path, kRequest, "Response", this, SLOT(OnResponse(QDBusMessage)));
            bus.connect(kService, actual, kRequest, "Response", this, SLOT(OnResponse(QDBusMessage)));
            // The entry moves to the path the portal chose, since OnResponse looks it up by the
            // path in the signal.
            pending[actual] = std::move(it->second);
            pending.erase(path);
        }
    });
}

void TPortalSession::OnResponse(const QDBusMessage& message)
{
    auto it = pending.find(message.path());
    if (it == pending.end()) return;
    QDBusConnection::sessionBus().disconnect(kService, message.path(), kRequest, "Response", this, SLOT(OnResponse(QDBusMessage)));
    auto [gen, callback] = std::move(it->second);
    // Taken out before the callback runs, because the callback usually sends the next request and
    // so changes pending.
    pending.erase(it);
    if (gen != generation) return;
    const QList<QVariant> args = message.arguments();
    // A response without arguments counts as a failure.
    const unsigned code = args.size() > 0 ? args[0].toUInt() : 2;
    QVariantMap results;
    if (args.size() > 1) results = qdbus_cast<QVariantMap>(args[1]);
    callback(code, results, QString());
}

void TPortalSession::OnSessionClosed(const QDBusMessage& message)
{
    const QString path = message.path();
    // A combined session has the same path in both handles and is left to the branch below. For a
    // separate one, sharing goes on, and ptNone lets the next move open a new session.
    if (path == pointerSession.Path && path != cast.Path) {
        CloseSession(pointerSession);
        pointer = TPointerState::ptNone;
        return;
    }
    if (path != cast.Path) return;
    // The portal has already closed the session, so CloseSession must not send it a Close call.
    cast.Open = false;
    CloseSession(cast);
    if (plan.Combined) {
        // Just cleared, not closed, since it names the session that is gone.
        pointerSession = TSessionHandle();
        pointer = TPointerState::ptNone;
    }
    streams.clear();
    if (stage == TStage::psRunning || stage == TStage::psWaiting) SetStage(TStage::psEnded);
}

void TPortalSession::Fail(const QString& why)
{
    CloseSession(cast);
    SetStage(TStage::psFailed, why);
}

// Works on the caller's handle and leaves it empty, so a second call does nothing.
void TPortalSession::CloseSession(TSessionHandle& session)
{
    if (session.Path.isEmpty()) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Disconnected before the Close call, so that our own closing does not come back as the
    // desktop ending the session.
    bus.disconnect(kService, session.Path, kSession, "Closed", this, SLOT(OnSessionClosed(QDBusMessage)));
    if (session.Open) bus.call(QDBusMessage::createMethodCall(kService, session.Path, kSession, "Close"), QDBus::NoBlock);
    session = TSessionHandle();
}

void TPortalSession::Close()
{
    // Callbacks still on their way carry the old number and return without acting.
    ++generation;
    QDBusConnection bus = QDBusConnection::sessionBus();
    for (const auto& [path, entry] : pending)
        bus.disconnect(kService, path, kRequest, "Response", this, SLOT(OnResponse(QDBusMessage)));
    pending.clear();
    // Compared before CloseSession empties cast; otherwise a shared session would look like a
    // separate one and be closed twice.
    const bool combined = pointerSession.Path == cast.Path;
    CloseSession(cast);
    if (combined) pointerSession = TSessionHandle();
    else CloseSession(pointerSession);
    pointer = TPointerState::ptNone;
    pendingMove = QPointF();
    streams.clear();
    // A descriptor that nobody has taken is still ours to close.
    if (pipeWireFd >= 0) ::close(pipeWireFd);
    pipeWireFd = -1;
    // Set directly, without StageChanged: whoever calls Close() knows of it, and Start reports its
    // own stage right after.
    stage = TStage::psIdle;
    error.clear();
}
