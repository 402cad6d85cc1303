#pragma once
// The endings of the program that no window close starts. SIGTERM, SIGINT and SIGHUP (the session
// ends, Ctrl+C, the terminal goes) reach the event loop as OnSignal, so they can run the same
// shut-down as a close; nothing is done inside the signal handler but a write to a socket. A signal
// ignored when the program started (nohup) stays ignored. When the X connection breaks, the toolkit
// ends the process at once; OnDisplayLost runs just before that.
#include <QObject>
#include <functional>

class QSocketNotifier;

class TEndings : public QObject {
    Q_OBJECT
public:
    explicit TEndings(QObject* parent = nullptr);
    ~TEndings() override;

    // Runs on the event loop, once per signal that arrived.
    std::function<void(int Signal)> OnSignal;
    // Runs once, in the thread that noticed the broken connection, before the process exits.
    std::function<void()> OnDisplayLost;

    // True for the toolkit's message that the X connection broke, after which it exits.
    static bool IsDisplayLossMessage(const QString& Message);

private:
    QSocketNotifier* Notifier = nullptr;
    unsigned Caught = 0;  // bit per signal number this object handles
    void SignalsArrived();
};
