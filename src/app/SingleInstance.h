#pragma once
// One running copy per folder of files, so two copies never overwrite each other's palettes.
// The first start holds a lock file in the folder and listens on a local socket named after the
// folder; a later start that finds the lock held asks the running copy to show its window, then
// ends. A lock left behind by a copy that crashed names a process that is gone and is taken over.
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

class QLocalServer;
class QLockFile;

class TSingleInstance : public QObject {
    Q_OBJECT
public:
    explicit TSingleInstance(const QString& FilesFolder, QObject* parent = nullptr);
    ~TSingleInstance() override;

    enum class TClaim {
        First,       // this process owns the folder; ActivateRequested tells of later starts
        HandedOver,  // a running copy owns it and has been asked to show its window
        NoAnswer,    // a running copy owns it but did not answer within the wait
    };
    // Creates the folder when needed: the lock is the first file it holds. Blocks at most about
    // WaitMs while a running copy starts up or shuts down.
    TClaim Claim(int WaitMs = 5000);

    // Claim for the program's start: nothing when this process goes on, else its exit code
    // (0 once the running copy has been asked to show its window, 1 when it did not answer).
    std::optional<int> HandOverToRunningCopy();

    // The local socket's name: the user and a digest of the folder's canonical path.
    static QString ServerName(const QString& FilesFolder);
    static QString LockFileName(const QString& FilesFolder);

signals:
    void ActivateRequested();

private:
    void Listen();
    bool AskRunningCopy() const;
    void Answer();

    QString FFolder;
    std::unique_ptr<QLockFile> FLock;
    QLocalServer* FServer = nullptr;
};
