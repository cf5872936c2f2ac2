/*
 * Turns a chain of known points into the raw readings an instrument would give there, and prints
 * field data as GSI text. GenerateField walks the chain, works out azimuth, slope distance and
 * zenith for each sight and adds the face errors. WriteGsi goes from data to text through Length
 * and Angle, which scale a value for its unit and hand it to Word for padding. The two halves
 * share only TFieldData, so WriteGsi also takes data made elsewhere.
 */
#include "tests/files/field/FieldGenerator.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <stdexcept>

namespace tess::fieldtest {

namespace {

constexpr double kRad = std::numbers::pi / 180.0;

// fmod keeps the sign of its first argument, so -10 stays -10 and needs the added turn to become
// 350.
double Wrap360(double d) {
    d = std::fmod(d, 360.0);
    return d < 0 ? d + 360.0 : d;
}

// The easting difference goes first in atan2, which makes the angle run clockwise from north: due
// west gives -90, wrapped to 270.
double Azimuth(const TKnownPoint &from, const TKnownPoint &to) {
    return Wrap360(std::atan2(to.Easting - from.Easting, to.Northing - from.Northing) / kRad);
}

// Slope distance and zenith that an instrument reducing with curvature and
// refraction turns into this horizontal distance and height of the target
// over the instrument's axis: the reduction solved by iteration.
void LevelToSlope(double horizontalM, double verticalM, double k, double radiusM, double &slopeM, double &zenithDeg) {
    const double a = (1.0 - k / 2.0) / radiusM;
    // With k 0.13 and a radius of 6378000 m this is about 6.8e-8, so a 300 m sight lowers x by
    // some 6 mm.
    const double b = (1.0 - k) / (2.0 * radiusM);
    double x = verticalM, y = horizontalM;
    // x and y each depend on the other, so both start from the uncorrected values; the corrections
    // are tiny and settle within a few rounds.
    for (int i = 0; i < 20; ++i) {
        x = verticalM - b * y * y;
        y = horizontalM / (1.0 - a * x);
    }
    slopeM = std::hypot(x, y);
    zenithDeg = std::atan2(y, x) / kRad;
}

} // namespace

// The order is the chain itself: GenerateField sights the neighbours in this list as backsight and
// foresight.
std::vector<TKnownPoint> KnownLinkTraverse() {
    return {
        {"101", 1521304.512, 671250.118, 12.400}, {"102", 1521010.337, 671402.905, 14.120},
        {"1", 1521037.214, 671602.118, 15.030},   {"2", 1520887.605, 671723.442, 13.870},
        {"3", 1520990.771, 671930.057, 16.215},   {"103", 1521233.345, 672080.743, 17.002},
        {"104", 1521547.423, 672144.286, 18.650},
    };
}

TKnownPoint KnownSideShot() {
    return {"901", 1520951.500, 671650.250, 14.480};
}

// Needs at least four points for the control records to be four different points. Line is a
// running count over setups, observations and points, not a position in the text, since WriteGsi
// writes the points first.
TFieldData GenerateField(const std::vector<TKnownPoint> &points, const TGeneratorSettings &settings) {
    TFieldData data;
    data.Format = TFieldFormat::Gsi;
    std::size_t line = 0;
    const double c = settings.CollimationSec / 2.0 / 3600.0; // each face carries half of 2c
    const double index = settings.IndexErrorSec / 3600.0;
    const TKnownPoint side = KnownSideShot();
    // The first and last points are only sighted, so seven points give five setups; i + 1 also
    // keeps an empty list from underflowing.
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        const TKnownPoint &at = points[i];
        TFieldSetup setup;
        setup.Line = ++line;
        setup.Station = at.Name;
        setup.InstrumentHeight = settings.InstrumentHeightM;
        std::vector<const TKnownPoint *> targets = {&points[i - 1], &points[i + 1]};
        if (settings.SideShot && i == 2)
            targets.push_back(&side);
        for (int set = 0; set < settings.Sets; ++set) {
            const double orientation = 37.25 + 91.5 * set; // the circle's zero, turned between sets
            auto pointing = [&](const TKnownPoint &to, bool right) {
                TFieldObservation o;
                o.Line = ++line;
                o.Target = to.Name;
                const double horizontalM = std::hypot(to.Northing - at.Northing, to.Easting - at.Easting);
                // Target centre over instrument axis: from 102 to 1 with the default heights it is
                // 0.91 - 1.55 + 1.8 = 1.16 m.
                const double verticalM =
                    to.Elevation - at.Elevation - settings.InstrumentHeightM + settings.TargetHeightM;
                // Compares addresses, so targets must point into points itself. Without back
                // observations the backsight keeps its angles but loses its distance, except at
                // the first setup, where no other setup measures that leg.
                const bool measured = settings.BackObservations || &to != &points[i - 1] || i == 1;
                double slope = 0, zenith = 0;
                LevelToSlope(horizontalM, verticalM, settings.Refraction, settings.EarthRadiusM, slope, zenith);
                const double direction = Wrap360(Azimuth(at, to) - orientation);
                // For 2c of 12 seconds, left reads 6 seconds high and right 6 low, so their mean
                // is free of c.
                o.Horizontal = right ? Wrap360(direction + 180.0 - c) : Wrap360(direction + c);
                // The two faces add up to 360 degrees plus twice the index error, which is how a
                // reduction can separate it from the zenith.
                o.Zenith = right ? 360.0 - zenith + index : zenith + index;
                if (measured)
                    o.SlopeDistance = slope;
                o.TargetHeight = settings.TargetHeightM;
                o.Face = TFace::Unknown;
                setup.Observations.push_back(o);
            };
            for (const TKnownPoint *t : targets)
                pointing(*t, false);
            for (auto t = targets.rbegin(); t != targets.rend(); ++t)
                pointing(**t, true);
        }
        data.Setups.push_back(std::move(setup));
    }
    // Control: the two points at each end.
    for (std::size_t i : {std::size_t{0}, std::size_t{1}, points.size() - 2, points.size() - 1}) {
        const TKnownPoint &p = points[i];
        data.Points.push_back({++line, p.Name, p.Northing, p.Easting, p.Elevation, {}});
    }
    return data;
}

namespace {

// One GSI word: index, the four information characters ending in the unit,
// the sign and the data right-aligned in zeros.
std::string Word(int index, char unit, double scaled, TGsiWidth width, const char *info = "..") {
    // The limit is tested after rounding, so a value that rounds up to one digit too many throws
    // instead of widening the word.
    const int digits = width == TGsiWidth::Gsi8 ? 8 : 16;
    const long long n = std::llround(std::fabs(scaled));
    if (n >= (width == TGsiWidth::Gsi8 ? 100000000LL : 10000000000000000LL))
        throw std::invalid_argument("a value too large for its GSI word");
    char text[64];
    std::snprintf(text, sizeof text, "%02d%s.%c%c%0*lld ", index, info, unit, scaled < 0 ? '-' : '+', digits, n);
    return text;
}

std::string Length(int index, double metres, TGsiWidth width, bool feet) {
    if (feet)
        return Word(index, '7', metres / 0.3048 * 10000.0, width);
    // GSI-8 holds less than 100000 m in millimetres, so the seven-digit northings of
    // KnownLinkTraverse throw there and need GSI-16.
    return width == TGsiWidth::Gsi8 ? Word(index, '0', metres * 1000.0, width)
                                    : Word(index, '8', metres * 100000.0, width);
}

std::string Angle(int index, double degrees, TGsiWidth width, TGsiAngleUnit unit) {
    switch (unit) {
    case TGsiAngleUnit::Gon:
        return Word(index, '2', degrees / 0.9 * 100000.0, width);
    case TGsiAngleUnit::Degrees:
        return Word(index, '3', degrees * 100000.0, width);
    case TGsiAngleUnit::Mil:
        return Word(index, '5', degrees * 6400.0 / 360.0 * 10000.0, width);
    case TGsiAngleUnit::Dms: {
        // Rounding to tenths of a second before splitting keeps seconds from reaching 60. 12.5125
        // degrees is 450450 tenths, split into 12, 30 and 450, and packed as 1230450.
        long long tenths = std::llround(degrees * 36000.0);
        const long long d = tenths / 36000;
        tenths -= d * 36000;
        const long long m = tenths / 600;
        const long long s = tenths - m * 600;
        return Word(index, '4', static_cast<double>(d * 100000 + m * 1000 + s), width);
    }
    }
    return {};
}

} // namespace

std::string WriteGsi(const TFieldData &data, TGsiWidth width, TGsiAngleUnit angles, bool feet) {
    const char *star = width == TGsiWidth::Gsi16 ? "*" : "";
    std::string text;
    int block = 0;
    // Opens a line with its star and block number, which wraps to 0000 after 9999. The name must
    // fit the 8 or 16 characters, as the padding count is unsigned.
    auto point = [&](const std::string &name) {
        char info[8];
        std::snprintf(info, sizeof info, "%04d", ++block % 10000);
        return std::string(star) + "11" + info + "+" +
               std::string((width == TGsiWidth::Gsi8 ? 8u : 16u) - name.size(), '0') + name + " ";
    };
    if (!data.Instrument.empty() || data.Date.size() == 10) {
        text += star;
        if (!data.Instrument.empty()) {
            const std::size_t digits = width == TGsiWidth::Gsi8 ? 8 : 16;
            text += "13....+" + std::string(digits - data.Instrument.size(), '0') + data.Instrument + " ";
        }
        // Passing through a number drops a leading zero of the day, and Word's padding puts it
        // back.
        if (data.Date.size() == 10) // YYYY-MM-DD as DDMMYYYY
            text += Word(17, '.', std::stod(data.Date.substr(8, 2) + data.Date.substr(5, 2) + data.Date.substr(0, 4)),
                         width, "..");
        text += "\r\n";
    }
    for (const TFieldPoint &p : data.Points) {
        text += point(p.Name) + Length(81, p.Easting, width, feet) + Length(82, p.Northing, width, feet);
        if (p.Elevation)
            text += Length(83, *p.Elevation, width, feet);
        text += "\r\n";
    }
    for (const TFieldSetup &s : data.Setups) {
        text += point(s.Station);
        if (s.InstrumentHeight)
            text += Length(88, *s.InstrumentHeight, width, feet);
        text += "\r\n";
        for (const TFieldObservation &o : s.Observations) {
            text += point(o.Target);
            if (o.Horizontal)
                text += Angle(21, *o.Horizontal, width, angles);
            if (o.Zenith)
                text += Angle(22, *o.Zenith, width, angles);
            // An absent value leaves its word out, so a sight without distance differs from one of
            // zero length.
            if (o.SlopeDistance)
                text += Length(31, *o.SlopeDistance, width, feet);
            if (o.TargetHeight)
                text += Length(87, *o.TargetHeight, width, feet);
            text += "\r\n";
        }
    }
    return text;
}

} // namespace tess::fieldtest
