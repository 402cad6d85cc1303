// Counts what one tick of the real window costs on a real X server: the widgets it repaints, the
// screen reads it asks for and the X requests Qt sends, per tick, while the pointer moves or rests.
// The pointer "moves" by an offset added to each real position read, so every tick finds it
// somewhere new and does all the work of a moving tick, with no other client in the way.
// System calls are counted from outside (tick_counts.sh runs this under strace).
//   tick_counts [--ticks N] [--page 0..3] [--still SECONDS] [--list]
#include "Magnifier.h"
#include "Main.h"
#include "XcbPlatform.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QPaintEvent>
#include <QTabWidget>
#include <QTimer>
#include <sys/resource.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <cstdio>
#include <functional>

namespace {

class TCountingPlatform : public TScreenPlatform {
public:
    explicit TCountingPlatform(TXcbPlatform& real) : Real(real) {}
    bool Moving = true;
    int Ticks = 0;   // pointer reads, one per live tick
    int Reads = 0;   // screen reads, one X request each
    int Moves = 0;
    std::function<void()> OnTick;

    bool GetPointerPos(QPoint& pos) override
    {
        ++Ticks;
        if (OnTick) OnTick();
        if (!Real.GetPointerPos(pos)) return false;
        if (Moving) ++Moves;
        pos += QPoint(Moves % 16, (Moves / 16) % 16);
        return true;
    }
    bool SetPointerPos(QPoint pos) override { return Real.SetPointerPos(pos); }
    bool CopyRect(const QRect& rect, QImage& image) override
    {
        ++Reads;
        return Real.CopyRect(rect, image);
    }
    TColor GetPixel(QPoint pos) override
    {
        ++Reads;
        return Real.GetPixel(pos);
    }
    bool IsOnMonitor(QPoint pos) override { return Real.IsOnMonitor(pos); }
    bool WindowOrigin(quintptr window, QPoint& origin) override { return Real.WindowOrigin(window, origin); }
    bool ConfinePointer(const QRect& rect) override { return Real.ConfinePointer(rect); }
    void ReleasePointer() override { Real.ReleasePointer(); }
    bool NotifyOnMotion(std::function<void()> Moved) override { return Real.NotifyOnMotion(std::move(Moved)); }
    void CancelMotionNotify() override { Real.CancelMotionNotify(); }
    QString LastError() const override { return Real.LastError(); }

private:
    TXcbPlatform& Real;
};

class TPaintCounter : public QObject {
public:
    int Paints = 0;
    QMap<QString, int> ByWidget;
    QMap<QString, int> Rects;  // the rectangles of their paint regions, each flushed on its own

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            ++Paints;
            const QString name = watched->objectName().isEmpty() ? QString::fromLatin1(watched->metaObject()->className())
                                                                  : watched->objectName();
            ++ByWidget[name];
            Rects[name] += int(static_cast<QPaintEvent*>(event)->region().rectCount());
        }
        return false;
    }
};

// The sequence number of a request sent now: the difference of two is the requests sent between.
unsigned RequestMark(xcb_connection_t* c)
{
    const xcb_get_input_focus_cookie_t cookie = xcb_get_input_focus(c);
    std::free(xcb_get_input_focus_reply(c, cookie, nullptr));
    return cookie.sequence;
}

// The process's CPU time so far, in user space and in the kernel.
std::pair<double, double> CpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return {double(u.ru_utime.tv_sec) + double(u.ru_utime.tv_usec) / 1e6, double(u.ru_stime.tv_sec) + double(u.ru_stime.tv_usec) / 1e6};
}

// The X server's CPU time so far, when with-xvfb named its process; negative when unknown.
double ServerCpuSeconds()
{
    const QByteArray pid = qgetenv("XVFB_PID");
    if (pid.isEmpty()) return -1;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(QString::fromLatin1(pid)));
    if (!stat.open(QIODevice::ReadOnly)) return -1;
    const QByteArray line = stat.readAll();
    // The fields after the command's closing parenthesis; utime and stime are the 12th and 13th.
    const QList<QByteArray> f = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (f.size() < 13) return -1;
    return double(f[11].toLongLong() + f[12].toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int ticks = 500, page = 0;
    double still = 0;
    bool list = false;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--ticks" && i + 1 < args.size()) ticks = args[++i].toInt();
        else if (args[i] == "--page" && i + 1 < args.size()) page = args[++i].toInt();
        else if (args[i] == "--still" && i + 1 < args.size()) still = args[++i].toDouble();
        else if (args[i] == "--list") list = true;
    }
    TXcbPlatform real;
    if (!real.Connected()) {
        std::fprintf(stderr, "tick_counts: no X server\n");
        return 1;
    }
    TCountingPlatform platform(real);
    SetCurrentPlatform(&platform);
    auto* x11 = app.nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* qtConn = x11 ? x11->connection() : nullptr;

    TPaintCounter paints;
    int result = 0;
    {
        TfrmMain w(&platform);
        w.resize(w.width(), 614);
        w.pagesMixer->setCurrentIndex(page);
        w.show();
        // The everyday case: a live chip follows the pointer and repaints with it.
        w.SelectChip(1);
        // Let the window settle: mapped, painted, the first ticks done.
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 800) app.processEvents(QEventLoop::AllEvents, 50);
        if (still > 0) platform.Moving = false;
        while (settle.elapsed() < 1200) app.processEvents(QEventLoop::AllEvents, 50);

        app.installEventFilter(&paints);
        const int ticks0 = platform.Ticks, reads0 = platform.Reads, images0 = real.ImageRequests();
        const unsigned mark0 = qtConn ? RequestMark(qtConn) : 0;
        const auto cpu0 = CpuSeconds();
        const double server0 = ServerCpuSeconds();
        QElapsedTimer wall;
        wall.start();
        if (still > 0) {
            QTimer::singleShot(int(still * 1000), &app, &QApplication::quit);
        } else {
            platform.OnTick = [&] {
                if (platform.Ticks - ticks0 == ticks) QCoreApplication::quit();
            };
        }
        app.exec();
        const auto [user1, system1] = CpuSeconds();
        const double user = user1 - cpu0.first, system = system1 - cpu0.second, cpu = user + system;
        const double server = ServerCpuSeconds() - server0;
        const qint64 ms = wall.elapsed();
        app.removeEventFilter(&paints);
        const unsigned requests = qtConn ? RequestMark(qtConn) - mark0 - 1 : 0;
        const int n = qMax(1, platform.Ticks - ticks0);
        std::printf("ticks %d in %lld ms, cpu %.3f s (%.1f us a tick: %.1f user, %.1f kernel)\n", platform.Ticks - ticks0, ms, cpu,
                    cpu * 1e6 / n, user * 1e6 / n, system * 1e6 / n);
        if (server0 >= 0) std::printf("X server cpu %.3f s (%.1f us a tick)\n", server, server * 1e6 / n);
        std::printf("paints a tick %.2f\nscreen reads a tick %.2f (get_image requests %.2f)\nQt X requests a tick %.2f\n",
                    double(paints.Paints) / n, double(platform.Reads - reads0) / n, double(real.ImageRequests() - images0) / n,
                    double(requests) / n);
        if (list)
            for (auto it = paints.ByWidget.cbegin(); it != paints.ByWidget.cend(); ++it)
                std::printf("  %-24s %.2f (%.1f rectangles a paint)\n", qPrintable(it.key()), double(it.value()) / n,
                            double(paints.Rects.value(it.key())) / qMax(1, it.value()));
        SetCurrentPlatform(nullptr);
    }
    return result;
}
