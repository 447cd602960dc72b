/* The handheld binary's runtime: newlib's system hooks and the few POSIX calls the program
   needs, on the handheld's Linux 2.4 kernel. That kernel takes the old ARM convention: the
   call's number is in the instruction (swi 0x900000 + number), arguments in r0-r5, the
   result in r0, a failure as -errno.

   newlib's structures, error numbers and signal sets are not the kernel's (its time_t is
   64-bit, its sigset_t has bit n for signal n, its errno numbers differ above 34), so
   every value that crosses into the kernel or back is translated here; no newlib structure
   is ever handed to the kernel as it is. */
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/types.h>
#include <unistd.h>

#include "sys/ioctl.h"
#include "sys/mman.h"

/* Call numbers of the kernel's ARM table. */
enum {
    NR_EXIT = 1, NR_READ = 3, NR_WRITE = 4, NR_OPEN = 5, NR_CLOSE = 6, NR_LINK = 9,
    NR_UNLINK = 10, NR_EXECVE = 11, NR_CHDIR = 12, NR_LSEEK = 19, NR_GETPID = 20, NR_KILL = 37,
    NR_RENAME = 38, NR_BRK = 45, NR_IOCTL = 54, NR_SIGACTION = 67, NR_GETTIMEOFDAY = 78,
    NR_MUNMAP = 91, NR_STAT = 106, NR_FSTAT = 108, NR_MMAP2 = 192
};

#define LINUX_CALL(nr, a, b, c, d, e, f)                                                   \
    __extension__({                                                                     \
        register long r0_ __asm__("r0") = (long)(a);                                    \
        register long r1_ __asm__("r1") = (long)(b);                                    \
        register long r2_ __asm__("r2") = (long)(c);                                    \
        register long r3_ __asm__("r3") = (long)(d);                                    \
        register long r4_ __asm__("r4") = (long)(e);                                    \
        register long r5_ __asm__("r5") = (long)(f);                                    \
        __asm__ __volatile__("swi %c[num]"                                              \
                             : "+r"(r0_)                                                \
                             : [num] "i"(0x900000 + (nr)), "r"(r1_), "r"(r2_), "r"(r3_), \
                               "r"(r4_), "r"(r5_)                                       \
                             : "memory");                                               \
        r0_;                                                                            \
    })
#define CALL0(nr) LINUX_CALL(nr, 0, 0, 0, 0, 0, 0)
#define CALL1(nr, a) LINUX_CALL(nr, a, 0, 0, 0, 0, 0)
#define CALL2(nr, a, b) LINUX_CALL(nr, a, b, 0, 0, 0, 0)
#define CALL3(nr, a, b, c) LINUX_CALL(nr, a, b, c, 0, 0, 0)

/* The kernel's error numbers above 34 in newlib's numbering (1-34 agree). */
static int NewlibErrno(long lLinux) {
    static const struct {
        unsigned char ucLinux, ucNewlib;
    } kErrors[] = {
        {35, EDEADLK},   {36, ENAMETOOLONG}, {37, ENOLCK},     {38, ENOSYS},
        {39, ENOTEMPTY}, {40, ELOOP},        {75, EOVERFLOW},  {84, EILSEQ},
        {95, EOPNOTSUPP}, {110, ETIMEDOUT},  {116, ESTALE},    {122, EDQUOT},
        {125, ECANCELED},
    };
    for (size_t i = 0; i < sizeof kErrors / sizeof kErrors[0]; ++i)
        if (kErrors[i].ucLinux == lLinux) return kErrors[i].ucNewlib;
    return (int)lLinux;
}

/* -errno results become -1 with errno set. */
static long Result(long r) {
    if ((unsigned long)r >= (unsigned long)-4095) {
        errno = NewlibErrno(-r);
        return -1;
    }
    return r;
}

extern char** environ;
extern void __libc_init_array(void);
extern int main(int argc, char** argv, char** envp);

/* Called by _start with the kernel's argument block. */
void GP2XRt_Start(int argc, char** argv, char** envp) __attribute__((noreturn));
void GP2XRt_Start(int argc, char** argv, char** envp) {
    environ = envp;
    __libc_init_array();
    exit(main(argc, argv, envp));
}

/* No start files are linked: the init and fini sections hold nothing of their own. */
void _init(void) {}
void _fini(void) {}
void* __dso_handle = &__dso_handle;

void _exit(int nStatus) {
    for (;;) CALL1(NR_EXIT, nStatus);
}

int _read(int hFile, void* pBuffer, size_t nBytes) {
    return (int)Result(CALL3(NR_READ, hFile, pBuffer, nBytes));
}

int _write(int hFile, const void* pBuffer, size_t nBytes) {
    return (int)Result(CALL3(NR_WRITE, hFile, pBuffer, nBytes));
}

/* newlib's open flags in the kernel's ARM encoding. */
static long LinuxOpenFlags(int nFlags) {
    static const struct {
        int nNewlib;
        long lLinux;
    } kFlags[] = {
        {O_CREAT, 0100},     {O_EXCL, 0200},   {O_NOCTTY, 0400}, {O_TRUNC, 01000},
        {O_APPEND, 02000},   {O_NONBLOCK, 04000}, {O_SYNC, 010000}, {O_NOFOLLOW, 0100000},
        {O_DIRECTORY, 040000},
    };
    long lFlags = nFlags & O_ACCMODE;
    for (size_t i = 0; i < sizeof kFlags / sizeof kFlags[0]; ++i)
        if (nFlags & kFlags[i].nNewlib) lFlags |= kFlags[i].lLinux;
    return lFlags;
}

int _open(const char* szPath, int nFlags, ...) {
    va_list ap;
    va_start(ap, nFlags);
    const int nMode = (nFlags & O_CREAT) ? va_arg(ap, int) : 0;
    va_end(ap);
    return (int)Result(CALL3(NR_OPEN, szPath, LinuxOpenFlags(nFlags), nMode));
}

int _unlink(const char* szPath) { return (int)Result(CALL1(NR_UNLINK, szPath)); }

int _link(const char* szOld, const char* szNew) {
    return (int)Result(CALL2(NR_LINK, szOld, szNew));
}

/* The kernel's rename replaces the target in one step (files are written whole through it). */
int rename(const char* szOld, const char* szNew) {
    return (int)Result(CALL2(NR_RENAME, szOld, szNew));
}

int _close(int hFile) { return (int)Result(CALL1(NR_CLOSE, hFile)); }

off_t _lseek(int hFile, off_t nOffset, int nWhence) {
    return (off_t)Result(CALL3(NR_LSEEK, hFile, nOffset, nWhence));
}

/* The requests made here (sound device settings, free output space, terminal attributes)
   fill ints and records of ints, which newlib and the kernel lay out alike; the argument
   goes through unchanged. */
int ioctl(int hFile, unsigned long ulRequest, ...) {
    va_list ap;
    va_start(ap, ulRequest);
    void* pArg = va_arg(ap, void*);
    va_end(ap);
    return (int)Result(CALL3(NR_IOCTL, hFile, ulRequest, pArg));
}

/* A terminal answers the terminal-attributes request (TCGETS). */
int _isatty(int hFile) {
    uint32_t termios[16];
    const int bTty = CALL3(NR_IOCTL, hFile, 0x5401, termios) == 0;
    if (!bTty) errno = ENOTTY;
    return bTty;
}

/* The kernel's struct stat on ARM: 64 bytes of 16- and 32-bit fields. (Linux 2.4 keeps
   st_dev and st_rdev in the low half of their words, which reads the same.) */
struct LinuxStat {
    uint32_t ulDev, ulIno;
    uint16_t usMode, usNlink, usUid, usGid;
    uint32_t ulRdev, ulSize, ulBlksize, ulBlocks;
    uint32_t ulAtime, ulAtimeNs, ulMtime, ulMtimeNs, ulCtime, ulCtimeNs;
    uint32_t ulUnused[2];
};
_Static_assert(sizeof(struct LinuxStat) == 64, "the kernel's struct stat");

static int FromLinuxStat(long r, const struct LinuxStat* pIn, struct stat* pOut) {
    if (Result(r) < 0) return -1;
    memset(pOut, 0, sizeof *pOut);
    pOut->st_dev = (dev_t)pIn->ulDev;
    pOut->st_ino = (ino_t)pIn->ulIno;
    pOut->st_mode = pIn->usMode; /* the S_IF* type bits and permissions agree */
    pOut->st_nlink = pIn->usNlink;
    pOut->st_uid = pIn->usUid;
    pOut->st_gid = pIn->usGid;
    pOut->st_rdev = (dev_t)pIn->ulRdev;
    pOut->st_size = (off_t)pIn->ulSize;
    pOut->st_blksize = (blksize_t)pIn->ulBlksize;
    pOut->st_blocks = (blkcnt_t)pIn->ulBlocks;
    pOut->st_atim.tv_sec = pIn->ulAtime;
    pOut->st_atim.tv_nsec = (long)pIn->ulAtimeNs;
    pOut->st_mtim.tv_sec = pIn->ulMtime;
    pOut->st_mtim.tv_nsec = (long)pIn->ulMtimeNs;
    pOut->st_ctim.tv_sec = pIn->ulCtime;
    pOut->st_ctim.tv_nsec = (long)pIn->ulCtimeNs;
    return 0;
}

int _fstat(int hFile, struct stat* pStat) {
    struct LinuxStat st;
    return FromLinuxStat(CALL2(NR_FSTAT, hFile, &st), &st, pStat);
}

int _stat(const char* szPath, struct stat* pStat) {
    struct LinuxStat st;
    return FromLinuxStat(CALL2(NR_STAT, szPath, &st), &st, pStat);
}

void* _sbrk(ptrdiff_t nIncrement) {
    static char* s_pBreak = NULL;
    if (!s_pBreak) s_pBreak = (char*)CALL1(NR_BRK, 0);
    char* const pOld = s_pBreak;
    char* const pWanted = pOld + nIncrement;
    /* brk answers with the break it ended up with: the old one when it refused. */
    if ((char*)CALL1(NR_BRK, pWanted) != pWanted) {
        errno = ENOMEM;
        return (void*)-1;
    }
    s_pBreak = pWanted;
    return pOld;
}

int _getpid(void) { return (int)CALL0(NR_GETPID); }

/* Signals whose numbers newlib and the kernel share (1-6, 8, 9, 11, 13-15); the others
   (newlib's SIGBUS, SIGCHLD, SIGUSR1, ...) mean different signals to the kernel and are
   refused rather than sent or caught as something else. */
static int SharedSignal(int nSignal) {
    return nSignal >= 1 && nSignal <= 15 && nSignal != 7 && nSignal != 10 && nSignal != 12;
}
/* The shared signals as a kernel signal set (bit n - 1 for signal n). */
static unsigned long SharedKernelMask(void) {
    unsigned long ulMask = 0;
    for (int n = 1; n <= 15; ++n)
        if (SharedSignal(n)) ulMask |= 1UL << (n - 1);
    return ulMask;
}

int _kill(int nPid, int nSignal) {
    /* Signal 0 asks only whether the process exists. */
    if (nSignal != 0 && !SharedSignal(nSignal)) {
        errno = EINVAL;
        return -1;
    }
    return (int)Result(CALL2(NR_KILL, nPid, nSignal));
}

/* newlib's raise and signal keep a table of their own that the kernel never sees; these
   install and raise through the kernel. */
int raise(int nSignal) { return _kill(_getpid(), nSignal); }

_sig_func_ptr signal(int nSignal, _sig_func_ptr pfnHandler) {
    struct sigaction sa, old;
    memset(&sa, 0, sizeof sa);
    sa.sa_handler = pfnHandler;
    return sigaction(nSignal, &sa, &old) == 0 ? old.sa_handler : SIG_ERR;
}

/* The kernel's struct timeval: two 32-bit longs (newlib's tv_sec is 64-bit). */
struct LinuxTimeval {
    long lSeconds, lMicroseconds;
};

int _gettimeofday(struct timeval* pTime, void* pZone) {
    struct LinuxTimeval tv;
    /* The time zone record (two ints) has the same layout on both sides. */
    if (Result(CALL2(NR_GETTIMEOFDAY, &tv, pZone)) < 0) return -1;
    if (pTime) {
        pTime->tv_sec = (time_t)(unsigned long)tv.lSeconds;
        pTime->tv_usec = tv.lMicroseconds;
    }
    return 0;
}

int _execve(const char* szPath, char* const argv[], char* const envp[]) {
    return (int)Result(CALL3(NR_EXECVE, szPath, argv, envp));
}

int chdir(const char* szPath) { return (int)Result(CALL1(NR_CHDIR, szPath)); }

int execl(const char* szPath, const char* szArg0, ...) {
    enum { kMaxArgs = 16 };
    char* argv[kMaxArgs + 1];
    va_list ap;
    va_start(ap, szArg0);
    int n = 0;
    for (const char* sz = szArg0; sz; sz = va_arg(ap, const char*)) {
        if (n == kMaxArgs) {
            va_end(ap);
            errno = E2BIG;
            return -1;
        }
        argv[n++] = (char*)sz;
    }
    va_end(ap);
    argv[n] = NULL;
    return _execve(szPath, argv, environ);
}

void* mmap(void* pAddr, size_t nLength, int nProt, int nFlags, int hFile, off_t nOffset) {
    if (nOffset & 4095) {
        errno = EINVAL;
        return MAP_FAILED;
    }
    const long r = LINUX_CALL(NR_MMAP2, pAddr, nLength, nProt, nFlags, hFile,
                              (unsigned long)nOffset >> 12);
    return Result(r) == -1 ? MAP_FAILED : (void*)r;
}

int munmap(void* pAddr, size_t nLength) {
    return (int)Result(CALL2(NR_MUNMAP, pAddr, nLength));
}

/* The kernel's sigaction record; handlers return through GP2XRt_SigReturn. */
struct LinuxSigaction {
    void (*pfnHandler)(int);
    unsigned long ulMask;
    unsigned long ulFlags;
    void (*pfnRestorer)(void);
};
enum { LINUX_SA_NOCLDSTOP = 0x1, LINUX_SA_RESTART = 0x10000000, LINUX_SA_RESTORER = 0x04000000 };
extern void GP2XRt_SigReturn(void);

/* newlib's signal set has bit n for signal n, the kernel's bit n - 1. */
static int LinuxSignalMask(sigset_t newlibMask, unsigned long* pulMask) {
    if (newlibMask & ~(sigset_t)(SharedKernelMask() << 1)) return -1;
    *pulMask = (unsigned long)newlibMask >> 1;
    return 0;
}

/* Interrupted calls are restarted; of newlib's flags only SA_NOCLDSTOP has a meaning here. */
int sigaction(int nSignal, const struct sigaction* pNew, struct sigaction* pOld) {
    struct LinuxSigaction newAction, oldAction;
    if (!SharedSignal(nSignal)) {
        errno = EINVAL;
        return -1;
    }
    if (pNew) {
        newAction.pfnHandler = pNew->sa_handler;
        if (LinuxSignalMask(pNew->sa_mask, &newAction.ulMask) < 0) {
            errno = EINVAL;
            return -1;
        }
        newAction.ulFlags = LINUX_SA_RESTORER | LINUX_SA_RESTART |
                            ((pNew->sa_flags & SA_NOCLDSTOP) ? LINUX_SA_NOCLDSTOP : 0);
        newAction.pfnRestorer = GP2XRt_SigReturn;
    }
    if (Result(CALL3(NR_SIGACTION, nSignal, pNew ? &newAction : NULL,
                     pOld ? &oldAction : NULL)) < 0)
        return -1;
    if (pOld) {
        pOld->sa_handler = oldAction.pfnHandler;
        /* Signals newlib cannot name are left out of the set it reads back. */
        pOld->sa_mask = (sigset_t)((oldAction.ulMask & SharedKernelMask()) << 1);
        pOld->sa_flags = (oldAction.ulFlags & LINUX_SA_NOCLDSTOP) ? SA_NOCLDSTOP : 0;
    }
    return 0;
}

/* No entropy source is offered; the C++ runtime falls back where it needs one. */
int getentropy(void* pBuffer, size_t nBytes) {
    (void)pBuffer;
    (void)nBytes;
    errno = ENOSYS;
    return -1;
}
