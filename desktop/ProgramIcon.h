#pragma once
// The program's icon, from the renderings of tintoral.svg built into the executable.
#include <QIcon>
#include <QImage>
#include <QList>
#include <future>

QIcon ProgramIcon();

// Reads the renderings on a thread of its own while the start-up goes on (decoding them is most of
// the icon's cost); Take gives the icon, on the main thread, once the application object exists.
class TProgramIconRead {
public:
    TProgramIconRead();
    QIcon Take();

private:
    std::future<QList<QImage>> images;
};
