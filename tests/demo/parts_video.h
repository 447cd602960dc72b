// Fixture for tests of the demo parts that draw: the desktop library started headless
// (video memory), the sine tables built, and access to the draw buffers.
#ifndef PARTS_VIDEO_H
#define PARTS_VIDEO_H

#include <gtest/gtest.h>

#include <algorithm>

#include "dp_effects.h"
#include "mox_lowLevel.h"
#include "trig.h"

class PartsVideo : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { precalc_sincos(); }
    void SetUp() override {
        ASSERT_EQ(MOX_InitLowLevelAPI("test"), MOX_OK);
        MOX_GetVideoBasePtr(&pBase);
    }
    void TearDown() override { MOX_FreeLowLevelAPI(0); }
    void FillDrawBuffers(uint8_t ucByte) {
        for (uint32_t ulBuffer : DP_DRAW_BUFFER)
            std::fill(pBase + ulBuffer, pBase + ulBuffer + DP_DRAW_BUFFER_BYTES, ucByte);
    }
    // The buffer the last SetRGBBuffer handed out for drawing.
    const uint16_t* Drawn() const {
        return reinterpret_cast<const uint16_t*>(pBase + DP_DRAW_BUFFER[g_nRGB_Buffer_Index]);
    }
    uint8_t* pBase = nullptr;
};

#endif  // PARTS_VIDEO_H
