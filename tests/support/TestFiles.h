#pragma once
// File helpers shared by the tests of the two files the program keeps.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtTest>
#include <QDir>
#include <cstddef>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

// A byte string that may hold NUL.
template <std::size_t N>
QByteArray Literal(const char (&s)[N])
{
    return QByteArray(s, qsizetype(N - 1));
}

inline QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Puts a file of the given kind at Path: "file" (holding Bytes), "directory", "fifo" or "link:<target>".
inline void MakeFile(const QString& path, const QString& kind, const QByteArray& bytes = {})
{
    if (kind == "file")
        WriteAll(path, bytes);
    else if (kind == "directory")
        QVERIFY(QDir().mkdir(path));
    else if (kind == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind.startsWith("link:"))
        QVERIFY(QFile::link(kind.mid(5), path));
}

// Every write beyond Limit bytes fails while it lives, as on a full disk.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t limit)
    {
        getrlimit(RLIMIT_FSIZE, &old);
        oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit l = old;
        l.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &l);
    }
    ~TFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

private:
    rlimit old{};
    void (*oldHandler)(int) = nullptr;
};
