#pragma once
// The screen of a Wayland desktop, as its portal shares it: the monitors' frames from PipeWire, the
// pointer from the streams' cursor metadata, pointer moves through the remote-desktop interface.
// Nothing here blocks: the portal answers through the event loop, the frames arrive on PipeWire's
// thread, and reads take the newest frame of each monitor under a short lock. Confinement has no
// counterpart for a global pointer on Wayland and is skipped.
#include "PipeWireStreams.h"
#include "PortalSession.h"
#include "ScreenPlatform.h"
#include <QElapsedTimer>
#include <QObject>
#include <atomic>
#include <functional>
#include <vector>

// Where the restore token lives between runs, so that the desktop asks only once.
struct TRestoreTokenStore {
    std::function<QString()> Read;
    std::function<void(const QString&)> Write;
};

class TPortalPlatform : public QObject, public TScreenPlatform {
    Q_OBJECT
public:
    explicit TPortalPlatform(QObject* parent = nullptr);
    ~TPortalPlatform() override;

    // Asks the desktop to share the screen; ParentWindow names the window its dialog belongs to.
    void Start(const TRestoreTokenStore& Tokens, const std::function<QString()>& ParentWindow);

    bool GetPointerPos(QPoint& pos) override;
    bool SetPointerPos(QPoint pos) override;
    bool CopyRect(const QRect& rect, QImage& image) override;
    TColor GetPixel(QPoint pos) override;
    bool ConfinePointer(const QRect& rect) override;
    void ReleasePointer() override;
    QString LastError() const override { return error; }
    TPlatformState State() const override;
    void Retry() override;
    bool TakeScreenChange() override;

    const TPortalSession& Session() const { return session; }
    const TPipeWireStreams& Streams() const { return frames; }

private:
    void SessionChanged();
    void StreamsLost(const QString& reason);
    void Served(const QRect& rect, const QImage& pixels);

    TPortalSession session;
    TPipeWireStreams frames;
    TRestoreTokenStore tokens;
    std::function<QString()> parentWindow;
    bool started = false;
    std::atomic<unsigned> streamGeneration{0};  // losses reported for earlier streams are dropped
    QString lostReason;       // why the streams stopped; empty while they run
    bool lostBeforeFrames = false;
    std::uint64_t framesAtOpen = 0;
    QPoint lastPointer;
    bool pointerKnown = false;
    bool pictureMissing = false;  // the pointer is over a monitor whose picture has not come
    QElapsedTimer nudgeRefused;  // runs for a while after an arrow key could not move the pointer
    QString error;

    // The pixels the last sampling read, to tell whether a new frame changed them.
    struct TServed {
        QRect Rect;
        std::vector<std::uint32_t> Pixels;
    };
    std::vector<TServed> served;
    bool servedStale = false;  // the next read starts a new record
    std::uint64_t seenFrame = 0;
    QImage probe;
};
