#include "core/AngleText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string_view>

namespace tess {

TConversionError::TConversionError(const std::string &text, bool outOfRange)
    : std::runtime_error("\"" + text + (outOfRange ? "\" is out of range" : "\" is not a number")),
      FText(text), FOutOfRange(outOfRange) {}

std::string_view TrimmedView(std::string_view text) {
    // Spaces and control characters at either end.
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && static_cast<unsigned char>(text[first]) <= ' ')
        ++first;
    while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ')
        --last;
    return text.substr(first, last - first);
}

std::string AsciiLower(std::string_view text) {
    std::string lower(text);
    for (char &c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

std::string Trim(const std::string &text) {
    return std::string(TrimmedView(text));
}

double StrToFloatEx(const std::string &text) {
    // Trimmed in place: the number is read from the text without a copy.
    const std::string_view s = TrimmedView(text);
    if (s.empty())
        return 0.0;
    // Only a plain decimal number with an optional exponent: no "inf", "nan",
    // hexadecimal or thousands separators.
    for (char c : s) {
        if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-'))
            throw TConversionError(text);
    }
    const char *begin = s.data();
    const char *end = s.data() + s.size();
    if (*begin == '+')
        ++begin;
    if (begin != end && *begin == '-' && begin != s.data())
        throw TConversionError(text); // "+-1"
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(begin, end, value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range && ptr == end)
        throw TConversionError(text, true);
    if (ec != std::errc() || ptr != end)
        throw TConversionError(text);
    return value;
}

namespace {

// The general form: the 15 significant digits as text, rounded again at the
// decimals asked for. Every value goes this way when the exact integer form
// below cannot be used.
std::string FormatFixedByText(double value, int decimals, int minIntDigits) {
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    decimals = std::max(decimals, 0);
    minIntDigits = std::max(minIntDigits, 1);

    // The 15 significant digits of the value, correctly rounded: d.dddddddddddddde±x.
    char sci[32];
    const auto written =
        std::to_chars(sci, sci + sizeof sci, std::fabs(value), std::chars_format::scientific, 14);
    char digits[15];
    int digitCount = 0;
    const char *p = sci;
    for (; p != written.ptr && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9' && digitCount < 15)
            digits[digitCount++] = *p;
    }
    int exponent = 0;
    if (p != written.ptr)
        std::from_chars(p + 1 + (p[1] == '+'), written.ptr, exponent);

    // Digits of the result as an integer scaled by 10^decimals, most significant first.
    const int pointPos = exponent + 1; // digits before the decimal point
    const int keep = pointPos + decimals;
    std::string kept;
    if (keep > 0) {
        kept.reserve(static_cast<std::size_t>(keep) + 1);
        kept.append(digits, static_cast<std::size_t>(std::min(keep, digitCount)));
        if (keep > digitCount)
            kept.append(static_cast<std::size_t>(keep - digitCount), '0');
    }
    const bool roundUp = keep >= 0 && keep < digitCount && digits[keep] >= '5';
    if (roundUp) {
        int i = static_cast<int>(kept.size()) - 1;
        for (; i >= 0 && kept[i] == '9'; --i)
            kept[i] = '0';
        if (i >= 0)
            ++kept[i];
        else
            kept.insert(kept.begin(), '1');
    }
    const bool isZero = kept.find_first_not_of('0') == std::string::npos;

    // Integer part without surplus leading zeros, at least minIntDigits long.
    const std::size_t fracLen = static_cast<std::size_t>(decimals);
    const std::size_t intLen = kept.size() > fracLen ? kept.size() - fracLen : 0;
    std::size_t firstInt = 0;
    while (firstInt < intLen && kept[firstInt] == '0')
        ++firstInt;
    const std::size_t intDigits = intLen - firstInt;
    const std::size_t width = std::max<std::size_t>(intDigits, static_cast<std::size_t>(minIntDigits));

    std::string result;
    result.reserve(width + fracLen + 2);
    if (value < 0 && !isZero)
        result += '-';
    result.append(width - intDigits, '0');
    result.append(kept, firstInt, intDigits);
    if (decimals > 0) {
        result += '.';
        const std::size_t fracHave = kept.size() - intLen; // may be short for tiny values
        result.append(fracLen - fracHave, '0');
        result.append(kept, intLen, fracHave);
    }
    return result;
}


constexpr std::uint64_t Pow10[] = {1ULL,
                                   10ULL,
                                   100ULL,
                                   1000ULL,
                                   10000ULL,
                                   100000ULL,
                                   1000000ULL,
                                   10000000ULL,
                                   100000000ULL,
                                   1000000000ULL,
                                   10000000000ULL,
                                   100000000000ULL,
                                   1000000000000ULL,
                                   10000000000000ULL,
                                   100000000000000ULL,
                                   1000000000000000ULL,
                                   10000000000000000ULL,
                                   100000000000000000ULL,
                                   1000000000000000000ULL};

constexpr auto Pow5 = [] {
    std::array<std::uint64_t, 25> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i)
        powers[i] = powers[i - 1] * 5;
    return powers;
}();

// The value's 15 significant digits, correctly rounded, as an integer from
// 10^14 to below 10^15 with the decimal exponent of its first digit, worked
// out exactly in 128-bit integers: abs = m * 2^e, so abs * 10^k is
// m * 5^k * 2^(e + k). False where that does not fit (tiny or huge values)
// and for an exact tie, which the text form settles.
bool FifteenDigits(double abs, std::uint64_t &digits, int &exponent) {
    if (!(abs >= 1e-10 && abs < 1e15))
        return false;
    const auto bits = std::bit_cast<std::uint64_t>(abs);
    const int biased = static_cast<int>(bits >> 52);
    const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int e = biased - 1075;                // abs = mantissa * 2^e
    const int binaryExponent = biased - 1022;   // abs = f * 2^binaryExponent, 0.5 <= f < 1
    // log10(2) = 0.30103: off by at most one, put right below.
    int decimalExponent = ((binaryExponent - 1) * 78913) >> 18;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int k = 14 - decimalExponent; // from 0 to 24
        if (k < 0 || k > 24)
            return false;
        const unsigned __int128 product = static_cast<unsigned __int128>(mantissa) * Pow5[k];
        const int shift = -(e + k);
        if (shift <= 0 || shift >= 120)
            return false;
        const unsigned __int128 one = static_cast<unsigned __int128>(1) << shift;
        const auto whole = static_cast<std::uint64_t>(product >> shift);
        const unsigned __int128 rest = product & (one - 1);
        const unsigned __int128 half = one >> 1;
        if (whole >= Pow10[15]) {
            ++decimalExponent;
            continue;
        }
        if (rest == half)
            return false;
        const std::uint64_t rounded = whole + (rest > half ? 1 : 0);
        if (rounded < Pow10[14]) {
            --decimalExponent;
            continue;
        }
        if (rounded == Pow10[15]) {
            digits = Pow10[14];
            exponent = decimalExponent + 1;
        } else {
            digits = rounded;
            exponent = decimalExponent;
        }
        return true;
    }
    return false;
}

// Writes kept whole 10^-decimals as fixed-point text at out and returns its
// end. The length is worked out first, so the digits go straight into place,
// two at a time, by constant divisors, which the compiler turns into
// multiplications: a division by a power of ten looked up at run time is a
// hardware division, slower than writing the digits.
char *WriteKept(char *out, std::uint64_t kept, bool negative, int decimals, int minIntDigits) {
    static constexpr char Pairs[] = "00010203040506070809101112131415161718192021222324"
                                    "25262728293031323334353637383940414243444546474849"
                                    "50515253545556575859606162636465666768697071727374"
                                    "75767778798081828384858687888990919293949596979899";
    // Its digits from its bit length (log10(2) is about 1233 / 4096); kept
    // is below 10^18 on every path that gets here.
    const int estimate = ((64 - std::countl_zero(kept | 1)) * 1233) >> 12;
    const int digits = estimate + (kept >= Pow10[estimate] ? 1 : 0);
    const int width = std::max({digits - decimals, 1, minIntDigits});
    const bool sign = negative && kept != 0;
    char *const end = out + (sign ? 1 : 0) + width + (decimals > 0 ? decimals + 1 : 0);
    char *p = end;
    std::uint64_t n = kept;
    const auto pair = [&p, &n] {
        // Most values fit 32 bits, whose division by a constant is cheaper.
        std::size_t at = 0;
        if (n <= 0xFFFFFFFFU) {
            const auto n32 = static_cast<std::uint32_t>(n);
            at = static_cast<std::size_t>(n32 % 100) * 2;
            n = n32 / 100;
        } else {
            at = static_cast<std::size_t>(n % 100) * 2;
            n /= 100;
        }
        *--p = Pairs[at + 1];
        *--p = Pairs[at];
    };
    if (decimals > 0) {
        int left = decimals;
        for (; left >= 2; left -= 2)
            pair();
        if (left == 1) {
            *--p = static_cast<char>('0' + n % 10);
            n /= 10;
        }
        *--p = '.';
    }
    char *const whole = p;
    while (n >= 100)
        pair();
    if (n >= 10)
        pair();
    else if (n != 0 || p == whole)
        *--p = static_cast<char>('0' + n);
    while (whole - p < minIntDigits)
        *--p = '0';
    if (sign)
        *--p = '-';
    return end;
}

// The value rounded to 15 significant digits, then half up to `decimals`,
// as a whole number of 10^-decimals, straight from the double where that
// gives the same: scaled below 10^14, and not so near a half that the first
// rounding could have moved it across (that rounding moves a value by at
// most 5e-15 of itself, the scaling by 2^-53 of itself).
bool DirectlyRounded(double abs, int decimals, std::uint64_t &kept) {
    if (decimals > 15 || !(abs < 1e14))
        return false;
    const double scaled = abs * static_cast<double>(Pow10[decimals]);
    if (!(scaled < 1e14))
        return false;
    // Positive and below 10^14: the conversion truncates exactly as floor.
    const auto truncated = static_cast<std::uint64_t>(scaled);
    const double fraction = scaled - static_cast<double>(truncated);
    const double margin = scaled * 1e-14 + 1e-300;
    if (std::fabs(fraction - 0.5) <= margin)
        return false;
    kept = truncated + (fraction > 0.5 ? 1 : 0);
    return true;
}

} // namespace

char *WriteFixed(char *out, double value, int decimals, int minIntDigits) {
    const bool onIntegers = std::isfinite(value) && decimals >= 0 && decimals <= 18 && minIntDigits <= 20;
    if (!onIntegers)
        return nullptr;
    const bool isZeroValue = value == 0.0;
    std::uint64_t direct = 0;
    if (!isZeroValue && DirectlyRounded(std::fabs(value), decimals, direct))
        return WriteKept(out, direct, value < 0, decimals, minIntDigits);
    std::uint64_t digits = 0;
    int exponent = 0;
    if (!isZeroValue && !FifteenDigits(std::fabs(value), digits, exponent))
        return nullptr;
    // The same steps as the text form, on integers: keep the digits up to
    // the last decimal, round half up on the next one.
    const int keep = exponent + 1 + decimals;
    std::uint64_t kept = 0;
    if (keep >= 15) {
        if (keep > 18)
            return nullptr;
        kept = digits * Pow10[keep - 15];
    } else if (keep >= 0) {
        kept = digits / Pow10[15 - keep];
        if ((digits / Pow10[14 - keep]) % 10 >= 5)
            ++kept;
    }
    return WriteKept(out, kept, value < 0, decimals, minIntDigits);
}

void AppendFixed(std::string &out, double value, int decimals, int minIntDigits) {
    char buffer[FixedTextRoom];
    if (const char *end = WriteFixed(buffer, value, decimals, minIntDigits))
        out.append(buffer, static_cast<std::size_t>(end - buffer));
    else
        out += FormatFixedByText(value, decimals, minIntDigits);
}

std::string FormatFixed(double value, int decimals, int minIntDigits) {
    std::string text;
    AppendFixed(text, value, decimals, minIntDigits);
    return text;
}

namespace {

// FormatFixed(value, 6, 3) has the form DDD.MMSSss: three digits, no sign,
// before the point (the value lies from 0 to below 1000 once rounded).
bool IsPackedAngleText(const std::string &text) {
    if (text.size() != 10 || text[3] != '.')
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i != 3 && !(text[i] >= '0' && text[i] <= '9'))
            return false;
    }
    return true;
}

int DigitsAt(const std::string &text, std::size_t at, std::size_t count) {
    int n = 0;
    for (std::size_t i = at; i < at + count; ++i)
        n = n * 10 + (text[i] - '0');
    return n;
}

} // namespace

double DMSToDegree(double value) {
    const std::string text = FormatFixed(value, 6, 3);
    if (!IsPackedAngleText(text))
        return 0.0;
    // Whole numbers are exact, and SSss / 100 is the double nearest SS.ss,
    // as reading the text "SS.ss" gives.
    const long double degrees = static_cast<double>(DigitsAt(text, 0, 3));
    const long double minutes = static_cast<double>(DigitsAt(text, 4, 2));
    const long double seconds = DigitsAt(text, 6, 4) / 100.0;
    return static_cast<double>(minutes / 60.0L + degrees + seconds / 3600.0L);
}

std::string PackedAngleFault(double value) {
    const std::string text = FormatFixed(value, 6, 3);
    if (!(value >= 0.0) || !IsPackedAngleText(text))
        return "is not an angle DDD.MMSS from 0 to 999.5959";
    const std::string fraction = text.substr(4); // six digits MMSSss
    if (fraction.compare(0, 2, "60") >= 0)
        return "has " + fraction.substr(0, 2) + " minutes: an angle DDD.MMSS takes minutes below 60";
    if (fraction.compare(2, 2, "60") >= 0)
        return "has " + fraction.substr(2, 2) + " seconds: an angle DDD.MMSS takes seconds below 60";
    return std::string();
}

namespace {

enum class TDmsStyle { Blank, Minus, Symbol, Letter };

std::size_t SkipBlanks(std::string_view text, std::size_t at) {
    while (at < text.size() && text[at] == ' ')
        ++at;
    return at;
}

std::size_t DigitCount(std::string_view text, std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9')
        ++end;
    return end - at;
}

// The value of a run of digits; any value of seven digits or more reads as
// 1000000, which every check below refuses alike.
long DigitsValue(std::string_view digits) {
    long value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
        if (value >= 1000000)
            return 1000000;
    }
    return value;
}

// The length of whichever of marks stands at text[at]; 0 for none.
std::size_t MarkAt(std::string_view text, std::size_t at, std::initializer_list<std::string_view> marks) {
    for (const std::string_view mark : marks) {
        if (text.substr(std::min(at, text.size())).starts_with(mark))
            return mark.size();
    }
    return 0;
}

// The separator after the degrees (first) or the minutes, of the style the
// first one set: at is moved past it; false where none stands there.
bool TakeDmsSeparator(std::string_view text, std::size_t &at, bool first, TDmsStyle &style) {
    const std::size_t afterBlanks = SkipBlanks(text, at);
    // The degree sign, or the masculine ordinal some keyboards give for it;
    // the minute sign, its prime, or the apostrophe a word processor makes.
    const std::size_t symbol = first ? MarkAt(text, afterBlanks, {"\u00B0", "\u00BA"})
                                     : MarkAt(text, afterBlanks, {"'", "\u2032", "\u2019"});
    const bool letter = afterBlanks < text.size() && (text[afterBlanks] | 0x20) == (first ? 'd' : 'm');
    TDmsStyle found = TDmsStyle::Blank;
    if (symbol != 0) {
        found = TDmsStyle::Symbol;
        at = SkipBlanks(text, afterBlanks + symbol);
    } else if (letter) {
        found = TDmsStyle::Letter;
        at = SkipBlanks(text, afterBlanks + 1);
    } else if (at < text.size() && text[at] == '-') {
        found = TDmsStyle::Minus;
        ++at;
    } else if (afterBlanks > at) {
        at = afterBlanks;
    } else {
        return false;
    }
    if (first)
        style = found;
    return found == style;
}

} // namespace

TDmsText ReadDmsText(std::string_view text) {
    TDmsText result;
    const std::string_view s = TrimmedView(text);
    std::size_t at = 0;
    const bool negative = !s.empty() && s[0] == '-';
    if (!s.empty() && (s[0] == '-' || s[0] == '+'))
        ++at;
    // Each part is taken off in turn. A packed angle or a plain number (most
    // texts read here) stops at once: its digits are followed by a point,
    // an exponent or nothing, never by a separator's first byte.
    TDmsStyle style = TDmsStyle::Blank;
    const std::string_view degrees = s.substr(at, DigitCount(s, at));
    at += degrees.size();
    if (degrees.empty() || at == s.size())
        return result;
    if (const char next = s[at]; !(next == ' ' || next == '-' || (next | 0x20) == 'd' || next == '\xC2'))
        return result;
    if (!TakeDmsSeparator(s, at, true, style))
        return result;
    const std::string_view minutes = s.substr(at, DigitCount(s, at));
    at += minutes.size();
    if (minutes.empty() || !TakeDmsSeparator(s, at, false, style))
        return result;
    const std::size_t secondsStart = at;
    const std::string_view wholeSeconds = s.substr(at, DigitCount(s, at));
    at += wholeSeconds.size();
    if (wholeSeconds.empty())
        return result;
    std::string_view decimals;
    if (at < s.size() && s[at] == '.') {
        decimals = s.substr(at + 1, DigitCount(s, at + 1));
        if (decimals.empty())
            return result;
        at += 1 + decimals.size();
    }
    const std::string_view seconds = s.substr(secondsStart, at - secondsStart);
    if (style == TDmsStyle::Symbol || style == TDmsStyle::Letter) {
        const std::size_t afterBlanks = SkipBlanks(s, at);
        if (style == TDmsStyle::Symbol)
            at = afterBlanks + MarkAt(s, afterBlanks, {"\"", "''", "\u2033", "\u201D"});
        else if (afterBlanks < s.size() && (s[afterBlanks] | 0x20) == 's')
            at = afterBlanks + 1;
    }
    if (at != s.size())
        return result;

    result.Matched = true;
    const long minuteValue = DigitsValue(minutes);
    const long secondValue = DigitsValue(wholeSeconds);
    if (DigitsValue(degrees) >= 1000)
        result.Fault = "has " + std::string(degrees) + " degrees: an angle takes degrees below 1000";
    else if (minuteValue >= 60)
        result.Fault = "has " + std::string(minutes) + " minutes: an angle takes minutes below 60";
    else if (secondValue >= 60)
        result.Fault = "has " + std::string(seconds) + " seconds: an angle takes seconds below 60";
    else if (decimals.size() > 2)
        result.Fault = "has seconds to " + std::to_string(decimals.size()) +
                       " decimals: an angle DDD.MMSSss keeps hundredths of a second";
    if (!result.Fault.empty())
        return result;
    std::string &packed = result.Packed;
    if (negative)
        packed += '-';
    packed += degrees;
    const char parts[] = {
        '.', static_cast<char>('0' + minuteValue / 10), static_cast<char>('0' + minuteValue % 10),
        static_cast<char>('0' + secondValue / 10), static_cast<char>('0' + secondValue % 10)};
    packed.append(parts, sizeof parts);
    packed += decimals;
    return result;
}

std::string DegreeToDMSUtf8(TSeparatorType separator, double value) {
    // The angle is rounded once, in whole tenths of a second: rounding the
    // degrees, then the minutes, then the seconds in turn can move the last
    // digit, and then two outputs of one angle disagree. Whole minutes and
    // degrees carry by the integer split: 45.1400 reads 45°14'00.0".
    if (!(value > -1.0 && value < 1000.0))
        return std::string();
    const std::string tenthsText = FormatFixed(value * 3600.0, 1);
    if (tenthsText.front() == '-')
        return std::string(); // below zero even after rounding
    long long tenths = 0;
    for (char c : tenthsText)
        if (c >= '0' && c <= '9')
            tenths = tenths * 10 + (c - '0');
    const long long degrees = tenths / 36000;
    if (degrees >= 1000)
        return std::string();
    const long long minutes = tenths / 600 % 60;
    const long long secondTenths = tenths % 600;

    std::string out = std::to_string(degrees);
    switch (separator) {
    case TSeparatorType::stMinus:
        out += "-";
        break;
    case TSeparatorType::stDegreeLegacy: // the 8-bit degree sign reads as U+00B0 in Latin-1
    case TSeparatorType::stDegree:
        out += "\u00B0";
        break;
    }
    const long long seconds = secondTenths / 10;
    const char rest[] = {static_cast<char>('0' + minutes / 10), static_cast<char>('0' + minutes % 10), '\'',
                         static_cast<char>('0' + seconds / 10), static_cast<char>('0' + seconds % 10), '.',
                         static_cast<char>('0' + secondTenths % 10), '"'};
    out.append(rest, sizeof rest);
    return out;
}

std::string LatitudeToDMSUtf8(TSeparatorType separator, double latitudeDeg) {
    if (!(latitudeDeg >= -90.0 && latitudeDeg <= 90.0))
        return std::string();
    std::string out = DegreeToDMSUtf8(separator, std::abs(latitudeDeg));
    if (latitudeDeg < 0.0 && FormatFixed(latitudeDeg * 3600.0, 1) != "0.0")
        out += 'S';
    return out;
}

std::u16string DegreeToDMSText(TSeparatorType separator, double value) {
    return Utf8ToUtf16(DegreeToDMSUtf8(separator, value));
}

bool DecodeUtf8(std::string_view text, std::size_t at, char32_t &codePoint, std::size_t &length) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        codePoint = lead;
        length = 1;
        return true;
    }
    std::size_t extra = 0;
    char32_t c = 0, min = 0;
    if ((lead & 0xE0) == 0xC0)
        extra = 1, c = lead & 0x1F, min = 0x80;
    else if ((lead & 0xF0) == 0xE0)
        extra = 2, c = lead & 0x0F, min = 0x800;
    else if ((lead & 0xF8) == 0xF0)
        extra = 3, c = lead & 0x07, min = 0x10000;
    else
        return false;
    if (at + extra >= text.size())
        return false;
    for (std::size_t k = 1; k <= extra; ++k) {
        if ((byte(at + k) & 0xC0) != 0x80)
            return false;
        c = (c << 6) | (byte(at + k) & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return false;
    codePoint = c;
    length = extra + 1;
    return true;
}

void AppendUtf8(char32_t c, std::string &out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string Utf16ToUtf8(const std::u16string &text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        AppendUtf8(c, out);
    }
    return out;
}

std::u16string Utf8ToUtf16(const std::string &text) {
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        char32_t c = 0xFFFD;
        std::size_t len = 1;
        if (b < 0x80) {
            c = b;
        } else if ((b & 0xE0) == 0xC0) {
            len = 2;
            c = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            len = 3;
            c = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            len = 4;
            c = b & 0x07;
        } else {
            len = 0;
        }
        bool ok = len > 0 && i + len <= text.size();
        for (std::size_t k = 1; ok && k < len; ++k) {
            const unsigned char cont = static_cast<unsigned char>(text[i + k]);
            if ((cont & 0xC0) != 0x80)
                ok = false;
            else
                c = (c << 6) | (cont & 0x3F);
        }
        if (!ok) {
            out += u'\uFFFD';
            ++i;
            continue;
        }
        i += len;
        if (c >= 0x10000 && c <= 0x10FFFF) {
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out += u'\uFFFD';
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

int CountParts(const std::string &text, const std::string &separator) {
    const std::string sep = separator.empty() ? "," : separator;
    if (text.empty() || sep.size() != 1)
        return 0;
    std::size_t count = 0;
    for (char c : text) {
        if (c == sep[0])
            ++count;
    }
    return count == 0 ? 0 : static_cast<int>(std::min<std::size_t>(count + 1, 255));
}

std::string Parse(const std::string &text, int index, const std::string &separator) {
    const std::string sep = separator.empty() ? "," : separator;
    std::string work = text + sep;
    for (int i = 1; i <= index; ++i) {
        const std::size_t pos = work.find(sep);
        if (pos == std::string::npos)
            return work;
        if (i == index)
            return work.substr(0, pos);
        if (pos + sep.size() == work.size())
            return "";
        work = work.substr(pos + sep.size());
    }
    return "";
}

// Only a one-character delimiter ever matches (a character of the text is
// compared with the whole delimiter); the scans use find, not a comparison
// per character.
std::size_t TGetTokens::StrSpan2(const std::string &text, std::size_t position,
                                 const std::string &delimiter) const {
    if (delimiter.size() != 1 || position == 0 || position > text.size())
        return position;
    const std::size_t at = text.find_first_not_of(delimiter[0], position - 1);
    return at == std::string::npos ? text.size() + 1 : at + 1;
}

std::size_t TGetTokens::StrBreak2(const std::string &text, std::size_t position,
                                  const std::string &delimiter) const {
    if (delimiter.size() != 1 || position == 0 || position > text.size())
        return 0;
    const std::size_t at = text.find(delimiter[0], position - 1);
    return at == std::string::npos ? 0 : at + 1;
}

std::string TGetTokens::CreateToken(const std::string &text, const std::string &delimiter) {
    if (!text.empty()) {
        WorkText = text;
        ScanPos = 1;
        WorkLen = text.size();
    } else if (WorkText.empty()) {
        return "";
    }
    const std::size_t start = StrSpan2(WorkText, ScanPos, delimiter);
    if (start == 0)
        return "";
    ScanPos = start;
    std::size_t stop = StrBreak2(WorkText, ScanPos, delimiter);
    if (stop == 0)
        stop = WorkLen + 1;
    std::string token = start <= WorkLen ? WorkText.substr(start - 1, stop - start) : std::string();
    ScanPos = stop;
    return token;
}

const std::vector<std::string> &TGetTokens::GetAllTokens() {
    // The count is first looked at with the second token, so at least two
    // are kept whatever MaxTokens says.
    int count = 0;
    std::string token = CreateToken(Source, Delimiter);
    while (!token.empty()) {
        ++count;
        FTokens.push_back(std::move(token));
        if (count > 1 && count > MaxTokens)
            break;
        token = CreateToken("", Delimiter);
    }
    return FTokens;
}

} // namespace tess
