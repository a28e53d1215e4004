// Microsecond clock of the JPEG decoder's timed processing and the NV16 routine.
//
// Test control: a fake clock that starts at 0 and advances by a set step at every reading,
// and a count of readings.
#pragma once

#include <cstdint>

// Microseconds of a monotonic clock, truncated to 32 bits.
int32_t plexaClockMicros();

namespace plexa_clock_control {
void setFakeStep(int32_t step); // later readings: step, 2 step, 3 step, ...
void useRealClock();
int readCount();
void resetReadCount();
} // namespace plexa_clock_control
