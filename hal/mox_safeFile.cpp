// Output files written whole and never through a link.
#include "mox_safeFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {
// Opening a link without following it fails with ELOOP. Read-only and non-blocking, so a
// file or a FIFO under the name is neither changed nor waited on.
bool IsLink(const char* szName) {
    const int fd = open(szName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) close(fd);
    return fd < 0 && errno == ELOOP;
}
}  // namespace

int MOX_OpenOutputFile(const char* szName) {
    if (!szName || !*szName) {
        errno = ENOENT;
        return -1;
    }
    return open(szName, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
}

namespace {
// Writes the bytes to a new temporary file beside szName (its name plus a suffix unique to
// this process and call) and closes it. True with the name in *pTmp; false with errno set
// and nothing left behind.
bool WriteTemporary(const char* szName, const void* p, size_t nBytes, std::string* pTmp) {
    static unsigned s_nSerial = 0;
    int fd = -1;
    for (int nTry = 0; fd < 0 && nTry < 16; ++nTry) {
        char szSuffix[32];
        std::snprintf(szSuffix, sizeof szSuffix, ".%ld%03u~", long(getpid()), s_nSerial++ % 1000);
        *pTmp = std::string(szName) + szSuffix;
        fd = open(pTmp->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    const bool bWritten = MOX_WriteAll(fd, p, nBytes) == nBytes;
    int nErr = errno;
    // A full disk may only show when the file is closed.
    const bool bClosed = close(fd) == 0;
    if (bWritten && bClosed) return true;
    if (bWritten) nErr = errno;
    unlink(pTmp->c_str());
    errno = nErr;
    return false;
}

bool ValidArguments(const char* szName, const void* p, size_t nBytes) {
    if (szName && *szName && (p || !nBytes)) return true;
    errno = EINVAL;
    return false;
}
}  // namespace

int MOX_WriteWholeFile(const char* szName, const void* p, size_t nBytes) {
    if (!ValidArguments(szName, p, nBytes)) return 0;
    // rename() would replace a link rather than follow it; refusing says what is wrong.
    if (IsLink(szName)) {
        errno = ELOOP;
        return 0;
    }
    std::string tmp;
    if (!WriteTemporary(szName, p, nBytes, &tmp)) return 0;
    if (rename(tmp.c_str(), szName) == 0) return 1;
    const int nErr = errno;
    unlink(tmp.c_str());
    errno = nErr;
    return 0;
}

int MOX_WriteNewFile(const char* szName, const void* p, size_t nBytes) {
    if (!ValidArguments(szName, p, nBytes)) return 0;
    std::string tmp;
    if (!WriteTemporary(szName, p, nBytes, &tmp)) return 0;
    // link() fails when anything, a file or a link, already has the name.
    const bool bLinked = link(tmp.c_str(), szName) == 0;
    const int nErr = errno;
    unlink(tmp.c_str());
    errno = nErr;
    return bLinked ? 1 : 0;
}
