/*
 * Picks the folder by two tests on the executable's folder, first the installed layout and then
 * write permission. An empty ConfigFolder skips both, since there is nowhere else to go.
 */
#include "FilesFolder.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

bool IsInstalledTree(const QString& ExecutableFolder)
{
    const QDir bin(ExecutableFolder);
    if (bin.dirName() != QLatin1String("bin")) return false;
    // The path steps up from bin, so for /usr/local/bin the file looked for is
    // /usr/local/share/applications/tintoral.desktop.
    return QFileInfo::exists(bin.filePath(QStringLiteral("../share/applications/tintoral.desktop")));
}

QString ChooseFilesFolder(const QString& ExecutableFolder, const QString& ConfigFolder)
{
    if (ConfigFolder.isEmpty()) return ExecutableFolder;
    if (IsInstalledTree(ExecutableFolder) || !QFileInfo(ExecutableFolder).isWritable()) return ConfigFolder;
    return ExecutableFolder;
}

QString UserConfigFolder()
{
    // What AppConfigLocation gives for the lower-case program name; the application name is
    // "Tintoral" for the window class.
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return base.isEmpty() ? QString() : QDir(base).filePath(QStringLiteral("tintoral"));
}

QString ProgramFilesFolder()
{
    return ChooseFilesFolder(QCoreApplication::applicationDirPath(), UserConfigFolder());
}
