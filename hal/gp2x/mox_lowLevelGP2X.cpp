// Handheld backend: start-up and shut-down (device access, the saved display state, the
// hand-back to the menu program) and the firmware version.
#include <cstdio>

#include "mox_lowLevel.h"
#include "mox_lowLevelGP2X_internal.h"
#include "mox_quitRequest.h"

using namespace mmsp2;

int g_hGP2X_MEM = -1;
void* g_pGP2X_REGS = nullptr;
void* g_pGP2X_BLITTER = nullptr;
uint8_t* g_GP2X_VIDEO_BASE_PTR = nullptr;
uint8_t* g_pGP2X_940_MEM = nullptr;
uint32_t g_ulGP2X_VIDEO_PHYSICAL = 0;
uint32_t g_ulGP2X_FIRMWARE_VERSION = 0;
uint32_t g_ulGP2X_HARDWARE_MODEL = 0;
uint32_t g_ulGP2X_FRAME_COUNT = 0;

namespace {
// The display state the firmware set up (kFirmwareStateWords, kFirmwareStateRegs), put
// back at shut-down.
bool s_bSaved = false;
uint32_t s_ulSavedWords[2];
uint16_t s_usSavedRegs[40];
char s_szInitError[160] = "";

void ReadFirmwareVersion() {
    char szText[64];
    int nMajor = 0, nMinor = 0, nPatch = 0;
    if (MOX_GP2XHw_ReadTextFile("/usr/gp2x/version", szText, sizeof szText) < 0) return;
    if (std::sscanf(szText, "%d.%d.%d", &nMajor, &nMinor, &nPatch) != 3) return;
    g_ulGP2X_FIRMWARE_VERSION = uint32_t(nMajor) << 16 | uint32_t(nMinor) << 8 | uint32_t(nPatch);
    if (g_ulGP2X_FIRMWARE_VERSION >= GP2X_MODEL_256_FIRMWARE) g_ulGP2X_HARDWARE_MODEL = 256;
}

void* Map(uint32_t ulPhysical, uint32_t ulLength) {
    return MOX_GP2XHw_Map(g_hGP2X_MEM, ulPhysical, ulLength);
}

// Puts the saved display state back, unmaps everything and closes the memory device.
void ReleaseMemory() {
    if (g_hGP2X_MEM < 0) return;
    if (s_bSaved) {
        for (int i = 0; i < 2; ++i) GP2X_SetReg32(kFirmwareStateWords[i], s_ulSavedWords[i]);
        for (int i = 0; i < 40; ++i) GP2X_SetReg(kFirmwareStateRegs[i], s_usSavedRegs[i]);
        s_bSaved = false;
    }
    MOX_GP2XHw_Unmap(g_pGP2X_BLITTER, GP2X_BLITTER_SIZE);
    MOX_GP2XHw_Unmap(g_pGP2X_REGS, GP2X_REGS_SIZE);
    MOX_GP2XHw_Unmap(g_GP2X_VIDEO_BASE_PTR, GP2X_VIDEO_SIZE);
    MOX_GP2XHw_Unmap(g_pGP2X_940_MEM, GP2X_940_SIZE);
    g_pGP2X_BLITTER = g_pGP2X_REGS = nullptr;
    g_GP2X_VIDEO_BASE_PTR = g_pGP2X_940_MEM = nullptr;
    MOX_GP2XHw_CloseMem(g_hGP2X_MEM);
    g_hGP2X_MEM = -1;
}

// A failed start-up leaves nothing open or mapped and keeps the cause for the driver.
int InitFailed(const char* szWhat, uint32_t ulPhysical) {
    std::snprintf(s_szInitError, sizeof s_szInitError, "%s 0x%08X through /dev/mem", szWhat,
                  unsigned(ulPhysical));
    MOX_GP2X_CloseInputDevices();
    ReleaseMemory();
    return MOX_ERR_FAILED;
}
}  // namespace

int MOX_InitLowLevelAPI(const char* /*szCaption*/) {
    std::printf("Hardware GP2X Library v1.01\n");
    std::fflush(stdout);
    s_bSaved = false;
    s_szInitError[0] = '\0';
    g_ulGP2X_FIRMWARE_VERSION = 0;
    g_ulGP2X_HARDWARE_MODEL = 0;
    MOX_GP2X_CaptionReset();
    ReadFirmwareVersion();
    MOX_QuitWatchSignals();

    g_hGP2X_MEM = MOX_GP2XHw_OpenMem();
    MOX_GP2X_OpenTouchScreen();
    g_ulGP2X_FRAME_COUNT = 0;
    if (g_hGP2X_MEM < 0) {
        std::snprintf(s_szInitError, sizeof s_szInitError, "cannot open /dev/mem");
        MOX_GP2X_CloseInputDevices();
        return MOX_ERR_FAILED;
    }

    if (!(g_pGP2X_REGS = Map(GP2X_REGS_PHYSICAL, GP2X_REGS_SIZE)))
        return InitFailed("cannot map the registers at", GP2X_REGS_PHYSICAL);
    if (!(g_pGP2X_BLITTER = Map(GP2X_BLITTER_PHYSICAL, GP2X_BLITTER_SIZE)))
        return InitFailed("cannot map the blitter at", GP2X_BLITTER_PHYSICAL);

    // The first clock reading of this wait fixes the time base.
    MOX_GP2X_ResetTimeBase();
    MOX_HIDDetection(1);

    g_ulGP2X_VIDEO_PHYSICAL = GP2X_VIDEO_PHYSICAL;
    if (!(g_GP2X_VIDEO_BASE_PTR = static_cast<uint8_t*>(Map(GP2X_VIDEO_PHYSICAL, GP2X_VIDEO_SIZE))))
        return InitFailed("cannot map video memory at", GP2X_VIDEO_PHYSICAL);
    if (!(g_pGP2X_940_MEM = static_cast<uint8_t*>(Map(GP2X_940_PHYSICAL, GP2X_940_SIZE))))
        return InitFailed("cannot map the second CPU's memory at", GP2X_940_PHYSICAL);

    MOX_GP2X_DetectDisplayMode();

    for (int i = 0; i < 2; ++i) s_ulSavedWords[i] = GP2X_Reg32(kFirmwareStateWords[i]);
    for (int i = 0; i < 40; ++i) s_usSavedRegs[i] = GP2X_Reg(kFirmwareStateRegs[i]);
    s_bSaved = true;

    GP2X_SetReg(kClockEnablesB, 0xFFFF);
    GP2X_RegSetBits(kClockEnables, kClockStartUp);
    GP2X_SetReg(kYuvPriority, 0);
    return MOX_OK;
}

const char* MOX_GetInitError() { return s_szInitError; }

int MOX_FreeLowLevelAPI(int bReturnToMenu) {
    if (g_pGP2X_REGS) MOX_DualCoreStop();
    MOX_GP2X_CloseInputDevices();
    ReleaseMemory();
    // The display is the firmware's again: from here a signal may end the process at once.
    MOX_QuitUnwatchSignals();
    if (bReturnToMenu) MOX_GP2XHw_ExecProgram("/usr/gp2x", "/usr/gp2x/gp2xmenu");
    return MOX_OK;
}

int MOX_GetFirmwareVersion(uint32_t* pulVersion) {
    *pulVersion = g_ulGP2X_FIRMWARE_VERSION;
    return MOX_OK;
}

int MOX_GetHardwareModel(uint32_t* pulModel) {
    *pulModel = g_ulGP2X_HARDWARE_MODEL;
    return MOX_OK;
}
