// Every picker image build at the sizes the main window uses, plus the colour writes that a refresh
// makes on the mixer's controls (each rebuilds what the new colour needs).
#include "HColorPicker.h"
#include "HSColorPicker.h"
#include "HSLColorPicker.h"
#include "HexaColorPicker.h"
#include "HexaGeometry.h"
#include "HexaPicture.h"
#include "LColorPicker.h"
#include "RGBHSLUtils.h"
#include "SColorPicker.h"
#include "SLColorPicker.h"
#include "SLHColorPicker.h"
#include "VColorPicker.h"
#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>

namespace {

constexpr auto kVertical = TTrackBarLayout::lyVertical;

// A colour that differs in hue, saturation and value on every step.
TColor StepColour(int step)
{
    const unsigned s = unsigned(step) * 2654435761u;
    return TColor((s >> 8) & 0xFFFFFF);
}

void BM_GradientHue(benchmark::State& state)
{
    int v = 0;
    for (auto _ : state) benchmark::DoNotOptimize(THColorPicker::BuildGradient(kVertical, 255, (v++ & 255)));
}
BENCHMARK(BM_GradientHue)->Unit(benchmark::kMicrosecond);

void BM_GradientSaturation(benchmark::State& state)
{
    int h = 0;
    for (auto _ : state) benchmark::DoNotOptimize(TSColorPicker::BuildGradient(kVertical, (h++ % 360), 255));
}
BENCHMARK(BM_GradientSaturation)->Unit(benchmark::kMicrosecond);

void BM_GradientValue(benchmark::State& state)
{
    int h = 0;
    for (auto _ : state) benchmark::DoNotOptimize(TVColorPicker::BuildGradient(kVertical, (h++ % 360), 255));
}
BENCHMARK(BM_GradientValue)->Unit(benchmark::kMicrosecond);

void BM_GradientLuminance(benchmark::State& state)
{
    int h = 0;
    for (auto _ : state) benchmark::DoNotOptimize(TLColorPicker::BuildGradient(kVertical, (h++ % 240), 240));
}
BENCHMARK(BM_GradientLuminance)->Unit(benchmark::kMicrosecond);

// A slider of the "Sliders" page (26 x 143, new arrows) given a new colour and painted.
template <class Slider>
void BM_SliderColourAndPaint(benchmark::State& state)
{
    Slider slider;
    slider.SetLayout(kVertical);
    slider.SetNewArrowStyle(true);
    slider.resize(26, 143);
    QImage target(26, 143, QImage::Format_RGB32);
    int step = 0;
    for (auto _ : state) {
        slider.SetSelectedColor(StepColour(step++));
        slider.render(&target);
    }
}
BENCHMARK_TEMPLATE(BM_SliderColourAndPaint, THColorPicker)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_SliderColourAndPaint, TSColorPicker)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_SliderColourAndPaint, TVColorPicker)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_SliderColourAndPaint, TLColorPicker)->Unit(benchmark::kMicrosecond);

void BM_HexaCells(benchmark::State& state)
{
    const int radius = HexRadiusForSize(142, 138, 12);
    const THexaLayout layout = ComputeHexaLayout(radius, 12);
    for (auto _ : state) {
        TCombArray colours = BuildColorCells(radius, {});
        TCombArray greys = BuildGrayCells(layout.CellSize);
        AssignNavOrders(colours, greys);
        benchmark::DoNotOptimize(colours.data());
        benchmark::DoNotOptimize(greys.data());
    }
}
BENCHMARK(BM_HexaCells)->Unit(benchmark::kMicrosecond);

void BM_HexaPicture(benchmark::State& state)
{
    const int radius = HexRadiusForSize(142, 138, 12);
    THexaPictureInput in;
    in.Width = 142;
    in.ControlHeight = 138;
    in.Layout = ComputeHexaLayout(radius, 12);
    TCombArray colours = BuildColorCells(radius, {});
    TCombArray greys = BuildGrayCells(in.Layout.CellSize);
    AssignNavOrders(colours, greys);
    in.ColorCells = &colours;
    in.GrayCells = &greys;
    int step = 0;
    for (auto _ : state) {
        in.SelectionCode = 1 + (step++ % 127);  // a new selection forces a new picture
        benchmark::DoNotOptimize(RenderHexaPicture(in));
    }
}
BENCHMARK(BM_HexaPicture)->Unit(benchmark::kMicrosecond);

// The "Hex" page's control given the colour of a moving tick, then painted.
void BM_HexaColourAndPaint(benchmark::State& state)
{
    THexaColorPicker hexa;
    hexa.resize(142, 138);
    QImage target(142, 138, QImage::Format_RGB32);
    int step = 0;
    for (auto _ : state) {
        hexa.SetSelectedColor(StepColour(step++));
        hexa.render(&target);
    }
}
BENCHMARK(BM_HexaColourAndPaint)->Unit(benchmark::kMicrosecond);

void BM_HSPlane(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(MakeHSPlaneImage());
}
BENCHMARK(BM_HSPlane)->Unit(benchmark::kMicrosecond);

// The plane's stretch to its client size: 127 x 127 in the main window, 255 x 255 by default.
void BM_HSPlaneStretch(benchmark::State& state)
{
    const int side = int(state.range(0));
    THSColorPicker plane;
    plane.resize(side, side);
    int step = 0;
    for (auto _ : state) {
        // alternating a pixel of width throws the stretched copy away every time
        plane.resize(side + (step++ & 1), side);
        benchmark::DoNotOptimize(plane.PlaneColorAt(0, 0));
    }
}
BENCHMARK(BM_HSPlaneStretch)->Arg(127)->Arg(255)->Unit(benchmark::kMicrosecond);

void BM_SLSquare(benchmark::State& state)
{
    // The ranges the square's picker sets for the whole program when it is made.
    const int ranges[3] = {HueRange, SaturationRange, LuminanceRange};
    HueRange = 360;
    SaturationRange = LuminanceRange = 255;
    int hue = 0;
    for (auto _ : state) benchmark::DoNotOptimize(MakeSLSquareImage(hue++ % 360));
    HueRange = ranges[0];
    SaturationRange = ranges[1];
    LuminanceRange = ranges[2];
}
BENCHMARK(BM_SLSquare)->Unit(benchmark::kMicrosecond);

// The two composites at the main window's 169 x 143, given a moving tick's colour and painted.
template <class Composite>
void BM_CompositeColourAndPaint(benchmark::State& state)
{
    Composite composite;
    composite.resize(169, 143);
    QImage target(169, 143, QImage::Format_RGB32);
    int step = 0;
    for (auto _ : state) {
        composite.SetSelectedColor(StepColour(step++));
        composite.render(&target);
    }
}
BENCHMARK_TEMPLATE(BM_CompositeColourAndPaint, THSLColorPicker)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_CompositeColourAndPaint, TSLHColorPicker)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
