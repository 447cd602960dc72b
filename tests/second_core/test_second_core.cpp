// The second core's program: arithmetic, clipped sprite copies and the sprite job, checked
// against straightforward renderings written here with ordinary division and per-pixel
// clipping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <vector>

#include "main940t.h"
#include "show_sheet.h"

namespace {
// Runs the second core's program on the test's own thread, with two byte vectors in place of the
// dual-core and video memory. SetUp points the program's base addresses at them and fills the sine
// and cosine tables. A job test then writes a job into the dual-core block, calls MOX_Arm940T_Main
// and inspects the video block. The division and sprite copy tests need no such memory and call
// the functions directly.
class SecondCore : public ::testing::Test {
  protected:
    std::vector<uint8_t> dual = std::vector<uint8_t>(MOX_DUALCORE_MEM_SIZE, 0);
    std::vector<uint8_t> video = std::vector<uint8_t>(MOX_VIDEO_MEM_SIZE, 0xCD);

    void SetUp() override {
        g_ul940DualCoreBase = reinterpret_cast<uintptr_t>(dual.data());
        g_ul940VideoBase = reinterpret_cast<uintptr_t>(video.data());
        // Entries are biased: 32768 stands for zero, 0 for minus one and 65536 for plus one. The
        // cosine is the sine read 1024 entries (a quarter turn) on, with the index wrapped, so
        // Cos()[3072] is Sin()[0].
        for (int i = 0; i < 4096; ++i)
            Sin()[i] = int32_t(std::lround(32768 + 32768 * std::sin(2 * M_PI * i / 4096)));
        for (int i = 0; i < 4096; ++i) Cos()[i] = Sin()[(i + 1024) & 4095];
    }

    int32_t* Sin() { return reinterpret_cast<int32_t*>(&dual[MOX_DUALCORE_SIN_OFFSET]); }
    int32_t* Cos() { return reinterpret_cast<int32_t*>(&dual[MOX_DUALCORE_COS_OFFSET]); }
    uint8_t* Frames() { return &dual[MOX_DUALCORE_SPRITE_OFFSET]; }
    MOX_OSDSpriteJob& Job() {
        return *reinterpret_cast<MOX_OSDSpriteJob*>(&dual[MOX_DUALCORE_JOB_OFFSET]);
    }

    // Reference of the sprite job: ordinary division, clipping pixel by pixel.
    std::vector<uint8_t> Reference(const MOX_OSDSpriteJob& job) {
        std::vector<uint8_t> ref = video;
        const int bpp = job.ulWide ? 2 : 1;
        const int w = int(job.ulDstWidth), h = int(job.ulDstHeight);
        const int sw = int(job.ulSpriteWidth), sh = int(job.ulSpriteHeight);
        uint8_t* pDst = &ref[DEMO_VM_SPRITE_BUFFER[std::min(job.ulDstBuffer, 2u)] + 12];
        // The clear works in whole 4-byte words, rounded down but never fewer than one: 3 x 3
        // pixels of one byte are 9 bytes, of which 8 are cleared.
        const size_t clear = std::max<size_t>(4, size_t(w) * h * bpp / 4 * 4);
        std::memset(pDst, 0, clear);
        // The quotient is cut toward zero before abs, so phases -119 to 119 share picture 0, while
        // -3000 gives -25 and then picture 1.
        const int frame = std::abs(job.ulPhase / 120) % 6;
        const uint8_t* pSrc = Frames() + frame * sw * sh;
        for (int i = 0; i < int(job.ulSpriteCount); ++i) {
            // One turn takes 11000 phase units across and 12500 down. The 64-bit product keeps
            // large phases from overflowing, and the mask folds negative angles into the table:
            // phase -3000 gives -1117 for sprite 0, which reads entry 2979.
            const int64_t ax = (int64_t(job.ulPhase) + 200 * i) * 4096 / 11000;
            const int64_t ay = (int64_t(job.ulPhase) + 500 * i) * 4096 / 12500;
            // The biased entry scales straight to a position: at phase 0 sprite 0 reads 65536 and
            // 32768, so x is 400 - 40 = 360 and y is 140 - 40 = 100.
            const int x = int(int64_t(Cos()[ax & 4095]) * 400 / 65536) - 40;
            const int y = int(int64_t(Sin()[ay & 4095]) * 280 / 65536) - 40;
            for (int sy = 0; sy < sh; ++sy)
                for (int sx = 0; sx < sw; ++sx) {
                    const uint8_t b = pSrc[sy * sw + sx];
                    const int dx = x + sx, dy = y + sy;
                    if (b == 0 || dx < 0 || dy < 0 || dx >= w || dy >= h) continue;
                    for (int k = 0; k < bpp; ++k) pDst[(dy * w + dx) * bpp + k] = b;
                }
        }
        return ref;
    }
};

// Index of the first differing byte, or -1.
long FirstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return long(i);
    return -1;
}

// Pins the results that differ from ordinary division. The remainder belongs to the magnitudes: -7
// by 2 leaves 1, where C++ gives -1. The quotient stops at 131071 (2^17 - 1) and the remainder
// keeps the rest, so 393216 by 3 leaves 3, as large as the divisor. A zero divisor yields
// 0x7FFFFFFF for both results, whatever the dividend's sign.
TEST(SecondCoreArithmetic, DivisionAndRemainderByShiftSubtract) {
    const struct {
        int n, d, q, r;
    } cases[] = {
        {7, 2, 3, 1},          {-7, 2, -3, 1},        {7, -2, -3, 1},
        {-7, -2, 3, 1},        {5, 0, 0x7FFFFFFF, 0x7FFFFFFF},
        {0, 5, 0, 0},          {-5, 0, 0x7FFFFFFF, 0x7FFFFFFF},
        {393213, 3, 131071, 0},                        // largest exact quotient
        {393216, 3, 131071, 3},                        // 17 quotient bits saturate
        {100000, 40000, 2, 20000},                     // divisor above 2^15
        {5, 0x40000000, 0, 5},                         // divisor near 2^31
        {-2147483647 - 1, 1, -131071, 2147483648u - 131071},
        {46080, 120, 384, 0},  {4096 * 90, 360, 1024, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Div940(c.n, c.d), c.q) << c.n << " / " << c.d;
        EXPECT_EQ(Mod940(c.n, c.d), c.r) << c.n << " mod " << c.d;
    }
}

// The seed is multiplied by 1173 modulo 2^32 and stored whole; only the returned value is reduced
// by 65535. From seed 1 the second call therefore returns 1375929 - 20 * 65535 = 65229.
TEST_F(SecondCore, RandomNumbersFollowTheSeed) {
    Job().ulSeed = 1;
    EXPECT_EQ(Rand940(), 1173);
    EXPECT_EQ(Rand940(), 1375929 % 65535);
    Job().ulSeed = 0xFFFFFFFFu;
    uint32_t ulSeed = 0xFFFFFFFFu;
    for (int i = 0; i < 1000; ++i) {
        ulSeed *= 1173u;
        ASSERT_EQ(Rand940(), int(ulSeed % 65535)) << i;
    }
    EXPECT_EQ(Job().ulSeed, ulSeed);
}

TEST_F(SecondCore, SineAndCosineFromTheSecondCoresTables) {
    const struct {
        int amp, angle, period, sin, cos;
    } cases[] = {
        {100, 0, 360, 0, 100},   {100, 90, 360, 100, 0},   {100, -90, 360, -100, 0},
        {100, 180, 360, 0, -100}, {1000, 45, 360, 707, 707}, {100, 1024, 4096, 100, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(_intsin940(c.amp, c.angle, c.period), c.sin) << c.angle;
        EXPECT_EQ(_intcos940(c.amp, c.angle, c.period), c.cos) << c.angle;
    }
    // Div940 answers a zero divisor with 0x7FFFFFFF, whose low twelve bits are 4095. The sine
    // entry is overwritten because its real value lies near the midpoint and would give about 0,
    // much like entry 0.
    Sin()[4095] = 0;
    Cos()[4095] = 65536;
    EXPECT_EQ(_intsin940(50, 7, 0), -50);  // period 0 reads the last entry
    EXPECT_EQ(_intcos940(50, 7, 0), 50);
}

// A sprite copy compared with a per-pixel reference, in a destination surrounded by
// guard bytes that must stay untouched.
TEST(SecondCoreSprites, ClippedOnEveryEdgeAndKeyed) {
    const struct {
        int dstW, dstH, x, y, srcW, srcH, keyed;
    } cases[] = {
        {40, 10, -10, 2, 32, 5, 1},  // left edge: columns 10..31 land on 0..21
        {40, 10, 40, 0, 8, 4, 1},    // x equal to the width: nothing
        {40, 10, -8, 0, 8, 4, 1},    // just left of the destination: nothing
        {40, 10, 0, 10, 8, 4, 1},    // y equal to the height: nothing
        {40, 10, 3, -3, 8, 5, 1},    // top edge
        {40, 10, 36, 8, 8, 5, 1},    // right and bottom edges
        {40, 10, -5, -5, 60, 20, 1}, // larger than the destination, over every edge
        {40, 10, 3, 2, 8, 4, 0},     // not keyed: zeros are copied too
    };
    const int kGuard = 64;
    for (const auto& c : cases) {
        std::vector<uint8_t> src(size_t(c.srcW) * c.srcH);
        // Source bytes are 0 or 16 to 215, never the 0xEE that fills the destination, so a
        // misplaced write shows, in the guards too.
        for (size_t i = 0; i < src.size(); ++i) src[i] = uint8_t(i % 7 == 0 ? 0 : 0x10 + i % 200);
        for (int bpp = 1; bpp <= 2; ++bpp) {
            std::vector<uint8_t> out(size_t(c.dstW) * c.dstH * bpp + 2 * kGuard, 0xEE);
            std::vector<uint8_t> ref = out;
            uint8_t* pOut = out.data() + kGuard;
            if (bpp == 1)
                Draw940Sprite8(pOut, c.dstW, c.dstH, c.x, c.y, src.data(), c.srcW, c.srcH,
                               c.keyed, 0);
            else
                Draw940SpriteW8(reinterpret_cast<uint16_t*>(pOut), c.dstW, c.dstH, c.x, c.y,
                                src.data(), c.srcW, c.srcH, c.keyed, 0);
            for (int sy = 0; sy < c.srcH; ++sy)
                for (int sx = 0; sx < c.srcW; ++sx) {
                    const int dx = c.x + sx, dy = c.y + sy;
                    const uint8_t b = src[size_t(sy) * c.srcW + sx];
                    if ((c.keyed && b == 0) || dx < 0 || dy < 0 || dx >= c.dstW || dy >= c.dstH)
                        continue;
                    for (int k = 0; k < bpp; ++k) ref[kGuard + (dy * c.dstW + dx) * bpp + k] = b;
                }
            EXPECT_EQ(FirstDifference(out, ref), -1)
                << "x " << c.x << " y " << c.y << " bpp " << bpp;
        }
    }
}

TEST(SecondCoreSprites, WideDestinationGetsEachByteTwice) {
    const uint8_t src[2] = {0x12, 0x00};
    uint16_t dst[4] = {0xAAAA, 0xAAAA, 0xAAAA, 0xAAAA};
    Draw940SpriteW8(dst, 4, 1, 1, 0, src, 2, 1, 1, 0);
    EXPECT_EQ(dst[0], 0xAAAA);
    EXPECT_EQ(dst[1], 0x1212);
    EXPECT_EQ(dst[2], 0xAAAA);  // keyed zero leaves the destination
    EXPECT_EQ(dst[3], 0xAAAA);
}

TEST_F(SecondCore, PhasePicksOnePictureForAllSprites) {
    const int kW = 16, kH = 16;
    // Each picture is filled with its own number plus one, because 0 would be keyed out and look
    // like the cleared background. A second non-zero value in the destination would mean that
    // sprites drew from different pictures.
    for (int f = 0; f < 6; ++f) std::memset(Frames() + f * kW * kH, f + 1, kW * kH);
    const struct {
        int32_t phase;
        int frame;
    } cases[] = {{0, 0}, {119, 0}, {120, 1}, {239, 1}, {600, 5}, {720, 0}, {-120, 1}};
    for (const auto& c : cases) {
        // 400 x 300 keeps every sprite position (x -40..360, y -40..240) partly visible.
        Job() = MOX_OSDSpriteJob{0, 400, 300, 0, kW, kH, c.phase, 3, 0, 0};
        MOX_Arm940T_Main(nullptr);
        const uint8_t* p = &video[DEMO_VM_SPRITE_BUFFER[0] + 12];
        const std::set<uint8_t> seen(p, p + 400 * 300);
        EXPECT_EQ(seen, (std::set<uint8_t>{0, uint8_t(c.frame + 1)})) << c.phase;
    }
}

TEST_F(SecondCore, FullJobMatchesAStraightforwardRendering) {
    const int kW = 24, kH = 16;
    for (int i = 0; i < 6 * kW * kH; ++i)
        Frames()[i] = uint8_t((i * 37 + i / kW) % 5 == 0 ? 0 : 1 + (i * 13) % 251);
    const MOX_OSDSpriteJob jobs[] = {
        {0, 320, 240, 1, kW, kH, 1234, 40, 0, 77},
        {0, 320, 240, 7, kW, kH, -3000, 40, 1, 77},  // any other buffer: the third
    };
    for (const auto& job : jobs) {
        Job() = job;
        // Taken before the run, because the run overwrites video. The second job starts from the
        // first one's result, which both renderings then share.
        const std::vector<uint8_t> ref = Reference(job);
        MOX_Arm940T_Main(nullptr);
        EXPECT_EQ(FirstDifference(video, ref), -1) << "wide " << job.ulWide;
        EXPECT_EQ(Job().ulDone, 1u);
        EXPECT_EQ(Job().ulSeed, 77u);
    }
}

TEST_F(SecondCore, ClearCoversWholeWordsAndAtLeastOne) {
    const struct {
        uint32_t w, h, wide, bytes;
    } cases[] = {{3, 3, 0, 8}, {3, 3, 1, 16}, {0, 0, 0, 4}, {0, 5, 1, 4}, {320, 240, 1, 153600}};
    for (const auto& c : cases) {
        std::fill(video.begin(), video.end(), 0xAA);
        // With a sprite count of 0 the clear is the job's only drawing, so the bytes around the
        // cleared span show its exact length: 3 x 3 wide pixels are 18 bytes and clear 16.
        Job() = MOX_OSDSpriteJob{0, c.w, c.h, 0, 8, 8, 0, 0, c.wide, 0};
        MOX_Arm940T_Main(nullptr);
        const uint8_t* p = &video[DEMO_VM_SPRITE_BUFFER[0]];
        EXPECT_EQ(p[11], 0xAA) << c.w << "x" << c.h;  // the OSD header before the pixels
        EXPECT_EQ(p[12], 0) << c.w << "x" << c.h;
        EXPECT_EQ(p[12 + c.bytes - 1], 0) << c.w << "x" << c.h;
        EXPECT_EQ(p[12 + c.bytes], 0xAA) << c.w << "x" << c.h;
    }
}

TEST_F(SecondCore, CommandsOtherThanNullAndOversizedJobsOnlySetDone) {
    const std::vector<uint8_t> before = video;
    // The first job has a valid size, so it tests the command check on its own. In the last one
    // 0x10000 x 0x10000 is 2^32, which becomes 0 in 32 bits and would pass a size check made in
    // that width.
    const MOX_OSDSpriteJob jobs[] = {
        {0, 320, 240, 0, 8, 8, 0, 5, 0, 0},        // sent with a non-null command
        {0, 4000, 4000, 2, 8, 8, 0, 5, 1, 0},      // destination past video memory
        {0, 320, 240, 0, 2000, 2000, 0, 5, 0, 0},  // pictures past the dual-core memory
        {0, 0x10000, 0x10000, 0, 8, 8, 0, 5, 0, 0},  // size wraps in 32 bits
    };
    int n = 0;
    for (const auto& job : jobs) {
        Job() = job;
        // n has already advanced when the messages below print it, so they count jobs from 1.
        MOX_Arm940T_Main(n++ == 0 ? reinterpret_cast<const void*>(uintptr_t(1)) : nullptr);
        EXPECT_EQ(Job().ulDone, 1u) << n;
        EXPECT_EQ(FirstDifference(video, before), -1) << n;
    }
}
}  // namespace
