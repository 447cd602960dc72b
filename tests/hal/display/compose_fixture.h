// A running desktop library on the virtual clock, cleared video memory and helpers to read
// composed pixels, for the display controller tests.
#ifndef COMPOSE_FIXTURE_H
#define COMPOSE_FIXTURE_H

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <vector>

#include "mox_compositor.h"
#include "mox_layerModel.h"
#include "mox_lowLevel.h"
#include "mox_lowLevelWin_internal.h"
#include "picture_failure.h"
#include "virtual_show.h"

struct BGR {
    int b, g, r;
    bool operator==(const BGR& o) const { return b == o.b && g == o.g && r == o.r; }
};
inline std::ostream& operator<<(std::ostream& os, const BGR& c) {
    return os << "(B " << c.b << ", G " << c.g << ", R " << c.r << ")";
}

// Grey that a luma with neutral chroma converts to under the default adjustments.
inline int GreyOfLuma(int y) {
    const int n = 298 * (y - 16) >> 8;
    return n < 0 ? 0 : n > 255 ? 255 : n;
}

class ComposeTest : public ::testing::Test {
  protected:
    VirtualShow show;
    uint8_t* mem = nullptr;

    void SetUp() override {
        ASSERT_EQ(MOX_InitLowLevelAPI("test"), MOX_OK);
        show.Install();
        MOX_GetVideoBasePtr(&mem);
        std::memset(mem, 0, MOX_VIDEO_MEM_SIZE);
        // Settings that library start-up keeps from an earlier run in this process.
        MOX_SetYUVBrightness(0);
        MOX_SetYUVContrast(0);
        MOX_SetYUVVideoPlanePriority(1);
        MOX_SetSPUPlane(0, 0, 0, 0, 0);
        MOX_SetRGBRegionColorKey(0);
    }
    void TearDown() override {
        // A failed check of the window's pixels leaves them to look at.
        if (HasFailure() && bRendered)
            ADD_FAILURE() << "the last composed frame: " << SaveTestPicture("frame", Window(), W(), H());
        MOX_FreeLowLevelAPI(0);
    }

    // Sets a display mode with the RGB layer off, so only the layers a test enables show.
    void Mode(uint32_t ulMode, int nDepth = 16) {
        ASSERT_EQ(MOX_SetDisplayMode(ulMode, nDepth), MOX_OK);
        MOX_SetRGBRegionOperation(5, 0, 1, 0, 0, 0, 0, 0, 0);
    }
    void Render() {
        bRendered = true;
        ASSERT_EQ(MOX_LowLevelAPI_SoftRender(), MOX_OK);
    }
    bool bRendered = false;

    int W() const { return g_Screen->w; }
    int H() const { return g_Screen->h; }
    // The window's pixels, rows packed.
    std::vector<uint8_t> Window() const {
        std::vector<uint8_t> bgr(size_t(W()) * H() * 3);
        for (int y = 0; y < H(); ++y)
            std::memcpy(&bgr[size_t(y) * W() * 3],
                        static_cast<const uint8_t*>(g_Screen->pixels) + y * g_Screen->pitch,
                        size_t(W()) * 3);
        return bgr;
    }
    BGR At(int x, int y) const {
        const uint8_t* p = static_cast<const uint8_t*>(g_Screen->pixels) + (y * W() + x) * 3;
        return BGR{p[0], p[1], p[2]};
    }
    bool Flag(int x, int y) const { return g_ucByteWriteOnPlane[y * W() + x] != 0; }
    // The luma shown at (x, y) when it is grey (neutral chroma), else -1.
    int LumaAt(int x, int y) const {
        const BGR c = At(x, y);
        if (c.b != c.g || c.g != c.r) return -1;
        for (int l = 16; l <= 235; ++l)
            if (GreyOfLuma(l) == c.g) return l;
        return -1;
    }
    void Put32(uint32_t ulOffset, uint32_t ulValue) { std::memcpy(mem + ulOffset, &ulValue, 4); }
    void Put16(uint32_t ulOffset, uint16_t usValue) { std::memcpy(mem + ulOffset, &usValue, 2); }
    // A YUY2 word of two grey pixels.
    static uint32_t Grey2(int y0, int y1) { return uint32_t(y0) | 128u << 8 | uint32_t(y1) << 16 | 128u << 24; }
    // Grey source pixels with the given lumas (an even count) from ulOffset on.
    void PutGreyRow(uint32_t ulOffset, std::initializer_list<int> lumas) {
        const int* p = lumas.begin();
        for (size_t i = 0; i + 1 < lumas.size(); i += 2) Put32(ulOffset + uint32_t(i) * 2, Grey2(p[i], p[i + 1]));
    }
};

#endif  // COMPOSE_FIXTURE_H
