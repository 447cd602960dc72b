// Writes a failing picture test's frames under test-failures/ and names them.
#include "picture_failure.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "mox_bmpFile.h"
#include "mox_safeFile.h"

namespace {
// The running test's name as a file name: "Suite.Test", parameters' slashes made dashes.
std::string TestFileName() {
    // current_test_info() is null while no test runs, so the fallback still gives the picture a
    // usable name.
    const ::testing::TestInfo* pInfo =
        ::testing::UnitTest::GetInstance()->current_test_info();
    std::string s = pInfo ? std::string(pInfo->test_suite_name()) + "." + pInfo->name()
                          : std::string("outside-a-test");
    // A slash left in would point into a folder nobody created: FromEachOutput/Gp2xShow.X/0
    // becomes FromEachOutput-Gp2xShow.X-0.
    for (char& c : s)
        if (c == '/' || c == ' ') c = '-';
    return s;
}
}  // namespace

std::string SaveTestPicture(const char* szLabel, const std::vector<uint8_t>& bgr, int nWidth,
                            int nHeight) {
    // The signs are tested first because a negative width cast to size_t would turn huge. The
    // product is taken in size_t; 320 x 240 needs 230400 bytes, and a longer buffer is accepted.
    if (nWidth <= 0 || nHeight <= 0 || bgr.size() < size_t(nWidth) * nHeight * 3)
        return "not written: the picture is smaller than " + std::to_string(nWidth) + " x " +
               std::to_string(nHeight);
    // Pictures of one test are numbered, so that a check repeated in a loop keeps them all.
    static std::string s_lastTest;
    // One count serves all labels: a failing SamePicture leaves -1-frame.bmp and -2-expected.bmp.
    static int s_nPicture = 0;
    const std::string test = TestFileName();
    if (test != s_lastTest) s_lastTest = test, s_nPicture = 0;
    const std::filesystem::path dir(VORLANE_TEST_FAILURE_DIR);
    std::error_code err;
    // With an error code this does not throw; err is not read, since a missing folder shows up as
    // a failed write below.
    std::filesystem::create_directories(dir, err);
    const std::string path =
        (dir / (test + "-" + std::to_string(++s_nPicture) + "-" + szLabel + ".bmp")).string();
    // The last argument is the row stride: rows are packed, without padding.
    if (!MOX_WriteBMPFile(path.c_str(), bgr.data(), nWidth, nHeight, nWidth * 3))
        return "not written to " + path + ": " + MOX_FileErrorText(errno);
    return "written to " + path;
}

::testing::AssertionResult SamePicture(const std::vector<uint8_t>& actual,
                                       const std::vector<uint8_t>& expected, int nWidth,
                                       int nHeight) {
    const size_t nBytes = size_t(nWidth) * nHeight * 3;
    // Past this check both buffers hold exactly nBytes, which keeps the three-byte compares below
    // in range.
    if (actual.size() != expected.size() || actual.size() != nBytes)
        return ::testing::AssertionFailure()
               << "picture sizes differ: " << actual.size() << " and " << expected.size()
               << " bytes for " << nWidth << " x " << nHeight;
    size_t nDiffering = 0, nFirst = 0;
    // The count rises only for a differing pixel, and nFirst is set only while it was still 0. At
    // width 320, byte 966 is pixel 322, reported as 2,1.
    for (size_t i = 0; i < nBytes; i += 3)
        if (std::memcmp(&actual[i], &expected[i], 3) != 0 && nDiffering++ == 0) nFirst = i / 3;
    if (nDiffering == 0) return ::testing::AssertionSuccess();
    // Bytes lie blue first, so they are printed backwards: 10 20 30 gives 302010. Six digits and
    // the terminator fit in 8.
    auto rgb = [](const std::vector<uint8_t>& p, size_t n) {
        char sz[8];
        std::snprintf(sz, sizeof sz, "%02X%02X%02X", p[3 * n + 2], p[3 * n + 1], p[3 * n]);
        return std::string(sz);
    };
    return ::testing::AssertionFailure()
           << nDiffering << " pixels differ, the first at " << nFirst % nWidth << ","
           << nFirst / nWidth << " (0x" << rgb(actual, nFirst) << ", expected 0x"
           << rgb(expected, nFirst) << ")\n  composed frame "
           << SaveTestPicture("frame", actual, nWidth, nHeight) << "\n  expected frame "
           << SaveTestPicture("expected", expected, nWidth, nHeight);
}

PictureOnFailure::PictureOnFailure(const std::vector<uint8_t>& bgr, int nWidth, int nHeight,
                                   const char* szLabel)
    : m_bgr(bgr), m_nWidth(nWidth), m_nHeight(nHeight), m_szLabel(szLabel),
      m_bFailedBefore(::testing::Test::HasFailure()) {}

PictureOnFailure::~PictureOnFailure() {
    // A failure older than the guard says nothing about this picture, so it writes none. A failed
    // ASSERT returns from the function and still runs this destructor.
    if (m_bFailedBefore || !::testing::Test::HasFailure()) return;
    ADD_FAILURE() << "the picture checked: "
                  << SaveTestPicture(m_szLabel, m_bgr, m_nWidth, m_nHeight);
}
