// MOX_OUTPUT_DEBUG: one call that prints to the debug console and shows it at once.
#include <cstdarg>
#include <cstdio>

#include "mox_lowLevel.h"
#include "mox_lowLevelDbg.h"

int MOX_OUTPUT_DEBUG(uint32_t ulMode, uint32_t ulOffset, const char* szFormat, ...) {
    if (!szFormat) return MOX_ERR_FAILED;
    char szText[MOX_DBG_TEXT_MAX];
    va_list args;
    va_start(args, szFormat);
    std::vsnprintf(szText, sizeof szText, szFormat, args);  // cuts longer text
    va_end(args);
    MOX_DbgPrint("%s", szText);  // the result is text now, not a format
    MOX_DbgDrawScr(ulMode, ulOffset);
    // The handheld's display controller shows video memory by itself (its SoftRender does
    // nothing); the desktop composes and presents the frame here.
    MOX_LowLevelAPI_SoftRender();
    return MOX_OK;
}
