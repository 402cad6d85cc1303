/*
 * Decides from the arguments alone whether the program starts or prints a text and ends.
 * HandleCommandLine decodes argv, lets ParseCommandLine judge it without printing, then writes out
 * the texts in the outcome and turns it into an exit code or nothing. Toolkit options are declared
 * only so that they parse; their values are not used here.
 */
#include "CommandLine.h"
#include <QCommandLineParser>
#include <cstdio>

#ifndef TINTORAL_VERSION
#error "TINTORAL_VERSION comes from the build"
#endif

namespace {
// Options QGuiApplication and QApplication take out of argv themselves (the X11 ones included).
// They are accepted here so that an unknown option can be refused before the toolkit starts.
const char* const QtValueOptions[] = {"platform", "platformpluginpath", "platformtheme", "plugin",
    "qwindowgeometry", "qwindowicon", "qwindowtitle", "session", "display", "geometry", "name",
    "style", "stylesheet", "qmljsdebugger"};
// Kept apart from the options with a value, because those consume the next argument: a flag listed
// there would swallow the word after it.
const char* const QtFlagOptions[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

QString HelpText(QCommandLineParser& parser)
{
    // Qt names the path the program was started by, or a placeholder before the application exists.
    const QString text = parser.helpText();
    // Replaces Qt's first line with a fixed usage line and keeps the rest from the first line
    // break on.
    return QStringLiteral("Usage: tintoral [options]") + text.mid(text.indexOf(QLatin1Char('\n')));
}
}

QString ProgramVersion() { return QStringLiteral(TINTORAL_VERSION); }

TCommandLineOutcome ParseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "A colour picker: one window that shows the pixel under the pointer, wherever it is."));
    // Qt's own options are single-dash words (-platform, -display).
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({"h", "help"}, QStringLiteral("Print this help and exit."));
    const QCommandLineOption version({"v", "version"}, QStringLiteral("Print the version and exit."));
    parser.addOption(help);
    parser.addOption(version);
    for (const char* name : QtValueOptions) {
        // The value name is what makes the option take a value; without it, "xcb" in "-platform
        // xcb" would be refused as an unexpected argument.
        QCommandLineOption o(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(o);
    }
    for (const char* name : QtFlagOptions) {
        QCommandLineOption o(QString::fromLatin1(name));
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(o);
    }

    TCommandLineOutcome outcome;
    QString error;
    // parse only reports failure, where process would print and exit by itself and needs the
    // application object.
    if (!parser.parse(arguments))
        error = parser.errorText();
    else if (!parser.positionalArguments().isEmpty())
        error = QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().constFirst());
    // Errors are tested first, so "--help --bogus" ends with code 2 and not with the help alone;
    // help in turn wins over version.
    if (!error.isEmpty()) {
        outcome.Run = false;
        outcome.ExitCode = 2;
        outcome.Err = QStringLiteral("tintoral: %1\n\n").arg(error) + HelpText(parser);
    } else if (parser.isSet(help)) {
        outcome.Run = false;
        outcome.Out = HelpText(parser);
    } else if (parser.isSet(version)) {
        outcome.Run = false;
        outcome.Out = QStringLiteral("tintoral %1\n").arg(ProgramVersion());
    }
    return outcome;
}

std::optional<int> HandleCommandLine(int argc, char* argv[])
{
    QStringList arguments;
    // argv is only read, so the toolkit can still find its own options in it afterwards.
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const TCommandLineOutcome outcome = ParseCommandLine(arguments);
    if (!outcome.Out.isEmpty()) std::fputs(outcome.Out.toLocal8Bit().constData(), stdout);
    if (!outcome.Err.isEmpty()) std::fputs(outcome.Err.toLocal8Bit().constData(), stderr);
    // An empty result tells the caller to go on starting; 0 is a real exit code here, given after
    // help or version.
    if (outcome.Run) return std::nullopt;
    return outcome.ExitCode;
}
