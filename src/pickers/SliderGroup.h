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
    // A child slider painted: the block asked for is done, or the slider was painted for another reason.
    void SliderPainted() { FBlockAsked = false; }
    // The rectangle of all visible child sliders, in the panel's coordinates.
    QRect SlidersBounds() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The block is asked for and not yet painted: the other changes of the same tick need not ask again.
    bool FBlockAsked = false;
};
