// The frame stream of the comparison run: each frame a program presents, with the layer
// records it was composed from, and what both programs play it with (the scripted
// buttons, the clock step). Both programs write one; the desktop program also plays on
// the clock of the handheld's, and the comparison reads the two.
#ifndef MOX_FRAMESTREAM_H
#define MOX_FRAMESTREAM_H

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <unistd.h>

#include "mox_compositor.h"
#include "mox_layerModel.h"
#include "mox_lowLevel.h"

// Milliseconds the clock moves per presented frame: a frame on LCD and NTSC (about 60 Hz),
// a field on PAL (50 Hz). Even, as the simulated real-time clock needs.
inline uint32_t MOX_StreamMsPerFrame(uint32_t ulMode) {
    return MOX_IsPALMode(ulMode) ? 20 : 16;
}

// Seconds of a scripted run: a plain decimal number from 0 (the whole show) to an hour:
// digits, optionally a point and more digits; no sign, spaces, exponent or hexadecimal.
inline bool MOX_StreamParseSeconds(const char* sz, double* pdSeconds) {
    const char* p = sz;
    while (*p >= '0' && *p <= '9') ++p;
    if (p == sz) return false;
    if (*p == '.') {
        const char* pFraction = ++p;
        while (*p >= '0' && *p <= '9') ++p;
        if (p == pFraction) return false;
    }
    if (*p) return false;
    const double d = std::strtod(sz, nullptr);
    if (d > 3600) return false;
    *pdSeconds = d;
    return true;
}

// The frame from which a scripted run of dSeconds holds the quit combination: 0 (never) for
// 0 seconds, else the frames the seconds cover, at least one, so that a run shorter than a
// frame plays one frame rather than the whole show.
inline uint32_t MOX_StreamLastFrame(double dSeconds, uint32_t ulMode) {
    if (dSeconds <= 0) return 0;
    const uint32_t ulFrames = uint32_t(dSeconds * 1000 / MOX_StreamMsPerFrame(ulMode));
    return ulFrames ? ulFrames : 1;
}

// Buttons held during frame n: every 600 frames volume down, up twice, mute and unmute,
// then a pause through the menu (START), a walk over the items (LEFT, RIGHT) and the
// resume (START); without bVolumeKeys only the menu's part. From frame ulLastFrame on (0:
// never) L and R are held together, which the handheld reads as the quit button the
// desktop reports with them.
inline uint32_t MOX_StreamButtons(uint32_t ulFrame, uint32_t ulLastFrame, bool bVolumeKeys = true) {
    if (ulLastFrame && ulFrame >= ulLastFrame) return MOX_BTN_L | MOX_BTN_R | MOX_BTN_QUIT;
    struct Press {
        uint32_t ulAt, ulButtons;
    };
    static constexpr Press kScript[] = {
        {30, MOX_BTN_VOLDOWN}, {60, MOX_BTN_VOLUP}, {90, MOX_BTN_VOLUP},
        {120, MOX_BTN_VOLUP | MOX_BTN_VOLDOWN}, {135, MOX_BTN_VOLUP | MOX_BTN_VOLDOWN},
        {150, MOX_BTN_START}, {200, MOX_BTN_LEFT}, {240, MOX_BTN_RIGHT}, {280, MOX_BTN_START},
    };
    const uint32_t c = ulFrame % 600;
    constexpr uint32_t kVolumeKeys = MOX_BTN_VOLUP | MOX_BTN_VOLDOWN;
    for (const Press& p : kScript)
        if (c >= p.ulAt && c < p.ulAt + 3 && (bVolumeKeys || !(p.ulButtons & kVolumeKeys)))
            return p.ulButtons;
    return 0;
}

// One layer record (or one element of a record array) by name.
struct MOX_StreamField {
    const char* szName;
    size_t nOffset;  // inside MOX_DisplayState
    size_t nBytes;

    const uint8_t* In(const MOX_DisplayState& s) const {
        return reinterpret_cast<const uint8_t*>(&s) + nOffset;
    }
    uint8_t* In(MOX_DisplayState& s) const { return reinterpret_cast<uint8_t*>(&s) + nOffset; }
};

inline const std::vector<MOX_StreamField>& MOX_StreamFields() {
    static const std::vector<MOX_StreamField> s_fields = [] {
        std::vector<MOX_StreamField> v;
        static const MOX_DisplayState k;
        const auto* pBase = reinterpret_cast<const uint8_t*>(&k);
#define CC_FIELD(name, f) \
    v.push_back({name, size_t(reinterpret_cast<const uint8_t*>(&(k.f)) - pBase), sizeof(k.f)})
        CC_FIELD("display mode", ulDisplayMode);
        CC_FIELD("colour depth", nColorBitDepth);
        CC_FIELD("RGB width", nScreenSizeX);
        CC_FIELD("RGB height", nScreenSizeY);
        CC_FIELD("RGB start address", ulRGBVideoMemOffset);
        CC_FIELD("RGB palette", ulRGBColorTable);
        CC_FIELD("RGB colour key", ulRegionColorKey);
        static const char* const kRegions[] = {"RGB region 1", "RGB region 2", "RGB region 3",
                                               "RGB region 4", "RGB region 5"};
        for (int i = 0; i < 5; ++i) CC_FIELD(kRegions[i], RGBLayerRegion[i]);
        CC_FIELD("YUV region A", YUVPlane[0]);
        CC_FIELD("YUV region B", YUVPlane[1]);
        static const char* const kScalers[] = {"YUV scaler A top", "YUV scaler A bottom",
                                               "YUV scaler B top", "YUV scaler B bottom"};
        for (int i = 0; i < 4; ++i) CC_FIELD(kScalers[i], YUVScaler[i]);
        CC_FIELD("YUV priority", bYUVFirstPlanePriority);
        CC_FIELD("YUV brightness", scYUVBrightness);
        CC_FIELD("YUV contrast", ucYUVContrast);
        CC_FIELD("hue Cb A", sMLC_HUECb_A);
        CC_FIELD("hue Cb B", sMLC_HUECb_B);
        CC_FIELD("hue Cr A", sMLC_HUECr_A);
        CC_FIELD("hue Cr B", sMLC_HUECr_B);
        CC_FIELD("OSD enable", bOSDLayerEnable);
        CC_FIELD("OSD even header", ulOSDHeaderEvenField);
        CC_FIELD("OSD odd header", ulOSDHeaderOddField);
        CC_FIELD("OSD palette", ulOSDPalette);
        CC_FIELD("SPU enable", bSPULayerEnable);
        CC_FIELD("SPU over OSD", bSPUonTopOfOSDLayer);
        CC_FIELD("SPU highlight", bSPUHighlight);
        CC_FIELD("SPU command block", ulSPUBaseCmdOffset);
        CC_FIELD("SPU highlight block", ulSPUHighlightInfoOffset);
        CC_FIELD("SPU palette", ulSPUPalette);
        CC_FIELD("OSD and SPU block addresses", ulBlockAddressBase);
        CC_FIELD("cursor", cursorLayer);
        CC_FIELD("gamma enable", bEnableGamma);
        CC_FIELD("gamma table", ulGammaTable);
#undef CC_FIELD
        return v;
    }();
    return s_fields;
}

inline size_t MOX_StreamFieldBytes() {
    size_t n = 0;
    for (const MOX_StreamField& f : MOX_StreamFields()) n += f.nBytes;
    return n;
}

// Header of one presented frame; the layer records and the pixels (W x H x 3 bytes, blue,
// green, red) follow.
struct MOX_StreamFrameHeader {
    uint32_t ulMagic;
    uint32_t ulFrame;
    uint32_t ulTimeMs;  // MOX_GetTime during the frame loop's pass that drew it
    uint32_t ulWidth;
    uint32_t ulHeight;
};
constexpr uint32_t MOX_STREAM_MAGIC = 0x4B435843;  // "CXCK"

// Largest output picture of any display mode (PAL TV).
constexpr uint32_t MOX_STREAM_MAX_WIDTH = 720;
constexpr uint32_t MOX_STREAM_MAX_HEIGHT = 576;

enum MOX_StreamRead { MOX_STREAM_END = 0, MOX_STREAM_FRAME = 1, MOX_STREAM_BAD = -1 };

// Opens szPath (a file, or a pipe such as /dev/fd/3) for a frame stream. The stream is
// binary: a terminal is refused. Null after saying why on standard error.
inline std::FILE* MOX_StreamOpenOutput(const char* szProgram, const char* szPath) {
    std::FILE* f = std::fopen(szPath, "wb");
    if (!f) {
        std::fprintf(stderr, "%s: cannot write the frame stream to %s: %s\n", szProgram, szPath,
                     std::strerror(errno));
        return nullptr;
    }
    if (isatty(fileno(f))) {
        std::fprintf(stderr, "%s: the frame stream is binary; send it to a file or a pipe, not "
                             "to a terminal\n", szProgram);
        std::fclose(f);
        return nullptr;
    }
    return f;
}

// Writes one presented frame: its header, the layer records of the state it was composed
// from, and nHeight rows of nWidth x 3 bytes (blue, green, red) taken nPitch bytes apart.
// False when the stream could not take it. The frame is flushed: a reader paced by it may
// be waiting.
inline bool MOX_StreamWriteFrame(std::FILE* pStream, const MOX_DisplayState& state,
                                 uint32_t ulFrame, uint32_t ulTimeMs, const uint8_t* pPixels,
                                 int nWidth, int nHeight, int nPitch) {
    const MOX_StreamFrameHeader hdr{MOX_STREAM_MAGIC, ulFrame, ulTimeMs, uint32_t(nWidth),
                                    uint32_t(nHeight)};
    bool bOk = std::fwrite(&hdr, sizeof hdr, 1, pStream) == 1;
    for (const MOX_StreamField& f : MOX_StreamFields())
        bOk = bOk && std::fwrite(f.In(state), 1, f.nBytes, pStream) == f.nBytes;
    for (int y = 0; y < nHeight && bOk; ++y)
        bOk = std::fwrite(pPixels + size_t(y) * nPitch, 3, size_t(nWidth), pStream) == size_t(nWidth);
    return bOk && std::fflush(pStream) == 0;
}

// Reads the next frame header from pStream. MOX_STREAM_END at a clean end of the stream,
// MOX_STREAM_BAD when it is cut short, is not a frame, or announces a picture larger than
// the largest display mode (sizes are checked in 64 bits before anything is allocated).
inline int MOX_StreamReadHeader(std::FILE* pStream, MOX_StreamFrameHeader* pHdr) {
    const size_t n = std::fread(pHdr, 1, sizeof *pHdr, pStream);
    if (n == 0 && std::feof(pStream)) return MOX_STREAM_END;
    if (n != sizeof *pHdr || pHdr->ulMagic != MOX_STREAM_MAGIC) return MOX_STREAM_BAD;
    if (pHdr->ulWidth == 0 || pHdr->ulHeight == 0 || pHdr->ulWidth > MOX_STREAM_MAX_WIDTH ||
        pHdr->ulHeight > MOX_STREAM_MAX_HEIGHT ||
        uint64_t(pHdr->ulWidth) * pHdr->ulHeight > uint64_t(MOX_MAX_OUTPUT_PIXELS))
        return MOX_STREAM_BAD;
    return MOX_STREAM_FRAME;
}

// Reads the layer records and the pixels that follow a header checked by
// MOX_StreamReadHeader. False when the stream is cut short.
inline bool MOX_StreamReadBody(std::FILE* pStream, const MOX_StreamFrameHeader& hdr,
                               std::vector<uint8_t>* pRecords, std::vector<uint8_t>* pPixels) {
    pRecords->resize(MOX_StreamFieldBytes());
    pPixels->resize(size_t(hdr.ulWidth) * hdr.ulHeight * 3);
    return std::fread(pRecords->data(), 1, pRecords->size(), pStream) == pRecords->size() &&
           std::fread(pPixels->data(), 1, pPixels->size(), pStream) == pPixels->size();
}

#endif  // MOX_FRAMESTREAM_H
