// The parts of the output-file module that are the same on every system.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "mox_safeFile.h"

size_t MOX_WriteAll(int fd, const void* p, size_t nBytes) {
    const char* pc = static_cast<const char*>(p);
    size_t nDone = 0;
    while (nDone < nBytes) {
        // At most 1 GiB a call: Windows' write takes an unsigned int.
        const size_t nChunk = std::min(nBytes - nDone, size_t(1) << 30);
        const auto n = write(fd, pc + nDone, nChunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            break;
        }
        nDone += size_t(n);
    }
    return nDone;
}

const char* MOX_FileErrorText(int nErr) {
    if (nErr == ELOOP) return "a symbolic link is in the way";
    return nErr ? std::strerror(nErr) : "write error";
}
