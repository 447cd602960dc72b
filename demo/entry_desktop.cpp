// vorlane_desktop: the show in an SDL window.
#include "desktop_frameStream.h"
#include "mox_lowLevel.h"
#include "vorlane_main.h"

int main(int /*argc*/, char** /*argv*/) {
    VorlanePlatform platform{};
    platform.bHandheld = 0;
    platform.pSoundDriver = &drv_sdl;
    platform.pfnPresent = MOX_LowLevelAPI_SoftRender;
    if (const int nStatus = DesktopStream_Start(&platform)) return nStatus;
    return DesktopStream_Finish(VorlaneMain(platform));
}
