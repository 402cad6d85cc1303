#pragma once
// The common base of the colour sliders: geometry of strip and arrows, painting order, input,
// hint and change notification. A derived slider supplies value, gradient, mapping and hint text.
#include "ColorTypes.h"
#include "Events.h"
#include "NearestStretch.h"
#include <QImage>
#include <QPolygon>
#include <QRect>
#include <QString>
#include <QWidget>
#include <array>

class QPainter;

enum class TTrackBarLayout { lyHorizontal, lyVertical };
enum class TSliderPlacement { spBefore, spAfter, spBoth };

enum class TSliderAction {
    saResize,
    saPaint,
    saMouseMove,
    saMouseDown,
    saMouseUp,
    saWheelUp,
    saWheelDown,
    saUpKey,
    saCtrlUpKey,
    saDownKey,
    saCtrlDownKey,
    saLeftKey,
    saCtrlLeftKey,
    saRightKey,
    saCtrlRightKey,
    saLayoutChanged,
};

using TKeyPressEvent = std::function<void(QObject* Sender, QChar& Key)>;
using TContextPopupEvent = std::function<void(QObject* Sender, QPoint MousePos, bool& Handled)>;

// Runs paint once for each rectangle of region, clipped to it, or once when region is one rectangle.
// Qt's raster engine fills through a clip of many rectangles span by span, handing tall areas to
// a pool of threads; clipped to one rectangle it fills and copies directly.
void ForEachClipRect(QPainter& painter, const QRegion& region, const std::function<void()>& paint);

// The strip of a slider of the given size; an empty or inverted rectangle when the slider is tiny.
QRect TrackBarStripRect(TTrackBarLayout layout, TSliderPlacement placement, bool newArrowStyle, QSize size);
// The arrow centre along the axis for offset P, held to the layout's limits.
int TrackBarArrowCentre(TTrackBarLayout layout, bool newArrowStyle, QSize size, int P);
// One arrow's polygon; before = above a horizontal strip or left of a vertical one.
QPolygon TrackBarArrowPolygon(TTrackBarLayout layout, bool before, bool newArrowStyle, QSize size, int centre);

// The value<->offset mapping all colour sliders share; s is the size along the axis, M the upper limit.
int SliderValueToArrowOffset(int value, int M, int s, bool inverted);
int SliderArrowOffsetToValue(int offset, int M, int s, bool inverted);
// A gradient of N positions along the axis and 12 pixels across, position 0 at the left or top.
QImage SliderGradient(TTrackBarLayout layout, int N, const std::function<TColor(int i)>& colourAt);

// What a slider's gradient depends on besides its layout (the fixed components, the ranges).
using TGradientInputs = std::array<int, 6>;

class TTrackBarPicker : public QWidget {
    Q_OBJECT
public:
    explicit TTrackBarPicker(QWidget* parent = nullptr);
    ~TTrackBarPicker() override;

    int Increment() const { return FIncrement; }
    void SetIncrement(int value) { FIncrement = value; }
    QString HintFormat() const { return FHintFormat; }
    void SetHintFormat(const QString& value) { FHintFormat = value; }
    TTrackBarLayout Layout() const { return FLayout; }
    void SetLayout(TTrackBarLayout value);
    TSliderPlacement ArrowPlacement() const { return FArrowPlacement; }
    void SetArrowPlacement(TSliderPlacement value);
    bool NewArrowStyle() const { return FNewArrowStyle; }
    void SetNewArrowStyle(bool value);
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool value) { FShowHint = value; }

    // The strip as last computed (before every paint).
    QRect StripRectangle() const { return StripRect; }

    TNotifyEvent OnChange;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TMouseWheelEvent OnMouseWheel;
    TMouseWheelUpDownEvent OnMouseWheelUp;
    TMouseWheelUpDownEvent OnMouseWheelDown;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;
    TContextPopupEvent OnContextPopup;

    QSize sizeHint() const override { return {267, 22}; }

    // What a repaint can change besides the plain face: the strip and the arrows, where they were
    // last painted and where they are now, in the slider's coordinates.
    QRect ChangingArea();

protected:
    // Switches the value setters' notification off for a scope; with raiseAtEnd, raises one OnChange after.
    class TNotifyBatch {
    public:
        TNotifyBatch(TTrackBarPicker& picker, bool raiseAtEnd);
        ~TNotifyBatch();
        TNotifyBatch(const TNotifyBatch&) = delete;
        TNotifyBatch& operator=(const TNotifyBatch&) = delete;
    private:
        TTrackBarPicker& picker;
        bool previous;
        bool raise;
    };

    virtual void PerformAction(TSliderAction action);
    virtual int GetArrowOffset();
    virtual QString GetHintText();

    void Paint(QPainter& painter);
    void PaintBackground(QPainter& painter);
    // area: the part being painted; a null rectangle for all of it.
    void DrawArrows(QPainter& painter, int P, const QRect& area = QRect());
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int X, int Y);
    void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int X, int Y);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int X, int Y);
    bool KeyDown(int& key, Qt::KeyboardModifiers shift);  // true when the key was taken
    bool MouseWheel(Qt::KeyboardModifiers shift, int wheelDelta, QPoint mousePos);
    void Resize();
    void ShowHintAt(QPoint pointer);
    int XToArrowOffset(int X) const;
    int YToArrowOffset(int Y) const;
    void RaiseChange() { if (OnChange) OnChange(this); }
    // Schedules a repaint of what can change (ChangingArea): on a slider panel the panel's, so the
    // sliders there repaint together.
    void Invalidate();
    void FollowParent();
    QPainter* Canvas() const { return FCanvas; }  // valid while saPaint runs
    bool FitStrip();  // FStrip at the strip's size; true when it was made anew
    // The gradient of a number of positions along the axis, as SliderGradient builds it, drawn from
    // the colours of the positions the strip shows; drawn again from the last picture while the
    // layout, the size and the inputs stay as they were.
    void PaintGradient(int positions, const TGradientInputs& inputs, const std::function<TColor(int)>& colourAt);

    int ArrowOffset = 0;
    int EndMargin = 6;
    int ArrowSpace = 10;
    QRect StripRect;
    bool ChangePending = false;
    bool NotifyChanges = true;

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool event(QEvent* event) override;

private:
    void WheelUpHandler(QObject* sender, Qt::KeyboardModifiers shift, QPoint mousePos, bool& handled);
    void WheelDownHandler(QObject* sender, Qt::KeyboardModifiers shift, QPoint mousePos, bool& handled);

    int FIncrement = 1;
    QString FHintFormat;
    TTrackBarLayout FLayout = TTrackBarLayout::lyHorizontal;
    TSliderPlacement FArrowPlacement = TSliderPlacement::spAfter;
    bool FNewArrowStyle = false;
    bool FShowHint = true;
    QPainter* FCanvas = nullptr;
    // The last gradient as stretched into the strip, so a repaint for the arrow alone only copies it.
    QImage FStrip;
    TNearestStretch FStretch;
    TGradientInputs FStripInputs{};
    TTrackBarLayout FStripLayout = TTrackBarLayout::lyHorizontal;
    bool FStripFromInputs = false;  // FStrip shows the gradient of FStripInputs
    bool Confined = false;
    bool HintShown = false;
    QPoint HintPointer;
    QString HintText;
    int WheelAccumulator = 0;
    // The arrows as last drawn, at FArrowsCentre, and what their pixels depend on besides it.
    struct TArrowKey {
        TTrackBarLayout layout;
        TSliderPlacement placement;
        bool newStyle;
        QSize size;
        QRgb pen, brush;
        bool operator==(const TArrowKey&) const = default;
    };
    QImage FArrows;
    QRect FArrowsBounds;
    int FArrowsCentre = 0;
    QRect FPaintedStrip, FPaintedArrows;  // as last painted
    TArrowKey FArrowsKey{};
};
