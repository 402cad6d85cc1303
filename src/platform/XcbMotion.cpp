/*
 * Selects pointer motion on the root window, then recognises it among the connection's events. The
 * constructor tries raw motion first and adds plain motion either way, so a server without XInput
 * 2 still reports something. IsMotion relies on the outcome and opcode that selection stored.
 */
#include "XcbMotion.h"
#include <xcb/xcb.h>
#include <xcb/xcbext.h>
#include <sys/uio.h>
#include <cstdlib>
#include <cstring>

namespace {

// The two XInput 2 requests we need, sent by hand rather than through another client library.
xcb_extension_t xinput = {"XInputExtension", 0};
constexpr std::uint8_t XIQueryVersion = 47;
constexpr std::uint8_t XISelectEvents = 46;
constexpr std::uint16_t XIAllDevices = 0;
constexpr std::uint16_t XI_RawMotion = 17;

// The server speaks XInput 2 to a client only once the client has said which version it knows.
bool AnnounceVersion(xcb_connection_t* c)
{
    struct {
        std::uint8_t major, minor;
        std::uint16_t length;
        std::uint16_t wantMajor, wantMinor;
    } ask{0, 0, 0, 2, 2};
    // xcb_send_request may use the two entries before the vector it gets, so the payload starts at
    // index 2.
    iovec parts[4] = {{}, {}, {&ask, sizeof ask}, {nullptr, 0}};
    const xcb_protocol_request_t req = {2, &xinput, XIQueryVersion, 1};
    xcb_generic_error_t* e = nullptr;
    auto* reply = static_cast<std::uint8_t*>(xcb_wait_for_reply(c, xcb_send_request(c, XCB_REQUEST_CHECKED, parts + 2, &req), &e));
    std::free(e);
    if (!reply) return false;
    std::uint16_t major = 0;
    // The major version follows the reply's 8-byte header.
    std::memcpy(&major, reply + 8, 2);
    std::free(reply);
    return major >= 2;
}

}  // namespace

TXcbMotionWatch::TXcbMotionWatch(xcb_connection_t* c, std::uint32_t root)
{
    FRaw = SelectRawMotion(c, root);
    const std::uint32_t mask = XCB_EVENT_MASK_POINTER_MOTION;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);
}

bool TXcbMotionWatch::SelectRawMotion(xcb_connection_t* c, std::uint32_t root)
{
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xinput);
    // The extension data belongs to xcb and must not be freed.
    if (!ext || !ext->present || !AnnounceVersion(c)) return false;
    FOpcode = ext->major_opcode;
    struct {
        std::uint8_t major, minor;
        std::uint16_t length;
        std::uint32_t window;
        std::uint16_t masks, pad;
        std::uint16_t device, maskWords;
        // Bit 17 fits the first 32-bit word, hence one mask word.
        std::uint32_t mask;
    } select{0, 0, 0, root, 1, 0, XIAllDevices, 1, 1u << XI_RawMotion};
    iovec parts[4] = {{}, {}, {&select, sizeof select}, {nullptr, 0}};
    const xcb_protocol_request_t req = {2, &xinput, XISelectEvents, 0};
    // Waits for the server's verdict; null means it accepted the selection.
    xcb_generic_error_t* e = xcb_request_check(c, {xcb_send_request(c, XCB_REQUEST_CHECKED, parts + 2, &req)});
    const bool ok = e == nullptr;
    std::free(e);
    return ok;
}

bool TXcbMotionWatch::IsMotion(const xcb_generic_event_t* e) const
{
    // The top bit only marks events sent by another client.
    const std::uint8_t type = e->response_type & 0x7F;
    if (type == XCB_MOTION_NOTIFY) return true;
    if (!FRaw || type != XCB_GE_GENERIC) return false;
    const auto* ge = reinterpret_cast<const xcb_ge_generic_event_t*>(e);
    // Extensions share the generic event type, so the opcode must match too.
    return ge->extension == FOpcode && ge->event_type == XI_RawMotion;
}
