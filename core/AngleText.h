// Angle and number text and text splitters.
//
// Number text always uses "." as the decimal separator, whatever the locale.
// Angles are decimal degrees unless a function says otherwise.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tess {

// Raised when a text that is given does not read as a number, or reads as
// one too large (or too small) for a double.
class TConversionError : public std::runtime_error {
public:
    explicit TConversionError(const std::string &text, bool outOfRange = false);
    const std::string &Text() const { return FText; }
    bool OutOfRange() const { return FOutOfRange; }

private:
    std::string FText;
    bool FOutOfRange = false;
};

// Removes leading and trailing characters up to and including the blank
// (control characters included), as typed cells and stored rows need.
std::string Trim(const std::string &text);
// The same text as Trim, as a view into text.
std::string_view TrimmedView(std::string_view text);

// text with the ASCII capitals A to Z made small, whatever the locale: for
// names of files, formats and options, which are ASCII.
std::string AsciiLower(std::string_view text);

// Text to number: blank text gives 0; otherwise the whole trimmed text must be
// a decimal number with "." as separator, else TConversionError (marked out
// of range for a number beyond the range of a double, such as 1e400).
double StrToFloatEx(const std::string &text);

// Formats value with exactly `decimals` decimals, rounded half away from zero
// on the value's 15-significant-digit decimal form (so a typed value reads as
// typed), with at least `minIntDigits` integer digits (leading zeros).
// A result that rounds to zero carries no minus sign.
std::string FormatFixed(double value, int decimals, int minIntDigits = 1);
// FormatFixed appended to out, for texts built of many numbers.
void AppendFixed(std::string &out, double value, int decimals, int minIntDigits = 1);
// FormatFixed written at out, which has room for FixedTextRoom characters;
// returns the end of the text, or nullptr where only the general text form
// can write the value (huge or tiny values, an exact tie, more than 18
// decimals): AppendFixed writes those.
inline constexpr std::size_t FixedTextRoom = 48;
char *WriteFixed(char *out, double value, int decimals, int minIntDigits = 1);

// Packed angle DDD.MMSSss to decimal degrees (45.3015 -> 45.504166...).
// Defined for 0 <= value < 1000; other values return 0.
double DMSToDegree(double value);

// Why a packed angle DDD.MMSSss cannot be read, or empty when it can: a
// value outside 0 to 999.5959, or minutes or seconds of 60 or more (read as
// DMSToDegree rounds them, to the sixth decimal). 165.7055 has 70 minutes.
std::string PackedAngleFault(double value);

// An angle as surveyors write degrees, minutes and seconds: "125 06 52",
// "125-06-52", "125°06'52\"" (also with ′ ″ or º) and "125d06m52s", seconds
// with up to two decimals, a sign before the degrees kept; blanks around the
// symbols and letters are allowed. Minutes and seconds are whole digits.
struct TDmsText {
    // False for a text in none of these forms (a packed angle, a number, a
    // word): Packed and Fault are then empty.
    bool Matched = false;
    // The same angle in the packed form DDD.MMSSss as a cell keeps it: the
    // degrees as typed, two digits each of minutes and seconds, the
    // seconds' decimals as typed ("125 6 52.5" gives "125.06525").
    std::string Packed;
    // Why a text in one of the forms is no angle, Packed then being empty:
    // minutes or seconds of 60 or more, more than two decimals of seconds
    // (the packed form keeps hundredths), degrees of 1000 or more.
    std::string Fault;
};
TDmsText ReadDmsText(std::string_view text);
// False for a text ReadDmsText surely does not match, digits followed by a
// point or by nothing: a packed angle, as nearly every angle cell holds. A
// quick test for writers of many cells.
inline bool MayBeDmsText(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && static_cast<unsigned char>(text[i] - '0') <= 9)
        ++i;
    return i < text.size() && text[i] != '.';
}

enum class TSeparatorType { stMinus = 0, stDegreeLegacy = 1, stDegree = 2 };

// Decimal degrees as D°MM'SS.S" (UTF-16). Seconds that round to 60.0 carry
// into the minutes, and 60 minutes into the degrees.
// Defined for 0 <= value < 1000; other values give an empty text.
std::u16string DegreeToDMSText(TSeparatorType separator, double value);
// The same text in UTF-8, for outputs that write UTF-8 anyway.
std::string DegreeToDMSUtf8(TSeparatorType separator, double value);
// A latitude (decimal degrees, north positive) as DegreeToDMSUtf8 writes
// its size, with S after it south of the equator: 13°33'42.1"S. A northern
// latitude carries no letter, as the summaries have always shown it; one
// that rounds to 0.0" carries none either. Defined for -90 to 90; other
// values give an empty text.
std::string LatitudeToDMSUtf8(TSeparatorType separator, double latitudeDeg);

// The code point of the well-formed UTF-8 sequence at text[at] (at below
// text.size()) and its length in bytes; false, with nothing set, where no
// such sequence starts there (a stray byte, a cut sequence, an overlong form,
// a surrogate, beyond U+10FFFF).
bool DecodeUtf8(std::string_view text, std::size_t at, char32_t &codePoint, std::size_t &length);

// The UTF-8 bytes of one code point (below 0x110000, not a surrogate),
// appended to out.
void AppendUtf8(char32_t codePoint, std::string &out);

// UTF-16 <-> UTF-8 (unpaired surrogates become U+FFFD).
std::string Utf16ToUtf8(const std::u16string &text);
std::u16string Utf8ToUtf16(const std::string &text);

// Number of fields of text split at separator; 0 when none occurs.
int CountParts(const std::string &text, const std::string &separator);

// The index-th field (from 1) of text; empty beyond the last field.
std::string Parse(const std::string &text, int index, const std::string &separator);

// Splits a text at a one-character delimiter, dropping empty tokens; stops
// once it holds MaxTokens + 1 tokens.
class TGetTokens {
public:
    std::string Source;
    std::string Delimiter;
    int MaxTokens = 100;

    const std::vector<std::string> &GetAllTokens();
    const std::vector<std::string> &Tokens() const { return FTokens; }

private:
    // Positions count from 1, in size_t: a text may be longer than an int reaches.
    std::size_t StrSpan2(const std::string &text, std::size_t position, const std::string &delimiter) const;
    std::size_t StrBreak2(const std::string &text, std::size_t position, const std::string &delimiter) const;
    std::string CreateToken(const std::string &text, const std::string &delimiter);

    std::vector<std::string> FTokens;
    std::string WorkText;
    std::size_t ScanPos = 0;
    std::size_t WorkLen = 0;
};

} // namespace tess
