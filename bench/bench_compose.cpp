// Full-frame composition against libswscale's YUYV to BGR24 conversion of the same size.
// Each frame carries the layers the show uses: YUV region A over the whole screen (2x
// horizontally on TV), RGB region 5 keyed over RGB565, and the cursor. Beside it, the
// floor: the compositor's own YUYV to BGR24 conversion (bit-exact with its reference path,
// under the library's start-up colour settings) through the lookup tables alone, with no
// layers and no vector code: what a plain table conversion of a frame costs here.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

extern "C" {
#include <libswscale/swscale.h>
}

#include "mox_compositor.h"
#include "mox_lowLevel.h"
#include "mox_yuvConvert.h"
#include "show_sheet.h"

namespace {
struct Size {
    const char* szName;
    uint32_t ulMode;
    int nW, nH;
};
constexpr Size kSizes[3] = {{"320x240", DEMO_MODE_LCD, 320, 240},
                            {"720x480", DEMO_MODE_NTSC, 720, 480},
                            {"720x576", DEMO_MODE_PAL, 720, 576}};
constexpr uint32_t kRGBOffset = DP_DRAW_BUFFER[0], kCursorOffset = DEMO_VM_OVERLAY_PICTURES;

// A YUY2 picture with smoothly varying luma and chroma.
void FillYUY2(uint8_t* p, int w, int h) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; x += 2, p += 4) {
            p[0] = uint8_t(16 + (x + y) % 220);
            p[1] = uint8_t(128 + (x * 3 - y) % 100);
            p[2] = uint8_t(16 + (x + 1 + y) % 220);
            p[3] = uint8_t(128 + (y * 2 - x) % 100);
        }
}

// Sets up the show's layers for one size; returns the logical size.
void SetUpShowLayers(const Size& s, int* pnW, int* pnH) {
    MOX_SetDisplayMode(s.ulMode, 16);
    MOX_GetDisplaySize(pnW, pnH);
    uint8_t* pMem = nullptr;
    MOX_GetVideoBasePtr(&pMem);
    const bool bTV = !MOX_IsLCDMode(s.ulMode);
    // On TV each frame line reads its own source line: the picture has the frame's height.
    FillYUY2(pMem, *pnW, s.nH);
    MOX_SetYUVVideoPlane(1, 1, 0, 0, uint16_t(s.nW - 1), uint16_t(*pnH), uint16_t(*pnH),
                         uint16_t(*pnW), 0, 0, 0, 0, 0, 0);
    MOX_SetYUVVideoPlaneScaler(1, 1, bTV ? 512 : 1024, 1024);
    MOX_SetYUVVideoPlaneScaler(1, 0, bTV ? 512 : 1024, 1024);
    // RGB565 drawing with black keyed out in 8 x 8 blocks, half of them.
    uint16_t* pRGB = reinterpret_cast<uint16_t*>(pMem + kRGBOffset);
    for (int y = 0; y < *pnH; ++y)
        for (int x = 0; x < *pnW; ++x)
            pRGB[y * *pnW + x] = ((x >> 3) + (y >> 3)) & 1 ? 0 : uint16_t(x * 97 + y * 31);
    MOX_SetRGBStartAddress(kRGBOffset);
    MOX_SetRGBRegionColorKey(0);
    MOX_SetRGBRegionOperation(5, 1, 1, 1, 15, 0, 0, 0, 0);
    const uint16_t usCursor = bTV ? 64 : 32;
    for (uint32_t i = 0; i < 2u * usCursor * usCursor / 4; ++i)
        pMem[kCursorOffset + i] = uint8_t(i * 37);
    MOX_SetCursorParams(1, usCursor, 0xF0FFFFFF, 0x80000000, kCursorOffset);
    MOX_MoveCursor(40, 30);
}

void BM_Compose(benchmark::State& state, const Size& s) {
    int w, h;
    SetUpShowLayers(s, &w, &h);
    uint8_t* pMem = nullptr;
    MOX_GetVideoBasePtr(&pMem);
    std::vector<uint8_t> out(size_t(s.nW) * s.nH * 3);
    for (auto _ : state) {
        MOX_ComposeFrame(g_displayState, pMem, out.data(), s.nW, s.nH);
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_Swscale(benchmark::State& state, const Size& s) {
    std::vector<uint8_t> src(size_t(s.nW) * s.nH * 2), dst(size_t(s.nW) * s.nH * 3);
    FillYUY2(src.data(), s.nW, s.nH);
    SwsContext* pCtx = sws_getContext(s.nW, s.nH, AV_PIX_FMT_YUYV422, s.nW, s.nH,
                                      AV_PIX_FMT_BGR24, SWS_POINT, nullptr, nullptr, nullptr);
    const uint8_t* apSrc[4] = {src.data()};
    const int anSrc[4] = {s.nW * 2};
    uint8_t* apDst[4] = {dst.data()};
    const int anDst[4] = {s.nW * 3};
    for (auto _ : state) {
        sws_scale(pCtx, apSrc, anSrc, 0, s.nH, apDst, anDst);
        benchmark::DoNotOptimize(dst.data());
    }
    sws_freeContext(pCtx);
}

void BM_TableFloor(benchmark::State& state, const Size& s) {
    std::vector<uint8_t> src(size_t(s.nW) * s.nH * 2), dst(size_t(s.nW) * s.nH * 3);
    std::vector<uint32_t> row(size_t(s.nW));
    FillYUY2(src.data(), s.nW, s.nH);
    const MOX_YUVAdjust identity{0, 0, {63, 63, 63, 63}, {0, 0, 0, 0}, {0, 0, 0, 0}, {63, 63, 63, 63}};
    const MOX_YUVConverter& c = MOX_YUVConverterFor(identity);
    MOX_YUVConvert_UseVectorBits(0);
    for (auto _ : state) {
        for (int y = 0; y < s.nH; ++y) {
            MOX_ConvertYUY2(c, &src[size_t(y) * s.nW * 2], s.nW / 2, row.data(), 1);
            MOX_PackPixels24(row.data(), s.nW, &dst[size_t(y) * s.nW * 3]);
        }
        benchmark::DoNotOptimize(dst.data());
    }
    MOX_YUVConvert_UseVectorBits(256);
}

// Keeps the median processor time per frame of every benchmark: on a shared machine the
// wall time also counts the time other programs hold the processor.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> median;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                median[r.run_name.function_name] =
                    r.cpu_accumulated_time / double(r.iterations) * 1e9;
        ConsoleReporter::ReportRuns(runs);
    }
};
}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Defaults unless the command line sets them: short repetitions of all benchmarks in
    // random order, so a change of machine load falls on compose and swscale alike.
    std::vector<char*> args(argv, argv + argc);
    static char aszDefaults[3][48] = {"--benchmark_repetitions=9", "--benchmark_min_time=0.1",
                                      "--benchmark_enable_random_interleaving=true"};
    for (char* szDefault : aszDefaults) {
        const size_t nName = std::strchr(szDefault, '=') - szDefault;
        bool bGiven = false;
        for (char* a : args) bGiven |= std::strncmp(a, szDefault, nName) == 0;
        if (!bGiven) args.insert(args.begin() + 1, szDefault);
    }
    int nArgs = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&nArgs, args.data());
    if (MOX_InitLowLevelAPI("bench") != MOX_OK) {
        std::fprintf(stderr, "bench: %s\n", MOX_GetInitError());
        return 1;
    }
    // The ratios use the medians of the repetitions.
    const struct {
        const char* szName;
        void (*pfn)(benchmark::State&, const Size&);
    } aBench[3] = {{"Compose/", BM_Compose}, {"Swscale/", BM_Swscale}, {"TableFloor/", BM_TableFloor}};
    for (const Size& s : kSizes) {
        for (const auto& b : aBench)
            benchmark::RegisterBenchmark((std::string(b.szName) + s.szName).c_str(), b.pfn, s)
                ->Unit(benchmark::kMicrosecond)
                ->ReportAggregatesOnly(true);
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    MOX_FreeLowLevelAPI(0);
    // ratio: compose / swscale; floor: the table conversion alone / swscale.
    std::printf("\n%-8s %14s %14s %8s %8s\n", "size", "compose ns", "swscale ns", "ratio",
                "floor");
    for (const Size& s : kSizes) {
        const double c = reporter.median[std::string("Compose/") + s.szName];
        const double w = reporter.median[std::string("Swscale/") + s.szName];
        const double f = reporter.median[std::string("TableFloor/") + s.szName];
        if (c > 0 && w > 0 && f > 0)
            std::printf("%-8s %14.0f %14.0f %8.2f %8.2f\n", s.szName, c, w, c / w, f / w);
    }
    return 0;
}
