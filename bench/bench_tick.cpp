// One tick of the real main window end to end on a fixed noisy screen: the sampling, the refresh of
// every display and the repaint that follows, with the pointer still and with it moving.
#include "FakePlatform.h"
#include "Magnifier.h"
#include "Main.h"
#include "Resampler.h"
#include <QApplication>
#include <QTabWidget>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

TFakePlatform& NoisyScreen()
{
    static TFakePlatform fake = [] {
        TFakePlatform f;
        std::uint32_t seed = 12345;
        f.Paint({1920, 1080}, [&seed](int, int) {
            seed = seed * 1664525u + 1013904223u;
            return TColor(seed >> 8);
        });
        f.Pointer = {960, 540};
        return f;
    }();
    return fake;
}

// The window as the user sees it, with its own timer held still so only the benchmark ticks it.
std::unique_ptr<TfrmMain> MakeWindow(int zoom, bool smooth, int pointSize, int page)
{
    auto w = std::make_unique<TfrmMain>(&NoisyScreen());
    w->timTintoral->stop();
    // A first start is too short for the magnifier to get any height; give the window its design height.
    w->resize(w->width(), 614);
    w->show();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    w->pagesMixer->setCurrentIndex(page);
    w->pntMagnify->SetMagnification(zoom);
    w->pntMagnify->SetPointSize(pointSize);
    w->pntMagnify->SetSmooth(smooth);
    QApplication::processEvents();
    return w;
}

// The timer's handler, then the repaint of whatever it changed.
void Tick(TfrmMain& w)
{
    w.timTintoralTimer(w.timTintoral);
    w.timTintoral->stop();
    QApplication::processEvents();
}

// Without a visible magnifier a tick samples nothing, and the figures would mean nothing.
bool Measurable(benchmark::State& state, const TfrmMain& w)
{
    if (w.pntMagnify->isVisible() && w.pntMagnify->height() > 0) return true;
    state.SkipWithError("the magnifier has no height");
    return false;
}

void BM_IdleTick(benchmark::State& state)
{
    auto w = MakeWindow(6, false, 1, 0);
    if (!Measurable(state, *w)) return;
    NoisyScreen().Pointer = {960, 540};
    Tick(*w);
    for (auto _ : state) Tick(*w);
}
BENCHMARK(BM_IdleTick)->Unit(benchmark::kMicrosecond);

void MovingTicks(benchmark::State& state, TfrmMain& w)
{
    TFakePlatform& fake = NoisyScreen();
    int step = 0;
    for (auto _ : state) {
        fake.Pointer = {960 + (step & 7), 540 + ((step >> 3) & 7)};
        ++step;
        Tick(w);
    }
    fake.Pointer = {960, 540};
}

// Args: zoom, smooth, point size; on the first mixer page.
void BM_MovingTick(benchmark::State& state)
{
    auto w = MakeWindow(int(state.range(0)), state.range(1) != 0, int(state.range(2)), 0);
    if (Measurable(state, *w)) MovingTicks(state, *w);
}
BENCHMARK(BM_MovingTick)
    ->ArgNames({"zoom", "smooth", "point"})
    ->ArgsProduct({{2, 6, 10, 36}, {0, 1}, {1, 3, 5}})
    ->Unit(benchmark::kMicrosecond);

// Args: mixer page (Hex, Rainbow, Hue, Sliders), smooth; at the default zoom and point size.
void BM_MovingTickPage(benchmark::State& state)
{
    auto w = MakeWindow(6, state.range(1) != 0, 1, int(state.range(0)));
    if (Measurable(state, *w)) MovingTicks(state, *w);
}
BENCHMARK(BM_MovingTickPage)
    ->ArgNames({"page", "smooth"})
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// The refresh alone, forced, after a moving tick's sampling.
void BM_RefreshDisplays(benchmark::State& state)
{
    auto w = MakeWindow(6, false, 1, int(state.range(0)));
    if (!Measurable(state, *w)) return;
    TFakePlatform& fake = NoisyScreen();
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fake.Pointer = {960 + (step & 7), 540 + ((step >> 3) & 7)};
        ++step;
        w->SyncMagnifier();
        state.ResumeTiming();
        w->RefreshDisplays(true);
    }
    fake.Pointer = {960, 540};
    QApplication::processEvents();
}
BENCHMARK(BM_RefreshDisplays)->ArgName("page")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// The view's stretch alone, on a noisy block: args are the block and the view size (the default
// 270 x 164 view at zoom 6 and 10, and the 28 x 17 to 280 x 170 frame of the floor measurement).
void BM_Stretch(benchmark::State& state)
{
    const bool smooth = state.range(0) != 0;
    QImage block(int(state.range(1)), int(state.range(2)), QImage::Format_RGB32);
    std::uint32_t seed = 99;
    for (int y = 0; y < block.height(); ++y) {
        auto* line = reinterpret_cast<std::uint32_t*>(block.scanLine(y));
        for (int x = 0; x < block.width(); ++x) line[x] = 0xFF000000u | ((seed = seed * 1664525u + 1013904223u) >> 8);
    }
    QImage view(int(state.range(3)), int(state.range(4)), QImage::Format_RGB32);
    TMitchellResampler resampler;
    for (auto _ : state) {
        if (smooth) resampler.Stretch(block, view, view.rect());
        else StretchNearest(block, view, view.rect());
        benchmark::DoNotOptimize(view.constBits());
    }
}
BENCHMARK(BM_Stretch)
    ->ArgNames({"smooth", "bw", "bh", "vw", "vh"})
    ->Args({0, 46, 28, 276, 168})->Args({1, 46, 28, 276, 168})
    ->Args({0, 28, 17, 280, 170})->Args({1, 28, 17, 280, 170})
    ->Unit(benchmark::kMicrosecond);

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
