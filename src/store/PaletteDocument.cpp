#include "PaletteDocument.h"

#include "PaletteCheck.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace {

const QString PaletteTag = QStringLiteral("Palette");
const QString NameAttr = QStringLiteral("name");
const QString ColorAttr = QStringLiteral("COLOR");

// One colour piece: exactly two hexadecimal digits of either case.
bool HexPair(const QString& value, int at, int& out)
{
    if (value.size() < at + 2)
        return false;
    bool ok = false;
    const QString piece = value.mid(at, 2);
    for (QChar c : piece)
        if (!isxdigit(c.unicode()) || c.unicode() > 0x7F)
            return false;
    out = piece.toInt(&ok, 16);
    return ok;
}

bool ParseColor(const QString& value, TColor& out)
{
    int r = 0, g = 0, b = 0;
    if (!HexPair(value, 1, r) || !HexPair(value, 3, g) || !HexPair(value, 5, b))
        return false;
    out = RGB(r, g, b);
    return true;
}

QByteArray Digest(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

// What the file holds now; a missing or unreadable file reads as nothing.
QByteArray FileDigest(const QString& path)
{
    QFile f(path);
    return Digest(f.open(QIODevice::ReadOnly) ? f.read(MaxPaletteFileSize + 1) : QByteArray());
}

QString ColorText(TColor c)
{
    return QStringLiteral("#%1%2%3")
        .arg(GetRValue(c), 2, 16, QLatin1Char('0'))
        .arg(GetGValue(c), 2, 16, QLatin1Char('0'))
        .arg(GetBValue(c), 2, 16, QLatin1Char('0'))
        .toUpper();
}

}  // namespace

TPaletteDocument::TPaletteDocument(const QString& FileName) : Path(FileName) {}

bool TPaletteDocument::ReadFile()
{
    QFile f(Path);
    if (!f.open(QIODevice::ReadOnly)) {
        Loaded = false;
        ShowPaletteError();
        return false;
    }
    const QByteArray bytes = f.read(MaxPaletteFileSize + 1);
    if (f.error() != QFileDevice::NoError) {
        Loaded = false;
        ShowPaletteError();
        return false;
    }
    if (!ReadBytes(bytes))
        return false;
    OnDisk = Digest(bytes);
    return true;
}

bool TPaletteDocument::ReadBytes(const QByteArray& Bytes)
{
    Loaded = false;
    Doc = QDomDocument();
    OnDisk.clear();
    QDomDocument d;
    if (!PaletteBytesAcceptable(Bytes) || !d.setContent(Bytes, false) || d.documentElement().isNull()) {
        ShowPaletteError();
        return false;
    }
    Doc = d;
    Loaded = true;
    return true;
}

QByteArray TPaletteDocument::ToBytes() const
{
    QByteArray out;
    if (!Loaded)
        return out;
    QTextStream ts(&out, QIODevice::WriteOnly);
    ts.setEncoding(QStringConverter::Utf8);
    Doc.documentElement().save(ts, -1);
    ts.flush();
    return out;
}

QString TPaletteDocument::SelectedName() const
{
    return Index >= 0 && Index < ListItems.size() ? ListItems[Index] : QString();
}

QList<QDomElement> TPaletteDocument::AllPalettes() const
{
    // Collected once: Qt's live node lists are rebuilt after every change of the document.
    QList<QDomElement> found;
    if (!Loaded)
        return found;
    const QDomElement root = Doc.documentElement();
    QDomNode n = root.firstChild();
    while (!n.isNull()) {
        if (n.isElement() && n.nodeName() == PaletteTag)
            found.append(n.toElement());
        if (n.hasChildNodes()) {
            n = n.firstChild();
            continue;
        }
        while (!n.isNull() && n != root && n.nextSibling().isNull())
            n = n.parentNode();
        if (n.isNull() || n == root)
            break;
        n = n.nextSibling();
    }
    return found;
}

QList<QDomElement> TPaletteDocument::SelectedPalettes() const
{
    QList<QDomElement> found;
    if (Index < 0 || ErrorShown())
        return found;
    const QString name = SelectedName();
    for (const QDomElement& e : AllPalettes())
        if (e.attribute(NameAttr) == name && e.hasAttribute(NameAttr))
            found.append(e);
    return found;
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
    for (const QDomElement& e : AllPalettes()) {
        if (!e.hasAttribute(NameAttr)) {
            ShowPaletteError();
            return {};
        }
        ListItems.append(e.attribute(NameAttr));
    }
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
    for (const QDomElement& palette : SelectedPalettes()) {
        int j = 0;
        for (QDomNode n = palette.firstChild(); !n.isNull() && j < 16; n = n.nextSibling()) {
            if (!n.isElement() || !n.toElement().hasAttribute(ColorAttr))
                continue;
            ++j;
            if (!ParseColor(n.toElement().attribute(ColorAttr), chips[j - 1])) {
                // The chips loaded so far stay; the chip reached last stays current.
                ShowPaletteError();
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

bool TPaletteDocument::StorePalette(const QList<TColor>& Grabbed)
{
    if (!Loaded) {
        ShowPaletteError();
        return false;
    }
    for (QDomElement& palette : SelectedPalettes()) {
        for (QDomNode n = palette.lastChild(); !n.isNull();) {
            const QDomNode before = n.previousSibling();
            // Palettes stand at any depth, even inside another one, and are none of its colours.
            const QDomElement e = n.toElement();
            if (e.isNull() || (e.tagName() != PaletteTag && e.elementsByTagName(PaletteTag).isEmpty()))
                palette.removeChild(n);
            n = before;
        }
        for (qsizetype i = 0; i < Grabbed.size() && i < 16; ++i) {
            QDomElement c = Doc.createElement(QStringLiteral("Color"));
            c.setAttribute(ColorAttr, ColorText(Grabbed[i]));
            palette.appendChild(c);
        }
    }
    return true;
}

TPaletteStep TPaletteDocument::SavePaletteFile()
{
    TPaletteStep step;
    if (!Loaded)
        return step;
    const QByteArray bytes = ToBytes();
    // Never replace the file with one that would not load again.
    if (!PaletteBytesAcceptable(bytes)) {
        ShowPaletteError();
        return step;
    }
    // Written beside the old file and then put in its place, so a failed write never truncates it.
    QSaveFile f(Path);
    // Unbuffered, so a short write on a full disk shows in write() instead of passing unnoticed.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        step.CreateError = QStringLiteral("Cannot create file \"%1\". %2")
                               .arg(QDir::toNativeSeparators(QFileInfo(Path).absoluteFilePath()), f.errorString());
        return step;
    }
    // Another instance, or the user, has changed the file since this run read or wrote it: keep theirs.
    if (f.write(bytes) != bytes.size() || (!OnDisk.isEmpty() && FileDigest(Path) != OnDisk)) {
        f.cancelWriting();
        f.commit();
        ShowPaletteError();
        return step;
    }
    if (f.commit())
        OnDisk = Digest(bytes);
    else
        ShowPaletteError();
    return step;
}

void TPaletteDocument::ShowPaletteError()
{
    ListItems = QStringList{QString::fromLatin1(PaletteErrorItem)};
    Index = 0;
    ErrorItemShown = true;
}

TPaletteStep TPaletteDocument::StoreAndSave(const QList<TColor>& Grabbed)
{
    StorePalette(Grabbed);
    return SavePaletteFile();
}

TPaletteStep TPaletteDocument::SelectItem(int Item)
{
    Index = Item >= 0 && Item < ListItems.size() ? Item : -1;
    return LoadPalette();
}

TPaletteStep TPaletteDocument::NewPalette(const QString& TypedName)
{
    const QString name = CleanName(TypedName);
    if (Loaded) {
        QDomElement e = Doc.createElement(PaletteTag);
        e.setAttribute(NameAttr, name);
        Doc.documentElement().appendChild(e);
    } else {
        ShowPaletteError();
    }
    TPaletteStep step = SavePaletteFile();
    if (step.Stopped())
        return step;
    ListItems.append(name);
    Index = int(ListItems.size()) - 1;
    step.ResetChips = true;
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
    const QString name = CleanName(TypedName);
    for (QDomElement& palette : SelectedPalettes())
        palette.setAttribute(NameAttr, name);
    // The list shows the name as stored, so the next store finds the renamed palette, even when
    // the file cannot be created now.
    ListItems[Index] = name;
    return SavePaletteFile();
}

TPaletteStep TPaletteDocument::DeletePalette(const QList<TColor>& Grabbed)
{
    TPaletteStep step = StoreAndSave(Grabbed);
    if (step.Stopped())
        return step;
    if (!Loaded) {
        ShowPaletteError();
        return step;
    }
    const QList<QDomElement> doomed = SelectedPalettes();
    QDomElement root = Doc.documentElement();
    // Only the root's own children can be removed; refuse before removing any, so none is half done.
    for (const QDomElement& e : doomed) {
        if (e.parentNode() != root) {
            ShowPaletteError();
            return step;
        }
    }
    for (qsizetype i = doomed.size() - 1; i >= 0; --i)
        root.removeChild(doomed[i]);
    step = SavePaletteFile();
    if (step.Stopped())
        return step;
    return FillPaletteList();
}

QString TPaletteDocument::CleanName(const QString& TypedName)
{
    QString out;
    out.reserve(TypedName.size());
    for (qsizetype i = 0; i < TypedName.size(); ++i) {
        const QChar c = TypedName[i];
        if (c.isHighSurrogate() && i + 1 < TypedName.size() && TypedName[i + 1].isLowSurrogate()) {
            out += c;
            out += TypedName[++i];
            continue;
        }
        const char16_t u = c.unicode();
        if (u == '&' || u < 0x20 || c.isSurrogate() || u == 0xFFFE || u == 0xFFFF)
            continue;
        out += c;
    }
    return out;
}
