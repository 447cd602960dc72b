// Fuzz target: the blitter and the rotation engine on arbitrary parameters, one operation
// after another over the same video memory. Nothing may be read or written outside video
// memory, an accepted operation must be one the interface accepts, and a refused one must
// leave video memory as it was.
//
// Input: operations until the end, each u8 kind (bit 0: rotation), then for a blit
//   u32 destination, u32 destination stride, u16 width, u16 height, u32 source,
//   u32 source stride, u32 flags, u16 transparent colour, u16 mono back, u16 mono fore;
//   for a rotation u32 destination, u32 destination stride, u16 width, u16 height,
//   u32 source, u32 source stride, u32 mode.
// Operations of more than 2^22 pixels are skipped: legal (a stride of 0 repeats a row) but
// too slow for fuzzing.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz_input.h"
#include "mox_blitter.h"
#include "mox_lowLevel.h"

namespace {
uint8_t* s_pMem = nullptr;
uint8_t aSaved[1 << 20];  // the start of the destination before an operation

// A refused operation may write nothing; a faulty one would write into its destination
// rectangle first. Its first bytes are kept for the comparison.
uint32_t SaveDestination(uint32_t ulDst, uint32_t ulDstStride, uint16_t usW, uint16_t usH,
                         uint32_t ulBytes) {
    if (ulDst >= MOX_VIDEO_MEM_SIZE) return 0;
    const uint64_t ullSide = usW > usH ? usW : usH;
    const uint64_t ullSpan = ullSide * (uint64_t(ulDstStride) + 1) * ulBytes;
    uint64_t ullLen = MOX_VIDEO_MEM_SIZE - ulDst;
    if (ullSpan < ullLen) ullLen = ullSpan;
    if (ullLen > sizeof aSaved) ullLen = sizeof aSaved;
    std::memcpy(aSaved, s_pMem + ulDst, size_t(ullLen));
    return uint32_t(ullLen);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    s_pMem = static_cast<uint8_t*>(std::malloc(MOX_VIDEO_MEM_SIZE));
    // A pattern, so that operations have something to combine.
    for (uint32_t i = 0; i < MOX_VIDEO_MEM_SIZE; ++i) s_pMem[i] = uint8_t(i * 131 >> 3);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
    FuzzInput in{pData, nSize};
    while (!in.Empty()) {
        const bool bRotate = in.Get<uint8_t>() & 1;
        const uint32_t ulDst = in.Get<uint32_t>(), ulDstStride = in.Get<uint32_t>();
        const uint16_t usW = in.Get<uint16_t>(), usH = in.Get<uint16_t>();
        const uint32_t ulSrc = in.Get<uint32_t>(), ulSrcStride = in.Get<uint32_t>();
        const uint32_t ulFlags = in.Get<uint32_t>();
        uint16_t usKey = 0, usBack = 0, usFore = 0;
        if (!bRotate) usKey = in.Get<uint16_t>(), usBack = in.Get<uint16_t>(), usFore = in.Get<uint16_t>();
        if (uint64_t(usW) * usH > (1u << 22)) continue;

        const uint32_t ulBytes = bRotate ? (ulFlags < 4 ? 1 : ulFlags < 8 ? 2 : 3)
                                         : (ulFlags & MOX_BLIT_8BIT ? 1 : 2);
        const uint32_t ulSaved = SaveDestination(ulDst, ulDstStride, usW, usH, ulBytes);
        const int nResult =
            bRotate ? MOX_BlitterRotate(s_pMem, ulDst, ulDstStride, usW, usH, ulSrc, ulSrcStride,
                                        ulFlags)
                    : MOX_BlitterRun(s_pMem, ulDst, ulDstStride, usW, usH, ulSrc, ulSrcStride,
                                     ulFlags, usKey, usBack, usFore);
        if (nResult != MOX_OK && nResult != MOX_ERR_FAILED) FuzzFail("unknown status");
        if (nResult == MOX_OK && !bRotate && (ulFlags & MOX_BLIT_ROP_MASK) > 15)
            FuzzFail("a raster operation above 15 was accepted");
        if (nResult != MOX_OK && ulSaved && std::memcmp(aSaved, s_pMem + ulDst, ulSaved) != 0)
            FuzzFail("a refused operation wrote to video memory");
    }
    return 0;
}
