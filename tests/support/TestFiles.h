#pragma once
// File helpers shared by the tests of the two files the program keeps.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtTest>
#include <cstddef>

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
