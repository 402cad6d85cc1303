/*
 * Serves pixel and pointer reads on a Wayland desktop from the shared monitors' streams, and turns
 * the portal session's stage into hints for the user. Start and Retry reset the bookkeeping and
 * start the session; once it runs, its PipeWire descriptor and stream list go to the frame reader.
 * Reads then take the newest frames and record the pixels they returned, so that a later poll can
 * tell whether a new frame changed them. Lost streams are reported on PipeWire's thread and
 * handled on this object's thread, where a generation count drops reports from earlier streams.
 */
#include "PortalPlatform.h"
#include <QMetaObject>
#include <algorithm>
#include <cstring>

namespace {
// State() shows the notice about a refused arrow key until this many milliseconds have passed
// since the latest refusal.
constexpr qint64 kNudgeNoticeMs = 3000;

TPlatformState Problem(const QString& hint, const QString& detail, bool retry)
{
    return {hint, detail, true, retry};
}

TPlatformState Step(const QString& hint, const QString& detail)
{
    return {hint, detail, false, false};
}

const QString kBackends = QStringLiteral("xdg-desktop-portal-gnome or xdg-desktop-portal-kde");
}  // namespace

TPortalPlatform::TPortalPlatform(QObject* parent) : QObject(parent)
{
    connect(&session, &TPortalSession::StageChanged, this, &TPortalPlatform::SessionChanged);
    // The store is looked up when the signal fires, so the one handed to Start later is used; with
    // an empty Write the token is not saved.
    connect(&session, &TPortalSession::RestoreTokenChanged, this, [this] {
        if (tokens.Write) tokens.Write(session.RestoreToken());
    });
    frames.OnLost = [this](const QString& reason) {
        // On PipeWire's thread: the rest happens on ours, unless those streams are gone by then.
        const unsigned gen = streamGeneration.load();
        // The generation is compared again when the queued call runs: a loss noted at generation 4
        // is dropped if Retry has raised it to 5 meanwhile.
        QMetaObject::invokeMethod(
            this, [this, gen, reason] { if (gen == streamGeneration.load()) StreamsLost(reason); }, Qt::QueuedConnection);
    };
}

TPortalPlatform::~TPortalPlatform()
{
    // The stream thread stops before anything it calls back into goes away.
    frames.Close();
}

void TPortalPlatform::Start(const TRestoreTokenStore& Tokens, const std::function<QString()>& ParentWindow)
{
    // Both callbacks are kept because each Retry() uses them again.
    tokens = Tokens;
    parentWindow = ParentWindow;
    started = true;
    Retry();
}

void TPortalPlatform::Retry()
{
    // Raised before the streams close, so that a loss already queued from them cannot end the new
    // attempt.
    ++streamGeneration;
    frames.Close();
    // State() looks at this before the session's stage, so an old reason left here would hide the
    // new attempt.
    lostReason.clear();
    pointerKnown = false;
    pictureMissing = false;
    served.clear();
    // The token is read again on each attempt, so one saved during the previous session is used.
    // The session closes its old state itself.
    session.Start(tokens.Read ? tokens.Read() : QString(), parentWindow);
}

void TPortalPlatform::SessionChanged()
{
    if (session.Stage() != TPortalSession::TStage::psRunning) {
        frames.Close();
        return;
    }
    // StageChanged also comes while the session runs, when pointer moves are refused. Open streams
    // must stay as they are then, since the descriptor has already been taken and a second take
    // gives -1.
    if (frames.IsOpen()) return;
    ++streamGeneration;
    // Noted before opening, so that StreamsLost can tell whether a frame came in between.
    framesAtOpen = frames.FrameSerial();
    if (!frames.Open(session.TakePipeWireFd(), session.Streams())) StreamsLost(frames.Error());
}

void TPortalPlatform::StreamsLost(const QString& reason)
{
    ++streamGeneration;
    // With serial 120 at opening and still 120 now, no picture ever came; at 121 or more, sharing
    // worked and then ended. State() words the two cases differently.
    lostBeforeFrames = frames.FrameSerial() == framesAtOpen;
    // An empty lostReason means no loss to State(), so a loss without a reason gets a text.
    lostReason = reason.isEmpty() ? QString("the screen stream stopped") : reason;
    frames.Close();
    // This puts the session back to idle without emitting StageChanged, so SessionChanged does not
    // run; State() explains the loss through lostReason.
    session.Close();
}

// The checks go from the most to the least serious: a loss first, since the session is idle by
// then and knows no reason, then the stage, then what is still lacking while it runs. An empty
// state means there is nothing to report.
TPlatformState TPortalPlatform::State() const
{
    using S = TPortalSession::TStage;
    if (!lostReason.isEmpty()) {
        if (lostBeforeFrames)
            return Problem("No picture from the desktop. Click here to try again",
                           "The desktop agreed to share the screen, but no picture arrived: " + lostReason + ".", true);
        return Problem("Screen sharing ended. Click here to start again",
                       "The desktop stopped sharing the screen (" + lostReason + "). Click the hint line to ask again.", true);
    }
    switch (session.Stage()) {
    case S::psIdle:
        if (!started) return Step("Starting screen sharing", "Tintoral has not asked the desktop yet.");
        return Problem("Screen sharing ended. Click here to start again", "The desktop closed the screen sharing.", true);
    case S::psAsking:
        return Step("Asking the desktop to share the screen", "Waiting for the desktop portal to answer.");
    case S::psWaiting:
        return Step("Allow screen sharing in the desktop's dialog",
                    "On Wayland, Tintoral sees the screen only once you share it: choose every monitor in the "
                    "desktop's dialog and allow it. The desktop remembers the choice.");
    case S::psNoSessionBus:
        return Problem("No session bus: no live sampling",
                       "Tintoral reaches the desktop's screen sharing over the D-Bus session bus, which this "
                       "session lacks. Start Tintoral from within the desktop session.", false);
    case S::psNoPortal:
        return Problem("Install xdg-desktop-portal for live sampling",
                       "On Wayland, Tintoral reads the screen through the desktop portal, which does not answer. "
                       "Install xdg-desktop-portal with your desktop's backend (" + kBackends + "), then click the hint line.",
                       true);
    case S::psNoScreenCast:
        return Problem("This desktop's portal cannot share the screen",
                       "The desktop portal offers no monitor sharing. Install your desktop's portal backend (" + kBackends +
                           "), log in again and click the hint line.", true);
    case S::psNoPointer:
        return Problem("No pointer from this desktop: no live sampling",
                       "This desktop shares the screen without the pointer's position, so Tintoral cannot tell which "
                       "pixel is under it (wlroots desktops such as sway do this). Live sampling works on GNOME and "
                       "KDE Plasma. Chips, mixer and palettes work here as well.", false);
    case S::psRefused:
        return Problem("Screen sharing refused. Click here to ask again",
                       "Without screen sharing Tintoral cannot see the screen. Click the hint line to ask again.", true);
    case S::psFailed:
        return Problem("Screen sharing failed. Click here to try again",
                       "The desktop portal reported: " + session.Error() + ".", true);
    case S::psEnded:
        return Problem("Screen sharing ended. Click here to start again",
                       "The desktop stopped sharing the screen. Click the hint line to ask again.", true);
    case S::psRunning:
        break;
    }
    if (pictureMissing)
        return Step("Waiting for the desktop's picture", "The desktop has not yet sent a picture of this monitor.");
    if (!pointerKnown)
        return Step("Move the pointer over a shared screen",
                    "The desktop reports the pointer only while it is over a monitor you shared.");
    // The timer is invalid until the first refused move.
    if (nudgeRefused.isValid() && nudgeRefused.elapsed() < kNudgeNoticeMs)
        return Problem("The arrow keys cannot move the pointer here",
                    "This desktop's portal does not let Tintoral move the pointer (no remote-desktop interface, "
                    "or it was refused), so the arrow keys do not nudge it.", false);
    return {};
}

bool TPortalPlatform::GetPointerPos(QPoint& pos)
{
    if (session.Stage() != TPortalSession::TStage::psRunning || !frames.IsOpen()) {
        // Cleared before State() is asked for the error text, because it reads these flags.
        pointerKnown = false;
        pictureMissing = false;
        error = State().Detail;
        return false;
    }
    std::optional<QPoint> pointer;
    pictureMissing = false;
    frames.Read([&](std::span<const TFrameView> views, std::optional<QPoint> p) {
        pointer = p;
        // A monitor without a picture (none yet, or its stream is going) gives no sample at all,
        // rather than one of unreadable pixels.
        pictureMissing = p && std::none_of(views.begin(), views.end(),
                                           [&](const TFrameView& v) { return v.HasPixels() && v.Desktop.contains(*p); });
    });
    pointerKnown = pointer.has_value();
    if (!pointer || pictureMissing) {
        error = pointer ? "no picture of that monitor yet" : "the pointer is not over a shared monitor";
        return false;
    }
    // SetPointerPos measures its relative moves from this point.
    pos = lastPointer = *pointer;
    return true;
}

bool TPortalPlatform::SetPointerPos(QPoint pos)
{
    if (!pointerKnown || !session.CanMovePointer()) {
        nudgeRefused.start();
        error = "this desktop does not let Tintoral move the pointer";
        return false;
    }
    // The portal is sent an offset, not a position: from (100, 200) to (101, 200) it gets (1, 0).
    session.MovePointerBy(QPointF(pos - lastPointer));
    // The target counts as reached, so another move before the next pointer read is measured from
    // there and does not repeat this one.
    lastPointer = pos;
    return true;
}

void TPortalPlatform::Served(const QRect& rect, const QImage& pixels)
{
    // The first read after a TakeScreenChange starts a new record, and later reads add to it.
    if (servedStale) {
        served.clear();
        servedStale = false;
    }
    TServed s;
    s.Rect = rect;
    // Rows are packed without gaps, whatever the image's stride: a 5 by 3 rectangle takes 15
    // values, and row 2 starts at index 10.
    s.Pixels.resize(std::size_t(rect.width()) * std::size_t(rect.height()));
    for (int y = 0; y < rect.height(); ++y)
        std::memcpy(s.Pixels.data() + std::size_t(y) * std::size_t(rect.width()), pixels.constScanLine(y), std::size_t(rect.width()) * 4);
    served.push_back(std::move(s));
}

bool TPortalPlatform::CopyRect(const QRect& rect, QImage& image)
{
    if (!frames.IsOpen()) {
        if (image.size() != rect.size() || image.format() != QImage::Format_RGB32) image = QImage(rect.size(), QImage::Format_RGB32);
        image.fill(0xFFFFFFFFu);
        return false;
    }
    frames.Read([&](std::span<const TFrameView> views, std::optional<QPoint>) { CopyFrameRect(views, rect, image); });
    if (!rect.isEmpty()) Served(rect, image);
    return true;
}

TColor TPortalPlatform::GetPixel(QPoint pos)
{
    if (!frames.IsOpen()) return 0xFFFFFFFFu;
    TColor c = 0xFFFFFFFFu;
    frames.Read([&](std::span<const TFrameView> views, std::optional<QPoint>) { c = FramePixel(views, pos); });
    QImage one(1, 1, QImage::Format_RGB32);
    // The record must have the form CopyFrameRect writes for the same pixel, or the comparison in
    // TakeScreenChange would report a change that is none. So a color is converted, and the value
    // for no pixel is kept.
    one.setPixel(0, 0, c == 0xFFFFFFFFu ? c : ColorToRGB32(c));
    Served(QRect(pos, QSize(1, 1)), one);
    return c;
}

bool TPortalPlatform::TakeScreenChange()
{
    // The record itself stays until the next read, so polls with no read in between still compare
    // against it.
    servedStale = true;
    const std::uint64_t serial = frames.FrameSerial();
    // Without a new frame nothing can have changed, and the pixel comparison is spared.
    if (serial == seenFrame) return false;
    seenFrame = serial;
    bool changed = false;
    frames.Read([&](std::span<const TFrameView> views, std::optional<QPoint>) {
        for (const TServed& s : served) {
            // The same rectangles are copied from the newest frames and compared row by row, up to
            // the first difference. With nothing recorded, the answer is false.
            CopyFrameRect(views, s.Rect, probe);
            for (int y = 0; y < s.Rect.height() && !changed; ++y)
                changed = std::memcmp(probe.constScanLine(y), s.Pixels.data() + std::size_t(y) * std::size_t(s.Rect.width()),
                                      std::size_t(s.Rect.width()) * 4) != 0;
            if (changed) break;
        }
    });
    return changed;
}

bool TPortalPlatform::ConfinePointer(const QRect&)
{
    error = "a Wayland desktop does not let a program confine the pointer";
    return false;
}

void TPortalPlatform::ReleasePointer() {}
