#pragma once
// How often the sampling timer ticks. While the pointer moves, every 10 ms. Once a few ticks in a
// row found it where it was, the program rests: a slow poll a few times a second catches warps
// by programs that move the pointer without motion events, and the platform's motion
// notification brings the 10 ms ticks back at once. A platform that cannot notify keeps the
// 10 ms ticks throughout.
#include <QObject>

class QTimer;
class TScreenPlatform;

class TTickPace : public QObject {
    Q_OBJECT
public:
    static constexpr int MovingInterval = 10;
    static constexpr int RestingInterval = 250;
    static constexpr int StillTicksBeforeRest = 3;

    // The timer's handler ends each tick by calling Ticked.
    TTickPace(QTimer* Timer, TScreenPlatform* Platform, QObject* parent = nullptr);

    // Ends a tick and starts the timer again; Moved: the tick found the pointer somewhere new.
    void Ticked(bool Moved);
    // Something the ticks show may have changed: a resting program ticks at once and goes back to
    // the 10 ms ticks. A stopped timer (the window minimised) stays stopped.
    void Wake();
    bool Resting() const { return FResting; }

private:
    QTimer* FTimer;
    TScreenPlatform* FPlatform;
    int FStill = 0;
    bool FResting = false;
};
