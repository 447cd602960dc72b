// The OSD palette set from RGB colours: converted here, stored by the backend.
#include "mox_lowLevel.h"

int MOX_SetOSDPaletteUsingRGB(uint16_t usStartIndex, const uint32_t* pulRGB, uint16_t usCount) {
    // The local table holds 256 entries; longer or unplaced ranges go no further.
    if (usCount > 256 || (usCount && !pulRGB)) return MOX_ERR_FAILED;
    uint32_t ulYUVA[256];
    for (uint16_t i = 0; i < usCount; ++i) {
        const uint32_t c = pulRGB[i];
        ulYUVA[i] = MOX_RGBAtoYUVAColor(c >> 16, c >> 8, c, 0xFF);
    }
    return MOX_SetOSDPalette(usStartIndex, ulYUVA, usCount);
}
