#include "ScaleFollower.h"
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

const QString kName = QStringLiteral("scaleFollower");

class TScaleFollower : public QObject {
public:
    explicit TScaleFollower(QWidget* window) : QObject(window), FWindow(window), FRatio(window->windowHandle()->devicePixelRatio())
    {
        setObjectName(kName);
        connect(window->windowHandle(), &QWindow::screenChanged, this, [this] { ScreenChanged(); });
    }

private:
    // The signal comes before Qt applies the new scale to the window's geometry: the size read
    // here is the old one, restored once Qt is done.
    void ScreenChanged()
    {
        const qreal ratio = FWindow->windowHandle()->devicePixelRatio();
        if (ratio == FRatio) return;
        FRatio = ratio;
        const QSize keep = FWindow->size();
        QTimer::singleShot(0, this, [this, keep] {
            if (FWindow && FWindow->size() != keep) FWindow->resize(keep);
        });
    }

    QPointer<QWidget> FWindow;
    qreal FRatio;
};

}  // namespace

void KeepLogicalSizeAcrossScales(QWidget* window)
{
    if (!window || !window->windowHandle() || window->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly)) return;
    new TScaleFollower(window);
}
