// vorlane_gp2x: the show on the handheld's display controller, which scans video memory
// by itself (no present step). Host builds run it on the simulated console, whose display
// model composes each frame after the vertical sync (shows, dumps or streams it when asked).
#include "arm940t_image.h"
#include "mox_lowLevel.h"
#include "vorlane_main.h"
#ifdef VORLANE_GP2X_SIMULATED
#include "sim_frameStream.h"
#else
#include "mox_gp2xOss.h"
#endif

int main(int /*argc*/, char** /*argv*/) {
    VorlanePlatform platform{};
    platform.bHandheld = 1;
    platform.pSoundDriver = &VORLANE_GP2X_SOUND_DRIVER;
    platform.pSecondCoreImage = g_uc940TImage;
    platform.ulSecondCoreImageSize = g_ul940TImageSize;
#ifdef VORLANE_GP2X_SIMULATED
    if (const int nStatus = SimStream_Start()) return nStatus;
    platform.pfnPresent = SimStream_Present;
    return SimStream_Finish(VorlaneMain(platform));
#else
    platform.pfnPresent = nullptr;
    return VorlaneMain(platform);
#endif
}
