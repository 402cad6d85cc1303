// How soon a colour change under a still pointer reaches the window title on a Wayland desktop,
// counted from the moment the frame that shows it arrives, in milliseconds and in ticks.
// Runs on the test desktop (tests/wayland/testbed.sh) as its user; see wayland_bench.sh.
//   wayland_latency WL_COLOURS [CHANGES]
// The window itself is on Qt's offscreen platform, so that its own repaints stay out of the frames.
#include "Main.h"
#include "PortalPlatform.h"
#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {
// Steady-clock nanoseconds, unaffected by changes of the system time. Subtracting a frame's stamp
// from these is meaningful only while LastFrameAt uses the same clock.
std::int64_t NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Blocks until the bus replies and ignores the outcome; a failed move shows only in the driver
// timer having to try again.
void MovePointer(double x, double y)
{
    QDBusMessage m = QDBusMessage::createMethodCall("org.freedesktop.impl.portal.desktop.tintoraltest", "/org/tintoral/Test",
                                                    "org.tintoral.Test", "MovePointer");
    m.setArguments({x, y});
    QDBusConnection::sessionBus().call(m);
}

class TTitleWatch : public QObject {
public:
    std::vector<std::pair<std::int64_t, QString>> Changes;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // The cast relies on the filter being installed on widgets only. Qt sends this event after
        // storing the new title, so windowTitle() already returns it.
        if (e->type() == QEvent::WindowTitleChange) Changes.push_back({NowNs(), static_cast<QWidget*>(o)->windowTitle()});
        return false;
    }
};

// Takes the nearest rank without interpolating: for ten values, p = 0.9 gives int(8.1 + 0.5) = 8,
// the ninth smallest. The vector is passed by value because it gets sorted; an empty one yields 0.
double Percentile(std::vector<double> v, double p)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(p * double(v.size() - 1) + 0.5))];
}
}  // namespace

int main(int argc, char** argv)
{
    // Has to precede QApplication, which picks its platform on construction. The client would
    // inherit this setting, hence its own environment below.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: wayland_latency WL_COLOURS [CHANGES]\n");
        return 2;
    }
    const int changes = argc > 2 ? std::atoi(argv[2]) : 40;
    const QPoint pointer(300, 300);
    const char* colours[] = {"FFFF00", "800080"};

    QProcess client;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "wayland");
    client.setProcessEnvironment(env);
    client.start(argv[1], {});
    if (!client.waitForStarted()) return 1;
    client.write("clear 1E90FF\n");

    // Declared before the window, which keeps its address, so that it is destroyed after it.
    TPortalPlatform platform;
    TfrmMain window(&platform);
    window.resize(284, 700);
    window.show();
    TTitleWatch titles;
    window.installEventFilter(&titles);
    std::vector<std::int64_t> tickEnds;
    // Qt runs slots in the order they were connected, so this stamp falls after the work of
    // handlers that the window's constructor attached. The tick count below depends on that.
    QObject::connect(window.timTintoral, &QTimer::timeout, [&] { tickEnds.push_back(NowNs()); });
    platform.Start({}, [] { return QString(); });

    // Frames that change the pixel under the pointer, as the stream thread stamped them.
    std::vector<std::pair<std::int64_t, TColor>> arrivals;
    std::uint64_t seen = 0;
    // Real colours have a zero top byte, so this value can stand for "no pixel read yet".
    TColor last = 0xFFFFFFFFu;
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // Polling each millisecond only detects a new frame; the time recorded is the frame's own
        // stamp, so the polling delay stays out of the result.
        const std::uint64_t serial = platform.Streams().FrameSerial();
        if (serial == seen) return;
        seen = serial;
        TColor c = 0xFFFFFFFFu;
        platform.Streams().Read([&](std::span<const TFrameView> frames, std::optional<QPoint>) { c = FramePixel(frames, pointer); });
        if (c != last) arrivals.push_back({platform.Streams().LastFrameAt(), c});
        last = c;
    });
    poll.start();

    int step = 0;
    QTimer driver;
    driver.setInterval(250);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        // The pointer is rocked until the desktop reports it, then left alone.
        if (platform.State().Hint.size()) {
            // Ends at the exact target each time; on odd steps the first move goes to x = 301, so
            // that there is real motion.
            MovePointer(pointer.x() + step % 2, pointer.y());
            MovePointer(pointer.x(), pointer.y());
            ++step;
            return;
        }
        static int flips = 0;
        // Tested one interval after the last fill, which leaves that change 250 ms to reach the
        // title. The two colours alternate, so each fill differs from the one before.
        if (flips == changes) return app.quit();
        client.write(QString("fill 200 200 200 200 %1\n").arg(colours[flips % 2]).toLatin1());
        ++flips;
    });
    driver.start();
    // Ends the run even if the hint never clears: 40 changes need about 10 s of fills and get 70
    // s.
    QTimer::singleShot(std::chrono::seconds(30 + changes), &app, &QApplication::quit);
    app.exec();
    client.closeWriteChannel();
    client.waitForFinished(2000);

    std::vector<double> ms, ticks;
    for (auto [at, colour] : arrivals) {
        if (colour == RGB(0x1E, 0x90, 0xFF) || colour == 0xFFFFFFFFu) continue;  // the start, not a change
        const QString hex = QString("%1%2%3")
                                .arg(GetRValue(colour), 2, 16, QChar('0'))
                                .arg(GetGValue(colour), 2, 16, QChar('0'))
                                .arg(GetBValue(colour), 2, 16, QChar('0'))
                                .toUpper();
        // Only titles from the frame's arrival onwards count, since the same two colours keep
        // coming back and an earlier title could match. The hex is padded and upper case to equal
        // the title's text, as in FFFF00.
        auto t = std::find_if(titles.Changes.begin(), titles.Changes.end(),
                              [&](const auto& c) { return c.first >= at && c.second == "Tintoral - " + hex; });
        if (t == titles.Changes.end()) continue;
        const auto n = std::count_if(tickEnds.begin(), tickEnds.end(), [&](std::int64_t e) { return e > at && e <= t->first; });
        ms.push_back(double(t->first - at) / 1e6);
        // The tick that sets the title stamps its end after the title change, so n misses it and
        // one is added. With arrival at 0, tick ends at 10 and 32 ms and the title at 30 ms, n is
        // 1 and the result 2.
        ticks.push_back(double(n + 1));
    }
    const auto within2 = std::count_if(ticks.begin(), ticks.end(), [](double t) { return t <= 2; });
    std::printf("colour changes under a still pointer: %zu timed of %d\n", ms.size(), changes);
    std::printf("frame arrival -> title: median %.1f ms, p90 %.1f ms, max %.1f ms\n", Percentile(ms, 0.5), Percentile(ms, 0.9),
                Percentile(ms, 1.0));
    std::printf("in ticks (the tick that shows it counts): median %.0f, p90 %.0f, max %.0f; within two ticks: %ld of %zu\n",
                Percentile(ticks, 0.5), Percentile(ticks, 0.9), Percentile(ticks, 1.0), long(within2), ticks.size());
    // Fails when no change could be timed, so a calling script can tell an empty run from a
    // measured one.
    return ms.empty() ? 1 : 0;
}
