/*
 * Turns the text of field files into values: angles in degrees, lengths in metres, names in UTF-8
 * and point ids without padding. The number parsers trim first and return nullopt on bad input, so
 * a caller can tell a bad field from a zero. A packed angle goes to its own parser, which yields
 * degrees directly; other angles and lengths are read as decimals and then scaled by a unit
 * factor. The functions keep no state between calls, so their order does not matter.
 */
#include "files/field/FieldValues.h"

#include "core/AngleText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace tess::field {

std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::optional<double> ParseDecimal(std::string_view text) {
    text = Trimmed(text);
    // from_chars takes a leading minus but no leading plus, so the plus has to come off first.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    // from_chars reads "inf" and "nan"; a field value is digits only.
    for (char c : text) {
        const bool allowed =
            (c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E' || c == '+';
        if (!allowed)
            return std::nullopt;
    }
    double value = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test refuses text that is read in part: "1-2" passes the character check, but
    // from_chars stops after "1". An overflow such as "1e999" comes back as a fault.
    if (fault != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> ParsePackedDms(std::string_view text) {
    text = Trimmed(text);
    // The sign is kept apart from the digits because whole degrees of 0 cannot carry it: "-0.3" is
    // 30 minutes, negated at the end to -0.5.
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    // Either side of the point may be missing (".3" is 0.5 degree), but not both, which refuses
    // "." and a lone sign.
    if (whole.empty() && fraction.empty())
        return std::nullopt;
    const auto digits = [](std::string_view part) {
        for (char c : part)
            if (c < '0' || c > '9')
                return false;
        return true;
    };
    // 15 digits in all stay below 2^53, where every integer is exact.
    if (!digits(whole) || !digits(fraction) || whole.size() + fraction.size() > 15)
        return std::nullopt;
    const auto number = [](std::string_view part) {
        int64_t value = 0;
        for (char c : part)
            value = value * 10 + (c - '0');
        return value;
    };
    // Takes two fraction digits from the given position; digits past the end count as 0, so "12"
    // has 0 minutes and 0 seconds.
    const auto padded = [&](std::size_t from) {
        std::string_view part = from < fraction.size() ? fraction.substr(from, 2) : std::string_view();
        int64_t value = number(part);
        if (part.size() == 1)
            value *= 10; // "12.5" is 50 minutes
        return value;
    };
    const int64_t degrees = number(whole);
    const int64_t minutes = padded(0);
    const int64_t seconds = padded(2);
    // A lone digit is already scaled here, so "12.6" means 60 minutes and is refused.
    if (minutes >= 60 || seconds >= 60)
        return std::nullopt;
    // The decimals of the seconds, as an integer over 10^scale.
    const std::string_view decimals = fraction.size() > 4 ? fraction.substr(4) : std::string_view();
    int64_t scale = 1;
    for (std::size_t i = 0; i < decimals.size(); ++i)
        scale *= 10;
    // For "1.0203045" the parts are 1, 2, 3 and decimals 045 with scale 1000: total is 3723 * 1000
    // + 45 = 3723045, divided by 3600000.
    const int64_t total = ((degrees * 60 + minutes) * 60 + seconds) * scale + number(decimals);
    const double divisor = 3600.0 * static_cast<double>(scale);
    // Fifteen digits of whole degrees times 3600 still fit an int64_t but pass 2^53, where the
    // conversion to double could round.
    if (static_cast<double>(total) >= 9007199254740992.0 || divisor >= 9007199254740992.0)
        return std::nullopt;
    const double value = static_cast<double>(total) / divisor;
    return negative ? -value : value;
}

double AngleToDegrees(double value, TAngleUnit unit) {
    switch (unit) {
    case TAngleUnit::Degrees:
    // ParsePackedDms has already produced degrees, so there is nothing to scale.
    case TAngleUnit::PackedDms:
        return value;
    case TAngleUnit::Gon:
        return value * 9.0 / 10.0;
    case TAngleUnit::Mil:
        return value * 360.0 / 6400.0;
    case TAngleUnit::Radians:
        return value * 180.0 / std::numbers::pi;
    }
    return value;
}

double LengthToMetres(double value, TLengthUnit unit) {
    switch (unit) {
    case TLengthUnit::Metre:
        return value;
    case TLengthUnit::Millimetre:
        return value / 1000.0;
    case TLengthUnit::Centimetre:
        return value / 100.0;
    case TLengthUnit::Kilometre:
        return value * 1000.0;
    case TLengthUnit::Foot:
        return value * 0.3048;
    case TLengthUnit::UsSurveyFoot:
        return value * 1200.0 / 3937.0;
    case TLengthUnit::Inch:
        return value * 0.0254;
    case TLengthUnit::Mile:
        return value * 1609.344;
    }
    return value;
}

std::optional<double> ParseAngle(std::string_view text, TAngleUnit unit) {
    if (unit == TAngleUnit::PackedDms)
        return ParsePackedDms(text);
    const std::optional<double> value = ParseDecimal(text);
    if (!value)
        return std::nullopt;
    const double degrees = AngleToDegrees(*value, unit);
    // A finite number can still overflow when scaled, for example 1e308 radians times 180.
    if (!std::isfinite(degrees))
        return std::nullopt;
    return degrees;
}

std::optional<double> ParseLength(std::string_view text, TLengthUnit unit) {
    const std::optional<double> value = ParseDecimal(text);
    if (!value)
        return std::nullopt;
    const double metres = LengthToMetres(*value, unit);
    if (!std::isfinite(metres))
        return std::nullopt;
    return metres;
}

std::string FieldText(std::string_view text) {
    text = Trimmed(text);
    std::string clean;
    clean.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const unsigned char byte = static_cast<unsigned char>(text[at]);
        char32_t codePoint = 0;
        std::size_t length = 0;
        // Control bytes are tested before the plain ASCII branch, which would otherwise copy them;
        // a tab inside the text becomes '?'.
        if (byte < 0x20 || byte == 0x7f) {
            clean += '?';
            ++at;
        } else if (byte < 0x80) {
            clean += static_cast<char>(byte);
            ++at;
        } else if (DecodeUtf8(text, at, codePoint, length)) {
            clean.append(text.substr(at, length));
            at += length;
        } else {
            // Byte 0xE9 becomes U+00E9, written as two bytes. One byte is consumed, so the next
            // one gets its own chance to start a sequence.
            AppendUtf8(byte, clean);
            ++at;
        }
    }
    return clean;
}

std::string PointId(std::string_view text) {
    text = Trimmed(text);
    bool digits = !text.empty();
    for (char c : text)
        digits = digits && c >= '0' && c <= '9';
    if (digits) {
        // Stopping at one character keeps "000" as "0" instead of an empty id.
        while (text.size() > 1 && text.front() == '0')
            text.remove_prefix(1);
    }
    return FieldText(text);
}

bool HasFaceLeftTo(const TFieldSetup &setup, std::string_view target) {
    for (const TFieldObservation &observation : setup.Observations)
        if (observation.Face == TFace::Left && observation.Target == target)
            return true;
    return false;
}

} // namespace tess::field
