// The handheld's side of the hardware door: /dev/mem mappings, device files and execl.
// Built only for the handheld (ARM) program; host builds link the simulation instead.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>

#include "mox_gp2xHw.h"

int MOX_GP2XHw_OpenMem() { return open("/dev/mem", O_RDWR); }

void MOX_GP2XHw_CloseMem(int hMem) {
    if (hMem >= 0) close(hMem);
}

void* MOX_GP2XHw_Map(int hMem, uint32_t ulPhysical, uint32_t ulLength) {
    // /dev/mem mappings with O_RDWR and MAP_SHARED are uncached on this kernel, which the
    // display controller, the blitter and the second CPU need.
    void* p = mmap(nullptr, ulLength, PROT_READ | PROT_WRITE, MAP_SHARED, hMem, off_t(ulPhysical));
    return p == MAP_FAILED ? nullptr : p;
}

void MOX_GP2XHw_Unmap(void* pMapping, uint32_t ulLength) {
    if (pMapping) munmap(pMapping, ulLength);
}

uint16_t MOX_GP2XHw_Read16(void* pMapping, uint32_t ulOffset) {
    return *reinterpret_cast<volatile uint16_t*>(static_cast<uint8_t*>(pMapping) + ulOffset);
}

void MOX_GP2XHw_Write16(void* pMapping, uint32_t ulOffset, uint16_t usValue) {
    *reinterpret_cast<volatile uint16_t*>(static_cast<uint8_t*>(pMapping) + ulOffset) = usValue;
}

uint32_t MOX_GP2XHw_Read32(void* pMapping, uint32_t ulOffset) {
    return *reinterpret_cast<volatile uint32_t*>(static_cast<uint8_t*>(pMapping) + ulOffset);
}

void MOX_GP2XHw_Write32(void* pMapping, uint32_t ulOffset, uint32_t ulValue) {
    *reinterpret_cast<volatile uint32_t*>(static_cast<uint8_t*>(pMapping) + ulOffset) = ulValue;
}

void MOX_GP2XHw_WaitingForFrame() {}

int MOX_GP2XHw_OpenDevice(const char* szPath, int nFlags) { return open(szPath, nFlags); }

long MOX_GP2XHw_ReadDevice(int hDevice, void* pBuffer, size_t nBytes) {
    return long(read(hDevice, pBuffer, nBytes));
}

long MOX_GP2XHw_WriteDevice(int hDevice, const void* pBuffer, size_t nBytes) {
    return long(write(hDevice, pBuffer, nBytes));
}

int MOX_GP2XHw_ControlDevice(int hDevice, unsigned long ulRequest, void* pArgument) {
    return ioctl(hDevice, ulRequest, pArgument) == 0 ? 0 : -1;
}

void MOX_GP2XHw_CloseDevice(int hDevice) {
    if (hDevice >= 0) close(hDevice);
}

int MOX_GP2XHw_ReadTextFile(const char* szPath, char* szBuffer, size_t nSize) {
    std::FILE* f = std::fopen(szPath, "rt");
    if (!f) return -1;
    const size_t n = nSize ? std::fread(szBuffer, 1, nSize - 1, f) : 0;
    if (nSize) szBuffer[n] = '\0';
    std::fclose(f);
    return int(n);
}

void MOX_GP2XHw_ExecProgram(const char* szDirectory, const char* szProgram) {
    // The menu program expects its own folder as working directory; it is started even
    // when that cannot be entered.
    if (chdir(szDirectory) != 0) std::perror(szDirectory);
    execl(szProgram, szProgram, static_cast<char*>(nullptr));
}
