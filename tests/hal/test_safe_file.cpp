// The writer of whole output files, with the system calls it makes failing on demand: the
// test is linked with --wrap for write, close, rename and link, so the writer's calls come
// here and go on to the system unless a failure is armed.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "mox_safeFile.h"

namespace {
// One armed failure: the nth call (from 1) of the named function fails with nErr (closes
// count only descriptors open for writing). A write with nPartial set is a disk filling
// up instead: the nth call writes that many bytes, every later one none.
struct Injection {
    std::string call;
    int nAt = 0;
    int nErr = 0;
    size_t nPartial = 0;
    int nCalls = 0;
};
Injection g_inject;
bool g_bNoHardLinks = false;  // link() refused as on FAT

// True when this call of `call` is the one to fail.
bool Fails(const char* call) {
    if (g_inject.call != call) return false;
    return ++g_inject.nCalls == g_inject.nAt;
}
bool DiskFull() {
    return g_inject.call == "write" && g_inject.nPartial && g_inject.nCalls >= g_inject.nAt;
}
}  // namespace

extern "C" {
ssize_t __real_write(int, const void*, size_t);
int __real_close(int);
int __real_rename(const char*, const char*);
int __real_link(const char*, const char*);

ssize_t __wrap_write(int fd, const void* p, size_t n) {
    if (DiskFull()) return 0;
    if (!Fails("write")) return __real_write(fd, p, n);
    if (g_inject.nPartial) return __real_write(fd, p, std::min(n, g_inject.nPartial));
    errno = g_inject.nErr;
    return -1;
}
// A failing close still releases the descriptor, as the system's does.
int __wrap_close(int fd) {
    const bool bFail = (fcntl(fd, F_GETFL) & O_ACCMODE) != O_RDONLY && Fails("close");
    const int n = __real_close(fd);
    if (!bFail) return n;
    errno = g_inject.nErr;
    return -1;
}
int __wrap_rename(const char* a, const char* b) {
    if (!Fails("rename")) return __real_rename(a, b);
    errno = g_inject.nErr;
    return -1;
}
int __wrap_link(const char* a, const char* b) {
    if (g_bNoHardLinks) {
        errno = EPERM;
        return -1;
    }
    if (!Fails("link")) return __real_link(a, b);
    errno = g_inject.nErr;
    return -1;
}
}

namespace {
std::string ReadText(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

struct FailCase {
    const char* call;
    int nAt, nErr;
    size_t nPartial;
    int nExpectErr;  // errno the writer reports
};

class SafeFile : public ::testing::Test {
  protected:
    void SetUp() override {
        char szDir[] = "/tmp/vorlane_safefile_XXXXXX";
        ASSERT_NE(mkdtemp(szDir), nullptr);
        dir = szDir;
        name = dir + "/out.bin";
        g_inject = Injection{};
    }
    void TearDown() override {
        g_inject = Injection{};
        g_bNoHardLinks = false;
        std::system(("rm -rf '" + dir + "'").c_str());
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        if (DIR* d = opendir(dir.c_str())) {
            while (const dirent* e = readdir(d))
                if (e->d_name[0] != '.') names.push_back(e->d_name);
            closedir(d);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    // MOX_WriteNewFile with the failure armed: it fails with the failure's errno and
    // leaves nothing in the folder.
    void ExpectNewFileFails(const FailCase& c);
    std::string dir, name;
    const std::string data = std::string(100000, 'x') + "end";
};

// write failing at once, a full disk after part of the data (a write that then writes
// nothing), close failing (a full disk or a network file system may only say so there).
void SafeFile::ExpectNewFileFails(const FailCase& c) {
    SCOPED_TRACE(std::string(c.call) + " " + std::to_string(c.nAt));
    g_inject = {c.call, c.nAt, c.nErr, c.nPartial};
    errno = 0;
    EXPECT_EQ(MOX_WriteNewFile(name.c_str(), data.data(), data.size()), 0);
    EXPECT_EQ(errno, c.nExpectErr);
    g_inject = Injection{};
    EXPECT_TRUE(Names().empty()) << "left: " << Names()[0];
}

constexpr FailCase kWriteFailures[] = {
    {"write", 1, EIO, 0, EIO},
    {"write", 1, 0, 4096, ENOSPC},
    {"close", 1, EDQUOT, 0, EDQUOT},
};

TEST_F(SafeFile, WholeFileReplacesAPlainFileAndLeavesItAsItWasOnAnyFailure) {
    ASSERT_EQ(MOX_WriteWholeFile(name.c_str(), data.data(), data.size()), 1);
    EXPECT_TRUE(ReadText(name) == data);
    std::vector<FailCase> cases(std::begin(kWriteFailures), std::end(kWriteFailures));
    cases.push_back({"rename", 1, EXDEV, 0, EXDEV});
    for (const FailCase& c : cases) {
        SCOPED_TRACE(std::string(c.call) + " " + std::to_string(c.nAt));
        std::ofstream(name) << "old";
        g_inject = {c.call, c.nAt, c.nErr, c.nPartial};
        errno = 0;
        EXPECT_EQ(MOX_WriteWholeFile(name.c_str(), data.data(), data.size()), 0);
        EXPECT_EQ(errno, c.nExpectErr);
        EXPECT_GE(g_inject.nCalls, c.nAt) << "the call never came";
        g_inject = Injection{};
        EXPECT_TRUE(ReadText(name) == "old") << "the file was changed";
        EXPECT_EQ(Names(), std::vector<std::string>{"out.bin"}) << "a temporary file stayed";
    }
}

TEST_F(SafeFile, NewFileIsWrittenWholeOrNotAtAll) {
    std::vector<FailCase> cases(std::begin(kWriteFailures), std::end(kWriteFailures));
    cases.push_back({"link", 1, EIO, 0, EIO});
    for (const FailCase& c : cases) ExpectNewFileFails(c);
    ASSERT_EQ(MOX_WriteNewFile(name.c_str(), data.data(), data.size()), 1);
    EXPECT_TRUE(ReadText(name) == data);
    // Taken, by a file or by a link to nowhere: never replaced, never followed.
    const std::string dangling = dir + "/dangling";
    ASSERT_EQ(symlink((dir + "/nowhere").c_str(), dangling.c_str()), 0);
    for (const std::string& taken : {name, dangling}) {
        errno = 0;
        EXPECT_EQ(MOX_WriteNewFile(taken.c_str(), "new", 3), 0);
        EXPECT_EQ(errno, EEXIST);
    }
    EXPECT_TRUE(ReadText(name) == data);
    EXPECT_EQ(Names(), (std::vector<std::string>{"dangling", "out.bin"}));
}

// A file system without hard links (FAT): the file is created under its name exclusively
// instead, written whole, and removed again when writing or closing it fails.
TEST_F(SafeFile, NewFileWithoutHardLinksIsCreatedExclusively) {
    g_bNoHardLinks = true;
    ASSERT_EQ(MOX_WriteNewFile(name.c_str(), data.data(), data.size()), 1) << strerror(errno);
    EXPECT_TRUE(ReadText(name) == data);
    EXPECT_EQ(Names(), std::vector<std::string>{"out.bin"});
    errno = 0;
    EXPECT_EQ(MOX_WriteNewFile(name.c_str(), "new", 3), 0);
    EXPECT_EQ(errno, EEXIST);
    EXPECT_TRUE(ReadText(name) == data);
    unlink(name.c_str());

    // The temporary file takes the first write and close; the created one the next.
    for (const FailCase& c : {FailCase{"write", 2, EIO, 0, EIO},
                              FailCase{"write", 2, 0, 4096, ENOSPC},
                              FailCase{"close", 2, EIO, 0, EIO}})
        ExpectNewFileFails(c);
}
// Outputs are plain files: a FIFO (with or without a reader), a folder or a link under
// the name is refused at once and left as it was, never written into or waited on.
TEST_F(SafeFile, AnythingButAPlainFileUnderTheNameIsRefused) {
    const std::string fifo = dir + "/fifo", folder = dir + "/folder", link = dir + "/link";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    ASSERT_EQ(symlink(name.c_str(), link.c_str()), 0);
    for (bool bReader : {false, true}) {
        SCOPED_TRACE(bReader ? "FIFO with a reader" : "FIFO without a reader");
        const int fdReader = bReader ? open(fifo.c_str(), O_RDONLY | O_NONBLOCK) : -1;
        errno = 0;
        EXPECT_EQ(MOX_OpenOutputFile(fifo.c_str()), -1);
        EXPECT_EQ(errno, ENXIO);
        if (fdReader >= 0) close(fdReader);
    }
    EXPECT_STREQ(MOX_FileErrorText(ENXIO),
                 "not a regular file (a FIFO, a device or a folder is in the way)");
    const struct {
        std::string path;
        int nErr;
    } cases[] = {{fifo, ENXIO}, {folder, ENXIO}, {link, ELOOP}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        errno = 0;
        EXPECT_EQ(MOX_WriteWholeFile(c.path.c_str(), "new", 3), 0);
        EXPECT_EQ(errno, c.nErr);
    }
    errno = 0;
    EXPECT_EQ(MOX_OpenOutputFile(link.c_str()), -1);
    EXPECT_EQ(errno, ELOOP);
    struct stat st;
    ASSERT_EQ(lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(Names(), (std::vector<std::string>{"fifo", "folder", "link"}));
}
}  // namespace
