// Fixed-point sine and cosine. An angle is a fraction of a full turn given as
// (angle, period): period 360 takes degrees, 4096 takes table steps. Amplitudes must lie in
// 0..32767 and |angle| < 524288 so no intermediate overflows.
#ifndef TRIG_H
#define TRIG_H

#include <cstdint>

// Entry k: 32768 + 32768 sin(k/4096 turn), truncated; g_COS[k] = g_SIN[(k + 1024) & 4095].
extern uint32_t g_SIN[4096];
extern uint32_t g_COS[4096];

// Builds both tables; done once at start-up.
void precalc_sincos();

// amplitude * sin(2 pi angle / period), index and product rounded.
int32_t _intsin(int32_t amplitude, int32_t angle, int32_t period);
// As _intsin, neither index nor product rounded.
int32_t _intsinFast(int32_t amplitude, int32_t angle, int32_t period);
int32_t _intcos(int32_t amplitude, int32_t angle, int32_t period);
int32_t _intcosFast(int32_t amplitude, int32_t angle, int32_t period);
// Cosine in -1024..1023 (1024 = 1.0).
int32_t _intcosFast1024(int32_t angle, int32_t period);

#endif  // TRIG_H
