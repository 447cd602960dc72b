// A CX25874 TV encoder on GPIO port B's bit-banged I2C pins: it follows the two lines edge
// by edge, acknowledges its address (0x8A write, 0x8B read), stores the registers it is
// sent and answers reads; register 6 reports the field being sent and register 2 whether
// the caption register is free.
#include "mox_cx25874.h"
#include "mox_gp2xSim_internal.h"

using namespace mmsp2;

namespace {
using namespace cx25874;

enum class Mode { Idle, Receive, Transmit };

struct Encoder {
    uint8_t regs[256];
    bool bStuck;
    uint64_t ullCaptionFreeUs;  // the caption register is busy until then
    // Bus
    bool bScl, bSdaMaster;  // line levels the master produces (released pins read high)
    bool bDriveLow;         // the encoder pulls the data line low
    Mode mode;
    bool bAddressPhase, bHavePointer, bToTransmit, bMasterAck;
    int nBit;  // clock pulses seen in the current nine-pulse frame
    uint8_t ucShift, ucPointer;
    std::vector<MOX_GP2XSimBusEvent> log;
    std::vector<MOX_GP2XSimEncoderWrite> writes;
    std::vector<uint16_t> captions;
};
Encoder s_enc;

bool Sda() { return s_enc.bSdaMaster && !s_enc.bDriveLow; }

uint8_t ReadRegister(uint8_t r) {
    if (r == kRegField) {
        if (s_enc.bStuck) return s_enc.regs[r] & 0xF0;
        const int nField = SimClock_Field();
        return uint8_t((s_enc.regs[r] & 0xF0) | nField << 1 | (SimClock_TvBlank() ? 1 : 0));
    }
    if (r == kRegStatus) {
        const bool bBusy = s_enc.bStuck || SimClock_Now() < s_enc.ullCaptionFreeUs;
        return uint8_t((s_enc.regs[r] & ~kStatusCaptionBusy) | (bBusy ? kStatusCaptionBusy : 0));
    }
    return s_enc.regs[r];
}

void WriteRegister(uint8_t r, uint8_t v) {
    s_enc.regs[r] = v;
    s_enc.writes.push_back({r, v});
    if (r == kRegCaptionLow) {
        s_enc.captions.push_back(uint16_t(s_enc.regs[kRegCaptionHigh] << 8 | v));
        s_enc.ullCaptionFreeUs = SimClock_NextFrameUs();
    }
}

// A whole byte arrived from the master; true when the encoder acknowledges it.
bool TakeByte(uint8_t b) {
    bool bAck = true;
    if (s_enc.bAddressPhase) {
        bAck = g_sim.config.bEncoderPresent && (b == kAddressWrite || b == kAddressRead);
        s_enc.bToTransmit = b == kAddressRead;
        s_enc.bAddressPhase = false;
    } else if (!s_enc.bHavePointer) {
        s_enc.ucPointer = b;
        s_enc.bHavePointer = true;
    } else {
        WriteRegister(s_enc.ucPointer++, b);
    }
    s_enc.log.push_back({'W', b, bAck});
    return bAck;
}

void LoadTransmitBit() {
    s_enc.bDriveLow = !(s_enc.ucShift & (0x80 >> s_enc.nBit));
}

void ClockRise() {
    if (s_enc.mode == Mode::Receive) {
        if (s_enc.nBit < 8) s_enc.ucShift = uint8_t(s_enc.ucShift << 1 | (Sda() ? 1 : 0));
        ++s_enc.nBit;
    } else if (s_enc.mode == Mode::Transmit) {
        if (s_enc.nBit == 8) {
            s_enc.bMasterAck = !Sda();
            s_enc.log.push_back({'R', s_enc.ucShift, s_enc.bMasterAck});
        }
        ++s_enc.nBit;
    }
}

void ClockFall() {
    if (s_enc.mode == Mode::Receive) {
        if (s_enc.nBit == 8) {
            if (TakeByte(s_enc.ucShift)) {
                s_enc.bDriveLow = true;
            } else {
                s_enc.mode = Mode::Idle;
            }
        } else if (s_enc.nBit == 9) {
            s_enc.bDriveLow = false;
            s_enc.nBit = 0;
            s_enc.ucShift = 0;
            if (s_enc.bToTransmit) {
                s_enc.mode = Mode::Transmit;
                s_enc.ucShift = ReadRegister(s_enc.ucPointer);
                LoadTransmitBit();
            }
        }
    } else if (s_enc.mode == Mode::Transmit) {
        if (s_enc.nBit < 8) {
            LoadTransmitBit();
        } else if (s_enc.nBit == 8) {
            s_enc.bDriveLow = false;  // the master answers
        } else if (s_enc.bMasterAck) {
            s_enc.nBit = 0;
            s_enc.ucShift = ReadRegister(++s_enc.ucPointer);
            LoadTransmitBit();
        } else {
            s_enc.mode = Mode::Idle;
        }
    }
}

void Start() {
    s_enc.log.push_back({'S', 0, false});
    s_enc.mode = Mode::Receive;
    s_enc.bAddressPhase = true;
    s_enc.bHavePointer = false;
    s_enc.bToTransmit = false;
    s_enc.bDriveLow = false;
    s_enc.nBit = 0;
    s_enc.ucShift = 0;
}

void Stop() {
    s_enc.log.push_back({'P', 0, false});
    s_enc.mode = Mode::Idle;
    s_enc.bDriveLow = false;
}
}  // namespace

void SimEncoder_Reset() {
    s_enc = Encoder{};
    s_enc.bScl = true;
    s_enc.bSdaMaster = true;
}

void SimEncoder_PinsChanged() {
    const uint16_t usDir = g_sim.regs[kGpioBLowModes / 2];
    const uint16_t usOut = g_sim.regs[GpioOut(kPortB) / 2];
    // A pin that is not an output is released and pulled up.
    const bool bScl = (usDir & kClockPinMode) != kClockPinOutput || (usOut & kGpioBClock);
    const bool bSdaMaster = (usDir & kDataPinMode) != kDataPinOutput || (usOut & kGpioBData);
    if (bScl != s_enc.bScl) {
        s_enc.bScl = bScl;
        if (bScl) {
            ClockRise();
        } else {
            ClockFall();
        }
    }
    if (bSdaMaster != s_enc.bSdaMaster) {
        const bool bBefore = Sda();
        s_enc.bSdaMaster = bSdaMaster;
        const bool bAfter = Sda();
        // Data changing while the clock is high frames a transfer.
        if (s_enc.bScl && bBefore != bAfter) {
            if (bAfter) {
                Stop();
            } else {
                Start();
            }
        }
    }
}

bool SimEncoder_DataLine() { return Sda(); }

const std::vector<MOX_GP2XSimBusEvent>& MOX_GP2XSim_BusLog() { return s_enc.log; }
const std::vector<MOX_GP2XSimEncoderWrite>& MOX_GP2XSim_EncoderWrites() { return s_enc.writes; }
const std::vector<uint16_t>& MOX_GP2XSim_Captions() { return s_enc.captions; }

void MOX_GP2XSim_ClearLogs() {
    s_enc.log.clear();
    s_enc.writes.clear();
    s_enc.captions.clear();
    g_sim.blits.clear();
}

uint8_t MOX_GP2XSim_EncoderReg(uint8_t ucRegister) { return s_enc.regs[ucRegister]; }
void MOX_GP2XSim_SetEncoderReg(uint8_t ucRegister, uint8_t ucValue) {
    s_enc.regs[ucRegister] = ucValue;
}
void MOX_GP2XSim_SetEncoderStuck(bool bStuck) { s_enc.bStuck = bStuck; }
