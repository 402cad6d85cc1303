#pragma once
// The window and icon titles follow the colour at most four times a second: every re-title costs
// the X server and the window manager too. The first change after a quiet spell shows at once,
// and the last one always within a quarter of a second.
#include <QElapsedTimer>
#include <QObject>
#include <QString>

class QTimer;
class QWidget;

class TTitleThrottle : public QObject {
    Q_OBJECT
public:
    static constexpr int MinimumGap = 250;  // ms between two shown titles

    explicit TTitleThrottle(QWidget* Window);
    // The title to show; shown now, or when the gap since the last one has passed.
    void SetTitle(const QString& Title);
    QString Title() const { return FWanted; }

private:
    void Show();
    QWidget* FWindow;
    QTimer* FLater;
    QElapsedTimer FLastShown;
    QString FWanted;
};
