#pragma once
// In-memory image of an INI file: sections and keys in file order, matched without regard to case.
// Works on bytes so that whatever the program does not use is written back exactly as it was read.
#include <QByteArray>
#include <QList>
#include <QString>

class TIniImage {
public:
    TIniImage() = default;
    explicit TIniImage(const QByteArray& Text);

    // A missing or unreadable file gives an empty image (and false).
    bool LoadFromFile(const QString& FileName);
    // Replaces the file atomically; on any failure the old file is left whole and false is returned.
    bool SaveToFile(const QString& FileName) const;

    // Every section as its bracketed name, its lines, one empty line; CRLF line ends.
    QByteArray ToBytes() const;

    bool SectionExists(const QByteArray& Section) const;
    QByteArray ReadString(const QByteArray& Section, const QByteArray& Key, const QByteArray& Default) const;
    int ReadInteger(const QByteArray& Section, const QByteArray& Key, int Default) const;
    bool ReadBool(const QByteArray& Section, const QByteArray& Key, bool Default) const;
    void WriteString(const QByteArray& Section, const QByteArray& Key, const QByteArray& Value);
    void WriteInteger(const QByteArray& Section, const QByteArray& Key, int Value);
    void WriteBool(const QByteArray& Section, const QByteArray& Key, bool Value);

    bool operator==(const TIniImage&) const = default;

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

    const TLine* FindKey(const QByteArray& Section, const QByteArray& Key) const;
    qsizetype SectionIndex(const QByteArray& Section);  // appends the section when missing
};

