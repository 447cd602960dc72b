// The three background pictures, rendered in floating point before conversion to YUY2.
#ifndef GEN_BACKGROUNDS_H
#define GEN_BACKGROUNDS_H

#include "artkit.h"

// Checkered balls in front of a gridded wall and a perspective floor (behind the plasma).
Image RenderAmiga(int w, int h);
// A dark night stage framing the middle, darker than the curling paths drawn over it.
Image RenderNightStage(int w, int h);
// Potatoes on a sack under a warm lamp (behind the scroller).
Image RenderPotatoes(int w, int h);

#endif  // GEN_BACKGROUNDS_H
