/*
 * Receives monitor frames and pointer positions from PipeWire and shows them to readers on other
 * threads. Open starts a loop thread, connects through the descriptor and makes a slot per stream;
 * on that thread ParamChanged settles size and byte order, and Process then keeps the newest
 * pixels and pointer. Read passes the slots' views to a callback. Two locks are at work: the loop
 * lock keeps PipeWire's callbacks apart from Open and Close, and the owner's mutex guards what
 * readers see. Close undoes Open step by step and frees the slots once the thread has ended.
 */
#include "PipeWireStreams.h"
#include <pipewire/pipewire.h>
#include <spa/buffer/meta.h>
#include <spa/param/video/format-utils.h>
#include <spa/pod/builder.h>
#include <spa/utils/result.h>
#include <cerrno>
#include <chrono>
#include <mutex>

namespace {

// The pointer's bitmap rides along with its position; mutter offers room for 384 x 384 and drops
// the metadata altogether when the consumer's range does not reach that far.
constexpr std::uint32_t CursorMetaSize(std::uint32_t w, std::uint32_t h)
{
    // Four bytes per bitmap pixel after the two headers: 64 x 64 adds 16384 bytes.
    return std::uint32_t(sizeof(spa_meta_cursor) + sizeof(spa_meta_bitmap) + w * h * 4);
}

std::optional<TFramePixelOrder> OrderOf(std::uint32_t format)
{
    // Formats with alpha share the order of their x twins, since RGB32At does not read the fourth
    // byte.
    switch (format) {
    case SPA_VIDEO_FORMAT_BGRx: case SPA_VIDEO_FORMAT_BGRA: return TFramePixelOrder::foBGRx;
    case SPA_VIDEO_FORMAT_RGBx: case SPA_VIDEO_FORMAT_RGBA: return TFramePixelOrder::foRGBx;
    case SPA_VIDEO_FORMAT_xRGB: case SPA_VIDEO_FORMAT_ARGB: return TFramePixelOrder::foxRGB;
    case SPA_VIDEO_FORMAT_xBGR: case SPA_VIDEO_FORMAT_ABGR: return TFramePixelOrder::foxBGR;
    default: return std::nullopt;
    }
}

void InitPipeWire()
{
    // Open may run many times and in several objects; initialisation still happens once, even if
    // two threads arrive together.
    static std::once_flag once;
    std::call_once(once, [] { pw_init(nullptr, nullptr); });
}

}  // namespace

// The state of one stream. PipeWire gets its address as callback data, so it must not move while
// the stream lives; the owner's vector holds pointers, and growing it leaves the slots in place.
struct TPipeWireStreams::TSlot {
    TPipeWireStreams* Owner = nullptr;
    TCastStream Spec;
    pw_stream* Stream = nullptr;
    spa_hook Listener{};
    std::optional<TFramePixelOrder> Order;  // stream thread only
    QSize FrameSize;                        // stream thread only
    // Under the owner's lock:
    pw_buffer* Held = nullptr;
    // Data points into the memory of Held, so both have to change under the same lock.
    TFrameView View;
    bool CursorValid = false;
    QPoint Cursor;
    std::uint64_t CursorStamp = 0;

    static void StateChanged(void* data, pw_stream_state old, pw_stream_state state, const char* err);
    static void ParamChanged(void* data, std::uint32_t id, const spa_pod* param);
    static void RemoveBuffer(void* data, pw_buffer* buffer);
    static void Process(void* data);
    // Where the buffer's pixels are, if it carries a whole frame in the negotiated format.
    std::optional<TFrameView> PixelsOf(pw_buffer* buffer) const;
};

// Listens to the connection itself; its callback data is the owner, not a slot.
struct TPipeWireStreams::TCoreHook {
    spa_hook Hook{};
    static void Error(void* data, std::uint32_t id, int seq, int res, const char* message);
};

namespace {
// PipeWire keeps a pointer to this table, so it must outlive the listeners. Handlers left null are
// not called.
const pw_stream_events kStreamEvents = [] {
    pw_stream_events e{};
    e.version = PW_VERSION_STREAM_EVENTS;
    e.state_changed = TPipeWireStreams::TSlot::StateChanged;
    e.param_changed = TPipeWireStreams::TSlot::ParamChanged;
    e.remove_buffer = TPipeWireStreams::TSlot::RemoveBuffer;
    e.process = TPipeWireStreams::TSlot::Process;
    return e;
}();
}  // namespace

void TPipeWireStreams::TCoreHook::Error(void* data, std::uint32_t id, int, int res, const char* message)
{
    // Errors with another id concern a single object, not the connection; a failing stream reports
    // through StateChanged.
    if (id != PW_ID_CORE) return;
    static_cast<TPipeWireStreams*>(data)->Lost(
        QString("PipeWire: %1").arg(message && *message ? QString::fromUtf8(message) : QString::fromUtf8(spa_strerror(res))));
}

namespace {
const pw_core_events kCoreEvents = [] {
    pw_core_events e{};
    e.version = PW_VERSION_CORE_EVENTS;
    e.error = TPipeWireStreams::TCoreHook::Error;
    return e;
}();
}  // namespace

void TPipeWireStreams::TSlot::StateChanged(void* data, pw_stream_state old, pw_stream_state state, const char* err)
{
    auto* slot = static_cast<TSlot*>(data);
    // Unconnected counts as an ending only when it follows another state.
    if (state == PW_STREAM_STATE_ERROR)
        slot->Owner->Lost(QString("the screen stream failed: %1").arg(err ? QString::fromUtf8(err) : QString("no reason given")));
    else if (state == PW_STREAM_STATE_UNCONNECTED && old != PW_STREAM_STATE_UNCONNECTED)
        slot->Owner->Lost("the desktop ended the screen stream");
}

void TPipeWireStreams::TSlot::ParamChanged(void* data, std::uint32_t id, const spa_pod* param)
{
    auto* slot = static_cast<TSlot*>(data);
    // Other parameters arrive through this callback too; only a format that is set matters here.
    if (!param || id != SPA_PARAM_Format) return;
    spa_video_info_raw info{};
    std::uint32_t mediaType = 0, mediaSubtype = 0;
    if (spa_format_parse(param, &mediaType, &mediaSubtype) < 0 || mediaType != SPA_MEDIA_TYPE_video ||
        mediaSubtype != SPA_MEDIA_SUBTYPE_raw || spa_format_video_raw_parse(param, &info) < 0) {
        // Without an order PixelsOf turns down every buffer until a usable format is agreed; an
        // unknown format from OrderOf has the same effect.
        slot->Order.reset();
        return;
    }
    slot->Order = OrderOf(info.format);
    slot->FrameSize = QSize(int(info.size.width), int(info.size.height));
    // A portal that gave no size for the stream leaves the monitor the frame's size.
    if (slot->Spec.Desktop.isEmpty()) slot->Spec.Desktop.setSize(slot->FrameSize);
    {
        std::lock_guard guard(slot->Owner->lock);
        slot->View.Desktop = slot->Spec.Desktop;
        slot->View.Width = slot->FrameSize.width();
        slot->View.Height = slot->FrameSize.height();
    }

    // The pods are built inside this array and params points into it, so it must last until
    // pw_stream_update_params returns.
    std::uint8_t buffer[1024];
    spa_pod_builder b = SPA_POD_BUILDER_INIT(buffer, sizeof buffer);
    const spa_pod* params[3];
    // Accepts only memory the processor can read through a plain pointer, as PixelsOf and RGB32At
    // do.
    params[0] = static_cast<const spa_pod*>(spa_pod_builder_add_object(&b, SPA_TYPE_OBJECT_ParamBuffers, SPA_PARAM_Buffers,
        SPA_PARAM_BUFFERS_dataType, SPA_POD_Int((1 << SPA_DATA_MemFd) | (1 << SPA_DATA_MemPtr))));
    params[1] = static_cast<const spa_pod*>(spa_pod_builder_add_object(&b, SPA_TYPE_OBJECT_ParamMeta, SPA_PARAM_Meta,
        SPA_PARAM_META_type, SPA_POD_Id(SPA_META_Header),
        SPA_PARAM_META_size, SPA_POD_Int(sizeof(spa_meta_header))));
    // Prefers 64 x 64 but accepts 1 x 1 up to 1024 x 1024, which takes in mutter's 384 x 384.
    params[2] = static_cast<const spa_pod*>(spa_pod_builder_add_object(&b, SPA_TYPE_OBJECT_ParamMeta, SPA_PARAM_Meta,
        SPA_PARAM_META_type, SPA_POD_Id(SPA_META_Cursor),
        SPA_PARAM_META_size, SPA_POD_CHOICE_RANGE_Int(CursorMetaSize(64, 64), CursorMetaSize(1, 1), CursorMetaSize(1024, 1024))));
    pw_stream_update_params(slot->Stream, params, 3);
}

void TPipeWireStreams::TSlot::RemoveBuffer(void* data, pw_buffer* buffer)
{
    auto* slot = static_cast<TSlot*>(data);
    std::lock_guard guard(slot->Owner->lock);
    // Readers can see only the held buffer, so the removal of another needs no action.
    if (slot->Held != buffer) return;
    // The buffer's memory goes away after this callback. Taking the lock waits for a running Read,
    // and later ones find HasPixels() false. The buffer is not queued again, because PipeWire is
    // withdrawing it.
    slot->Held = nullptr;
    slot->View.Data = nullptr;
}

std::optional<TFrameView> TPipeWireStreams::TSlot::PixelsOf(pw_buffer* buffer) const
{
    if (!Order || FrameSize.isEmpty()) return std::nullopt;
    const spa_buffer* buf = buffer->buffer;
    if (buf->n_datas < 1) return std::nullopt;
    // The accepted formats are packed, so the first data block holds the whole picture.
    const spa_data& d = buf->datas[0];
    // Cursor-only updates come as buffers without pixels.
    if (!d.data || !d.chunk || d.chunk->size == 0 || (d.chunk->flags & SPA_CHUNK_FLAG_CORRUPTED)) return std::nullopt;
    const std::int64_t w = FrameSize.width(), h = FrameSize.height();
    // A stride of 0 is read as rows without padding.
    const std::int64_t stride = d.chunk->stride ? d.chunk->stride : w * 4;
    // A buffer smaller than its rows claim is not read at all.
    if (stride < w * 4 || std::int64_t(d.chunk->offset) + stride * (h - 1) + w * 4 > std::int64_t(d.maxsize)) return std::nullopt;
    TFrameView v;
    v.Desktop = Spec.Desktop;
    v.Data = static_cast<const std::uint8_t*>(d.data) + d.chunk->offset;
    v.Width = int(w);
    v.Height = int(h);
    v.Stride = int(stride);
    v.Order = *Order;
    return v;
}

void TPipeWireStreams::TSlot::Process(void* data)
{
    auto* slot = static_cast<TSlot*>(data);
    TPipeWireStreams* owner = slot->Owner;
    pw_buffer* newest = nullptr;
    std::optional<TFrameView> newestView;
    // Stays empty if no buffer carries cursor data, and the stored pointer is then left as it was.
    std::optional<std::pair<bool, QPoint>> cursor;
    // Only the newest frame matters; the pointer is taken from every buffer in order.
    while (pw_buffer* b = pw_stream_dequeue_buffer(slot->Stream)) {
        if (auto* mc = static_cast<const spa_meta_cursor*>(spa_buffer_find_meta_data(b->buffer, SPA_META_Cursor, sizeof(spa_meta_cursor)))) {
            // The desktop reports the pointer on the stream it is over; a position outside the frame is none.
            const QPoint at(mc->position.x, mc->position.y);
            // Before a format is agreed FrameSize is invalid, so no position counts as inside.
            const bool inside = at.x() >= 0 && at.y() >= 0 && at.x() < slot->FrameSize.width() && at.y() < slot->FrameSize.height();
            // A hidden or outside pointer is recorded as well, with false, so that it clears
            // CursorValid below.
            cursor = std::make_pair(spa_meta_cursor_is_valid(mc) && inside, at);
        }
        if (auto v = slot->PixelsOf(b)) {
            // Each dequeued buffer has to go back, or the producer runs out of them. The earlier
            // candidate is outdated already and returns at once.
            if (newest) pw_stream_queue_buffer(slot->Stream, newest);
            newest = b;
            newestView = v;
        } else {
            pw_stream_queue_buffer(slot->Stream, b);
        }
    }
    pw_buffer* released = nullptr;
    {
        std::lock_guard guard(owner->lock);
        if (cursor) {
            slot->CursorValid = cursor->first;
            if (cursor->first) {
                slot->Cursor = cursor->second;
                // The clock is shared by all slots, so the stamps tell which stream saw the
                // pointer last.
                slot->CursorStamp = ++owner->cursorClock;
            }
        }
        // After cursor-only updates the old frame stays held and visible.
        if (newest) {
            released = slot->Held;
            slot->Held = newest;
            slot->View = *newestView;
        }
    }
    // Read holds the lock for its whole callback, so after the swap no reader is still using the
    // old pixels and the buffer can return outside the lock.
    if (released) pw_stream_queue_buffer(slot->Stream, released);
    // Raised after the data is stored: a thread that sees the new count and then calls Read gets
    // this update or a later one.
    if (cursor) owner->pointerSerial.fetch_add(1, std::memory_order_release);
    if (newest) {
        // Stored before the serial, so whoever sees the new FrameSerial also reads this time or a
        // later one.
        owner->lastFrameAt.store(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch()).count(),
                                 std::memory_order_release);
        owner->frameSerial.fetch_add(1, std::memory_order_release);
    }
}

TPipeWireStreams::TPipeWireStreams() = default;

TPipeWireStreams::~TPipeWireStreams()
{
    Close();
}

QString TPipeWireStreams::Error() const
{
    std::lock_guard guard(lock);
    return error;
}

void TPipeWireStreams::SetError(const QString& reason)
{
    std::lock_guard guard(lock);
    // The first reason is kept, as one failure often brings on others; Open clears it.
    if (error.isEmpty()) error = reason;
}

void TPipeWireStreams::Lost(const QString& reason)
{
    SetError(reason);
    // The exchange lets one report through per Open, even when the connection and several streams
    // fail together. The mutex is free here, so the handler may call Error(), but it must not call
    // Close directly, since that joins the thread it runs on.
    if (!lostReported.exchange(true) && OnLost) OnLost(reason);
}

bool TPipeWireStreams::Open(int fd, const std::vector<TCastStream>& specs)
{
    Close();
    InitPipeWire();
    // Close may have set this, so it is cleared after that call and before the thread starts;
    // otherwise a real loss would go unreported.
    lostReported = false;
    {
        std::lock_guard guard(lock);
        error.clear();
    }
    loop = pw_thread_loop_new("tintoral-cast", nullptr);
    context = loop ? pw_context_new(pw_thread_loop_get_loop(loop), nullptr, 0) : nullptr;
    // A missing loop leaves context null too, so the start is tried only when both exist.
    if (!context || pw_thread_loop_start(loop) < 0) {
        Close();
        SetError("PipeWire: cannot start its thread");
        return false;
    }
    // The thread is already running; the lock keeps its callbacks out until the listeners and
    // slots are in place.
    pw_thread_loop_lock(loop);
    // Without a descriptor PipeWire would connect to the session's own daemon instead of the portal's.
    core = fd >= 0 ? pw_context_connect_fd(context, fd, nullptr, 0) : nullptr;
    if (!core) {
        // Taken first, because unlocking and closing may change errno.
        const QString why = QString::fromUtf8(spa_strerror(-errno));
        pw_thread_loop_unlock(loop);
        Close();
        SetError(QString("PipeWire: cannot connect to the screen streams (%1)").arg(why));
        return false;
    }
    coreHook = std::make_unique<TCoreHook>();
    pw_core_add_listener(core, &coreHook->Hook, &kCoreEvents, this);
    for (const TCastStream& spec : specs) {
        auto slot = std::make_unique<TSlot>();
        slot->Owner = this;
        slot->Spec = spec;
        // The monitor's size serves as the frame size until ParamChanged brings the agreed one.
        slot->View.Desktop = spec.Desktop;
        slot->View.Width = spec.Desktop.width();
        slot->View.Height = spec.Desktop.height();
        slot->Stream = pw_stream_new(core, "Tintoral",
                                     pw_properties_new(PW_KEY_MEDIA_TYPE, "Video", PW_KEY_MEDIA_CATEGORY, "Capture",
                                                       PW_KEY_MEDIA_ROLE, "Screen", nullptr));
        // A stream that cannot be created is left out, and Open goes on with the rest.
        if (!slot->Stream) continue;
        pw_stream_add_listener(slot->Stream, &slot->Listener, &kStreamEvents, slot.get());

        std::uint8_t buffer[1024];
        spa_pod_builder b = SPA_POD_BUILDER_INIT(buffer, sizeof buffer);
        // A spec without a size would propose 0 x 0, below the minimum of 1 x 1.
        spa_rectangle size = SPA_RECTANGLE(std::uint32_t(qMax(1, spec.Desktop.width())), std::uint32_t(qMax(1, spec.Desktop.height())));
        spa_rectangle minSize = SPA_RECTANGLE(1, 1), maxSize = SPA_RECTANGLE(16384, 16384);
        // A preferred rate of 0/1 means variable, which leaves the pace to the desktop.
        spa_fraction rate = SPA_FRACTION(0, 1), minRate = SPA_FRACTION(0, 1), maxRate = SPA_FRACTION(1000, 1);
        const spa_pod* params[1];
        // The count of 9 is the preferred format followed by the eight choices, hence BGRx twice.
        // The eight are exactly those OrderOf knows.
        params[0] = static_cast<const spa_pod*>(spa_pod_builder_add_object(&b, SPA_TYPE_OBJECT_Format, SPA_PARAM_EnumFormat,
            SPA_FORMAT_mediaType, SPA_POD_Id(SPA_MEDIA_TYPE_video),
            SPA_FORMAT_mediaSubtype, SPA_POD_Id(SPA_MEDIA_SUBTYPE_raw),
            SPA_FORMAT_VIDEO_format, SPA_POD_CHOICE_ENUM_Id(9, SPA_VIDEO_FORMAT_BGRx, SPA_VIDEO_FORMAT_BGRx, SPA_VIDEO_FORMAT_RGBx,
                                                            SPA_VIDEO_FORMAT_BGRA, SPA_VIDEO_FORMAT_RGBA, SPA_VIDEO_FORMAT_xRGB,
                                                            SPA_VIDEO_FORMAT_ARGB, SPA_VIDEO_FORMAT_xBGR, SPA_VIDEO_FORMAT_ABGR),
            SPA_FORMAT_VIDEO_size, SPA_POD_CHOICE_RANGE_Rectangle(&size, &minSize, &maxSize),
            SPA_FORMAT_VIDEO_framerate, SPA_POD_CHOICE_RANGE_Fraction(&rate, &minRate, &maxRate)));
        // MAP_BUFFERS has PipeWire map memfd buffers and fill in the data pointer that PixelsOf
        // requires. Without the RT_PROCESS flag, Process runs on the loop thread like the other
        // callbacks.
        pw_stream_connect(slot->Stream, PW_DIRECTION_INPUT, spec.Node,
                          pw_stream_flags(PW_STREAM_FLAG_AUTOCONNECT | PW_STREAM_FLAG_MAP_BUFFERS), params, 1);
        streams.push_back(std::move(slot));
    }
    pw_thread_loop_unlock(loop);
    return true;
}

void TPipeWireStreams::Close()
{
    // Open sets loop before anything else, so null means there is nothing to release and Close may
    // be called repeatedly.
    if (!loop) return;
    lostReported = true;  // what follows is no loss
    pw_thread_loop_lock(loop);
    for (auto& slot : streams) {
        {
            // Readers lose the pixels first, since destroying the stream unmaps them.
            std::lock_guard guard(lock);
            slot->Held = nullptr;
            slot->View.Data = nullptr;
        }
        // Removed before the stream is destroyed, so the teardown does not call back into the
        // slot.
        spa_hook_remove(&slot->Listener);
        pw_stream_destroy(slot->Stream);
    }
    if (core) {
        spa_hook_remove(&coreHook->Hook);
        pw_core_disconnect(core);
        core = nullptr;
    }
    // Stopping joins the thread, which needs this lock to finish, so holding it would deadlock.
    pw_thread_loop_unlock(loop);
    pw_thread_loop_stop(loop);
    // The context runs on the loop, so it goes after the thread has stopped and before the loop is
    // destroyed.
    if (context) pw_context_destroy(context);
    pw_thread_loop_destroy(loop);
    context = nullptr;
    loop = nullptr;
    coreHook.reset();
    // Another thread may be inside Read, walking the slots, so they are freed under the mutex.
    std::lock_guard guard(lock);
    streams.clear();
    views.clear();
}

void TPipeWireStreams::Read(const std::function<void(std::span<const TFrameView>, std::optional<QPoint>)>& read) const
{
    std::lock_guard guard(lock);
    views.clear();
    const TSlot* newestCursor = nullptr;
    for (const auto& slot : streams) {
        views.push_back(slot->View);
        // Two streams may both claim the pointer; the later update wins, so stamp 9 beats stamp 7.
        if (slot->CursorValid && (!newestCursor || slot->CursorStamp > newestCursor->CursorStamp)) newestCursor = slot.get();
    }
    std::optional<QPoint> pointer;
    // Needs only the view's sizes, so the pointer is known even before pixels arrive.
    if (newestCursor) pointer = newestCursor->View.DesktopPoint(newestCursor->Cursor);
    // The callback must not keep the span or a Data pointer after it returns, nor call Read or
    // Error, which lock the same non-recursive mutex.
    read(views, pointer);
}
