// Leica GSI-8 and GSI-16. A line is a block of words separated by blanks
// (GSI-16 lines start with "*"); a word is a 2-digit word index, 4
// information characters (the last of them the unit), the sign and 8 or 16
// data characters. The line's words tell what it is: a station line holds
// the station's coordinates (84 to 86) or instrument height (88); an
// observation line a circle reading (21, 22) or a distance (31 to 33); a
// coordinate line a point's coordinates (81, 82) alone.
#include "files/field/FieldData.h"
#include "files/field/FieldValues.h"

#include <array>
#include <cstdint>

namespace tess {

namespace {

constexpr std::size_t kGsi8DataChars = 8;
constexpr std::size_t kGsi16DataChars = 16;
constexpr std::size_t kWordHeadChars = 7; // word index, information, sign

enum class TWordKind { Unknown, Text, Angle, Length, Ppm };

// What each word index holds; every other index is unknown and skipped.
TWordKind KindOf(int index) {
    switch (index) {
    case 11: // point number
    case 12: // serial number of the instrument
    case 13: // instrument type
    case 17: // date
    case 19: // time
        return TWordKind::Text;
    case 21: // horizontal circle
    case 22: // vertical (zenith) circle
        return TWordKind::Angle;
    case 31: // slope distance
    case 32: // horizontal distance
    case 33: // height difference
    case 58: // prism constant alone
    case 81: // target easting, northing, height
    case 82:
    case 83:
    case 84: // station easting, northing, height
    case 85:
    case 86:
    case 87: // reflector height
    case 88: // instrument height
        return TWordKind::Length;
    case 51: // ppm and prism constant
    case 59: // ppm alone
        return TWordKind::Ppm;
    default:
        break;
    }
    if ((index >= 41 && index <= 49) || (index >= 71 && index <= 79))
        return TWordKind::Text; // codes and remarks
    return TWordKind::Unknown;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whole number of the digits, at most 16 of them; false for anything else.
bool DigitsValue(std::string_view digits, uint64_t &value) {
    if (digits.empty() || digits.size() > kGsi16DataChars)
        return false;
    value = 0;
    for (char c : digits) {
        if (!IsDigit(c))
            return false;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    return true;
}

// A text word's data without the zeros that pad it on the left ("0" stays).
std::string TextOf(std::string_view data) {
    std::size_t first = data.find_first_not_of('0');
    if (first == std::string_view::npos)
        return data.empty() ? std::string() : std::string("0");
    return std::string(data.substr(first));
}

// A reading in degrees from its unit (the word's sixth character); empty
// text when it reads, else why not.
std::string AngleOf(char unit, bool negative, uint64_t n, double &degrees) {
    const double v = static_cast<double>(n);
    switch (unit) {
    case '2': // 400 gon, last digit 0.00001 gon
        degrees = v / 100000.0 * 0.9;
        break;
    case '3': // decimal degrees, last digit 0.00001
        degrees = v / 100000.0;
        break;
    case '4': { // DDD.MMSSs, last digit 0.1"
        const uint64_t minutes = n / 1000 % 100;
        const uint64_t tenths = n % 1000; // seconds and tenths
        if (minutes >= 60 || tenths >= 600)
            return "minutes or seconds of 60 or more";
        degrees = static_cast<double>(n / 100000) + static_cast<double>(minutes) / 60.0 +
                  static_cast<double>(tenths) / 36000.0;
        break;
    }
    case '5': // 6400 mil, last digit 0.0001 mil
        degrees = v / 10000.0 * (360.0 / 6400.0);
        break;
    default:
        return std::string("unit ") + unit + " is not an angle unit";
    }
    if (negative)
        degrees = -degrees;
    return {};
}

// A length in metres from its unit.
std::string LengthOf(char unit, bool negative, uint64_t n, double &metres) {
    const double v = static_cast<double>(n);
    constexpr double kFootM = 0.3048; // the international foot: GSI has no other
    switch (unit) {
    case '0': // last digit 1 mm
        metres = v / 1000.0;
        break;
    case '1': // last digit 0.001 ft
        metres = v / 1000.0 * kFootM;
        break;
    case '6': // last digit 0.1 mm
        metres = v / 10000.0;
        break;
    case '7': // last digit 0.0001 ft
        metres = v / 10000.0 * kFootM;
        break;
    case '8': // last digit 0.01 mm
        metres = v / 100000.0;
        break;
    default:
        return std::string("unit ") + unit + " is not a length unit";
    }
    if (negative)
        metres = -metres;
    return {};
}

// One word as read from a line.
struct TWord {
    int Index = 0;
    char Unit = ' ';
    bool Negative = false;
    std::string_view Data;
    std::string_view Whole;
};

// Everything a line gave, before it is known what the line is.
struct TLineValues {
    std::string Point;
    bool HasPoint = false;
    std::array<std::optional<double>, 100> Values{}; // by word index
    std::string Code;
    std::string Serial, Type, Date;
    std::optional<double> Ppm, PrismM;

    bool Has(int index) const { return Values[static_cast<std::size_t>(index)].has_value(); }
    std::optional<double> At(int index) const { return Values[static_cast<std::size_t>(index)]; }
};

std::string Quoted(std::string_view text) {
    constexpr std::size_t kMost = 30;
    std::string shown;
    for (char c : text.substr(0, kMost)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F) {
            static const char hex[] = "0123456789ABCDEF";
            shown += "\\x";
            shown += hex[byte >> 4];
            shown += hex[byte & 15];
        } else {
            shown += c;
        }
    }
    return "\"" + shown + (text.size() > kMost ? "...\"" : "\"");
}

// Splits a word into its parts; empty text when it is a word, else why not.
std::string SplitWord(std::string_view token, TWord &word) {
    word.Whole = token;
    if (token.size() != kWordHeadChars + kGsi8DataChars && token.size() != kWordHeadChars + kGsi16DataChars)
        return "unreadable word " + Quoted(token) + ": not 15 or 23 characters long";
    for (char c : token) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F)
            return "unreadable word " + Quoted(token) + ": a character that is not printable ASCII";
    }
    if (!IsDigit(token[0]) || !IsDigit(token[1]))
        return "unreadable word " + Quoted(token) + ": no 2-digit word index";
    if (token[6] != '+' && token[6] != '-')
        return "unreadable word " + Quoted(token) + ": no sign at its seventh character";
    word.Index = (token[0] - '0') * 10 + (token[1] - '0');
    word.Unit = token[5];
    word.Negative = token[6] == '-';
    word.Data = token.substr(kWordHeadChars);
    return {};
}

// Reads a word's value into values; empty text when it reads, else why not.
std::string TakeWord(const TWord &word, TLineValues &values) {
    const TWordKind kind = KindOf(word.Index);
    const std::string where = "word " + std::to_string(word.Index) + " " + Quoted(word.Whole);
    switch (kind) {
    case TWordKind::Unknown:
        return {};
    case TWordKind::Text: {
        const std::string text = TextOf(word.Data);
        if (word.Index == 11) {
            values.Point = text;
            values.HasPoint = true;
        } else if (word.Index == 12) {
            values.Serial = text;
        } else if (word.Index == 13) {
            values.Type = text;
        } else if (word.Index == 17) {
            // DDMMYYYY, right-aligned.
            const std::string_view d = word.Data.substr(word.Data.size() - 8);
            uint64_t n = 0;
            if (DigitsValue(d, n))
                values.Date = std::string(d.substr(4, 4)) + "-" + std::string(d.substr(2, 2)) + "-" +
                              std::string(d.substr(0, 2));
            else
                values.Date = text;
        } else if ((word.Index >= 41 && word.Index <= 49) || (word.Index >= 71 && word.Index <= 79)) {
            if (text != "0")
                values.Code += (values.Code.empty() ? "" : " ") + text;
        }
        return {};
    }
    case TWordKind::Ppm: {
        // 51: the ppm, then the prism constant in mm with its own sign in
        // the last four characters; 59: the ppm alone.
        std::string_view ppmDigits = word.Data;
        std::optional<double> prism;
        if (word.Index == 51) {
            const std::size_t at = word.Data.size() - 4;
            const char sign = word.Data[at];
            uint64_t mm = 0;
            if ((sign != '+' && sign != '-') || !DigitsValue(word.Data.substr(at + 1), mm))
                return "unreadable value in " + where;
            prism = (sign == '-' ? -1.0 : 1.0) * static_cast<double>(mm) / 1000.0;
            ppmDigits = word.Data.substr(0, at);
        }
        uint64_t ppm = 0;
        if (!DigitsValue(ppmDigits, ppm))
            return "unreadable value in " + where;
        values.Ppm = (word.Negative ? -1.0 : 1.0) * static_cast<double>(ppm);
        if (prism)
            values.PrismM = prism;
        return {};
    }
    case TWordKind::Angle:
    case TWordKind::Length: {
        uint64_t n = 0;
        if (!DigitsValue(word.Data, n))
            return "unreadable value in " + where;
        double value = 0;
        const std::string fault = kind == TWordKind::Angle ? AngleOf(word.Unit, word.Negative, n, value)
                                                           : LengthOf(word.Unit, word.Negative, n, value);
        if (!fault.empty())
            return "unreadable value in " + where + ": " + fault;
        if (word.Index == 58)
            values.PrismM = value;
        else
            values.Values[static_cast<std::size_t>(word.Index)] = value;
        return {};
    }
    }
    return {};
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

} // namespace

bool ReadGsi(std::string_view text, TFieldData &data, TFileError &error) {
    data.Format = TFieldFormat::Gsi;
    bool anyWord = false;
    std::optional<double> reflectorHeight; // carried from line to line, as the instrument keeps it
    field::TTextLines lines(text);
    std::string_view line;
    while (lines.Next(line)) {
        const std::size_t lineNumber = lines.Number();

        // Tokens of the line; GSI-16 marks its lines with a "*".
        TLineValues values;
        std::string fault;
        bool anyToken = false;
        std::size_t at = 0;
        while (at < line.size() && fault.empty()) {
            while (at < line.size() && IsBlank(line[at]))
                ++at;
            if (at >= line.size())
                break;
            std::size_t tokenEnd = at;
            while (tokenEnd < line.size() && !IsBlank(line[tokenEnd]))
                ++tokenEnd;
            std::string_view token = line.substr(at, tokenEnd - at);
            at = tokenEnd;
            if (!anyToken && token[0] == '*') {
                token.remove_prefix(1);
                if (token.empty())
                    continue;
            }
            anyToken = true;
            TWord word;
            fault = SplitWord(token, word);
            if (!fault.empty())
                break;
            anyWord = true;
            if (KindOf(word.Index) == TWordKind::Unknown) {
                data.Skipped.push_back({lineNumber, "unknown word index " + std::string(token.substr(0, 2))});
                continue;
            }
            fault = TakeWord(word, values);
        }
        if (!fault.empty()) {
            data.Skipped.push_back({lineNumber, fault});
            continue;
        }
        if (!anyToken)
            continue;

        if (!values.Type.empty() || !values.Serial.empty()) {
            std::string instrument = values.Type;
            if (!values.Serial.empty())
                instrument += (instrument.empty() ? "" : " ") + values.Serial;
            if (data.Instrument.empty())
                data.Instrument = instrument;
        }
        if (!values.Date.empty() && data.Date.empty())
            data.Date = values.Date;

        const bool station = values.Has(84) || values.Has(85) || values.Has(86) || values.Has(88);
        const bool observation = values.Has(21) || values.Has(22) || values.Has(31) || values.Has(32) ||
                                 values.Has(33);
        const bool coordinates = values.Has(81) || values.Has(82) || values.Has(83);
        if (station) {
            if (!values.HasPoint || values.Point.empty()) {
                data.Skipped.push_back({lineNumber, "a station line without a point number (word 11)"});
                continue;
            }
            TFieldSetup setup;
            setup.Line = lineNumber;
            setup.Station = values.Point;
            setup.InstrumentHeight = values.At(88);
            if (values.Has(87))
                reflectorHeight = values.At(87);
            if (values.Has(84) != values.Has(85)) {
                data.Skipped.push_back({lineNumber, "station coordinates with only one of easting (84) and "
                                                    "northing (85)"});
            } else if (values.Has(84)) {
                data.Points.push_back(
                    {lineNumber, values.Point, *values.At(85), *values.At(84), values.At(86), values.Code});
            }
            data.Setups.push_back(std::move(setup));
            continue;
        }
        if (observation) {
            if (data.Setups.empty()) {
                data.Skipped.push_back({lineNumber, "an observation before any station"});
                continue;
            }
            if (!values.HasPoint || values.Point.empty()) {
                data.Skipped.push_back({lineNumber, "an observation without a point number (word 11)"});
                continue;
            }
            if (values.Has(87))
                reflectorHeight = values.At(87);
            TFieldObservation o;
            o.Line = lineNumber;
            o.Target = values.Point;
            o.Horizontal = values.At(21);
            o.Zenith = values.At(22);
            o.SlopeDistance = values.At(31);
            o.HorizontalDistance = values.At(32);
            o.HeightDifference = values.At(33);
            o.TargetHeight = reflectorHeight;
            o.Code = values.Code;
            // The instrument applies the ppm and prism constant it records
            // (51, 58, 59) to the distances it stores: nothing is left to apply.
            data.Setups.back().Observations.push_back(std::move(o));
            continue;
        }
        if (coordinates) {
            if (!values.HasPoint || values.Point.empty()) {
                data.Skipped.push_back({lineNumber, "coordinates without a point number (word 11)"});
                continue;
            }
            if (!values.Has(81) || !values.Has(82)) {
                data.Skipped.push_back({lineNumber, "coordinates with only one of easting (81) and northing (82)"});
                continue;
            }
            data.Points.push_back(
                {lineNumber, values.Point, *values.At(82), *values.At(81), values.At(83), values.Code});
            continue;
        }
        if (values.Has(87)) {
            reflectorHeight = values.At(87);
            continue;
        }
        // Header words alone (instrument, date) were taken above; a line of
        // a point number and codes only holds nothing the traverse uses.
        if (values.HasPoint || !values.Code.empty())
            data.Skipped.push_back({lineNumber, "no observation, station or coordinates in the line"});
    }
    if (!anyWord) {
        error = TFileError{TFileErrorKind::Format, std::string(),
                           "not Leica GSI: no line holds a word of a 2-digit word index, 4 information "
                           "characters, a sign and 8 or 16 data characters",
                           -1};
        return false;
    }
    return true;
}

} // namespace tess
