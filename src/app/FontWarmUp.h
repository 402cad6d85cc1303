#pragma once
// The first text the window lays out makes the toolkit list the system's fonts, and most of that
// is fontconfig reading its configuration and caches: about a quarter of the instructions from
// exec to the first window. None of it needs the toolkit, so it runs on a thread of its own while
// the application object and the window icon are made, and the window's construction waits for it.
#include <thread>

class TFontWarmUp {
public:
    TFontWarmUp();
    ~TFontWarmUp();
    TFontWarmUp(const TFontWarmUp&) = delete;
    TFontWarmUp& operator=(const TFontWarmUp&) = delete;

    // Returns once fontconfig holds its configuration; the first call waits, later ones return at once.
    void Wait();

private:
    std::thread worker;
};
