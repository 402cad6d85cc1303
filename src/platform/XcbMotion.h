#pragma once
// Pointer motion as events on the root window, so the program can sleep while the pointer rests.
// XInput 2 raw motion reports every move of a pointer device wherever the pointer is and whoever
// holds a grab, but not a warp by a program. Plain motion on the root reports warps and moves
// too, though only over the desktop and over windows whose clients take no motion themselves.
// The two together miss only warps over such windows, which the caller's slow poll catches.
#include <xcb/xcb.h>
#include <cstdint>

class TXcbMotionWatch {
public:
    // Selects the events on root through the connection; nothing arrives until then.
    TXcbMotionWatch(xcb_connection_t* c, std::uint32_t root);
    // Whether the server gives raw motion too.
    bool Raw() const { return FRaw; }
    bool IsMotion(const xcb_generic_event_t* e) const;

private:
    bool SelectRawMotion(xcb_connection_t* c, std::uint32_t root);
    bool FRaw = false;
    std::uint8_t FOpcode = 0;
};
