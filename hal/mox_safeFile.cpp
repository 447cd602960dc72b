// Output files written whole and never through a link.
#include "mox_safeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {
// Why whatever has the name may not be replaced by a file: ELOOP for a link, ENXIO for
// anything but a plain file (a FIFO, a device, a folder); 0 when nothing has it or a plain
// file does. Opening a link without following it fails with ELOOP. Read-only and
// non-blocking, so a file or a FIFO under the name is neither changed nor waited on.
int ReplaceRefusal(const char* szName) {
    const int fd = open(szName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == ELOOP || errno == ENXIO ? errno : 0;
    struct stat st;
    const bool bPlain = fstat(fd, &st) != 0 || S_ISREG(st.st_mode);
    close(fd);
    return bPlain ? 0 : ENXIO;
}
}  // namespace

int MOX_OpenOutputFile(const char* szName) {
    if (!szName || !*szName) {
        errno = ENOENT;
        return -1;
    }
    // Non-blocking, so a FIFO under the name fails at once (ENXIO without a reader) or
    // is refused below instead of waiting for one; regular files ignore the flag.
    const int fd =
        open(szName, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return -1;
    struct stat st;
    if (fstat(fd, &st) == 0 && !S_ISREG(st.st_mode)) {
        close(fd);
        errno = ENXIO;
        return -1;
    }
    return fd;
}

namespace {
// Creates szPath, which nothing (no file, no link) may hold yet, writes the bytes and
// closes it. False with errno set (EEXIST when the name is taken); a file this call made
// is then removed again.
bool CreateWhole(const char* szPath, const void* p, size_t nBytes) {
    const int fd = open(szPath, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    const bool bWritten = MOX_WriteAll(fd, p, nBytes) == nBytes;
    int nErr = errno;
    // A full disk may only show when the file is closed.
    const bool bClosed = close(fd) == 0;
    if (bWritten && bClosed) return true;
    if (bWritten) nErr = errno;
    unlink(szPath);
    errno = nErr;
    return false;
}

// Writes the bytes to a new temporary file beside szName (its name plus a suffix unique to
// this process and call). True with the name in *pTmp; false with errno set and nothing
// left behind.
bool WriteTemporary(const char* szName, const void* p, size_t nBytes, std::string* pTmp) {
    static unsigned s_nSerial = 0;
    for (int nTry = 0; nTry < 16; ++nTry) {
        char szSuffix[32];
        std::snprintf(szSuffix, sizeof szSuffix, ".%ld%03u~", long(getpid()), s_nSerial++ % 1000);
        *pTmp = std::string(szName) + szSuffix;
        if (CreateWhole(pTmp->c_str(), p, nBytes)) return true;
        if (errno != EEXIST) return false;
    }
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
    // rename() would replace a link or a FIFO rather than write to it; refusing says what
    // is wrong.
    if (const int nRefusal = ReplaceRefusal(szName)) {
        errno = nRefusal;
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

namespace {
// A file system without hard links (FAT on a memory stick) refuses link() with one of these.
bool LinksRefused(int nErr) { return nErr == EPERM || nErr == EOPNOTSUPP || nErr == ENOSYS; }
}  // namespace

int MOX_WriteNewFile(const char* szName, const void* p, size_t nBytes) {
    if (!ValidArguments(szName, p, nBytes)) return 0;
    std::string tmp;
    if (!WriteTemporary(szName, p, nBytes, &tmp)) return 0;
    // link() fails when anything, a file or a link, already has the name.
    const bool bLinked = link(tmp.c_str(), szName) == 0;
    const int nErr = errno;
    unlink(tmp.c_str());
    // Then the file is made under its name directly, exclusively: briefly visible while
    // it is written, removed again if that fails.
    if (!bLinked && LinksRefused(nErr)) return CreateWhole(szName, p, nBytes) ? 1 : 0;
    errno = nErr;
    return bLinked ? 1 : 0;
}
