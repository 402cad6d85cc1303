#include "Endings.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int EndingSignals[] = {SIGTERM, SIGINT, SIGHUP};
int SignalSocket[2] = {-1, -1};  // [0] written by the handler, [1] read by the event loop
TEndings* Current = nullptr;
QtMessageHandler PreviousHandler = nullptr;
bool DisplayLossHandled = false;

void SignalHandler(int signal)
{
    const int saved = errno;
    const char byte = char(signal);
    // A full socket means the loop has a signal to read already; one more changes nothing.
    [[maybe_unused]] const ssize_t n = ::write(SignalSocket[0], &byte, 1);
    errno = saved;
}

void MessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (Current && !DisplayLossHandled && TEndings::IsDisplayLossMessage(message)) {
        DisplayLossHandled = true;
        if (Current->OnDisplayLost)
            Current->OnDisplayLost();
    }
    if (PreviousHandler)
        PreviousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

}  // namespace

TEndings::TEndings(QObject* parent) : QObject(parent)
{
    Current = this;
    DisplayLossHandled = false;
    PreviousHandler = qInstallMessageHandler(MessageHandler);
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, SignalSocket) != 0)
        return;
    ::fcntl(SignalSocket[0], F_SETFL, ::fcntl(SignalSocket[0], F_GETFL) | O_NONBLOCK);
    ::fcntl(SignalSocket[1], F_SETFL, ::fcntl(SignalSocket[1], F_GETFL) | O_NONBLOCK);
    Notifier = new QSocketNotifier(SignalSocket[1], QSocketNotifier::Read, this);
    connect(Notifier, &QSocketNotifier::activated, this, &TEndings::SignalsArrived);
    struct sigaction action {};
    action.sa_handler = SignalHandler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int s : EndingSignals) {
        struct sigaction before {};
        // A signal ignored from the start stays ignored: nohup, or SIGINT for a job started in the background.
        if (::sigaction(s, nullptr, &before) == 0 && before.sa_handler == SIG_IGN)
            continue;
        ::sigaction(s, &action, nullptr);
        Caught |= 1u << s;
    }
}

TEndings::~TEndings()
{
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int s : EndingSignals)
        if (Caught & (1u << s))
            ::sigaction(s, &action, nullptr);
    delete Notifier;
    for (int& fd : SignalSocket) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    qInstallMessageHandler(PreviousHandler);
    PreviousHandler = nullptr;
    Current = nullptr;
}

bool TEndings::IsDisplayLossMessage(const QString& Message)
{
    // Both of the toolkit's X11 paths (its own reader and the Xlib I/O error handler) say this first.
    return Message.startsWith(QLatin1String("The X11 connection broke"));
}

void TEndings::SignalsArrived()
{
    char bytes[16];
    ssize_t n;
    while ((n = ::read(SignalSocket[1], bytes, sizeof bytes)) > 0)
        for (ssize_t i = 0; i < n; ++i)
            if (OnSignal)
                OnSignal(bytes[i]);
}
