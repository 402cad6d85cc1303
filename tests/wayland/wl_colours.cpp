// A Wayland client of the tests that covers every monitor with known colours. It reads commands
// from stdin, one a line, in desktop coordinates:
//   fill X Y W H RRGGBB    paint a rectangle over what is there
//   clear RRGGBB           paint every monitor in one colour
// Once every monitor's window has painted the newest command and handed it to the compositor it
// prints "painted N T" (N counts the commands, T is CLOCK_MONOTONIC in seconds), so that a test
// can wait for it and a benchmark can time from it.
#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <unistd.h>
#include <vector>

namespace {
struct TFill {
    QRect Rect;
    QColor Colour;
};

std::vector<TFill> fills;
int commands = 0;
int reported = -1;

class TColourWindow;
std::vector<TColourWindow*> windows;
void Report();

class TColourWindow : public QRasterWindow {
public:
    explicit TColourWindow(QScreen* screen)
    {
        setScreen(screen);
        setFlag(Qt::FramelessWindowHint);
        setGeometry(screen->geometry());
    }
    int Painted = -1;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QPoint origin = screen()->geometry().topLeft();
        p.fillRect(QRect(QPoint(0, 0), size()), Qt::black);
        for (const TFill& f : fills) p.fillRect(f.Rect.translated(-origin), f.Colour);
        Painted = commands;
        // The window hands the picture to the compositor when this returns.
        QTimer::singleShot(0, Report);
    }
};

void Report()
{
    for (TColourWindow* w : windows)
        if (w->Painted < commands) return;
    if (reported == commands) return;
    reported = commands;
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    std::printf("painted %d %.6f\n", commands, double(ts.tv_sec) + double(ts.tv_nsec) / 1e9);
    std::fflush(stdout);
}
}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    for (QScreen* s : QGuiApplication::screens()) {
        auto* w = new TColourWindow(s);
        windows.push_back(w);
        w->showFullScreen();
    }
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pendingInput;
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[4096];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            app.quit();
            return;
        }
        pendingInput.append(buffer, qsizetype(n));
        qsizetype end;
        while ((end = pendingInput.indexOf('\n')) >= 0) {
            const QStringList f = QString::fromLatin1(pendingInput.left(end)).split(' ', Qt::SkipEmptyParts);
            pendingInput.remove(0, end + 1);
            if (f.size() == 6 && f[0] == "fill") {
                fills.push_back({QRect(f[1].toInt(), f[2].toInt(), f[3].toInt(), f[4].toInt()), QColor("#" + f[5])});
            } else if (f.size() == 2 && f[0] == "clear") {
                fills.clear();
                for (QScreen* s : QGuiApplication::screens()) fills.push_back({s->geometry(), QColor("#" + f[1])});
            } else {
                continue;
            }
            ++commands;
        }
        for (TColourWindow* w : windows) w->update();
    });
    return app.exec();
}
