// MOX_OUTPUT_DEBUG: one call that prints to the debug console and shows it at once.
#include <cstdarg>

#include "mox_lowLevel.h"
#include "mox_lowLevelDbg.h"

int MOX_OUTPUT_DEBUG(uint32_t ulMode, uint32_t ulOffset, const char* szFormat, ...) {
    va_list args;
    va_start(args, szFormat);
    const int nResult = MOX_DbgVPrint(szFormat, args);
    va_end(args);
    if (nResult != MOX_OK) return nResult;
    MOX_DbgDrawScr(ulMode, ulOffset);
    // The handheld's display controller shows video memory by itself (its SoftRender does
    // nothing); the desktop composes and presents the frame here.
    MOX_LowLevelAPI_SoftRender();
    return MOX_OK;
}
