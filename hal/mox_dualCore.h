// Memory shared by the main CPU and the second core: the layout of the dual-core memory,
// the mailbox header and sprite job block, and the mailbox protocol of both sides.
//
// The second core's own image includes this header too, so it needs nothing but
// <stdint.h> and <stddef.h> and compiles without a C or C++ library.
//
// Ordering. One process (MOX_DualCoreOneProcess: the desktop's thread): header words and
// ring slots are read with acquire and written with release, and ulPending is changed by
// atomic read-modify-write from both sides. Two CPUs (MOX_DualCoreTwoCpus: the handheld's
// main CPU, which names it, and the second CPU's freestanding build, whose default it is):
// the mailbox lies in memory neither CPU caches or buffers and both issue their accesses
// in program order, so volatile accesses kept in order by the compiler suffice; no atomic
// read-modify-write spans the two CPUs, so each side writes only its own counter and the
// occupancy is ulSentCount - ulProcessedCount (ulPending is kept equal to it, for readers).
#ifndef MOX_DUALCORE_H
#define MOX_DUALCORE_H

#include <stddef.h>
#include <stdint.h>

#include "mox_videoMemory.h"

#if !defined(MOX_DUALCORE_TWO_CPUS) && !__STDC_HOSTED__
#define MOX_DUALCORE_TWO_CPUS 1
#endif

// The second CPU's own address of the dual-core memory: its image and stack lie below it.
// The one constant for it: the build passes it to the second CPU's start-up code and
// linker script.
constexpr uint32_t MOX_DUALCORE_940_BASE = 0x100000;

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

// Header of the command ring: six 32-bit counters, then the ring's address as each side
// sees it, in words of type Addr. Both CPUs of the handheld use 32-bit words
// (MOX_DualCoreHdr32, whatever the main program is built for); in one process the two
// addresses (and the ring slots) are pointer-sized.
template <class Addr>
struct MOX_DualCoreHeader {
    uint32_t ulWriteIdx;        // slot the next command goes to (producer)
    uint32_t ulReadIdx;         // slot the consumer takes next (consumer)
    uint32_t ulPending;         // queued and not yet finished
    uint32_t ulCapacity;        // number of ring slots, 1000
    uint32_t ulSentCount;       // commands ever queued, wraps at 2^32 (producer)
    uint32_t ulProcessedCount;  // commands ever finished, wraps at 2^32 (consumer)
    Addr pulMsg920;             // the ring as the main CPU sees it
    Addr pulMsg940;             // the ring as the second core sees it
};
using MOX_DualCoreItemHdr = MOX_DualCoreHeader<uintptr_t>;
using MOX_DualCoreHdr32 = MOX_DualCoreHeader<uint32_t>;
static_assert(offsetof(MOX_DualCoreItemHdr, pulMsg920) == 24, "six counters first");
static_assert(sizeof(MOX_DualCoreHdr32) == 32, "eight 32-bit words on the handheld");
static_assert(MOX_DUALCORE_RING_OFFSET + 4 * MOX_DUALCORE_RING_SIZE ==
                  MOX_DUALCORE_HDR_OFFSET,
              "the 32-bit ring ends where the header begins");

// The second core's one job: a swarm of sprites drawn into video memory.
struct MOX_OSDSpriteJob {
    uint32_t ulDone;          // set to 1 after every command
    uint32_t ulDstWidth;      // pixels, also the pitch in pixels
    uint32_t ulDstHeight;     // rows
    uint32_t ulDstBuffer;     // 0, 1, anything else: the show's sprite buffer 0, 1, 2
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

// The job's destination buffers lie where the show's video-memory map puts them; their
// pixels start 12 bytes in, behind an OSD region header.
constexpr uint32_t MOX_OSD_SPRITE_PIXELS = 12;

// ---------------------------------------------------------------------------------------
// Ordered access to the mailbox
// ---------------------------------------------------------------------------------------
// Which two sides share the mailbox, as a tag the functions below are chosen by: one
// process (atomics) or two CPUs (ordered volatile accesses). The default is the build's;
// the handheld backend names the two CPUs itself, whatever it is built for.
struct MOX_DualCoreOneProcess {};
struct MOX_DualCoreTwoCpus {};
#ifdef MOX_DUALCORE_TWO_CPUS
using MOX_DualCoreSides = MOX_DualCoreTwoCpus;
#else
using MOX_DualCoreSides = MOX_DualCoreOneProcess;
#endif

#define MOX_DUALCORE_COMPILER_FENCE() __asm__ __volatile__("" ::: "memory")

template <class T>
inline T MOX_DualCoreLoadOn(MOX_DualCoreTwoCpus, const T* p) {
    MOX_DUALCORE_COMPILER_FENCE();
    const T v = *static_cast<const volatile T*>(p);
    MOX_DUALCORE_COMPILER_FENCE();
    return v;
}
template <class T>
inline void MOX_DualCoreStoreOn(MOX_DualCoreTwoCpus, T* p, T v) {
    MOX_DUALCORE_COMPILER_FENCE();
    *static_cast<volatile T*>(p) = v;
    MOX_DUALCORE_COMPILER_FENCE();
}
template <class T>
inline T MOX_DualCoreLoadOn(MOX_DualCoreOneProcess, const T* p) {
    return __atomic_load_n(p, __ATOMIC_ACQUIRE);
}
template <class T>
inline void MOX_DualCoreStoreOn(MOX_DualCoreOneProcess, T* p, T v) {
    __atomic_store_n(p, v, __ATOMIC_RELEASE);
}

template <class Sides = MOX_DualCoreSides, class T>
inline T MOX_DualCoreLoad(const T* p) {
    return MOX_DualCoreLoadOn(Sides{}, p);
}
template <class Sides = MOX_DualCoreSides, class T>
inline void MOX_DualCoreStore(T* p, T v) {
    MOX_DualCoreStoreOn(Sides{}, p, v);
}

// Commands queued and not yet finished.
template <class Addr>
inline uint32_t MOX_DualCorePendingOn(MOX_DualCoreTwoCpus s, const MOX_DualCoreHeader<Addr>* p) {
    return MOX_DualCoreLoadOn(s, &p->ulSentCount) - MOX_DualCoreLoadOn(s, &p->ulProcessedCount);
}
template <class Addr>
inline uint32_t MOX_DualCorePendingOn(MOX_DualCoreOneProcess s,
                                      const MOX_DualCoreHeader<Addr>* p) {
    return MOX_DualCoreLoadOn(s, &p->ulPending);
}
template <class Sides = MOX_DualCoreSides, class Addr>
inline uint32_t MOX_DualCorePending(const MOX_DualCoreHeader<Addr>* p) {
    return MOX_DualCorePendingOn(Sides{}, p);
}

// Two CPUs: a side counts in its own counter, then refreshes ulPending from the counts.
template <class Addr>
inline void MOX_DualCoreCountOn(MOX_DualCoreTwoCpus s, MOX_DualCoreHeader<Addr>* p,
                                uint32_t* pulCount) {
    MOX_DualCoreStoreOn(s, pulCount, MOX_DualCoreLoadOn(s, pulCount) + 1);
    MOX_DualCoreStoreOn(s, &p->ulPending, MOX_DualCorePendingOn(s, p));
}

// Producer: one more command queued (its ring slot is already written).
template <class Addr>
inline void MOX_DualCoreCountQueuedOn(MOX_DualCoreTwoCpus s, MOX_DualCoreHeader<Addr>* p) {
    MOX_DualCoreCountOn(s, p, &p->ulSentCount);
}
template <class Addr>
inline void MOX_DualCoreCountQueuedOn(MOX_DualCoreOneProcess s, MOX_DualCoreHeader<Addr>* p) {
    __atomic_fetch_add(&p->ulPending, 1u, __ATOMIC_RELEASE);
    MOX_DualCoreStoreOn(s, &p->ulSentCount, MOX_DualCoreLoadOn(s, &p->ulSentCount) + 1);
}

// Consumer: one more command finished (its effects are complete). Two CPUs: both sides
// refresh ulPending from the counts after changing their own, so it reads 0 once the ring
// has drained; nothing decides on it. One process: the processed count goes up before
// ulPending goes down, so a producer that has seen nothing pending also sees every
// finished command counted.
template <class Addr>
inline void MOX_DualCoreCountFinishedOn(MOX_DualCoreTwoCpus s, MOX_DualCoreHeader<Addr>* p) {
    MOX_DualCoreCountOn(s, p, &p->ulProcessedCount);
}
template <class Addr>
inline void MOX_DualCoreCountFinishedOn(MOX_DualCoreOneProcess s, MOX_DualCoreHeader<Addr>* p) {
    MOX_DualCoreStoreOn(s, &p->ulProcessedCount,
                        MOX_DualCoreLoadOn(s, &p->ulProcessedCount) + 1);
    __atomic_fetch_sub(&p->ulPending, 1u, __ATOMIC_RELEASE);
}

inline uint32_t MOX_DualCoreNextIdx(uint32_t ulIdx, uint32_t ulCapacity) {
    return ulIdx + 1 < ulCapacity ? ulIdx + 1 : 0;
}

// Producer: queues one command into the ring at pRing (the ring as this side sees it),
// calling idle(passes) while the ring is full; idle returning false gives the wait up,
// and then nothing is queued. Whether the command was queued.
template <class Sides = MOX_DualCoreSides, class Addr, class Idle>
inline bool MOX_DualCorePut(MOX_DualCoreHeader<Addr>* p, Addr* pRing, Addr ulCmd, Idle idle) {
    const Sides s;
    const uint32_t ulCapacity = MOX_DualCoreLoadOn(s, &p->ulCapacity);
    for (uint32_t n = 0; MOX_DualCorePendingOn(s, p) >= ulCapacity; ++n)
        if (!idle(n)) return false;
    const uint32_t ulWrite = MOX_DualCoreLoadOn(s, &p->ulWriteIdx);
    MOX_DualCoreStoreOn(s, &pRing[ulWrite], ulCmd);
    MOX_DualCoreStoreOn(s, &p->ulWriteIdx, MOX_DualCoreNextIdx(ulWrite, ulCapacity));
    MOX_DualCoreCountQueuedOn(s, p);
    return true;
}
// The same where the header's own pulMsg920 is the ring (the main CPU's address space).
template <class Sides = MOX_DualCoreSides, class Idle>
inline bool MOX_DualCorePut(MOX_DualCoreItemHdr* p, uintptr_t ulCmd, Idle idle) {
    uintptr_t* pulRing = reinterpret_cast<uintptr_t*>(MOX_DualCoreLoad<Sides>(&p->pulMsg920));
    return MOX_DualCorePut<Sides>(p, pulRing, ulCmd, idle);
}

// Consumer: runs every queued command once, in order, for ever or until idle returns
// false. idle(passes) is asked before every poll; passes counts the polls in a row that
// found the ring empty (0 before a command starts), so it can wait longer the longer the
// ring stays empty.
template <class Sides = MOX_DualCoreSides, class Idle, class Run>
inline void MOX_DualCoreServe(MOX_DualCoreItemHdr* p, Idle idle, Run run) {
    const Sides s;
    uint32_t ulEmptyPolls = 0;
    for (;;) {
        if (!idle(ulEmptyPolls)) return;
        if (MOX_DualCorePendingOn(s, p) == 0) {
            if (ulEmptyPolls != UINT32_MAX) ++ulEmptyPolls;
            continue;
        }
        ulEmptyPolls = 0;
        const uint32_t ulRead = MOX_DualCoreLoadOn(s, &p->ulReadIdx);
        const uintptr_t* pulRing =
            reinterpret_cast<const uintptr_t*>(MOX_DualCoreLoadOn(s, &p->pulMsg940));
        const uintptr_t ulCmd = MOX_DualCoreLoadOn(s, &pulRing[ulRead]);
        MOX_DualCoreStoreOn(s, &p->ulReadIdx,
                            MOX_DualCoreNextIdx(ulRead, MOX_DualCoreLoadOn(s, &p->ulCapacity)));
        run(reinterpret_cast<const void*>(ulCmd));
        MOX_DualCoreCountFinishedOn(s, p);
    }
}

#endif  // MOX_DUALCORE_H
