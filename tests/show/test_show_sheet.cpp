// The sheet's reader (scripts/show-sheet) against the tables the program is built from:
// every output, part and number it gives make, CMake and the scripts is the program's.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "demo_parts.h"
#include "show_sheet.h"

namespace {
std::string Read(const std::string& args) {
    std::string out;
    FILE* p = popen((std::string(VORLANE_SHOW_SHEET_READER) + " " + args).c_str(), "r");
    if (!p) return out;
    char buf[256];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    EXPECT_EQ(pclose(p), 0) << args;
    return out;
}
}  // namespace

TEST(ShowSheet, ReaderGivesTheProgramsOutputsPartsAndLength) {
    std::string outputs, modes;
#define VORLANE_OUTPUT_ROW(name, mode, label)                                              \
    outputs += #name " " #mode " " #label "\n";                                           \
    modes += (modes.empty() ? "" : " ") + std::to_string(DEMO_MODE_##label);
    VORLANE_SHEET_OUTPUTS(VORLANE_OUTPUT_ROW)
#undef VORLANE_OUTPUT_ROW
    EXPECT_EQ(Read("outputs"), outputs);
    EXPECT_EQ(Read("modes"), modes + "\n");
    EXPECT_EQ(Read("mode pal"), std::to_string(DEMO_MODE_PAL) + "\n");
    EXPECT_EQ(Read("output " + std::to_string(DEMO_MODE_NTSC)), "ntsc\n");

    std::string parts;
    for (const DemoPart& part : g_DEMO_PARTS)
        parts += std::string(part.szName) + " " + std::to_string(part.ulStartMs) + " " +
                 std::to_string(part.ulEndMs) + "\n";
    EXPECT_EQ(Read("parts"), parts);

    EXPECT_EQ(Read("length-ms"), std::to_string(VORLANE_SHOW_MS) + "\n");
    EXPECT_EQ(Read("last-start"), "81.999\n");
    for (uint32_t ulFps : {1u, 10u, 60u, 1000u})
        EXPECT_EQ(Read("frames " + std::to_string(ulFps)),
                  std::to_string(VorlaneShowFrames(ulFps)) + "\n");
}

TEST(ShowSheet, WholeShowFramesCountTheFramePastTheEnd) {
    // At 60 fps the frames start at 0, 16, 33, ... ms; 4920 of them lie inside the show and
    // the 4921st, at 82000 ms, ends it.
    EXPECT_EQ(VorlaneShowFrames(60), 4921u);
    EXPECT_EQ(VorlaneShowFrames(1), 83u);
}

TEST(ShowSheet, UnknownOutputsAndFactsAreRefused) {
    for (const char* szArgs : {"mode tv", "output 5", "nonsense"}) {
        const std::string cmd =
            std::string(VORLANE_SHOW_SHEET_READER) + " " + szArgs + " 2>/dev/null";
        FILE* p = popen(cmd.c_str(), "r");
        ASSERT_NE(p, nullptr);
        char buf[256];
        while (std::fread(buf, 1, sizeof buf, p)) {}
        EXPECT_NE(pclose(p), 0) << szArgs;
    }
}
