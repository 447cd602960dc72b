// The second core's program. Every division is the 17-step shift-subtract loop and every
// sine a table lookup; nothing here calls a library or allocates.
#include "main940t.h"

#include "show_sheet.h"
#include "spriteCopy.h"

uintptr_t g_ul940DualCoreBase = MOX_DUALCORE_940_BASE;
uintptr_t g_ul940VideoBase = 0x800000;
uint32_t g_ul940StopRequested = 0;

#ifndef MOX_DUALCORE_TWO_CPUS
void MOX_Arm940T_SetMemory(uintptr_t ulDualCoreBase, uintptr_t ulVideoBase) {
    g_ul940DualCoreBase = ulDualCoreBase;
    g_ul940VideoBase = ulVideoBase;
}

void MOX_Arm940T_RequestStop(uint32_t ulStop) {
    __atomic_store_n(&g_ul940StopRequested, ulStop, __ATOMIC_RELAXED);
}
#endif

namespace {
volatile MOX_OSDSpriteJob* Job() {
    return reinterpret_cast<volatile MOX_OSDSpriteJob*>(g_ul940DualCoreBase +
                                                        MOX_DUALCORE_JOB_OFFSET);
}

const int32_t* Table(uint32_t ulOffset) {
    return reinterpret_cast<const int32_t*>(g_ul940DualCoreBase + ulOffset);
}

// Another thread may set the flag where this runs as one (a plain atomic load); the
// ARMv4T has no atomic instructions, and there nothing sets it.
bool StopRequested() {
#if __GCC_ATOMIC_INT_LOCK_FREE == 2
    return __atomic_load_n(&g_ul940StopRequested, __ATOMIC_RELAXED) != 0;
#else
    return *static_cast<volatile uint32_t*>(&g_ul940StopRequested) != 0;
#endif
}

uint32_t Magnitude(int n) { return n < 0 ? 0u - uint32_t(n) : uint32_t(n); }

// Seventeen shift-subtract steps on magnitudes. Comparing the shifted remainder with the
// divisor (rather than the shifted divisor with the remainder) never overflows, so large
// divisors divide correctly too. Leaves what remains of ulN in *pulRem.
uint32_t ShiftSubtract(uint32_t ulN, uint32_t ulD, uint32_t* pulRem) {
    uint32_t ulQ = 0;
    for (int k = 16; k >= 0; --k) {
        if ((ulN >> k) >= ulD) {
            ulN -= ulD << k;
            ulQ |= 1u << k;
        }
    }
    *pulRem = ulN;
    return ulQ;
}

int Quotient(int n, int d) {
    if (d == 0) return 0x7FFFFFFF;
    uint32_t ulRem;
    const uint32_t ulQ = ShiftSubtract(Magnitude(n), Magnitude(d), &ulRem);
    return (n < 0) != (d < 0) ? -int(ulQ) : int(ulQ);
}

uint32_t Remainder(uint32_t ulN, uint32_t ulD) {
    uint32_t ulRem;
    ShiftSubtract(ulN, ulD, &ulRem);
    return ulRem;
}

// Table entry of angle / period of a turn (angle << 12 taken in 32 bits).
int TableIndex(uint32_t ulAngle, int nPeriod) {
    return Quotient(int32_t(ulAngle << 12), nPeriod) & 4095;
}

// (entry * ulScale) >> 16 with the product in 32 bits and the shift arithmetic.
int Scaled(int32_t nEntry, uint32_t ulScale) {
    return int32_t(uint32_t(nEntry) * ulScale) >> 16;
}

int TableLookup(uint32_t ulTable, int nAmp, int nAngle, int nPeriod) {
    const int32_t nEntry = Table(ulTable)[TableIndex(uint32_t(nAngle), nPeriod)];
    return int32_t(uint32_t(Scaled(nEntry, 2u * uint32_t(nAmp))) - uint32_t(nAmp));
}
}  // namespace

int Div940(int n, int d) { return Quotient(n, d); }

int Mod940(int n, int d) {
    if (d == 0) return 0x7FFFFFFF;
    return int(Remainder(Magnitude(n), Magnitude(d)));
}

int Rand940() {
    volatile MOX_OSDSpriteJob* pJob = Job();
    const uint32_t ulSeed = pJob->ulSeed * 1173u;
    pJob->ulSeed = ulSeed;
    return int(Remainder(ulSeed, 65535));
}

int _intsin940(int amp, int angle, int period) {
    return TableLookup(MOX_DUALCORE_SIN_OFFSET, amp, angle, period);
}

int _intcos940(int amp, int angle, int period) {
    return TableLookup(MOX_DUALCORE_COS_OFFSET, amp, angle, period);
}

void Draw940Sprite8(uint8_t* pDst, int nDstW, int nDstH, int x, int y, const uint8_t* pSrc,
                    int nSrcW, int nSrcH, int bKeyed, uint8_t ucKey) {
    sprite_copy::CopySprite8(pDst, nDstW, nDstH, x, y, pSrc, nSrcW, nSrcH, bKeyed, ucKey);
}

void Draw940SpriteW8(uint16_t* pDst, int nDstW, int nDstH, int x, int y,
                     const uint8_t* pSrc, int nSrcW, int nSrcH, int bKeyed, uint8_t ucKey) {
    sprite_copy::CopySprite8(pDst, nDstW, nDstH, x, y, pSrc, nSrcW, nSrcH, bKeyed, ucKey);
}

void Draw940_OSDSprites() {
    volatile MOX_OSDSpriteJob* pJob = Job();
    const uint32_t ulDstW = pJob->ulDstWidth, ulDstH = pJob->ulDstHeight;
    const uint32_t ulSprW = pJob->ulSpriteWidth, ulSprH = pJob->ulSpriteHeight;
    const int32_t nPhase = pJob->ulPhase;
    const uint32_t ulWide = pJob->ulWide != 0 ? 1 : 0;
    const uint32_t ulBuffer = pJob->ulDstBuffer;
    const uint32_t ulOffset = DEMO_VM_SPRITE_BUFFER[ulBuffer < 2 ? ulBuffer : 2];

    // The job block is the producer's word: refuse one that reaches past either block.
    const uint64_t ullPixels = uint64_t(ulDstW) * ulDstH;
    const uint64_t ullDstBytes = ullPixels << ulWide;
    if (ulOffset + MOX_OSD_SPRITE_PIXELS + (ullDstBytes < 4 ? 4 : ullDstBytes) >
        MOX_VIDEO_MEM_SIZE)
        return;
    const uint64_t ullFrameBytes = uint64_t(ulSprW) * ulSprH;
    if (MOX_DUALCORE_SPRITE_OFFSET + MOX_OSD_SPRITE_FRAMES * ullFrameBytes >
        MOX_DUALCORE_MEM_SIZE)
        return;

    uint8_t* pDst = reinterpret_cast<uint8_t*>(g_ul940VideoBase + ulOffset +
                                               MOX_OSD_SPRITE_PIXELS);
    const uint32_t ulFrame = Remainder(Magnitude(Quotient(nPhase, 120)), MOX_OSD_SPRITE_FRAMES);
    const uint8_t* pSrc = reinterpret_cast<const uint8_t*>(
        g_ul940DualCoreBase + MOX_DUALCORE_SPRITE_OFFSET + ulFrame * uint32_t(ullFrameBytes));

    // Whole 32-bit words, at least one.
    uint32_t* pulClear = reinterpret_cast<uint32_t*>(pDst);
    uint32_t ulWords = uint32_t(ullDstBytes >> 2);
    if (ulWords == 0) ulWords = 1;
    for (uint32_t n = 0; n < ulWords; ++n) pulClear[n] = 0;

    const int32_t* pnCos = Table(MOX_DUALCORE_COS_OFFSET);
    const int32_t* pnSin = Table(MOX_DUALCORE_SIN_OFFSET);
    for (uint32_t i = 0; i < pJob->ulSpriteCount && !StopRequested(); ++i) {
        const int x = Scaled(pnCos[TableIndex(uint32_t(nPhase) + 200u * i, 11000)], 400) - 40;
        const int y = Scaled(pnSin[TableIndex(uint32_t(nPhase) + 500u * i, 12500)], 280) - 40;
        if (ulWide)
            Draw940SpriteW8(reinterpret_cast<uint16_t*>(pDst), int(ulDstW), int(ulDstH), x, y,
                            pSrc, int(ulSprW), int(ulSprH), 1, 0);
        else
            Draw940Sprite8(pDst, int(ulDstW), int(ulDstH), x, y, pSrc, int(ulSprW),
                           int(ulSprH), 1, 0);
    }
}

namespace {
#ifdef MOX_DUALCORE_TWO_CPUS
// The second CPU's data cache holds video memory write-back: write every dirty line back
// (4 segments of 64 lines) and drain the write buffer, so that the main CPU and the
// display controller see the pixels before ulDone and the counters report the job done.
void PublishPixels() {
    for (uint32_t ulSegment = 0; ulSegment < 4; ++ulSegment)
        for (uint32_t ulIndex = 0; ulIndex < 64; ++ulIndex)
            __asm__ __volatile__("mcr p15, 0, %0, c7, c10, 2"
                                 : : "r"((ulIndex << 26) | (ulSegment << 4)) : "memory");
    __asm__ __volatile__("mcr p15, 0, %0, c7, c10, 4" : : "r"(0) : "memory");
}
#else
// One address space: the pixels are as visible as the counters.
void PublishPixels() {}
#endif
}  // namespace

void MOX_Arm940T_Main(const void* pCmd) {
    if (!pCmd) {
        Draw940_OSDSprites();
        PublishPixels();
    }
    Job()->ulDone = 1;
}

#ifdef MOX_DUALCORE_TWO_CPUS
void MOX_Arm940T_Serve() {
    MOX_DualCoreServe(
        reinterpret_cast<MOX_DualCoreItemHdr*>(g_ul940DualCoreBase + MOX_DUALCORE_HDR_OFFSET),
        [](uint32_t) { return true; }, MOX_Arm940T_Main);
}
#endif
