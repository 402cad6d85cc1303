#pragma once
// The first text the window lays out makes the toolkit list the system's fonts: fontconfig reads
// its configuration and caches, then the toolkit enters every face into its font database. That is
// about a third of the instructions from exec to the first window, and none of it needs the main
// thread, so it runs on a thread of its own while the application object, the icon and the screen
// layer are made; the window's construction waits for it and finds the fonts listed.
#include <condition_variable>
#include <mutex>
#include <thread>

class TFontWarmUp {
public:
    // Starts fontconfig's part at once; the toolkit's part waits for ApplicationReady.
    TFontWarmUp();
    // Waits; a toolkit part that was never allowed to start is left out.
    ~TFontWarmUp();
    TFontWarmUp(const TFontWarmUp&) = delete;
    TFontWarmUp& operator=(const TFontWarmUp&) = delete;

    // Ends with a wait, so the thread is done before the application object goes.
    class TFill {
    public:
        explicit TFill(TFontWarmUp& warmUp) : warmUp(warmUp) {}
        ~TFill() { warmUp.Wait(); }
        TFill(const TFill&) = delete;
        TFill& operator=(const TFill&) = delete;

    private:
        TFontWarmUp& warmUp;
    };

    // Once the application object exists: the toolkit's font database fills on the thread. Keep
    // the result in a variable declared after the application object.
    [[nodiscard]] TFill ApplicationReady();
    // Returns once both parts are done; later calls return at once.
    void Wait();

private:
    enum class TStage { Waiting, Fill, Skip };
    void Release(TStage stage);
    void Run();

    std::mutex lock;
    std::condition_variable changed;
    TStage stage = TStage::Waiting;
    std::thread worker;
};
