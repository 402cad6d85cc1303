/*
 * Gives the colour chips, the current colour box and the hex field a "Copy as" menu, and the
 * swatches a contrast tooltip. ConnectSwatches hooks up the menus once. A pick in a menu runs
 * CopyColorAs, which fills the clipboard and remembers the format, so the next menu opens with
 * that format checked. Tooltips take a separate path: ShowSwatchHint finds the swatch under the
 * pointer and SwatchHint words its text.
 */
#include "ColorFormats.h"
#include "Contrast.h"
#include "HTMLColors.h"
#include "Main.h"
#include <QActionGroup>
#include <QClipboard>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QToolTip>
#include <algorithm>

namespace {
constexpr TColor clWhite = RGB(255, 255, 255);
constexpr TColor clBlack = RGB(0, 0, 0);

QString ContrastWith(TColor swatch, TColor other, const QString& otherName)
{
    const double ratio = ContrastRatio(swatch, other);
    return QStringLiteral("Contrast with %1: %2\n%3").arg(otherName, ContrastRatioText(ratio), ContrastGradesText(ratio));
}
} // namespace

void TfrmMain::ConnectSwatches()
{
    // The menu is built anew for each request, so its check mark follows the format picked last.
    // On closing it deletes itself, and the submenu parented to it goes along.
    auto popup = [this](QWidget* owner, QPoint at, std::function<TColor()> source) {
        auto* menu = new QMenu(owner);
        menu->addMenu(CreateCopyAsMenu(menu, std::move(source)));
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(owner->mapToGlobal(at));
    };
    for (TStaticText* chip : txtColor) {
        chip->setContextMenuPolicy(Qt::CustomContextMenu);
        // The chip is read when an entry is picked, not when the menu opens, so a colour that
        // changes in between is copied as it is then.
        connect(chip, &QWidget::customContextMenuRequested, this,
                [chip, popup](QPoint at) { popup(chip, at, [chip] { return chip->Color(); }); });
    }
    txtColorCurrent->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(txtColorCurrent, &QWidget::customContextMenuRequested, this,
            [this, popup](QPoint at) { popup(txtColorCurrent, at, [this] { return CurrentColor(); }); });
    txtRGB->OnContextMenu = [this](QMenu* menu) {
        menu->addSeparator();
        menu->addMenu(CreateCopyAsMenu(menu, [this] { return CurrentColor(); }));
    };
}

QString TfrmMain::CopyFormat() const
{
    // FCopyFormat is empty until a format has been set; upper-case hex stands in for it.
    return FCopyFormat.isEmpty() ? CopyFormatKey(TCopyFormat::cfHexUpper) : FCopyFormat;
}

bool TfrmMain::SetCopyFormat(const QString& Key)
{
    TCopyFormat format;
    // An unknown key leaves the format in use as it was.
    if (!CopyFormatFromKey(Key, format)) return false;
    FCopyFormat = CopyFormatKey(format);
    return true;
}

TColor TfrmMain::CurrentColor() const
{
    // Keeps the low 24 bits, so whatever the top byte holds never reaches the contrast sums or the
    // copied text.
    return CurrentChip->Color() & 0xFFFFFF;
}

void TfrmMain::CopyColorAs(TColor Color, const QString& Key)
{
    TCopyFormat format;
    // With an unknown key neither the clipboard nor the remembered format changes.
    if (!CopyFormatFromKey(Key, format)) return;
    SetCopyFormat(Key);
    QGuiApplication::clipboard()->setText(FormatColor(Color, format), QClipboard::Clipboard);
}

QMenu* TfrmMain::CreateCopyAsMenu(QWidget* Parent, std::function<TColor()> Source)
{
    auto* menu = new QMenu(QStringLiteral("Copy as"), Parent);
    menu->setObjectName(QStringLiteral("mnuCopyAs"));
    // An action group is exclusive by default, so one format at a time carries the check mark.
    auto* group = new QActionGroup(menu);
    const QString chosen = CopyFormat();
    for (TCopyFormat format : CopyFormats) {
        const QString key = CopyFormatKey(format);
        QAction* action = menu->addAction(CopyFormatLabel(format));
        action->setObjectName(key);
        action->setCheckable(true);
        action->setChecked(key == chosen);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, Source, key] { CopyColorAs(Source(), key); });
    }
    return menu;
}

QString TfrmMain::SwatchHint(const TStaticText* Swatch) const
{
    const TColor colour = Swatch->Color() & 0xFFFFFF;
    // The colour box and the current chip are the current colour; white and black are what text on it would be.
    if (Swatch == txtColorCurrent || Swatch == CurrentChip)
        return ContrastWith(colour, clWhite, QStringLiteral("white")) + u'\n'
               + ContrastWith(colour, clBlack, QStringLiteral("black"));
    // Any other chip is measured against the current colour, which helps in pairing text with a
    // background.
    return ContrastWith(colour, CurrentColor(), QStringLiteral("the current colour ") + ColorToHex(CurrentColor()));
}

bool TfrmMain::ShowSwatchHint(QObject* Watched, QHelpEvent* Event)
{
    TStaticText* swatch = Watched == txtColorCurrent ? txtColorCurrent : nullptr;
    if (const auto it = std::find(txtColor.begin(), txtColor.end(), Watched); it != txtColor.end()) swatch = *it;
    // False tells the caller that the object is no swatch and no tooltip was shown.
    if (!swatch) return false;
    QToolTip::showText(Event->globalPos(), SwatchHint(swatch), swatch);
    return true;
}
