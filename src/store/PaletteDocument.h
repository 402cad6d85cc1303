#pragma once
// The palette file as a document in memory, and the palette list the window shows beside the chips.
// The window hands the chips over as plain data and applies each step's result to its widgets.
#include "ColorTypes.h"

#include <QDomDocument>
#include <QList>
#include <QString>
#include <QStringList>

inline constexpr const char* PaletteErrorItem = "Error loading Palettes.xml";

// What the window does after a palette step.
struct TPaletteStep {
    // Not empty: the file could not be created; show this message; the calling handler stops here.
    QString CreateError;
    // True: ResetChips, then fill chips 1, 2, ... with Colors, grabbed, then select CurrentChip.
    bool ResetChips = false;
    QList<TColor> Colors;
    int CurrentChip = 0;  // 1..16; 0 leaves the current chip as it is
    bool Stopped() const { return !CreateError.isEmpty(); }
};

class TPaletteDocument {
public:
    explicit TPaletteDocument(const QString& FileName = {});

    // Start-up read; on any failure the list shows the error item and there is no document.
    bool ReadFile();
    bool ReadBytes(const QByteArray& Bytes);
    bool HasDocument() const { return Loaded; }
    // The root element with all it holds, as the file is written.
    QByteArray ToBytes() const;
    const QString& FileName() const { return Path; }

    // The list: palette names in document order, or the error item alone.
    const QStringList& Items() const { return ListItems; }
    int ItemIndex() const { return Index; }
    bool ErrorShown() const { return ErrorItemShown && Index == 0; }
    QString SelectedName() const;

    // The routines of the palette panel. Grabbed is the grabbed chips' colours in chip order.
    TPaletteStep FillPaletteList();
    TPaletteStep LoadPalette();
    bool StorePalette(const QList<TColor>& Grabbed);
    TPaletteStep SavePaletteFile();
    void ShowPaletteError();

    // The document side of the handlers (the window asks for names and moves the focus).
    TPaletteStep StoreAndSave(const QList<TColor>& Grabbed);  // entering the list, before New and at close
    TPaletteStep SelectItem(int Item);                         // the user picked an item
    TPaletteStep NewPalette(const QString& TypedName);         // after OK in the New dialog
    bool CanRename() const;                                    // a palette is selected
    TPaletteStep RenamePalette(const QString& TypedName);      // after OK in the Edit dialog
    TPaletteStep DeletePalette(const QList<TColor>& Grabbed);

    // "&" and characters XML cannot carry are removed from a typed name.
    static QString CleanName(const QString& TypedName);

private:
    QString Path;
    QDomDocument Doc;
    bool Loaded = false;
    QStringList ListItems;
    int Index = -1;
    bool ErrorItemShown = false;
    // Digest of the file as this run last read or wrote it; empty when the document came from elsewhere.
    QByteArray OnDisk;

    QList<QDomElement> AllPalettes() const;
    QList<QDomElement> SelectedPalettes() const;
};
