// Fills rectangles of known colour on the root window and keeps them as its background.
// Usage: paint_root X Y W H RRGGBB|checker [X Y W H RRGGBB|checker ...]
// "checker" fills a one-pixel checkerboard in which every pixel names its place: red is x mod 256,
// green y mod 256, blue C0 where x + y is odd and 40 where it is even (CheckerPixel below).
#include <xcb/xcb.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct TFill {
    int16_t X, Y;
    uint16_t W, H;
    uint32_t Pixel;
    bool Checker;
};

uint32_t CheckerPixel(int x, int y)
{
    return (uint32_t(x & 0xFF) << 16) | (uint32_t(y & 0xFF) << 8) | (((x + y) & 1) ? 0xC0u : 0x40u);
}

// Row strips keep each request well inside the server's request size.
void PutChecker(xcb_connection_t* c, xcb_pixmap_t pix, xcb_gcontext_t gc, const TFill& f)
{
    const int strip = 32;
    std::vector<uint32_t> rows(size_t(f.W) * strip);
    for (int y0 = 0; y0 < f.H; y0 += strip) {
        const int h = std::min(strip, f.H - y0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < f.W; ++x) rows[size_t(y) * f.W + x] = CheckerPixel(f.X + x, f.Y + y0 + y);
        xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, pix, gc, f.W, uint16_t(h), f.X, int16_t(f.Y + y0), 0, 24,
                      uint32_t(size_t(f.W) * h * 4), reinterpret_cast<const uint8_t*>(rows.data()));
    }
}

bool ParseInt(const char* s, long lo, long hi, long& out)
{
    char* end = nullptr;
    long v = std::strtol(s, &end, 10);
    if (end == s || *end != '\0' || v < lo || v > hi) return false;
    out = v;
    return true;
}

bool ParseHex(const char* s, uint32_t& out)
{
    std::string t = s;
    if (!t.empty() && t[0] == '#') t.erase(0, 1);
    if (t.size() != 6) return false;
    char* end = nullptr;
    unsigned long v = std::strtoul(t.c_str(), &end, 16);
    if (*end != '\0') return false;
    out = static_cast<uint32_t>(v);
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 6 || (argc - 1) % 5 != 0) {
        std::fprintf(stderr, "usage: paint_root X Y W H RRGGBB|checker [X Y W H RRGGBB|checker ...]\n");
        return 2;
    }
    std::vector<TFill> fills;
    for (int i = 1; i < argc; i += 5) {
        long x, y, w, h;
        uint32_t pixel = 0;
        const bool checker = std::strcmp(argv[i + 4], "checker") == 0;
        if (!ParseInt(argv[i], -32768, 32767, x) || !ParseInt(argv[i + 1], -32768, 32767, y)
            || !ParseInt(argv[i + 2], 1, 65535, w) || !ParseInt(argv[i + 3], 1, 65535, h)
            || (!checker && !ParseHex(argv[i + 4], pixel))) {
            std::fprintf(stderr, "paint_root: bad rectangle at argument %d\n", i);
            return 2;
        }
        fills.push_back({int16_t(x), int16_t(y), uint16_t(w), uint16_t(h), pixel, checker});
    }

    int screenNum = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNum);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "paint_root: cannot open display\n");
        return 1;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNum; ++i) xcb_screen_next(&it);
    xcb_screen_t* screen = it.data;
    if (screen->root_depth != 24) {
        std::fprintf(stderr, "paint_root: needs a 24-bit root window, got %d\n", screen->root_depth);
        return 1;
    }
    const xcb_window_t root = screen->root;
    const uint16_t rw = screen->width_in_pixels, rh = screen->height_in_pixels;

    // Earlier paints survive because the new background starts as a copy of the visible root.
    xcb_pixmap_t pix = xcb_generate_id(c);
    xcb_create_pixmap(c, screen->root_depth, pix, root, rw, rh);
    xcb_gcontext_t gc = xcb_generate_id(c);
    uint32_t gcValues[] = {screen->black_pixel, 0};
    xcb_create_gc(c, gc, pix, XCB_GC_FOREGROUND | XCB_GC_GRAPHICS_EXPOSURES, gcValues);
    xcb_rectangle_t all = {0, 0, rw, rh};
    xcb_poly_fill_rectangle(c, pix, gc, 1, &all);
    xcb_copy_area(c, root, pix, gc, 0, 0, 0, 0, rw, rh);

    for (const TFill& f : fills) {
        if (f.Checker) {
            PutChecker(c, pix, gc, f);
            continue;
        }
        uint32_t fg = f.Pixel;
        xcb_change_gc(c, gc, XCB_GC_FOREGROUND, &fg);
        xcb_rectangle_t r = {f.X, f.Y, f.W, f.H};
        xcb_poly_fill_rectangle(c, pix, gc, 1, &r);
    }

    uint32_t bg = pix;
    xcb_change_window_attributes(c, root, XCB_CW_BACK_PIXMAP, &bg);
    xcb_clear_area(c, 0, root, 0, 0, 0, 0);
    xcb_free_gc(c, gc);
    xcb_free_pixmap(c, pix);
    // A round trip makes sure the server has drawn everything before we report success.
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    xcb_disconnect(c);
    return 0;
}
