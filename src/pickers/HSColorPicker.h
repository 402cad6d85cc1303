#pragma once
// A plane of hues (left to right) and saturations (bottom to top) at one luminance, with a cross marker.
#include "ColorTypes.h"
#include "PlanePicker.h"
#include <QImage>
#include <QPoint>
#include <QString>
#include <QWidget>

// The 239 x 240 plane in the HSL ranges in force: pixel (x, y) is hue x, saturation 240 - y, luminance 120.
QImage MakeHSPlaneImage();

class THSColorPicker : public TPlanePicker {
    Q_OBJECT
public:
    explicit THSColorPicker(QWidget* parent = nullptr);

    TColor SelectedColor() const { return FSelectedColor; }
    void SetSelectedColor(TColor value);
    int HueValue() const { return FHueValue; }
    void SetHueValue(int value);
    int SaturationValue() const { return FSaturationValue; }
    void SetSaturationValue(int value);
    QString HintFormat() const { return FHintFormat; }
    void SetHintFormat(const QString& value) { FHintFormat = value; }
    int HintLuminance() const { return FHintLuminance; }
    void SetHintLuminance(int value) { FHintLuminance = value; }

    QPoint MarkerPos() const { return FMarkerPos; }
    QPoint LastMarkerPos() const { return FLastMarkerPos; }
    TColor HoverColor() const { return FHoverColor; }

    // The colour the plane shows at a client point; outside the client area, the nearest edge point's.
    TColor PlaneColorAt(int x, int y);
    // The hint for the colour under the pointer, with "%hex", "%h", "%s" filled in that order.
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
    void BuildPlane();
    const QImage& ShownPlane();
    void DrawMarker(class QPainter& canvas, int x, int y);
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void MouseMove(Qt::KeyboardModifiers shift, int x, int y, bool leftHeld);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    bool CMHintShow(const QPoint& globalPos);

    TColor FSelectedColor = 255;
    int FHueValue = 0;
    int FSaturationValue = 240;
    QString FHintFormat = QStringLiteral("H: %h S: %s\rHex: %hex");
    int FHintLuminance = 120;
    QImage PlaneBitmap;   // 239 x 240, drawn at window creation
    QImage ShownBitmap;   // PlaneBitmap stretched to the client size in device pixels, the pixels actually painted
    bool WindowCreated = false;
    QPoint FMarkerPos{0, 0};
    QPoint FLastMarkerPos{0, 0};
    TColor FHoverColor = clNone;
};
