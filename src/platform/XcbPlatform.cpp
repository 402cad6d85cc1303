#include "XcbPlatform.h"
#include "XcbMotion.h"
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <xcb/randr.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>
#include <sys/uio.h>
#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

namespace {

// Layout changes usually arrive as notifications; a slow re-read also catches monitor edits that send none.
constexpr qint64 kLayoutMaxAgeMs = 2000;

template <typename T>
struct TReply {
    T* p;
    explicit TReply(T* r) : p(r) {}
    ~TReply() { std::free(p); }
    T* operator->() const { return p; }
    explicit operator bool() const { return p != nullptr; }
};

QString xError(const char* what, xcb_generic_error_t* e)
{
    const QString text = e ? QString("%1: X error %2").arg(what).arg(int(e->error_code)) : QString("%1: no reply from the X server").arg(what);
    std::free(e);
    return text;
}

xcb_extension_t xinputExtension = {"XInputExtension", 0};

// Qt takes input through XInput 2, so a pressed button holds an XInput 2 grab of Qt's, and the
// server refuses a core grab over a grab of another kind; the core grab needs that one gone first.
void dropOwnInputGrab(xcb_connection_t* c)
{
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xinputExtension);
    if (!ext || !ext->present) return;
    struct {
        std::uint8_t major, minor;
        std::uint16_t length;
        std::uint32_t window;
    } ask{0, 0, 0, 0};
    iovec askParts[4] = {{}, {}, {&ask, sizeof ask}, {nullptr, 0}};
    const xcb_protocol_request_t askReq = {2, &xinputExtension, 45 /* XIGetClientPointer */, 0};
    const unsigned seq = xcb_send_request(c, XCB_REQUEST_CHECKED, askParts + 2, &askReq);
    xcb_generic_error_t* e = nullptr;
    auto* reply = static_cast<std::uint8_t*>(xcb_wait_for_reply(c, seq, &e));
    std::free(e);
    if (!reply) return;
    std::uint16_t device;
    std::memcpy(&device, reply + 10, 2);
    std::free(reply);
    struct {
        std::uint8_t major, minor;
        std::uint16_t length;
        std::uint32_t time;
        std::uint16_t deviceid, pad;
    } ungrab{0, 0, 0, XCB_CURRENT_TIME, device, 0};
    iovec ungrabParts[4] = {{}, {}, {&ungrab, sizeof ungrab}, {nullptr, 0}};
    const xcb_protocol_request_t ungrabReq = {2, &xinputExtension, 52 /* XIUngrabDevice */, 1};
    std::free(xcb_request_check(c, {xcb_send_request(c, XCB_REQUEST_CHECKED, ungrabParts + 2, &ungrabReq)}));
}

}  // namespace

TXcbPlatform::TXcbPlatform(const char* display)
{
    int screenNo = 0;
    conn = xcb_connect(display, &screenNo);
    if (xcb_connection_has_error(conn)) {
        xcb_disconnect(conn);
        conn = nullptr;
        error = "cannot open the X display";
        return;
    }
    const xcb_setup_t* setup = xcb_get_setup(conn);
    auto it = xcb_setup_roots_iterator(setup);
    for (int i = 0; i < screenNo && it.rem; ++i) xcb_screen_next(&it);
    rootWindow = it.data->root;
    root = QRect(0, 0, it.data->width_in_pixels, it.data->height_in_pixels);
    ReadFormat();

    TReply<xcb_randr_query_version_reply_t> version(
        xcb_randr_query_version_reply(conn, xcb_randr_query_version(conn, 1, 5), nullptr));
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(conn, &xcb_randr_id);
    randr = version && ext && ext->present && (version->major_version > 1 || version->minor_version >= 5);
    if (randr) {
        randrEvent = ext->first_event;
        xcb_randr_select_input(conn, rootWindow,
                               XCB_RANDR_NOTIFY_MASK_SCREEN_CHANGE | XCB_RANDR_NOTIFY_MASK_CRTC_CHANGE |
                                   XCB_RANDR_NOTIFY_MASK_OUTPUT_CHANGE);
        xcb_flush(conn);
    }
    RefreshLayout(true);
}

TXcbPlatform::~TXcbPlatform()
{
    motionNotifier.reset();
    ReleasePointer();
    DropAhead();
    if (conn) xcb_disconnect(conn);
}

void TXcbPlatform::Fail(const QString& what) { error = what; }

void TXcbPlatform::ReadFormat()
{
    const xcb_setup_t* setup = xcb_get_setup(conn);
    auto screens = xcb_setup_roots_iterator(setup);
    xcb_screen_t* scr = nullptr;
    for (; screens.rem; xcb_screen_next(&screens))
        if (screens.data->root == rootWindow) scr = screens.data;
    const int depth = scr->root_depth;
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
        if (f.data->depth == depth) {
            bitsPerPixel = f.data->bits_per_pixel;
            scanlinePad = f.data->scanline_pad;
        }
    msbFirst = setup->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
    for (auto d = xcb_screen_allowed_depths_iterator(scr); d.rem; xcb_depth_next(&d))
        for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
            if (v.data->visual_id == scr->root_visual) {
                auto channel = [](std::uint32_t mask) {
                    TChannel c;
                    c.mask = mask;
                    c.shift = mask ? std::countr_zero(mask) : 0;
                    c.max = mask >> c.shift;
                    return c;
                };
                red = channel(v.data->red_mask);
                green = channel(v.data->green_mask);
                blue = channel(v.data->blue_mask);
            }
    plain32 = bitsPerPixel == 32 && msbFirst == (QSysInfo::ByteOrder == QSysInfo::BigEndian) && red.mask == 0xFF0000 &&
              green.mask == 0xFF00 && blue.mask == 0xFF;
}

void TXcbPlatform::TakeEvents(bool read)
{
    while (xcb_generic_event_t* e = read ? xcb_poll_for_event(conn) : xcb_poll_for_queued_event(conn)) {
        const std::uint8_t type = e->response_type & 0x7F;
        if (randr && (type == randrEvent + XCB_RANDR_SCREEN_CHANGE_NOTIFY || type == randrEvent + XCB_RANDR_NOTIFY))
            layoutDirty = true;
        else if (motionWatch && motionWatch->IsMotion(e))
            MotionSeen();
        std::free(e);
    }
}

// Replies bring the events that came before them into the queue, so a request's caller may meet
// the motion a notification waits for; the answer then comes from the event loop, never from
// inside the caller's request.
void TXcbPlatform::MotionSeen()
{
    if (!onMotion) return;
    motionNotifier->setEnabled(false);
    QTimer::singleShot(0, motionNotifier.get(), [this] {
        if (!onMotion) return;
        auto moved = std::move(onMotion);
        onMotion = nullptr;
        moved();
    });
}

bool TXcbPlatform::NotifyOnMotion(std::function<void()> Moved)
{
    if (!conn || !QCoreApplication::instance()) return false;
    if (!motionWatch) {
        motionWatch = std::make_unique<TXcbMotionWatch>(conn, rootWindow);
        motionNotifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(conn), QSocketNotifier::Read);
        QObject::connect(motionNotifier.get(), &QSocketNotifier::activated, motionNotifier.get(), [this] { TakeEvents(true); });
    }
    // What queued up before the request tells of moves the caller has seen already.
    onMotion = nullptr;
    TakeEvents(true);
    onMotion = std::move(Moved);
    motionNotifier->setEnabled(true);
    return true;
}

void TXcbPlatform::CancelMotionNotify()
{
    onMotion = nullptr;
    if (motionNotifier) motionNotifier->setEnabled(false);
}

// Layout changes are read from what the replies brought along; no request of ours waits on the socket for them.
void TXcbPlatform::RefreshLayout(bool force)
{
    if (!conn) return;
    TakeEvents(false);
    if (!force && !layoutDirty && layoutAge.isValid() && layoutAge.elapsed() < kLayoutMaxAgeMs) return;
    layoutDirty = false;
    layoutAge.start();
    ++layoutGeneration;

    TReply<xcb_get_geometry_reply_t> geo(xcb_get_geometry_reply(conn, xcb_get_geometry(conn, rootWindow), nullptr));
    if (geo) root = QRect(0, 0, geo->width, geo->height);
    monitors.clear();
    if (randr) {
        TReply<xcb_randr_get_monitors_reply_t> mons(
            xcb_randr_get_monitors_reply(conn, xcb_randr_get_monitors(conn, rootWindow, 1), nullptr));
        if (mons)
            for (auto m = xcb_randr_get_monitors_monitors_iterator(mons.p); m.rem; xcb_randr_monitor_info_next(&m)) {
                const QRect r = QRect(m.data->x, m.data->y, m.data->width, m.data->height) & root;
                if (!r.isEmpty()) monitors.push_back(r);
            }
    }
    // No monitor information (or none active): the root window is the one screen.
    if (monitors.empty()) monitors.push_back(root);
    monitorsCoverRoot = std::any_of(monitors.begin(), monitors.end(), [&](const QRect& m) { return m.contains(root); });
}

std::vector<QRect> TXcbPlatform::Monitors()
{
    RefreshLayout(false);
    return monitors;
}

bool TXcbPlatform::InMonitor(int x, int y) const
{
    for (const QRect& m : monitors)
        if (m.contains(x, y)) return true;
    return false;
}

bool TXcbPlatform::GetPointerPos(QPoint& pos)
{
    if (!conn) return false;
    DropAhead();
    ahead.follows = ahead.read;
    ahead.read = false;
    QRect block;
    if (ahead.follows && ahead.moved && !ahead.size.isEmpty()) {
        // Where the pointer will be if it keeps its last step, with room for it to turn.
        const int mx = 8 + std::abs(ahead.step.x()) / 2, my = 8 + std::abs(ahead.step.y()) / 2;
        block = QRect(ahead.last + ahead.step + ahead.offset, ahead.size).adjusted(-mx, -my, mx, my) & root;
    }
    // The block first: once the pointer's answer is in, so is the block's, taken in the same reads.
    xcb_get_image_cookie_t image{};
    if (!block.isEmpty()) {
        ++imageRequests;
        image = xcb_get_image(conn, XCB_IMAGE_FORMAT_Z_PIXMAP, rootWindow, std::int16_t(block.x()), std::int16_t(block.y()),
                              std::uint16_t(block.width()), std::uint16_t(block.height()), ~0u);
    }
    const xcb_query_pointer_cookie_t pointer = xcb_query_pointer(conn, rootWindow);
    xcb_generic_error_t* e = nullptr;
    TReply<xcb_query_pointer_reply_t> r(xcb_query_pointer_reply(conn, pointer, &e));
    if (!block.isEmpty()) {
        // A block the server refuses is only a read that did not come ahead.
        xcb_generic_error_t* blockError = nullptr;
        ahead.reply = xcb_get_image_reply(conn, image, &blockError);
        std::free(blockError);
        if (ahead.reply) {
            ahead.block = block;
            ahead.generation = layoutGeneration;
        }
    }
    if (!r) {
        Fail(xError("cannot read the pointer position", e));
        DropAhead();
        return false;
    }
    if (!r->same_screen) {
        Fail("cannot read the pointer position: the pointer is on another screen");
        DropAhead();
        return false;
    }
    pos = QPoint(r->root_x, r->root_y);
    ahead.step = ahead.moved ? pos - ahead.last : QPoint();
    ahead.moved = true;
    ahead.last = pos;
    return true;
}

bool TXcbPlatform::SetPointerPos(QPoint pos)
{
    if (!conn) return false;
    xcb_generic_error_t* e = xcb_request_check(
        conn, xcb_warp_pointer_checked(conn, XCB_NONE, rootWindow, 0, 0, 0, 0, std::int16_t(pos.x()), std::int16_t(pos.y())));
    if (e) {
        Fail(xError("cannot move the pointer", e));
        return false;
    }
    return true;
}

// Reads clip (inside the root) with one request into image at offset at.
bool TXcbPlatform::Fetch(const QRect& clip, QImage& image, QPoint at)
{
    xcb_generic_error_t* e = nullptr;
    ++imageRequests;
    TReply<xcb_get_image_reply_t> r(xcb_get_image_reply(
        conn,
        xcb_get_image(conn, XCB_IMAGE_FORMAT_Z_PIXMAP, rootWindow, std::int16_t(clip.x()), std::int16_t(clip.y()),
                      std::uint16_t(clip.width()), std::uint16_t(clip.height()), ~0u),
        &e));
    if (!r) {
        Fail(xError("cannot read the screen", e));
        return false;
    }
    return Convert(r.p, clip, clip, image, at);
}

bool TXcbPlatform::Convert(const xcb_get_image_reply_t* reply, const QRect& block, const QRect& clip, QImage& image, QPoint at)
{
    const std::uint8_t* data = xcb_get_image_data(reply);
    const int bytesPer = bitsPerPixel / 8;
    const int stride = ((block.width() * bitsPerPixel + scanlinePad - 1) / scanlinePad) * scanlinePad / 8;
    if (bytesPer < 1 || xcb_get_image_data_length(reply) < stride * block.height()) {
        Fail("cannot read the screen: unsupported pixel format");
        return false;
    }
    auto scale = [](std::uint32_t p, const TChannel& c) -> std::uint32_t {
        if (!c.max) return 0;
        const std::uint32_t v = (p & c.mask) >> c.shift;
        return c.max == 255 ? v : (v * 255 + c.max / 2) / c.max;
    };
    const int dx = clip.x() - block.x(), dy = clip.y() - block.y();
    for (int y = 0; y < clip.height(); ++y) {
        const std::uint8_t* in = data + std::size_t(y + dy) * std::size_t(stride) + std::size_t(dx) * std::size_t(bytesPer);
        auto* out = reinterpret_cast<std::uint32_t*>(image.scanLine(at.y() + y)) + at.x();
        if (plain32) {
            const auto* px = reinterpret_cast<const std::uint32_t*>(in);
            for (int x = 0; x < clip.width(); ++x) out[x] = 0xFF000000u | px[x];
            continue;
        }
        for (int x = 0; x < clip.width(); ++x, in += bytesPer) {
            std::uint32_t p = 0;
            for (int b = 0; b < bytesPer; ++b) p |= std::uint32_t(in[msbFirst ? bytesPer - 1 - b : b]) << (8 * b);
            out[x] = 0xFF000000u | (scale(p, red) << 16) | (scale(p, green) << 8) | scale(p, blue);
        }
    }
    return true;
}

void TXcbPlatform::DropAhead()
{
    std::free(ahead.reply);
    ahead.reply = nullptr;
    ahead.block = QRect();
}

bool TXcbPlatform::TakeAhead(const QRect& clip, QImage& image, QPoint at)
{
    const bool holds = ahead.reply && ahead.generation == layoutGeneration && ahead.block.contains(clip);
    const bool taken = holds && Convert(ahead.reply, ahead.block, clip, image, at);
    DropAhead();  // one read per pointer read: a second read asks the server again
    return taken;
}

// The first read after a pointer read tells where the next block will lie around the pointer.
void TXcbPlatform::NoteRead(const QRect& rect)
{
    if (ahead.read) return;
    ahead.read = true;
    ahead.offset = rect.topLeft() - ahead.last;
    ahead.size = rect.size();
}

bool TXcbPlatform::CopyRect(const QRect& rect, QImage& image)
{
    if (image.size() != rect.size() || image.format() != QImage::Format_RGB32) image = QImage(rect.size(), QImage::Format_RGB32);
    image.fill(0xFFFFFFFFu);
    if (!conn) return false;
    if (rect.isEmpty()) return true;
    RefreshLayout(false);
    NoteRead(rect);
    const QRect clip = rect & root;
    if (clip.isEmpty()) return true;
    if (!TakeAhead(clip, image, clip.topLeft() - rect.topLeft()) && !Fetch(clip, image, clip.topLeft() - rect.topLeft()))
        return false;
    if (!monitorsCoverRoot)
        for (int y = clip.top(); y <= clip.bottom(); ++y) {
            auto* line = reinterpret_cast<std::uint32_t*>(image.scanLine(y - rect.top()));
            for (int x = clip.left(); x <= clip.right(); ++x)
                if (!InMonitor(x, y)) line[x - rect.left()] = 0xFFFFFFFFu;
        }
    return true;
}

TColor TXcbPlatform::GetPixel(QPoint pos)
{
    if (!conn) return 0xFFFFFFFFu;
    RefreshLayout(false);
    NoteRead(QRect(pos, QSize(1, 1)));
    if (!IsOnMonitor(pos)) return 0xFFFFFFFFu;
    QImage one(1, 1, QImage::Format_RGB32);
    if (!TakeAhead(QRect(pos, QSize(1, 1)), one, {0, 0}) && !Fetch(QRect(pos, QSize(1, 1)), one, {0, 0})) return 0xFFFFFFFFu;
    return RGB32ToColor(one.pixel(0, 0));
}

// Asked about the pixels of a block just read, so it answers for the layout that read used; it
// makes no request and, unlike a read, does not look for layout changes.
bool TXcbPlatform::IsOnMonitor(QPoint pos)
{
    return conn && root.contains(pos) && InMonitor(pos.x(), pos.y());
}

// The server knows where the window manager put the window; Qt's own idea of it is rounded to
// its logical pixels at fractional scales.
bool TXcbPlatform::WindowOrigin(quintptr window, QPoint& origin)
{
    if (!conn || !window) return false;
    xcb_generic_error_t* e = nullptr;
    TReply<xcb_translate_coordinates_reply_t> r(xcb_translate_coordinates_reply(
        conn, xcb_translate_coordinates(conn, xcb_window_t(window), rootWindow, 0, 0), &e));
    if (!r) {
        Fail(xError("cannot find the window on the screen", e));
        return false;
    }
    origin = QPoint(r->dst_x, r->dst_y);
    return true;
}

// With Qt on X11 the grab must be Qt's own: the server refuses a second client's grab while Qt
// holds the implicit one of a pressed button, and Qt keeps receiving its widgets' events.
xcb_connection_t* TXcbPlatform::GrabConnection() const
{
#if QT_CONFIG(xcb)
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (app && QGuiApplication::platformName() == QLatin1String("xcb"))
        if (auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>())
            if (x11->connection()) return x11->connection();
#endif
    return conn;
}

bool TXcbPlatform::ConfinePointer(const QRect& rect)
{
    ReleasePointer();
    if (!conn) return false;
    const QRect area = rect & root;
    if (area.isEmpty()) {
        Fail("cannot confine the pointer to an empty rectangle");
        return false;
    }
    xcb_connection_t* c = GrabConnection();
    const xcb_window_t win = xcb_generate_id(c);
    const std::uint32_t overrideRedirect = 1;
    xcb_create_window(c, 0, win, rootWindow, std::int16_t(area.x()), std::int16_t(area.y()), std::uint16_t(area.width()),
                      std::uint16_t(area.height()), 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
                      XCB_CW_OVERRIDE_REDIRECT, &overrideRedirect);
    // Lowest in the stack, so it never takes the pointer events of the windows above it.
    const std::uint32_t below = XCB_STACK_MODE_BELOW;
    xcb_configure_window(c, win, XCB_CONFIG_WINDOW_STACK_MODE, &below);
    xcb_map_window(c, win);
    if (c != conn) dropOwnInputGrab(c);
    xcb_generic_error_t* e = nullptr;
    TReply<xcb_grab_pointer_reply_t> r(xcb_grab_pointer_reply(
        c,
        xcb_grab_pointer(c, 1, win,
                         XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION,
                         XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, win, XCB_NONE, XCB_CURRENT_TIME),
        &e));
    if (!r || r->status != XCB_GRAB_STATUS_SUCCESS) {
        Fail(r ? QString("cannot confine the pointer: grab status %1").arg(int(r->status)) : xError("cannot confine the pointer", e));
        xcb_destroy_window(c, win);
        xcb_flush(c);
        return false;
    }
    grabConn = c;
    confineWindow = win;
    return true;
}

void TXcbPlatform::ReleasePointer()
{
    if (!grabConn) return;
    xcb_ungrab_pointer(grabConn, XCB_CURRENT_TIME);
    xcb_destroy_window(grabConn, confineWindow);
    xcb_flush(grabConn);
    grabConn = nullptr;
    confineWindow = 0;
}
