// The 80-bit extended-precision numbers of older traverse files.
#pragma once

#include <cstdint>

namespace tess {

// Converts an x87 80-bit extended value (64-bit significand with an explicit
// integer bit, 15-bit exponent biased by 16383, sign; little-endian, 10
// bytes) to the nearest double, ties to even. Works from the bits alone, so
// it does not depend on the host's long double.
// Values beyond the double range become infinities, values below it round to
// zero or a subnormal. Infinities keep their sign; NaNs, and the encodings
// the x87 itself refuses (pseudo-infinities, pseudo-NaNs, unnormals), give a
// quiet NaN, as loading them on the x87 with exceptions masked does.
double ExtendedToDouble(const uint8_t bytes[10]);

} // namespace tess
