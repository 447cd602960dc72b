/* Memory mappings of the handheld's Linux kernel, for programs on the handheld runtime. */
#ifndef GP2XRT_SYS_MMAN_H
#define GP2XRT_SYS_MMAN_H

#include <sys/types.h>

#ifdef __cplusplus
extern "C" {
#endif

#define PROT_NONE 0x0
#define PROT_READ 0x1
#define PROT_WRITE 0x2
#define PROT_EXEC 0x4
#define MAP_SHARED 0x01
#define MAP_PRIVATE 0x02
#define MAP_FIXED 0x10
#define MAP_ANONYMOUS 0x20
#define MAP_FAILED ((void*)-1)

/* nOffset must be a multiple of the 4096-byte page. */
void* mmap(void* pAddr, size_t nLength, int nProt, int nFlags, int hFile, off_t nOffset);
int munmap(void* pAddr, size_t nLength);

#ifdef __cplusplus
}
#endif

#endif
