#pragma once
// Reading and writing the two files the program owns. Only a regular file is read, it is opened
// without blocking (a FIFO or a device put in its place never stalls the start) and never read
// past a bound; a write replaces the file atomically.
#include <QByteArray>
#include <QString>

enum class TFileState {
    Read,        // Bytes holds the whole file
    Missing,     // no file (or no folder) at that path
    NotRegular,  // a directory, FIFO, socket or device
    TooLarge,    // larger than the bound
    Unreadable,  // the system refused; Error says why
};

// What stat() tells of a file: a different stamp means the file may have changed.
struct TFileStamp {
    bool Exists = false;
    qint64 Size = 0;
    qint64 ModifiedNs = 0;
    quint64 Inode = 0;
    quint64 Device = 0;
    bool operator==(const TFileStamp&) const = default;
};

struct TFileRead {
    TFileState State = TFileState::Missing;
    QByteArray Bytes;
    QString Error;
    TFileStamp Stamp;
};

TFileRead ReadOwnedFile(const QString& Path, qsizetype MaxSize);
TFileStamp StampOfFile(const QString& Path);

struct TFileWrite {
    bool Written = false;
    bool CouldNotCreate = false;  // the file could not even be opened for writing
    QString Error;                // the system's message when not written
};

// Writes beside the file and then puts the new file in its place, so a failed or interrupted write
// leaves the old file whole.
TFileWrite WriteOwnedFile(const QString& Path, const QByteArray& Bytes);
