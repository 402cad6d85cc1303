// The hue, saturation, value and luminance sliders: mapping, gradients, colour and hint.
#include "FakePlatform.h"
#include "HColorPicker.h"
#include "LColorPicker.h"
#include "RGBHSLUtils.h"
#include "RGBHSVUtils.h"
#include "SColorPicker.h"
#include "TestHelpers.h"
#include "VColorPicker.h"
#include <QApplication>
#include <QMouseEvent>
#include <QToolTip>
#include <algorithm>
#include <QtTest>
#include <memory>

namespace {
// Names the slider a table row works on. The switches in TAnySlider list all four enumerators and
// have no default, so a new one must be added to each of them. M() and Inverted() need the same
// care, because they would treat it as a slider that ends at 255 and is not inverted.
enum class Kind { Hue, Saturation, Value, Luminance };

// One slider of any kind, reached through the measured component.
struct TAnySlider {
    // Tells the accessors which class the widget really is. The static_casts below are not checked
    // at run time, so the two fields must be set together, as the constructor does, and must not
    // be changed separately afterwards.
    Kind kind;
    std::unique_ptr<TTrackBarPicker> widget;

    explicit TAnySlider(Kind k) : kind(k)
    {
        // Each picker comes from its default constructor with nothing set afterwards, which is
        // what lets creationFollowsTable read the defaults through this struct.
        switch (k) {
        case Kind::Hue: widget = std::make_unique<THColorPicker>(); break;
        case Kind::Saturation: widget = std::make_unique<TSColorPicker>(); break;
        case Kind::Value: widget = std::make_unique<TVColorPicker>(); break;
        case Kind::Luminance: widget = std::make_unique<TLColorPicker>(); break;
        }
    }
    int Measured() const
    {
        switch (kind) {
        case Kind::Hue: return static_cast<THColorPicker*>(widget.get())->Hue();
        case Kind::Saturation: return static_cast<TSColorPicker*>(widget.get())->Saturation();
        case Kind::Value: return static_cast<TVColorPicker*>(widget.get())->Value();
        case Kind::Luminance: return static_cast<TLColorPicker*>(widget.get())->Luminance();
        }
        // Reached only when kind holds none of the listed enumerators. No table expects a negative
        // value, so -1 makes the comparison fail.
        return -1;
    }
    // Passes v on unchanged. Limiting it is left to the picker, and measuredComponentIsLimited
    // depends on that when it assigns values such as 400 or -5.
    void SetMeasured(int v)
    {
        switch (kind) {
        case Kind::Hue: static_cast<THColorPicker*>(widget.get())->SetHue(v); break;
        case Kind::Saturation: static_cast<TSColorPicker*>(widget.get())->SetSaturation(v); break;
        case Kind::Value: static_cast<TVColorPicker*>(widget.get())->SetValue(v); break;
        case Kind::Luminance: static_cast<TLColorPicker*>(widget.get())->SetLuminance(v); break;
        }
    }
    TColor Selected() const
    {
        switch (kind) {
        case Kind::Hue: return static_cast<THColorPicker*>(widget.get())->SelectedColor();
        case Kind::Saturation: return static_cast<TSColorPicker*>(widget.get())->SelectedColor();
        case Kind::Value: return static_cast<TVColorPicker*>(widget.get())->SelectedColor();
        case Kind::Luminance: return static_cast<TLColorPicker*>(widget.get())->SelectedColor();
        }
        return 0;
    }
    void SetSelected(TColor c)
    {
        switch (kind) {
        case Kind::Hue: static_cast<THColorPicker*>(widget.get())->SetSelectedColor(c); break;
        case Kind::Saturation: static_cast<TSColorPicker*>(widget.get())->SetSelectedColor(c); break;
        case Kind::Value: static_cast<TVColorPicker*>(widget.get())->SetSelectedColor(c); break;
        case Kind::Luminance: static_cast<TLColorPicker*>(widget.get())->SetSelectedColor(c); break;
        }
    }
    // The largest value of the measured component, as the mapping functions take it. The 240 for
    // luminance is a constant and does not follow the HSL ranges that a guard sets.
    int M() const { return kind == Kind::Hue ? 360 : kind == Kind::Luminance ? 240 : 255; }
    // Value and luminance have their maximum at offset 0, the top of a vertical strip. On a slider
    // 143 long, value 255 maps to offset 0 and value 0 to offset 131.
    bool Inverted() const { return kind == Kind::Value || kind == Kind::Luminance; }
};

// The mixer's 26 x 143 vertical slider with new arrows on the right.
TAnySlider MixerSlider(Kind k)
{
    // The struct can be returned by value because its unique_ptr moves. The widget stays at the
    // same heap address, so pointers to it remain valid.
    TAnySlider s(k);
    s.widget->resize(26, 143);
    s.widget->SetLayout(TTrackBarLayout::lyVertical);
    s.widget->SetNewArrowStyle(true);
    return s;
}

void Press(QWidget* w, QPoint p)
{
    // The event carries both the local and the global position. The left button appears twice, as
    // the button that caused the event and as the one now held.
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
    // sendEvent delivers directly and returns after the handler has run, so the caller can read
    // the new value on its next line and the slider need not be shown.
    QApplication::sendEvent(w, &e);
}

// The row of a vertical slider's arrow tip in column 17 (new arrows, on the right of a 26-wide slider).
int ArrowTipRow(const QImage& img)
{
    // Column 25 lies to the right of the arrow, which covers columns 17 to 24, so its top pixel
    // shows the plain background.
    const QRgb background = img.pixel(25, 0);
    for (int y = 0; y < img.height(); ++y)
        if (img.pixel(17, y) != background) return y;
    // No arrow was found. The expected rows lie between 8 and 134, so -1 cannot match one of them
    // by chance.
    return -1;
}
}  // namespace

// Lets QVariant carry Kind, which addColumn and QFETCH need. The macro specialises a Qt template,
// so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Kind)

class tst_ColorSliders : public QObject {
    Q_OBJECT
private slots:
    void creationFollowsTable_data();
    void creationFollowsTable();
    void mixerSliderMapsWorkedValues_data();
    void mixerSliderMapsWorkedValues();
    void mappingNeedsExtendedPrecision_data();
    void mappingNeedsExtendedPrecision();
    void pressOverTheStripRepaintsArrowUnderPointer();
    void shortSlidersKeepValuesInRange_data();
    void shortSlidersKeepValuesInRange();
    void measuredComponentIsLimited_data();
    void measuredComponentIsLimited();
    void assigningSelectedColorRaisesOneChange_data();
    void assigningSelectedColorRaisesOneChange();
    void greyColourGivesValueSliderAGreyRamp();
    void gradientsHoldNPositions();
    void hueSliderAccepts360();
    void luminanceSliderHoldsHue239();
    void luminanceGradientFollowsHslRanges();
    void fixedComponentRebuildsGradient();
    void verticalMixerSliderPaintsStripAndArrow();
    void hintReplacesPlaceholderExactly_data();
    void hintReplacesPlaceholderExactly();
};

void tst_ColorSliders::creationFollowsTable_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<TTrackBarLayout>("layout");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<int>("measured");
    QTest::addColumn<TColor>("colour");
    using L = TTrackBarLayout;
    QTest::newRow("hue") << Kind::Hue << QSize(267, 22) << L::lyHorizontal << "Hue: %h" << 0 << RGB(255, 0, 0);
    QTest::newRow("saturation") << Kind::Saturation << QSize(267, 22) << L::lyHorizontal << "Saturation: %s" << 255
                                << RGB(255, 0, 0);
    QTest::newRow("value") << Kind::Value << QSize(22, 267) << L::lyVertical << "Value: %v" << 255 << RGB(255, 255, 255);
    // A length of 252 leaves 252 - 12 = 240 steps, one for each luminance step, just as 267 leaves
    // 255 for saturation and value. Hue spreads 360 over the same 255 steps, so some neighbouring
    // hues share an offset.
    QTest::newRow("luminance") << Kind::Luminance << QSize(22, 252) << L::lyVertical << "Luminance: %l" << 120
                               << RGB(255, 0, 0);
}

void tst_ColorSliders::creationFollowsTable()
{
    QFETCH(Kind, kind);
    QFETCH(QSize, size);
    QFETCH(TTrackBarLayout, layout);
    QFETCH(QString, hint);
    QFETCH(int, measured);
    QFETCH(TColor, colour);
    // The luminance slider's colour depends on the current HSL ranges. With 239, 240, 240 its
    // default luminance of 120 is half of the range and gives pure red.
    THSLRangeGuard ranges(239, 240, 240);
    TAnySlider s(kind);
    QCOMPARE(s.widget->size(), size);
    QCOMPARE(s.widget->Layout(), layout);
    QCOMPARE(s.widget->Increment(), 1);
    QCOMPARE(s.widget->ArrowPlacement(), TSliderPlacement::spAfter);
    QCOMPARE(s.widget->NewArrowStyle(), false);
    QCOMPARE(s.widget->HintFormat(), hint);
    QCOMPARE(s.Measured(), measured);
    QCOMPARE_COLOR(s.Selected(), colour);
    QCOMPARE(s.widget->focusPolicy(), Qt::StrongFocus);
}

void tst_ColorSliders::mixerSliderMapsWorkedValues_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("offset");
    QTest::newRow("hue 0") << Kind::Hue << 0 << 0;
    // A slider 143 long has 143 - 12 = 131 steps, so hue 180 falls on 180 * 131 / 360 = 65.5,
    // which goes to 66.
    QTest::newRow("hue 180") << Kind::Hue << 180 << 66;
    QTest::newRow("hue 360") << Kind::Hue << 360 << 131;
    QTest::newRow("saturation 128") << Kind::Saturation << 128 << 66;
    QTest::newRow("saturation 255") << Kind::Saturation << 255 << 131;
    QTest::newRow("value 255") << Kind::Value << 255 << 0;
    // Inverted: the distance from the top is 255 - 128 = 127, and 127 * 131 / 255 = 65.2 gives 65.
    // Saturation 128 is measured from the other end and gives 65.8, hence 66.
    QTest::newRow("value 128") << Kind::Value << 128 << 65;
    QTest::newRow("value 0") << Kind::Value << 0 << 131;
    QTest::newRow("luminance 240") << Kind::Luminance << 240 << 0;
    QTest::newRow("luminance 120") << Kind::Luminance << 120 << 66;
    QTest::newRow("luminance 0") << Kind::Luminance << 0 << 131;
}

// Checks each row twice, first through the mapping function alone and then through the painted
// arrow, so a failure shows whether the arithmetic or the drawing is off.
void tst_ColorSliders::mixerSliderMapsWorkedValues()
{
    QFETCH(Kind, kind);
    QFETCH(int, value);
    QFETCH(int, offset);
    TAnySlider s = MixerSlider(kind);
    QCOMPARE(SliderValueToArrowOffset(value, s.M(), 143, s.Inverted()), offset);
    // Hue 0, saturation 255, value 255 and luminance 120 are already the defaults. In those rows
    // the assignment changes nothing, and the arrow is simply where a new slider draws it.
    s.SetMeasured(value);
    // The arrow centre is 7 + offset, held to the strip rows 8 to 134.
    QCOMPARE(ArrowTipRow(s.widget->grab().toImage()), std::clamp(7 + offset, 8, 134));
}

void tst_ColorSliders::mappingNeedsExtendedPrecision_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("pointer");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("repaintRow");
    // The pointer row less 8 is the offset: 74 - 8 = 66, and 66 * 360 / 131 = 181.4 gives hue 181.
    // That maps back to offset 66, and the arrow is painted at row 7 + 66 = 73, one above the
    // pointer.
    QTest::newRow("hue y 74") << Kind::Hue << QSize(26, 143) << 74 << 181 << 73;
    // Offset 139 - 8 = 131 is the last step and gives 360. The arrow centre would be 7 + 131 =
    // 138, but painting holds it to row 134.
    QTest::newRow("hue y 139 held") << Kind::Hue << QSize(26, 143) << 139 << 360 << 134;
    QTest::newRow("hue y 5 held") << Kind::Hue << QSize(26, 143) << 5 << 0 << 8;
    QTest::newRow("saturation y 74") << Kind::Saturation << QSize(26, 143) << 74 << 128 << 73;
    // Offset 65 is 126.5 below the maximum, and 255 - 126.5 = 128.5 before rounding. The unrounded
    // figure is 128.47, so the value is 128.
    QTest::newRow("value y 73") << Kind::Value << QSize(26, 143) << 73 << 128 << 72;
    QTest::newRow("luminance y 74") << Kind::Luminance << QSize(26, 143) << 74 << 119 << 73;
    // Exact halves that a double would round the other way.
    QTest::newRow("saturation 22 long offset 5") << Kind::Saturation << QSize(26, 22) << 13 << 127 << -1;
    // There are 288 steps, and 240 - 141 * 240 / 288 = 122.5 must become 123. The saturation row
    // above has 5 * 255 / 10 = 127.5 and must become 127, so no single rule for halves satisfies
    // both. A repaint row of -1 skips the arrow check.
    QTest::newRow("luminance 300 long offset 141") << Kind::Luminance << QSize(26, 300) << 149 << 123 << -1;
}

void tst_ColorSliders::mappingNeedsExtendedPrecision()
{
    QFETCH(Kind, kind);
    QFETCH(QSize, size);
    QFETCH(int, pointer);
    QFETCH(int, value);
    QFETCH(int, repaintRow);
    TAnySlider s = MixerSlider(kind);
    s.widget->resize(size);
    Press(s.widget.get(), QPoint(20, pointer));
    QCOMPARE(s.Measured(), value);
    // Repeats the step from pointer to value without the widget. The upper bound, height - 9, is 3
    // more than the last offset, height - 12, so the mapping function has to limit the rest
    // itself.
    QCOMPARE(SliderArrowOffsetToValue(std::clamp(pointer - 8, 0, size.height() - 9), s.M(), size.height(), s.Inverted()), value);
    if (repaintRow >= 0) QCOMPARE(ArrowTipRow(s.widget->grab().toImage()), repaintRow);
}

void tst_ColorSliders::pressOverTheStripRepaintsArrowUnderPointer()
{
    // While the strip has no more pixels than values, each pixel's value maps back to that pixel.
    for (Kind kind : {Kind::Hue, Kind::Saturation, Kind::Value, Kind::Luminance}) {
        // Nothing is pressed or painted here. The slider only supplies M() and Inverted() for the
        // two mapping functions.
        const TAnySlider s(kind);
        for (int length : {13, 14, 22, 100, 143, 252, 267}) {
            // Leaves out just luminance at length 267, where 255 steps would have to share 240 and
            // two pixels could map to the same value.
            if (length - 12 > s.M()) continue;
            for (int offset = 0; offset <= length - 12; ++offset) {
                const int value = SliderArrowOffsetToValue(offset, s.M(), length, s.Inverted());
                QVERIFY(value >= 0 && value <= s.M());
                // Going from offset to value and back must return the same offset. Otherwise a
                // press would set a value whose arrow is then drawn some way off the pointer.
                QCOMPARE(SliderValueToArrowOffset(value, s.M(), length, s.Inverted()), offset);
            }
        }
    }
}

void tst_ColorSliders::shortSlidersKeepValuesInRange_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("pointer");
    QTest::addColumn<int>("value");
    // At length 12 the strip has 12 - 12 = 0 steps, and at length 10 it would have -2, so there is
    // nothing to divide by. The slider then takes its value at offset 0, which is 0 for hue and
    // the maximum for an inverted slider.
    QTest::newRow("hue 12 long") << Kind::Hue << 12 << 3 << 0;
    QTest::newRow("value 12 long") << Kind::Value << 12 << 3 << 255;
    QTest::newRow("hue 10 long") << Kind::Hue << 10 << 9 << 0;
    QTest::newRow("luminance 10 long") << Kind::Luminance << 10 << 9 << 240;
    // One step remains, so offset 12 - 8 = 4 lies past the end and is held to the maximum.
    QTest::newRow("saturation 13 long") << Kind::Saturation << 13 << 12 << 255;
}

void tst_ColorSliders::shortSlidersKeepValuesInRange()
{
    QFETCH(Kind, kind);
    QFETCH(int, length);
    QFETCH(int, pointer);
    QFETCH(int, value);
    TAnySlider s(kind);
    // Half of the range differs from the expected value in all the rows, so a press that did
    // nothing would be noticed.
    s.SetMeasured(s.M() / 2);
    s.widget->SetLayout(TTrackBarLayout::lyVertical);
    s.widget->resize(22, length);
    Press(s.widget.get(), QPoint(5, pointer));
    QCOMPARE(s.Measured(), value);
    QCOMPARE(s.widget->grab().size(), QSize(22, length));
}

void tst_ColorSliders::measuredComponentIsLimited_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("assigned");
    QTest::addColumn<int>("stored");
    QTest::newRow("hue 400") << Kind::Hue << 400 << 360;
    QTest::newRow("hue -5") << Kind::Hue << -5 << 0;
    QTest::newRow("saturation 300") << Kind::Saturation << 300 << 255;
    QTest::newRow("value -1") << Kind::Value << -1 << 0;
    QTest::newRow("luminance 241") << Kind::Luminance << 241 << 240;
}

void tst_ColorSliders::measuredComponentIsLimited()
{
    QFETCH(Kind, kind);
    QFETCH(int, assigned);
    QFETCH(int, stored);
    TAnySlider s(kind);
    // Starts away from both limits. Hue 0 and saturation 255 are defaults, so without this step
    // assigning -5 or 300 would leave the value as it was and raise no change.
    s.SetMeasured(s.M() / 2);
    int changes = 0;
    // Attached after the first assignment, so that one is not counted.
    s.widget->OnChange = [&](QObject*) { ++changes; };
    s.SetMeasured(assigned);
    QCOMPARE(s.Measured(), stored);
    QCOMPARE(changes, 1);
    s.SetMeasured(stored);
    QCOMPARE(changes, 1);  // an unchanged value is ignored
}

void tst_ColorSliders::assigningSelectedColorRaisesOneChange_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<TColor>("colour");
    // A colour of 0 stands for the one the slider already shows, which is not known until the
    // slider exists. Black therefore cannot be used as a colour of its own in this table.
    QTest::newRow("hue, shown colour") << Kind::Hue << TColor(0);
    QTest::newRow("hue, new colour") << Kind::Hue << RGB(10, 20, 30);
    QTest::newRow("saturation, new colour") << Kind::Saturation << RGB(60, 200, 100);
    QTest::newRow("value, shown colour") << Kind::Value << TColor(0);
    QTest::newRow("luminance, shown colour") << Kind::Luminance << TColor(0);
    QTest::newRow("luminance, new colour") << Kind::Luminance << RGB(40, 80, 160);
}

void tst_ColorSliders::assigningSelectedColorRaisesOneChange()
{
    QFETCH(Kind, kind);
    QFETCH(TColor, colour);
    THSLRangeGuard ranges(360, 255, 255);
    TAnySlider s(kind);
    if (colour == 0) colour = s.Selected();
    int changes = 0;
    s.widget->OnChange = [&](QObject*) { ++changes; };
    s.SetSelected(colour);
    // One notice is due for the whole colour, not one for each component that moves. It is also
    // due when the colour is the one already shown, unlike SetMeasured, which ignores an unchanged
    // value.
    QCOMPARE(changes, 1);
    // This colour appears only in a hue row, so the cast below matches the real class. The hue is
    // 240 + 60 * (10 - 20) / 20 = 210 and the saturation is 255 * 20 / 30 = 170.
    if (colour == RGB(10, 20, 30)) {
        auto* h = static_cast<THColorPicker*>(s.widget.get());
        QCOMPARE(h->Hue(), 210);  // (10, 20, 30) is hue 210, saturation 170, value 30
        QCOMPARE(h->Saturation(), 170);
        QCOMPARE(h->Value(), 30);
    }
}

void tst_ColorSliders::greyColourGivesValueSliderAGreyRamp()
{
    TVColorPicker slider;
    slider.SetHue(120);
    slider.SetSaturation(200);
    // Grey has no saturation, so this must replace the 200 set above. If the old saturation
    // stayed, the ramp would still be green.
    slider.SetSelectedColor(RGB(90, 90, 90));
    QCOMPARE(slider.Saturation(), 0);
    QCOMPARE(slider.Value(), 90);
    const QImage& g = slider.Gradient();
    QCOMPARE(g.size(), QSize(12, 255));
    // Row i holds value 255 - i, so the last row, 254, is value 1. Value 0 has no row.
    for (int i : {0, 100, 254}) QCOMPARE_COLOR(RGB32ToColor(g.pixel(5, i)), RGB(255 - i, 255 - i, 255 - i));
}

void tst_ColorSliders::gradientsHoldNPositions()
{
    THSLRangeGuard ranges(239, 240, 240);
    const QImage h = THColorPicker::BuildGradient(TTrackBarLayout::lyHorizontal, 255, 255);
    QCOMPARE(h.size(), QSize(360, 12));
    QCOMPARE(h.format(), QImage::Format_RGB32);
    // The image has as many positions as the largest value, so one end value is left out: the hue
    // strip runs from 0 to 359 and the saturation strip from 0 to 254.
    QCOMPARE_COLOR(RGB32ToColor(h.pixel(359, 11)), HSVToColor(359, 255, 255));
    QCOMPARE_COLOR(RGB32ToColor(h.pixel(120, 0)), HSVToColor(120, 255, 255));

    const QImage s = TSColorPicker::BuildGradient(TTrackBarLayout::lyHorizontal, 200, 180);
    QCOMPARE(s.size(), QSize(255, 12));
    QCOMPARE_COLOR(RGB32ToColor(s.pixel(0, 6)), HSVToColor(200, 0, 180));
    QCOMPARE_COLOR(RGB32ToColor(s.pixel(254, 6)), HSVToColor(200, 254, 180));

    const QImage v = TVColorPicker::BuildGradient(TTrackBarLayout::lyVertical, 30, 255);
    QCOMPARE(v.size(), QSize(12, 255));
    QCOMPARE_COLOR(RGB32ToColor(v.pixel(0, 0)), HSVToColor(30, 255, 255));
    QCOMPARE_COLOR(RGB32ToColor(v.pixel(11, 254)), HSVToColor(30, 255, 1));

    const QImage l = TLColorPicker::BuildGradient(TTrackBarLayout::lyVertical, 0, 240);
    QCOMPARE(l.size(), QSize(12, 240));
    QCOMPARE_COLOR(RGB32ToColor(l.pixel(3, 0)), RGB(255, 255, 255));
    QCOMPARE_COLOR(RGB32ToColor(l.pixel(3, 120)), RGB(255, 0, 0));
    // Luminance runs downwards from 240 at row 0, so row 239 is 240 - 239 = 1.
    QCOMPARE_COLOR(RGB32ToColor(l.pixel(3, 239)), HSLRangeToRGB(0, 240, 1));

    const QImage lh = TLColorPicker::BuildGradient(TTrackBarLayout::lyHorizontal, 0, 240);
    QCOMPARE(lh.size(), QSize(240, 12));
    // Position 120 is the middle of 240, where luminance is 120 counted from either end. The
    // comparison therefore holds whichever way the horizontal strip runs.
    QCOMPARE(lh.pixel(120, 11), l.pixel(0, 120));
}

void tst_ColorSliders::hueSliderAccepts360()
{
    THColorPicker slider;
    slider.SetHue(360);
    QCOMPARE(slider.Hue(), 360);
    QCOMPARE_COLOR(slider.SelectedColor(), HSVToColor(360, 255, 255));
    // Hue 360 is kept as a number and not folded to 0, although both give the same red.
    QCOMPARE_COLOR(slider.SelectedColor(), RGB(255, 0, 0));
}

void tst_ColorSliders::luminanceSliderHoldsHue239()
{
    THSLRangeGuard ranges(360, 255, 255);
    TLColorPicker slider;
    slider.SetHue(300);
    QCOMPARE(slider.Hue(), 239);
    // Takes the hue off its limit again, so that the 239 checked next can only come from the
    // colour.
    slider.SetHue(0);
    slider.SetSelectedColor(RGB(255, 0, 255));  // hue 300 in these ranges
    QCOMPARE(slider.Hue(), 239);
    QCOMPARE(slider.Saturation(), 240);
    // Magenta has luminance 127.5 of 255, which becomes 128 and lies below the limit of 240, so it
    // is kept. Its hue of 300 and saturation of 255 are both cut down.
    QCOMPARE(slider.Luminance(), 128);
    QCOMPARE_COLOR(slider.SelectedColor(), HSLRangeToRGB(239, 240, 128));
}

void tst_ColorSliders::luminanceGradientFollowsHslRanges()
{
    TLColorPicker slider;
    slider.resize(22, 252);
    {
        THSLRangeGuard ranges(239, 240, 240);
        // Painting has to bring the gradient up to date with the current ranges. No property of
        // the slider changes between the two grabs, so nothing else prompts a rebuild.
        slider.grab();
        QCOMPARE(slider.Gradient().pixel(0, 120), ColorToRGB32(HSLRangeToRGB(0, 240, 120)));
    }
    THSLRangeGuard ranges(360, 255, 255);
    slider.grab();
    QCOMPARE(slider.Gradient().pixel(0, 120), ColorToRGB32(HSLRangeToRGB(0, 240, 120)));
    // Shows that the two ranges give different colours at this row. If they were equal, a gradient
    // left over from the first grab would pass unnoticed.
    QVERIFY(HSLRangeToRGB(0, 240, 120) != RGB(255, 0, 0));
}

void tst_ColorSliders::fixedComponentRebuildsGradient()
{
    THColorPicker slider;
    int changes = 0;
    slider.OnChange = [&](QObject*) { ++changes; };
    // Value is not what this slider measures, but it changes the selected colour and the whole
    // strip. It therefore raises a change, and the new gradient can be read without painting
    // first.
    slider.SetValue(100);
    QCOMPARE(changes, 1);
    QCOMPARE_COLOR(RGB32ToColor(slider.Gradient().pixel(0, 0)), HSVToColor(0, 255, 100));
    slider.SetLayout(TTrackBarLayout::lyVertical);
    QCOMPARE(slider.Gradient().size(), QSize(12, 360));
    // Turning the strip rebuilds the image but leaves the colour alone, so the count stays at 1.
    QCOMPARE(changes, 1);
}

void tst_ColorSliders::verticalMixerSliderPaintsStripAndArrow()
{
    TAnySlider s = MixerSlider(Kind::Saturation);
    auto* slider = static_cast<TSColorPicker*>(s.widget.get());
    slider->SetHue(120);
    slider->SetSaturation(128);
    const QImage img = slider->grab().toImage();
    const QRgb background = img.pixel(25, 0);
    // 255 positions shrink into 127 rows: the end rows show the first and last positions but one or two.
    const QImage& g = slider->Gradient();
    // About two positions fall on each row (255 / 127), and the scaling may pick either of them,
    // so both are accepted.
    QVERIFY(img.pixel(0, 8) == g.pixel(0, 0) || img.pixel(0, 8) == g.pixel(0, 1));
    QVERIFY(img.pixel(14, 134) == g.pixel(0, 254) || img.pixel(14, 134) == g.pixel(0, 253));
    QCOMPARE(img.pixel(14, 8), img.pixel(0, 8));
    QCOMPARE(img.pixel(0, 7), background);
    QCOMPARE(img.pixel(0, 135), background);
    QCOMPARE(img.pixel(15, 8), background);
    // Columns 15 and 16 stay empty between the strip, which ends at column 14, and the arrow tip
    // at column 17. Saturation 128 has offset 66, so the tip is in row 7 + 66 = 73.
    QCOMPARE(img.pixel(16, 73), background);
    for (int x = 17; x <= 24; ++x) QVERIFY2(img.pixel(x, 73) != background, qPrintable(QString::number(x)));
    QCOMPARE(img.pixel(25, 73), background);
    QCOMPARE(ArrowTipRow(img), 73);
}

void tst_ColorSliders::hintReplacesPlaceholderExactly_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    QTest::newRow("hue") << Kind::Hue << "Hue: %h" << "Hue: 42";
    QTest::newRow("twice") << Kind::Hue << "%h/%h" << "42/42";
    QTest::newRow("capitals left alone") << Kind::Hue << "Hue: %H" << "Hue: %H";
    // A slider replaces only its own placeholder. The %h in a saturation hint stays as it is, and
    // so does the capital %H above.
    QTest::newRow("saturation") << Kind::Saturation << "Saturation: %s, not %h" << "Saturation: 42, not %h";
    QTest::newRow("value") << Kind::Value << "Value: %v" << "Value: 42";
    QTest::newRow("luminance") << Kind::Luminance << "Luminance: %l" << "Luminance: 42";
}

void tst_ColorSliders::hintReplacesPlaceholderExactly()
{
    QFETCH(Kind, kind);
    QFETCH(QString, format);
    QFETCH(QString, text);
    TAnySlider s(kind);
    s.widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(s.widget.get()));
    // 42 is within the range of all four sliders, so one expected number serves every row.
    s.SetMeasured(42);
    s.widget->SetHintFormat(format);
    // Sending the help event directly avoids waiting for the hover delay.
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), s.widget->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(s.widget.get(), &help);
    QCOMPARE(QToolTip::text(), text);
    // QToolTip has one tip for the whole application, so it is dismissed before the next row puts
    // up its own.
    QToolTip::hideText();
}

QTEST_MAIN(tst_ColorSliders)
#include "tst_ColorSliders.moc"
