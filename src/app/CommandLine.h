#pragma once
// The program's command line: --help and --version, with Qt's own options let through to the
// toolkit. It is read before the application object exists, so printing the help or the version
// needs no display.
#include <QString>
#include <QStringList>
#include <optional>

struct TCommandLineOutcome {
    bool Run = true;   // start the window; otherwise exit with ExitCode
    int ExitCode = 0;  // 0 after --help or --version, 2 after a usage error
    QString Out;       // for standard output
    QString Err;       // for standard error
};

// Arguments as the process got them, the program's path first.
TCommandLineOutcome ParseCommandLine(const QStringList& arguments);

// Parses argv and prints what the outcome says; the exit code when the program ends here.
std::optional<int> HandleCommandLine(int argc, char* argv[]);

QString ProgramVersion();
