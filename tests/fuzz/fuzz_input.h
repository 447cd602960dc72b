// Reads a fuzz input front to back as little-endian numbers and byte strings; past the end
// everything reads as zero. Shared by the fuzz targets, whose input layouts are written at
// the top of each.
#ifndef FUZZ_INPUT_H
#define FUZZ_INPUT_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

struct FuzzInput {
    const uint8_t* p;
    size_t n;

    bool Empty() const { return n == 0; }

    // Copies up to nBytes into pDst and zeroes the rest.
    void Bytes(void* pDst, size_t nBytes) {
        if (nBytes == 0) return;  // pDst may then be null
        const size_t k = nBytes < n ? nBytes : n;
        std::memcpy(pDst, p, k);
        std::memset(static_cast<uint8_t*>(pDst) + k, 0, nBytes - k);
        p += k;
        n -= k;
    }
    // A u8 length and that many bytes, as a nul-terminated string.
    void Text(char (&szText)[256]) {
        const size_t nLen = Get<uint8_t>();
        Bytes(szText, nLen);
        szText[nLen] = 0;
    }
    template <typename T>
    T Get() {
        uint8_t b[sizeof(T)];
        Bytes(b, sizeof b);
        uint64_t v = 0;
        for (size_t i = 0; i < sizeof b; ++i) v |= uint64_t(b[i]) << (8 * i);
        return T(v);
    }
};

// A broken rule: says which and stops the run, so libFuzzer keeps the input as a crash.
[[noreturn]] inline void FuzzFail(const char* szWhat) {
    std::fprintf(stderr, "fuzz check failed: %s\n", szWhat);
    std::abort();
}

#endif  // FUZZ_INPUT_H
