// The xcb layer against a real X server (640 x 480, depth 24): pixels, blocks past the edge,
// the pointer, confinement, and a monitor layout changed while running.
#include "XcbPlatform.h"
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>
#include <xcb/xcb.h>
#include <cstdlib>

namespace {

// Eight digits keep the top byte visible in a failure message, which tells 0xFFFFFFFF (no pixel)
// from 0x00FFFFFF (white).
QString hex(std::uint32_t v) { return QString::asprintf("0x%08X", v); }
#define QCOMPARE_HEX(a, b) QCOMPARE(hex(a), hex(b))

// Paints straight onto the root window with its own connection, as another client would.
class TRootPainter {
public:
    TRootPainter() : conn(xcb_connect(nullptr, nullptr))
    {
        xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(conn)).data;
        root = s->root;
        gc = xcb_generate_id(conn);
        xcb_create_gc(conn, gc, root, 0, nullptr);
    }
    ~TRootPainter() { xcb_disconnect(conn); }
    void Fill(QRect r, TColor c)
    {
        // TColor keeps red in the low byte, while the 24-bit root wants it in bits 16 to 23.
        // RGB(10, 20, 30) is 0x1E140A as a TColor and becomes pixel 0x0A141E.
        const std::uint32_t pixel = std::uint32_t(GetRValue(c)) << 16 | std::uint32_t(GetGValue(c)) << 8 | std::uint32_t(GetBValue(c));
        xcb_change_gc(conn, gc, XCB_GC_FOREGROUND, &pixel);
        const xcb_rectangle_t rect{std::int16_t(r.x()), std::int16_t(r.y()), std::uint16_t(r.width()), std::uint16_t(r.height())};
        xcb_poly_fill_rectangle(conn, root, gc, 1, &rect);
        std::free(xcb_get_input_focus_reply(conn, xcb_get_input_focus(conn), nullptr));  // round trip: drawn
    }

private:
    xcb_connection_t* conn;
    xcb_window_t root;
    xcb_gcontext_t gc;
};

// Three different channels, so a swap of red and blue cannot go unnoticed.
constexpr TColor kBase = RGB(10, 20, 30);

// Blocks without running the event loop. Whatever the tool causes in this process is handled only
// once the caller waits with qWait or QTRY. A program that fails to start, overruns ten seconds or
// exits with an error gives false.
bool run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

}  // namespace

// Qt Test runs the slots in the order declared here, and they share one screen. The reading tests
// need what initTestCase painted, and the layout test shrinks the monitor to 400 x 300 for
// whatever follows it. The motion test comes after that and stays within (80, 90), inside the
// smaller monitor.
class tst_XcbPlatform : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void pixelsReadAsColourValues_data();
    void pixelsReadAsColourValues();
    void blockMatchesSinglePixels();
    void blockPastTheEdgeIsWhiteOutside();
    void pointerMovesAndReadsBack();
    void aBlockReadWithThePointerIsTheScreenThere();
    void windowOriginIsWhereTheServerPutIt();
    void confinementClampsWarpsUntilReleased();
    void layoutChangesAreFollowed();
    void motionIsToldOnceAfterTheRequest();

private:
    // Connected for the whole run: by default an X server resets when its last client leaves, and
    // the painted root would be lost.
    TRootPainter painter;
    TXcbPlatform platform;
};

void tst_XcbPlatform::initTestCase()
{
    QVERIFY2(platform.Connected(), qPrintable(platform.LastError()));
    // The edge tests below have 639 and 479 written in as the last column and row, so another
    // screen size must stop the run here.
    QCOMPARE(platform.RootRect(), QRect(0, 0, 640, 480));
    painter.Fill({0, 0, 640, 480}, kBase);
    painter.Fill({100, 100, 50, 50}, RGB(255, 0, 0));
    painter.Fill({200, 100, 50, 50}, RGB(0, 255, 0));
    painter.Fill({300, 100, 50, 50}, RGB(0, 0, 255));
    // Single pixels of their own colour in two opposite corners make an edge read that is off by
    // one show up.
    painter.Fill({0, 0, 1, 1}, RGB(1, 2, 3));
    painter.Fill({639, 479, 1, 1}, RGB(0xAB, 0xCD, 0xEF));
}

void tst_XcbPlatform::pixelsReadAsColourValues_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<std::uint32_t>("expected");
    QTest::newRow("red") << QPoint(120, 120) << 0x0000FFu;
    // The last pixel of the green square, which covers 200 to 249 across and 100 to 149 down. The
    // blue row takes the first pixel of its square, and the base row the one just past red's
    // corner.
    QTest::newRow("green") << QPoint(249, 149) << 0x00FF00u;
    QTest::newRow("blue") << QPoint(300, 100) << 0xFF0000u;
    QTest::newRow("base") << QPoint(150, 150) << std::uint32_t(kBase);
    QTest::newRow("top left") << QPoint(0, 0) << std::uint32_t(RGB(1, 2, 3));
    QTest::newRow("bottom right") << QPoint(639, 479) << std::uint32_t(RGB(0xAB, 0xCD, 0xEF));
    // 640 is the first column outside. The value has its top byte set, which no colour read from
    // the screen has.
    QTest::newRow("right of screen") << QPoint(640, 10) << 0xFFFFFFFFu;
    QTest::newRow("above screen") << QPoint(10, -1) << 0xFFFFFFFFu;
}

void tst_XcbPlatform::pixelsReadAsColourValues()
{
    QFETCH(QPoint, pos);
    QFETCH(std::uint32_t, expected);
    QCOMPARE_HEX(platform.GetPixel(pos), expected);
}

void tst_XcbPlatform::blockMatchesSinglePixels()
{
    // Covers 95 to 154 across and 95 to 106 down, so it crosses the left, top and right edges of
    // the red square. A block shifted by one pixel would differ from the single reads.
    const QRect rect(95, 95, 60, 12);
    QImage block;
    QVERIFY(platform.CopyRect(rect, block));
    QCOMPARE(block.size(), rect.size());
    QCOMPARE(block.format(), QImage::Format_RGB32);
    for (int y = 0; y < rect.height(); ++y)
        for (int x = 0; x < rect.width(); ++x)
            QCOMPARE_HEX(RGB32ToColor(block.pixel(x, y)), platform.GetPixel(rect.topLeft() + QPoint(x, y)));
}

void tst_XcbPlatform::blockPastTheEdgeIsWhiteOutside()
{
    QImage block;
    // Starts at (630, 470), so block pixel (9, 9) is the screen's last pixel (639, 479), and
    // column 10 and row 10 are the first ones outside.
    QVERIFY(platform.CopyRect(QRect(630, 470, 20, 20), block));
    QCOMPARE(block.size(), QSize(20, 20));
    QCOMPARE_HEX(block.pixel(9, 9), ColorToRGB32(RGB(0xAB, 0xCD, 0xEF)));
    QCOMPARE_HEX(block.pixel(0, 0), ColorToRGB32(kBase));
    QCOMPARE_HEX(block.pixel(10, 9), 0xFFFFFFFFu);
    QCOMPARE_HEX(block.pixel(9, 10), 0xFFFFFFFFu);
    QCOMPARE_HEX(block.pixel(19, 19), 0xFFFFFFFFu);

    // Here the outside comes first: block pixel (5, 5) is screen (0, 0), and (4, 4) is (-1, -1).
    QVERIFY(platform.CopyRect(QRect(-5, -5, 10, 10), block));
    QCOMPARE_HEX(block.pixel(4, 4), 0xFFFFFFFFu);
    QCOMPARE_HEX(block.pixel(5, 5), ColorToRGB32(RGB(1, 2, 3)));

    QVERIFY(platform.CopyRect(QRect(-100, -100, 8, 8), block));  // wholly off screen
    QCOMPARE_HEX(block.pixel(3, 3), 0xFFFFFFFFu);

    // What tells the white outside from white pixels on the screen.
    QVERIFY(platform.IsOnMonitor({639, 479}));
    QVERIFY(platform.IsOnMonitor({0, 0}));
    QVERIFY(!platform.IsOnMonitor({640, 479}));
    QVERIFY(!platform.IsOnMonitor({-1, 0}));
}

void tst_XcbPlatform::pointerMovesAndReadsBack()
{
    QPoint pos;
    // Takes in both extreme corners, where a position off by one would be clamped or missed.
    for (const QPoint target : {QPoint(100, 50), QPoint(0, 0), QPoint(639, 479)}) {
        QVERIFY(platform.SetPointerPos(target));
        QVERIFY2(platform.GetPointerPos(pos), qPrintable(platform.LastError()));
        QCOMPARE(pos, target);
    }
}

// A moving tick: the pointer, then the block around it. Steady steps cost one screen read each,
// asked for with the pointer; a jump costs a second read; the pixels are always the screen's.
void tst_XcbPlatform::aBlockReadWithThePointerIsTheScreenThere()
{
    // reader asks for the pointer before each block and so may use pixels fetched along with it.
    // check is never asked for the pointer, which makes its blocks an independent reference.
    TXcbPlatform reader, check;
    // The number is how many image requests GetPointerPos and CopyRect make together. The step
    // after the first jump still costs two; the one after the second jump costs one.
    const QList<std::pair<QPoint, int>> path = {
        {{380, 280}, 1}, {{384, 282}, 1}, {{388, 284}, 1}, {{392, 286}, 1},  // steady
        {{200, 150}, 2}, {{204, 152}, 2}, {{208, 154}, 1}, {{212, 156}, 1},  // a jump, then steady
        {{632, 472}, 2}, {{636, 476}, 1}, {{639, 479}, 1},                    // into the corner
    };
    for (const auto& [target, requests] : path) {
        QVERIFY(reader.SetPointerPos(target));
        // Taken after the warp and before the pointer is read, so that a block requested along
        // with the pointer is counted.
        const int before = reader.ImageRequests();
        QPoint pos;
        QVERIFY(reader.GetPointerPos(pos));
        QCOMPARE(pos, target);
        // Puts the pointer at (23, 14) in a 46 x 28 block. At (639, 479) the block runs from (616,
        // 465) to (661, 492), so the comparison also covers the white beyond the edges.
        const QRect rect(pos - QPoint(23, 14), QSize(46, 28));
        QImage got, want;
        QVERIFY(reader.CopyRect(rect, got));
        QVERIFY(check.CopyRect(rect, want));
        QCOMPARE(got, want);
        QCOMPARE(reader.ImageRequests() - before, requests);
    }
    // A second read in the same tick asks the server, as does a single pixel.
    QVERIFY(reader.SetPointerPos({643, 483}));
    QPoint pos;
    QVERIFY(reader.GetPointerPos(pos));
    QImage got, want;
    QVERIFY(reader.CopyRect(QRect(100, 100, 300, 60), got));
    QVERIFY(check.CopyRect(QRect(100, 100, 300, 60), want));
    QCOMPARE(got, want);
    QCOMPARE_HEX(reader.GetPixel({120, 120}), check.GetPixel({120, 120}));
}

void tst_XcbPlatform::confinementClampsWarpsUntilReleased()
{
    const QRect box(100, 100, 50, 40);
    QPoint pos;
    QVERIFY(platform.SetPointerPos({120, 120}));
    QVERIFY2(platform.ConfinePointer(box), qPrintable(platform.LastError()));

    // The return value is not checked, because only the place where the pointer ends up matters:
    // (10, 10) is clamped to the box's top left.
    platform.SetPointerPos({10, 10});
    QVERIFY(platform.GetPointerPos(pos));
    QCOMPARE(pos, QPoint(100, 100));
    platform.SetPointerPos({600, 300});
    QVERIFY(platform.GetPointerPos(pos));
    // The last pixels inside: 100 + 50 - 1 = 149 and 100 + 40 - 1 = 139.
    QCOMPARE(pos, QPoint(149, 139));

    const QString xdotool = QStandardPaths::findExecutable("xdotool");
    if (!xdotool.isEmpty()) {
        // Another client's warp must be held as well. Only being inside the box is asked for, not
        // an exact point.
        QVERIFY(run(xdotool, {"mousemove", "500", "20"}));
        QVERIFY(platform.GetPointerPos(pos));
        QVERIFY2(box.contains(pos), qPrintable(QString("pointer escaped to %1,%2").arg(pos.x()).arg(pos.y())));
    }

    platform.ReleasePointer();
    // The same target that was clamped above, now reached, which shows that the release took
    // effect.
    platform.SetPointerPos({10, 10});
    QVERIFY(platform.GetPointerPos(pos));
    QCOMPARE(pos, QPoint(10, 10));
    if (!xdotool.isEmpty()) {
        QVERIFY(run(xdotool, {"mousemove", "500", "20"}));
        QVERIFY(platform.GetPointerPos(pos));
        QCOMPARE(pos, QPoint(500, 20));
    }
}

void tst_XcbPlatform::windowOriginIsWhereTheServerPutIt()
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t frame = xcb_generate_id(c), client = xcb_generate_id(c);
    // Neither window has a border, so the client's origin is the sum of the offsets: 37 + 5 = 42
    // and 41 + 23 = 64. Reading only the offset from the parent would give (5, 23).
    xcb_create_window(c, XCB_COPY_FROM_PARENT, frame, s->root, 37, 41, 100, 80, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      s->root_visual, 0, nullptr);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, client, frame, 5, 23, 90, 50, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      s->root_visual, 0, nullptr);
    // The server keeps no order between connections. This round trip makes sure both windows exist
    // before platform asks about one of them over its own connection.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));

    QPoint origin;
    QVERIFY2(platform.WindowOrigin(client, origin), qPrintable(platform.LastError()));
    QCOMPARE(origin, QPoint(42, 64));
    // Destroying the frame destroys the client in it. After the next round trip the client's id is
    // dead, and WindowOrigin must fail rather than report the old place.
    xcb_destroy_window(c, frame);
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    QVERIFY(!platform.WindowOrigin(client, origin));
    xcb_disconnect(c);
}

// Leaves the server at a 400 x 300 monitor on a 640 x 480 root: keep it last.
void tst_XcbPlatform::layoutChangesAreFollowed()
{
    const QString xrandr = QStandardPaths::findExecutable("xrandr");
    if (xrandr.isEmpty()) QSKIP("xrandr is not installed");
    // Shows that the point is readable before the change, so turning white later can only come
    // from the new layout.
    QCOMPARE_HEX(platform.GetPixel({500, 100}), std::uint32_t(kBase));
    QVERIFY(run(xrandr, {"--newmode", "small", "10", "400", "410", "420", "430", "300", "310", "320", "330"}));
    QVERIFY(run(xrandr, {"--addmode", "screen", "small"}));
    // Without --fb, xrandr would shrink the root to fit the mode, and (500, 100) would be off the
    // root rather than merely off the monitor.
    QVERIFY(run(xrandr, {"--output", "screen", "--mode", "small", "--fb", "640x480"}));

    // The root keeps its size; the part beyond the one monitor now lies outside every monitor.
    QTRY_COMPARE_WITH_TIMEOUT(hex(platform.GetPixel({500, 100})), hex(0xFFFFFFFFu), 5000);
    QCOMPARE(platform.Monitors().size(), std::size_t(1));
    QCOMPARE(platform.Monitors().front(), QRect(0, 0, 400, 300));
    // Compares the pixel with itself less its top byte. That holds for a real colour and fails for
    // 0xFFFFFFFF, whatever is painted there.
    QCOMPARE_HEX(platform.GetPixel({399, 299}), platform.GetPixel({399, 299}) & 0xFFFFFFu);
    QVERIFY(platform.IsOnMonitor({399, 299}));
    QVERIFY(!platform.IsOnMonitor({400, 299}));
    QImage block;
    // Starts at (395, 295), so block pixel (4, 4) is the monitor's last pixel (399, 299), and
    // column 5 and row 5 are outside it.
    QVERIFY(platform.CopyRect(QRect(395, 295, 10, 10), block));
    QCOMPARE_HEX(block.pixel(5, 4), 0xFFFFFFFFu);
    QCOMPARE_HEX(block.pixel(4, 5), 0xFFFFFFFFu);
    QCOMPARE_HEX(RGB32ToColor(block.pixel(4, 4)), platform.GetPixel({399, 299}));
}

// xdotool moves the pointer as a device would (through XTest), so the server reports raw motion.
void tst_XcbPlatform::motionIsToldOnceAfterTheRequest()
{
    const QString xdotool = QStandardPaths::findExecutable("xdotool");
    QVERIFY(!xdotool.isEmpty());
    int told = 0;
    QVERIFY(run(xdotool, {"mousemove", "20", "30"}));
    // Moves from before the request are not news.
    QVERIFY(platform.NotifyOnMotion([&told] { ++told; }));
    // Runs the event loop long enough for a wrong call to arrive; checking at once would pass even
    // if one were on its way.
    QTest::qWait(100);
    QCOMPARE(told, 0);
    QVERIFY(run(xdotool, {"mousemove", "40", "50"}));
    QTRY_COMPARE(told, 1);
    // One request is good for one call, so this second move must leave the count at 1.
    QVERIFY(run(xdotool, {"mousemove", "60", "70"}));
    QTest::qWait(100);
    QCOMPARE(told, 1);

    QVERIFY(platform.NotifyOnMotion([&told] { ++told; }));
    // The callback refers to the local counter, so no request may be left open when the function
    // returns.
    platform.CancelMotionNotify();
    QVERIFY(run(xdotool, {"mousemove", "80", "90"}));
    QTest::qWait(100);
    QCOMPARE(told, 1);
    QPoint pos;
    QVERIFY(platform.GetPointerPos(pos));
    QCOMPARE(pos, QPoint(80, 90));
}

// The waits above need an event loop, but nothing here needs Qt's own window system connection.
QTEST_GUILESS_MAIN(tst_XcbPlatform)
#include "tst_XcbPlatform.moc"
