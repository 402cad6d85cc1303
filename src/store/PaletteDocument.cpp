/*
 * Keeps the palette file as an XML tree in memory with the list of palette names beside it, and
 * turns list, store, rename, delete and import steps into edits of that tree. Palettes are
 * addressed by name, so a step works on all Palette elements that carry the selected name. Edits
 * are also logged in Changes: when a save finds the file changed on disk, it parses the file
 * afresh, replays the log on it and writes the result. ReadFile or ReadBytes comes first, then
 * FillPaletteList, which selects the palette the later steps act on. Loaded and Writable decide
 * whether a save may write.
 */
#include "PaletteDocument.h"

#include "PaletteCheck.h"

#include <QXmlStreamReader>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace {

using TNode = TXmlTree::TNode;

const QString PaletteTag = QStringLiteral("Palette");
const QString NameAttr = QStringLiteral("name");
const QString ColorAttr = QStringLiteral("COLOR");
const QString ColorTag = QStringLiteral("Color");
const QString RootTag = QStringLiteral("Palettes");
// Names longer than this are shortened in the list; the list is 146 pixels wide.
constexpr qsizetype ListTextLength = 100;

// One colour piece: exactly two hexadecimal digits of either case.
bool HexPair(const QString& value, int at, int& out)
{
    if (value.size() < at + 2)
        return false;
    bool ok = false;
    const QString piece = value.mid(at, 2);
    // The characters are tested one by one because toInt also takes a sign or leading blanks: "+F"
    // would pass as 15.
    for (QChar c : piece)
        if (!isxdigit(c.unicode()) || c.unicode() > 0x7F)
            return false;
    out = piece.toInt(&ok, 16);
    return ok;
}

// Reads the pairs at positions 1, 3 and 5, so "#1A2B3C" gives 26, 43 and 60. out is set only when
// all three pairs parse.
bool ParseColor(const QString& value, TColor& out)
{
    int r = 0, g = 0, b = 0;
    if (!HexPair(value, 1, r) || !HexPair(value, 3, g) || !HexPair(value, 5, b))
        return false;
    out = RGB(r, g, b);
    return true;
}

QByteArray ColorText(TColor c)
{
    // The extra bit above the 24 colour bits keeps leading zeros: red 0, green 10, blue 255
    // becomes 1000AFF, and the leading 1 is then replaced to give #000AFF.
    return QByteArray::number(0x1000000 | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c), 16)
        .toUpper()
        .replace(0, 1, "#");
}

QString Quoted(const QString& name)
{
    return QLatin1Char('"') + TPaletteDocument::ListText(name) + QLatin1Char('"');
}

// Gives a clause that ErrorText can put after the file's name. It is empty for a file that was
// read and also for a missing one, so callers handle Missing themselves.
QString ReadFailure(const TFileRead& file)
{
    switch (file.State) {
    case TFileState::NotRegular: return QStringLiteral("is not a regular file");
    case TFileState::TooLarge: return QStringLiteral("is too large: over %1 MiB").arg(MaxPaletteFileSize >> 20);
    case TFileState::Unreadable: return QStringLiteral("cannot be read: ") + file.Error;
    default: return QString();
    }
}

// Builds the tree from bytes in one reading that also makes the palette check; the reason it was
// refused, or nothing.
QString ReadTree(const QByteArray& bytes, TXmlTree& tree)
{
    TPaletteCheck check = TPaletteChecker::CheckBytes(bytes);
    // A refusal here returns before tree is touched.
    if (!check.Accepted())
        return check.Reason();
    TPaletteChecker checker;
    if (tree.Parse(bytes, [&checker](const QXmlStreamReader& r) { return checker.Token(r); }))
        return QString();
    // Parse fails both when the checker refuses a token and when the XML is malformed. The checker
    // is asked first, as its reason is the more exact one.
    if (!checker.Result().Accepted())
        return checker.Result().Reason();
    return QStringLiteral("is not well-formed at line %1: %2").arg(tree.ErrorLine()).arg(tree.ErrorMessage());
}

// Every Palette element below the root, in document order.
std::vector<TNode> PalettesOf(const TXmlTree& t)
{
    std::vector<TNode> found;
    const TNode root = t.Root();
    if (root == TXmlTree::None)
        return found;
    // The walk starts after the root, so the root is not counted even if it is itself named
    // Palette, and it goes down through the whole subtree, so nested palettes are found too.
    for (TNode n = t.Following(root, root); n != TXmlTree::None; n = t.Following(n, root))
        if (t.IsElement(n) && t.HasName(n, PaletteTag))
            found.push_back(n);
    return found;
}

bool HasPaletteName(const TXmlTree& t, TNode palette, const QByteArray& utf8)
{
    // The presence test keeps a palette without a name apart from one whose name is empty.
    return t.HasAttribute(palette, NameAttr) && t.AttributeUtf8(palette, NameAttr) == utf8;
}

// Names need not be unique. The matches keep the order of palettes, which lets callers remove them
// from last to first.
std::vector<TNode> Named(const TXmlTree& t, const std::vector<TNode>& palettes, const QString& name)
{
    const QByteArray utf8 = name.toUtf8();
    std::vector<TNode> found;
    for (TNode p : palettes)
        if (HasPaletteName(t, p, utf8))
            found.push_back(p);
    return found;
}

// The first Palette without a name, or None.
TNode Unnamed(const TXmlTree& t, const std::vector<TNode>& palettes)
{
    for (TNode p : palettes)
        if (!t.HasAttribute(p, NameAttr))
            return p;
    return TXmlTree::None;
}

// Palettes stand at any depth, even inside another one, and are none of its colours: a store keeps
// every child that is or holds a palette and replaces all the others.
bool HoldsPalette(const TXmlTree& t, TNode n)
{
    if (!t.IsElement(n))
        return false;
    for (TNode d = n; d != TXmlTree::None; d = t.Following(d, n))
        if (t.IsElement(d) && t.HasName(d, PaletteTag))
            return true;
    return false;
}

// Matches only the exact form StoreInto writes: a childless Color element with COLOR as its one
// attribute, in upper case. A hand-written "#ff0000" loads as the same colour but counts as
// different here, so the next store rewrites it.
bool IsStoredColor(const TXmlTree& t, TNode n, TColor c)
{
    return t.IsElement(n) && t.HasName(n, ColorTag) && t.FirstChild(n) == TXmlTree::None &&
           t.AttributeCount(n) == 1 && t.AttributeUtf8(n, ColorAttr) == ColorText(c);
}

// True when the palette holds exactly what a store of these colours gives it.
bool HoldsStore(const TXmlTree& t, TNode palette, const QList<TColor>& colors)
{
    // StoreInto leaves the children that hold palettes where they are and appends the colours
    // after them, so those children are skipped before the colours are compared.
    TNode n = t.FirstChild(palette);
    while (n != TXmlTree::None && HoldsPalette(t, n))
        n = t.NextSibling(n);
    for (qsizetype i = 0; i < colors.size() && i < 16; ++i, n = t.NextSibling(n))
        if (n == TXmlTree::None || !IsStoredColor(t, n, colors[i]))
            return false;
    // A node left over is one a store would remove: with two colours given and three Color
    // elements present, n stands on the third and the answer is false.
    return n == TXmlTree::None;
}

void StoreInto(TXmlTree& t, TNode palette, const QList<TColor>& colors)
{
    for (TNode n = t.LastChild(palette); n != TXmlTree::None;) {
        // The sibling is fetched before the removal, since n is no longer linked to its neighbours
        // afterwards.
        const TNode before = t.PreviousSibling(n);
        if (!HoldsPalette(t, n))
            t.RemoveChild(palette, n);
        n = before;
    }
    for (qsizetype i = 0; i < colors.size() && i < 16; ++i) {
        const TNode c = t.CreateElement(ColorTag);
        t.SetAttribute(c, ColorAttr, QString::fromLatin1(ColorText(colors[i])));
        t.AppendChild(palette, c);
    }
}

// Neither checks the name for a clash nor drops the palette cache, because it also works on trees
// other than the document's. When it is used on Tree, the caller must call TreeChanged.
TNode AppendPalette(TXmlTree& t, const QString& name)
{
    const TNode e = t.CreateElement(PaletteTag);
    t.SetAttribute(e, NameAttr, name);
    t.AppendChild(t.Root(), e);
    return e;
}

}  // namespace

TPaletteDocument::TPaletteDocument(const QString& FileName) : Path(FileName) {}

bool TPaletteDocument::ReadFile()
{
    const TFileRead file = ReadOwnedFile(Path, MaxPaletteFileSize);
    if (file.State == TFileState::Missing) {
        Tree.Reset(RootTag);
        AppendPalette(Tree, QString::fromLatin1(FirstPaletteName));
        TreeChanged();
        Loaded = Writable = true;
        // A blank stamp is recorded with Tracked set, so a file that turns up before the first
        // save is compared with it and can be merged rather than written over.
        SyncedWith({});
        Changes.clear();
        return true;
    }
    if (file.State != TFileState::Read) {
        Loaded = Writable = false;
        ShowPaletteError(ReadFailure(file));
        return false;
    }
    if (!ReadBytes(file.Bytes))
        return false;
    // Has to follow ReadBytes, which clears Tracked. The stamp is the one that came with the
    // bytes, not one taken later.
    SyncedWith(file.Stamp);
    return true;
}

bool TPaletteDocument::ReadBytes(const QByteArray& Bytes)
{
    // Everything is dropped before parsing, so a refused reading leaves no document. While Tracked
    // is false, MergeOutsideChange lets a save go ahead without looking at the file.
    Loaded = Writable = Tracked = false;
    Changes.clear();
    const QString why = ReadTree(Bytes, Tree);
    // Called before the result is looked at: a failed parse may also have altered Tree, and cached
    // nodes must not outlive the tree they came from.
    TreeChanged();
    if (!why.isEmpty()) {
        ShowPaletteError(why);
        return false;
    }
    Loaded = Writable = true;
    return true;
}

void TPaletteDocument::SyncedWith(const TFileStamp& stamp)
{
    Tracked = true;
    DiskStamp = stamp;
}

QByteArray TPaletteDocument::ToBytes() const
{
    return Loaded ? Tree.Serialize() : QByteArray();
}

QString TPaletteDocument::ErrorText() const
{
    const QString why = Why.isEmpty() ? QStringLiteral("could not be used") : Why;
    const QString text = QStringLiteral("The palette file %1 %2")
                             .arg(QDir::toNativeSeparators(QFileInfo(Path).absoluteFilePath()), why);
    // The reason can end with the system's own error text, which may already have its full stop.
    return text.endsWith(QLatin1Char('.')) ? text : text + QLatin1Char('.');
}

// While the error item shows, this returns that item's text and not a palette name, so code that
// looks up or logs palettes must test ErrorShown first.
QString TPaletteDocument::SelectedName() const
{
    return Index >= 0 && Index < ListItems.size() ? ListItems[Index] : QString();
}

QString TPaletteDocument::ListText(const QString& Name)
{
    if (Name.size() <= ListTextLength)
        return Name;
    // The cut moves back by one when it would split a surrogate pair, so a shortened name is 100
    // or 99 units and the ellipsis.
    qsizetype cut = ListTextLength;
    if (Name[cut - 1].isHighSurrogate())
        --cut;
    return Name.left(cut) + QChar(0x2026);
}

bool TPaletteDocument::NameTaken(const QString& TypedName, bool Renaming) const
{
    if (!Loaded)
        return false;
    // The name is compared in the form it would be stored: "R&D" clashes with a palette named
    // "RD".
    const QString name = CleanName(TypedName);
    if (Renaming && name == SelectedName())
        return false;
    return !Named(Tree, AllPalettes(), name).empty();
}

// Finds the palettes once and keeps them until TreeChanged is called, which must follow each step
// that adds or removes Palette elements or replaces Tree. Changing names or colours needs no call,
// since only nodes are cached. The reference is overwritten by the next rebuild, so don't hold it
// across such a step.
const std::vector<TNode>& TPaletteDocument::AllPalettes() const
{
    if (!PaletteCacheValid) {
        PaletteCache = Loaded ? PalettesOf(Tree) : std::vector<TNode>();
        PaletteCacheValid = true;
    }
    return PaletteCache;
}

// Empty while the error item shows, which makes storing and loading do nothing to the tree in that
// state.
std::vector<TNode> TPaletteDocument::SelectedPalettes() const
{
    if (!Loaded || Index < 0 || ErrorShown())
        return {};
    return Named(Tree, AllPalettes(), SelectedName());
}

TPaletteStep TPaletteDocument::FillPaletteList()
{
    ListItems.clear();
    Index = -1;
    ErrorItemShown = false;
    if (!Loaded) {
        ShowPaletteError();
        return {};
    }
    const std::vector<TNode>& palettes = AllPalettes();
    if (const TNode p = Unnamed(Tree, palettes); p != TXmlTree::None) {
        // Palettes are found by name alone, so one without a name could not be selected or edited.
        // The whole file is left unwritten instead.
        Writable = false;
        ShowPaletteError(QStringLiteral("has a palette without a name at line %1").arg(Tree.Line(p)));
        return {};
    }
    ListItems.reserve(qsizetype(palettes.size()));
    for (TNode p : palettes)
        ListItems.append(Tree.Attribute(p, NameAttr));
    if (!ListItems.isEmpty())
        Index = 0;
    return LoadPalette();
}

TPaletteStep TPaletteDocument::LoadPalette()
{
    TPaletteStep step;
    step.ResetChips = true;
    if (!Loaded) {
        ShowPaletteError();
        return step;
    }
    TColor chips[16] = {};
    int filled = 0;
    // Palettes of the same name are laid over each other, each starting at chip 1. If the first
    // has three colours and the second one, chip 1 comes from the second, chips 2 and 3 from the
    // first, and filled stays 3.
    for (TNode palette : SelectedPalettes()) {
        int j = 0;
        for (TNode n = Tree.FirstChild(palette); n != TXmlTree::None && j < 16; n = Tree.NextSibling(n)) {
            // An element counts by its COLOR attribute, whatever its tag. Text and elements
            // without it take up no chip.
            if (!Tree.IsElement(n) || !Tree.HasAttribute(n, ColorAttr))
                continue;
            // Counted before parsing, so on failure j is the number of the chip that could not be
            // read.
            ++j;
            const QString value = Tree.Attribute(n, ColorAttr);
            if (!ParseColor(value, chips[j - 1])) {
                // The chips loaded so far stay; the chip reached last stays current.
                Writable = false;
                // The selected name goes into the message before ShowPaletteError runs; afterwards
                // SelectedName would return the error item's text.
                ShowPaletteError(QStringLiteral("has a colour that is not hexadecimal at line %1 (%2 in palette %3)")
                         .arg(Tree.Line(n))
                         .arg(Quoted(value), Quoted(SelectedName())));
                // If the fifth colour of the first palette is bad, filled is 4 and j is 5: four
                // colours are returned and chip 5 becomes current. If it is the second colour of a
                // later palette and filled is 7, all seven stay.
                step.Colors = QList<TColor>(chips, chips + std::max(filled, j - 1));
                step.CurrentChip = j;
                return step;
            }
            filled = std::max(filled, j);
        }
    }
    step.Colors = QList<TColor>(chips, chips + filled);
    step.CurrentChip = 1;
    return step;
}

bool TPaletteDocument::StoreWouldChange(const QList<TColor>& Grabbed) const
{
    for (TNode palette : SelectedPalettes())
        if (!HoldsStore(Tree, palette, Grabbed))
            return true;
    return false;
}

bool TPaletteDocument::StorePalette(const QList<TColor>& Grabbed)
{
    if (!Loaded) {
        ShowPaletteError();
        return false;
    }
    // With nothing to change, no log entry is made and Unsaved stays as it was. This also covers
    // having no palette selected.
    if (!StoreWouldChange(Grabbed))
        return true;
    const std::vector<TNode> palettes = SelectedPalettes();
    // Palettes of one name from outside each take the chips: their number must not blow up the document.
    const qsizetype growth = qsizetype(palettes.size()) * 2 * std::min<qsizetype>(Grabbed.size(), 16);
    // A colour counts as two units, its element and its attribute: three palettes taking 16 chips
    // add 96. The colours about to be removed are not subtracted, so the estimate is on the high
    // side.
    if (Tree.Units() + growth > MaxPaletteNodes) {
        ShowPaletteError(QStringLiteral("is too large to store the chips into every palette named %1").arg(Quoted(SelectedName())));
        return false;
    }
    for (TNode palette : palettes)
        StoreInto(Tree, palette, Grabbed);
    // Only the last log entry can be superseded. A rename or delete in between must keep its
    // place, because the log is replayed in order.
    const QString name = SelectedName();
    // A later store of the same palette supersedes an earlier one not yet written.
    if (!Changes.empty() && Changes.back().Kind == TChange::TKind::Store && Changes.back().Name == name)
        Changes.back().Colors = Grabbed;
    else
        Changes.push_back(TChange{TChange::TKind::Store, name, {}, Grabbed});
    return true;
}

TPaletteStep TPaletteDocument::Relist(const QString& keep)
{
    ListItems.clear();
    ErrorItemShown = false;
    for (TNode p : AllPalettes())
        ListItems.append(Tree.Attribute(p, NameAttr));
    // When keep is still listed, the empty step leaves the window's chips alone. With duplicate
    // names the first one is selected.
    Index = int(ListItems.indexOf(keep));
    if (Index >= 0)
        return {};
    // The selected palette is gone from the file: as after a delete, the first one is loaded.
    Index = ListItems.isEmpty() ? -1 : 0;
    return LoadPalette();
}

// This run's own changes, on the file as it is now.
void TPaletteDocument::ApplyChanges(TXmlTree& theirs) const
{
    // The palettes are looked up again for each change, since an earlier one may have added,
    // renamed or removed the palette this one names.
    for (const TChange& c : Changes) {
        const std::vector<TNode> named = Named(theirs, PalettesOf(theirs), c.Name);
        switch (c.Kind) {
        case TChange::TKind::Store:
            // Grabs are never lost: a palette removed outside comes back to hold them.
            if (named.empty() && !c.Colors.isEmpty())
                AppendPalette(theirs, c.Name);
            // Looked up once more because the palette may have been appended just above.
            for (TNode p : Named(theirs, PalettesOf(theirs), c.Name))
                StoreInto(theirs, p, c.Colors);
            break;
        case TChange::TKind::New:
            if (named.empty())
                AppendPalette(theirs, c.Name);
            break;
        case TChange::TKind::Rename:
            // A new name already used in the changed file wins: the rename is skipped, so two
            // different palettes don't end up under one name.
            if (Named(theirs, PalettesOf(theirs), c.NewName).empty())
                for (TNode p : named)
                    theirs.SetAttribute(p, NameAttr, c.NewName);
            break;
        case TChange::TKind::Delete:
            // A palette that now stands inside another element is passed over here, since it is no
            // child of the root.
            for (auto it = named.rbegin(); it != named.rend(); ++it)
                if (theirs.Parent(*it) == theirs.Root())
                    theirs.RemoveChild(theirs.Root(), *it);
            break;
        }
    }
}

// False means the file must not be written now. On success Tree is either unchanged or the changed
// file with this run's log applied, and step carries what the window has to reload.
bool TPaletteDocument::MergeOutsideChange(TPaletteStep& step)
{
    if (!Tracked)
        return true;
    const TFileStamp now = StampOfFile(Path);
    // Unchanged, or removed: then the whole document in memory is written again.
    if (now == DiskStamp || !now.Exists)
        return true;
    // Refused as it is: read again only once it changes.
    if (OutsideFailureReported && now == RefusedStamp)
        return false;
    const TFileRead file = ReadOwnedFile(Path, MaxPaletteFileSize);
    // The file can vanish between the stamp and the reading; that is treated like a file already
    // gone.
    if (file.State == TFileState::Missing)
        return true;
    // The file is read into a tree of its own, so a refusal leaves the document and its log
    // untouched.
    TXmlTree theirs;
    QString why = ReadFailure(file);
    if (why.isEmpty())
        why = ReadTree(file.Bytes, theirs);
    if (why.isEmpty())
        if (const TNode p = Unnamed(theirs, PalettesOf(theirs)); p != TXmlTree::None)
            why = QStringLiteral("has a palette without a name at line %1").arg(theirs.Line(p));
    if (!why.isEmpty()) {
        // The notice is given once and not again until a save has succeeded, even if the file
        // changes to another unreadable state meanwhile.
        if (!OutsideFailureReported)
            step.Notice = QStringLiteral("The palette file %1 was changed outside Tintoral and no longer reads: it %2. "
                                         "It is left as it is; your palettes are kept and saved once it reads again.")
                              .arg(QDir::toNativeSeparators(QFileInfo(Path).absoluteFilePath()), why);
        OutsideFailureReported = true;
        RefusedStamp = now;
        return false;
    }
    ApplyChanges(theirs);
    // The order matters: the name is taken before Relist clears the list, and the cache is dropped
    // before Relist asks for the palettes of the new tree.
    const QString keep = SelectedName();
    Tree = std::move(theirs);
    TreeChanged();
    SyncedWith(file.Stamp);
    const TPaletteStep relisted = Relist(keep);
    step.ResetChips = relisted.ResetChips;
    step.Colors = relisted.Colors;
    step.CurrentChip = relisted.CurrentChip;
    return true;
}

TPaletteStep TPaletteDocument::SavePaletteFile()
{
    TPaletteStep step;
    // CanStore is asked again because a merge can select another palette, and loading that one
    // clears Writable when a colour in it does not parse.
    if (!CanStore() || !MergeOutsideChange(step) || !CanStore())
        return step;
    const QByteArray bytes = Tree.Serialize();
    // Never replace the file with one that would not load again. What is written is what was read,
    // escaped again, with names cleaned and colours of the program's own; only the bounds can be passed.
    if (bytes.size() > MaxPaletteFileSize || Tree.Units() + 8 > MaxPaletteNodes) {
        ShowPaletteError(QStringLiteral("would grow too large to read again"));
        return step;
    }
    const TFileWrite w = WriteOwnedFile(Path, bytes);
    // A failed write leaves Changes and DiskStamp as they are, so the next save tries again with
    // the same log.
    if (!w.Written) {
        step.SaveError = QStringLiteral("Cannot %1 file \"%2\". %3")
                             .arg(w.CouldNotCreate ? QStringLiteral("create") : QStringLiteral("write"),
                                  QDir::toNativeSeparators(QFileInfo(Path).absoluteFilePath()), w.Error);
        return step;
    }
    // Takes the stamp of the file just written; with the old one, the next save would see this
    // write as a change from outside.
    SyncedWith(StampOfFile(Path));
    Changes.clear();
    OutsideFailureReported = false;
    return step;
}

// An empty Why keeps the reason given earlier. Only the list is replaced: Tree, Changes and
// Writable stay, so a caller that wants the file left alone must clear Writable itself.
void TPaletteDocument::ShowPaletteError(const QString& Why)
{
    if (!Why.isEmpty())
        this->Why = Why;
    ListItems = QStringList{QString::fromLatin1(PaletteErrorItem)};
    Index = 0;
    ErrorItemShown = true;
}

TPaletteStep TPaletteDocument::StoreAndSave(const QList<TColor>& Grabbed)
{
    // The save follows whatever StorePalette returns, so changes left from an earlier failed save
    // still get their chance.
    StorePalette(Grabbed);
    return SavePaletteFile();
}

TPaletteStep TPaletteDocument::SelectItem(int Item)
{
    Index = Item >= 0 && Item < ListItems.size() ? Item : -1;
    return LoadPalette();
}

// The name is not checked for a clash here; NameTaken has to be asked before.
TPaletteStep TPaletteDocument::NewPalette(const QString& TypedName)
{
    const QString name = CleanName(TypedName);
    // With the error item showing nothing can be stored, so nothing is added.
    if (!CanStore() || ErrorShown())
        return {};
    AppendPalette(Tree, name);
    TreeChanged();
    Changes.push_back(TChange{TChange::TKind::New, name, {}, {}});
    // Listed before the save: a save that fails now still leaves it in the document, to be written
    // by the next save, and a save that takes in a change made outside keeps it selected.
    ListItems.append(name);
    Index = int(ListItems.size()) - 1;
    TPaletteStep step = SavePaletteFile();
    if (ErrorShown())
        return step;
    // Replaces any chip data a merge put into the step, as the new palette is empty. SaveError and
    // Notice are kept.
    step.ResetChips = true;
    step.Colors.clear();
    step.CurrentChip = 1;
    return step;
}

bool TPaletteDocument::CanRename() const
{
    return Index >= 0 && !ErrorShown();
}

TPaletteStep TPaletteDocument::RenamePalette(const QString& TypedName)
{
    if (!CanRename())
        return {};
    if (!Loaded) {
        ShowPaletteError();
        return {};
    }
    // Read before the list entry is overwritten below, because the log needs the old name to find
    // the palette in a changed file.
    const QString old = SelectedName();
    const QString name = CleanName(TypedName);
    for (TNode palette : SelectedPalettes())
        Tree.SetAttribute(palette, NameAttr, name);
    Changes.push_back(TChange{TChange::TKind::Rename, old, name, {}});
    // The list shows the name as stored, so the next store finds the renamed palette, even when
    // the file cannot be created now.
    ListItems[Index] = name;
    return SavePaletteFile();
}

TPaletteStep TPaletteDocument::DeletePalette(const QList<TColor>& Grabbed)
{
    // The chips are stored and saved first, and a failed save stops the deletion before anything
    // is removed.
    TPaletteStep step = StoreAndSave(Grabbed);
    if (step.Stopped())
        return step;
    if (!Loaded) {
        ShowPaletteError();
        return step;
    }
    // Looked up only after the save, which may have replaced Tree; nodes fetched earlier would
    // belong to the old one.
    const std::vector<TNode> doomed = SelectedPalettes();
    const TNode root = Tree.Root();
    // Only the root's own children can be removed; refuse before removing any, so none is half done.
    for (TNode e : doomed) {
        if (Tree.Parent(e) != root) {
            ShowPaletteError(QStringLiteral("holds palette %1 inside another element at line %2, where it cannot be deleted")
                     .arg(Quoted(SelectedName()))
                     .arg(Tree.Line(e)));
            return step;
        }
    }
    if (Index >= 0 && !ErrorShown())
        Changes.push_back(TChange{TChange::TKind::Delete, SelectedName(), {}, {}});
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it)
        Tree.RemoveChild(root, *it);
    TreeChanged();
    step = SavePaletteFile();
    if (step.Stopped())
        return step;
    return FillPaletteList();
}

TPaletteStep TPaletteDocument::ImportPalette(const QString& TypedName, const QList<TColor>& Colors)
{
    if (!CanStore() || ErrorShown())
        return {};
    const QList<TColor> kept = Colors.mid(0, 16);
    TPaletteStep step;
    // Two units for the palette and its name and two for each colour: a full import of 16 colours
    // needs 34. A refusal leaves the list and the selection as they were.
    if (Tree.Units() + 2 + 2 * kept.size() > MaxPaletteNodes) {
        step.Notice = QStringLiteral("The palette file is too large to take another palette.");
        return step;
    }
    const QString name = FreeName(CleanName(TypedName));
    StoreInto(Tree, AppendPalette(Tree, name), kept);
    TreeChanged();
    // Both entries are needed on replay: a store without colours does not bring back a missing
    // palette, so an empty import relies on New, while New carries no colours.
    Changes.push_back(TChange{TChange::TKind::New, name, {}, {}});
    Changes.push_back(TChange{TChange::TKind::Store, name, {}, kept});
    // Listed before the save, so a save that takes in a change made outside keeps it selected.
    ListItems.append(name);
    Index = int(ListItems.size()) - 1;
    step = SavePaletteFile();
    if (ErrorShown())
        return step;
    step.ResetChips = true;
    step.Colors = kept;
    step.CurrentChip = 1;
    return step;
}

QString TPaletteDocument::FreeName(const QString& Name) const
{
    if (Named(Tree, AllPalettes(), Name).empty())
        return Name;
    QSet<QString> taken;
    for (TNode p : AllPalettes())
        taken.insert(Tree.Attribute(p, NameAttr));
    // "Name (2)" taken goes on to "Name (3)", not "Name (2) (2)".
    QString base = Name;
    qint64 n = 2;
    // The number is limited to nine digits, so adding one cannot overflow. Leading zeros don't
    // match: "Sky (02)" is taken as a whole and goes on to "Sky (02) (2)".
    static const QRegularExpression numbered(QStringLiteral("^(.*) \\(([1-9][0-9]{0,8})\\)$"));
    if (const QRegularExpressionMatch m = numbered.match(Name); m.hasMatch()) {
        base = m.captured(1);
        n = m.captured(2).toLongLong() + 1;
    }
    // Ends because taken is finite. A taken "Sky" tries "Sky (2)" first, and a taken "Sky (2)"
    // goes on with "Sky (3)".
    for (;; ++n) {
        const QString candidate = base + QStringLiteral(" (%1)").arg(n);
        if (!taken.contains(candidate))
            return candidate;
    }
}

QString TPaletteDocument::CleanName(const QString& TypedName)
{
    QString out;
    out.reserve(TypedName.size());
    for (qsizetype i = 0; i < TypedName.size(); ++i) {
        const QChar c = TypedName[i];
        // A valid pair is copied whole and the index moves past its second half; a half on its own
        // falls through to the test below and is dropped.
        if (c.isHighSurrogate() && i + 1 < TypedName.size() && TypedName[i + 1].isLowSurrogate()) {
            out += c;
            out += TypedName[++i];
            continue;
        }
        const char16_t u = c.unicode();
        // Tabs and line breaks go too, so a name can come out empty if it held nothing else.
        if (u == '&' || u < 0x20 || c.isSurrogate() || u == 0xFFFE || u == 0xFFFF)
            continue;
        out += c;
    }
    return out;
}
