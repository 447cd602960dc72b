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

using namespace mmsp2;

SimState g_sim;
alignas(64) uint8_t g_ucSimVideoMemory[kVideoSize];
alignas(64) uint8_t g_ucSimSecondCpuMemory[kSecondCpuSize];

namespace {
constexpr int kMemHandle = 3;  // the handle of the simulated /dev/mem

uint16_t& Reg(uint32_t ulOffset) { return g_sim.regs[(ulOffset & (kRegsSize - 1)) >> 1]; }

void LoadFirmwareState(int nOutput) {
    // Recognisable values, so that a restored register stands out from a programmed one.
    ForEachFirmwareStateReg(
        [](uint32_t off) { Reg(off) = uint16_t(0x5A00 ^ (off * 0x9E37u >> 4)); });
    // What start-up reads back: output class, field height, depth and CPU clock.
    Reg(kDpcControl) = FieldPut(F(kFDpcOn), kDpcOutputControl[nOutput], 1);
    Reg(kDpcHeight) = kDpcOutputLines[nOutput];
    Reg(kRgbControl) = FieldPut(F(kFRgbDepth), 0x01AA, RgbDepthCode(16));
    Reg(kCpuPll) = 0x4904;           // 200 MHz
    // Colour adjustment left neutral: brightness and contrast 0, saturation 128 and hue 0
    // in all four chroma quadrants.
    Reg(kYuvBrightContrast) = 0;
    for (uint32_t q = 0; q < 4; ++q) {
        Reg(HueCb(q)) = 0x3F00;
        Reg(HueCr(q)) = 0x003F;
    }
    Reg(kCpuDivider) = 0;
    // Buttons released (inputs are low-active), no SD card event, battery fine.
    Reg(GpioIn(kPortM)) = 0xFFFF;
    Reg(GpioIn(kPortC)) = 0xFFFF;
    Reg(GpioIn(kPortD)) = 0xFFFF;
    Reg(GpioIn(kPortB)) = 0xFFFF;
    Reg(GpioIn(kPortI)) = 0;
    Reg(kBatteryLevel) = 0x02A0;
    Reg(GpioOut(kPortH)) = kGpioHLed;
}

// The first firmware register that differs from what the firmware left, or 0.
uint32_t FirstChangedDisplayReg() {
    uint32_t ulFirst = 0;
    ForEachFirmwareStateReg([&](uint32_t off) {
        if (!ulFirst && Reg(off) != MOX_GP2XSim_FirmwareReg16(off)) ulFirst = off;
    });
    return ulFirst;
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
    if (const char* sz = std::getenv("VORLANE_SIM_SOUND")) c.szSoundFile = sz;
    return c;
}

void* MappingFor(uint32_t ulPhysical, uint32_t ulLength) {
    switch (ulPhysical) {
        case kRegsPhysical:
            return ulLength <= kRegsSize ? g_sim.regs.data() : nullptr;
        case kBlitterPhysical:
            return ulLength <= kBlitterSize ? g_sim.blitter : nullptr;
        case kVideoPhysical:
            return ulLength <= kVideoSize ? g_sim.video : nullptr;
        case kSecondCpuPhysical:
            return ulLength <= kSecondCpuSize ? g_sim.mem940 : nullptr;
        default:
            return nullptr;
    }
}

bool IsRegs(const void* p) { return p == g_sim.regs.data(); }

// A register as a read of the hardware sees it.
uint16_t ReadReg(uint32_t ulOffset) {
    ulOffset &= kRegsSize - 2;
    switch (ulOffset) {
        case kRtcSeconds: return uint16_t(SimClock_Seconds());
        case kRtcSeconds + 2: return uint16_t(SimClock_Seconds() >> 16);
        case kRtcTicks: return uint16_t(SimClock_Ticks());
        case kRtcTicks + 2: return 0;
        case GpioIn(kPortB): {
            uint16_t v = Reg(ulOffset) & ~uint16_t(0x31);
            if (SimEncoder_DataLine()) v |= 0x01;
            if (SimClock_VSync()) v |= kGpioBVSync;
            if (SimClock_HSync()) v |= kGpioBHSync;
            return v;
        }
        case GpioIn(kPortH): return Reg(GpioOut(kPortH));  // the pins follow their outputs
        case kDpcVSync:
            return uint16_t((Reg(ulOffset) & ~kDpcVSyncBlank) |
                            (SimClock_TvBlank() ? kDpcVSyncBlank : 0));
        default: return Reg(ulOffset);
    }
}

// The mixer's table memories, each behind an index register and a data port: a write to
// the port stores one half-entry and moves the index on.
bool IsTablePort(uint32_t ulOffset) {
    return ulOffset == kRgbPalettePort || ulOffset == kGammaPort || ulOffset == kOsdPalettePort;
}

void WriteReg(uint32_t ulOffset, uint16_t usValue) {
    ulOffset &= kRegsSize - 2;
    if (IsTablePort(ulOffset)) {
        uint16_t& usIndex = Reg(ulOffset - 2);
        g_sim.tables[ulOffset][usIndex++ & 511] = usValue;
    }
    // The vertical-blank flag of the display controller cannot be written.
    if (ulOffset == kDpcVSync)
        usValue = uint16_t((usValue & ~kDpcVSyncBlank) | (Reg(ulOffset) & kDpcVSyncBlank));
    Reg(ulOffset) = usValue;
    if (ulOffset == GpioOut(kPortB) || ulOffset == kGpioBLowModes) SimEncoder_PinsChanged();
}
}  // namespace

void MOX_GP2XSim_Reset(const MOX_GP2XSimConfig& config) {
    g_sim.config = config;
    g_sim.regs.assign(kRegsSize / 2, 0);
    std::memset(g_sim.blitter, 0, sizeof g_sim.blitter);
    g_sim.video = g_ucSimVideoMemory;
    g_sim.mem940 = g_ucSimSecondCpuMemory;
    std::memset(g_sim.video, 0, kVideoSize);
    std::memset(g_sim.mem940, 0, kSecondCpuSize);
    LoadFirmwareState(config.nOutput);
    g_sim.firmwareRegs = g_sim.regs;
    g_sim.nOpenHandles = 0;
    g_sim.nLiveMappings = 0;
    g_sim.execRequests.clear();
    g_sim.blits.clear();
    g_sim.tables.clear();
    for (uint32_t ulPort : {kRgbPalettePort, kGammaPort, kOsdPalettePort})
        g_sim.tables[ulPort].assign(512, 0);
    SimClock_Reset();
    SimEncoder_Reset();
    SimDevices_Reset();
    SimSound_Reset();
}

const MOX_GP2XSimConfig& MOX_GP2XSim_Config() { return g_sim.config; }

uint16_t MOX_GP2XSim_FirmwareReg16(uint32_t ulOffset) {
    return g_sim.firmwareRegs[(ulOffset & (kRegsSize - 1)) >> 1];
}
uint16_t MOX_GP2XSim_Reg16(uint32_t ulOffset) { return Reg(ulOffset); }
void MOX_GP2XSim_SetReg16(uint32_t ulOffset, uint16_t usValue) { Reg(ulOffset) = usValue; }

// Low-active pins; the ports' other pins read high.
void MOX_GP2XSim_SetButtons(uint32_t ulMask) {
    const uint32_t ulRaw = ~ulMask;
    for (const ButtonPins& b : kButtonPins) Reg(GpioIn(b.port)) = 0xFFFF;
    for (const ButtonPins& b : kButtonPins) {
        uint16_t& usPort = Reg(GpioIn(b.port));
        usPort = uint16_t((usPort & ~b.usPins) | ((ulRaw >> b.nShift) & b.usPins));
    }
}
const uint8_t* MOX_GP2XSim_RegisterFile() {
    return reinterpret_cast<const uint8_t*>(g_sim.regs.data());
}
uint32_t MOX_GP2XSim_Blitter32(uint32_t ulOffset) {
    return g_sim.blitter[(ulOffset & (kBlitterSize - 1)) >> 2];
}
uint8_t* MOX_GP2XSim_VideoMemory() { return g_sim.video; }
uint8_t* MOX_GP2XSim_SecondCpuMemory() { return g_sim.mem940; }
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
