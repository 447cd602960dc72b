// The Windows form of the output-file module, run under Wine in a folder of its own: whole
// files replace whole files, new files never replace anything, nothing is left behind,
// and failures say why.
#include <io.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <windows.h>

#include "mox_safeFile.h"

namespace {
// Check adds to this count and main turns it into the exit status, so one failed check does not
// keep the later ones from running.
int s_nFailures = 0;

void Check(bool bOk, const char* szWhat) {
    if (bOk) return;
    std::fprintf(stderr, "safefile_test: FAIL %s (errno %d)\n", szWhat, errno);
    ++s_nFailures;
}

// A file that cannot be opened reads as "(none)", which keeps it apart from an empty file, read as
// "".
std::string Content(const char* szName) {
    std::ifstream f(szName, std::ios::binary);
    return f ? std::string(std::istreambuf_iterator<char>(f), {}) : std::string("(none)");
}

// The folder holds exactly nFiles files: no temporary was left.
bool FilesInFolder(int nFiles) {
    WIN32_FIND_DATAA d;
    HANDLE h = FindFirstFileA("*", &d);
    int n = 0;
    if (h == INVALID_HANDLE_VALUE) return nFiles == 0;
    do {
        // The pattern also matches subfolders and the "." and ".." entries, which must not count
        // as files.
        if (!(d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ++n;
    } while (FindNextFileA(h, &d));
    FindClose(h);
    return n == nFiles;
}
}  // namespace

int main() {
    const std::string big(3 << 20, 'x');
    Check(MOX_WriteWholeFile("a.bin", "first", 5) == 1 && Content("a.bin") == "first",
          "a whole file is written");
    Check(MOX_WriteWholeFile("a.bin", big.data(), big.size()) == 1 && Content("a.bin") == big,
          "a whole file replaces the one there");
    // Null data is accepted with length 0; with length 1, further down, it has to fail with
    // EINVAL.
    Check(MOX_WriteWholeFile("empty.bin", nullptr, 0) == 1 && Content("empty.bin").empty(),
          "an empty file is written");

    Check(MOX_WriteNewFile("b.bin", "new", 3) == 1 && Content("b.bin") == "new",
          "a new file is written");
    // Cleared first, so that an EEXIST seen afterwards cannot be left over from an earlier call.
    errno = 0;
    Check(MOX_WriteNewFile("b.bin", "other", 5) == 0 && errno == EEXIST &&
              Content("b.bin") == "new",
          "a new file never replaces one there");
    // The three are a.bin, empty.bin and b.bin, so the run has to start in a folder without files.
    Check(FilesInFolder(3), "no temporary file is left");

    errno = 0;
    Check(MOX_WriteWholeFile("no-such-folder\\c.bin", "x", 1) == 0 && errno == ENOENT,
          "a missing folder is ENOENT");
    errno = 0;
    Check(MOX_WriteNewFile(nullptr, "x", 1) == 0 && errno == EINVAL &&
              MOX_WriteWholeFile("", "x", 1) == 0 && errno == EINVAL &&
              MOX_WriteWholeFile("d.bin", nullptr, 1) == 0 && errno == EINVAL,
          "bad arguments are EINVAL");

    // a.bin still holds 3 MiB here. Reading back exactly the five bytes shows that the old content
    // went and that "\n" did not become "\r\n". The && order closes the file before Content reads
    // it.
    const int fd = MOX_OpenOutputFile("a.bin");
    Check(fd >= 0 && MOX_WriteAll(fd, "line\n", 5) == 5 && _close(fd) == 0 &&
              Content("a.bin") == "line\n",
          "an output file is emptied and written in binary");
    Check(FilesInFolder(3), "nothing else was made");
    std::printf("safefile_test: %s\n", s_nFailures ? "failed" : "passed");
    return s_nFailures ? 1 : 0;
}
