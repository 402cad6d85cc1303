#include "OwnedFile.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString SystemMessage(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

TFileStamp Stamp(const struct stat& st)
{
    TFileStamp s;
    s.Exists = true;
    s.Size = st.st_size;
    s.ModifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.Inode = st.st_ino;
    s.Device = st.st_dev;
    return s;
}

TFileRead Failed(TFileState state, int error = 0)
{
    TFileRead r;
    r.State = state;
    if (state == TFileState::Unreadable)
        r.Error = SystemMessage(error);
    return r;
}

bool Absent(int error)
{
    return error == ENOENT || error == ENOTDIR;
}

}  // namespace

TFileRead ReadOwnedFile(const QString& Path, qsizetype MaxSize)
{
    const QByteArray native = QFile::encodeName(Path);
    struct stat st {};
    // The type is checked before any open: opening a FIFO for reading waits for a writer.
    if (::stat(native.constData(), &st) != 0)
        return Failed(Absent(errno) ? TFileState::Missing : TFileState::Unreadable, errno);
    if (!S_ISREG(st.st_mode))
        return Failed(TFileState::NotRegular);
    if (st.st_size > MaxSize)
        return Failed(TFileState::TooLarge);
    // Non-blocking as well, in case something else was put at the path since the check.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return Failed(Absent(errno) ? TFileState::Missing : TFileState::Unreadable, errno);
    TFileRead r;
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        return Failed(TFileState::Unreadable, error);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return Failed(TFileState::NotRegular);
    }
    r.Stamp = Stamp(st);
    // Read one byte past the bound: a file that grew, or one whose size the system does not know, is caught.
    r.Bytes.resize(qMin<qint64>(st.st_size, MaxSize) + 1);
    qsizetype got = 0;
    while (true) {
        if (got == r.Bytes.size()) {
            if (got > MaxSize)
                break;
            r.Bytes.resize(qMin<qsizetype>(MaxSize + 1, got * 2 + 4096));
        }
        const ssize_t n = ::read(fd, r.Bytes.data() + got, size_t(r.Bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            return Failed(TFileState::Unreadable, error);
        }
        if (n == 0)
            break;
        got += n;
    }
    ::close(fd);
    if (got > MaxSize)
        return Failed(TFileState::TooLarge);
    r.Bytes.truncate(got);
    r.State = TFileState::Read;
    return r;
}

TFileStamp StampOfFile(const QString& Path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(Path).constData(), &st) != 0)
        return {};
    return Stamp(st);
}

TFileWrite WriteOwnedFile(const QString& Path, const QByteArray& Bytes)
{
    TFileWrite w;
    QSaveFile f(Path);
    // Unbuffered, so a short write on a full disk shows in write() instead of passing unnoticed.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        w.CouldNotCreate = true;
        w.Error = f.errorString();
        return w;
    }
    if (f.write(Bytes) != Bytes.size()) {
        w.Error = f.errorString();
        f.cancelWriting();
        f.commit();
        return w;
    }
    if (!f.commit()) {
        w.Error = f.errorString();
        return w;
    }
    w.Written = true;
    return w;
}
