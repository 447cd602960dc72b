// The simulated display: the mixer's registers read back through the register codec as
// the layer records the compositor works from, then one composed frame.
#include "mox_gp2xSimDisplay.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <sys/stat.h>

#include "mox_bmpFile.h"
#include "mox_compositor.h"
#include "mox_gp2xSim.h"
#include "mox_gp2xSimWindow.h"
#include "mox_layerModel.h"
#include "mox_lowLevel.h"
#include "mox_mmsp2Codec.h"
#include "mox_quitRequest.h"
#include "mox_safeFile.h"

using namespace mmsp2;

namespace {
// The display as the registers describe it; never the program's own state.
MOX_DisplayState s_state;

// The registers are only read here.
constexpr Registers io = {MOX_GP2XSim_Reg16, nullptr, nullptr};

// Table memory entry i, low half first.
uint32_t TableEntry(uint32_t ulPort, int i) {
    const std::vector<uint16_t>& t = MOX_GP2XSim_TableMemory(ulPort);
    return t[2 * i] | uint32_t(t[2 * i + 1]) << 16;
}

void DecodeTables() {
    const std::vector<uint16_t>& osd = MOX_GP2XSim_TableMemory(kOsdPalettePort);
    for (int i = 0; i < 256; ++i) {
        s_state.ulRGBColorTable[i] = TableEntry(kRgbPalettePort, i);
        s_state.ulGammaTable[i] = TableEntry(kGammaPort, i);
        s_state.ulOSDPalette[i] = OsdPaletteEntry(osd[2 * i], osd[2 * i + 1]);
    }
}

uint8_t s_frame[MOX_MAX_OUTPUT_PIXELS * 3];
int s_nFrameW = 0, s_nFrameH = 0;
int s_nDumpId = 0;
}  // namespace

void MOX_GP2XSimDisplay_Decode() {
    DecodeMode(io, &s_state);
    const bool bTv = !MOX_IsLCDMode(s_state.ulDisplayMode);
    s_state.ulRGBVideoMemOffset = GetWord(io, kRgbAddress) - kVideoPhysical;
    s_state.ulRegionColorKey = GetWord(io, kRgbColorKey);
    for (int nRegion = 1; nRegion <= 5; ++nRegion)
        DecodeRGBRegion(io, nRegion, &s_state.RGBLayerRegion[nRegion - 1]);
    DecodeYUVRegion(io, true, bTv, kVideoPhysical, &s_state.YUVPlane[0], &s_state.YUVScaler[0]);
    DecodeYUVRegion(io, false, bTv, kVideoPhysical, &s_state.YUVPlane[1], &s_state.YUVScaler[2]);
    DecodeColourAdjustment(io, &s_state);
    DecodeOsdSpuCursor(io, kVideoPhysical, &s_state);
    // The blocks in video memory hold physical addresses.
    s_state.ulBlockAddressBase = kVideoPhysical;
    DecodeTables();
}

const MOX_DisplayState& MOX_GP2XSimDisplay_State() { return s_state; }

int MOX_GP2XSimDisplay_Compose(uint8_t* pOut, int* pnWidth, int* pnHeight) {
    if (!pOut || !pnWidth || !pnHeight) return MOX_ERR_FAILED;
    MOX_GP2XSimDisplay_Decode();
    MOX_DisplayModeOutputSize(s_state.ulDisplayMode, pnWidth, pnHeight);
    return MOX_ComposeFrame(s_state, MOX_GP2XSim_VideoMemory(), pOut, *pnWidth, *pnHeight);
}

int MOX_GP2XSimDisplay_Present() {
    MOX_GP2XSimDisplay_Compose(s_frame, &s_nFrameW, &s_nFrameH);
    const char* szWindow = std::getenv("VORLANE_SIM_WINDOW");
    if (szWindow && *szWindow && std::strcmp(szWindow, "0") != 0)
        MOX_GP2XSimWindow_Show(s_frame, s_nFrameW, s_nFrameH);
    const char* szPrefix = std::getenv("VORLANE_SIM_DUMP");
    if (!szPrefix || !*szPrefix) return 1;
    // A dump that cannot be written ends the show with a failure: a recording with holes
    // in it is of no use.
    // A prefix naming a folder puts the frames inside it, never beside it in its parent.
    struct stat st;
    const bool bFolder = stat(szPrefix, &st) == 0 && S_ISDIR(st.st_mode);
    char szName[4096];
    const int n = std::snprintf(szName, sizeof szName, bFolder ? "%s/frame_%.6d.bmp" : "%s_%.6d.bmp",
                                szPrefix, s_nDumpId++);
    errno = 0;
    if (n >= 0 && size_t(n) < sizeof szName &&
        MOX_WriteBMPFile(szName, s_frame, s_nFrameW, s_nFrameH, s_nFrameW * 3))
        return 1;
    std::fprintf(stderr, "gp2x simulation: cannot write frame dump %s: %s\n",
                 n >= 0 && size_t(n) < sizeof szName ? szName : "(name too long)",
                 MOX_FileErrorText(errno));
    MOX_QuitRequest(MOX_QUIT_FAILURE);
    return 0;
}

const uint8_t* MOX_GP2XSimDisplay_Frame(int* pnWidth, int* pnHeight) {
    *pnWidth = s_nFrameW;
    *pnHeight = s_nFrameH;
    return s_frame;
}
