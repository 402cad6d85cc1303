#pragma once
// The program's icon, from the renderings of tintoral.svg built into the executable.
#include <QIcon>

QIcon ProgramIcon();
