/*
 * Checks how a TEndings object turns ending signals and display-loss warnings into callbacks while
 * it lives. The signal tests build one in an inner scope, so that leaving the scope runs its
 * destructor and the signal's action can be read before and after. The display test feeds it log
 * messages instead of signals.
 */
#include "Endings.h"

#include <QtTest>
#include <csignal>

class tst_Endings : public QObject {
    Q_OBJECT
private slots:
    void endingSignalsReachTheEventLoop_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGHUP") << SIGHUP;
    }
    void endingSignalsReachTheEventLoop()
    {
        QFETCH(int, signal);
        QList<int> got;
        {
            TEndings endings;
            endings.OnSignal = [&got](int s) { got << s; };
            // raise comes back only after the handler has run in this thread, so an empty list
            // right after it shows that the callback was put off.
            QCOMPARE(::raise(signal), 0);
            // Nothing ran inside the handler: the event loop has to come round first.
            QVERIFY(got.isEmpty());
            QTRY_COMPARE(got, QList<int>{signal});
        }
        struct sigaction now {};
        ::sigaction(signal, nullptr, &now);
        QVERIFY2(now.sa_handler == SIG_DFL, "the signal has its default action again");
    }

    void signalIgnoredFromTheStartStaysIgnored()
    {
        // As under nohup: the program must outlive the terminal it was started from.
        std::signal(SIGHUP, SIG_IGN);
        struct sigaction during {}, after {};
        {
            TEndings endings;
            ::sigaction(SIGHUP, nullptr, &during);
        }
        ::sigaction(SIGHUP, nullptr, &after);
        // Put back before the checks, because a failed QVERIFY returns at once and would leave
        // SIGHUP ignored for the rest of the process.
        std::signal(SIGHUP, SIG_DFL);
        QVERIFY(during.sa_handler == SIG_IGN);
        QVERIFY(after.sa_handler == SIG_IGN);
    }

    void displayLossRunsItsSavesOnceAndTheMessageGoesOn()
    {
        TEndings endings;
        int calls = 0;
        endings.OnDisplayLost = [&calls] { ++calls; };
        const char* broke = "The X11 connection broke (error 1). Did the X11 server die?";
        // QtTest fails the test if an expected message never arrives, so these calls also prove
        // that TEndings hands messages on. The broken-connection text is expected twice although
        // its callback runs once.
        QTest::ignoreMessage(QtWarningMsg, "an unrelated warning");
        qWarning("an unrelated warning");
        QCOMPARE(calls, 0);
        QTest::ignoreMessage(QtWarningMsg, broke);
        QTest::ignoreMessage(QtWarningMsg, broke);
        qWarning("%s", broke);
        qWarning("%s", broke);
        QCOMPARE(calls, 1);
        QVERIFY(TEndings::IsDisplayLossMessage("The X11 connection broke: I/O error (code 1)"));
    }
};

QTEST_GUILESS_MAIN(tst_Endings)
#include "tst_Endings.moc"
