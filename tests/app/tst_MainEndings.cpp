#include "FakePlatform.h"
#include "Main.h"
#include "TestFiles.h"
#include "TestHelpers.h"
#include <QApplication>
#include <QComboBox>
#include <QToolButton>
#include <QInputDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

// Every ending other than a close: a signal (through EndUnattended) and a lost display.
class tst_MainEndings : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        fake = TFakePlatform();
        fake.Paint(QSize(400, 400), [](int, int) { return RGB(10, 20, 30); });
        dir = std::make_unique<QTemporaryDir>();
        WriteAll(dir->filePath("palettes.xml"), "<Palettes><Palette name=\"One\"/></Palettes>");
        w = std::make_unique<TfrmMain>(&fake, nullptr, dir->path());
        w->timTintoral->stop();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->timTintoral->stop();
        // A grabbed chip and a moved window, as the user left them.
        w->SelectChip(3);
        w->CurrentChip->SetColor(RGB(0x12, 0x34, 0x56));
        w->SetGrabbed(true);
        w->SetOuterBounds(310, 45, 290, 660);
    }
    void cleanup()
    {
        w.reset();
        dir.reset();
    }

    void signalCancelsTheOpenDialogAndClosesWithTheSaves()
    {
        w->AskPaletteName = nullptr;
        bool dialogSeen = false;
        QTimer::singleShot(0, [this, &dialogSeen] {
            dialogSeen = qobject_cast<QInputDialog*>(QApplication::activeModalWidget()) != nullptr;
            w->EndUnattended();
        });
        w->cmdNewClick(w->cmdNew);
        QVERIFY(dialogSeen);
        QCOMPARE(w->cboPalettes->count(), 1);  // the dialog answered as to Cancel
        QTRY_VERIFY(!w->isVisible());
        CheckSaved();
    }

    void secondSignalDismissesTheShutDownMessage()
    {
        // The palette file is written over in a folder that is gone: the close has something to tell.
        QVERIFY(QFile::remove(dir->filePath("palettes.xml")));
        QVERIFY(QDir(dir->path()).rmdir(dir->path()));
        QString told;
        QTimer::singleShot(0, [this, &told] {
            // The shut-down's message box is up by now; a second signal must not wait for an answer.
            QTimer::singleShot(200, [this, &told] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) told = box->text();
                w->EndUnattended();
            });
        });
        w->EndUnattended();
        QTRY_VERIFY(!w->isVisible());
        QVERIFY2(told.startsWith("Cannot create file"), qPrintable(told));
    }

    void lostDisplaySavesPalettesAndGeometryOnce()
    {
        w->SaveWithoutDisplay();
        CheckSaved();
        const QByteArray ini = ReadAll(dir->filePath("Tintoral.ini"));
        WriteAll(dir->filePath("Tintoral.ini"), "changed");
        // The process is ending; nothing saves a second time.
        w->close();
        QCOMPARE(ReadAll(dir->filePath("Tintoral.ini")), QByteArray("changed"));
        QVERIFY(ini.contains("X=310\r\nY=45\r\nWidth=290\r\n"));
    }

private:
    void CheckSaved()
    {
        QVERIFY(ReadAll(dir->filePath("palettes.xml")).contains("<Palette name=\"One\"><Color COLOR=\"#123456\"/></Palette>"));
        QVERIFY(ReadAll(dir->filePath("Tintoral.ini")).startsWith("[Options]\r\nX=310\r\nY=45\r\nWidth=290\r\n"));
    }

    TFakePlatform fake;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<TfrmMain> w;
};

QTEST_MAIN(tst_MainEndings)
#include "tst_MainEndings.moc"
