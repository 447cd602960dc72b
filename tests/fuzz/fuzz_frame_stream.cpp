// Fuzz target: the comparison's frame-stream reader and its SECONDS argument. Any bytes end
// in frames of a size some display mode has, a clean end or a refusal; nothing is allocated
// for a size that was not checked first.
//
// Input: a u8 length and that many bytes of SECONDS text, then the stream.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "fuzz_input.h"
#include "mox_frameStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
    FuzzInput in{pData, nSize};
    char szSeconds[256];
    in.Text(szSeconds);
    double dSeconds = -1;
    if (MOX_StreamParseSeconds(szSeconds, &dSeconds) &&
        !(std::isfinite(dSeconds) && dSeconds >= 0 && dSeconds <= 3600))
        FuzzFail("seconds accepted out of range");

    if (in.Empty()) return 0;
    std::FILE* f = fmemopen(const_cast<uint8_t*>(in.p), in.n, "rb");
    if (!f) FuzzFail("fmemopen");
    std::vector<uint8_t> records, pixels;
    MOX_StreamFrameHeader hdr{};
    for (;;) {
        const int n = MOX_StreamReadHeader(f, &hdr);
        if (n == MOX_STREAM_END || n == MOX_STREAM_BAD) break;
        if (n != MOX_STREAM_FRAME) FuzzFail("unknown result");
        if (hdr.ulMagic != MOX_STREAM_MAGIC || hdr.ulWidth == 0 || hdr.ulHeight == 0 ||
            hdr.ulWidth > MOX_STREAM_MAX_WIDTH || hdr.ulHeight > MOX_STREAM_MAX_HEIGHT)
            FuzzFail("a frame of a size no display mode has");
        if (!MOX_StreamReadBody(f, hdr, &records, &pixels)) break;
        if (records.size() != MOX_StreamFieldBytes() ||
            pixels.size() != size_t(hdr.ulWidth) * hdr.ulHeight * 3)
            FuzzFail("body of the wrong size");
    }
    std::fclose(f);
    return 0;
}
