// The handheld backend's one door to the machine. Everything that reaches hardware goes
// through these functions: the memory device and its mappings, register accesses inside
// a mapping, the device files, the firmware version file and the hand-over to the menu
// program.
//
// Two implementations exist and a program links exactly one: mox_gp2xHw_dev.cpp (the
// handheld: /dev/mem, device files, execl; built only for the ARM target) and
// sim/mox_gp2xSim*.cpp (a simulated MMSP2 for host builds, which never opens a device).
#ifndef MOX_GP2XHW_H
#define MOX_GP2XHW_H

#include <cstddef>
#include <cstdint>

// Opens the physical-memory device read-write; a handle, or -1.
int MOX_GP2XHw_OpenMem();
void MOX_GP2XHw_CloseMem(int hMem);
// Maps ulLength bytes of physical memory from ulPhysical, readable, writable, shared and
// not cached; null when the mapping fails.
void* MOX_GP2XHw_Map(int hMem, uint32_t ulPhysical, uint32_t ulLength);
void MOX_GP2XHw_Unmap(void* pMapping, uint32_t ulLength);

// Register accesses at a byte offset inside a mapping (the register block or the
// blitter's). Each one is a single access of its width, never cached or merged.
uint16_t MOX_GP2XHw_Read16(void* pMapping, uint32_t ulOffset);
void MOX_GP2XHw_Write16(void* pMapping, uint32_t ulOffset, uint16_t usValue);
uint32_t MOX_GP2XHw_Read32(void* pMapping, uint32_t ulOffset);
void MOX_GP2XHw_Write32(void* pMapping, uint32_t ulOffset, uint32_t ulValue);

// Called over and over while the backend waits for the next frame's vertical sync (or TV
// blank). The handheld keeps polling; the simulation playing in real time sleeps until
// shortly before that frame starts, so the wait costs the host no processor time.
void MOX_GP2XHw_WaitingForFrame();

// Device files (event devices, touch screen, the sound device) with open(2) flags; a
// handle, or -1.
int MOX_GP2XHw_OpenDevice(const char* szPath, int nFlags);
// Bytes read (0 or -1 when nothing could be read; non-blocking devices do not wait).
long MOX_GP2XHw_ReadDevice(int hDevice, void* pBuffer, size_t nBytes);
// Bytes written, or -1 when nothing could be (a non-blocking device without room).
long MOX_GP2XHw_WriteDevice(int hDevice, const void* pBuffer, size_t nBytes);
// A device's own request (ioctl(2)) with its argument; 0, or -1 when refused.
int MOX_GP2XHw_ControlDevice(int hDevice, unsigned long ulRequest, void* pArgument);
void MOX_GP2XHw_CloseDevice(int hDevice);

// Reads a small text file into szBuffer (NUL-terminated, cut to nSize - 1 bytes); the
// number of bytes read, or -1 when the file cannot be opened.
int MOX_GP2XHw_ReadTextFile(const char* szPath, char* szBuffer, size_t nSize);

// Changes the working directory to szDirectory and replaces the process with szProgram
// (its own path as the only argument). Returns only when that failed.
void MOX_GP2XHw_ExecProgram(const char* szDirectory, const char* szProgram);

#endif  // MOX_GP2XHW_H
