#pragma once
// The control that turns the screen under the pointer into the current colour and draws the
// enlarged view. It is handed pixels by the platform layer; it never reads the screen itself.
// The view works in device pixels: one screen pixel is Magnification x Magnification pixels of
// the monitor the view is shown on, whatever scale the desktop gives the window.
#include "ColorTypes.h"
#include "Resampler.h"
#include "ScreenPlatform.h"
#include <QImage>
#include <QWidget>
#include <stdexcept>

// Raised by pickColor when the pointer position cannot be read; what() holds the platform's reason.
class EPlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TMagnifier : public QWidget {
    Q_OBJECT
public:
    explicit TMagnifier(TScreenPlatform* platform, QWidget* parent = nullptr);
    ~TMagnifier() override;

    int Magnification() const;
    void SetMagnification(int value);
    int PointSize() const;
    void SetPointSize(int value);
    bool HiLite() const;
    void SetHiLite(bool value);
    TColor HiLiteColor() const;
    void SetHiLiteColor(TColor value);
    bool Grid() const;
    void SetGrid(bool value);
    TColor GridColor() const;
    void SetGridColor(TColor value);
    bool Smooth() const;
    void SetSmooth(bool value);

    bool WebSafe() const;
    std::uint32_t Red() const;
    std::uint32_t Green() const;
    std::uint32_t Blue() const;
    std::uint32_t CurColor() const;
    void SetCurColor(std::uint32_t value);  // plain store: no sampling, no repaint
    // False until a sample or a written colour stands in CurColor (a desktop that gives no pointer).
    bool HasSample() const { return FHasSample; }
    bool DarkColor() const;
    QString ColorName() const;

    // Samples if the pointer moved or force is set; returns CurColor. Throws EPlatformError
    // when the pointer cannot be read, before anything changes.
    std::uint32_t pickColor(bool force);
    // Whether the last pickColor sampled: the pointer had moved, or it was forced.
    bool Sampled() const { return FSampled; }
    // Counts the samples taken, so a caller can tell whether any came since it last looked.
    std::uint64_t SampleCount() const { return FSampleCount; }

    const QImage& ViewBuffer() const;  // device pixels, with the view's device pixel ratio
    QSize DeviceSize() const;          // the view's size in device pixels, as it is painted
    QPoint SamplePoint() const;
    int CellColumns() const;
    int CellRows() const;

    static QString LookupColorName(std::uint32_t value);
    static bool IsWebSafe(std::uint32_t red, std::uint32_t green, std::uint32_t blue);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ForceSample();
    void CountCells();
    void CaptureArea(const QRect& request);
    // Block: the screen rectangle FCopy holds, or empty when it holds none.
    void SampleColor(const QRect& block);
    void RenderCopy();
    void DrawOverlays();

    TScreenPlatform* FPlatform;
    QPoint FSamplePoint{0, 0};
    std::uint32_t FCurColor = 0;
    bool FHasSample = false;
    bool FSampled = false;
    std::uint64_t FSampleCount = 0;
    int FMagnification = 0;
    int FPointSize = 1;
    int FCellColumns = 0;
    int FCellRows = 0;
    QSize FCountedSize;  // the device size the cells were counted for
    bool FHiLite = false;
    bool FGrid = false;
    bool FSmooth = false;
    TColor FHiLiteColor = 0;
    TColor FGridColor = 0;
    QImage FViewBuffer;
    QImage FCopy;  // the screen block of the last capture, reused between captures
    QImage FSampleBlock;
    TMitchellResampler FResampler;
};
