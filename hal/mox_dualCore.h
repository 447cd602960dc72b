// Memory shared by the main CPU and the second core: the layout of the dual-core memory,
// the mailbox header and sprite job block, and the mailbox protocol of both sides.
//
// The second core's own image includes this header too, so it needs nothing but
// <stdint.h> and <stddef.h> and compiles without a C or C++ library.
//
// Ordering. One process (desktop): header words and ring slots are read with acquire and
// written with release, and ulPending is changed by atomic read-modify-write from both
// sides. Two CPUs (handheld, MOX_DUALCORE_TWO_CPUS): the mailbox lies in memory neither
// CPU caches or buffers and both issue their accesses in program order, so volatile
// accesses kept in order by the compiler suffice; no atomic read-modify-write spans the
// two CPUs, so each side writes only its own counter and the occupancy is
// ulSentCount - ulProcessedCount (ulPending is then kept equal to it, for readers).
#ifndef MOX_DUALCORE_H
#define MOX_DUALCORE_H

#include <stddef.h>
#include <stdint.h>

#include "mox_videoMemory.h"

#if !defined(MOX_DUALCORE_TWO_CPUS) && !__STDC_HOSTED__
#define MOX_DUALCORE_TWO_CPUS 1
#endif

// Size of the dual-core memory; the second core also draws into video memory
// (MOX_VIDEO_MEM_SIZE).
constexpr uint32_t MOX_DUALCORE_MEM_SIZE = 0x500000;  // 5 MiB

// Offsets into the dual-core memory.
constexpr uint32_t MOX_DUALCORE_RING_OFFSET = 0x0040;  // ring (handheld only)
constexpr uint32_t MOX_DUALCORE_HDR_OFFSET = 0x0FE0;   // header (handheld only)
constexpr uint32_t MOX_DUALCORE_JOB_OFFSET = 0x1000;   // MOX_OSDSpriteJob
constexpr uint32_t MOX_DUALCORE_SIN_OFFSET = 0x8000;   // 4096 x int32, 32768 + 32768 sin
constexpr uint32_t MOX_DUALCORE_COS_OFFSET = 0x10000;  // 4096 x int32, 32768 + 32768 cos
constexpr uint32_t MOX_DUALCORE_SPRITE_OFFSET = 0x18000;  // six 8-bit frames
constexpr uint32_t MOX_OSD_SPRITE_FRAMES = 6;

constexpr uint32_t MOX_DUALCORE_RING_SIZE = 1000;

// Header of the command ring. On the handheld every word is 32 bits; on the desktop the
// two ring addresses (and the ring slots) are pointer-sized.
struct MOX_DualCoreItemHdr {
    uint32_t ulWriteIdx;        // slot the next command goes to (producer)
    uint32_t ulReadIdx;         // slot the consumer takes next (consumer)
    uint32_t ulPending;         // queued and not yet finished
    uint32_t ulCapacity;        // number of ring slots, 1000
    uint32_t ulSentCount;       // commands ever queued, wraps at 2^32 (producer)
    uint32_t ulProcessedCount;  // commands ever finished, wraps at 2^32 (consumer)
    uintptr_t pulMsg920;        // the ring as the main CPU sees it
    uintptr_t pulMsg940;        // the ring as the second core sees it
};
static_assert(offsetof(MOX_DualCoreItemHdr, pulMsg920) == 24, "six counters first");
static_assert(sizeof(uintptr_t) != 4 || sizeof(MOX_DualCoreItemHdr) == 32,
              "eight 32-bit words on a 32-bit CPU");
static_assert(MOX_DUALCORE_RING_OFFSET + 4 * MOX_DUALCORE_RING_SIZE ==
                  MOX_DUALCORE_HDR_OFFSET,
              "the 32-bit ring ends where the header begins");

// The second core's one job: a swarm of sprites drawn into video memory.
struct MOX_OSDSpriteJob {
    uint32_t ulDone;          // set to 1 after every command
    uint32_t ulDstWidth;      // pixels, also the pitch in pixels
    uint32_t ulDstHeight;     // rows
    uint32_t ulDstBuffer;     // 0, 1, anything else: MOX_OSD_SPRITE_BUFFER[0..2]
    uint32_t ulSpriteWidth;   // pixels, also the source pitch in bytes
    uint32_t ulSpriteHeight;  // rows
    int32_t ulPhase;          // animation phase; picks the picture and moves the sprites
    uint32_t ulSpriteCount;
    uint32_t ulWide;          // 0: 8-bit destination, otherwise 16-bit
    uint32_t ulSeed;          // state of Rand940
};
static_assert(sizeof(MOX_OSDSpriteJob) == 40, "ten 32-bit words");
static_assert(MOX_DUALCORE_HDR_OFFSET + 32 == MOX_DUALCORE_JOB_OFFSET,
              "the job block follows the header");

// Video-memory offsets of the three sprite buffers; the pixels start 12 bytes in, behind
// an OSD region header.
constexpr uint32_t MOX_OSD_SPRITE_BUFFER[3] = {0x150000, 0x183000, 0x1B6000};
constexpr uint32_t MOX_OSD_SPRITE_PIXELS = 12;

// ---------------------------------------------------------------------------------------
// Ordered access to the mailbox
// ---------------------------------------------------------------------------------------
#ifdef MOX_DUALCORE_TWO_CPUS
#define MOX_DUALCORE_COMPILER_FENCE() __asm__ __volatile__("" ::: "memory")

template <class T>
inline T MOX_DualCoreLoad(const T* p) {
    MOX_DUALCORE_COMPILER_FENCE();
    const T v = *static_cast<const volatile T*>(p);
    MOX_DUALCORE_COMPILER_FENCE();
    return v;
}

template <class T>
inline void MOX_DualCoreStore(T* p, T v) {
    MOX_DUALCORE_COMPILER_FENCE();
    *static_cast<volatile T*>(p) = v;
    MOX_DUALCORE_COMPILER_FENCE();
}

// Commands queued and not yet finished.
inline uint32_t MOX_DualCorePending(const MOX_DualCoreItemHdr* p) {
    return MOX_DualCoreLoad(&p->ulSentCount) - MOX_DualCoreLoad(&p->ulProcessedCount);
}

// Producer: one more command queued (its ring slot is already written).
inline void MOX_DualCoreCountQueued(MOX_DualCoreItemHdr* p) {
    MOX_DualCoreStore(&p->ulSentCount, MOX_DualCoreLoad(&p->ulSentCount) + 1);
    MOX_DualCoreStore(&p->ulPending, MOX_DualCorePending(p));
}

// Consumer: one more command finished (its effects are complete). Both sides refresh
// ulPending from the counts after changing their own, so it reads 0 once the ring has
// drained; nothing decides on it.
inline void MOX_DualCoreCountFinished(MOX_DualCoreItemHdr* p) {
    MOX_DualCoreStore(&p->ulProcessedCount, MOX_DualCoreLoad(&p->ulProcessedCount) + 1);
    MOX_DualCoreStore(&p->ulPending, MOX_DualCorePending(p));
}
#else
template <class T>
inline T MOX_DualCoreLoad(const T* p) {
    return __atomic_load_n(p, __ATOMIC_ACQUIRE);
}

template <class T>
inline void MOX_DualCoreStore(T* p, T v) {
    __atomic_store_n(p, v, __ATOMIC_RELEASE);
}

inline uint32_t MOX_DualCorePending(const MOX_DualCoreItemHdr* p) {
    return MOX_DualCoreLoad(&p->ulPending);
}

inline void MOX_DualCoreCountQueued(MOX_DualCoreItemHdr* p) {
    __atomic_fetch_add(&p->ulPending, 1u, __ATOMIC_RELEASE);
    MOX_DualCoreStore(&p->ulSentCount, MOX_DualCoreLoad(&p->ulSentCount) + 1);
}

// The processed count goes up before ulPending goes down, so a producer that has seen
// nothing pending also sees every finished command counted.
inline void MOX_DualCoreCountFinished(MOX_DualCoreItemHdr* p) {
    MOX_DualCoreStore(&p->ulProcessedCount, MOX_DualCoreLoad(&p->ulProcessedCount) + 1);
    __atomic_fetch_sub(&p->ulPending, 1u, __ATOMIC_RELEASE);
}
#endif

inline uint32_t MOX_DualCoreNextIdx(uint32_t ulIdx, uint32_t ulCapacity) {
    return ulIdx + 1 < ulCapacity ? ulIdx + 1 : 0;
}

// Producer: queues one command, calling idle(passes) while the ring is full.
template <class Idle>
inline void MOX_DualCorePut(MOX_DualCoreItemHdr* p, uintptr_t ulCmd, Idle idle) {
    const uint32_t ulCapacity = MOX_DualCoreLoad(&p->ulCapacity);
    for (uint32_t n = 0; MOX_DualCorePending(p) >= ulCapacity; ++n) idle(n);
    const uint32_t ulWrite = MOX_DualCoreLoad(&p->ulWriteIdx);
    uintptr_t* pulRing = reinterpret_cast<uintptr_t*>(MOX_DualCoreLoad(&p->pulMsg920));
    MOX_DualCoreStore(&pulRing[ulWrite], ulCmd);
    MOX_DualCoreStore(&p->ulWriteIdx, MOX_DualCoreNextIdx(ulWrite, ulCapacity));
    MOX_DualCoreCountQueued(p);
}

// Consumer: runs every queued command once, in order, for ever or until idle returns
// false. idle(passes) is asked before every poll; passes counts the polls in a row that
// found the ring empty (0 before a command starts), so it can wait longer the longer the
// ring stays empty.
template <class Idle, class Run>
inline void MOX_DualCoreServe(MOX_DualCoreItemHdr* p, Idle idle, Run run) {
    uint32_t ulEmptyPolls = 0;
    for (;;) {
        if (!idle(ulEmptyPolls)) return;
        if (MOX_DualCorePending(p) == 0) {
            if (ulEmptyPolls != UINT32_MAX) ++ulEmptyPolls;
            continue;
        }
        ulEmptyPolls = 0;
        const uint32_t ulRead = MOX_DualCoreLoad(&p->ulReadIdx);
        const uintptr_t* pulRing =
            reinterpret_cast<const uintptr_t*>(MOX_DualCoreLoad(&p->pulMsg940));
        const uintptr_t ulCmd = MOX_DualCoreLoad(&pulRing[ulRead]);
        MOX_DualCoreStore(&p->ulReadIdx,
                          MOX_DualCoreNextIdx(ulRead, MOX_DualCoreLoad(&p->ulCapacity)));
        run(reinterpret_cast<const void*>(ulCmd));
        MOX_DualCoreCountFinished(p);
    }
}

#endif  // MOX_DUALCORE_H
