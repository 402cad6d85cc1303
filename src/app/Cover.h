#pragma once
// A widget that draws others it lies over (the window's read-out); the covered ones tell it when
// what they show has changed, instead of repainting themselves.
#include <QRect>

class QWidget;

class TCover {
public:
    // Area: the part that changed, in the covered widget's coordinates; empty for all of it.
    virtual void CoveredChanged(QWidget* Covered, const QRect& Area = QRect()) = 0;

protected:
    ~TCover() = default;
};
