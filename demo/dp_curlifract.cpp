#include "demo_parts.h"

int MOX_DP_CurliFract_Reset() { return 0; }
int MOX_DP_CurliFract_Init(int) { return 0; }
int MOX_DP_CurliFract_Paint(uint32_t, uint32_t, int) { return 0; }
