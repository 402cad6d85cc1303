#pragma once
// How the desktop knows the program: the application and desktop-file names (WM_CLASS
// "tintoral", "Tintoral", the task bar's grouping) and the version; the window icon is
// ProgramIcon(), read while the start-up goes on (TProgramIconRead).
class QWidget;

// Call once the application object exists, before the first window is shown.
void SetDesktopIdentity();

// Shows a window that may be minimised or behind others, raises it and asks for the keyboard.
void BringToFront(QWidget* Window);
