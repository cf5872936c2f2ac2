// The numbers of field files as text: decimals, packed DDD.MMSS angles and
// the units instruments record in, turned into degrees and metres. Shared by
// the readers of text field formats (SDR33, RW5, LandXML) so every one of them
// reads "123.4530" and "12.5 ft" the same way.
#pragma once

#include "files/field/FieldData.h"

#include <optional>
#include <string_view>

namespace tess::field {

// Text with the blanks (spaces, tabs, CR) at both ends removed.
std::string_view Trimmed(std::string_view text);

// A plain decimal number ("-12.345", "+1e3", ".5"); nothing else in the text
// but blanks at its ends. Unset for an empty text, a malformed one and one
// that is not finite (inf, nan, overflow), so a bad field is never a value.
std::optional<double> ParseDecimal(std::string_view text);

// A packed sexagesimal angle DDD.MMSSs ("123.4530" is 123 degrees 45
// minutes 30 seconds, "12.5" is 12 degrees 50 minutes, "1.0203045" has
// 3.045 seconds), in decimal degrees. The digits are read as one integer
// and divided once, so the result is the nearest double to the exact value
// (0.1 + 0.2 sums never enter). Unset when minutes or seconds reach 60,
// when the text is not such a number, or when it holds more digits than
// are exact in a double.
std::optional<double> ParsePackedDms(std::string_view text);

// Angle units of field files.
enum class TAngleUnit { Degrees, PackedDms, Gon, Mil, Radians };
// Length units of field files.
enum class TLengthUnit { Metre, Millimetre, Centimetre, Kilometre, Foot, UsSurveyFoot, Inch, Mile };

// An angle in the given unit as decimal degrees (gon: 0.9 degree; mil: 6400
// to the circle); unset when the text is not a number of that unit.
std::optional<double> ParseAngle(std::string_view text, TAngleUnit unit);
// A length in the given unit as metres (foot 0.3048 m, US survey foot
// 1200/3937 m); unset when the text is not a number.
std::optional<double> ParseLength(std::string_view text, TLengthUnit unit);

// Conversions of a value already read.
double AngleToDegrees(double value, TAngleUnit unit);
double LengthToMetres(double value, TLengthUnit unit);

// A text of the file (a name, a code, a note) as UTF-8 without its blanks
// at both ends: well-formed UTF-8 is kept, any other byte above 0x7f is
// taken as Latin-1 (as older data collectors write), and control bytes
// become '?', so a message or a table never carries them.
std::string FieldText(std::string_view text);

// A point id as the file spells it, with the zeros that pad an all-digit
// id to its field width removed ("00000031" is point 31, "0" stays 0);
// any other id is kept as it is.
std::string PointId(std::string_view text);

// Whether the setup already holds a face-left pointing to the target: a
// face-right pointing without one cannot be meaned and is not kept.
bool HasFaceLeftTo(const TFieldSetup &setup, std::string_view target);

// The lines of a text in turn, each without its line feed (a carriage return
// before it is the reader's to take off), with its 1-based number and the
// offset of its first byte, for the messages that name where a fault is.
class TTextLines {
public:
    explicit TTextLines(std::string_view text) : FText(text) {}
    // The next line; false after the last.
    bool Next(std::string_view &line) {
        if (FNext >= FText.size())
            return false;
        FStart = FNext;
        std::size_t end = FText.find('\n', FStart);
        if (end == std::string_view::npos)
            end = FText.size();
        line = FText.substr(FStart, end - FStart);
        FNext = end + 1;
        ++FNumber;
        return true;
    }
    std::size_t Number() const { return FNumber; }
    std::size_t Offset() const { return FStart; }

private:
    std::string_view FText;
    std::size_t FNext = 0, FStart = 0, FNumber = 0;
};

} // namespace tess::field
