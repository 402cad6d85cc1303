#pragma once
// The palette file as a document in memory, and the palette list the window shows beside the chips.
// The window hands the chips over as plain data and applies each step's result to its widgets.
#include "ColorTypes.h"
#include "OwnedFile.h"
#include "XmlTree.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

inline constexpr const char* PaletteErrorItem = "Error loading Palettes.xml";
// The one palette a new user starts with, before there is a palette file.
inline constexpr const char* FirstPaletteName = "Default";

// What the window does after a palette step.
struct TPaletteStep {
    // Not empty: the file could not be written; show this message; the calling handler stops here.
    QString SaveError;
    // Not empty: show this message; the handler goes on.
    QString Notice;
    // True: ResetChips, then fill chips 1, 2, ... with Colors, grabbed, then select CurrentChip.
    bool ResetChips = false;
    QList<TColor> Colors;
    int CurrentChip = 0;  // 1..16; 0 leaves the current chip as it is
    bool Stopped() const { return !SaveError.isEmpty(); }
};

class TPaletteDocument {
public:
    explicit TPaletteDocument(const QString& FileName = {});

    // Start-up read. A missing file gives one empty palette "Default", and the file is created at
    // the first save; any other failure shows the error item and leaves no document.
    bool ReadFile();
    // A document from bytes that did not come from the file: the file is then written over as it is.
    bool ReadBytes(const QByteArray& Bytes);
    bool HasDocument() const { return Loaded; }
    // False once the file failed to read, list or load: it is then never written, not even unchanged.
    bool CanStore() const { return Loaded && Writable; }
    // The root element with all it holds, as the file is written.
    QByteArray ToBytes() const;
    const QString& FileName() const { return Path; }

    // The list: palette names in document order, or the error item alone.
    const QStringList& Items() const { return ListItems; }
    int ItemIndex() const { return Index; }
    bool ErrorShown() const { return ErrorItemShown && Index == 0; }
    // Which file the error item is about and why it shows.
    QString ErrorText() const;
    QString SelectedName() const;
    // A name as the list shows it: very long names are shortened there, and kept whole in the file.
    static QString ListText(const QString& Name);

    // True when the typed name is another palette's: New and Edit refuse it. Renaming a palette to
    // its own name is no clash.
    bool NameTaken(const QString& TypedName, bool Renaming) const;

    // The routines of the palette panel. Grabbed is the grabbed chips' colours in chip order.
    TPaletteStep FillPaletteList();
    TPaletteStep LoadPalette();
    bool StorePalette(const QList<TColor>& Grabbed);
    // True when StorePalette would change what the file holds.
    bool StoreWouldChange(const QList<TColor>& Grabbed) const;
    // True when the document holds changes the file does not have yet (a save failed or is due).
    bool Unsaved() const { return !Changes.empty(); }
    // Writes the document. When the file was changed outside since this run read or wrote it, it is
    // read again and this run's own changes are applied to it before it is written.
    TPaletteStep SavePaletteFile();
    void ShowPaletteError(const QString& Why = {});

    // The document side of the handlers (the window asks for names and moves the focus).
    TPaletteStep StoreAndSave(const QList<TColor>& Grabbed);  // entering the list, before New and at close
    TPaletteStep SelectItem(int Item);                         // the user picked an item
    TPaletteStep NewPalette(const QString& TypedName);         // after OK in the New dialog
    bool CanRename() const;                                    // a palette is selected
    TPaletteStep RenamePalette(const QString& TypedName);      // after OK in the Edit dialog
    TPaletteStep DeletePalette(const QList<TColor>& Grabbed);
    // A palette brought in from elsewhere, added as a new one and selected, its first 16 colours
    // for the chips. Its name is cleaned, and a name another palette has gets the first free
    // suffix " (2)", " (3)", ... When the file cannot be written now, SaveError says so and the
    // palette stays listed, to be written by the next save.
    TPaletteStep ImportPalette(const QString& TypedName, const QList<TColor>& Colors);

    // "&" and characters XML cannot carry are removed from a typed name.
    static QString CleanName(const QString& TypedName);
    // The name itself when no palette has it, else the name with the first free suffix.
    QString FreeName(const QString& Name) const;

private:
    using TNode = TXmlTree::TNode;
    // This run's own changes since the file was last written, applied again to a file changed outside.
    struct TChange {
        enum class TKind { Store, New, Rename, Delete } Kind;
        QString Name;
        QString NewName;
        QList<TColor> Colors;
    };

    QString Path;
    TXmlTree Tree;
    bool Loaded = false;
    bool Writable = false;
    QStringList ListItems;
    int Index = -1;
    bool ErrorItemShown = false;
    QString Why;  // clause after the file's name: why the error item shows
    // The file as this run last read or wrote it; Tracked is false for a document from elsewhere.
    bool Tracked = false;
    TFileStamp DiskStamp;
    std::vector<TChange> Changes;
    bool OutsideFailureReported = false;
    TFileStamp RefusedStamp;  // the outside change that did not read
    mutable std::vector<TNode> PaletteCache;  // every Palette element in document order
    mutable bool PaletteCacheValid = false;

    const std::vector<TNode>& AllPalettes() const;
    std::vector<TNode> SelectedPalettes() const;
    void TreeChanged() { PaletteCacheValid = false; }
    void SyncedWith(const TFileStamp& stamp);
    bool MergeOutsideChange(TPaletteStep& step);
    void ApplyChanges(TXmlTree& theirs) const;
    TPaletteStep Relist(const QString& keep);
};
