// Frame dumps read back by an independent decoder (ImageMagick), and the desktop answers
// of the platform services.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "mox_lowLevel.h"
#include "mox_lowLevelWin_internal.h"
#include "virtual_show.h"

namespace {
// A file that can't be opened gives an empty vector, because a failed stream reads as end of file
// at once. The armed-frame test relies on this to show that a dump was not written.
std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}

// Indexing is unchecked, so the caller has to confirm the size first. Bytes are combined by value,
// which works on a host of either byte order: 36 84 03 00 gives 0x00038436, or 230454. The top
// byte is widened before its shift because a byte of 128 or more, promoted to int, would run into
// the sign bit.
uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
}
uint32_t Le16(const std::vector<uint8_t>& b, size_t at) { return b[at] | b[at + 1] << 8; }

// The window's pixels as rows of red, green, blue, top line first.
std::vector<uint8_t> ScreenAsRGB() {
    std::vector<uint8_t> rgb;
    const auto* p = static_cast<const uint8_t*>(g_Screen->pixels);
    for (int y = 0; y < g_Screen->h; ++y)
        for (int x = 0; x < g_Screen->w; ++x) {
            // Lines are stepped by pitch, which may be larger than w * 3 when the surface pads its
            // rows.
            const uint8_t* px = p + y * g_Screen->pitch + x * 3;
            // The surface stores blue, green, red, so the bytes are taken in reverse to match the
            // decoder's output order.
            rgb.insert(rgb.end(), {px[2], px[1], px[0]});
        }
    return rgb;
}

class Capture : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        dir = testing::TempDir() + "vorlane_capture_" + std::to_string(getpid());
        mkdir(dir.c_str(), 0777);
        ASSERT_EQ(MOX_InitLowLevelAPI("capture"), MOX_OK);
    }
    void TearDown() override {
        MOX_FreeLowLevelAPI(0);
        // The quotes keep a temporary path with spaces as one shell argument.
        std::system(("rm -rf '" + dir + "'").c_str());
    }
    // A picture no compositor bug could produce by accident: every byte differs from its
    // neighbours, so swapped channels, flipped lines or shifted rows all show.
    void PaintPattern() {
        auto* p = static_cast<uint8_t*>(g_Screen->pixels);
        for (int y = 0; y < g_Screen->h; ++y)
            for (int i = 0; i < g_Screen->w * 3; ++i) p[y * g_Screen->pitch + i] = uint8_t(y * 7 + i * 13);
    }
    std::string dir;
};

TEST_F(Capture, DumpReadsBackPixelForPixelInModes0And26) {
    // The two modes give windows of 320x240 and 720x576. Their lines take 960 and 2160 bytes, both
    // multiples of 4, so the BMP format adds no row padding and the size checks below need no term
    // for it.
    for (uint32_t ulMode : {0u, 26u}) {
        SCOPED_TRACE(ulMode);
        // The mode comes before the pattern because it can resize the window and its pixels.
        ASSERT_EQ(MOX_SetDisplayMode(ulMode, 16), MOX_OK);
        PaintPattern();
        // The number is read before saving, since each dump moves the counter on and the file
        // carries the value from before the call.
        const int nId = g_nDiskWriteFrameID;
        const std::string prefix = dir + "/m" + std::to_string(ulMode);
        // Success is 1 here and a failed open is 0, unlike the status codes of the MOX_ setters.
        ASSERT_EQ(MOX_LowLevelAPI_SaveBMP(prefix.c_str()), 1);
        char name[64];
        // The precision pads the number with zeros to six digits, so 7 becomes _000007.bmp.
        std::snprintf(name, sizeof name, "_%.6d.bmp", nId);
        const std::string bmp = prefix + name, raw = prefix + ".rgb";

        const uint32_t w = g_Screen->w, h = g_Screen->h;
        const std::vector<uint8_t> file = ReadFile(bmp);
        // For mode 0 this is 54 + 320 * 240 * 3 = 230454 bytes. The check is fatal because the
        // header reads below index the vector without bounds checks.
        ASSERT_EQ(file.size(), 54 + w * h * 3);
        // Each entry is a byte offset, a field width in bytes and the expected value. Pixel data
        // starts at 54, after a 14-byte file header and a 40-byte info header. The height is
        // positive, which in a BMP means the rows are stored bottom line first.
        const uint32_t header[][3] = {{2, 4, 54 + w * h * 3}, {6, 4, 0},   {10, 4, 54},
                                      {14, 4, 40},            {18, 4, w},  {22, 4, h},
                                      {26, 2, 1},             {28, 2, 24}, {30, 4, 0},
                                      {34, 4, w * h * 3},     {38, 4, 4000}, {42, 4, 3000},
                                      {46, 4, 0},             {50, 4, 0}};
        EXPECT_EQ(file[0], 'B');
        EXPECT_EQ(file[1], 'M');
        for (const auto& f : header)
            EXPECT_EQ(f[1] == 4 ? Le32(file, f[0]) : Le16(file, f[0]), f[2]) << "offset " << f[0];

        // The rgb: output is headerless, three bytes per pixel from the top line down, the same
        // layout ScreenAsRGB builds. The command needs ImageMagick's convert on the path; without
        // it the next check fails.
        const std::string cmd = "convert '" + bmp + "' -depth 8 'rgb:" + raw + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        const std::vector<uint8_t> decoded = ReadFile(raw);
        ASSERT_EQ(decoded.size(), size_t(w) * h * 3);
        EXPECT_TRUE(decoded == ScreenAsRGB());
    }
}

TEST_F(Capture, ArmedFramesAreNumberedAcrossArmingsAndMatchTheComposedFrame) {
    const std::string prefix = dir + "/shot";
    const int nFirst = g_nDiskWriteFrameID;
    // Arming takes effect even though the call answers MOX_ERR_NOT_AVAILABLE, so callers can't
    // take that code as a refusal. A refused prefix gives MOX_ERR_FAILED instead.
    EXPECT_EQ(MOX_SaveOnDisk(1, prefix.c_str()), MOX_ERR_NOT_AVAILABLE);
    MOX_LowLevelAPI_SoftRender();
    MOX_SaveOnDisk(0, nullptr);
    MOX_LowLevelAPI_SoftRender();  // disarmed: no file
    MOX_SaveOnDisk(1, prefix.c_str());
    MOX_LowLevelAPI_SoftRender();

    char name[64];
    // Three frames are composed but two are armed. They take nFirst and nFirst + 1, so the
    // disarmed frame between them uses up no number and arming again does not restart the count.
    for (int k : {0, 1}) {
        std::snprintf(name, sizeof name, "_%.6d.bmp", nFirst + k);
        const std::vector<uint8_t> file = ReadFile(prefix + name);
        ASSERT_EQ(file.size(), 54u + 320 * 240 * 3) << name;
        // The first stored row is the bottom line of the window.
        const auto* pBottom = static_cast<const uint8_t*>(g_Screen->pixels) + 239 * g_Screen->pitch;
        // 960 is one line of 320 pixels at 3 bytes. Both files are compared with the window as the
        // last render left it, which works because nothing changes the picture between renders.
        EXPECT_TRUE(std::equal(pBottom, pBottom + 960, file.begin() + 54)) << name;
    }
    std::snprintf(name, sizeof name, "_%.6d.bmp", nFirst + 2);
    EXPECT_TRUE(ReadFile(prefix + name).empty());
    EXPECT_EQ(g_nDiskWriteFrameID, nFirst + 2);
}

TEST_F(Capture, LongPrefixIsRefusedAndFailedOpenStillCountsTheFrame) {
    // A prefix of exactly MOX_SAVE_PREFIX_MAX characters is the longest one accepted; one more
    // character is refused below.
    const std::string ok(MOX_SAVE_PREFIX_MAX, 'p');
    EXPECT_EQ(MOX_SaveOnDisk(1, ok.c_str()), MOX_ERR_NOT_AVAILABLE);
    EXPECT_EQ(g_bSaveOnDisk, 1);
    EXPECT_EQ(std::string(g_strSaveFilePath), ok);
    EXPECT_EQ(MOX_SaveOnDisk(1, (ok + "q").c_str()), MOX_ERR_FAILED);
    // A refused prefix also disarms saving that was on, so frames do not go on being written under
    // the old prefix.
    EXPECT_EQ(g_bSaveOnDisk, 0);
    // A null prefix fails when arming, while disarming accepts one, as the other tests do.
    EXPECT_EQ(MOX_SaveOnDisk(1, nullptr), MOX_ERR_FAILED);
    EXPECT_EQ(g_bSaveOnDisk, 0);

    const int nId = g_nDiskWriteFrameID;
    // The folder does not exist, so the open fails, yet the number is used up. Gaps in the
    // numbering therefore mark frames that could not be written.
    EXPECT_EQ(MOX_LowLevelAPI_SaveBMP((dir + "/no/such/folder/x").c_str()), 0);
    EXPECT_EQ(g_nDiskWriteFrameID, nId + 1);
}

// A link planted under a dump's name is refused, named on stderr and left pointing at an
// untouched file; the next frame is written as usual.
TEST_F(Capture, ArmedDumpRefusesALinkInPlaceOfAFrame) {
    const std::string prefix = dir + "/shot", target = dir + "/precious";
    // The temporary stream closes at the end of this statement, so the text is on file before the
    // link is made.
    std::ofstream(target) << "keep me";
    char name[64];
    // The link has to carry the name the next dump will use, so it is built from the current
    // counter.
    std::snprintf(name, sizeof name, "_%.6d.bmp", g_nDiskWriteFrameID);
    ASSERT_EQ(symlink(target.c_str(), (prefix + name).c_str()), 0);
    MOX_SaveOnDisk(1, prefix.c_str());
    testing::internal::CaptureStderr();
    MOX_LowLevelAPI_SoftRender();
    MOX_LowLevelAPI_SoftRender();
    const std::string err = testing::internal::GetCapturedStderr();
    MOX_SaveOnDisk(0, nullptr);
    // The comparison covers the whole captured text, so it also shows that the second frame
    // printed nothing.
    EXPECT_EQ(err, "vorlane: cannot write frame dump " + prefix + name +
                       ": a symbolic link is in the way\n");
    const std::vector<uint8_t> kept = ReadFile(target);
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "keep me");
    // The refused frame and the written one each advanced the counter, so the second file is one
    // below its present value.
    std::snprintf(name, sizeof name, "_%.6d.bmp", g_nDiskWriteFrameID - 1);
    EXPECT_EQ(ReadFile(prefix + name).size(), 54u + 320 * 240 * 3);
}

TEST_F(Capture, PlatformServicesGiveTheirDesktopAnswers) {
    EXPECT_EQ(MOX_GetBatteryLEDState(), MOX_LED_OFF);
    EXPECT_EQ(MOX_SetBatteryLEDState(1), MOX_OK);
    EXPECT_EQ(MOX_GetBatteryLEDState(), MOX_LED_ON);
    uint16_t usLevel = 0;
    uint32_t ulMHz = 0, ul = 0;
    uint8_t uc = 0;
    EXPECT_EQ(MOX_GetPowerState(&usLevel), MOX_OK);
    EXPECT_EQ(usLevel, 1023);
    EXPECT_EQ(MOX_GetCPUClock(&ulMHz), MOX_OK);
    EXPECT_EQ(ulMHz, 199u);
    // The calls run while the array is being filled, and the loop then checks every result against
    // the same code.
    const int missing[] = {MOX_SetCPUClock(200),          MOX_GetSDState(),
                           MOX_GetHardwareModel(&ul),     MOX_GetFirmwareVersion(&ul),
                           MOX_ReadMemRegister(0, &usLevel), MOX_WriteMemRegister(0, 0),
                           MOX_InCX25874(0, &uc),         MOX_OutCX25874(0, 0)};
    for (int r : missing) EXPECT_EQ(r, MOX_ERR_NOT_AVAILABLE);
    // Closed-caption calls report success on the desktop, unlike the hardware calls above, so a
    // caller needs no special case for them.
    const int ignored[] = {MOX_WriteCloseCaption(0x1234), MOX_CC_SetChannel(2),
                           MOX_CC_SetCommand(9),          MOX_CC_SetPosition(),
                           MOX_CC_SetColor(1, 2),         MOX_CC_printf("%d", 5),
                           MOX_CC_OutputToTV()};
    for (int r : ignored) EXPECT_EQ(r, MOX_OK);
}

TEST_F(Capture, TvFieldFollowsTheClockAndLcdHasNone) {
    VirtualShow show;
    show.Install();
    // 77 is a marker. The library starts in mode 0, which has no TV field, and the refused call
    // must leave the caller's variable as it was.
    uint32_t ulField = 77;
    EXPECT_EQ(MOX_GetCurrentTVFieldOutput(&ulField), MOX_ERR_NOT_AVAILABLE);
    EXPECT_EQ(ulField, 77u);
    const struct {
        uint32_t ulMode, ulMs, ulField;
    } cases[] = {{12, 15, 0}, {12, 16, 1}, {12, 33, 0}, {26, 19, 0}, {26, 20, 1}, {26, 40, 0}};
    for (const auto& c : cases) {
        MOX_SetDisplayMode(c.ulMode, 16);
        // The virtual clock is set by hand, so the test needs no waiting and can hit the exact
        // millisecond of a change.
        show.ulNowMs = c.ulMs;
        EXPECT_EQ(MOX_GetCurrentTVFieldOutput(&ulField), MOX_OK);
        EXPECT_EQ(ulField, c.ulField) << c.ulMode << " at " << c.ulMs;
    }
}
}  // namespace
