// The two files the program owns at the sizes that used to hurt: a settings file of 100,000
// sections, and palette files of 100,000 palettes (about 5.7 MB) and at the 16 MiB bound, read,
// listed, stored into and saved; beside them what Qt's DOM needs for the same palette files.
// peak_MB is the process's peak resident size so far: run one benchmark per process
// (--benchmark_filter) for its own figure.
#include "FakePlatform.h"
#include "IniImage.h"
#include "Main.h"
#include "PaletteCheck.h"
#include "PaletteDocument.h"
#include "TintoralOptions.h"
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

double PeakMegabytes()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return double(r.ru_maxrss) / 1024.0;
}

// Sections of four-character names, so 100,000 of them stay within the size bound also as written.
QByteArray Sections(int count)
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += "[" + QByteArray::number(i, 36).rightJustified(4, '0') + "]\n";
    return text + "[Options]\nX=10\nY=20\nWidth=300\nHeight=600\n";
}

// Palettes "P000000" on of Colours colours each: 100,000 of one colour make 5.7 MB.
QByteArray Palettes(int count, int colours)
{
    QByteArray out = "<Palettes>";
    const QByteArray colour = QByteArray("<Color COLOR=\"#0A0B0C\"/>").repeated(colours);
    for (int i = 0; i < count; ++i)
        out += "<Palette name=\"P" + QByteArray::number(i).rightJustified(6, '0') + "\">" + colour + "</Palette>";
    return out + "</Palettes>";
}

// Palettes of ten colours up to just under the size bound.
QByteArray PalettesAtTheBound()
{
    const int each = int(Palettes(1, 10).size() - Palettes(0, 10).size());
    return Palettes(int((MaxPaletteFileSize - 64) / each), 10);
}

const QByteArray& File(int kind)
{
    static const QByteArray hundredThousand = Palettes(100000, 1);
    static const QByteArray bound = PalettesAtTheBound();
    return kind == 0 ? hundredThousand : bound;
}

const char* FileLabel(int kind)
{
    return kind == 0 ? "100,000 palettes" : "16 MiB of palettes";
}

void BM_SettingsOf100000SectionsRead(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Tintoral.ini");
    WriteFile(path, Sections(100000));
    for (auto _ : state) {
        TTintoralOptions o(path);
        if (o.X != 10)
            state.SkipWithError("the settings were not read");
    }
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_SettingsOf100000SectionsRead)->Unit(benchmark::kMillisecond);

void BM_SettingsOf100000SectionsSave(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Tintoral.ini");
    WriteFile(path, Sections(100000));
    TTintoralOptions o(path);
    for (auto _ : state) {
        o.X += 1;
        if (!o.Save())
            state.SkipWithError("the settings were not written");
    }
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_SettingsOf100000SectionsSave)->Unit(benchmark::kMillisecond);

// Start-up read and list, then a store into the last palette and the save a close makes.
void BM_PaletteFileReadListStoreSave(benchmark::State& state)
{
    const QByteArray& bytes = File(int(state.range(0)));
    state.SetLabel(FileLabel(int(state.range(0))));
    QTemporaryDir dir;
    const QString path = dir.filePath("palettes.xml");
    TColor c = 0;
    for (auto _ : state) {
        state.PauseTiming();
        WriteFile(path, bytes);
        state.ResumeTiming();
        TPaletteDocument doc(path);
        doc.ReadFile();
        doc.FillPaletteList();
        doc.SelectItem(int(doc.Items().size()) - 1);
        c += 0x010101;
        if (doc.StoreAndSave({c, RGB(255, 0, 0)}).Stopped() || doc.ErrorShown())
            state.SkipWithError("the palette file did not save");
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_PaletteFileReadListStoreSave)->ArgName("file")->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

// One save of a grab while the program runs: store, write beside, check, put in place.
void BM_PaletteGrabSave(benchmark::State& state)
{
    const QByteArray& bytes = File(int(state.range(0)));
    state.SetLabel(FileLabel(int(state.range(0))));
    QTemporaryDir dir;
    const QString path = dir.filePath("palettes.xml");
    WriteFile(path, bytes);
    TPaletteDocument doc(path);
    doc.ReadFile();
    doc.FillPaletteList();
    TColor c = 0;
    for (auto _ : state) {
        c += 0x010101;
        if (doc.StoreAndSave({c}).Stopped())
            state.SkipWithError("the palette file did not save");
    }
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_PaletteGrabSave)->ArgName("file")->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

// The whole start of the window on such a file: read, list into the drop-down, load the chips.
void BM_WindowStartWithPaletteFile(benchmark::State& state)
{
    const QByteArray& bytes = File(int(state.range(0)));
    state.SetLabel(FileLabel(int(state.range(0))));
    QTemporaryDir dir;
    WriteFile(dir.filePath("palettes.xml"), bytes);
    TFakePlatform fake;
    fake.Paint({64, 64}, [](int, int) { return RGB(10, 20, 30); });
    for (auto _ : state) {
        TfrmMain w(&fake, nullptr, dir.path());
        if (w.cboPalettes->count() < 100000 / (1 + state.range(0)))
            state.SkipWithError("the palettes were not listed");
    }
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_WindowStartWithPaletteFile)->ArgName("file")->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

// What the same files cost with Qt's DOM: parse, list every palette, write the root element.
void BM_QtDomReadListSave(benchmark::State& state)
{
    const QByteArray& bytes = File(int(state.range(0)));
    state.SetLabel(FileLabel(int(state.range(0))));
    for (auto _ : state) {
        QDomDocument d;
        d.setContent(bytes, false);
        benchmark::DoNotOptimize(d.elementsByTagName("Palette").size());
        QByteArray out;
        QTextStream ts(&out, QIODevice::WriteOnly);
        d.documentElement().save(ts, -1);
        ts.flush();
        benchmark::DoNotOptimize(out.size());
    }
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_QtDomReadListSave)->ArgName("file")->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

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
