#include "Main.h"
#include "TintoralOptions.h"
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTimer>
#include <cstdio>

void TfrmMain::EndUnattended()
{
    Unattended = true;
    // Open dialogs and menus answer as to Cancel, so the handler that opened them ends as usual.
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible()) dialog->reject();
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void TfrmMain::SaveWithoutDisplay()
{
    if (Closed) return;
    Closed = true;
    timTintoral->stop();
    // Nothing can be shown any more, so what failed goes to the error output.
    for (const QString& failure : SaveForShutDown())
        std::fprintf(stderr, "Tintoral: %s\n", qPrintable(failure));
}

// The saves of every ending: palettes, then settings; what failed, for the caller to tell.
QStringList TfrmMain::SaveForShutDown()
{
    QStringList failures;
    if (timSavePalettes) timSavePalettes->stop();
    StorePalette();
    const TPaletteStep step = PaletteDocument.SavePaletteFile();
    if (!step.Notice.isEmpty()) failures << step.Notice;
    if (!step.SaveError.isEmpty()) failures << step.SaveError;
    if (!SaveSettings() && !Settings->SaveError().isEmpty())
        failures << QString("Cannot write file \"%1\". %2")
                        .arg(QDir::toNativeSeparators(QFileInfo(Settings->FileName).absoluteFilePath()),
                             Settings->SaveError());
    return failures;
}
