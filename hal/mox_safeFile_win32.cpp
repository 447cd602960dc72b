// Output files written whole and never through a link, on Windows: a temporary file made
// with CREATE_NEW beside the target, then moved into place by MoveFileExW, which replaces
// only when asked to and never follows a link at the target's name.
#include "mox_safeFile.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <cwchar>
#include <string>

namespace {
// The C runtime's narrow strings (arguments, environment) are in the ANSI code page.
std::wstring Wide(const char* sz) {
    const int n = MultiByteToWideChar(CP_ACP, 0, sz, -1, nullptr, 0);
    if (n <= 0) return std::wstring();
    std::wstring w(size_t(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, sz, -1, &w[0], n);
    w.resize(size_t(n - 1));
    return w;
}

int ErrnoOf(DWORD dwError) {
    switch (dwError) {
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT: return EACCES;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return EBUSY;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return ENOMEM;
    default: return EIO;
    }
}

// Symbolic links and junctions are reparse points.
bool IsLink(const std::wstring& name) {
    const DWORD dw = GetFileAttributesW(name.c_str());
    return dw != INVALID_FILE_ATTRIBUTES && (dw & FILE_ATTRIBUTE_REPARSE_POINT);
}

bool ValidArguments(const char* szName, const void* p, size_t nBytes) {
    if (szName && *szName && (p || !nBytes)) return true;
    errno = EINVAL;
    return false;
}

// Writes the bytes to a new temporary file beside the name (its name plus a suffix unique
// to this process and call) and closes it. True with the temporary's name in *pTmp; false
// with errno set and nothing left behind.
bool WriteTemporary(const std::wstring& name, const void* p, size_t nBytes, std::wstring* pTmp) {
    static unsigned s_nSerial = 0;
    HANDLE h = INVALID_HANDLE_VALUE;
    for (int nTry = 0; h == INVALID_HANDLE_VALUE && nTry < 16; ++nTry) {
        wchar_t szSuffix[32];
        std::swprintf(szSuffix, sizeof szSuffix / sizeof szSuffix[0], L".%lu%03u~",
                      GetCurrentProcessId(), s_nSerial++ % 1000);
        *pTmp = name + szSuffix;
        h = CreateFileW(pTmp->c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (h == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) {
            errno = ErrnoOf(GetLastError());
            return false;
        }
    }
    if (h == INVALID_HANDLE_VALUE) {
        errno = EEXIST;
        return false;
    }
    const char* pc = static_cast<const char*>(p);
    size_t nDone = 0;
    DWORD dwError = 0;
    while (nDone < nBytes) {
        const DWORD dwChunk = DWORD(nBytes - nDone > 0x40000000 ? 0x40000000 : nBytes - nDone);
        DWORD dwWritten = 0;
        if (!WriteFile(h, pc + nDone, dwChunk, &dwWritten, nullptr) || dwWritten == 0) {
            dwError = GetLastError() ? GetLastError() : ERROR_DISK_FULL;
            break;
        }
        nDone += dwWritten;
    }
    if (!CloseHandle(h) && !dwError) dwError = GetLastError();
    if (!dwError) return true;
    DeleteFileW(pTmp->c_str());
    errno = ErrnoOf(dwError);
    return false;
}

// Moves the temporary into place (replacing the name's file when bReplace) or removes it.
int MoveIntoPlace(const std::wstring& tmp, const std::wstring& name, bool bReplace) {
    const DWORD dwFlags = MOVEFILE_WRITE_THROUGH | (bReplace ? MOVEFILE_REPLACE_EXISTING : 0);
    if (MoveFileExW(tmp.c_str(), name.c_str(), dwFlags)) return 1;
    const int nErr = ErrnoOf(GetLastError());
    DeleteFileW(tmp.c_str());
    errno = nErr;
    return 0;
}
}  // namespace

int MOX_OpenOutputFile(const char* szName) {
    if (!szName || !*szName) {
        errno = ENOENT;
        return -1;
    }
    const std::wstring name = Wide(szName);
    if (IsLink(name)) {
        errno = ELOOP;
        return -1;
    }
    return _wopen(name.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY | _O_NOINHERIT,
                  _S_IREAD | _S_IWRITE);
}

int MOX_WriteWholeFile(const char* szName, const void* p, size_t nBytes) {
    if (!ValidArguments(szName, p, nBytes)) return 0;
    const std::wstring name = Wide(szName);
    // Moving onto a link would replace the link; refusing says what is wrong.
    if (IsLink(name)) {
        errno = ELOOP;
        return 0;
    }
    std::wstring tmp;
    if (!WriteTemporary(name, p, nBytes, &tmp)) return 0;
    return MoveIntoPlace(tmp, name, true);
}

int MOX_WriteNewFile(const char* szName, const void* p, size_t nBytes) {
    if (!ValidArguments(szName, p, nBytes)) return 0;
    const std::wstring name = Wide(szName);
    std::wstring tmp;
    if (!WriteTemporary(name, p, nBytes, &tmp)) return 0;
    // Without MOVEFILE_REPLACE_EXISTING the move fails when anything has the name.
    return MoveIntoPlace(tmp, name, false);
}
