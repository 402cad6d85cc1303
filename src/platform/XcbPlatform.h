#pragma once
// The X11 desktop through xcb: the root window's pixels clipped to the monitors, the pointer,
// and confinement by a pointer grab.
#include "ScreenPlatform.h"
#include <QElapsedTimer>
#include <cstdint>
#include <memory>
#include <vector>

class QSocketNotifier;
class TXcbMotionWatch;
struct xcb_connection_t;

class TXcbPlatform : public TScreenPlatform {
public:
    // Opens its own connection; display null means $DISPLAY.
    explicit TXcbPlatform(const char* display = nullptr);
    ~TXcbPlatform() override;
    TXcbPlatform(const TXcbPlatform&) = delete;
    TXcbPlatform& operator=(const TXcbPlatform&) = delete;

    bool Connected() const { return conn != nullptr; }
    // The screen reads sent so far (each one get_image request), for the benchmarks and tests.
    int ImageRequests() const { return imageRequests; }
    QRect RootRect() const { return root; }
    std::vector<QRect> Monitors();

    bool GetPointerPos(QPoint& pos) override;
    bool SetPointerPos(QPoint pos) override;
    bool CopyRect(const QRect& rect, QImage& image) override;
    TColor GetPixel(QPoint pos) override;
    bool IsOnMonitor(QPoint pos) override;
    bool WindowOrigin(quintptr window, QPoint& origin) override;
    bool ConfinePointer(const QRect& rect) override;
    void ReleasePointer() override;
    bool NotifyOnMotion(std::function<void()> Moved) override;
    void CancelMotionNotify() override;
    QString LastError() const override { return error; }

private:
    struct TChannel {
        std::uint32_t mask = 0;
        int shift = 0;
        std::uint32_t max = 0;
    };
    void ReadFormat();
    void RefreshLayout(bool force);
    // Takes the events that came in: layout changes mark the layout for a re-read, motion answers
    // a waiting notification. Read: also read what the socket holds, else only what is queued.
    void TakeEvents(bool read);
    void MotionSeen();
    bool InMonitor(int x, int y) const;
    bool Fetch(const QRect& clip, QImage& image, QPoint at);
    // Puts the part clip of a get_image reply for block into image at offset at.
    bool Convert(const struct xcb_get_image_reply_t* reply, const QRect& block, const QRect& clip, QImage& image, QPoint at);
    // The block read with the pointer, when it holds clip; then it is put into image at at.
    bool TakeAhead(const QRect& clip, QImage& image, QPoint at);
    void NoteRead(const QRect& rect);
    void DropAhead();
    xcb_connection_t* GrabConnection() const;
    void Fail(const QString& what);

    xcb_connection_t* conn = nullptr;
    std::uint32_t rootWindow = 0;
    QRect root;
    std::vector<QRect> monitors;
    bool monitorsCoverRoot = true;
    bool randr = false;
    std::uint8_t randrEvent = 0;
    bool layoutDirty = true;
    QElapsedTimer layoutAge;
    int bitsPerPixel = 32;
    int scanlinePad = 32;
    bool msbFirst = false;
    bool plain32 = true;  // 32 bits per pixel, 0x00RRGGBB in host order
    TChannel red, green, blue;
    int imageRequests = 0;
    unsigned layoutGeneration = 0;

    // A moving tick reads the pointer and then the block around it. So that this costs one round
    // trip, the pointer read also asks for the block where the last moves say the pointer will
    // be, with a margin; a read that falls inside it then sends no request of its own.
    struct TAhead {
        bool read = false;        // the screen was read since the last pointer read
        bool follows = false;     // the last pointer read was followed by a screen read
        QPoint offset;            // that read's corner less the pointer
        QSize size;
        bool moved = false;       // last and step hold two positions' worth
        QPoint last, step;
        QRect block;              // what reply holds, in root coordinates; empty: nothing
        unsigned generation = 0;  // the layout it was read under
        struct xcb_get_image_reply_t* reply = nullptr;
    } ahead;

    std::unique_ptr<TXcbMotionWatch> motionWatch;  // made on the first request: until then nothing is selected
    std::unique_ptr<QSocketNotifier> motionNotifier;
    std::function<void()> onMotion;

    xcb_connection_t* grabConn = nullptr;
    std::uint32_t confineWindow = 0;
    QString error;
};
