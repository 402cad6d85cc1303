#pragma once
// A panel of colour sliders that repaints them as one block. A slider on it asks the panel instead
// of repainting alone, so the sliders that change with every new colour make one rectangle for
// the window to paint and flush, not a column each (cut into bands by whatever lies beside them).
#include <QWidget>

class TTrackBarPicker;

class TSliderGroup : public QWidget {
    Q_OBJECT
public:
    explicit TSliderGroup(QWidget* parent = nullptr);

    // A child slider's picture changed.
    void SliderChanged(TTrackBarPicker* slider);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // What the changes since the last paint ask to repaint: one rectangle around all of them, so the
    // sliders of a tick repaint as one block however many change.
    QRect FBlock;
};
