// Handheld backend: line-21 closed captions (CEA-608). Commands, style changes and text
// become byte pairs (odd parity in bit 7 of each byte) in a ring, sent to the TV encoder
// one pair per call.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "mox_cx25874.h"
#include "mox_lowLevel.h"
#include "mox_lowLevelGP2X_internal.h"

namespace {
// Codes of data channel 1 (channels 1 and 3); data channel 2 is derived from them.
constexpr uint8_t kCommandSecond[10] = {0x20, 0x29, 0x25, 0x26, 0xA7,
                                        0x2A, 0xAB, 0x2C, 0xAE, 0x2F};
constexpr uint8_t kCommandFirst[4] = {0x94, 0x1C, 0x15, 0x9D};  // by channel 1..4
constexpr uint16_t kForeground[16] = {
    0x97AE, 0x9120, 0x91A8, 0x9126, 0x91A2, 0x912C, 0x91A4, 0x912A,
    0x972F, 0x91A1, 0x9129, 0x91A7, 0x9123, 0x91AD, 0x9125, 0x91AB,
};
constexpr uint16_t kBackground[16] = {
    0x10AE, 0x1020, 0x10A8, 0x1026, 0x10A2, 0x102C, 0x10A4, 0x102A,
    0x102F, 0x10A1, 0x1029, 0x10A7, 0x1023, 0x10AD, 0x1025, 0x10AB,
};
constexpr uint16_t kTransparentBackground = 0x97AD;
constexpr uint16_t kItalics = 0x91AE, kItalicsUnderlined = 0x912F;
constexpr uint16_t kFlashOn[4] = {0x94A8, 0x1CA8, 0x15A8, 0x9DA8};  // by channel 1..4
// Characters 7..10 (delete to end of row, backspace, tab offset 1, carriage return).
constexpr uint16_t kControl[4][4] = {
    {0x94A4, 0x1CA4, 0x15A4, 0x9DA4},
    {0x94A1, 0x1CA1, 0x15A1, 0x9DA1},
    {0x97A1, 0x1FA1, 0x97A1, 0x1FA1},
    {0x94AD, 0x1CAD, 0x15AD, 0x9DAD},
};
// Characters 11..188: below 0x100 a standard character, else a special or extended pair.
constexpr uint16_t kCharacters[178] = {
    0x97A2, 0x9723, 0x9137, 0x1334, 0x92AD, 0x91B9, 0x9226, 0x9229,
    0x92A7, 0x92AB, 0x922C, 0x92AE, 0x922F, 0x923E, 0x92BF, 0x1337,
    0x922A, 0x13BC, 0x133D, 0x133E, 0x13BF, 0x0020, 0x00A1, 0x00A2,
    0x0023, 0x00A4, 0x0025, 0x0026, 0x00A7, 0x00A8, 0x0029, 0x92A8,
    0x00AB, 0x002C, 0x00AD, 0x00AE, 0x002F, 0x00B0, 0x0031, 0x0032,
    0x00B3, 0x0034, 0x00B5, 0x00B6, 0x0037, 0x0038, 0x00B9, 0x00BA,
    0x003B, 0x00BC, 0x003D, 0x003E, 0x00BF, 0x0040, 0x00C1, 0x00C2,
    0x0043, 0x00C4, 0x0045, 0x0046, 0x00C7, 0x00C8, 0x0049, 0x004A,
    0x00CB, 0x004C, 0x00CD, 0x00CE, 0x004F, 0x00D0, 0x0051, 0x0052,
    0x00D3, 0x0054, 0x00D5, 0x00D6, 0x0057, 0x0058, 0x00D9, 0x00DA,
    0x005B, 0x13AB, 0x005D, 0x132C, 0x13AD, 0x007C, 0x0061, 0x0062,
    0x00E3, 0x0064, 0x00E5, 0x00E6, 0x0067, 0x0068, 0x00E9, 0x00EA,
    0x006B, 0x00EC, 0x006D, 0x006E, 0x00EF, 0x0070, 0x00F1, 0x00F2,
    0x0073, 0x00F4, 0x0075, 0x0076, 0x00F7, 0x00F8, 0x0079, 0x007A,
    0x1329, 0x13AE, 0x132A, 0x132F, 0x007F, 0x002A, 0x00DC, 0x005E,
    0x00DF, 0x00E0, 0x913B, 0x91BC, 0x913D, 0x913E, 0x91BF, 0x1331,
    0x92B6, 0x92B9, 0x13B3, 0x9225, 0x00FB, 0x9220, 0x92A1, 0x13A2,
    0x92A2, 0x9223, 0x9231, 0x9234, 0x9237, 0x92BA, 0x923D, 0x13B0,
    0x92B5, 0x9238, 0x1332, 0x92A4, 0x9232, 0x13A1, 0x13A8, 0x00FE,
    0x9138, 0x13A4, 0x1326, 0x92BC, 0x91BA, 0x1320, 0x13A7, 0x00FD,
    0x92B0, 0x1323, 0x1325, 0x923B, 0x92B3, 0x13B9, 0x133B, 0x1338,
    0x13BA, 0x91B0, 0x9131, 0x9132, 0x91B3, 0x9134, 0x13B6, 0x91B5,
    0x91B6, 0x13B5,
};

constexpr int kQueueSize = 256;
uint16_t s_usQueue[kQueueSize];
uint8_t s_ucWrite = 0, s_ucRead = 0;
bool s_bHalfPair = false;  // the entry at the write index holds only its first byte
int s_nChannel = 1;
uint8_t s_ucLastFore = 0, s_ucLastBack = 0;

uint8_t OddParity(uint8_t b) {
    uint8_t ucOnes = 0;
    for (int i = 0; i < 7; ++i) ucOnes ^= (b >> i) & 1;
    return uint8_t((b & 0x7F) | (ucOnes ? 0 : 0x80));
}

// A two-byte code of data channel 1 as the current channel sends it: channels 2 and 4
// move the first byte from 0x10..0x17 to 0x18..0x1F.
uint16_t ForChannel(uint16_t usCode) {
    const uint8_t ucFirst = uint8_t(usCode >> 8) & 0x7F;
    const bool bDataChannel2 = s_nChannel == 2 || s_nChannel == 4;
    if (usCode < 0x100 || !bDataChannel2 || ucFirst < 0x10 || ucFirst > 0x17) return usCode;
    return uint16_t(OddParity(uint8_t(ucFirst | 0x08)) << 8 | (usCode & 0xFF));
}

// Entries that can still be queued: one stays empty so that a full ring never looks
// empty, and an open half pair already holds one.
int FreeEntries() {
    return kQueueSize - 1 - uint8_t(s_ucWrite - s_ucRead) - (s_bHalfPair ? 1 : 0);
}

void CloseHalfPair() {
    if (!s_bHalfPair) return;
    s_usQueue[s_ucWrite++] |= 0x80;
    s_bHalfPair = false;
}

void QueuePair(uint16_t usPair) {
    CloseHalfPair();
    s_usQueue[s_ucWrite++] = usPair;
}

void QueueByte(uint8_t ucByte) {
    if (!s_bHalfPair) {
        s_usQueue[s_ucWrite] = uint16_t(ucByte << 8);
        s_bHalfPair = true;
    } else {
        s_usQueue[s_ucWrite++] |= ucByte;
        s_bHalfPair = false;
    }
}

uint16_t CharacterCode(unsigned char c) {
    if (c <= 10) return kControl[c - 7][s_nChannel - 1];
    return ForChannel(kCharacters[c - 11]);
}
}  // namespace

void MOX_GP2X_CaptionReset() {
    s_ucWrite = s_ucRead = 0;
    s_bHalfPair = false;
    s_nChannel = 1;
    s_ucLastFore = s_ucLastBack = 0;
}

int MOX_CC_SetChannel(int nChannel) {
    if (nChannel < 1 || nChannel > 4) return MOX_ERR_FAILED;
    s_nChannel = nChannel;
    return MOX_OK;
}

int MOX_CC_SetCommand(uint16_t usCommand) {
    if (usCommand > 9) return MOX_ERR_FAILED;
    if (FreeEntries() < 1) return MOX_CC_QUEUE_FULL;
    QueuePair(uint16_t(kCommandFirst[s_nChannel - 1] << 8 | kCommandSecond[usCommand]));
    return MOX_OK;
}

int MOX_CC_SetPosition() { return MOX_OK; }

int MOX_CC_SetColor(uint8_t ucForeStyle, uint8_t ucBackStyle) {
    if (ucForeStyle == s_ucLastFore && ucBackStyle == s_ucLastBack) return MOX_OK;
    uint16_t usCodes[4];
    int n = 0;
    if (ucBackStyle != s_ucLastBack)
        usCodes[n++] = ForChannel(ucBackStyle & 0x10 ? kTransparentBackground
                                                     : kBackground[ucBackStyle & 0x0F]);
    const bool bForeChanges = ucForeStyle != s_ucLastFore;
    // Adding only flashing to the last style needs no new colour.
    if (bForeChanges && ucForeStyle != (s_ucLastFore | 0x80)) {
        if (!(ucForeStyle == 0x40 && s_ucLastFore == 0))
            usCodes[n++] = ForChannel(kForeground[(ucForeStyle & 0x20 ? 8 : 0) | (ucForeStyle & 7)]);
        if (ucForeStyle & 0x40)
            usCodes[n++] = ForChannel(ucForeStyle & 0x20 ? kItalicsUnderlined : kItalics);
    }
    if (bForeChanges && (ucForeStyle & 0x80)) usCodes[n++] = kFlashOn[s_nChannel - 1];
    // All or nothing, so the remembered styles always match what was queued.
    if (FreeEntries() < n) return MOX_CC_QUEUE_FULL;
    CloseHalfPair();
    for (int i = 0; i < n; ++i) QueuePair(usCodes[i]);
    s_ucLastBack = ucBackStyle;
    s_ucLastFore = ucForeStyle;
    return MOX_OK;
}

int MOX_CC_printf(const char* szFormat, ...) {
    if (!szFormat) return MOX_ERR_FAILED;
    char szText[256];
    va_list args;
    va_start(args, szFormat);
    const int nFormatted = std::vsnprintf(szText, sizeof szText, szFormat, args);
    va_end(args);
    if (nFormatted < 0) return MOX_ERR_FAILED;
    const int nLength = int(std::strlen(szText));
    // Every character takes at most one entry (a one-byte character half of one).
    if (nLength > FreeEntries()) return MOX_CC_QUEUE_FULL;
    for (int i = 0; i < nLength; ++i) {
        const unsigned char c = static_cast<unsigned char>(szText[i]);
        if (c < 7 || c > 188) continue;
        const uint16_t usCode = CharacterCode(c);
        if (usCode < 0x100) {
            QueueByte(uint8_t(usCode));
        } else {
            QueuePair(usCode);
        }
    }
    return MOX_OK;
}

int MOX_CC_OutputToTV() {
    if (s_ucRead == s_ucWrite && !s_bHalfPair) return MOX_OK;
    if (MOX_GP2X_WaitCaptionFree() != MOX_OK) return MOX_ERR_FAILED;
    if (s_ucRead == s_ucWrite) CloseHalfPair();
    const uint16_t usPair = s_usQueue[s_ucRead];
    // The pair leaves the queue only once the encoder has it.
    if (MOX_OutCX25874(cx25874::kRegCaptionHigh, uint8_t(usPair >> 8)) != MOX_OK ||
        MOX_OutCX25874(cx25874::kRegCaptionLow, uint8_t(usPair)) != MOX_OK)
        return MOX_ERR_FAILED;
    ++s_ucRead;
    return MOX_OK;
}
