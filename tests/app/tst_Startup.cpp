/*
 * Checks the steps around a start of the program: reading the arguments, warming up the fonts,
 * choosing the folder for the files, claiming that folder against a second copy, and loading the
 * icon. Each step is called directly, without building the main window. Tests that touch the disk
 * work in a temporary folder of their own, so they do not depend on each other or on the user's
 * files.
 */
#include "CommandLine.h"
#include "FilesFolder.h"
#include "FontWarmUp.h"
#include "ProgramIcon.h"
#include "SingleInstance.h"
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

// QtTest runs a function once for each row of the function with the same name and _data. There are
// no members, so nothing passes from one test to another except what belongs to the whole process,
// such as the environment.
class tst_Startup : public QObject {
    Q_OBJECT
private slots:
    void commandLine_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("run");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");  // start of standard output
        QTest::addColumn<QString>("err");  // start of standard error
        const QString usage = "Usage: tintoral [options]";
        QTest::newRow("none") << QStringList{} << true << 0 << "" << "";
        QTest::newRow("--version") << QStringList{"--version"} << false << 0 << "tintoral " + ProgramVersion() + "\n" << "";
        QTest::newRow("-v") << QStringList{"-v"} << false << 0 << "tintoral " + ProgramVersion() + "\n" << "";
        QTest::newRow("--help") << QStringList{"--help"} << false << 0 << usage << "";
        QTest::newRow("-h") << QStringList{"-h"} << false << 0 << usage << "";
        // An error wins over a request for help: the exit code is 2 and standard output stays
        // empty.
        QTest::newRow("help before an unknown option") << QStringList{"--help", "--bogus"} << false << 2 << ""
                                                       << "tintoral: Unknown option 'bogus'.";
        QTest::newRow("unknown") << QStringList{"--bogus"} << false << 2 << "" << "tintoral: Unknown option 'bogus'.";
        QTest::newRow("unknown short") << QStringList{"-x"} << false << 2 << "" << "tintoral: Unknown option 'x'.";
        QTest::newRow("argument") << QStringList{"palettes.xml"} << false << 2 << ""
                                  << "tintoral: Unexpected argument 'palettes.xml'.";
        // Qt's own options must get through, together with their values: "offscreen" here is not
        // an unexpected argument, though a lone "palettes.xml" is. An option that lacks its value
        // is still an error, as the -style row shows.
        QTest::newRow("Qt's -platform") << QStringList{"-platform", "offscreen"} << true << 0 << "" << "";
        QTest::newRow("Qt's -display, -reverse") << QStringList{"-display", ":1", "-reverse"} << true << 0 << "" << "";
        QTest::newRow("Qt's -style without a value") << QStringList{"-style"} << false << 2 << ""
                                                     << "tintoral: Missing value after '-style'.";
    }
    void commandLine()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, run);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        // The program's path comes first, as in argv, and must not be taken for an argument.
        const TCommandLineOutcome o = ParseCommandLine(QStringList{"/opt/x/tintoral"} + args);
        QCOMPARE(o.Run, run);
        QCOMPARE(o.ExitCode, exitCode);
        // An empty expectation means that nothing at all may be printed. It needs its own branch,
        // because every string starts with the empty one and startsWith would let any output pass.
        QVERIFY2(out.isEmpty() ? o.Out.isEmpty() : o.Out.startsWith(out), qPrintable(o.Out));
        QVERIFY2(err.isEmpty() ? o.Err.isEmpty() : o.Err.startsWith(err), qPrintable(o.Err));
        // A usage error shows the usage too.
        if (exitCode == 2) QVERIFY(o.Err.contains("Usage: tintoral [options]") && o.Err.contains("--version"));
    }

    // The expected text is a macro that has to be defined when this test is compiled.
    void versionComesFromTheBuild() { QCOMPARE(ProgramVersion(), QString(TINTORAL_EXPECTED_VERSION)); }

    // The font thread ends whether the database was let fill (the window is built) or not (a second
    // start hands over first), and a wait after the end returns at once: none of them hangs.
    void fontWarmUpEnds()
    {
        { const TFontWarmUp neverFilled; }
        // The object in the block above goes away without ApplicationReady ever being called. This
        // one takes the other way: its TFill is destroyed at the end of its block, before Wait is
        // called, and the families are read last.
        TFontWarmUp fonts;
        { const TFontWarmUp::TFill filled = fonts.ApplicationReady(); }
        fonts.Wait();
        QVERIFY(!QFontDatabase::families().isEmpty());
    }

    // The column beside says whether the files belong next to the executable; if not, the config
    // folder is expected. A folder named bin does not decide it alone: only the desktop entry in
    // the neighbouring share/applications makes it an installed tree.
    void filesFolder_data()
    {
        QTest::addColumn<QString>("layout");  // what lies around the executable's folder "app" or "bin"
        QTest::addColumn<bool>("beside");
        QTest::newRow("portable copy") << "app" << true;
        QTest::newRow("a bin folder of its own") << "bin" << true;
        QTest::newRow("installed tree") << "bin+desktop" << false;
        QTest::newRow("read-only folder") << "app-readonly" << false;
        QTest::newRow("missing folder") << "none" << false;
    }
    void filesFolder()
    {
        QFETCH(QString, layout);
        QFETCH(bool, beside);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QString exe = root.filePath(layout.startsWith("bin") ? "bin" : "app");
        const QString config = root.filePath("config/tintoral");
        // The "none" layout leaves the folder out, so the choice has to cope with a path that does
        // not exist.
        if (layout != "none") QVERIFY(QDir().mkpath(exe));
        if (layout == "bin+desktop") {
            QVERIFY(QDir().mkpath(root.filePath("share/applications")));
            QFile entry(root.filePath("share/applications/tintoral.desktop"));
            QVERIFY(entry.open(QIODevice::WriteOnly));
        }
        if (layout == "app-readonly") {
            QVERIFY(QFile::setPermissions(exe, QFile::ReadOwner | QFile::ExeOwner));
            // Root can write in spite of the permissions, so the read-only case cannot be set up
            // and the row is skipped.
            if (QFileInfo(exe).isWritable()) QSKIP("the user can write any folder (root)");
        }
        QCOMPARE(ChooseFilesFolder(exe, config), beside ? exe : config);
        // Gives the write permission back before QTemporaryDir clears the tree. For the missing
        // folder the call just fails, and its result is not used.
        QFile::setPermissions(exe, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void configFolderFollowsXdgConfigHome()
    {
        QTemporaryDir home;
        // The environment belongs to the whole process, so the variable is removed again at the
        // end, or later tests would look into a deleted folder.
        qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
        QCOMPARE(UserConfigFolder(), QDir(home.path()).filePath("tintoral"));
        qunsetenv("XDG_CONFIG_HOME");
    }

    // The running copy answers from its event loop; the later start blocks, so it runs in a thread.
    void laterStartHandsOverToTheRunningCopy()
    {
        QTemporaryDir root;
        const QString folder = root.filePath("files");  // created by the claim
        TSingleInstance first(folder);
        QCOMPARE(first.Claim(0), TSingleInstance::TClaim::First);
        QVERIFY(QFileInfo::exists(TSingleInstance::LockFileName(folder)));
        // Set up before the thread starts, so that no request can be missed.
        QSignalSpy activated(&first, &TSingleInstance::ActivateRequested);

        // Starts with the value that would be wrong, so HandedOver can only come from the thread.
        // The lambda writes it by reference, and it is read only after the thread has finished.
        TSingleInstance::TClaim later = TSingleInstance::TClaim::First;
        QThread* t = QThread::create([&] { later = TSingleInstance(folder).Claim(3000); });
        t->start();
        // This wait keeps the event loop running, which the first copy needs in order to answer.
        // Blocking in QThread::wait would hold up both sides.
        QTRY_VERIFY_WITH_TIMEOUT(t->isFinished(), 10000);
        delete t;
        QCOMPARE(later, TSingleInstance::TClaim::HandedOver);
        QCOMPARE(activated.count(), 1);

        // Another folder is another copy's business.
        QCOMPARE(TSingleInstance(root.filePath("other")).Claim(0), TSingleInstance::TClaim::First);
        // Different names keep the copies of two folders from answering each other.
        QVERIFY(TSingleInstance::ServerName(folder) != TSingleInstance::ServerName(root.filePath("other")));
    }

    void lockIsFreedWhenTheCopyEnds()
    {
        QTemporaryDir root;
        {
            // The inner block stands for the life of the first copy. After it the lock file must
            // be gone, not merely released, and the same folder can be claimed again.
            TSingleInstance first(root.path());
            QCOMPARE(first.Claim(0), TSingleInstance::TClaim::First);
        }
        QVERIFY(!QFileInfo::exists(TSingleInstance::LockFileName(root.path())));
        QCOMPARE(TSingleInstance(root.path()).Claim(0), TSingleInstance::TClaim::First);
    }

    void iconHasItsRenderings_data()
    {
        QTest::addColumn<bool>("onThread");
        QTest::newRow("read here") << false;
        QTest::newRow("read on the start-up's thread") << true;
    }
    void iconHasItsRenderings()
    {
        QFETCH(bool, onThread);
        // Both ways must give the same icon. The reader is a temporary that lives until the end of
        // this statement, so Take must return an icon that does not depend on it.
        const QIcon icon = onThread ? TProgramIconRead().Take() : ProgramIcon();
        for (int size : {16, 22, 24, 32, 48, 64, 128}) {
            QVERIFY2(icon.availableSizes().contains(QSize(size, size)), qPrintable(QString::number(size)));
            // QIcon may return a smaller pixmap than asked for but does not enlarge one, so the
            // exact size shows that there is a rendering for it.
            QCOMPARE(icon.pixmap(size).size(), QSize(size, size));
        }
        // Drawn, not blank: the corner is transparent, the middle is not.
        const QImage image = icon.pixmap(32).toImage();
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(image.pixel(16, 16)), 255);
    }
};

// As the class is declared in this .cpp file, its moc output must be included below it.
QTEST_MAIN(tst_Startup)
#include "tst_Startup.moc"
