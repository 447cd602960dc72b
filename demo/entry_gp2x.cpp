// vorlane_gp2x: the show on the handheld's display controller, which scans video memory
// by itself (no present step). Host builds run it on the simulated console.
#include "arm940t_image.h"
#include "mox_lowLevel.h"
#include "vorlane_main.h"

int main(int /*argc*/, char** /*argv*/) {
    VorlanePlatform platform{};
    platform.bHandheld = 1;
    platform.pSoundDriver = &VORLANE_GP2X_SOUND_DRIVER;
    platform.pSecondCoreImage = g_uc940TImage;
    platform.ulSecondCoreImageSize = g_ul940TImageSize;
    platform.pfnPresent = nullptr;
    return VorlaneMain(platform);
}
