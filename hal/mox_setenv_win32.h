// POSIX setenv for Windows, whose C runtime has only _putenv_s: given to the modules that
// set environment variables (read back by getenv in the same process).
#ifndef MOX_SETENV_WIN32_H
#define MOX_SETENV_WIN32_H

#include <cstdlib>

inline int setenv(const char* szName, const char* szValue, int bOverwrite) {
    if (!bOverwrite && std::getenv(szName)) return 0;
    return _putenv_s(szName, szValue) == 0 ? 0 : -1;
}

#endif  // MOX_SETENV_WIN32_H
