#pragma once
// Keeps the pointer on a picker while it is dragged: the control's rectangle in the desktop's
// device pixels, exact at any scale factor.
#include "DeviceGeometry.h"
#include "ScreenPlatform.h"
#include <QWidget>
#include <QWindow>

inline bool ConfinePointerToControl(TScreenPlatform* platform, const QWidget* control)
{
    const QWidget* top = control->window();
    const QWindow* window = top->windowHandle();
    if (!window) return platform->ConfinePointer(QRect(control->mapToGlobal(QPoint(0, 0)), control->size()));
    return platform->ConfinePointer(WindowRectOnDesktop(platform, window, QRect(control->mapTo(top, QPoint(0, 0)), control->size())));
}
