// Standard streams kept occupied and write signals turned into write errors.
#include "mox_processStart.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

void MOX_ProcessStart() {
    // open() takes the lowest free descriptor: each one at most 2 fills a closed standard
    // stream, the first above 2 shows that all three are taken.
    for (;;) {
        const int fd = open("/dev/null", O_RDWR);
        if (fd > 2) close(fd);
        if (fd < 0 || fd > 2) break;
    }
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, nullptr);
#ifdef SIGXFSZ
    sigaction(SIGXFSZ, &ignore, nullptr);
#endif
}
