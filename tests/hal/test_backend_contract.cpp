// What both backends answer alike: the same calls, built once against each backend (the
// handheld's on the simulated console), give the same results.
#include <gtest/gtest.h>

#include <cstring>

#include "mox_lowLevel.h"
#ifdef CONTRACT_GP2X
#include "mox_gp2xSim.h"
#endif

// Test names differ per backend, so both programs' tests can be listed together.
#ifdef CONTRACT_GP2X
#define CONTRACT(name) Gp2x##name
#else
#define CONTRACT(name) Desktop##name
#endif

namespace {
void Start() {
#ifdef CONTRACT_GP2X
    MOX_GP2XSimConfig config;
    config.bVirtualClock = true;
    MOX_GP2XSim_Reset(config);
#endif
    testing::internal::CaptureStdout();
    ASSERT_EQ(MOX_InitLowLevelAPI("contract"), MOX_OK);
    testing::internal::GetCapturedStdout();
}

// Calls that need the running library are refused, and nothing else is harmed, before
// the library starts and after it has been freed.
void ExpectRefusedWhileStopped() {
    uint32_t ulButtons = 0xFFFFFFFF;
    EXPECT_EQ(MOX_GetGP2XInputState(&ulButtons), MOX_OK);
    EXPECT_EQ(ulButtons, 0u);
    EXPECT_EQ(MOX_HwBitBlt(0, 16, 16, 16, 0x1000, 16, 0, 0, 0, 0), MOX_ERR_FAILED);
    EXPECT_EQ(MOX_HwBitBltRotate(0, 16, 16, 16, 0x1000, 16, 4), MOX_ERR_FAILED);
    EXPECT_EQ(MOX_SetDisplayMode(0, 16), MOX_ERR_FAILED);
    EXPECT_EQ(MOX_WriteOSDHeader(0x1000, 0x800000, 0, 0, 10, 10, 8, 0, 0, 0, 0, 0),
              MOX_ERR_FAILED);
    EXPECT_EQ(MOX_LowLevelAPI_SoftRender(), MOX_ERR_FAILED);
    EXPECT_EQ(MOX_DbgDrawScr(0, 0x100000), MOX_ERR_FAILED);
    EXPECT_EQ(MOX_SetRGBRegionOperation(5, 1, 1, 0, 0, 0, 0, 0, 0), MOX_OK);
    EXPECT_EQ(MOX_SetCursorParams(1, 32, 0, 0, 0x7F0000), MOX_OK);
    EXPECT_EQ(MOX_WaitVSync(), MOX_OK);
    EXPECT_EQ(MOX_WaitHSync(), MOX_OK);
    EXPECT_EQ(MOX_WaitHSync2(), MOX_OK);
    EXPECT_EQ(MOX_WaitHwBlitter(0), MOX_OK);
    uint8_t* pBase = reinterpret_cast<uint8_t*>(1);
    EXPECT_EQ(MOX_GetVideoBasePtr(&pBase), MOX_OK);
    EXPECT_EQ(pBase, nullptr);
    EXPECT_EQ(MOX_GetVideoPtrOn920(0x220000), nullptr);  // not an address computed from null
}

TEST(CONTRACT(Contract), CallsOutsideTheLibrarysLifetimeAreRefused) {
    {
        SCOPED_TRACE("before start");
        ExpectRefusedWhileStopped();
    }
    Start();
    MOX_FreeLowLevelAPI(0);
    {
        SCOPED_TRACE("after free");
        ExpectRefusedWhileStopped();
    }
}

class CONTRACT(Running) : public ::testing::Test {
  protected:
    void SetUp() override { Start(); }
    void TearDown() override { MOX_FreeLowLevelAPI(0); }
};

// Every reader refuses a null out-pointer, writing nothing through the others and using
// nothing up: the frame counter stays where it was.
TEST_F(CONTRACT(Running), NullOutPointersAreRefused) {
    uint32_t ul = 0;
    int n = 0;
    uint16_t us = 0;
    const struct {
        const char* szCall;
        int (*pfnCall)(uint32_t*, int*, uint16_t*);
    } calls[] = {
#define NULL_CALL(call) \
    {#call, [](uint32_t* pul, int* pn, uint16_t* pus) { (void)pul; (void)pn; (void)pus; return call; }}
        NULL_CALL(MOX_GetDisplayMode(nullptr, pn)),
        NULL_CALL(MOX_GetDisplayMode(pul, nullptr)),
        NULL_CALL(MOX_GetVideoBasePtr(nullptr)),
        NULL_CALL(MOX_GetDisplaySize(nullptr, pn)),
        NULL_CALL(MOX_GetDisplaySize(pn, nullptr)),
        NULL_CALL(MOX_GetTime(nullptr)),
        NULL_CALL(MOX_GetFrameCount(nullptr)),
        NULL_CALL(MOX_GetFrameTime(nullptr)),
        NULL_CALL(MOX_GetGP2XInputState(nullptr)),
        NULL_CALL(MOX_DualCoreGetSendCmdCount(nullptr)),
        NULL_CALL(MOX_DualCoreGetCmdProcessedCount(nullptr)),
        NULL_CALL(MOX_GetPowerState(nullptr)),
        NULL_CALL(MOX_YUY2toRGBColor(0x80108010, nullptr, pn, pn)),
        NULL_CALL(MOX_YUY2toRGBColor(0x80108010, pn, pn, nullptr)),
        NULL_CALL(MOX_YUY2ColortoDual16bitRGB(0x80108010, nullptr)),
        NULL_CALL(MOX_YUVAtoRGBAColor(0x0F808010, pn, pn, pn, nullptr)),
        NULL_CALL(MOX_YUVAtoRGBAColor(0x0F808010, nullptr, pn, pn, pn)),
        NULL_CALL(MOX_WinReadSDLEvent(1, nullptr, pus, pus, pul)),
        NULL_CALL(MOX_WinReadSDLEvent(0, pul, pus, nullptr, pul)),
#undef NULL_CALL
    };
    MOX_ResetFrameTime();
    for (const auto& c : calls) {
        ul = 0x5A5A5A5A;
        n = 0x5A5A5A5A;
        us = 0x5A5A;
        EXPECT_EQ(c.pfnCall(&ul, &n, &us), MOX_ERR_FAILED) << c.szCall;
        EXPECT_EQ(ul, 0x5A5A5A5Au) << c.szCall;
        EXPECT_EQ(n, 0x5A5A5A5A) << c.szCall;
        EXPECT_EQ(us, 0x5A5A) << c.szCall;
    }
    EXPECT_EQ(MOX_GetFrameCount(&ul), MOX_OK);
    EXPECT_EQ(ul, 0u);
    // The same calls with every pointer given still answer.
    EXPECT_EQ(MOX_YUY2ColortoDual16bitRGB(0x80108010, &ul), MOX_OK);
    EXPECT_EQ(ul, 0u);
    EXPECT_EQ(MOX_GetPowerState(&us), MOX_OK);
    EXPECT_NE(MOX_GetVideoPtrOn920(0), nullptr);
    EXPECT_EQ(MOX_GetVideoPtrOn920(0x800000), nullptr);  // past video memory
}

TEST_F(CONTRACT(Running), BadArgumentsAreRefusedAlike) {
    EXPECT_EQ(MOX_CC_printf(nullptr), MOX_ERR_FAILED);
    EXPECT_EQ(MOX_CC_printf("%s", "ok"), MOX_OK);
    // Strides that wrap around in 32 bits once made bytes: 16-bit pixels at 0x80000001
    // pixels a row would be 2 bytes a row. Rectangles of one row never use the stride.
    for (uint32_t ulFlags : {0x000u, 0x100u}) {
        SCOPED_TRACE(ulFlags);
        EXPECT_EQ(MOX_HwBitBlt(0x1000, 0x80000001u, 4, 2, 0x2000, 4, ulFlags, 0, 0, 0),
                  MOX_ERR_FAILED);
        EXPECT_EQ(MOX_HwBitBlt(0x1000, 4, 4, 2, 0x2000, 0x80000001u, ulFlags, 0, 0, 0),
                  MOX_ERR_FAILED);
        EXPECT_EQ(MOX_HwBitBlt(0x1000, 0x80000001u, 4, 1, 0x2000, 4, ulFlags, 0, 0, 0), MOX_OK);
    }
    EXPECT_EQ(MOX_HwBitBltRotate(0x1000, 0x55555556u, 4, 2, 0x2000, 4, 8), MOX_ERR_FAILED);
    EXPECT_EQ(MOX_HwBitBltRotate(0x1000, 4, 4, 2, 0x2000, 0x55555556u, 8), MOX_ERR_FAILED);
    EXPECT_EQ(MOX_HwBitBlt(0x1000, 4, 4, 2, 0x2000, 4, 16, 0, 0, 0), MOX_ERR_FAILED);
    MOX_WaitHwBlitter(0);
}

// A header whose next offset is the end of video memory, or beyond it, is the last of its
// chain; the offset just below is followed.
TEST_F(CONTRACT(Running), OsdChainEndsAtTheEndOfVideoMemory) {
    uint8_t* pVideo = nullptr;
    MOX_GetVideoBasePtr(&pVideo);
    for (const auto& c : {std::pair<uint32_t, bool>{0x7FFFFC, false}, {0x800000, true},
                         {0x800004, true}, {0xFFFFFFFF, true}}) {
        SCOPED_TRACE(c.first);
        ASSERT_EQ(MOX_WriteOSDHeader(0x1000, c.first, 0, 0, 10, 10, 8, 0, 0, 0, 0, 0), MOX_OK);
        uint32_t ulWord1;
        std::memcpy(&ulWord1, pVideo + 0x1004, 4);
        EXPECT_EQ(ulWord1 >> 31, c.second ? 1u : 0u);
    }
}
}  // namespace
