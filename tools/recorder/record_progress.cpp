// Progress bar of the recorder.
#include "record_progress.h"

#include <chrono>
#include <cstdio>

namespace {
using Clock = std::chrono::steady_clock;
constexpr int kBarWidth = 30;

Clock::time_point s_start;
Clock::time_point s_lastDraw;
// Draw divides by this, so Start turns a total of 0 into 1.
uint32_t s_ulTotal = 1;

double SecondsSince(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

void Draw(uint32_t ulDone) {
    const double dElapsed = SecondsSince(s_start);
    const double dFps = dElapsed > 0 ? ulDone / dElapsed : 0;
    // More frames than announced leave 0, where the unsigned difference would wrap.
    const uint32_t ulLeft = ulDone < s_ulTotal ? s_ulTotal - ulDone : 0;
    // Rests on the average rate since Start, rounded to whole seconds: 300 frames at 40 fps are
    // 7.5 s, shown as 0:08.
    const int nLeftS = dFps > 0 ? int(ulLeft / dFps + 0.5) : 0;
    char bar[kBarWidth + 1];
    // 64 bits keep the product from overflowing; 45 of 100 frames fill 1350 / 100 = 13 places.
    const int nFilled = int(uint64_t(ulDone) * kBarWidth / s_ulTotal);
    for (int i = 0; i < kBarWidth; ++i) bar[i] = i < nFilled ? '#' : '.';
    bar[kBarWidth] = 0;
    std::fprintf(stderr, "\r[%s] %u/%u frames  %6.1f fps  %d:%02d left ", bar, ulDone, s_ulTotal,
                 dFps, nLeftS / 60, nLeftS % 60);
    std::fflush(stderr);
    s_lastDraw = Clock::now();
}
}  // namespace

void RecordProgress_Start(uint32_t ulTotalFrames) {
    s_ulTotal = ulTotalFrames ? ulTotalFrames : 1;
    s_start = Clock::now();
    s_lastDraw = s_start;
}

void RecordProgress_Update(uint32_t ulFramesDone) {
    if (SecondsSince(s_lastDraw) >= 0.1) Draw(ulFramesDone);
}

void RecordProgress_Finish(uint32_t ulFramesDone) {
    // Skips Update's 0.1 s limit, so the last count is shown even right after a redraw.
    Draw(ulFramesDone);
    std::fputc('\n', stderr);
}
