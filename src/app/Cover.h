#pragma once
// A widget that draws others it lies over (the window's read-out); the covered ones tell it when
// what they show has changed, instead of repainting themselves.
class QWidget;

class TCover {
public:
    virtual void CoveredChanged(QWidget* Covered) = 0;

protected:
    ~TCover() = default;
};
