// The second CPU's program as the handheld program carries it: a flat ARM940T image,
// linked at the second CPU's address 0 with its boot stub first, a whole number of 32-bit
// words long. The build makes it from boot940t.S and main940t.cpp.
#ifndef ARM940T_IMAGE_H
#define ARM940T_IMAGE_H

#include <stdint.h>

extern const uint8_t g_uc940TImage[];
extern const unsigned long g_ul940TImageSize;  // bytes

#endif  // ARM940T_IMAGE_H
