// The MMSP2 register codec: layer records turned into the mixer's and display controller's
// register values, and register values turned back into layer records. The handheld
// backend's setters write through the Encode functions; the simulated console rebuilds its
// display state through the Decode ones. Both work through the field table
// (mox_mmsp2Fields.h) and reach the registers only through a Registers accessor.
// Addresses in registers are physical: ulVideoPhysical is where video memory starts.
#ifndef MOX_MMSP2CODEC_H
#define MOX_MMSP2CODEC_H

#include <cstdint>

#include "mox_layerModel.h"
#include "mox_lowLevel.h"
#include "mox_mmsp2Fields.h"

namespace mmsp2 {

// How the codec reaches a register block: 16-bit reads and writes at byte offsets, and a
// 32-bit write for the address registers the controller takes in one access. A decoder
// needs Read only.
struct Registers {
    uint16_t (*Read)(uint32_t ulOffset);
    void (*Write)(uint32_t ulOffset, uint16_t usValue);
    void (*Write32)(uint32_t ulOffset, uint32_t ulValue);
};

// --- Fields and words ---
uint16_t GetField(const Registers& io, Field f);
void PutField(const Registers& io, Field f, uint32_t ulValue);
// A 32-bit value in two neighbouring registers, low half first.
uint32_t GetWord(const Registers& io, uint32_t ulReg);
void PutWord(const Registers& io, uint32_t ulReg, uint32_t ulValue);

// --- Display mode ---
// The output class the controller is set to; the firmware's state is read the same way.
MOX_DisplayOutput DecodeOutput(const Registers& io);
// Colour depth in bits from the RGB layer's depth code.
int DecodeDepth(const Registers& io);
// Display mode, depth and logical RGB size from the controller and the RGB layer's
// geometry: the mode is the first of its output class with that size.
void DecodeMode(const Registers& io, MOX_DisplayState* pState);

// --- RGB layer ---
void EncodeRGBRegion(const Registers& io, int nRegion, const MOX_RGBRegion& r);
void DecodeRGBRegion(const Registers& io, int nRegion, MOX_RGBRegion* pRegion);

// --- YUV layer ---
// A region's record; a region switched off only leaves the mixer (the rest of its
// registers keep their values). On TV a source line is two field lines apart.
void EncodeYUVRegion(const Registers& io, bool bRegionA, const MOX_YUVRegion& y, bool bTv,
                     uint32_t ulVideoPhysical);
// The scaler step of one sub-plane; the vertical step is stored times the region's line
// bytes, so the region comes first.
void EncodeYUVScale(const Registers& io, bool bRegionA, bool bTop, const MOX_YUVScale& s);
// A region's record and its two sub-planes' scaler steps.
void DecodeYUVRegion(const Registers& io, bool bRegionA, bool bTv, uint32_t ulVideoPhysical,
                     MOX_YUVRegion* pRegion, MOX_YUVScale pScale[2]);

// --- Colour adjustment (priority, brightness, contrast, hue, gamma switch) ---
void EncodeYUVPriority(const Registers& io, bool bRegionAOnTop);
void EncodeBrightness(const Registers& io, int8_t scBrightness);
void EncodeContrast(const Registers& io, uint8_t ucContrast);
void EncodeHue(const Registers& io, int nQuadrant, int8_t scCbA, int8_t scCbB, int8_t scCrA,
               int8_t scCrB);
void EncodeGammaEnable(const Registers& io, bool bEnable);
// Everything of the colour adjustment but the gamma table.
void DecodeColourAdjustment(const Registers& io, MOX_DisplayState* pState);

// --- OSD, SPU, cursor ---
void EncodeOSDPlane(const Registers& io, bool bEnable, uint32_t ulEvenHeader,
                    uint32_t ulOddHeader, uint32_t ulVideoPhysical);
void EncodeCursor(const Registers& io, const MOX_CursorLayer& c, uint32_t ulVideoPhysical);
void EncodeCursorPosition(const Registers& io, uint16_t usX, uint16_t usY);
void EncodeSPUPlane(const Registers& io, bool bEnable, bool bOnTopOfOSD, bool bHighlight,
                    uint32_t ulBaseCmd, uint32_t ulHighlightInfo, uint32_t ulVideoPhysical);
void EncodeSPUColor(const Registers& io, int nIndex, uint32_t ulYUY2);
// The OSD, SPU and cursor records (not the OSD palette, which lives in table memory).
void DecodeOsdSpuCursor(const Registers& io, uint32_t ulVideoPhysical, MOX_DisplayState* pState);

// --- Table memories ---
// The two halves an OSD palette entry (YUVA) goes through its data port as, and back.
void OsdPaletteHalves(uint32_t ulYUVA, uint16_t* pusFirst, uint16_t* pusSecond);
uint32_t OsdPaletteEntry(uint16_t usFirst, uint16_t usSecond);

}  // namespace mmsp2

#endif  // MOX_MMSP2CODEC_H
