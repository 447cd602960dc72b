/* Device control requests of the handheld's Linux kernel, for programs on the handheld
   runtime. */
#ifndef GP2XRT_SYS_IOCTL_H
#define GP2XRT_SYS_IOCTL_H

#ifdef __cplusplus
extern "C" {
#endif

int ioctl(int hFile, unsigned long ulRequest, ...);

#ifdef __cplusplus
}
#endif

#endif
