// The register codec on a register image of its own: the field table is consistent, and
// every record the setters can make decodes back to itself. That the fields sit where the
// hardware has them is pinned by the layer tests' literal register values.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "mox_mmsp2Codec.h"

using namespace mmsp2;

namespace {
// Random records are encoded into a plain array that stands in for the hardware registers, decoded
// again and compared with what went in. The codec reaches the array only through the access
// functions in io, so the tests need neither a device nor the simulator. The array is shared by
// all tests, and the Mmsp2Codec fixture fills it with noise before each of its own. The
// Mmsp2Fields tests work on the field table and on palette values alone and never touch it.
uint16_t s_regs[kRegsSize / 2];
// Offsets count bytes while the array holds 16-bit registers, hence the division by 2.
uint16_t Read(uint32_t off) { return s_regs[off / 2]; }
void Write(uint32_t off, uint16_t v) { s_regs[off / 2] = v; }
// Builds a 32-bit write from the 16-bit functions. The third entry is null because this function
// is itself what fills that place in io.
void Write32(uint32_t off, uint32_t v) { PutWord({Read, Write, nullptr}, off, v); }
constexpr Registers io = {Read, Write, Write32};
// The codec is given this base along with offsets into video memory, and encoding and decoding
// must use the same one for the offsets to come back.
constexpr uint32_t kPhys = kVideoPhysical;

// The noise shows up an encoder that sets bits without clearing the old ones first, which an array
// of zeros would hide.
class Mmsp2Codec : public ::testing::Test {
protected:
    void SetUp() override {
        // Bits the codec does not own keep whatever they held.
        for (uint16_t& r : s_regs) r = uint16_t(rng());
    }
    // Returns 0 to n - 1, so U16(720) covers the columns 0 to 719. n must not be 0.
    uint16_t U16(uint32_t n) { return uint16_t(rng() % n); }
    // The fixed seed makes a failure repeatable. Each test gets a new fixture and so begins the
    // same sequence again.
    std::mt19937 rng{2024};
};
}  // namespace

TEST(Mmsp2Fields, FitTheirRegistersAndNeverOverlap) {
    for (int i = 0; i < kFieldCount; ++i) {
        const Field a = kFields[i];
        EXPECT_GT(a.ucWidth, 0) << a.szMeaning;
        // A field must end within its 16-bit register: shift 12 with width 4 just fits, width 5
        // would not.
        EXPECT_LE(a.ucShift + a.ucWidth, 16) << a.szMeaning;
        // Comparing only with earlier entries checks each pair once and never a field with itself.
        for (int j = 0; j < i; ++j) {
            const Field b = kFields[j];
            if (a.ulReg == b.ulReg) {
                EXPECT_EQ(FieldMask(a) & FieldMask(b), 0) << a.szMeaning << " / " << b.szMeaning;
            }
        }
    }
}

TEST_F(Mmsp2Codec, RGBRegionsDecodeAsEncoded) {
    for (int n = 0; n < 50; ++n) {
        MOX_RGBRegion in[5], out[5];
        for (int r = 1; r <= 5; ++r) {
            in[r - 1] = {uint32_t(rng() & 1), uint32_t(rng() & 1), U16(4), U16(16),
                         U16(720), U16(720), U16(576), U16(576)};
            // Region 5 has no window.
            if (r == 5) in[4].usStartX = in[4].usEndX = in[4].usStartY = in[4].usEndY = 0;
            // All five regions are encoded before the first is decoded, so an encoder that damages
            // another region's bits is caught.
            EncodeRGBRegion(io, r, in[r - 1]);
        }
        for (int r = 1; r <= 5; ++r) {
            // The record is compared as raw bytes, so anything the decoder leaves alone has to be
            // 0 already, such as the window of region 5.
            out[r - 1] = {};
            DecodeRGBRegion(io, r, &out[r - 1]);
            EXPECT_EQ(std::memcmp(&in[r - 1], &out[r - 1], sizeof in[0]), 0) << "region " << r;
        }
    }
}

TEST_F(Mmsp2Codec, YUVRegionsAndScalersDecodeAsEncoded) {
    for (int n = 0; n < 50; ++n) {
        // Both regions are tried with and without TV output, and the decoder must be told the same
        // choice as the encoder.
        for (const bool bTv : {false, true}) {
            for (const bool bA : {true, false}) {
                // The 0 is the end line, which is filled in below once the split line is known.
                MOX_YUVRegion y = {1, U16(720), U16(576), U16(720), 0, U16(576), uint16_t(8 + U16(712)),
                                   uint32_t(rng() % 0x400000), uint32_t(rng() % 0x400000),
                                   uint32_t(rng() & 1), uint32_t(rng() & 1), uint32_t(rng() & 1),
                                   uint32_t(rng() & 1)};
                // With the bottom sub-plane off the region ends at its split line.
                y.usEndY = rng() & 1 ? y.usSplitY : uint16_t(y.usSplitY + 1 + U16(100));
                // Steps the vertical register holds exactly: a multiple of 1024 / line bytes.
                const MOX_YUVScale top = {U16(4096), uint16_t(1024 * U16(4))};
                // The vertical step is thus 0, 1024, 2048 or 3072, while the horizontal one may be
                // anything from 0 to 4095.
                const MOX_YUVScale bottom = {U16(4096), uint16_t(1024 * U16(4))};
                // The region goes first: the vertical step is held in terms of the line's bytes,
                // and the scale calls are given no width of their own.
                EncodeYUVRegion(io, bA, y, bTv, kPhys);
                EncodeYUVScale(io, bA, true, top);
                EncodeYUVScale(io, bA, false, bottom);
                MOX_YUVRegion back = {};
                MOX_YUVScale scale[2] = {};
                // One call brings back the region and both its scales, the top one in scale[0] and
                // the bottom one in scale[1].
                DecodeYUVRegion(io, bA, bTv, kPhys, &back, scale);
                EXPECT_EQ(std::memcmp(&y, &back, sizeof y), 0) << (bA ? "A" : "B") << " tv " << bTv;
                EXPECT_EQ(scale[0].usH, top.usH);
                EXPECT_EQ(scale[0].usV, top.usV);
                EXPECT_EQ(scale[1].usH, bottom.usH);
                EXPECT_EQ(scale[1].usV, bottom.usV);
                // Off, it only leaves the mixer.
                y.bEnable = 0;
                EncodeYUVRegion(io, bA, y, bTv, kPhys);
                DecodeYUVRegion(io, bA, bTv, kPhys, &back, scale);
                EXPECT_EQ(back.bEnable, 0u);
                // The width survives the switch-off, so disabling a region does not wipe its other
                // settings.
                EXPECT_EQ(back.usSourceWidth, y.usSourceWidth);
            }
        }
    }
}

TEST_F(Mmsp2Codec, ColourAdjustmentOsdSpuAndCursorDecodeAsEncoded) {
    for (int n = 0; n < 50; ++n) {
        // Most fields are compared one by one, so only those set below take part.
        MOX_DisplayState in, out;
        in.bYUVFirstPlanePriority = rng() & 1;
        // The cast gives the whole signed range of -128 to 127, so a decoder that loses the sign
        // is found out.
        in.scYUVBrightness = int8_t(rng());
        in.ucYUVContrast = uint8_t(U16(8));
        in.bEnableGamma = rng() & 1;
        EncodeYUVPriority(io, in.bYUVFirstPlanePriority);
        EncodeBrightness(io, in.scYUVBrightness);
        EncodeContrast(io, in.ucYUVContrast);
        EncodeGammaEnable(io, in.bEnableGamma);
        for (int q = 0; q < 4; ++q) {
            // The four values of each entry are drawn separately, so exchanging Cb with Cr or A
            // with B would show.
            in.sMLC_HUECb_A[q] = int8_t(rng());
            in.sMLC_HUECb_B[q] = int8_t(rng());
            in.sMLC_HUECr_A[q] = int8_t(rng());
            in.sMLC_HUECr_B[q] = int8_t(rng());
            EncodeHue(io, q, in.sMLC_HUECb_A[q], in.sMLC_HUECb_B[q], in.sMLC_HUECr_A[q],
                      in.sMLC_HUECr_B[q]);
        }
        in.bOSDLayerEnable = 1;
        in.ulOSDHeaderEvenField = rng() % 0x800000;
        in.ulOSDHeaderOddField = rng() % 0x800000;
        EncodeOSDPlane(io, true, in.ulOSDHeaderEvenField, in.ulOSDHeaderOddField, kPhys);
        in.bSPULayerEnable = 1;
        in.bSPUonTopOfOSDLayer = rng() & 1;
        in.bSPUHighlight = rng() & 1;
        // Clearing the two low bits rounds down to a whole word, for example 0x1237 to 0x1234. The
        // OSD header offsets above are not rounded and must come back with their low bits intact.
        in.ulSPUBaseCmdOffset = rng() % 0x800000 & ~3u;
        in.ulSPUHighlightInfoOffset = rng() % 0x800000 & ~3u;
        EncodeSPUPlane(io, true, in.bSPUonTopOfOSDLayer, in.bSPUHighlight, in.ulSPUBaseCmdOffset,
                       in.ulSPUHighlightInfoOffset, kPhys);
        for (int i = 0; i < 16; ++i) {
            // YUY2's second Y (bits 23-16) has no place in the palette.
            in.ulSPUPalette[i] = uint32_t(rng()) & 0xFF00FFFFu;
            // The bits are dropped before encoding because decoding cannot bring them back:
            // 0x12345678 goes in as 0x12005678.
            EncodeSPUColor(io, i, in.ulSPUPalette[i]);
        }
        in.cursorLayer = {U16(720), U16(576), 1, uint32_t(rng() & 1), uint32_t(rng()),
                          uint32_t(rng()), uint32_t(rng() % 0x800000) & ~3u};
        EncodeCursor(io, in.cursorLayer, kPhys);
        // The position has a call of its own but is decoded into the same cursorLayer record, so
        // both calls must come before the comparison.
        EncodeCursorPosition(io, in.cursorLayer.usX, in.cursorLayer.usY);

        DecodeColourAdjustment(io, &out);
        // The two decoders fill different parts of the same state, and neither may disturb what
        // the other has written.
        DecodeOsdSpuCursor(io, kPhys, &out);
        EXPECT_EQ(out.bYUVFirstPlanePriority, in.bYUVFirstPlanePriority);
        EXPECT_EQ(out.scYUVBrightness, in.scYUVBrightness);
        EXPECT_EQ(out.ucYUVContrast, in.ucYUVContrast);
        EXPECT_EQ(out.bEnableGamma, in.bEnableGamma);
        EXPECT_EQ(std::memcmp(in.sMLC_HUECb_A, out.sMLC_HUECb_A, 4), 0);
        EXPECT_EQ(std::memcmp(in.sMLC_HUECb_B, out.sMLC_HUECb_B, 4), 0);
        EXPECT_EQ(std::memcmp(in.sMLC_HUECr_A, out.sMLC_HUECr_A, 4), 0);
        EXPECT_EQ(std::memcmp(in.sMLC_HUECr_B, out.sMLC_HUECr_B, 4), 0);
        EXPECT_EQ(out.bOSDLayerEnable, 1);
        EXPECT_EQ(out.ulOSDHeaderEvenField, in.ulOSDHeaderEvenField);
        EXPECT_EQ(out.ulOSDHeaderOddField, in.ulOSDHeaderOddField);
        EXPECT_EQ(out.bSPULayerEnable, 1);
        EXPECT_EQ(out.bSPUonTopOfOSDLayer, in.bSPUonTopOfOSDLayer);
        EXPECT_EQ(out.bSPUHighlight, in.bSPUHighlight);
        EXPECT_EQ(out.ulSPUBaseCmdOffset, in.ulSPUBaseCmdOffset);
        EXPECT_EQ(out.ulSPUHighlightInfoOffset, in.ulSPUHighlightInfoOffset);
        EXPECT_EQ(std::memcmp(in.ulSPUPalette, out.ulSPUPalette, sizeof in.ulSPUPalette), 0);
        EXPECT_EQ(std::memcmp(&in.cursorLayer, &out.cursorLayer, sizeof in.cursorLayer), 0);

        // Switched off, each layer leaves the mixer.
        EncodeOSDPlane(io, false, 0, 0, kPhys);
        EncodeSPUPlane(io, false, false, false, 0, 0, kPhys);
        in.cursorLayer.bEnable = 0;
        EncodeCursor(io, in.cursorLayer, kPhys);
        // out still holds the ones from the decoding above, so the zeros expected next must come
        // from this call.
        DecodeOsdSpuCursor(io, kPhys, &out);
        EXPECT_EQ(out.bOSDLayerEnable, 0);
        EXPECT_EQ(out.bSPULayerEnable, 0);
        EXPECT_EQ(out.cursorLayer.bEnable, 0u);
    }
}

TEST(Mmsp2Fields, OsdPaletteEntriesPassTheirDataPortWhole) {
    // Bits 27-24 of an entry have no place in the port and come back as 0.
    for (const uint32_t e : {0x00000000u, 0xF0FFFFFFu, 0x50123456u, 0xA0FE0001u}) {
        uint16_t a, b;
        // The entry is split into two 16-bit halves and joined again. In 0x50123456 the digits
        // differ, so swapped halves would not go unnoticed.
        OsdPaletteHalves(e, &a, &b);
        EXPECT_EQ(OsdPaletteEntry(a, b), e) << std::hex << e;
    }
}
