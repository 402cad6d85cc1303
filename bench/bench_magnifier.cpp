// The magnifier's per-tick cost on a fixed noisy 1920 x 1080 screen: the idle check with a still
// pointer, and a full capture (block copy, sample, render) at the default 270 x 164 size.
#include "FakePlatform.h"
#include "Magnifier.h"
#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Both benchmarks share this one static screen, painted on first use, so a benchmark that moves
// Pointer must put it back to (960, 540) before it ends.
TFakePlatform& noisyScreen()
{
    static TFakePlatform fake = [] {
        TFakePlatform f;
        std::uint32_t seed = 12345;
        f.Paint({1920, 1080}, [&seed](int, int) {
            // Unsigned arithmetic wraps, so each run paints the same noise; the shift by 8 leaves
            // a 24-bit colour with a zero top byte.
            seed = seed * 1664525u + 1013904223u;
            return TColor(seed >> 8);
        });
        f.Pointer = {960, 540};
        return f;
    }();
    return fake;
}

std::unique_ptr<TMagnifier> makeMagnifier(int zoom, bool smooth, int pointSize)
{
    auto mag = std::make_unique<TMagnifier>(&noisyScreen());
    mag->resize(270, 164);
    mag->show();
    mag->SetMagnification(zoom);
    mag->SetPointSize(pointSize);
    mag->SetHiLite(true);
    mag->SetSmooth(smooth);
    return mag;
}

void BM_IdlePick(benchmark::State& state)
{
    auto mag = makeMagnifier(10, false, 1);
    for (auto _ : state) benchmark::DoNotOptimize(mag->pickColor(false));
}
BENCHMARK(BM_IdlePick);

// Args: zoom, smooth, point size.
void BM_Capture(benchmark::State& state)
{
    auto mag = makeMagnifier(int(state.range(0)), state.range(1) != 0, int(state.range(2)));
    TFakePlatform& fake = noisyScreen();
    int step = 0;
    for (auto _ : state) {
        // The pointer walks an 8 x 8 block: step 9 gives (961, 541) and step 64 is back at (960,
        // 540). No two successive iterations share a position, so none of them can pass as idle.
        fake.Pointer = {960 + (step & 7), 540 + ((step >> 3) & 7)};
        ++step;
        benchmark::DoNotOptimize(mag->pickColor(false));
    }
    fake.Pointer = {960, 540};
}
BENCHMARK(BM_Capture)
    ->ArgNames({"zoom", "smooth", "point"})
    ->ArgsProduct({{2, 10, 36}, {0, 1}, {1, 3, 5}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    // Must come before the benchmarks, which create widgets; it also takes Qt's own options out of
    // argv before unrecognised ones are rejected.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
