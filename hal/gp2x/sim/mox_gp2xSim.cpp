// The simulated MMSP2's memory device: its four mappings and the register block's
// accesses with their side effects (clock, sync bits, I2C pins, GPIO read-back).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

#include <strings.h>

#include "mox_gp2xHw.h"
#include "mox_gp2xSim_internal.h"

SimState g_sim;

namespace {
constexpr int kMemHandle = 3;  // the handle of the simulated /dev/mem

uint16_t& Reg(uint32_t ulOffset) { return g_sim.regs[(ulOffset & (SIM_REGS_SIZE - 1)) >> 1]; }

// The display state the firmware leaves behind and the show must restore.
constexpr uint32_t kFirmwareDisplayRegs[] = {
    0x0904, 0x090A, 0x0912, 0x091C, 0x091E, 0x0924, 0x3010, 0x3014, 0x2800, 0x280A,
    0x280C, 0x280E, 0x2820, 0x2822, 0x2804, 0x2806, 0x2808, 0x2816, 0x281A, 0x281C,
    0x281E, 0x2882, 0x2824, 0x2848, 0x2818, 0x2892, 0x28DA, 0x28DC, 0x2880, 0x2826,
    0x2846, 0x28DE, 0x28E0, 0x2906, 0x2908, 0x290C, 0x290E, 0x2910, 0x2912, 0x183A,
    0x181E, 0x1820,
};

void LoadFirmwareState(int nOutput) {
    // Recognisable values, so that a restored register stands out from a programmed one.
    for (uint32_t off : kFirmwareDisplayRegs) Reg(off) = uint16_t(0x5A00 ^ (off * 0x9E37u >> 4));
    // What start-up reads back: output class, field height, depth and CPU clock.
    Reg(SIM_DPC_CNTL) = nOutput == MOX_SIM_LCD ? 0x0005 : nOutput == MOX_SIM_NTSC ? 0x03A9 : 0x13A9;
    Reg(SIM_DPC_HEIGHT) = nOutput == MOX_SIM_LCD ? 0x00F0 : nOutput == MOX_SIM_NTSC ? 0x00EF : 0x011F;
    Reg(0x28DA) = 0x0400 | 0x01AA;  // 16-bit RGB
    Reg(0x0912) = 0x4904;           // 200 MHz
    // Colour adjustment left neutral: brightness and contrast 0, saturation 128 and hue 0
    // in all four chroma quadrants.
    Reg(0x2934) = 0;
    for (uint32_t q = 0; q < 4; ++q) {
        Reg(0x2936 + 4 * q) = 0x3F00;
        Reg(0x2938 + 4 * q) = 0x003F;
    }
    Reg(0x091C) = 0;
    // Buttons released (inputs are low-active), no SD card event, battery fine.
    Reg(0x1198) = 0xFFFF;
    Reg(0x1184) = 0xFFFF;
    Reg(0x1186) = 0xFFFF;
    Reg(0x1182) = 0xFFFF;
    Reg(0x1190) = 0;
    Reg(0x4674) = 0x02A0;
    Reg(SIM_GPIOH_OUT) = 0x0010;
}

// The first firmware register that differs from what the firmware left, or 0.
uint32_t FirstChangedDisplayReg() {
    for (uint32_t off : kFirmwareDisplayRegs)
        if (Reg(off) != MOX_GP2XSim_FirmwareReg16(off)) return off;
    return 0;
}

// A setting from the environment: the index of its value in szNames (any case), 0 when
// unset or empty; an unknown value ends the program with a message, as a wrong command
// line would, rather than quietly simulating something else.
int Choice(const char* szVariable, std::initializer_list<const char*> names) {
    const char* sz = std::getenv(szVariable);
    if (!sz || !*sz) return 0;
    int i = 0;
    for (const char* szName : names) {
        if (strcasecmp(sz, szName) == 0) return i;
        ++i;
    }
    std::string list;
    for (const char* szName : names) list += list.empty() ? szName : std::string(", ") + szName;
    std::fprintf(stderr, "gp2x simulation: %s=%s is not one of %s\n", szVariable, sz,
                 list.c_str());
    std::exit(2);
}

// A host program's simulation: VORLANE_SIM_OUTPUT=lcd|ntsc|pal picks the display state,
// VORLANE_SIM_CLOCK=virtual runs time only as fast as the program polls.
MOX_GP2XSimConfig ConfigFromEnvironment() {
    MOX_GP2XSimConfig c;
    c.nOutput = Choice("VORLANE_SIM_OUTPUT", {"lcd", "ntsc", "pal"});
    c.bVirtualClock = Choice("VORLANE_SIM_CLOCK", {"real", "virtual"}) == 1;
    return c;
}

void* MappingFor(uint32_t ulPhysical, uint32_t ulLength) {
    switch (ulPhysical) {
        case SIM_REGS_PHYSICAL:
            return ulLength <= SIM_REGS_SIZE ? g_sim.regs.data() : nullptr;
        case SIM_BLITTER_PHYSICAL:
            return ulLength <= SIM_BLITTER_SIZE ? g_sim.blitter : nullptr;
        case SIM_VIDEO_PHYSICAL:
            return ulLength <= SIM_VIDEO_SIZE ? g_sim.video.data() : nullptr;
        case SIM_940_PHYSICAL:
            return ulLength <= SIM_940_SIZE ? g_sim.mem940.data() : nullptr;
        default:
            return nullptr;
    }
}

bool IsRegs(const void* p) { return p == g_sim.regs.data(); }

// A register as a read of the hardware sees it.
uint16_t ReadReg(uint32_t ulOffset) {
    ulOffset &= SIM_REGS_SIZE - 2;
    switch (ulOffset) {
        case SIM_RTC_SECONDS: return uint16_t(SimClock_Seconds());
        case SIM_RTC_SECONDS + 2: return uint16_t(SimClock_Seconds() >> 16);
        case SIM_RTC_TICKS: return uint16_t(SimClock_Ticks());
        case SIM_RTC_TICKS + 2: return 0;
        case SIM_GPIOB_IN: {
            uint16_t v = Reg(ulOffset) & ~uint16_t(0x31);
            if (SimEncoder_DataLine()) v |= 0x01;
            if (SimClock_VSync()) v |= 0x10;
            if (SimClock_HSync()) v |= 0x20;
            return v;
        }
        case SIM_GPIOH_IN: return Reg(SIM_GPIOH_OUT);  // the pins follow their outputs
        case SIM_DPC_VSYNC:
            return uint16_t((Reg(ulOffset) & ~0x100u) | (SimClock_TvBlank() ? 0x100u : 0u));
        default: return Reg(ulOffset);
    }
}

// The mixer's table memories, each behind an index register and a data port: a write to
// the port stores one half-entry and moves the index on.
bool IsTablePort(uint32_t ulOffset) {
    return ulOffset == SIM_PALETTE_PORT || ulOffset == SIM_GAMMA_PORT || ulOffset == SIM_OSD_PALETTE_PORT;
}

void WriteReg(uint32_t ulOffset, uint16_t usValue) {
    ulOffset &= SIM_REGS_SIZE - 2;
    if (IsTablePort(ulOffset)) {
        uint16_t& usIndex = Reg(ulOffset - 2);
        g_sim.tables[ulOffset][usIndex++ & 511] = usValue;
    }
    // The vertical-blank flag of the display controller cannot be written.
    if (ulOffset == SIM_DPC_VSYNC) usValue = uint16_t((usValue & ~0x100u) | (Reg(ulOffset) & 0x100u));
    Reg(ulOffset) = usValue;
    if (ulOffset == SIM_GPIOB_OUT || ulOffset == SIM_GPIOB_DIR) SimEncoder_PinsChanged();
}
}  // namespace

void MOX_GP2XSim_Reset(const MOX_GP2XSimConfig& config) {
    g_sim.config = config;
    g_sim.regs.assign(SIM_REGS_SIZE / 2, 0);
    std::memset(g_sim.blitter, 0, sizeof g_sim.blitter);
    g_sim.video.assign(SIM_VIDEO_SIZE, 0);
    g_sim.mem940.assign(SIM_940_SIZE, 0);
    LoadFirmwareState(config.nOutput);
    g_sim.firmwareRegs = g_sim.regs;
    g_sim.nOpenHandles = 0;
    g_sim.nLiveMappings = 0;
    g_sim.execRequests.clear();
    g_sim.blits.clear();
    g_sim.tables.clear();
    for (uint32_t ulPort : {SIM_PALETTE_PORT, SIM_GAMMA_PORT, SIM_OSD_PALETTE_PORT})
        g_sim.tables[ulPort].assign(512, 0);
    SimClock_Reset();
    SimEncoder_Reset();
    SimDevices_Reset();
}

const MOX_GP2XSimConfig& MOX_GP2XSim_Config() { return g_sim.config; }

uint16_t MOX_GP2XSim_FirmwareReg16(uint32_t ulOffset) {
    return g_sim.firmwareRegs[(ulOffset & (SIM_REGS_SIZE - 1)) >> 1];
}
uint16_t MOX_GP2XSim_Reg16(uint32_t ulOffset) { return Reg(ulOffset); }
void MOX_GP2XSim_SetReg16(uint32_t ulOffset, uint16_t usValue) { Reg(ulOffset) = usValue; }

// Low-active pins: bits 0-7 on port M, 8-15 on port C, volume down and up on port D bits
// 6 and 7, push on port D bit 11.
void MOX_GP2XSim_SetButtons(uint32_t ulMask) {
    const uint32_t ulRaw = ~ulMask;
    Reg(0x1198) = uint16_t(0xFF00 | (ulRaw & 0xFF));
    Reg(0x1184) = uint16_t(0x00FF | (ulRaw & 0xFF00));
    Reg(0x1186) = uint16_t(~0x08C0u | ((ulRaw >> 10) & 0xC0) | ((ulRaw >> 7) & 0x800));
}
const uint8_t* MOX_GP2XSim_RegisterFile() {
    return reinterpret_cast<const uint8_t*>(g_sim.regs.data());
}
uint32_t MOX_GP2XSim_Blitter32(uint32_t ulOffset) {
    return g_sim.blitter[(ulOffset & (SIM_BLITTER_SIZE - 1)) >> 2];
}
uint8_t* MOX_GP2XSim_VideoMemory() { return g_sim.video.data(); }
uint8_t* MOX_GP2XSim_SecondCpuMemory() { return g_sim.mem940.data(); }
int MOX_GP2XSim_OpenHandles() { return g_sim.nOpenHandles; }
int MOX_GP2XSim_LiveMappings() { return g_sim.nLiveMappings; }
const std::vector<MOX_GP2XSimExec>& MOX_GP2XSim_ExecRequests() { return g_sim.execRequests; }
const std::vector<MOX_GP2XSimBlit>& MOX_GP2XSim_Blits() { return g_sim.blits; }
const std::vector<uint16_t>& MOX_GP2XSim_TableMemory(uint32_t ulDataPort) {
    return g_sim.tables[ulDataPort];
}

// ---------------------------------------------------------------------------------------
// The hardware door, simulated
// ---------------------------------------------------------------------------------------
int MOX_GP2XHw_OpenMem() {
    if (g_sim.regs.empty()) MOX_GP2XSim_Reset(ConfigFromEnvironment());
    if (g_sim.config.bMemDeviceMissing) return -1;
    ++g_sim.nOpenHandles;
    return kMemHandle;
}

void MOX_GP2XHw_CloseMem(int hMem) {
    if (hMem == kMemHandle) --g_sim.nOpenHandles;
}

void* MOX_GP2XHw_Map(int hMem, uint32_t ulPhysical, uint32_t ulLength) {
    if (hMem != kMemHandle || ulPhysical == g_sim.config.ulFailingMapPhysical) return nullptr;
    void* p = MappingFor(ulPhysical, ulLength);
    if (p) ++g_sim.nLiveMappings;
    return p;
}

void MOX_GP2XHw_Unmap(void* pMapping, uint32_t /*ulLength*/) {
    if (pMapping) --g_sim.nLiveMappings;
}

uint16_t MOX_GP2XHw_Read16(void* pMapping, uint32_t ulOffset) {
    SimClock_Poll();
    if (IsRegs(pMapping)) return ReadReg(ulOffset);
    const uint32_t w = SimBlitter_Read(ulOffset & ~3u);
    return uint16_t(ulOffset & 2 ? w >> 16 : w);
}

void MOX_GP2XHw_Write16(void* pMapping, uint32_t ulOffset, uint16_t usValue) {
    if (IsRegs(pMapping)) {
        WriteReg(ulOffset, usValue);
        return;
    }
    const uint32_t ulWord = MOX_GP2XSim_Blitter32(ulOffset & ~3u);
    SimBlitter_Write(ulOffset & ~3u, ulOffset & 2 ? (ulWord & 0xFFFF) | uint32_t(usValue) << 16
                                                  : (ulWord & 0xFFFF0000) | usValue);
}

uint32_t MOX_GP2XHw_Read32(void* pMapping, uint32_t ulOffset) {
    SimClock_Poll();
    if (!IsRegs(pMapping)) return SimBlitter_Read(ulOffset);
    return ReadReg(ulOffset) | uint32_t(ReadReg(ulOffset + 2)) << 16;
}

void MOX_GP2XHw_Write32(void* pMapping, uint32_t ulOffset, uint32_t ulValue) {
    if (!IsRegs(pMapping)) {
        SimBlitter_Write(ulOffset, ulValue);
        return;
    }
    WriteReg(ulOffset, uint16_t(ulValue));
    WriteReg(ulOffset + 2, uint16_t(ulValue >> 16));
}

int MOX_GP2XHw_ReadTextFile(const char* szPath, char* szBuffer, size_t nSize) {
    if (std::strcmp(szPath, "/usr/gp2x/version") != 0 || !g_sim.config.bHasVersionFile || !nSize)
        return -1;
    const size_t n = std::min(nSize - 1, g_sim.config.szVersion.size());
    std::memcpy(szBuffer, g_sim.config.szVersion.data(), n);
    szBuffer[n] = '\0';
    return int(n);
}

void MOX_GP2XHw_ExecProgram(const char* szDirectory, const char* szProgram) {
    g_sim.execRequests.push_back({szDirectory, szProgram});
    const uint32_t ulChanged = FirstChangedDisplayReg();
    if (ulChanged) {
        std::fprintf(stderr, "gp2x simulation: %s requested; register 0x%04X is 0x%04X, not 0x%04X\n",
                     szProgram, unsigned(ulChanged), unsigned(Reg(ulChanged)),
                     unsigned(MOX_GP2XSim_FirmwareReg16(ulChanged)));
    } else {
        std::fprintf(stderr, "gp2x simulation: %s requested; display state restored\n", szProgram);
    }
}

MOX_GP2XSimConfig MOX_GP2XSim_EnvironmentConfig() { return ConfigFromEnvironment(); }
