// Handheld backend: the CX25874 TV encoder over an I2C bus clocked by the program on two
// pins of GPIO port B, and the waits on the encoder's status registers.
#include <initializer_list>

#include "mox_cx25874.h"
#include "mox_lowLevel.h"
#include "mox_lowLevelGP2X_internal.h"

using namespace mmsp2;

namespace {
constexpr uint32_t kGpioBDir = kGpioBLowModes;
constexpr uint32_t kGpioBOut = GpioOut(kPortB);
constexpr uint32_t kGpioBIn = GpioIn(kPortB);
using cx25874::kAddressRead;
using cx25874::kAddressWrite;
// A missing or hung encoder must not hang the program: status waits give up after this.
constexpr uint32_t kEncoderWaitMs = 300;

// One bus delay unit.
void Delay(int nUnits = 1) {
    for (volatile int i = 0; i < 200 * nUnits; i = i + 1) {}
}

void Data(bool bHigh) { GP2X_RegPutBits(kGpioBOut, kGpioBData, bHigh); }
void Clock(bool bHigh) { GP2X_RegPutBits(kGpioBOut, kGpioBClock, bHigh); }
void DataOutput(bool bOutput) {
    const uint16_t usMode = bOutput ? kDataPinOutput : 0;
    GP2X_SetReg(kGpioBDir, uint16_t((GP2X_Reg(kGpioBDir) & ~kDataPinMode) | usMode));
}
void PinsToInputs() {
    GP2X_SetReg(kGpioBDir, uint16_t(GP2X_Reg(kGpioBDir) & ~(kDataPinMode | kClockPinMode)));
}
bool DataLine() { return GP2X_Reg(kGpioBIn) & kGpioBData; }

// From clock and data low: a clock pulse ending in a stop condition, then a start.
void StopThenStart() {
    Delay();
    Clock(true);
    Delay();
    Data(true);  // stop
    Delay(3);
    Data(false);  // start
    Delay();
    Clock(false);
}

// Releases a bus left in any state with a stop condition, then starts a transfer.
void Begin() {
    Data(true);
    Clock(true);
    GP2X_SetReg(kGpioBDir, uint16_t((GP2X_Reg(kGpioBDir) & ~(kDataPinMode | kClockPinMode)) |
                                     kDataPinOutput | kClockPinOutput));
    Delay();
    Clock(false);
    Data(false);
    StopThenStart();
}

void SendByte(uint8_t b) {
    for (int nBit = 7; nBit >= 0; --nBit) {
        Data((b >> nBit) & 1);
        Delay();
        Clock(true);
        Delay();
        Clock(false);
    }
}

// The encoder's acknowledge: it holds the data line low during the ninth clock.
bool Acknowledged() {
    DataOutput(false);
    Delay();
    Clock(true);
    if (DataLine()) return false;
    Delay();
    Clock(false);
    DataOutput(true);
    return true;
}

void StopAndRelease() {
    Clock(false);
    Data(false);
    Delay();
    Clock(true);
    Delay();
    Data(true);  // stop
    PinsToInputs();
}

// No acknowledge: take the data pin back, send a stop and release the bus.
int Fail() {
    Clock(false);
    DataOutput(true);
    StopAndRelease();
    return MOX_ERR_FAILED;
}

void RepeatedStart() {
    Clock(false);
    Data(false);
    DataOutput(true);
    StopThenStart();
}
}  // namespace

int MOX_OutCX25874(uint8_t ucRegister, uint8_t ucValue) {
    if (!g_pGP2X_REGS) return MOX_ERR_FAILED;
    Begin();
    for (uint8_t b : {kAddressWrite, ucRegister, ucValue}) {
        SendByte(b);
        if (!Acknowledged()) return Fail();
    }
    StopAndRelease();
    return MOX_OK;
}

int MOX_InCX25874(uint8_t ucRegister, uint8_t* pucValue) {
    if (!g_pGP2X_REGS) return MOX_ERR_FAILED;
    Begin();
    for (uint8_t b : {kAddressWrite, ucRegister}) {
        SendByte(b);
        if (!Acknowledged()) return Fail();
    }
    RepeatedStart();
    SendByte(kAddressRead);
    if (!Acknowledged()) return Fail();
    uint8_t v = 0;
    for (int nBit = 0; nBit < 8; ++nBit) {
        Delay();
        Clock(true);
        v = uint8_t(v << 1 | (DataLine() ? 1 : 0));
        Delay();
        Clock(false);
    }
    // Not acknowledged: the last byte wanted. The next transfer's stop releases the bus.
    Data(true);
    Delay();
    Clock(true);
    Delay();
    Clock(false);
    Data(false);
    *pucValue = v;
    return MOX_OK;
}

int MOX_GP2X_WaitEncoder(uint8_t ucRegister, uint8_t ucMask, bool bSet) {
    const uint32_t ulStart = MOX_GP2X_Now();
    for (;;) {
        uint8_t v = 0;
        if (MOX_InCX25874(ucRegister, &v) != MOX_OK) return MOX_ERR_FAILED;
        if (bool(v & ucMask) == bSet) return MOX_OK;
        if (MOX_GP2X_Now() - ulStart > kEncoderWaitMs) return MOX_ERR_FAILED;
    }
}

int MOX_GP2X_WaitCaptionFree() {
    return MOX_GP2X_WaitEncoder(cx25874::kRegStatus, cx25874::kStatusCaptionBusy, false);
}

int MOX_WriteCloseCaption(uint16_t usData) {
    if (MOX_GP2X_WaitCaptionFree() != MOX_OK) return MOX_ERR_FAILED;
    if (MOX_OutCX25874(0xC0, uint8_t(usData >> 8)) != MOX_OK) return MOX_ERR_FAILED;
    return MOX_OutCX25874(0xC2, uint8_t(usData));
}

int MOX_GetCurrentTVFieldOutput(uint32_t* pulField) {
    uint32_t ulMode = 0;
    int nDepth = 0;
    MOX_GetDisplayMode(&ulMode, &nDepth);
    if (MOX_IsLCDMode(ulMode)) return MOX_ERR_NOT_AVAILABLE;
    uint8_t v = 0;
    if (MOX_InCX25874(0x06, &v) != MOX_OK) return MOX_ERR_FAILED;
    *pulField = (v >> 1) & 1;
    return MOX_OK;
}
