#include "FontWarmUp.h"
#include <fontconfig/fontconfig.h>
#include <system_error>

TFontWarmUp::TFontWarmUp()
{
    // The same call the toolkit makes before it lists the fonts; once it has run here, the
    // toolkit's call finds the configuration loaded. Without a thread the toolkit loads it itself.
    try {
        worker = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
    }
}

TFontWarmUp::~TFontWarmUp()
{
    Wait();
}

void TFontWarmUp::Wait()
{
    if (worker.joinable()) worker.join();
}
