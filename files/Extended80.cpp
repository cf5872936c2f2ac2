#include "files/Extended80.h"

#include <bit>
#include <limits>

namespace tess {

double ExtendedToDouble(const uint8_t bytes[10]) {
    uint64_t significand = 0;
    for (int i = 7; i >= 0; --i)
        significand = significand << 8 | bytes[i];
    const unsigned signAndExponent = static_cast<unsigned>(bytes[8]) | static_cast<unsigned>(bytes[9]) << 8;
    const bool negative = (signAndExponent & 0x8000u) != 0;
    const int exponent = static_cast<int>(signAndExponent & 0x7FFFu);
    const uint64_t signBit = negative ? uint64_t{1} << 63 : 0;
    const uint64_t integerBit = uint64_t{1} << 63;
    const double quietNaN = std::numeric_limits<double>::quiet_NaN();

    if (exponent == 0x7FFF) {
        if (significand == integerBit)
            return std::bit_cast<double>(signBit | 0x7FF0000000000000ull);
        return quietNaN;
    }
    if (significand == 0)
        return std::bit_cast<double>(signBit);
    if (exponent != 0 && (significand & integerBit) == 0)
        return quietNaN; // unnormal

    // value = significand * 2^(unbiased - 63); denormals and pseudo-denormals
    // share the exponent of the smallest normal.
    int unbiased = (exponent == 0 ? 1 : exponent) - 16383;
    const int leadingZeros = std::countl_zero(significand);
    significand <<= leadingZeros;
    unbiased -= leadingZeros;

    if (unbiased > 1023)
        return std::bit_cast<double>(signBit | 0x7FF0000000000000ull);

    // Keep 53 bits for a normal result, fewer for a subnormal one; the unit of
    // a subnormal is 2^-1074.
    int dropped = 11;
    uint64_t biasedExponent = 0;
    if (unbiased >= -1022)
        biasedExponent = static_cast<uint64_t>(unbiased + 1023);
    else
        dropped = 11 + (-1022 - unbiased);
    if (dropped > 64)
        return std::bit_cast<double>(signBit); // below half the smallest subnormal

    uint64_t kept = dropped == 64 ? 0 : significand >> dropped;
    const uint64_t remainder = dropped == 64 ? significand : significand & ((uint64_t{1} << dropped) - 1);
    const uint64_t half = uint64_t{1} << (dropped - 1);
    if (remainder > half || (remainder == half && (kept & 1) != 0))
        ++kept;

    uint64_t bits = 0;
    if (biasedExponent == 0) {
        // Rounding up to 2^52 lands exactly on the smallest normal encoding.
        bits = kept;
    } else {
        if (kept == uint64_t{1} << 53) {
            kept >>= 1;
            ++biasedExponent;
        }
        if (biasedExponent >= 0x7FF)
            return std::bit_cast<double>(signBit | 0x7FF0000000000000ull);
        bits = biasedExponent << 52 | (kept & ((uint64_t{1} << 52) - 1));
    }
    return std::bit_cast<double>(signBit | bits);
}

} // namespace tess
