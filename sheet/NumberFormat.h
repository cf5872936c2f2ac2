// Number text of worksheet cells: Excel-style number format patterns, the
// shortest exact text of a number, and reading a typed text as a number.
// "." is the decimal separator and "," the thousands separator whatever the
// locale.
#pragma once

#include <optional>
#include <string>

namespace tess::sheet {

// Renders value as an Excel number format pattern shows it.
//
// Supported: up to four sections split at ";" (positive;negative;zero;text —
// one section serves all values and puts "-" in front of a negative value,
// two sections give negatives to the second section without a sign, three
// give zero its own section); digit placeholders "0" (digit or zero), "#"
// (digit or nothing) and "?" (digit or space); one "." decimal point; ","
// between integer placeholders groups thousands by three, "," after the last
// placeholder divides by 1000; "%" multiplies by 100; "E+00"/"E-00"
// scientific notation; "General" (also an empty pattern, and "@"); literal text in
// double quotes, "\x" for one literal character, "_x" as a space, "*x" (a
// fill) shows nothing; "[...]" colour, condition or locale tags are ignored;
// any other character is shown as it stands.
//
// Rounding is half away from zero on the value's 15-significant-digit decimal
// form, so 2.675 with "0.00" gives "2.68". A negative value that rounds to
// zero shows no "-". NaN gives "NAN", infinities "INF" and "-INF".
std::string formatNumber(double value, const std::string &pattern);

// "General": at most 15 significant digits without trailing zeros; plain
// decimals for magnitudes from 1e-5 up to below 1e15, otherwise scientific
// notation as "1.5E+20" / "1E-07".
std::string formatGeneral(double value);

// The shortest text that reads back as exactly the same double ("0.1",
// "1e-07", "-0"); "NAN", "INF" or "-INF" for values that are not finite.
std::string shortestText(double value);

// Text as typed into a cell, read as a number when it is one: trimmed, "."
// decimal separator, optional sign and exponent, nothing else (no thousands
// separators, no "inf"/"nan"); the rules of tess::StrToFloatEx. Blank text
// and text that is not a number, or is out of the range of a double, give no
// value.
std::optional<double> readTypedNumber(const std::string &text);

} // namespace tess::sheet
