/*
 * Lets one process own a folder by means of a lock file and a local socket. Claim tries the lock:
 * the winner calls Listen, while a loser sends a request through AskRunningCopy and tries again
 * until it is answered or time runs out. In the owner, Answer emits ActivateRequested and replies,
 * which needs its event loop to run. HandOverToRunningCopy turns the outcome into going on or an
 * exit code.
 */
#include "SingleInstance.h"
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>
#include <cstdio>
#include <unistd.h>

namespace {
const QByteArray ActivateRequest = "activate\n";
const QByteArray ActivateAnswer = "shown\n";
}

TSingleInstance::TSingleInstance(const QString& FilesFolder, QObject* parent)
    : QObject(parent)
    , FFolder(FilesFolder)
    , FLock(std::make_unique<QLockFile>(LockFileName(FilesFolder)))
{
    // Held for the whole run: only a lock whose process is gone counts as stale, never an old one.
    FLock->setStaleLockTime(0);
}

TSingleInstance::~TSingleInstance() = default;

QString TSingleInstance::ServerName(const QString& FilesFolder)
{
    // The canonical path resolves symbolic links, so different routes to one folder give the same
    // name. It is empty for a folder that does not exist, hence the absolute path as a fallback.
    QString path = QFileInfo(FilesFolder).canonicalFilePath();
    if (path.isEmpty()) path = QFileInfo(FilesFolder).absoluteFilePath();
    const QByteArray digest = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return QStringLiteral("tintoral-%1-%2").arg(getuid()).arg(QString::fromLatin1(digest));
}

QString TSingleInstance::LockFileName(const QString& FilesFolder)
{
    return QDir(FilesFolder).filePath(QStringLiteral(".tintoral.lock"));
}

TSingleInstance::TClaim TSingleInstance::Claim(int WaitMs)
{
    const QDeadlineTimer deadline(WaitMs);
    QDir().mkpath(FFolder);
    for (;;) {
        // The lock is tried without waiting, and again in each round, because the running copy may
        // end in the meantime.
        if (FLock->tryLock(0)) {
            Listen();
            return TClaim::First;
        }
        if (FLock->error() != QLockFile::LockFailedError) {
            // A folder that cannot hold the lock cannot hold the files either; the program runs
            // unguarded rather than not at all.
            qWarning("Tintoral: cannot lock %s; another copy using the same files is not detected",
                qPrintable(QDir::toNativeSeparators(FLock->fileName())));
            return TClaim::First;
        }
        if (AskRunningCopy()) return TClaim::HandedOver;
        // Checked after asking, so even a wait of 0 makes one full attempt.
        if (deadline.hasExpired()) return TClaim::NoAnswer;
        QThread::msleep(100);
    }
}

std::optional<int> TSingleInstance::HandOverToRunningCopy()
{
    switch (Claim()) {
    case TClaim::First: return std::nullopt;
    case TClaim::HandedOver: return 0;
    case TClaim::NoAnswer: break;
    }
    std::fprintf(stderr, "Tintoral: another copy is using the files in %s but does not answer\n",
        qPrintable(QDir::toNativeSeparators(FFolder)));
    return 1;
}

void TSingleInstance::Listen()
{
    const QString name = ServerName(FFolder);
    // The lock is ours, so a socket of this name was left by a copy that ended without cleaning up.
    QLocalServer::removeServer(name);
    FServer = new QLocalServer(this);
    // Must be set before listen, which creates the socket with these access rights.
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    if (!FServer->listen(name)) {
        qWarning("Tintoral: a later start cannot reach this window: %s", qPrintable(FServer->errorString()));
        // The lock stays held and Claim still reports First.
        return;
    }
    connect(FServer, &QLocalServer::newConnection, this, &TSingleInstance::Answer);
}

void TSingleInstance::Answer()
{
    // One signal can stand for several waiting connections.
    while (QLocalSocket* socket = FServer->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // The request may come in pieces: with 4 of its 9 bytes and no line end, the next
            // readyRead is awaited.
            if (!socket->canReadLine() && socket->bytesAvailable() < ActivateRequest.size()) return;
            const QByteArray line = socket->read(ActivateRequest.size());
            if (line == ActivateRequest) {
                // Emitted before the reply, so directly connected slots have run when the other
                // copy reads the answer.
                emit ActivateRequested();
                socket->write(ActivateAnswer);
                socket->flush();
            }
            socket->disconnectFromServer();
        });
    }
}

bool TSingleInstance::AskRunningCopy() const
{
    QLocalSocket socket;
    socket.connectToServer(ServerName(FFolder));
    if (!socket.waitForConnected(1000)) return false;
    socket.write(ActivateRequest);
    if (!socket.waitForBytesWritten(1000)) return false;
    QByteArray answer;
    const QDeadlineTimer deadline(3000);
    while (answer.size() < ActivateAnswer.size() && !deadline.hasExpired()) {
        // Each wait gets only what is left of the 3 seconds, so an answer in pieces cannot stretch
        // the total.
        if (!socket.waitForReadyRead(int(deadline.remainingTime()))) break;
        answer += socket.readAll();
    }
    return answer.startsWith(ActivateAnswer);
}
