#pragma once
// Where the settings and palette files live. A portable copy or a build folder keeps them beside
// its executable; an installed program, or one whose folder cannot be written, keeps them in the
// user's configuration folder for the program ($XDG_CONFIG_HOME/tintoral, by default ~/.config/tintoral).
#include <QString>

// The folder for an executable in ExecutableFolder, given the user's ConfigFolder for the program.
QString ChooseFilesFolder(const QString& ExecutableFolder, const QString& ConfigFolder);

// The user's configuration folder for the program; empty when the system names none.
QString UserConfigFolder();

// ChooseFilesFolder for this process.
QString ProgramFilesFolder();

// An installed tree puts the executable in <prefix>/bin and the desktop entry in
// <prefix>/share/applications, whatever the prefix (/usr, /usr/local, ~/.local, a scratch root).
// Also root can write /usr/bin, so writability alone does not tell an installed program.
bool IsInstalledTree(const QString& ExecutableFolder);
