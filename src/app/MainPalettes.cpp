#include "Main.h"
#include "Messages.h"
#include <QComboBox>
#include <QDir>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QTimer>
#include <utility>

namespace {
// The name dialog keeps itself open while the typed name is refused.
class TNameDialog : public QInputDialog {
public:
    using QInputDialog::QInputDialog;
    std::function<QString(const QString& Name)> Refusal;
    std::function<void(const QString& Message)> Tell;

    void done(int result) override
    {
        if (result == Accepted && Refusal) {
            const QString why = Refusal(textValue());
            if (!why.isEmpty()) {
                Tell(why);
                return;
            }
        }
        QInputDialog::done(result);
    }
};

// The most a line edit holds: a longer preset comes back cut.
constexpr qsizetype LineEditLength = 32767;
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
    if (!timSavePalettes) {
        timSavePalettes = new QTimer(this);
        timSavePalettes->setObjectName("timSavePalettes");
        timSavePalettes->setInterval(1000);
        connect(timSavePalettes, &QTimer::timeout, this, [this] { SaveGrabs(); });
    }
    if (PaletteDocument.CanStore()) timSavePalettes->start();
}

void TfrmMain::ShowPaletteItems()
{
    // Filling the list is no pick by the user, so the change handler must not run.
    const QSignalBlocker block(cboPalettes);
    const QStringList& items = PaletteDocument.Items();
    // Rebuilt only when the names changed: a file may hold a hundred thousand palettes.
    if (items != ShownItems || cboPalettes->count() != items.size()) {
        QStringList texts;
        texts.reserve(items.size());
        for (const QString& name : items) texts << TPaletteDocument::ListText(name);
        cboPalettes->clear();
        cboPalettes->addItems(texts);
        ShownItems = items;
    }
    cboPalettes->setCurrentIndex(PaletteDocument.ItemIndex());
    // Escaped, since a tooltip would take markup in a path for its own.
    cboPalettes->setToolTip(PaletteDocument.ErrorShown()
                                ? "<p>" + PaletteDocument.ErrorText().toHtmlEscaped() + "</p>"
                                : QString());
}

QList<TColor> TfrmMain::GrabbedColors() const
{
    QList<TColor> grabbed;
    for (int n = 1; n <= 16; ++n)
        if (IsChipGrabbed(n)) grabbed.append(ChipByNumber(n)->Color());
    return grabbed;
}

void TfrmMain::Message(const QString& Text, int TimeoutMs)
{
    if (OnMessage) {
        OnMessage(Text);
        return;
    }
    ShowMessage(this, QMessageBox::Warning, Text, QMessageBox::Ok, QMessageBox::NoButton, TimeoutMs);
}

bool TfrmMain::ApplyPaletteStep(const TPaletteStep& Step)
{
    ShowPaletteItems();
    if (!Step.Notice.isEmpty()) Message(Step.Notice);
    if (Step.Stopped()) {
        Message(Step.SaveError);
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

void TfrmMain::SaveGrabs()
{
    if (!PaletteDocument.CanStore() || PaletteDocument.ErrorShown()) return;
    const QList<TColor> grabbed = GrabbedColors();
    if (!PaletteDocument.StoreWouldChange(grabbed) && !PaletteDocument.Unsaved()) return;
    PaletteDocument.StorePalette(grabbed);
    const TPaletteStep step = PaletteDocument.SavePaletteFile();
    if (step.Stopped()) {
        // A save that keeps failing (a full disk) is told once, and tried again every second.
        ShowPaletteItems();
        if (step.SaveError == LastBackgroundError) return;
        LastBackgroundError = step.SaveError;
        Message(step.SaveError);
        return;
    }
    LastBackgroundError.clear();
    ApplyPaletteStep(step);
}

std::optional<QString> TfrmMain::AskName(const QString& Prompt, const QString& Preset, bool Renaming)
{
    const auto refusal = [this, Renaming](const QString& typed) {
        if (!PaletteDocument.NameTaken(typed, Renaming)) return QString();
        return QString("A palette named \"%1\" already exists. Enter another name.")
            .arg(TPaletteDocument::ListText(TPaletteDocument::CleanName(typed)));
    };
    if (AskPaletteName) {
        // Tests answer the dialog; a refused answer is asked for again, as the dialog stays open.
        QString preset = Preset;
        for (;;) {
            const std::optional<QString> name = AskPaletteName(Prompt, preset);
            if (!name) return name;
            const QString why = refusal(*name);
            if (why.isEmpty()) return name;
            Message(why);
            preset = *name;
        }
    }
    TNameDialog dialog(this);
    dialog.setWindowTitle("Tintoral");
    dialog.setLabelText(Prompt);
    dialog.setTextValue(Preset);
    dialog.Refusal = refusal;
    dialog.Tell = [this](const QString& why) { Message(why); };
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue();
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
    if (!PaletteDocument.CanStore() || PaletteDocument.ErrorShown()) {
        Message("Palettes cannot be stored until the palette file is mended.\n\n" + PaletteDocument.ErrorText());
        return;
    }
    const std::optional<QString> name = AskName("Enter a name for the new Palette", QString(), false);
    if (!name) return;
    ApplyAddedPalette(PaletteDocument.NewPalette(*name));
    FocusFirstChip();
}

void TfrmMain::ApplyAddedPalette(TPaletteStep Step)
{
    // A new palette is listed and its chips shown even when the file could not be written now: it
    // is in the document, and the save every second writes it once it can.
    const QString failed = std::exchange(Step.SaveError, QString());
    ApplyPaletteStep(Step);
    if (!failed.isEmpty()) {
        LastBackgroundError = failed;
        Message(failed);
    }
}

void TfrmMain::cmdEditClick(QObject*)
{
    // With nothing selected (an empty list or the error item) there is no palette to rename.
    if (PaletteDocument.CanRename()) {
        const QString preset = PaletteDocument.SelectedName();
        std::optional<QString> name = AskName("Enter a new name for the Palette", preset, true);
        // A name too long for the dialog comes back cut; confirmed unchanged, it stays whole.
        if (name && preset.size() > LineEditLength && name->size() == LineEditLength && preset.startsWith(*name))
            name = preset;
        if (name && !ApplyPaletteStep(PaletteDocument.RenamePalette(*name))) return;
    }
    FocusFirstChip();
}

void TfrmMain::cmdDeleteClick(QObject*)
{
    if (!ApplyPaletteStep(PaletteDocument.DeletePalette(GrabbedColors()))) return;
    FocusFirstChip();
}
