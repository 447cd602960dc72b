// The parts' pictures pinned at known moments, in every output. The comparisons of whole
// runs share the parts' code, so a slip in a part (a shift, a phase boundary, a limit)
// moves both sides alike; these figures were taken from the pictures as they are meant
// to be and change only when a part's picture is meant to change.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "demo_parts.h"
#include "dp_partsetup.h"
#include "dp_scroller.h"
#include "dp_splashmox.h"
#include "parts_video.h"
#include "show_sheet.h"

namespace {
constexpr int kModes[] = {DEMO_MODE_LCD, DEMO_MODE_NTSC, DEMO_MODE_PAL};

class PartPins : public PartsVideo {
  protected:
    // The part's picture at elapsed time a, as drawn for that frame of the show.
    std::vector<uint16_t> PictureAt(DemoPartId nPart, uint32_t a, int nMode) {
        const DemoPart& part = g_DEMO_PARTS[nPart];
        part.pfnReset();
        part.pfnInit(nMode);
        if (part.pfnStartAt) part.pfnStartAt(a);
        FillDrawBuffers(0);
        part.pfnPaint(a, DemoPartDurationMs(part), nMode);
        const DP_PartSize size = DP_GetPartSize(nMode);
        const uint16_t* p = nPart == DEMO_PART_SPLASH
                                ? reinterpret_cast<const uint16_t*>(pBase + DP_DRAW_BUFFER[0])
                                : Drawn();
        return std::vector<uint16_t>(p, p + size.nWidth * size.nHeight);
    }
};

// Where the scroller's text stands: the first and last picture columns and the top line
// holding a letter pixel (anything but the keyed-out white).
struct Extent {
    int nLeft = -1, nRight = -1, nTop = -1;
    bool operator==(const Extent& o) const {
        return nLeft == o.nLeft && nRight == o.nRight && nTop == o.nTop;
    }
};
Extent InkExtent(const std::vector<uint16_t>& picture, int nWidth, uint16_t usBlank) {
    Extent e;
    for (size_t i = 0; i < picture.size(); ++i) {
        if (picture[i] == usBlank) continue;
        const int x = int(i % size_t(nWidth)), y = int(i / size_t(nWidth));
        if (e.nTop < 0) e.nTop = y;
        e.nLeft = e.nLeft < 0 ? x : std::min(e.nLeft, x);
        e.nRight = std::max(e.nRight, x);
    }
    return e;
}

TEST_F(PartPins, ScrollerTextStandsWhereItDid) {
    const struct {
        uint32_t a;
        Extent lcd, ntsc, pal;
    } pins[] = {
        {2000, {130, 319, 30}, {144, 341, 30}, {144, 341, 30}},
        {6000, {0, 319, 85}, {27, 359, 85}, {27, 359, 85}},
        {15000, {25, 314, 133}, {52, 342, 133}, {52, 342, 133}},
    };
    for (const auto& pin : pins) {
        const Extent* want[] = {&pin.lcd, &pin.ntsc, &pin.pal};
        for (int m = 0; m < 3; ++m) {
            const int nMode = kModes[m];
            const Extent e = InkExtent(PictureAt(DEMO_PART_SCROLLER, pin.a, nMode),
                                       DP_GetPartSize(nMode).nWidth, 0xFFFF);
            EXPECT_TRUE(e == *want[m]) << pin.a << " ms, mode " << nMode;
        }
    }
}

// The splash's strip through its phases: how many entries from the start are black and
// whether the rest up to the last one is white.
TEST_F(PartPins, SplashStripPhases) {
    const struct {
        uint32_t a;
        int nBlack;    // leading black entries
        bool bWhite;   // every entry after them (but the last) white, apart from a ramp
    } pins[] = {
        {5401, 0, true},  {7100, 0, true},  {7300, 0, true},
        {7301, 0, true},  {8000, 62, true}, {10000, 524, true},
    };
    for (const auto& pin : pins) {
        unsigned char strip[DP_STRIP_LENGTH * 3];
        ASSERT_TRUE(MOX_DP_SplashMox_FillStrip(strip, pin.a));
        int nBlack = 0;
        while (nBlack < DP_STRIP_LENGTH && !strip[3 * nBlack] && !strip[3 * nBlack + 1] &&
               !strip[3 * nBlack + 2])
            ++nBlack;
        EXPECT_EQ(nBlack, pin.nBlack) << pin.a << " ms";
        // White from 28 entries on (the black edge's ramp) to the last but one.
        bool bWhite = true;
        for (int i = std::min(nBlack + 28, DP_STRIP_LENGTH - 1); i < DP_STRIP_LENGTH - 1; ++i)
            bWhite = bWhite && strip[3 * i] == 255 && strip[3 * i + 1] == 255 && strip[3 * i + 2] == 255;
        EXPECT_EQ(bWhite, pin.bWhite) << pin.a << " ms";
    }
}

// The curlicue's trails: darkened pixels at the start, a quarter and half of the part
// (where the paths reach their full length) and later.
TEST_F(PartPins, CurlicueTrailLengths) {
    const struct {
        uint32_t a;
        int anInk[3];  // LCD, NTSC, PAL
    } pins[] = {
        {0, {25, 25, 25}}, {3000, {777, 777, 777}}, {6000, {3193, 3201, 3168}}, {9000, {3197, 3207, 3246}},
    };
    for (const auto& pin : pins)
        for (int m = 0; m < 3; ++m) {
            const std::vector<uint16_t> p = PictureAt(DEMO_PART_CURLIFRACT, pin.a, kModes[m]);
            const int nInk = int(std::count_if(p.begin(), p.end(), [](uint16_t v) { return v != 0xFFFF; }));
            EXPECT_EQ(nInk, pin.anInk[m]) << pin.a << " ms, mode " << kModes[m];
        }
}

// The other parts' pictures at moments through them, as a checksum of every pixel (FNV-1a).
uint64_t Checksum(const std::vector<uint16_t>& p) {
    uint64_t h = 1469598103934665603ull;
    for (uint16_t v : p) {
        h = (h ^ (v & 0xFF)) * 1099511628211ull;
        h = (h ^ (v >> 8)) * 1099511628211ull;
    }
    return h;
}

TEST_F(PartPins, PicturesThroughTheOtherParts) {
    const struct {
        DemoPartId nPart;
        uint32_t a;
        uint64_t aullSum[3];  // LCD, NTSC, PAL
    } pins[] = {
        {DEMO_PART_SPLASH, 3000, {0x70b36a103da27e29ull, 0xdc073c0eaf56c3a9ull, 0x388615f4edbd87a9ull}},
        {DEMO_PART_SPLASH, 6000, {0xb738f067fcab9b91ull, 0x6027aea3383b0b91ull, 0x8c47570ccb500f91ull}},
        {DEMO_PART_DOTMORPH, 1000, {0x962f2dcfc0ddb352ull, 0x7a200b19fd198592ull, 0x37255f7e2f077d92ull}},
        {DEMO_PART_DOTMORPH, 3500, {0xafe3e529651802f8ull, 0xdb5e8f5153b839f8ull, 0x331d6fd6a50759f8ull}},
        {DEMO_PART_DOTMORPH, 7500, {0xc0dceb733c7deccfull, 0xa057839e8c1d1c0full, 0xed8609f3fb5dc00full}},
        {DEMO_PART_PLASMA, 2000, {0x14e0ab90cf746833ull, 0x8462332eb99d957bull, 0x3dfb90788382c9c3ull}},
        {DEMO_PART_PLASMA, 9000, {0x85b96c04a561f26bull, 0x41c0b064ceaf65b3ull, 0x57698ad3f35a51ebull}},
        {DEMO_PART_ROTOZOOMER, 3000, {0xa568b60d8d7cacf4ull, 0xe5688ed6255f1891ull, 0x300dae18e249294dull}},
        {DEMO_PART_ROTOZOOMER, 11000, {0x00b858c0896fe14dull, 0xcf43f3ea1e24468dull, 0x0525781bb069f671ull}},
    };
    for (const auto& pin : pins)
        for (int m = 0; m < 3; ++m) {
            const uint64_t ull = Checksum(PictureAt(pin.nPart, pin.a, kModes[m]));
            EXPECT_EQ(ull, pin.aullSum[m]) << g_DEMO_PARTS[pin.nPart].szName << " " << pin.a
                                           << " ms, mode " << kModes[m];
        }
}
}  // namespace
