// Standard streams kept occupied on Windows. A write into a pipe whose reader is gone
// fails with an error there already; there is no SIGPIPE to turn off.
#include "mox_processStart.h"

#include <fcntl.h>
#include <io.h>

void MOX_ProcessStart() {
    // _open takes the lowest free descriptor, as open() does elsewhere: each one at most 2
    // fills a closed standard stream, the first above 2 shows that all three are taken.
    for (;;) {
        const int fd = _open("NUL", _O_RDWR);
        if (fd > 2) _close(fd);
        if (fd < 0 || fd > 2) break;
    }
}
