#include "tests/files/field/FieldFormatWriters.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace fieldsample {
namespace {

using tess::TFace;
using tess::TFieldData;
using tess::TFieldObservation;
using tess::TFieldPoint;
using tess::TFieldRole;
using tess::TFieldSetup;

double FromMetres(double metres, TLength unit) {
    switch (unit) {
    case TLength::Metre:
        return metres;
    case TLength::Millimetre:
        return metres * 1000.0;
    case TLength::Foot:
        return metres / 0.3048;
    case TLength::UsSurveyFoot:
        return metres * 3937.0 / 1200.0;
    }
    return metres;
}

std::string Number(double value, int significant = 15) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*g", significant, value);
    return text;
}

// Degrees as DDD.MMSSsssss, from the angle rounded to 0.00001".
std::string Packed(double degrees) {
    const bool negative = degrees < 0;
    const long long total = std::llround(std::fabs(degrees) * 3600.0 * 100000.0);
    const long long whole = total / (3600LL * 100000);
    const long long minutes = total / (60LL * 100000) % 60;
    const long long seconds = total % (60LL * 100000);
    char text[64];
    std::snprintf(text, sizeof text, "%s%lld.%02lld%07lld", negative ? "-" : "", whole, minutes, seconds);
    return text;
}

std::string AngleText(double degrees, TAngle unit) {
    switch (unit) {
    case TAngle::Degrees:
        return Number(degrees);
    case TAngle::PackedDms:
        return Packed(degrees);
    case TAngle::Gon:
        return Number(degrees * 10.0 / 9.0);
    case TAngle::Mil:
        return Number(degrees * 6400.0 / 360.0);
    case TAngle::Radians:
        return Number(degrees * std::numbers::pi / 180.0, 17);
    }
    return {};
}

const TFieldPoint *PointNamed(const TFieldData &data, const std::string &name) {
    for (const TFieldPoint &point : data.Points)
        if (point.Name == name)
            return &point;
    return nullptr;
}

bool IsStation(const TFieldData &data, const std::string &name) {
    for (const TFieldSetup &setup : data.Setups)
        if (setup.Station == name)
            return true;
    return false;
}

// SDR33 fixed columns: a field left-justified in its width, a number with
// as many decimals as the width holds.
std::string Column(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

std::string SdrNumber(double value, int maxDecimals) {
    for (int decimals = maxDecimals; decimals >= 0; --decimals) {
        char text[64];
        std::snprintf(text, sizeof text, "%.*f", decimals, value);
        if (std::string(text).size() <= 16)
            return Column(text, 16);
    }
    return Column("", 16);
}

std::string SdrId(const std::string &id) {
    bool digits = !id.empty() && id.size() <= 8;
    for (char c : id)
        digits = digits && c >= '0' && c <= '9';
    if (digits)
        return std::string(8, ' ') + std::string(8 - id.size(), '0') + id;
    return Column(id, 16);
}

std::string XmlEscaped(const std::string &text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

double Dms(int degrees, int minutes, double seconds) {
    return degrees + minutes / 60.0 + seconds / 3600.0;
}

} // namespace

std::string WriteSdr(const TFieldData &data, const TSdrOptions &options) {
    const auto length = [&](const std::optional<double> &metres) {
        return metres ? SdrNumber(FromMetres(*metres, options.Length), options.MaxDecimals) : Column("", 16);
    };
    const auto angle = [&](const std::optional<double> &degrees) {
        if (!degrees)
            return Column("", 16);
        const double value = options.Angle == TAngle::Gon   ? *degrees * 10.0 / 9.0
                             : options.Angle == TAngle::Mil ? *degrees * 6400.0 / 360.0
                                                            : *degrees;
        return SdrNumber(value, options.MaxDecimals);
    };
    const auto position = [&](const TFieldPoint *point) {
        if (!point)
            return Column("", 48);
        const std::string north = length(point->Northing), east = length(point->Easting);
        return (options.EastingFirst ? east + north : north + east) + length(point->Elevation);
    };
    const char angleCode = options.Angle == TAngle::Gon ? '2' : options.Angle == TAngle::Mil ? '4' : '1';
    const char lengthCode = options.Length == TLength::Foot ? '2' : '1';
    std::string text = "00NM" + Column("SDR33 V04-04.02", 16) + "    " + Column(data.Date, 16) + angleCode +
                       lengthCode + "11" + (options.EastingFirst ? '2' : '1') + "1\r\n";
    if (!data.Instrument.empty()) {
        std::string instrument = "01KI1" + Column(data.Instrument, 16) + Column("", 6);
        instrument = Column(instrument, 49) + "11" + "0.000     0.000     0.000     ";
        text += instrument + "\r\n";
    }
    if (!data.Job.empty())
        text += "10NM" + Column(data.Job, 16) + "121111\r\n";
    for (const TFieldPoint &point : data.Points)
        if (!IsStation(data, point.Name))
            text += "08TP" + SdrId(point.Name) + position(&point) + Column(point.Description, 16) + "\r\n";
    std::optional<double> height;
    bool heightWritten = false;
    for (const TFieldSetup &setup : data.Setups) {
        const TFieldPoint *point = PointNamed(data, setup.Station);
        text += "02TP" + SdrId(setup.Station) + position(point) + length(setup.InstrumentHeight) +
                Column(point ? point->Description : "", 16) + "\r\n";
        for (const TFieldObservation &observation : setup.Observations) {
            if (!heightWritten || observation.TargetHeight != height) {
                text += "03NM" + length(observation.TargetHeight) + "\r\n";
                height = observation.TargetHeight;
                heightWritten = true;
            }
            const char *code = observation.Face == TFace::Left    ? "F1"
                               : observation.Face == TFace::Right ? "F2"
                                                                  : "MC";
            text += std::string("09") + code + SdrId(setup.Station) + SdrId(observation.Target) +
                    length(observation.SlopeDistance) + angle(observation.Zenith) +
                    angle(observation.Horizontal) + Column(observation.Code, 16) + "\r\n";
        }
    }
    return text;
}

std::string WriteRw5(const TFieldData &data, const TRw5Options &options) {
    const auto length = [&](double metres) { return Number(FromMetres(metres, options.Length)); };
    const auto angle = [&](double degrees) { return AngleText(degrees, options.Angle); };
    const auto place = [&](const TFieldPoint &point) {
        std::string text = ",N " + length(point.Northing) + ",E " + length(point.Easting);
        if (point.Elevation)
            text += ",EL" + length(*point.Elevation);
        if (!point.Description.empty())
            text += ",--" + point.Description;
        return text;
    };
    std::string text;
    if (!data.Job.empty() || !data.Date.empty())
        text += "JB,NM" + data.Job + ",DT" + data.Date + "\n";
    const char lengthCode = options.Length == TLength::Foot           ? '0'
                            : options.Length == TLength::UsSurveyFoot ? '2'
                                                                      : '1';
    text += std::string("MO,AD0,UN") + lengthCode + ",SF1.00000000,EC0,EO0.0,AU" +
            (options.Angle == TAngle::Gon ? '1' : '0') + "\n";
    for (const TFieldPoint &point : data.Points)
        if (!IsStation(data, point.Name))
            text += "SP,PN" + point.Name + place(point) + "\n";
    std::optional<double> rod;
    for (const TFieldSetup &setup : data.Setups) {
        const TFieldPoint *point = PointNamed(data, setup.Station);
        text += "OC,OP" + setup.Station + (point ? place(*point) : std::string()) + "\n";
        std::string heights;
        if (setup.InstrumentHeight)
            heights += ",HI" + length(*setup.InstrumentHeight);
        if (!setup.Observations.empty() && setup.Observations.front().TargetHeight) {
            rod = setup.Observations.front().TargetHeight;
            heights += ",HR" + length(*rod);
        }
        if (!heights.empty())
            text += "LS" + heights + "\n";
        if (!setup.Backsight.empty())
            text += "BK,OP" + setup.Station + ",BP" + setup.Backsight + ",BS0.0000,BC" +
                    angle(options.BackCircleDeg) + "\n";
        for (const TFieldObservation &observation : setup.Observations) {
            if (observation.TargetHeight && observation.TargetHeight != rod) {
                // Both heights, as data collectors write the record.
                rod = observation.TargetHeight;
                text += "LS" +
                        (setup.InstrumentHeight ? ",HI" + length(*setup.InstrumentHeight) : std::string()) +
                        ",HR" + length(*rod) + "\n";
            }
            const bool left = observation.Face == TFace::Left, right = observation.Face == TFace::Right;
            const char *kind = observation.Role == TFieldRole::Backsight  ? (right ? "BR" : "BD")
                               : observation.Role == TFieldRole::SideShot ? "SS"
                               : left                                     ? "FD"
                               : right                                    ? "FR"
                                                                          : "TR";
            text += std::string(kind) + ",OP" + setup.Station + ",FP" + observation.Target;
            if (observation.Horizontal) {
                double fromBack = std::fmod(*observation.Horizontal - options.BackCircleDeg, 360.0);
                if (fromBack < 0)
                    fromBack += 360.0;
                text += ",AR" + angle(fromBack);
            }
            if (observation.Zenith)
                text += ",ZE" + angle(*observation.Zenith);
            if (observation.SlopeDistance)
                text += ",SD" + length(*observation.SlopeDistance);
            if (observation.HorizontalDistance)
                text += ",HD" + length(*observation.HorizontalDistance);
            if (!observation.Code.empty())
                text += ",--" + observation.Code;
            text += "\n";
        }
    }
    return text;
}

std::string WriteLandXml(const TFieldData &data, const TLandXmlOptions &options) {
    const auto length = [&](double metres) { return Number(FromMetres(metres, options.Length)); };
    const char *linear = options.Length == TLength::Metre        ? "meter"
                         : options.Length == TLength::Millimetre ? "millimeter"
                         : options.Length == TLength::Foot       ? "IntlFoot"
                                                                 : "USSurveyFoot";
    const char *angular = options.Angle == TAngle::Degrees     ? "decimal degrees"
                          : options.Angle == TAngle::PackedDms ? "decimal dd.mm.ss"
                          : options.Angle == TAngle::Gon       ? "grads"
                          : options.Angle == TAngle::Mil       ? "mils"
                                                               : "radians";
    const bool metric = options.Length == TLength::Metre || options.Length == TLength::Millimetre;
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\" version=\"1.2\"";
    if (!data.Date.empty())
        text += " date=\"" + XmlEscaped(data.Date) + "\"";
    text += ">\n";
    text += std::string("  <Units>\n    <") + (metric ? "Metric" : "Imperial") + " linearUnit=\"" + linear +
            "\" angularUnit=\"" + angular + "\" directionUnit=\"" + angular + "\"/>\n  </Units>\n";
    if (!data.Job.empty())
        text += "  <Project name=\"" + XmlEscaped(data.Job) + "\"/>\n";
    if (!data.Points.empty()) {
        text += "  <CgPoints>\n";
        for (const TFieldPoint &point : data.Points) {
            text += "    <CgPoint name=\"" + XmlEscaped(point.Name) + "\"";
            if (!point.Description.empty())
                text += " desc=\"" + XmlEscaped(point.Description) + "\"";
            text += ">" + length(point.Northing) + " " + length(point.Easting);
            if (point.Elevation)
                text += " " + length(*point.Elevation);
            text += "</CgPoint>\n";
        }
        text += "  </CgPoints>\n";
    }
    text += "  <Survey>\n";
    if (!data.Instrument.empty())
        text += "    <Equipment>\n      <InstrumentDetails id=\"TS1\" model=\"" +
                XmlEscaped(data.Instrument) + "\"/>\n    </Equipment>\n";
    for (std::size_t i = 0; i < data.Setups.size(); ++i) {
        const TFieldSetup &setup = data.Setups[i];
        const std::string id = "setup" + std::to_string(i + 1);
        text += "    <InstrumentSetup id=\"" + id + "\" stationName=\"" + XmlEscaped(setup.Station) + "\"";
        if (setup.InstrumentHeight)
            text += " instrumentHeight=\"" + length(*setup.InstrumentHeight) + "\"";
        text += ">\n      <InstrumentPoint pntRef=\"" + XmlEscaped(setup.Station) + "\"/>\n";
        if (!setup.Backsight.empty())
            text += "      <Backsight>\n        <BacksightPoint pntRef=\"" + XmlEscaped(setup.Backsight) +
                    "\"/>\n      </Backsight>\n";
        text += "    </InstrumentSetup>\n";
        text += "    <ObservationGroup id=\"group" + std::to_string(i + 1) + "\" setupID=\"" + id + "\">\n";
        for (const TFieldObservation &observation : setup.Observations) {
            text += "      <RawObservation setupID=\"" + id + "\"";
            if (observation.Role != TFieldRole::Unknown)
                text += std::string(" purpose=\"") +
                        (observation.Role == TFieldRole::Backsight   ? "backsight"
                         : observation.Role == TFieldRole::Foresight ? "traverse"
                                                                     : "sideshot") +
                        "\"";
            if (observation.Face != TFace::Unknown)
                text += std::string(" directFace=\"") + (observation.Face == TFace::Left ? "true" : "false") +
                        "\"";
            if (observation.Horizontal)
                text += " horizAngle=\"" + AngleText(*observation.Horizontal, options.Angle) + "\"";
            if (observation.Zenith)
                text += " zenithAngle=\"" + AngleText(*observation.Zenith, options.Angle) + "\"";
            if (observation.SlopeDistance)
                text += " slopeDistance=\"" + length(*observation.SlopeDistance) + "\"";
            if (observation.HorizontalDistance)
                text += " horizDistance=\"" + length(*observation.HorizontalDistance) + "\"";
            if (observation.HeightDifference)
                text += " vertDistance=\"" + length(*observation.HeightDifference) + "\"";
            if (observation.TargetHeight)
                text += " targetHeight=\"" + length(*observation.TargetHeight) + "\"";
            // The target on the observation's line, so its line names it.
            text += "><TargetPoint pntRef=\"" + XmlEscaped(observation.Target) + "\"";
            if (!observation.Code.empty())
                text += " code=\"" + XmlEscaped(observation.Code) + "\"";
            text += "/></RawObservation>\n";
        }
        text += "    </ObservationGroup>\n";
    }
    text += "  </Survey>\n</LandXML>\n";
    return text;
}

TFieldData SampleTraverse() {
    TFieldData data;
    data.Job = "NORTH FIELD 7";
    data.Instrument = "SET5F";
    data.Points = {
        {0, "RO1", 5250.125, 4890.5, 101.25, "PIN"}, {0, "1004", 4800.75, 5420.0625, std::nullopt, "NAIL"},
        {0, "1001", 5000.0, 5000.0, 100.0, "BM"},    {0, "CP7", 5120.4375, 5204.8125, 98.75, "CP"},
        {0, "1003", 4950.5, 5310.25, 99.5, ""},
    };
    struct TPointing {
        const char *Target;
        TFace Face;
        TFieldRole Role;
        double Horizontal, Zenith, Slope, TargetHeight;
        const char *Code;
    };
    const auto add = [&](const char *station, double instrumentHeight, const char *backsight,
                         std::initializer_list<TPointing> pointings) {
        TFieldSetup setup;
        setup.Station = station;
        setup.InstrumentHeight = instrumentHeight;
        setup.Backsight = backsight;
        for (const TPointing &p : pointings) {
            TFieldObservation observation;
            observation.Target = p.Target;
            observation.Face = p.Face;
            observation.Role = p.Role;
            observation.Horizontal = p.Horizontal;
            observation.Zenith = p.Zenith;
            observation.SlopeDistance = p.Slope;
            observation.TargetHeight = p.TargetHeight;
            observation.Code = p.Code;
            setup.Observations.push_back(observation);
        }
        data.Setups.push_back(setup);
    };
    constexpr TFace L = TFace::Left, R = TFace::Right, U = TFace::Unknown;
    constexpr TFieldRole B = TFieldRole::Backsight, F = TFieldRole::Foresight, S = TFieldRole::SideShot;
    add("1001", 1.552, "RO1",
        {{"RO1", L, B, Dms(0, 0, 5.0), Dms(89, 58, 10.0), 269.4311, 1.6, "RO"},
         {"CP7", L, F, Dms(154, 18, 47.2), Dms(90, 30, 12.5), 242.3382, 1.6, "CP"},
         {"CP7", R, F, Dms(334, 18, 51.4), Dms(269, 29, 53.1), 242.3384, 1.6, "CP"},
         {"RO1", R, B, Dms(180, 0, 9.0), Dms(270, 1, 56.0), 269.4313, 1.6, "RO"},
         {"RO1", L, B, Dms(90, 0, 4.0), Dms(89, 58, 10.4), 269.4312, 1.6, "RO"},
         {"CP7", L, F, Dms(244, 18, 46.6), Dms(90, 30, 12.1), 242.3383, 1.6, "CP"},
         {"CP7", R, F, Dms(64, 18, 50.8), Dms(269, 29, 53.7), 242.3381, 1.6, "CP"},
         {"RO1", R, B, Dms(270, 0, 8.2), Dms(270, 1, 55.4), 269.4312, 1.6, "RO"},
         {"TREE12", U, S, Dms(45, 12, 33.3), Dms(92, 0, 0.0), 33.21, 2.0, "TREE"}});
    add("CP7", 1.498, "1001",
        {{"1001", L, B, Dms(10, 0, 0.0), Dms(90, 29, 40.3), 242.3379, 1.7, ""},
         {"1003", L, F, Dms(219, 5, 12.9), Dms(90, 12, 3.3), 126.9641, 1.7, ""},
         {"1003", R, F, Dms(39, 5, 17.1), Dms(269, 47, 58.9), 126.9643, 1.7, ""},
         {"1001", R, B, Dms(190, 0, 4.4), Dms(269, 30, 21.5), 242.3380, 1.7, ""}});
    add("1003", 1.601, "CP7",
        {{"CP7", L, B, Dms(359, 59, 59.9), Dms(89, 47, 50.2), 126.9640, 1.6, ""},
         {"1004", L, F, Dms(200, 41, 7.7), Dms(89, 20, 0.0), 199.8765, 1.6, ""},
         {"1004", R, F, Dms(20, 41, 11.3), Dms(270, 40, 2.2), 199.8767, 1.6, ""},
         {"CP7", R, B, Dms(180, 0, 3.7), Dms(270, 12, 11.0), 126.9642, 1.6, ""}});
    return data;
}

} // namespace fieldsample
