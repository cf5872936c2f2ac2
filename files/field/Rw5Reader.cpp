// Carlson RW5 (the raw data of SurvCE and Survey Pro): one record a line,
// comma-separated. The first field is the record kind, every other field a
// two-character key followed by its value ("OP1", "N 5000.000", "--note").
// A line beginning with "--" is a note.
//
// Records read: JB job (name, date, time), MO mode (angle unit: 0 degrees as
// DDD.MMSS, 1 gon; distance unit: 0 feet, 1 metres, 2 US survey feet), OC
// occupied point, LS instrument and rod heights, BK backsight (its point, its
// azimuth, the back circle), BD/BR backsight direct/reverse, FD/FR foresight
// direct/reverse, TR traverse shot, SS side shot, SP stored point. The
// horizontal of a shot may be an angle right (AR), angle left (AL),
// deflection (DR, DL) or azimuth (AZ): each is turned into the circle reading
// it was measured as, from the back circle. Other kinds are listed as
// skipped.
#include "files/field/FieldData.h"
#include "files/field/FieldValues.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace tess {
namespace {

using field::TAngleUnit;
using field::TLengthUnit;

// The fields of one record by key; the first of a repeated key counts.
// The views point into the line, which outlives the record.
class TRw5Record {
public:
    explicit TRw5Record(std::string_view line) {
        std::size_t start = 0;
        bool kind = true;
        while (start <= line.size()) {
            std::size_t end = line.find(',', start);
            if (end == std::string_view::npos)
                end = line.size();
            std::string_view part = line.substr(start, end - start);
            if (!kind && part.starts_with("--")) {
                // The note runs to the end of the line, commas and all.
                part = line.substr(start);
                if (!Has("--"))
                    FFields.push_back({"--", part.substr(2)});
                break;
            }
            if (kind) {
                Kind = field::Trimmed(part);
                kind = false;
            } else if (part.size() >= 2 && !Has(part.substr(0, 2))) {
                FFields.push_back({part.substr(0, 2), part.substr(2)});
            }
            start = end + 1;
        }
    }

    bool Has(std::string_view key) const {
        for (const auto &field : FFields)
            if (field.first == key)
                return true;
        return false;
    }
    std::string_view Get(std::string_view key) const {
        for (const auto &field : FFields)
            if (field.first == key)
                return field.second;
        return {};
    }

    std::string_view Kind;

private:
    std::vector<std::pair<std::string_view, std::string_view>> FFields;
};

// What the horizontal of a shot is, and how it makes a circle reading.
struct THorizontalKind {
    const char *Key;
    const char *Name;
};
constexpr THorizontalKind kHorizontalKinds[] = {
    {"AR", "angle right"},     {"AL", "angle left"}, {"DR", "deflection right"},
    {"DL", "deflection left"}, {"AZ", "azimuth"},
};

double Circle(double degrees) {
    double circle = std::fmod(degrees, 360.0);
    if (circle < 0)
        circle += 360.0;
    return circle == 360.0 ? 0.0 : circle;
}

class TRw5Reader {
public:
    explicit TRw5Reader(TFieldData &data) : FData(data) {}

    void Record(std::string_view line, std::size_t number) {
        FLine = number;
        if (line.starts_with("--")) {
            // A note; a record put out of use by the data collector is
            // listed, since it holds data the reduction does not see.
            const TRw5Record commented(line.substr(2));
            if (commented.Kind.size() == 2 && line.find(',') != std::string_view::npos &&
                IsKind(commented.Kind))
                Skip("a commented-out " + Quoted(commented.Kind) + " record is not read");
            return;
        }
        const TRw5Record record(line);
        const std::string_view kind = record.Kind;
        if (kind == "JB")
            Job(record);
        else if (kind == "MO")
            Mode(record);
        else if (kind == "OC")
            Occupied(record);
        else if (kind == "LS")
            Heights(record);
        else if (kind == "BK")
            Backsight(record);
        else if (kind == "BD" || kind == "BR" || kind == "FD" || kind == "FR" || kind == "TR" || kind == "SS")
            Shot(record);
        else if (kind == "SP")
            StoredPoint(record);
        else if (IsKind(kind))
            Skip("record kind " + std::string(kind) + " is not read");
        else
            Skip("not an RW5 record: '" + Quoted(line.substr(0, 8)) + "'");
    }

    void Finish() { CloseSetup(); }

private:
    static bool IsKind(std::string_view kind) {
        if (kind.size() < 2 || kind.size() > 4)
            return false;
        for (char c : kind)
            if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
                return false;
        return kind[0] >= 'A' && kind[0] <= 'Z';
    }

    static std::string Quoted(std::string_view text) { return field::FieldText(text); }

    void Skip(std::string reason) { FData.Skipped.push_back({FLine, std::move(reason)}); }

    std::string Id(const TRw5Record &record, std::string_view key) const { return Quoted(record.Get(key)); }

    // Why values in units cannot be read yet, or empty.
    std::string UnitsMissing() const {
        if (!FUnitsKnown)
            return FModeLine == 0
                       ? "no MO record before it gives the units"
                       : "the units of the MO record on line " + std::to_string(FModeLine) + " are not known";
        return {};
    }

    // An optional value: true when absent or read, false (record skipped)
    // when present and unreadable.
    bool Length(const TRw5Record &record, std::string_view key, const char *what,
                std::optional<double> &value) {
        if (!record.Has(key) || field::Trimmed(record.Get(key)).empty())
            return true;
        value = field::ParseLength(record.Get(key), FLength);
        if (!value)
            Skip(std::string("unreadable ") + what + " '" + Quoted(record.Get(key)) + "'");
        return value.has_value();
    }

    bool Angle(const TRw5Record &record, std::string_view key, const char *what,
               std::optional<double> &value) {
        if (!record.Has(key) || field::Trimmed(record.Get(key)).empty())
            return true;
        value = field::ParseAngle(record.Get(key), FAngle);
        if (!value)
            Skip(std::string("unreadable ") + what + " '" + Quoted(record.Get(key)) + "'");
        return value.has_value();
    }

    void Job(const TRw5Record &record) {
        if (const std::string name = Quoted(record.Get("NM")); !name.empty())
            FData.Job = name;
        std::string date = Quoted(record.Get("DT"));
        if (const std::string time = Quoted(record.Get("TM")); !time.empty())
            date += (date.empty() ? "" : " ") + time;
        if (!date.empty())
            FData.Date = date;
    }

    void Mode(const TRw5Record &record) {
        FModeLine = FLine;
        FUnitsKnown = false;
        const std::string_view angle = field::Trimmed(record.Get("AU"));
        const std::string_view length = field::Trimmed(record.Get("UN"));
        std::string faults;
        if (angle == "0" || angle.empty())
            FAngle = TAngleUnit::PackedDms;
        else if (angle == "1")
            FAngle = TAngleUnit::Gon;
        else
            faults = "unknown angle unit AU" + Quoted(angle);
        if (length == "0")
            FLength = TLengthUnit::Foot;
        else if (length == "1")
            FLength = TLengthUnit::Metre;
        else if (length == "2")
            FLength = TLengthUnit::UsSurveyFoot;
        else
            faults +=
                (faults.empty() ? "" : ", ") + (length.empty() ? std::string("no distance unit (UN)")
                                                               : "unknown distance unit UN" + Quoted(length));
        if (!faults.empty())
            return Skip("mode: " + faults + "; the records that need the units are not read");
        FUnitsKnown = true;
        // The grid scale factor belongs to coordinates the collector
        // computed; the distances read stay as measured.
        const std::string_view scale = field::Trimmed(record.Get("SF"));
        const std::optional<double> factor = field::ParseDecimal(scale);
        if (!scale.empty() && factor != 1.0)
            FData.Warnings.push_back("The MO record on line " + std::to_string(FLine) +
                                     " gives a scale factor of " + Quoted(scale) +
                                     "; the distances are read as measured, without it.");
    }

    // Ends the setup in force: a backsight given only by its BK record (no
    // BD or BR pointing) becomes its backsight pointing, at the back circle.
    void CloseSetup() {
        if (FData.Setups.empty() || !FBackLine)
            return;
        TFieldSetup &setup = FData.Setups.back();
        for (const TFieldObservation &observation : setup.Observations)
            if (observation.Role == TFieldRole::Backsight)
                return;
        TFieldObservation backsight;
        backsight.Line = FBackLine;
        backsight.Target = setup.Backsight;
        backsight.Horizontal = FBackCircle;
        backsight.Role = TFieldRole::Backsight;
        backsight.TargetHeight = FBackTargetHeight;
        setup.Observations.insert(setup.Observations.begin(), std::move(backsight));
    }

    void Occupied(const TRw5Record &record) {
        // Until an occupied point is read, the shots after this one are not
        // taken as the setup's before it.
        CloseSetup();
        FBackLine = 0;
        FUnreadStationLine = FLine;
        if (const std::string missing = UnitsMissing(); !missing.empty())
            return Skip("occupied point: " + missing);
        const std::string station = Id(record, "OP");
        if (station.empty())
            return Skip("an occupied point without its name (OP)");
        std::optional<double> northing, easting, elevation;
        if (!Length(record, "N ", "northing", northing) || !Length(record, "E ", "easting", easting) ||
            !Length(record, "EL", "elevation", elevation))
            return;
        if (northing.has_value() != easting.has_value())
            return Skip("occupied point " + station +
                        ": a northing without an easting or the other way round");
        if (northing)
            FData.Points.push_back(
                {FLine, station, *northing, *easting, elevation, Quoted(record.Get("--"))});
        TFieldSetup setup;
        setup.Line = FLine;
        setup.Station = station;
        FData.Setups.push_back(std::move(setup));
        FUnreadStationLine = 0;
        FBackCircle = 0;
        FBackAzimuth.reset();
    }

    void Heights(const TRw5Record &record) {
        if (const std::string missing = UnitsMissing(); !missing.empty())
            return Skip("heights: " + missing);
        std::optional<double> instrument, rod;
        if (!Length(record, "HI", "instrument height", instrument) ||
            !Length(record, "HR", "rod height", rod))
            return;
        if (instrument) {
            if (FUnreadStationLine)
                return Skip("the occupied point on line " + std::to_string(FUnreadStationLine) +
                            " it belongs to was not read");
            if (FData.Setups.empty())
                return Skip("an instrument height before any station");
            TFieldSetup &setup = FData.Setups.back();
            if (!setup.Observations.empty() && setup.InstrumentHeight != instrument)
                return Skip("a new instrument height after pointings from " + setup.Station +
                            "; the instrument must be set up again (OC)");
            setup.InstrumentHeight = instrument;
        }
        if (record.Has("HR"))
            FTargetHeight = rod;
    }

    // The setup a record made from the station it names belongs to, or
    // null (record skipped).
    TFieldSetup *SetupOf(const TRw5Record &record) {
        if (FUnreadStationLine) {
            Skip("the occupied point on line " + std::to_string(FUnreadStationLine) +
                 " it belongs to was not read");
            return nullptr;
        }
        if (FData.Setups.empty()) {
            Skip("an observation before any station");
            return nullptr;
        }
        TFieldSetup &setup = FData.Setups.back();
        const std::string from = Id(record, "OP");
        if (!from.empty() && from != setup.Station) {
            Skip("an observation from " + from + " while the station occupied is " + setup.Station);
            return nullptr;
        }
        return &setup;
    }

    void Backsight(const TRw5Record &record) {
        if (const std::string missing = UnitsMissing(); !missing.empty())
            return Skip("backsight: " + missing);
        TFieldSetup *setup = SetupOf(record);
        if (!setup)
            return;
        const std::string point = Id(record, "BP");
        if (point.empty())
            return Skip("a backsight without its point (BP)");
        std::optional<double> azimuth, circle;
        if (!Angle(record, "BS", "backsight azimuth", azimuth) || !Angle(record, "BC", "back circle", circle))
            return;
        setup->Backsight = point;
        FBackLine = FLine;
        FBackCircle = circle ? Circle(*circle) : 0.0;
        FBackAzimuth = azimuth;
        FBackTargetHeight = FTargetHeight;
    }

    void Shot(const TRw5Record &record) {
        if (const std::string missing = UnitsMissing(); !missing.empty())
            return Skip(std::string(record.Kind) + " shot: " + missing);
        TFieldSetup *setup = SetupOf(record);
        if (!setup)
            return;
        TFieldObservation observation;
        observation.Line = FLine;
        observation.Target = Id(record, "FP");
        if (observation.Target.empty())
            return Skip("a shot without its point (FP)");
        const THorizontalKind *horizontal = nullptr;
        for (const THorizontalKind &kind : kHorizontalKinds)
            if (record.Has(kind.Key) && !field::Trimmed(record.Get(kind.Key)).empty()) {
                horizontal = &kind;
                break;
            }
        if (!horizontal && record.Has("BR"))
            return Skip("a horizontal given as a bearing (BR) is not read");
        std::optional<double> angle, zenith, vertical;
        if (horizontal && !Angle(record, horizontal->Key, horizontal->Name, angle))
            return;
        if (!Angle(record, "ZE", "zenith angle", zenith) ||
            !Angle(record, "VA", "vertical angle", vertical) ||
            !Length(record, "SD", "slope distance", observation.SlopeDistance) ||
            !Length(record, "HD", "horizontal distance", observation.HorizontalDistance) ||
            !Length(record, "CE", "change of elevation", observation.HeightDifference))
            return;
        if (angle) {
            const std::string_view key = horizontal->Key;
            if (key == "AR")
                observation.Horizontal = Circle(FBackCircle + *angle);
            else if (key == "AL")
                observation.Horizontal = Circle(FBackCircle - *angle);
            else if (key == "DR")
                observation.Horizontal = Circle(FBackCircle + 180.0 + *angle);
            else if (key == "DL")
                observation.Horizontal = Circle(FBackCircle + 180.0 - *angle);
            else if (!FBackAzimuth)
                return Skip(
                    "an azimuth (AZ) without the backsight azimuth (BS) that relates it to the circle");
            else
                observation.Horizontal = Circle(FBackCircle + *angle - *FBackAzimuth);
        }
        if (zenith)
            observation.Zenith = zenith;
        else if (vertical)
            observation.Zenith = 90.0 - *vertical;
        const std::string_view kind = record.Kind;
        if (kind == "BD" || kind == "FD")
            observation.Face = TFace::Left;
        else if (kind == "BR" || kind == "FR")
            observation.Face = TFace::Right;
        if (kind == "BD" || kind == "BR")
            observation.Role = TFieldRole::Backsight;
        else if (kind == "SS")
            observation.Role = TFieldRole::SideShot;
        else
            observation.Role = TFieldRole::Foresight;
        if (observation.Face == TFace::Right && !field::HasFaceLeftTo(*setup, observation.Target))
            return Skip("face 2 without face 1 to " + observation.Target);
        observation.TargetHeight = FTargetHeight;
        observation.Code = Quoted(record.Get("--"));
        setup->Observations.push_back(std::move(observation));
    }

    void StoredPoint(const TRw5Record &record) {
        if (const std::string missing = UnitsMissing(); !missing.empty())
            return Skip("stored point: " + missing);
        const std::string name = Id(record, "PN");
        if (name.empty())
            return Skip("a stored point without its name (PN)");
        std::optional<double> northing, easting, elevation;
        if (!Length(record, "N ", "northing", northing) || !Length(record, "E ", "easting", easting) ||
            !Length(record, "EL", "elevation", elevation))
            return;
        if (!northing || !easting)
            return Skip("stored point " + name + " without a northing or an easting");
        FData.Points.push_back({FLine, name, *northing, *easting, elevation, Quoted(record.Get("--"))});
    }

    TFieldData &FData;
    std::size_t FLine = 0;
    TAngleUnit FAngle = TAngleUnit::PackedDms;
    TLengthUnit FLength = TLengthUnit::Metre;
    bool FUnitsKnown = false;
    std::size_t FModeLine = 0;
    std::optional<double> FTargetHeight;
    // The BK record of the setup in force (line 0: none yet).
    std::size_t FBackLine = 0;
    double FBackCircle = 0;
    std::optional<double> FBackAzimuth;
    std::optional<double> FBackTargetHeight;
    std::size_t FUnreadStationLine = 0; // an OC record that could not be read, until the next one is
};

} // namespace

bool ReadRw5(std::string_view text, TFieldData &data, TFileError &error) {
    data = TFieldData();
    data.Format = TFieldFormat::Rw5;
    if (text.size() > kMaxFieldFileBytes) {
        error = {TFileErrorKind::TooLarge, {}, "larger than the 64 MiB a field file may hold", -1};
        return false;
    }
    TRw5Reader reader(data);
    field::TTextLines lines(text);
    std::string_view line;
    bool first = true;
    while (lines.Next(line)) {
        const std::size_t number = lines.Number();
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const std::string_view trimmed = field::Trimmed(line);
        if (!trimmed.empty()) {
            // The first record tells an RW5 file: two capitals and a comma.
            if (first && !trimmed.starts_with("--")) {
                const bool record = trimmed.size() >= 3 && trimmed[0] >= 'A' && trimmed[0] <= 'Z' &&
                                    trimmed[1] >= 'A' && trimmed[1] <= 'Z' && trimmed[2] == ',';
                if (!record) {
                    error = {TFileErrorKind::Format,
                             {},
                             "not an RW5 file: line " + std::to_string(number) +
                                 " is not a record of a kind and fields",
                             static_cast<int64_t>(lines.Offset())};
                    return false;
                }
                first = false;
            }
            reader.Record(trimmed, number);
        }
    }
    reader.Finish();
    if (first) {
        error = {TFileErrorKind::Format, {}, "not an RW5 file: it holds no record", 0};
        return false;
    }
    return true;
}

} // namespace tess
