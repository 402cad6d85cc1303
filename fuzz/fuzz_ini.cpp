// Text -> image -> text: any bytes read as a settings file must write back a file that reads the same.
#include "IniImage.h"
#include "ViewOptions.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
void Check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    TIniImage image(text);
    // Text that would not come back as it was is refused and never written.
    if (!image.Readable()) {
        Check(image.ToBytes().isEmpty(), "a refused text gives an empty image");
        return 0;
    }
    const QByteArray written = image.ToBytes();
    const TIniImage reread(written);
    Check(reread == image, "an image written and read again is equal");
    Check(reread.ToBytes() == written, "writing is stable");

    // What the settings do: read the nine values, write them back, read them again.
    const char* const keys[] = {"X", "Y", "Width", "Height"};
    int values[4];
    for (int i = 0; i < 4; ++i)
        values[i] = image.ReadInteger("Options", keys[i], 100 + i);
    bool closed[5];
    for (int p = 0; p < 5; ++p)
        closed[p] = image.ReadBool("Panel" + QByteArray::number(p + 1), "Closed", false);
    for (int i = 0; i < 4; ++i)
        image.WriteInteger("Options", keys[i], values[i] ^ int(size));
    for (int p = 0; p < 5; ++p)
        image.WriteBool("Panel" + QByteArray::number(p + 1), "Closed", !closed[p]);
    const TIniImage saved(image.ToBytes());
    Check(saved == image, "a saved image reads back equal");
    for (int i = 0; i < 4; ++i)
        Check(saved.ReadInteger("Options", keys[i], 0) == (values[i] ^ int(size)), "integers read back");
    for (int p = 0; p < 5; ++p)
        Check(saved.ReadBool("Panel" + QByteArray::number(p + 1), "Closed", closed[p]) == !closed[p],
              "Booleans read back");

    // The view keys of any file are held to what the controls offer, and write back as read.
    const TViewOptions view = TViewOptions::Read(image);
    Check(view.Zoom >= 2 && view.Zoom <= 36 && view.Zoom % 2 == 0, "zoom on a step");
    Check(view.PointSize == 1 || view.PointSize == 3 || view.PointSize == 5, "sample size 1, 3 or 5");
    Check(view.HiLiteColor <= 0xFFFFFF && view.GridColor <= 0xFFFFFF, "colours of 24 bits");
    Check(TViewOptions::MixerPages.contains(view.MixerPage), "a page of the mixer");
    TIniImage viewSaved = saved;
    view.Write(viewSaved);
    Check(TViewOptions::Read(TIniImage(viewSaved.ToBytes())) == view, "view keys read back");
    return 0;
}
