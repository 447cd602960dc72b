// A simulated MMSP2 behind the handheld backend's hardware door (mox_gp2xHw.h), for host
// builds: a register file, a real-time clock, GPIO inputs, toggling sync bits, the
// blitter and rotation engine working in simulated video memory, a CX25874 TV encoder on
// the bit-banged I2C pins, event devices, a touch screen and a firmware version file.
// Nothing here opens a real device.
//
// This header is the simulation's control panel for tests and the host program.
#ifndef MOX_GP2XSIM_H
#define MOX_GP2XSIM_H

#include <cstdint>
#include <string>
#include <vector>

#include "mox_mmsp2.h"

enum MOX_GP2XSimOutput { MOX_SIM_LCD = 0, MOX_SIM_NTSC = 1, MOX_SIM_PAL = 2 };

struct MOX_GP2XSimConfig {
    int nOutput = MOX_SIM_LCD;  // display state the firmware left: LCD, NTSC or PAL TV
    // Host clock: the RTC follows the host's wall clock. Virtual clock: time starts at
    // ullStartUs and moves only by ulPollStepUs per register read and MOX_GP2XSim_Advance,
    // so busy-waits and sync waits finish at once in real time.
    bool bVirtualClock = false;
    uint64_t ullStartUs = 1000000000ull;
    uint32_t ulPollStepUs = 4;
    // Virtual clock only: non-zero makes the real-time clock count displayed frames (or
    // fields), this many milliseconds each from ullStartUs, so every reading within one
    // frame agrees and the program's time is a pure function of the frames shown. Keep it
    // even: readings ending in 999 ms would be tick 1023, which readers skip.
    uint32_t ulRtcMsPerFrame = 0;
    bool bHasVersionFile = false;  // /usr/gp2x/version exists, holding szVersion
    std::string szVersion;
    bool bMemDeviceMissing = false;  // /dev/mem cannot be opened
    uint32_t ulFailingMapPhysical = 0;  // physical address whose mapping fails (0: none)
    bool bEncoderPresent = true;  // the CX25874 acknowledges its address
    int nEventDevices = 0;        // /dev/input/event0 .. event(n-1) exist
    bool bTouchScreen = false;    // /dev/touchscreen/wm97xx exists
    bool bSoundDevice = true;     // /dev/dsp exists
    std::string szSoundFile;      // where the sound device saves what it took, at its close
};

// Puts the whole machine into its power-on state under this configuration: registers as
// the firmware leaves them for the chosen output, buttons released, no events queued,
// the encoder's registers cleared, logs emptied, nothing mapped or open.
void MOX_GP2XSim_Reset(const MOX_GP2XSimConfig& config);
const MOX_GP2XSimConfig& MOX_GP2XSim_Config();
// The configuration a host program's simulation starts with, from VORLANE_SIM_OUTPUT
// (lcd, ntsc or pal), VORLANE_SIM_CLOCK (virtual) and VORLANE_SIM_SOUND (szSoundFile);
// the first open of the memory device
// resets the machine to it unless a Reset came first.
MOX_GP2XSimConfig MOX_GP2XSim_EnvironmentConfig();

// The registers the firmware's display state consists of, as Reset leaves them (for
// checking that shut-down put them back).
uint16_t MOX_GP2XSim_FirmwareReg16(uint32_t ulOffset);

// Raw register file (64 KiB, byte offsets), without the side effects of a hardware
// access. Button, SD and power inputs are set here by tests: the inputs of GPIO ports M,
// C and D (low-active), port I (SD) and kBatteryLevel.
uint16_t MOX_GP2XSim_Reg16(uint32_t ulOffset);
// Holds the buttons of a MOX_BTN_ mask (bits 0-18) on the GPIO pins, all others released.
void MOX_GP2XSim_SetButtons(uint32_t ulMask);
void MOX_GP2XSim_SetReg16(uint32_t ulOffset, uint16_t usValue);
const uint8_t* MOX_GP2XSim_RegisterFile();
// Raw blitter word at a byte offset of the blitter block.
uint32_t MOX_GP2XSim_Blitter32(uint32_t ulOffset);
// The mixer's table memories (256 entries as 512 half-entries, low half first) behind the
// data ports kRgbPalettePort, kGammaPort and kOsdPalettePort.
const std::vector<uint16_t>& MOX_GP2XSim_TableMemory(uint32_t ulDataPort);
// Simulated video memory (8 MiB) and second CPU memory (6 MiB); they keep their contents
// while unmapped.
uint8_t* MOX_GP2XSim_VideoMemory();
uint8_t* MOX_GP2XSim_SecondCpuMemory();

// Clock: microseconds since the RTC's epoch; advancing runs the frame hook for every
// frame start passed.
uint64_t MOX_GP2XSim_NowUs();
void MOX_GP2XSim_Advance(uint64_t ullMicroseconds);
// The next reads of the RTC tick counter return these values (low 10 bits used by
// readers) before it follows the clock again.
void MOX_GP2XSim_QueueTickReadings(const std::vector<uint32_t>& ticks);
// Called at the start of every displayed frame (LCD) or field (TV) that the clock passes.
void MOX_GP2XSim_SetFrameHook(void (*pfnHook)(void* pCtx, uint32_t ulFrame), void* pCtx);
uint32_t MOX_GP2XSim_FrameCount();

// Input devices: queue one 16-byte event record, one 8-byte touch record, or raw bytes
// that a single read returns (to model short reads).
void MOX_GP2XSim_PushEvent(int nDevice, uint16_t usType, uint16_t usCode, int32_t nValue);
void MOX_GP2XSim_PushTouch(uint16_t usPressure, uint16_t usX, uint16_t usY);
void MOX_GP2XSim_PushTouchBytes(const std::vector<uint8_t>& bytes);
// open(2) flags the path is open with, or -1 when it is not open.
int MOX_GP2XSim_OpenFlags(const std::string& path);
// The sound device: every byte written to it since the reset (16-bit little-endian
// samples, interleaved when stereo), and its state. It plays at the simulated clock's
// pace from its first write; a buffer that runs dry (an underrun) stops it until the next.
const std::vector<uint8_t>& MOX_GP2XSim_SoundWritten();
struct MOX_GP2XSimSound {
    bool bOpen;
    int nOpenFlags, nRate, nChannels, nFragments, nFragmentSize;
    uint64_t ullWritten, ullPlayed;  // bytes since the last open
    uint32_t ulUnderruns;
};
MOX_GP2XSimSound MOX_GP2XSim_SoundState();
// Open device handles (memory device included) and live mappings.
int MOX_GP2XSim_OpenHandles();
int MOX_GP2XSim_LiveMappings();

// Requests to start another program, recorded instead of carried out.
struct MOX_GP2XSimExec {
    std::string szDirectory;
    std::string szProgram;
};
const std::vector<MOX_GP2XSimExec>& MOX_GP2XSim_ExecRequests();

// The TV encoder as the I2C bus saw it.
struct MOX_GP2XSimBusEvent {
    char cKind;        // 'S' start, 'P' stop, 'W' byte from the master, 'R' byte to it
    uint8_t ucByte;    // for 'W' and 'R'
    bool bAcked;       // 'W': the encoder acknowledged; 'R': the master acknowledged
};
const std::vector<MOX_GP2XSimBusEvent>& MOX_GP2XSim_BusLog();
struct MOX_GP2XSimEncoderWrite {
    uint8_t ucRegister;
    uint8_t ucValue;
};
const std::vector<MOX_GP2XSimEncoderWrite>& MOX_GP2XSim_EncoderWrites();
// Caption pairs the encoder took (register 0xC0 in bits 8-15, 0xC2 in bits 0-7).
const std::vector<uint16_t>& MOX_GP2XSim_Captions();
void MOX_GP2XSim_ClearLogs();
uint8_t MOX_GP2XSim_EncoderReg(uint8_t ucRegister);
void MOX_GP2XSim_SetEncoderReg(uint8_t ucRegister, uint8_t ucValue);
// An encoder whose status registers never report ready (waits must give up).
void MOX_GP2XSim_SetEncoderStuck(bool bStuck);

// Operations the blitter and rotation engine carried out, as decoded from their words.
struct MOX_GP2XSimBlit {
    bool bRotate;
    uint32_t ulDstOffset, ulDstStride;  // video-memory offset; stride in pixels
    uint32_t ulSrcOffset, ulSrcStride;
    uint16_t usWidth, usHeight;
    uint32_t ulFlags;  // blit: flags of MOX_HwBitBlt; rotation: mode
    uint16_t usTransparentColor, usMonoBackColor, usMonoForeColor;
};
const std::vector<MOX_GP2XSimBlit>& MOX_GP2XSim_Blits();

#endif  // MOX_GP2XSIM_H
