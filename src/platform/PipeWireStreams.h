#pragma once
// The monitors' screen-cast streams, received with PipeWire on a thread of its own. Each stream
// keeps the newest buffer that carries pixels (one buffer held back from the compositor, so no
// copy is made) and the newest pointer position from its cursor metadata. Readers on other threads
// see both under one lock, held only while they read; the stream thread never waits for them
// longer than that.
#include "FrameSampler.h"
#include <QPoint>
#include <QRect>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

struct pw_thread_loop;
struct pw_context;
struct pw_core;

struct TCastStream {
    std::uint32_t Node = 0;  // the PipeWire node the desktop named
    QRect Desktop;           // where its monitor lies on the desktop
};

class TPipeWireStreams {
public:
    TPipeWireStreams();
    ~TPipeWireStreams();
    TPipeWireStreams(const TPipeWireStreams&) = delete;
    TPipeWireStreams& operator=(const TPipeWireStreams&) = delete;

    // Connects through fd (taken over, closed on failure too) and starts one stream per entry.
    // False with Error() set when PipeWire cannot be reached.
    bool Open(int fd, const std::vector<TCastStream>& specs);
    void Close();
    bool IsOpen() const { return loop != nullptr; }
    QString Error() const;

    // Called on the stream thread, once, when the connection or a stream fails or ends.
    std::function<void(const QString& reason)> OnLost;

    // Runs read with the latest frames and the pointer under the lock. Frames without pixels yet
    // are included (HasPixels() false); pointer is empty while no stream shows the pointer.
    void Read(const std::function<void(std::span<const TFrameView> frames, std::optional<QPoint> pointer)>& read) const;

    // Counts the buffers with pixels received so far; a change means a new frame arrived.
    std::uint64_t FrameSerial() const { return frameSerial.load(std::memory_order_acquire); }
    // Counts pointer updates, the cursor-only ones included.
    std::uint64_t PointerSerial() const { return pointerSerial.load(std::memory_order_acquire); }
    // When the newest buffer with pixels arrived, in steady-clock nanoseconds.
    std::int64_t LastFrameAt() const { return lastFrameAt.load(std::memory_order_acquire); }

    struct TSlot;
    struct TCoreHook;

private:
    friend struct TSlot;
    void Lost(const QString& reason);
    void SetError(const QString& reason);

    pw_thread_loop* loop = nullptr;
    pw_context* context = nullptr;
    pw_core* core = nullptr;
    std::vector<std::unique_ptr<TSlot>> streams;
    std::unique_ptr<TCoreHook> coreHook;

    mutable std::mutex lock;  // guards the streams' held buffers, views and cursors, and error
    mutable std::vector<TFrameView> views;  // Read's scratch, kept to spare an allocation per read
    QString error;
    std::atomic<std::uint64_t> frameSerial{0};
    std::atomic<std::uint64_t> pointerSerial{0};
    std::atomic<std::int64_t> lastFrameAt{0};
    std::uint64_t cursorClock = 0;  // orders cursor updates across streams (under lock)
    std::atomic<bool> lostReported{false};
};
