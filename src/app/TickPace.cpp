/*
 * Switches one timer between two intervals: Ticked counts still ticks and starts resting, while a
 * motion callback or an outside call to Wake ends it.
 */
#include "TickPace.h"
#include "ScreenPlatform.h"
#include <QTimer>

TTickPace::TTickPace(QTimer* Timer, TScreenPlatform* Platform, QObject* parent)
    : QObject(parent)
    , FTimer(Timer)
    , FPlatform(Platform)
{
}

void TTickPace::Ticked(bool Moved)
{
    FStill = Moved ? 0 : FStill + 1;
    if (FResting && Moved && FPlatform) FPlatform->CancelMotionNotify();
    if (Moved) FResting = false;
    // The third still tick in a row asks for a notification; a false answer keeps the fast
    // interval.
    if (!FResting && FStill >= StillTicksBeforeRest && FPlatform)
        FResting = FPlatform->NotifyOnMotion([this] { Wake(); });
    FTimer->setInterval(FResting ? RestingInterval : MovingInterval);
    FTimer->start();
}

void TTickPace::Wake()
{
    if (!FResting) return;
    FResting = false;
    FStill = 0;
    if (FPlatform) FPlatform->CancelMotionNotify();
    // The next pass of the event loop ticks; the tick sets the interval again.
    const bool running = FTimer->isActive();
    // A zero interval fires on the next event loop pass.
    FTimer->setInterval(running ? 0 : MovingInterval);
    if (running) FTimer->start();
}
