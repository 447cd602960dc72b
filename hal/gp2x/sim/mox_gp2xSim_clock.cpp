// The simulated MMSP2's sense of time: the real-time clock (seconds and 1/1024 s ticks),
// the frame and field timing of the current output, and the sync levels derived from it.
#include <chrono>
#include <deque>
#ifdef __linux__
#include <thread>
#endif

#include "mox_gp2xSim_internal.h"

using namespace mmsp2;

namespace {
constexpr uint32_t kLcdFrameUs = 16667;
constexpr uint32_t kNtscFieldUs = 16683;
constexpr uint32_t kPalFieldUs = 20000;
constexpr uint32_t kLineUs = 64;
constexpr uint32_t kVSyncPulseUs = 192;  // three lines
constexpr uint32_t kTvBlankUs = 1280;    // twenty lines
// A real-time wait for the next frame sleeps until this long before the frame starts and
// polls from there, so that waking up late does not miss the sync pulse.
constexpr uint64_t kWakeBeforeFrameUs = 1000;

uint64_t s_ullNowUs = 0;
uint64_t s_ullHostOffsetUs = 0;  // host clock: wall-clock start plus every Advance
std::chrono::steady_clock::time_point s_hostStart;
std::deque<uint32_t> s_tickReadings;
uint64_t s_ullFrameStartUs = 0;
uint64_t s_ullNextFrameUs = 0;
uint32_t s_ulFrames = 0;
void (*s_pfnHook)(void*, uint32_t) = nullptr;
void* s_pHookCtx = nullptr;

// Frame (LCD) or field (TV) length of the output the display controller is set to.
uint32_t FramePeriodUs() {
    const uint16_t* r = g_sim.regs.data();
    if (!FieldGet(F(kFDpcTv), r[kDpcControl / 2])) return kLcdFrameUs;
    return r[kDpcHeight / 2] > 240 ? kPalFieldUs : kNtscFieldUs;
}

// Runs the frame hook for every frame start the clock has passed.
void CatchUpFrames() {
    while (s_ullNowUs >= s_ullNextFrameUs) {
        s_ullFrameStartUs = s_ullNextFrameUs;
        s_ullNextFrameUs += FramePeriodUs();
        ++s_ulFrames;
        if (s_pfnHook) s_pfnHook(s_pHookCtx, s_ulFrames);
    }
}

uint64_t HostNowUs() {
    const auto dt = std::chrono::steady_clock::now() - s_hostStart;
    return s_ullHostOffsetUs +
           uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(dt).count());
}

uint64_t SinceFrameStart() { return s_ullNowUs - s_ullFrameStartUs; }
}  // namespace

void SimClock_Reset() {
    s_tickReadings.clear();
    s_ulFrames = 0;
    if (g_sim.config.bVirtualClock) {
        s_ullNowUs = g_sim.config.ullStartUs;
    } else {
        s_hostStart = std::chrono::steady_clock::now();
        s_ullHostOffsetUs = uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(
                                         std::chrono::system_clock::now().time_since_epoch())
                                         .count());
        s_ullNowUs = s_ullHostOffsetUs;
    }
    s_ullFrameStartUs = s_ullNowUs;
    s_ullNextFrameUs = s_ullNowUs + FramePeriodUs();
}

uint64_t SimClock_Now() { return s_ullNowUs; }

void SimClock_Poll() {
    s_ullNowUs = g_sim.config.bVirtualClock ? s_ullNowUs + g_sim.config.ulPollStepUs : HostNowUs();
    CatchUpFrames();
}

namespace {
// Milliseconds the real-time clock shows when it counts frames.
uint64_t FrameLockedMs() {
    return g_sim.config.ullStartUs / 1000 + uint64_t(s_ulFrames) * g_sim.config.ulRtcMsPerFrame;
}
bool FrameLocked() { return g_sim.config.bVirtualClock && g_sim.config.ulRtcMsPerFrame; }
}  // namespace

uint32_t SimClock_Seconds() {
    return uint32_t(FrameLocked() ? FrameLockedMs() / 1000 : s_ullNowUs / 1000000);
}

uint32_t SimClock_Ticks() {
    if (!s_tickReadings.empty()) {
        const uint32_t t = s_tickReadings.front();
        s_tickReadings.pop_front();
        return t;
    }
    if (FrameLocked()) {
        // The smallest tick count that reads back as this millisecond.
        const uint64_t ullMs = FrameLockedMs();
        return uint32_t(ullMs / 1000 * 1024 + (ullMs % 1000 * 1024 + 999) / 1000);
    }
    const uint64_t ullFraction = (s_ullNowUs % 1000000) * 1024 / 1000000;
    return uint32_t(s_ullNowUs / 1000000 * 1024 + ullFraction);
}

bool SimClock_VSync() { return SinceFrameStart() < kVSyncPulseUs; }
bool SimClock_HSync() { return SinceFrameStart() % kLineUs < kLineUs / 2; }
bool SimClock_TvBlank() { return SinceFrameStart() < kTvBlankUs; }
int SimClock_Field() { return int(s_ulFrames & 1); }
uint64_t SimClock_NextFrameUs() { return s_ullNextFrameUs; }

uint64_t MOX_GP2XSim_NowUs() { return s_ullNowUs; }

void MOX_GP2XHw_WaitingForFrame() {
#ifdef __linux__
    if (g_sim.config.bVirtualClock) return;
    if (s_ullNextFrameUs < HostNowUs() + kWakeBeforeFrameUs) return;
    const uint64_t ullWakeUs = s_ullNextFrameUs - kWakeBeforeFrameUs - s_ullHostOffsetUs;
    std::this_thread::sleep_until(s_hostStart + std::chrono::microseconds(ullWakeUs));
#endif
    // The handheld binary's own runtime has no sleep: built with it, the wait polls on.
}

void MOX_GP2XSim_Advance(uint64_t ullMicroseconds) {
    s_ullHostOffsetUs += ullMicroseconds;
    s_ullNowUs += ullMicroseconds;
    CatchUpFrames();
}

void MOX_GP2XSim_QueueTickReadings(const std::vector<uint32_t>& ticks) {
    s_tickReadings.insert(s_tickReadings.end(), ticks.begin(), ticks.end());
}

void MOX_GP2XSim_SetFrameHook(void (*pfnHook)(void*, uint32_t), void* pCtx) {
    s_pfnHook = pfnHook;
    s_pHookCtx = pCtx;
}

uint32_t MOX_GP2XSim_FrameCount() { return s_ulFrames; }
