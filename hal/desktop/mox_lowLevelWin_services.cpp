// Desktop backend: the handheld's platform services. A PC has no battery LED, power
// sensor, clock generator, SD slot, registers or TV encoder, so each answers with a fixed
// value, the stored state, or MOX_ERR_NOT_AVAILABLE; captions are accepted and ignored.
#include "mox_layerModel.h"
#include "mox_lowLevel.h"
#include "mox_lowLevelWin_internal.h"

int MOX_GetBatteryLEDState() { return g_bGP2XBatteryLEDState ? MOX_LED_ON : MOX_LED_OFF; }

int MOX_SetBatteryLEDState(int bOn) {
    g_bGP2XBatteryLEDState = bOn;
    return MOX_OK;
}

int MOX_GetPowerState(uint16_t* pusLevel) {
    if (!pusLevel) return MOX_ERR_FAILED;
    *pusLevel = 0x3FF;  // a full battery
    return MOX_OK;
}

int MOX_GetCPUClock(uint32_t* pulMHz) {
    *pulMHz = 199;  // what the handheld reports at its usual 200 MHz setting
    return MOX_OK;
}

int MOX_SetCPUClock(uint32_t /*ulMHz*/) { return MOX_ERR_NOT_AVAILABLE; }

// The field follows the millisecond clock: NTSC fields last 16.5 ms, PAL ones 20 ms.
int MOX_GetCurrentTVFieldOutput(uint32_t* pulField) {
    if (MOX_IsLCDMode(g_ulDISPLAY_MODE)) return MOX_ERR_NOT_AVAILABLE;
    const uint32_t t = MOX_WinTicks();
    *pulField = MOX_IsNTSCMode(g_ulDISPLAY_MODE) ? (t % 33 > 15 ? 1 : 0) : (t % 40 > 19 ? 1 : 0);
    return MOX_OK;
}

int MOX_GetSDState() { return MOX_ERR_NOT_AVAILABLE; }
int MOX_GetHardwareModel(uint32_t* /*pulModel*/) { return MOX_ERR_NOT_AVAILABLE; }
int MOX_GetFirmwareVersion(uint32_t* /*pulVersion*/) { return MOX_ERR_NOT_AVAILABLE; }
int MOX_ReadMemRegister(uint32_t /*ulOffset*/, uint16_t* /*pusValue*/) {
    return MOX_ERR_NOT_AVAILABLE;
}
int MOX_WriteMemRegister(uint32_t /*ulOffset*/, uint16_t /*usValue*/) {
    return MOX_ERR_NOT_AVAILABLE;
}
int MOX_InCX25874(uint8_t /*ucRegister*/, uint8_t* /*pucValue*/) { return MOX_ERR_NOT_AVAILABLE; }
int MOX_OutCX25874(uint8_t /*ucRegister*/, uint8_t /*ucValue*/) { return MOX_ERR_NOT_AVAILABLE; }

int MOX_WriteCloseCaption(uint16_t /*usData*/) { return MOX_OK; }
int MOX_CC_SetChannel(int /*nChannel*/) { return MOX_OK; }
int MOX_CC_SetCommand(uint16_t /*usCommand*/) { return MOX_OK; }
int MOX_CC_SetPosition() { return MOX_OK; }
int MOX_CC_SetColor(uint8_t /*ucForeStyle*/, uint8_t /*ucBackStyle*/) { return MOX_OK; }
int MOX_CC_printf(const char* szFormat, ...) { return szFormat ? MOX_OK : MOX_ERR_FAILED; }
int MOX_CC_OutputToTV() { return MOX_OK; }
