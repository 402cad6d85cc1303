#pragma once
// A scripted desktop for tests: a screen image placed at an origin, a pointer, and a log of
// confinement calls. Pixels outside the image read as 0xFFFFFFFF, as off-monitor pixels do.
#include "ScreenPlatform.h"
#include <QVector>
#include <optional>
#include <functional>

class TFakePlatform : public TScreenPlatform {
public:
    QImage Screen{16, 16, QImage::Format_RGB32};  // the desktop's pixels
    QPoint Origin{0, 0};                          // desktop position of Screen's pixel (0, 0)
    QPoint Pointer{0, 0};
    bool FailPointer = false;                     // GetPointerPos fails while set
    int PointerQueries = 0;
    int CopyRequests = 0;
    QVector<QRect> CopyRects;                     // every CopyRect request, in order
    int PixelReads = 0;
    QVector<QRect> Confinements;                  // every ConfinePointer request
    int Releases = 0;
    bool Confined = false;
    std::optional<QPoint> WindowAt;               // where every window lies; unset: the fake cannot tell
    bool Notifies = false;                        // answers NotifyOnMotion; else the caller keeps polling
    std::function<void()> OnMotion;               // the request waiting for the next move

    // Moves the pointer as the user would, telling a waiting request.
    void MovePointer(QPoint pos);

    TFakePlatform() { Screen.fill(0xFF000000u); }

    // Fills the screen with colour values (0x00BBGGRR) from a function of desktop coordinates.
    void Paint(const QSize& size, const std::function<TColor(int x, int y)>& colourAt);

    bool GetPointerPos(QPoint& pos) override;
    bool SetPointerPos(QPoint pos) override;
    bool CopyRect(const QRect& rect, QImage& image) override;
    TColor GetPixel(QPoint pos) override;
    bool ConfinePointer(const QRect& rect) override;
    void ReleasePointer() override;
    bool WindowOrigin(quintptr window, QPoint& origin) override;
    bool NotifyOnMotion(std::function<void()> Moved) override;
    void CancelMotionNotify() override { OnMotion = nullptr; }
    QString LastError() const override { return "pointer unavailable"; }
};

// Installs a platform as the current one for the lifetime of the guard.
class TCurrentPlatformGuard {
public:
    explicit TCurrentPlatformGuard(TScreenPlatform* p) : previous(CurrentPlatform()) { SetCurrentPlatform(p); }
    ~TCurrentPlatformGuard() { SetCurrentPlatform(previous); }
private:
    TScreenPlatform* previous;
};
