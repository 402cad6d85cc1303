#include "IniImage.h"

#include "IntegerSyntax.h"

#include <QFile>
#include <QSaveFile>

namespace {

bool SameName(const QByteArray& a, const QByteArray& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Trims every byte up to the space, as the classic INI readers do.
QByteArray Trimmed(const QByteArray& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ')
        ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ')
        --e;
    return s.mid(b, e - b);
}

}  // namespace

TIniImage::TIniImage(const QByteArray& Text)
{
    qsizetype current = -1;
    // Editors that save UTF-8 may put a byte order mark before the first section.
    qsizetype pos = Text.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const qsizetype n = Text.size();
    while (pos < n) {
        qsizetype end = pos;
        while (end < n && Text[end] != '\r' && Text[end] != '\n')
            ++end;
        const QByteArray line = Trimmed(Text.mid(pos, end - pos));
        pos = end;
        // CRLF, LF and a lone CR each end one line.
        if (pos < n && Text[pos] == '\r')
            ++pos;
        if (pos < n && Text[pos] == '\n')
            ++pos;
        if (line.isEmpty())
            continue;
        if (line.startsWith('[') && line.endsWith(']') && line.size() >= 2) {
            current = SectionIndex(Trimmed(line.mid(1, line.size() - 2)));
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
            l.Key = Trimmed(line.left(eq));
            l.Value = Trimmed(line.mid(eq + 1));
        }
        Sections[current].Lines.append(l);
    }
}

bool TIniImage::LoadFromFile(const QString& FileName)
{
    *this = TIniImage();
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    *this = TIniImage(f.readAll());
    return f.error() == QFileDevice::NoError;
}

bool TIniImage::SaveToFile(const QString& FileName) const
{
    QSaveFile f(FileName);
    // Unbuffered, so a short write on a full disk shows in write() instead of passing unnoticed.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray bytes = ToBytes();
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        f.commit();
        return false;
    }
    return f.commit();
}

QByteArray TIniImage::ToBytes() const
{
    QByteArray out;
    for (const TSection& s : Sections) {
        out += '[' + s.Name + "]\r\n";
        for (const TLine& l : s.Lines)
            out += l.Text + "\r\n";
        out += "\r\n";
    }
    return out;
}

bool TIniImage::SectionExists(const QByteArray& Section) const
{
    for (const TSection& s : Sections)
        if (SameName(s.Name, Section))
            return true;
    return false;
}

const TIniImage::TLine* TIniImage::FindKey(const QByteArray& Section, const QByteArray& Key) const
{
    for (const TSection& s : Sections) {
        if (!SameName(s.Name, Section))
            continue;
        for (const TLine& l : s.Lines)
            if (l.IsKey && SameName(l.Key, Key))
                return &l;
        return nullptr;
    }
    return nullptr;
}

qsizetype TIniImage::SectionIndex(const QByteArray& Section)
{
    // A section named twice is one section: its later lines join the first.
    for (qsizetype i = 0; i < Sections.size(); ++i)
        if (SameName(Sections[i].Name, Section))
            return i;
    Sections.append(TSection{Section, {}});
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
    for (TLine& l : s.Lines) {
        if (l.IsKey && SameName(l.Key, Key)) {
            l.Value = Value;
            l.Text = l.Key + '=' + Value;
            return;
        }
    }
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
