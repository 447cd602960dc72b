#include "demo_parts.h"

int MOX_DP_Scroller_Reset() { return 0; }
int MOX_DP_Scroller_Init(int) { return 0; }
int MOX_DP_Scroller_Paint(uint32_t, uint32_t, int) { return 0; }
