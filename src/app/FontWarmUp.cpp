#include "FontWarmUp.h"
#include <QFontDatabase>
#include <QStringList>
#include <fontconfig/fontconfig.h>
#include <system_error>

TFontWarmUp::TFontWarmUp()
{
    try {
        worker = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        // No thread: the toolkit lists the fonts itself at the first text, as it always can.
    }
}

TFontWarmUp::~TFontWarmUp()
{
    Wait();
}

TFontWarmUp::TFill TFontWarmUp::ApplicationReady()
{
    Release(TStage::Fill);
    return TFill(*this);
}

void TFontWarmUp::Wait()
{
    Release(TStage::Skip);
    if (worker.joinable()) worker.join();
}

void TFontWarmUp::Release(TStage next)
{
    {
        const std::lock_guard<std::mutex> hold(lock);
        if (stage != TStage::Waiting) return;
        stage = next;
    }
    changed.notify_one();
}

void TFontWarmUp::Run()
{
    // The call the toolkit makes before it lists the fonts; once it has run here, the toolkit's
    // call finds the configuration loaded.
    FcInit();
    std::unique_lock<std::mutex> hold(lock);
    changed.wait(hold, [this] { return stage != TStage::Waiting; });
    const bool fill = stage == TStage::Fill;
    hold.unlock();
    // The font database may be used from any thread; the window's first font finds it filled.
    if (fill) QFontDatabase::families();
}
