#pragma once
// A square of one hue: saturation grows left to right, value (called Luminance here) bottom to top.
#include "ColorTypes.h"
#include "PlanePicker.h"
#include <QImage>
#include <QPoint>
#include <QString>
#include <QWidget>

// The 256 x 256 square of a hue: pixel (c, r) is saturation c, value 255 - r.
QImage MakeSLSquareImage(int hue);

class TSLColorPicker : public TPlanePicker {
    Q_OBJECT
public:
    // Also switches the program-wide HSL ranges to 360/255/255, for good.
    explicit TSLColorPicker(QWidget* parent = nullptr);

    int Hue() const { return FHue; }
    void SetHue(int value);
    int Saturation() const { return FSaturation; }
    void SetSaturation(int value);
    int Luminance() const { return FLuminance; }
    void SetLuminance(int value);
    TColor SelectedColor() const;
    void SetSelectedColor(TColor value);  // never raises OnChange
    QString HintFormat() const { return FHintFormat; }
    void SetHintFormat(const QString& value) { FHintFormat = value; }

    QPoint MarkerPos() const { return FMarkerPos; }
    QPoint LastMousePos() const { return FLastMousePos; }
    // The 256 x 256 square of the current hue.
    const QImage& SquareBitmap() const;

    // Computed from the position, not read from the image.
    TColor ColorAtPoint(int x, int y) const;
    // The hint for the colour at the last pointer position, with "%hex", "%h", "%s", "%l" in that order.
    QString BuildHintText() const;

    TNotifyEvent OnChange;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    bool CNKeyDown(int& key, Qt::KeyboardModifiers shift) override;

private:
    void CreateWnd();
    void BuildSquare();
    const QImage& ShownSquare();
    void PositionMarker();
    void SelectAt(int x, int y);
    void Changed();
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void MouseMove(Qt::KeyboardModifiers shift, int x, int y, bool leftHeld);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    bool CMHintShow(const QPoint& globalPos);

    int FHue = 0;
    int FSaturation = 0;
    int FLuminance = 255;
    QString FHintFormat = QStringLiteral("H: %h S: %s L: %l\rHex: %hex");
    mutable QImage FSquareBitmap;
    mutable int SquareHue = -1;  // the hue FSquareBitmap was built for
    QImage ShownBitmap;          // the square as shown: the client size in device pixels
    int ShownHue = -1;           // the hue ShownBitmap was built for
    bool WindowCreated = false;
    QPoint FMarkerPos{0, 0};
    QPoint FLastMousePos{0, 0};
    bool NotifyChanges = true;
};
