// Bytes -> check -> document -> list, load, store, new, rename, delete, save -> bytes. A saved file
// must parse again and list the same names and colours.
#include "PaletteCheck.h"
#include "PaletteDocument.h"

#include <QFile>
#include <QTemporaryDir>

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

// Names and, per list item, what loading it gives.
QStringList Snapshot(TPaletteDocument& doc)
{
    // The first entry joins the item names; each later one holds an item's current chip, then ":"
    // or "!" for an error, then its colours in hex. The list is filled afresh before each
    // selection, and the first error ends the loop, so a "!" line is the last.
    QStringList out;
    doc.FillPaletteList();
    const QStringList items = doc.Items();
    out << items.join(QChar(0x1F));
    for (int i = 0; i < items.size() && !doc.ErrorShown(); ++i) {
        doc.FillPaletteList();
        const TPaletteStep step = doc.SelectItem(i);
        QString line = QString::number(step.CurrentChip) + (doc.ErrorShown() ? "!" : ":");
        for (TColor c : step.Colors)
            line += ' ' + QString::number(c, 16);
        out << line;
    }
    return out;
}

const QString& FilePath()
{
    // Static, so one folder serves every run in the process and is removed at exit; each run's
    // document is given the same path.
    static QTemporaryDir dir;
    Check(dir.isValid(), "a temporary folder for the saved file");
    static const QString path = dir.filePath("palettes.xml");
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const bool acceptable = PaletteBytesAcceptable(bytes);
    TPaletteDocument doc(FilePath());
    doc.ReadBytes(bytes);
    Check(!doc.HasDocument() || acceptable, "the check guards the document");
    if (!doc.HasDocument()) {
        Check(doc.Items() == QStringList{PaletteErrorItem}, "a refused file shows the error item");
        return 0;
    }

    // The last input byte also chooses the edits: the low four bits give 1 to 16 colours, each
    // high bit turns on one operation. With 0x35 there are 6 colours, a new palette and a rename,
    // but no delete or selection. Empty input counts as 0.
    const std::uint8_t salt = size ? data[size - 1] : 0;
    QList<TColor> grabbed;
    for (int i = 0; i < (salt & 0x0F) + 1; ++i)
        grabbed << RGB(salt * i, i * 37, 255 - i);
    doc.FillPaletteList();
    doc.StoreAndSave(grabbed);
    // The added "&" needs escaping in XML and U+0001 is not allowed in XML 1.0, so a new name is
    // awkward whatever the input holds.
    if (salt & 0x10)
        doc.NewPalette(QString::fromLatin1(bytes.left(8)) + "&\x01");
    if (salt & 0x20)
        doc.RenamePalette(QString::fromUtf8(bytes.right(6)));
    if (salt & 0x40)
        doc.DeletePalette(grabbed);
    // The remainder keeps the index inside the list: 0x85 is 133, which picks item 1 of 4.
    if (salt & 0x80 && doc.ItemIndex() >= 0)
        doc.SelectItem(int(salt) % int(doc.Items().size()));
    doc.StoreAndSave(grabbed);

    // A file that failed to list or load is never written.
    if (!doc.CanStore())
        return 0;
    const QByteArray saved = doc.ToBytes();
    QFile f(FilePath());
    Check(f.open(QIODevice::ReadOnly) && f.readAll() == saved, "the file holds the document");
    TPaletteDocument again;
    Check(again.ReadBytes(saved), "every saved file parses");
    // Snapshot refills the list and selects items in both documents, so it runs only after the
    // saved bytes have been taken and compared.
    Check(Snapshot(again) == Snapshot(doc), "a saved document lists the same names and colours");
    return 0;
}
