/*
 * Declares a picker whose state is a layout, two arrays of cells, a selection code and an
 * intensity factor, from which its pictures are drawn. Layout and cells are derived from the
 * widget's size, slider width and intensity, and the selection code refers to positions in those
 * arrays. Pictures are cached together with the inputs they were made from. Owners follow changes
 * through single-handler callbacks.
 */
#pragma once
// A honeycomb of 127 colours, a row of greys and an intensity bar that darkens the honeycomb's middle.
#include "Events.h"
#include "HexaGeometry.h"
#include "TrackBarPicker.h"  // TKeyPressEvent, TContextPopupEvent
#include <QImage>
#include <QString>
#include <QWidget>
#include <functional>

class QMenu;

using THintEvent = std::function<void(QObject* Sender, int Cell, QString& Hint)>;

class THexaColorPicker : public QWidget {
    Q_OBJECT
public:
    explicit THexaColorPicker(QWidget* parent = nullptr);
    ~THexaColorPicker() override;

    TColor SelectedColor() const { return FSelectedColor; }
    // Accepts system colour codes as well as plain colours; one that matches no cell is still
    // stored, with selection code 0.
    void SetSelectedColor(TColor value);
    int Intensity() const;
    // Takes percent; values outside 0 to 100 are clamped. The change rebuilds the honeycomb and
    // selects again, so OnChange is raised too.
    void SetIntensity(int value);
    int SliderWidth() const { return FSliderWidth; }
    // Also resizes the widget to fit the new layout.
    void SetSliderWidth(int value);
    QString HintFormat() const { return FHintFormat; }
    void SetHintFormat(const QString& value) { FHintFormat = value; }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool value) { FShowHint = value; }
    QMenu* PopupMenu() const { return FPopupMenu; }
    // Stores the pointer as given; null is the initial state.
    void SetPopupMenu(QMenu* value) { FPopupMenu = value; }
    int IntensityIncrement = 1;  // plain field: the key and wheel step in percent

    TColor ColorUnderCursor() const { return FColorUnderCursor; }
    bool CursorOverCells() const { return FCursorOverCells; }

    // Read-only views of the state, for owners and tests.
    const THexaLayout& Layout() const { return FLayout; }
    // The reference stays valid as long as the widget, but the contents are replaced when size,
    // slider width or intensity changes, so indices and iterators should not be kept.
    const TCombArray& ColorCells() const { return FColorCells; }
    const TCombArray& GrayCells() const { return FGrayCells; }
    // Code 1 is the first honeycomb cell and -1 the first grey; 0 means the colour matches no
    // cell.
    int SelectionCode() const { return FSelectionCode; }
    bool SelectionFound() const { return FSelectionFound; }
    int KeyCursor() const { return FKeyCursor; }
    int DragArea() const { return FDragArea; }
    TSingle IntensityFactor() const { return FIntensityFactor; }
    // Not const, because it may build the cells and redraw the cached picture before returning it.
    const QImage& Picture();

    QString FormatCellHint(TColor color) const;
    enum class THintAnswer { Default, Hide, Show };
    struct THintReply {
        THintAnswer Answer = THintAnswer::Default;
        QString Text;
        bool Positioned = false;  // only the intensity hint has a position of its own
        QPoint Position;          // client coordinates
    };
    THintReply HintFor(QPoint cursor, bool leftButtonDown);

    // The control's input in its own terms; the Qt event overrides only translate to these.
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    bool KeyDown(int key, Qt::KeyboardModifiers shift);  // true when the key was consumed
    bool MouseWheel(Qt::KeyboardModifiers shift, int wheelDelta, QPoint mousePos);

    TNotifyEvent OnChange;
    TNotifyEvent OnIntensityChange;
    THintEvent OnHint;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TMouseWheelEvent OnMouseWheel;
    // The constructor fills this and OnMouseWheelDown with the picker's own stepping, so they are
    // not empty to begin with.
    TMouseWheelUpDownEvent OnMouseWheelUp;
    TMouseWheelUpDownEvent OnMouseWheelDown;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;
    TContextPopupEvent OnContextPopup;

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void CreateWnd();
    void Resize();
    void SetHexRadius(int radius);
    void BuildCells();
    void FollowSelection();
    bool PictureCurrent() const;
    void RenderPicture();
    void LocateColor(TColor value);
    void ReapplySelection();
    void UpdateIntensity();
    void StepIntensity(bool up);
    bool HandleBarMouse(int x, int y);
    bool HandleGrayRowMouse(int x, int y);
    bool HandleHexagonMouse(int x, int y);
    void HandlePickerMouse(int x, int y);
    void UpdateHover(int x, int y);
    int CurrentNavOrder() const;
    void SelectByNavOrder(int n);
    void WheelUp(QObject* sender, Qt::KeyboardModifiers shift, QPoint mousePos, bool& handled);
    void WheelDown(QObject* sender, Qt::KeyboardModifiers shift, QPoint mousePos, bool& handled);
    bool ShowHintAt(QPoint cursor, QPoint globalCursor);
    // Only schedules a repaint; Qt may merge several marked areas into one paint event.
    void MarkForRepaint(const TRectL& r) { update(r.ToQRect()); }

    // The inputs of a drawn picture. Whatever new value influences the drawing must be added here
    // and filled in CurrentPictureKey, or a change to it would leave the old picture on screen.
    struct TPictureKey {
        // A width and height of -1 match no real widget, so a default key differs from the first
        // one computed.
        int width = -1, height = -1, sliderWidth = 0, selectionCode = 0;
        THexaLayout layout;
        TSingle intensity = -1;
        // Changes on each rebuild of the cells, even one that yields the same colours.
        std::uint64_t cellsVersion = 0;
        QRgb background = 0, arrowFill = 0, arrowOutline = 0;
        qreal ratio = 1;
        // Compares member by member, the floating-point ones exactly, so the smallest change of
        // intensity counts as a new picture.
        friend bool operator==(const TPictureKey&, const TPictureKey&) = default;
    };
    TPictureKey CurrentPictureKey() const;

    // The colour as it was passed in, not resolved and not necessarily one of the cells.
    TColor FSelectedColor = 0;
    // Kept between 0 and 1 by SetIntensity; Intensity returns it as a rounded percentage.
    TSingle FIntensityFactor = 1.0f;
    // Three equal parts, each set to the intensity factor; the initial ones agree with a factor of
    // 1.
    TColorVector FInnerColor{1, 1, 1};
    int FSliderWidth = 12;
    QString FHintFormat;
    bool FShowHint = true;
    QMenu* FPopupMenu = nullptr;
    THexaLayout FLayout;
    TCombArray FColorCells;
    TCombArray FGrayCells;
    std::uint64_t FCellsVersion = 0;
    int FSelectionCode = 0;
    // The zero-based counterpart of the selection code, with the sign kept for greys. It keeps its
    // value when nothing is selected, so the keyboard has a place to continue from.
    int FKeyCursor = 0;
    int FDragArea = 0;
    bool FSelectionFound = false;
    QPoint FLastMousePos;
    TColor FColorUnderCursor = clNone;
    bool FCursorOverCells = false;
    int FWheelAccumulator = 0;
    bool FHintShown = false;
    // The size last handled by Resize, which returns at once when it has not changed.
    QSize FLastResizeSize;
    // What the paint puts on screen, selection outlines included; valid only while its key equals
    // the current one.
    QImage FPicture;
    TPictureKey FPictureKey;
    QImage FPlainPicture;  // without a selection, for a moving selection to start from
    // Held with a selection code of 0, so it stays equal while the selection moves.
    TPictureKey FPlainKey;
};

