#include "Main.h"
#include <QComboBox>
#include <QDir>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalBlocker>

namespace {
std::optional<QString> AskName(QWidget* Parent, const QString& Prompt, const QString& Preset)
{
    bool ok = false;
    const QString text = QInputDialog::getText(Parent, "Tintoral", Prompt, QLineEdit::Normal, Preset, &ok);
    return ok ? std::optional<QString>(text) : std::nullopt;
}
}  // namespace

void TfrmMain::ReadPaletteFile()
{
    if (FFilesFolder.isEmpty()) {
        PaletteDocument.ShowPaletteError();
    } else {
        PaletteDocument = TPaletteDocument(QDir(FFilesFolder).filePath("palettes.xml"));
        PaletteDocument.ReadFile();
    }
    ShowPaletteItems();
}

void TfrmMain::ShowPaletteItems()
{
    // Filling the list is no pick by the user, so the change handler must not run.
    const QSignalBlocker block(cboPalettes);
    cboPalettes->clear();
    cboPalettes->addItems(PaletteDocument.Items());
    cboPalettes->setCurrentIndex(PaletteDocument.ItemIndex());
}

QList<TColor> TfrmMain::GrabbedColors() const
{
    QList<TColor> grabbed;
    for (int n = 1; n <= 16; ++n)
        if (IsChipGrabbed(n)) grabbed.append(ChipByNumber(n)->Color());
    return grabbed;
}

bool TfrmMain::ApplyPaletteStep(const TPaletteStep& Step)
{
    ShowPaletteItems();
    if (Step.Stopped()) {
        if (ShowFileError) ShowFileError(Step.CreateError);
        else QMessageBox::critical(this, "Tintoral", Step.CreateError);
        return false;
    }
    if (Step.ResetChips) ResetChips();
    for (int i = 0; i < Step.Colors.size() && i < 16; ++i) {
        SelectChip(i + 1);
        CurrentChip->SetColor(Step.Colors[i]);
        SetGrabbed(true);
    }
    if (Step.CurrentChip > 0) SelectChip(Step.CurrentChip);
    return true;
}

void TfrmMain::FillPaletteList()
{
    ApplyPaletteStep(PaletteDocument.FillPaletteList());
}

void TfrmMain::LoadPalette()
{
    ApplyPaletteStep(PaletteDocument.LoadPalette());
}

void TfrmMain::StorePalette()
{
    PaletteDocument.StorePalette(GrabbedColors());
    ShowPaletteItems();
}

bool TfrmMain::SavePaletteFile()
{
    return ApplyPaletteStep(PaletteDocument.SavePaletteFile());
}

void TfrmMain::ShowPaletteError()
{
    PaletteDocument.ShowPaletteError();
    ShowPaletteItems();
}

void TfrmMain::cboPalettesEnter(QObject*)
{
    StorePalette();
    SavePaletteFile();
}

void TfrmMain::cboPalettesChange(QObject*)
{
    const int picked = cboPalettes->currentIndex();
    // A list that kept the focus since it was entered saw no store for chips grabbed meanwhile.
    if (PaletteDocument.HasDocument()) PaletteDocument.StorePalette(GrabbedColors());
    ApplyPaletteStep(PaletteDocument.SelectItem(picked));
    FocusFirstChip();
}

void TfrmMain::cmdNewClick(QObject*)
{
    StorePalette();
    if (!SavePaletteFile()) return;
    const std::optional<QString> name = AskPaletteName ? AskPaletteName("Enter a name for the new Palette", QString())
                       : AskName(this, "Enter a name for the new Palette", QString());
    if (!name) return;
    if (!ApplyPaletteStep(PaletteDocument.NewPalette(*name))) return;
    FocusFirstChip();
}

void TfrmMain::cmdEditClick(QObject*)
{
    // With nothing selected (an empty list or the error item) there is no palette to rename.
    if (PaletteDocument.CanRename()) {
        const QString prompt = "Enter a new name for the Palette";
        const QString preset = PaletteDocument.SelectedName();
        const std::optional<QString> name =
            AskPaletteName ? AskPaletteName(prompt, preset) : AskName(this, prompt, preset);
        if (name && !ApplyPaletteStep(PaletteDocument.RenamePalette(*name))) return;
    }
    FocusFirstChip();
}

void TfrmMain::cmdDeleteClick(QObject*)
{
    if (!ApplyPaletteStep(PaletteDocument.DeletePalette(GrabbedColors()))) return;
    FocusFirstChip();
}
