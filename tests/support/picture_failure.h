// Pictures as evidence: a picture test that fails writes the composed frame (and the
// expected one, where the test has one) as BMP files under the build folder's
// test-failures/, named after the test, and names them in its failure message.
#ifndef PICTURE_FAILURE_H
#define PICTURE_FAILURE_H

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// Writes a picture of nWidth x nHeight pixels (blue, green, red) as
// test-failures/<test>-<n>-<szLabel>.bmp; returns "written to <path>" or why it was not.
std::string SaveTestPicture(const char* szLabel, const std::vector<uint8_t>& bgr, int nWidth,
                            int nHeight);

// Equal pictures of nWidth x nHeight pixels; otherwise a failure that names the first
// differing pixel, how many differ, and where both pictures were written.
::testing::AssertionResult SamePicture(const std::vector<uint8_t>& actual,
                                       const std::vector<uint8_t>& expected, int nWidth,
                                       int nHeight);

// While it lives: when the running test gains a failure, the picture is written when it
// goes out of scope and the failure list says where. For checks that look at a picture
// without a whole expected one.
class PictureOnFailure {
  public:
    PictureOnFailure(const std::vector<uint8_t>& bgr, int nWidth, int nHeight,
                     const char* szLabel = "frame");
    // The guard keeps a reference: the picture must outlive it.
    PictureOnFailure(std::vector<uint8_t>&&, int, int, const char* = "frame") = delete;
    ~PictureOnFailure();
    PictureOnFailure(const PictureOnFailure&) = delete;
    PictureOnFailure& operator=(const PictureOnFailure&) = delete;

  private:
    const std::vector<uint8_t>& m_bgr;
    int m_nWidth, m_nHeight;
    const char* m_szLabel;
    bool m_bFailedBefore;
};

#endif  // PICTURE_FAILURE_H
