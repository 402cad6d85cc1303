#pragma once
// A window dragged to a monitor of another scale keeps its size in logical pixels, so its layout
// fits again; Qt itself keeps the device size there, which halves or doubles the layout's room.
class QWidget;

// Once per window, after it has its native window; later calls do nothing.
void KeepLogicalSizeAcrossScales(QWidget* window);
