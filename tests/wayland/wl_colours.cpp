// A Wayland client of the tests that covers every monitor with known colours. It reads commands
// from stdin, one a line, in desktop coordinates:
//   fill X Y W H RRGGBB    paint a rectangle over what is there
//   clear RRGGBB           paint every monitor in one colour
// Once every monitor's window has painted the newest command and the compositor has shown it (the
// frame after it was asked for), it prints "painted N T" (N counts the commands, T is
// CLOCK_MONOTONIC in seconds when the picture went to the compositor), so that a test can wait for
// it and a benchmark can time from it.
// With --keep-showing the picture also goes out again four times a second: under load the
// compositor can leave even the repeated pictures of a command unshown in its screen casts for
// seconds, and a test waiting for a colour would wait for nothing.
#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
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

double Now()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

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
    int Painted = -1;    // the newest command painted
    int Presented = -1;  // the newest command the compositor has shown
    double PaintedAt = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QPoint origin = screen()->geometry().topLeft();
        p.fillRect(QRect(QPoint(0, 0), size()), Qt::black);
        for (const TFill& f : fills) p.fillRect(f.Rect.translated(-origin), f.Colour);
        Painted = commands;
        PaintedAt = Now();
        // The picture goes to the compositor when this returns; the next frame it asks for tells
        // that it has been shown.
        awaitingFrame = true;
        requestUpdate();
    }
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::UpdateRequest && awaitingFrame && Painted == commands) {
            awaitingFrame = false;
            Presented = Painted;
            Report();
            // The compositor now and then leaves a picture unshown until something else changes:
            // the same picture goes out a few times more.
            if (repeats-- > 0) QTimer::singleShot(40, this, [this] { update(); });
            return true;
        }
        return QRasterWindow::event(e);
    }

public:
    int repeats = 0;

private:
    bool awaitingFrame = false;
};

void Report()
{
    double at = 0;
    for (TColourWindow* w : windows) {
        if (w->Presented < commands) return;
        at = std::max(at, w->PaintedAt);
    }
    if (reported == commands) return;
    reported = commands;
    std::printf("painted %d %.6f\n", commands, at);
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
        for (TColourWindow* w : windows) {
            w->repeats = 5;
            w->update();
        }
    });
    QTimer keepShowing;
    if (app.arguments().contains(QStringLiteral("--keep-showing"))) {
        QObject::connect(&keepShowing, &QTimer::timeout, [] {
            for (TColourWindow* w : windows) w->update();
        });
        keepShowing.start(250);
    }
    return app.exec();
}
