#pragma once
// The shared frame of a plane-and-slider composite: re-raised child input, background and wheel notches.
#include "Events.h"
#include <QImage>
#include <QWidget>

class QMenu;

class TCompositePicker : public QWidget {
    Q_OBJECT
public:
    explicit TCompositePicker(QWidget* parent = nullptr);

    TNotifyEvent OnChange;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TMouseWheelEvent OnMouseWheel;
    TMouseWheelUpDownEvent OnMouseWheelUp;
    TMouseWheelUpDownEvent OnMouseWheelDown;

protected:
    // The children's events reach the composite's owner with the composite as sender.
    template <class Child> void RelayInput(Child* child)
    {
        child->OnMouseMove = [this](QObject*, Qt::KeyboardModifiers m, int x, int y) {
            if (OnMouseMove) OnMouseMove(this, m, x, y);
        };
        child->OnMouseDown = [this](QObject*, Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
            if (OnMouseDown) OnMouseDown(this, b, m, x, y);
        };
        child->OnMouseUp = [this](QObject*, Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
            if (OnMouseUp) OnMouseUp(this, b, m, x, y);
        };
        child->OnKeyDown = [this](QObject*, int& k, Qt::KeyboardModifiers m) {
            if (OnKeyDown) OnKeyDown(this, k, m);
        };
        child->OnKeyUp = [this](QObject*, int& k, Qt::KeyboardModifiers m) {
            if (OnKeyUp) OnKeyUp(this, k, m);
        };
    }

    // Replaces the slider's own wheel stepping: the owner decides what a notch does.
    template <class Slider> void RelayWheel(Slider* slider)
    {
        slider->OnMouseWheel = [this](QObject*, Qt::KeyboardModifiers m, int d, QPoint p, bool& h) {
            if (OnMouseWheel) OnMouseWheel(this, m, d, p, h);
        };
        slider->OnMouseWheelUp = [this](QObject*, Qt::KeyboardModifiers m, QPoint p, bool& h) {
            if (OnMouseWheelUp) OnMouseWheelUp(this, m, p, h);
        };
        slider->OnMouseWheelDown = [this](QObject*, Qt::KeyboardModifiers m, QPoint p, bool& h) {
            if (OnMouseWheelDown) OnMouseWheelDown(this, m, p, h);
        };
    }

    // The slider has no popup menu of its own; the composite shows the one it was given.
    void ShowMenuOver(QWidget* slider, QMenu* const& menu);

    virtual void PlaceChildren() = 0;
    virtual QWidget* FocusChild() const = 0;
    void RebuildBackBuffer();

    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    QImage BackBuffer;
    int WheelAccumulator = 0;
};
