#include "IniImage.h"

#include "IntegerSyntax.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

// Names match as the classic INI readers match them: ASCII letters without regard to case.
QByteArray Folded(const QByteArray& name)
{
    return name.toLower();
}

bool SameName(const QByteArray& a, const QByteArray& b)
{
    return a.size() == b.size() && Folded(a) == Folded(b);
}

// Trims every byte up to the space, as the classic INI readers do.
QByteArray Trimmed(QByteArrayView s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ')
        ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ')
        --e;
    return s.sliced(b, e - b).toByteArray();
}

// Every surrogate in its pair: anything else would not come back as it was read.
bool WellPaired(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return false;
    }
    return true;
}

QStringConverter::Encoding Converter(TIniImage::TEncoding e)
{
    return e == TIniImage::TEncoding::Utf16LE ? QStringConverter::Utf16LE : QStringConverter::Utf16BE;
}

}  // namespace

TIniImage::TIniImage(const QByteArray& Text)
{
    const bool le = Text.startsWith("\xFF\xFE");
    if (le || Text.startsWith("\xFE\xFF")) {
        FEncoding = le ? TEncoding::Utf16LE : TEncoding::Utf16BE;
        QStringDecoder decode(Converter(FEncoding));
        const QString text = decode(QByteArrayView(Text).sliced(2));
        // A file that does not decode cleanly would come back changed; it is left alone instead.
        if (decode.hasError() || Text.size() % 2 != 0 || !WellPaired(text)) {
            FReadable = false;
            return;
        }
        Parse(text.toUtf8());
        return;
    }
    // NUL bytes without a byte order mark: UTF-16 of unknown order or no text at all.
    if (Text.contains('\0')) {
        FReadable = false;
        return;
    }
    // Editors that save UTF-8 may put a byte order mark before the first section.
    Parse(Text.startsWith("\xEF\xBB\xBF") ? Text.sliced(3) : Text);
}

void TIniImage::Parse(const QByteArray& Text)
{
    qsizetype current = -1;
    qsizetype pos = 0;
    const qsizetype n = Text.size();
    const char* data = Text.constData();
    while (pos < n) {
        qsizetype end = pos;
        while (end < n && data[end] != '\r' && data[end] != '\n')
            ++end;
        const QByteArray line = Trimmed(QByteArrayView(data + pos, end - pos));
        pos = end;
        // CRLF, LF and a lone CR each end one line.
        if (pos < n && data[pos] == '\r')
            ++pos;
        if (pos < n && data[pos] == '\n')
            ++pos;
        if (line.isEmpty())
            continue;
        if (line.startsWith('[') && line.endsWith(']') && line.size() >= 2) {
            current = SectionIndex(Trimmed(QByteArrayView(line).sliced(1, line.size() - 2)));
            continue;
        }
        // Lines before the first section belong to nothing and are dropped.
        if (current < 0)
            continue;
        TLine l;
        l.Text = line;
        const qsizetype eq = line.indexOf('=');
        if (eq >= 0) {
            l.IsKey = true;
            l.Key = Trimmed(QByteArrayView(line).first(eq));
            l.Value = Trimmed(QByteArrayView(line).sliced(eq + 1));
        }
        Sections[current].Lines.append(l);
    }
}

QByteArray TIniImage::ToBytes() const
{
    QByteArray out;
    if (!FReadable)
        return out;
    for (const TSection& s : Sections) {
        out += '[' + s.Name + "]\r\n";
        for (const TLine& l : s.Lines)
            out += l.Text + "\r\n";
        out += "\r\n";
    }
    if (FEncoding == TEncoding::Utf8)
        return out;
    QStringEncoder encode(Converter(FEncoding), QStringConverter::Flag::WriteBom);
    return encode(QString::fromUtf8(out));
}

const TIniImage::TSection* TIniImage::FindSection(const QByteArray& Section) const
{
    const auto it = SectionIndexByName.constFind(Folded(Section));
    return it == SectionIndexByName.constEnd() ? nullptr : &Sections[*it];
}

bool TIniImage::SectionExists(const QByteArray& Section) const
{
    return FindSection(Section) != nullptr;
}

const TIniImage::TLine* TIniImage::FindKey(const QByteArray& Section, const QByteArray& Key) const
{
    const TSection* s = FindSection(Section);
    if (!s)
        return nullptr;
    for (const TLine& l : s->Lines)
        if (l.IsKey && SameName(l.Key, Key))
            return &l;
    return nullptr;
}

qsizetype TIniImage::SectionIndex(const QByteArray& Section)
{
    // A section named twice is one section: its later lines join the first.
    const QByteArray folded = Folded(Section);
    const auto it = SectionIndexByName.constFind(folded);
    if (it != SectionIndexByName.constEnd())
        return *it;
    Sections.append(TSection{Section, {}});
    SectionIndexByName.insert(folded, Sections.size() - 1);
    return Sections.size() - 1;
}

QByteArray TIniImage::ReadString(const QByteArray& Section, const QByteArray& Key, const QByteArray& Default) const
{
    const TLine* l = FindKey(Section, Key);
    return l ? l->Value : Default;
}

int TIniImage::ReadInteger(const QByteArray& Section, const QByteArray& Key, int Default) const
{
    const TLine* l = FindKey(Section, Key);
    int v = 0;
    return l && TryStrToInt(QString::fromLatin1(l->Value), v) ? v : Default;
}

bool TIniImage::ReadBool(const QByteArray& Section, const QByteArray& Key, bool Default) const
{
    return ReadInteger(Section, Key, Default ? 1 : 0) != 0;
}

void TIniImage::WriteString(const QByteArray& Section, const QByteArray& Key, const QByteArray& Value)
{
    TSection& s = Sections[SectionIndex(Section)];
    bool found = false;
    for (TLine& l : s.Lines) {
        if (l.IsKey && SameName(l.Key, Key)) {
            l.Value = Value;
            l.Text = l.Key + '=' + Value;
            found = true;
        }
    }
    if (!found)
        s.Lines.append(TLine{Key + '=' + Value, Key, Value, true});
}

void TIniImage::WriteInteger(const QByteArray& Section, const QByteArray& Key, int Value)
{
    WriteString(Section, Key, QByteArray::number(Value));
}

void TIniImage::WriteBool(const QByteArray& Section, const QByteArray& Key, bool Value)
{
    WriteString(Section, Key, Value ? "1" : "0");
}
