// Stores of little-endian 16- and 32-bit fields into byte buffers (file headers).
#ifndef MOX_LITTLEENDIAN_H
#define MOX_LITTLEENDIAN_H

#include <cstdint>

inline void MOX_PutLE16(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

inline void MOX_PutLE32(uint8_t* p, uint32_t v) {
    MOX_PutLE16(p, v);
    MOX_PutLE16(p + 2, v >> 16);
}

#endif  // MOX_LITTLEENDIAN_H
