/*
 * Exports the selected palette to a GIMP palette file and imports such a file as a new palette,
 * both from a context menu on the palette list. Either way the current palette is stored first and
 * a path is asked for next, starting in GimpFolder, the folder last accepted in the dialog. Import
 * finishes reading and parsing before it adds anything to the palette document, so a failure in
 * either only shows a message.
 */
#include "GimpPalette.h"
#include "Main.h"
#include "OwnedFile.h"
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <utility>

namespace {
QString Native(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

QString Sentence(const QString& text)
{
    return text.endsWith(u'.') ? text : text + u'.';
}

// An empty result means the file was read, and ImportGimpPalette takes it as leave to go on to
// parsing.
QString ReadFailure(const TFileRead& file)
{
    switch (file.State) {
    case TFileState::Missing: return QStringLiteral("There is no such file.");
    case TFileState::NotRegular: return QStringLiteral("It is not a regular file.");
    case TFileState::TooLarge: return QStringLiteral("The file is larger than %1 KB.").arg(MaxGimpPaletteSize / 1024);
    case TFileState::Unreadable: return QStringLiteral("It cannot be read: ") + Sentence(file.Error);
    case TFileState::Read: break;
    }
    return QString();
}

// A file name for the palette's name: the characters a folder or the shell would take apart become "_".
QString FileNameFor(const QString& name)
{
    QString base = name.trimmed();
    for (QChar& c : base)
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control) c = u'_';
    // A leading dot would make the file hidden on Unix, so ".warm" becomes "palette.warm"; an
    // empty name becomes "palette".
    if (base.isEmpty() || base.startsWith(u'.')) base.prepend(QStringLiteral("palette"));
    // The cut comes before the suffix is added, so a long name still ends in ".gpl".
    return base.left(200) + QStringLiteral(".gpl");
}
}  // namespace

void TfrmMain::ConnectPaletteMenu()
{
    cboPalettes->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cboPalettes, &QWidget::customContextMenuRequested, this, [this](QPoint at) {
        auto* menu = new QMenu(cboPalettes);
        // Each request builds a new menu and popup() returns at once, so the menu has to delete
        // itself when it closes.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        QAction* exporting = menu->addAction(QStringLiteral("Export as GIMP palette\u2026"));
        exporting->setObjectName(QStringLiteral("actExportGimp"));
        exporting->setEnabled(PaletteDocument.CanRename());
        QAction* importing = menu->addAction(QStringLiteral("Import GIMP palette\u2026"));
        importing->setObjectName(QStringLiteral("actImportGimp"));
        // Queued: the dialogs they open must not run inside the menu that is closing.
        connect(exporting, &QAction::triggered, this, [this] { ExportGimpPalette(); }, Qt::QueuedConnection);
        connect(importing, &QAction::triggered, this, [this] { ImportGimpPalette(); }, Qt::QueuedConnection);
        menu->popup(cboPalettes->mapToGlobal(at));
    });
}

std::optional<QString> TfrmMain::AskGimpFile(bool Saving, const QString& Suggested)
{
    // A function set here replaces the dialog altogether: its answer is returned as it is, and
    // GimpFolder stays unchanged.
    if (AskGimpPaletteFile) return AskGimpPaletteFile(Saving, Suggested);
    QFileDialog dialog(this, Saving ? QStringLiteral("Export as GIMP palette") : QStringLiteral("Import GIMP palette"));
    dialog.setAcceptMode(Saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(Saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("GIMP palettes (*.gpl)"), QStringLiteral("All files (*)")});
    dialog.setDefaultSuffix(QStringLiteral("gpl"));
    // Export suggests a file, import the folder to look in.
    if (Saving) {
        dialog.setDirectory(QFileInfo(Suggested).absolutePath());
        dialog.selectFile(QFileInfo(Suggested).fileName());
    } else {
        dialog.setDirectory(Suggested);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    // Remembered only after an accepted dialog; cancelling has already returned nullopt and keeps
    // the old folder.
    GimpFolder = dialog.directory().absolutePath();
    return dialog.selectedFiles().constFirst();
}

// Writes the selected palette's colours, stored from the grabbed chips first as entering the list does.
void TfrmMain::ExportGimpPalette()
{
    // The menu's call arrives queued, so the condition that enabled the entry is tested again.
    if (!PaletteDocument.CanRename()) return;
    StorePalette();
    // A palette file that cannot be written now is told, and the colours can still go out.
    SavePaletteFile();
    if (!PaletteDocument.CanRename()) return;
    TGimpPalette palette;
    palette.Name = PaletteDocument.SelectedName();
    // Only the colours go out; the text beside each one is left empty.
    for (TColor c : GrabbedColors()) palette.Colors.append({c, QString()});
    const QString folder = GimpFolder.isEmpty() ? QDir::homePath() : GimpFolder;
    const std::optional<QString> path = AskGimpFile(true, QDir(folder).filePath(FileNameFor(palette.Name)));
    if (path) {
        const TFileWrite w = WriteOwnedFile(*path, WriteGimpPalette(palette));
        if (!w.Written)
            Message(QStringLiteral("Cannot %1 file \"%2\". %3")
                        .arg(w.CouldNotCreate ? QStringLiteral("create") : QStringLiteral("write"), Native(*path), w.Error));
    }
    FocusFirstChip();
}

// Reads a GIMP palette whole into a new palette of the palette file; a file with any error adds nothing.
void TfrmMain::ImportGimpPalette()
{
    StorePalette();
    // Export goes on after a failed save, but import stops, because it is about to add to that
    // same palette file.
    if (!SavePaletteFile()) return;
    if (!PaletteDocument.CanStore() || PaletteDocument.ErrorShown()) {
        Message("Palettes cannot be stored until the palette file is mended.\n\n" + PaletteDocument.ErrorText());
        return;
    }
    const std::optional<QString> path = AskGimpFile(false, GimpFolder.isEmpty() ? QDir::homePath() : GimpFolder);
    if (!path) return;
    const TFileRead file = ReadOwnedFile(*path, MaxGimpPaletteSize);
    // Holds the first failure found. Parsing is tried only while it is empty, so a read error is
    // not followed by a misleading parse error.
    QString why = ReadFailure(file);
    TGimpPaletteRead read;
    if (why.isEmpty()) {
        read = ReadGimpPalette(file.Bytes);
        if (!read.Ok) why = Sentence(read.Error);
    }
    if (!why.isEmpty()) {
        Message(QStringLiteral("The GIMP palette \"%1\" cannot be imported.\n\n%2").arg(Native(*path), why));
        return;
    }
    QList<TColor> colours;
    for (const TGimpColor& c : read.Palette.Colors) colours.append(c.Color);
    QString name = TPaletteDocument::CleanName(read.Palette.Name).trimmed();
    // A palette whose name is empty after cleaning takes the file's name without its last suffix:
    // "warm.v2.gpl" gives "warm.v2".
    if (name.isEmpty()) name = QFileInfo(*path).completeBaseName();
    TPaletteStep step = PaletteDocument.ImportPalette(name, colours);
    // With 20 colours in the file the notice names 20 and says that the first 16 were taken. It
    // goes after any notice the step already carries, so neither is lost.
    if (step.ResetChips && colours.size() > 16) {
        const QString cut = QStringLiteral("\"%1\" holds %2 colours and a palette holds 16: the first 16 were imported into \"%3\".")
                                .arg(QFileInfo(*path).fileName()).arg(colours.size())
                                .arg(TPaletteDocument::ListText(PaletteDocument.SelectedName()));
        step.Notice = step.Notice.isEmpty() ? cut : step.Notice + "\n\n" + cut;
    }
    ApplyAddedPalette(step);
    FocusFirstChip();
}
