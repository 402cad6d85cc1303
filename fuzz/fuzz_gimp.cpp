// Bytes -> palette -> text: whatever a GIMP palette reader takes must write back a file that reads the same.
#include "GimpPalette.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
void Check(bool ok, const char* what)
{
    // Aborting, unlike assert, still works in a build with NDEBUG, and the fuzzer keeps the input
    // that led to it.
    if (!ok) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const TGimpPaletteRead read = ReadGimpPalette(bytes);
    Check(read.Ok == read.Error.isEmpty(), "an error comes with its text");
    // Refusing the bytes is a valid outcome; only an accepted palette goes on to the round trip.
    if (!read.Ok) return 0;
    Check(read.Palette.Colors.size() <= MaxGimpPaletteColors, "the colour bound holds");
    const QByteArray written = WriteGimpPalette(read.Palette);
    const TGimpPaletteRead again = ReadGimpPalette(written);
    Check(again.Ok, "a written palette reads");
    Check(again.Palette.Name == read.Palette.Name, "the name reads back");
    // Has to come before the loop, which indexes both lists up to the size of the first.
    Check(again.Palette.Colors.size() == read.Palette.Colors.size(), "every colour reads back");
    for (qsizetype i = 0; i < read.Palette.Colors.size(); ++i)
        Check(again.Palette.Colors[i].Color == read.Palette.Colors[i].Color, "colours read back");
    // Comparing bytes also catches a difference in the output that the name and colours compared
    // above would not show.
    Check(WriteGimpPalette(again.Palette) == written, "writing is stable");
    return 0;
}
