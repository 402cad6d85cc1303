#pragma once
// In-memory image of an INI file: sections and keys in file order, matched without regard to case.
// Works on bytes so that whatever the program does not use is written back exactly as it was read.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

class TIniImage {
public:
    // The text form of the file; UTF-16 files are read and written back as UTF-16.
    enum class TEncoding { Utf8, Utf16LE, Utf16BE };

    TIniImage() = default;
    // Reads in time linear in the size of the text.
    explicit TIniImage(const QByteArray& Text);

    // False when the text could not be taken as INI text without changing it when written back
    // (UTF-16 that does not decode, NUL bytes in a file without a UTF-16 byte order mark): the image
    // is then empty and the file must be left as it is.
    bool Readable() const { return FReadable; }
    TEncoding Encoding() const { return FEncoding; }

    // Every section as its bracketed name, its lines, one empty line; CRLF line ends; in the encoding read.
    QByteArray ToBytes() const;

    bool SectionExists(const QByteArray& Section) const;
    // The first occurrence of a key counts.
    QByteArray ReadString(const QByteArray& Section, const QByteArray& Key, const QByteArray& Default) const;
    int ReadInteger(const QByteArray& Section, const QByteArray& Key, int Default) const;
    bool ReadBool(const QByteArray& Section, const QByteArray& Key, bool Default) const;
    // Every occurrence of the key takes the value, so readers that take the first and those that
    // take the last agree; a missing key is appended to its section.
    void WriteString(const QByteArray& Section, const QByteArray& Key, const QByteArray& Value);
    void WriteInteger(const QByteArray& Section, const QByteArray& Key, int Value);
    void WriteBool(const QByteArray& Section, const QByteArray& Key, bool Value);

    bool operator==(const TIniImage& o) const
    {
        return Sections == o.Sections && FEncoding == o.FEncoding && FReadable == o.FReadable;
    }

private:
    struct TLine {
        QByteArray Text;  // the line as read (trimmed), or "Key=Value" once the program wrote it
        QByteArray Key;   // empty for a line that is not a key line
        QByteArray Value;
        bool IsKey = false;
        bool operator==(const TLine&) const = default;
    };
    struct TSection {
        QByteArray Name;
        QList<TLine> Lines;
        bool operator==(const TSection&) const = default;
    };
    QList<TSection> Sections;
    QHash<QByteArray, qsizetype> SectionIndexByName;  // lower-case name -> index in Sections
    TEncoding FEncoding = TEncoding::Utf8;
    bool FReadable = true;

    void Parse(const QByteArray& Text);
    const TSection* FindSection(const QByteArray& Section) const;
    const TLine* FindKey(const QByteArray& Section, const QByteArray& Key) const;
    qsizetype SectionIndex(const QByteArray& Section);  // appends the section when missing
};
