// Fuzz target: the handheld's closed-caption queue on the simulated console, with arbitrary
// channels, commands, styles and text, and sends in between. Every call answers with one
// of its documented results, every byte the encoder receives has odd parity, and the
// queue always drains within one ring's worth of sends.
//
// Input: operations until the end, each u8 kind (mod 5) and its arguments:
//   0 channel: i8;  1 command: u16;  2 style: u8 fore, u8 back;
//   3 text: u8 length, that many bytes (printed through "%s");  4 send one pair.
#include <cstdint>

#include "fuzz_gp2x.h"
#include "fuzz_input.h"
#include "mox_gp2xSim.h"
#include "mox_lowLevel.h"
#include "mox_lowLevelGP2X_internal.h"

namespace {
bool OddParity(uint8_t b) { return __builtin_popcount(b) & 1; }

// One field later the caption register is free again.
int SendOne() {
    MOX_GP2XSim_Advance(20000);
    return MOX_CC_OutputToTV();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    MOX_GP2XSimConfig config;
    config.nOutput = MOX_SIM_NTSC;
    FuzzStartHandheldLibrary(config);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
    MOX_GP2X_CaptionReset();
    MOX_GP2XSim_ClearLogs();
    FuzzInput in{pData, nSize};
    while (!in.Empty()) {
        int nResult = MOX_OK;
        switch (in.Get<uint8_t>() % 5) {
            case 0: {
                const int nChannel = in.Get<int8_t>();
                nResult = MOX_CC_SetChannel(nChannel);
                if ((nResult == MOX_OK) != (nChannel >= 1 && nChannel <= 4))
                    FuzzFail("channel accepted or refused wrongly");
                break;
            }
            case 1: {
                const uint16_t usCommand = in.Get<uint16_t>();
                nResult = MOX_CC_SetCommand(usCommand);
                if ((nResult == MOX_ERR_FAILED) != (usCommand > 9))
                    FuzzFail("command accepted or refused wrongly");
                break;
            }
            case 2: {
                const uint8_t ucFore = in.Get<uint8_t>(), ucBack = in.Get<uint8_t>();
                nResult = MOX_CC_SetColor(ucFore, ucBack);
                break;
            }
            case 3: {
                char szText[256];
                in.Text(szText);
                nResult = MOX_CC_printf("%s", szText);
                break;
            }
            default:
                nResult = SendOne();
                if (nResult != MOX_OK) FuzzFail("a send failed");
                break;
        }
        if (nResult != MOX_OK && nResult != MOX_ERR_FAILED && nResult != MOX_CC_QUEUE_FULL)
            FuzzFail("unknown result");
    }
    // Everything queued goes out within one ring's worth of sends, then nothing more.
    for (int i = 0; i < 256; ++i)
        if (SendOne() != MOX_OK) FuzzFail("a send failed");
    const size_t nSent = MOX_GP2XSim_Captions().size();
    if (SendOne() != MOX_OK || MOX_GP2XSim_Captions().size() != nSent)
        FuzzFail("the queue did not drain");
    for (uint16_t usPair : MOX_GP2XSim_Captions())
        if (!OddParity(uint8_t(usPair >> 8)) || !OddParity(uint8_t(usPair)))
            FuzzFail("a byte without odd parity reached the encoder");
    return 0;
}
