/* runtime_check DIR EPOCH: the handheld runtime's system calls, run on the emulated core.
   DIR is an empty folder holding only the symbolic link "link"; EPOCH the host's clock in
   seconds when the run started. Every value the kernel fills or reads is checked as newlib
   sees it: times, file status, error numbers, signal sets and handlers, memory. Leaves
   DIR/written (1234 bytes) for the caller. Prints one line per failed check; status 1 if
   any failed. */
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

#include "sys/mman.h"

static int s_nFailed = 0;
static int s_nChecks = 0;

/* Evaluates cond exactly once, so a check can itself do the work, such as closing a file or
   raising a signal. A failure is counted and printed but does not return, so the checks after it
   still run. The condition's text goes through %s because it may hold a percent sign. */
#define CHECK(cond, ...)                                  \
    do {                                                  \
        ++s_nChecks;                                      \
        if (!(cond)) {                                    \
            ++s_nFailed;                                  \
            printf("runtime_check: %s: ", #cond);         \
            printf(__VA_ARGS__);                          \
            printf("\n");                                 \
        }                                                 \
    } while (0)

static long long Diff(long long a, long long b) { return a > b ? a - b : b - a; }

static void CheckClock(long long llHostEpoch) {
    struct timeval a, b;
    /* A field the call leaves unwritten keeps bytes of 0x55, a number far above 999999, and fails
       the range check on tv_usec. */
    memset(&a, 0x55, sizeof a);
    CHECK(gettimeofday(&a, NULL) == 0, "errno %d", errno);
    CHECK(a.tv_usec >= 0 && a.tv_usec < 1000000, "tv_usec %ld", (long)a.tv_usec);
    /* The host read its clock when the run started, so the allowance covers the time since then as
       well as skew in either direction. */
    CHECK(Diff(a.tv_sec, llHostEpoch) <= 120, "tv_sec %ld, host %ld", (long)a.tv_sec,
          (long)llHostEpoch);
    /* About 50 ms later, counted on the clock itself. */
    do {
        /* The microsecond difference may be negative; the seconds make up for it: from 10 s 980000
           to 11 s 30000 gives 1000000 - 950000 = 50000, which ends the wait. A forward jump of
           five seconds also ends it, and then fails the two-second limit below. */
        gettimeofday(&b, NULL);
    } while ((b.tv_sec - a.tv_sec) * 1000000LL + (b.tv_usec - a.tv_usec) < 50000 &&
             b.tv_sec - a.tv_sec < 5);
    const long long llUs = (b.tv_sec - a.tv_sec) * 1000000LL + (b.tv_usec - a.tv_usec);
    CHECK(llUs >= 50000 && llUs < 2000000, "50 ms took %ld us", (long)llUs);
    /* The second may turn over between the two readings, hence the tolerance of one. */
    CHECK(Diff(time(NULL), b.tv_sec) <= 1, "time() %ld, tv_sec %ld", (long)time(NULL),
          (long)b.tv_sec);
}

static void CheckFiles(void) {
    char buffer[1234];
    /* Neighbouring bytes differ, so a read from the wrong position shows: byte 100 holds 700 mod
       256 = 188, byte 101 holds 195. */
    for (size_t i = 0; i < sizeof buffer; ++i) buffer[i] = (char)(i * 7);
    /* O_EXCL makes this fail if the file is already there, so each run needs a fresh folder. */
    const int fd = open("written", O_RDWR | O_CREAT | O_EXCL, 0644);
    CHECK(fd >= 0, "open: errno %d", errno);
    CHECK(write(fd, buffer, sizeof buffer) == (int)sizeof buffer, "write: errno %d", errno);
    struct stat st;
    memset(&st, 0x55, sizeof st);
    CHECK(fstat(fd, &st) == 0, "errno %d", errno);
    CHECK(S_ISREG(st.st_mode), "mode 0%o", (unsigned)st.st_mode);
    /* The umask must leave 0644 whole: 022 does, while 077 would give 0600 and fail. */
    CHECK((st.st_mode & 0777) == 0644 || (st.st_mode & 0777) == (0644 & ~022),
          "mode 0%o", (unsigned)st.st_mode);
    CHECK(st.st_size == (off_t)sizeof buffer, "size %ld", (long)st.st_size);
    CHECK(st.st_nlink == 1, "links %u", (unsigned)st.st_nlink);
    CHECK(st.st_blksize > 0, "block size %ld", (long)st.st_blksize);
    CHECK(Diff(st.st_mtime, time(NULL)) <= 120, "mtime %ld", (long)st.st_mtime);
    CHECK(lseek(fd, 0, SEEK_END) == (off_t)sizeof buffer, "errno %d", errno);
    char back[4] = {0};
    CHECK(lseek(fd, 100, SEEK_SET) == 100 && read(fd, back, 4) == 4 &&
              memcmp(back, buffer + 100, 4) == 0, "errno %d", errno);
    CHECK(!isatty(fd) && errno == ENOTTY, "errno %d", errno);
    CHECK(close(fd) == 0, "errno %d", errno);

    CHECK(link("written", "second") == 0, "errno %d", errno);
    CHECK(stat("second", &st) == 0 && st.st_nlink == 2 && st.st_size == (off_t)sizeof buffer,
          "links %u", (unsigned)st.st_nlink);
    /* Removes the extra name again, leaving only "written" with its contents for the caller. */
    CHECK(rename("second", "third") == 0 && unlink("third") == 0, "errno %d", errno);
    CHECK(stat("third", &st) == -1 && errno == ENOENT, "errno %d", errno);
    CHECK(stat(".", &st) == 0 && S_ISDIR(st.st_mode), "mode 0%o", (unsigned)st.st_mode);
    /* The caller reads standard output through a pipe. */
    CHECK(fstat(1, &st) == 0 && S_ISFIFO(st.st_mode), "mode 0%o", (unsigned)st.st_mode);

    /* Error numbers where the kernel's and newlib's differ. */
    errno = 0;
    /* errno is cleared before each of these calls so that a value left by an earlier failure
       cannot pass for the expected one. */
    CHECK(open("link", O_RDONLY | O_NOFOLLOW) == -1 && errno == ELOOP, "errno %d", errno);
    errno = 0;
    /* If O_DIRECTORY were lost on its way to the kernel, this open would succeed. */
    CHECK(open("written", O_RDONLY | O_DIRECTORY) == -1 && errno == ENOTDIR, "errno %d", errno);
    errno = 0;
    CHECK(open("written", O_WRONLY | O_CREAT | O_EXCL, 0644) == -1 && errno == EEXIST,
          "errno %d", errno);
    char szLong[300];
    /* 299 characters, above Linux's limit of 255 for one name. */
    memset(szLong, 'n', sizeof szLong - 1);
    szLong[sizeof szLong - 1] = '\0';
    errno = 0;
    CHECK(open(szLong, O_RDONLY) == -1 && errno == ENAMETOOLONG, "errno %d", errno);
}

static void CheckMemory(void) {
    char* p = malloc(4 << 20);
    CHECK(p != NULL, "malloc of 4 MiB");
    if (p) {
        memset(p, 0xA5, 4 << 20);
        /* The cast matters where char is signed: the stored byte then reads as -91, not 165. */
        CHECK(p[(4 << 20) - 1] == (char)0xA5, "last byte");
        free(p);
    }
    char* m = mmap(NULL, 65536, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    CHECK(m != MAP_FAILED, "errno %d", errno);
    if (m != MAP_FAILED) {
        m[65535] = 1;
        CHECK(munmap(m, 65536) == 0, "errno %d", errno);
    }
    /* The offset is not a multiple of the page size, so it must be refused, not rounded. */
    CHECK(mmap(NULL, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 100) == MAP_FAILED &&
              errno == EINVAL, "errno %d", errno);
}

static char s_szOrder[8];
static volatile int s_nOrder = 0;
static void Note(char c) {
    /* Stops at seven letters, so the last byte stays zero and the buffer is a terminated string
       whatever the handlers do. */
    if (s_nOrder < (int)sizeof s_szOrder - 1) s_szOrder[s_nOrder++] = c;
}
static void OnInt(int n) { Note(n == SIGINT ? 'I' : '?'); }
static void OnTerm(int n) {
    Note(n == SIGTERM ? 'T' : '?');
    raise(SIGINT); /* blocked by this handler's mask until it returns */
    Note('t');
}
static void OnHup(int n) { Note(n == SIGHUP ? 'H' : '?'); }

static void CheckSignals(void) {
    struct sigaction sa, old;
    memset(&sa, 0, sizeof sa);
    sa.sa_handler = OnInt;
    sigemptyset(&sa.sa_mask);
    CHECK(sigaction(SIGINT, &sa, NULL) == 0, "errno %d", errno);
    sa.sa_handler = OnTerm;
    /* Only the SIGTERM handler blocks SIGINT; without this the order would be "TIt". */
    sigaddset(&sa.sa_mask, SIGINT);
    CHECK(sigaction(SIGTERM, &sa, NULL) == 0, "errno %d", errno);
    CHECK(raise(SIGTERM) == 0, "errno %d", errno);
    CHECK(strcmp(s_szOrder, "TtI") == 0, "handlers ran as \"%s\", not \"TtI\"", s_szOrder);

    memset(&old, 0, sizeof old);
    CHECK(sigaction(SIGTERM, NULL, &old) == 0 && old.sa_handler == OnTerm, "errno %d", errno);
    sigset_t want;
    sigemptyset(&want);
    sigaddset(&want, SIGINT);
    CHECK(old.sa_mask == want, "mask read back 0x%lx, not 0x%lx", (unsigned long)old.sa_mask,
          (unsigned long)want);

    /* signal() reaches the kernel: sigaction reads its handler back, kill delivers to it. */
    s_nOrder = 0;
    /* The old letters must go too, or a single H would leave the string reading "HtI". */
    memset(s_szOrder, 0, sizeof s_szOrder);
    CHECK(signal(SIGHUP, OnHup) != SIG_ERR, "errno %d", errno);
    CHECK(sigaction(SIGHUP, NULL, &old) == 0 && old.sa_handler == OnHup, "handler not installed");
    CHECK(kill(getpid(), SIGHUP) == 0 && strcmp(s_szOrder, "H") == 0, "handlers ran as \"%s\"",
          s_szOrder);
    CHECK(signal(SIGHUP, SIG_DFL) == OnHup, "previous handler");

    /* Numbers newlib gives other signals than the kernel does are refused, not sent as
       something else (newlib's SIGCHLD is the kernel's SIGTSTP). */
    errno = 0;
    CHECK(kill(getpid(), SIGCHLD) == -1 && errno == EINVAL, "errno %d", errno);
    errno = 0;
    CHECK(sigaction(SIGUSR1, &sa, NULL) == -1 && errno == EINVAL, "errno %d", errno);
    /* One signal in the mask that cannot be translated must make the whole call fail, even though
       SIGTERM itself is accepted. */
    sigaddset(&sa.sa_mask, SIGCHLD);
    errno = 0;
    CHECK(sigaction(SIGTERM, &sa, NULL) == -1 && errno == EINVAL, "errno %d", errno);
    /* Signal 0 sends nothing and only tests that the process exists, so it must not be refused
       with the others. */
    CHECK(kill(getpid(), 0) == 0, "errno %d", errno);
}

int main(int argc, char** argv) {
    /* The argument count is tested first, so argv[1] is used only when given. The file checks use
       relative names and depend on this chdir. */
    if (argc != 3 || chdir(argv[1]) != 0) {
        printf("usage: runtime_check DIR EPOCH\n");
        return 2;
    }
    CHECK(getpid() > 0, "pid %d", getpid());
    CheckClock(atoll(argv[2]));
    CheckFiles();
    CheckMemory();
    CheckSignals();
    printf("runtime_check: %d of %d checks failed\n", s_nFailed, s_nChecks);
    /* An exit status keeps only its low eight bits, so returning the count itself would turn 256
       failures into success. */
    return s_nFailed ? 1 : 0;
}
