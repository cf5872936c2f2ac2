// Sokkia SDR33 (and the older SDR2x layout): one record a line, fixed
// columns. The first two characters are the record type, the next two the
// derivation code (how the value was obtained: KI keyed in, MC measured,
// F1/F2 measured on face 1 or face 2, ...). Point ids take 16 columns in
// SDR33 (4 in SDR2x), values 16 (10 in SDR2x), descriptions 16.
//
// Records read: 00 header (angle and distance units, coordinate order, the
// download date), 01 instrument (make and model, zenith or horizon as the
// zero of vertical angles), 02 station, 03 target height, 08 coordinates,
// 09 observation, 10 job. Other record types are listed as skipped.
#include "files/field/FieldData.h"
#include "files/field/FieldValues.h"

#include <string>

namespace tess {
namespace {

using field::TAngleUnit;
using field::TLengthUnit;

// Widths, in characters, of the columns that differ between the two layouts. The defaults are the
// SDR33 widths; Header switches to 4 and 10 for an SDR2x version. Descriptions take 16 in both, so
// their width is fixed in TSdrFields.
struct TSdrLayout {
    std::size_t IdWidth = 16;
    std::size_t ValueWidth = 16;
};

// Fixed-column fields of one record, read in turn from column 5.
class TSdrFields {
public:
    // The line is held as a view, so its text must outlive this object and the fields taken from
    // it. The layout is copied.
    TSdrFields(std::string_view line, const TSdrLayout &layout) : FLine(line), FLayout(layout) {}
    std::string_view Id() { return Take(FLayout.IdWidth); }
    std::string_view Value() { return Take(FLayout.ValueWidth); }
    std::string_view Description() { return Take(16); }

private:
    // The column moves on by the full width even on a short line, so fields left off the end come
    // back empty and count as blank. Callers must therefore take the fields in record order. With
    // SDR33 widths the id covers offsets 4 to 19 and the first value 20 to 35; with SDR2x widths,
    // 4 to 7 and 8 to 17.
    std::string_view Take(std::size_t width) {
        const std::size_t from = FColumn;
        FColumn += width;
        // Past the end of the line substr would throw; a field cut off halfway is returned as far
        // as it goes.
        if (from >= FLine.size())
            return {};
        return FLine.substr(from, width);
    }
    std::string_view FLine;
    TSdrLayout FLayout;
    // Zero-based, so 4 is column 5, just after the record type and the derivation code.
    std::size_t FColumn = 4;
};

// Turns records into field data one at a time, carrying along what later records depend on: the
// units, layout and coordinate order of the last header, the zero of vertical angles, the target
// height and whether the last station could be read. Records must therefore come in file order.
// One that cannot be read goes into Skipped with its line and a reason, and reading goes on with
// the next.
class TSdrReader {
public:
    explicit TSdrReader(TFieldData &data) : FData(data) {}

    // The number must count from 1, because FUnitsLine and FUnreadStationLine use 0 for none.
    void Record(std::string_view line, std::size_t number) {
        FLine = number;
        const std::string_view type = line.substr(0, 2);
        // substr would throw on a line shorter than two characters. An empty code matches neither
        // F1 nor F2, so the observation keeps its default face.
        const std::string_view code = line.size() >= 4 ? line.substr(2, 2) : std::string_view();
        if (type == "00")
            Header(line);
        else if (type == "01")
            Instrument(line);
        else if (type == "02")
            Station(line);
        else if (type == "03")
            TargetHeight(line);
        else if (type == "08")
            Coordinates(line);
        else if (type == "09")
            Observation(line, code);
        else if (type == "10")
            Job(line);
        else if (type.size() == 2 && IsDigit(type[0]) && IsDigit(type[1]))
            Skip("record type " + std::string(type) + " is not read");
        else
            Skip("not an SDR record: '" + Quoted(line.substr(0, 4)) + "'");
    }

private:
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    static std::string Quoted(std::string_view text) { return field::FieldText(text); }

    static std::string Shown(char c) { return Quoted(std::string_view(&c, 1)); }

    // Takes the line from FLine, which Record sets before it hands the record on.
    void Skip(std::string reason) { FData.Skipped.push_back({FLine, std::move(reason)}); }

    void Header(std::string_view line) {
        // The start is clamped because substr throws when it lies past the end, as it would for a
        // line holding just "00".
        const std::string_view version =
            field::Trimmed(line.substr(std::min<std::size_t>(4, line.size()), 16));
        // Set anew by each header, so the widths can change within a file. A blank or unfamiliar
        // version gets the SDR33 widths.
        FLayout = version.starts_with("SDR2") ? TSdrLayout{4, 10} : TSdrLayout{16, 16};
        // Counts columns from 1. A column past the end reads as a blank, which matches no code and
        // so is reported as unknown.
        const auto column = [&](std::size_t at) { return at <= line.size() ? line[at - 1] : ' '; };
        FAngleKnown = FLengthKnown = true;
        // Recorded even when the codes turn out bad, so that UnitsMissing can name this header
        // instead of saying there was none.
        FUnitsLine = FLine;
        switch (column(41)) {
        case '1':
            FAngle = TAngleUnit::Degrees;
            break;
        case '2':
            FAngle = TAngleUnit::Gon;
            break;
        case '4':
            FAngle = TAngleUnit::Mil;
            break;
        default:
            FAngleKnown = false;
        }
        switch (column(42)) {
        case '1':
            FLength = TLengthUnit::Metre;
            break;
        case '2':
            FLength = TLengthUnit::Foot;
            break;
        default:
            FLengthKnown = false;
        }
        const char order = column(45);
        // Code 1 puts the northing first, code 2 the easting.
        FEastingFirst = order == '2';
        std::string faults;
        // The faults are gathered into one text, so a header gives at most one skipped entry
        // however many of its codes are unknown.
        if (!FAngleKnown)
            faults = "unknown angle unit code '" + Shown(column(41)) + "'";
        if (!FLengthKnown)
            faults += (faults.empty() ? "" : ", ") + std::string("unknown distance unit code '") +
                      Shown(column(42)) + "'";
        if (order != '1' && order != '2')
            faults += (faults.empty() ? "" : ", ") + std::string("unknown coordinate order code '") +
                      Shown(order) + "'";
        // Any unknown code clears FOrderKnown, which UnitsMissing checks for every caller.
        // Stations, target heights, coordinates and observations are then refused until a header
        // without faults comes.
        if (!faults.empty()) {
            FEastingFirst = false;
            FOrderKnown = false;
            Skip("header: " + faults + "; the records that need it are not read");
        } else {
            FOrderKnown = true;
        }
        const std::string_view date =
            field::Trimmed(line.size() > 24 ? line.substr(24, 16) : std::string_view());
        // A date of blanks or zeros alone, such as 00-00-00, counts as not given and leaves the
        // date as it was.
        if (date.find_first_of("123456789") != std::string_view::npos)
            FData.Date = Quoted(date);
    }

    // Make, model and serial number may each be blank. When all are, the instrument named by an
    // earlier record stays.
    void Instrument(std::string_view line) {
        // Columns 6-21 make and model, 22-27 serial number, 51 the zero of
        // vertical angles.
        const std::string_view model =
            field::Trimmed(line.size() > 5 ? line.substr(5, 16) : std::string_view());
        const std::string_view serial =
            field::Trimmed(line.size() > 21 ? line.substr(21, 6) : std::string_view());
        std::string instrument = Quoted(model);
        if (!serial.empty())
            instrument += (instrument.empty() ? "" : " ") + Quoted(serial);
        if (!instrument.empty())
            FData.Instrument = instrument;
        // A line that ends before column 51, or has a blank there, means zenith. An unknown code
        // is reported and leaves the earlier setting in force.
        const char zero = line.size() >= 51 ? line[50] : '1';
        if (zero == '2')
            FHorizonZero = true;
        else if (zero == '1' || zero == ' ')
            FHorizonZero = false;
        else
            Skip("instrument: unknown vertical angle zero code '" + Shown(zero) + "'");
    }

    // Why the units of lengths or angles are not known, or empty.
    std::string UnitsMissing(bool lengths, bool angles) const {
        if (FUnitsLine == 0)
            return "no 00 header gives the units before it";
        // Each unit is checked where the caller says it needs it, the coordinate order every time.
        if ((lengths && !FLengthKnown) || (angles && !FAngleKnown) || !FOrderKnown)
            return "the units of the header on line " + std::to_string(FUnitsLine) + " are not known";
        return {};
    }

    // A length field: true when blank (value unset) or read; false, with
    // the record skipped, when it holds something else.
    bool Length(std::string_view text, const char *what, std::optional<double> &value) {
        if (field::Trimmed(text).empty())
            return true;
        value = field::ParseLength(text, FLength);
        if (!value)
            Skip(std::string("unreadable ") + what + " '" + Quoted(text) + "'");
        return value.has_value();
    }

    // Works as Length does, with the angle unit of the header. A blank angle passes with the value
    // unset, so a pointing that lacks one is still kept.
    bool Angle(std::string_view text, const char *what, std::optional<double> &value) {
        if (field::Trimmed(text).empty())
            return true;
        value = field::ParseAngle(text, FAngle);
        if (!value)
            Skip(std::string("unreadable ") + what + " '" + Quoted(text) + "'");
        return value.has_value();
    }

    // The id field of a record; empty, with the record skipped, when blank.
    std::string Id(std::string_view text, const char *what) {
        std::string id = field::PointId(text);
        if (id.empty())
            Skip(std::string("no ") + what);
        return id;
    }

    // Northing, easting and elevation in the header's order; false when the
    // record was skipped.
    bool Position(TSdrFields &fields, std::optional<double> &northing, std::optional<double> &easting,
                  std::optional<double> &elevation) {
        // All three are taken before any is parsed, since each call moves the column on and the
        // order of the fields depends on the header.
        const std::string_view first = fields.Value();
        const std::string_view second = fields.Value();
        const std::string_view third = fields.Value();
        // With order code 2, fields 500 and 1000 give easting 500 and northing 1000. The chain
        // stops at the first unreadable value, so a record gives one reason, not several.
        return Length(FEastingFirst ? second : first, "northing", northing) &&
               Length(FEastingFirst ? first : second, "easting", easting) &&
               Length(third, "elevation", elevation);
    }

    void Station(std::string_view line) {
        // Set before the first check so that every early return leaves it standing. Observation
        // then refuses the pointings that follow, which would otherwise be added to the setup
        // before this one.
        FUnreadStationLine = FLine; // until the record is read
        if (const std::string missing = UnitsMissing(true, false); !missing.empty())
            return Skip("station: " + missing);
        TSdrFields fields(line, FLayout);
        const std::string id = Id(fields.Id(), "station point id");
        if (id.empty())
            return;
        std::optional<double> northing, easting, elevation, height;
        if (!Position(fields, northing, easting, elevation) ||
            !Length(fields.Value(), "instrument height", height))
            return;
        const std::string description = Quoted(fields.Description());
        // Both may be blank: the station then becomes a setup without adding a point.
        if (northing.has_value() != easting.has_value())
            return Skip("station " + id + ": a northing without an easting or the other way round");
        if (northing)
            FData.Points.push_back({FLine, id, *northing, *easting, elevation, description});
        TFieldSetup setup;
        setup.Line = FLine;
        setup.Station = id;
        setup.InstrumentHeight = height;
        FData.Setups.push_back(std::move(setup));
        FUnreadStationLine = 0;
    }

    void TargetHeight(std::string_view line) {
        // A bad height must not leave the one before it on later pointings.
        FTargetHeight.reset();
        if (const std::string missing = UnitsMissing(true, false); !missing.empty())
            return Skip("target height: " + missing);
        TSdrFields fields(line, FLayout);
        std::optional<double> height;
        // A blank height passes with no value, so the record then leaves the target height unset.
        if (Length(fields.Value(), "target height", height))
            FTargetHeight = height;
    }

    void Coordinates(std::string_view line) {
        if (const std::string missing = UnitsMissing(true, false); !missing.empty())
            return Skip("coordinates: " + missing);
        TSdrFields fields(line, FLayout);
        const std::string id = Id(fields.Id(), "point id");
        if (id.empty())
            return;
        std::optional<double> northing, easting, elevation;
        if (!Position(fields, northing, easting, elevation))
            return;
        // Position lets blank values through, so both must be checked before they are
        // dereferenced. The elevation may stay unset.
        if (!northing || !easting)
            return Skip("coordinates of " + id + " without a northing or an easting");
        // The description follows the three values, so it can be read only after Position has
        // moved past them.
        FData.Points.push_back({FLine, id, *northing, *easting, elevation, Quoted(fields.Description())});
    }

    void Observation(std::string_view line, std::string_view code) {
        // Comes before the test for no setups, so that when the very first station failed the
        // reason names its line.
        if (FUnreadStationLine)
            return Skip("the station record on line " + std::to_string(FUnreadStationLine) +
                        " it belongs to was not read");
        if (FData.Setups.empty())
            return Skip("an observation before any station");
        if (const std::string missing = UnitsMissing(true, true); !missing.empty())
            return Skip("observation: " + missing);
        TSdrFields fields(line, FLayout);
        TFieldSetup &setup = FData.Setups.back();
        const std::string from = Id(fields.Id(), "station point id");
        if (from.empty())
            return;
        // A pointing from another point must not join the current setup.
        if (from != setup.Station)
            return Skip("an observation from " + from + " while the station set up is " + setup.Station);
        TFieldObservation observation;
        observation.Line = FLine;
        observation.Target = Id(fields.Id(), "target point id");
        if (observation.Target.empty())
            return;
        std::optional<double> vertical;
        if (!Length(fields.Value(), "slope distance", observation.SlopeDistance) ||
            !Angle(fields.Value(), "vertical angle", vertical) ||
            !Angle(fields.Value(), "horizontal angle", observation.Horizontal))
            return;
        // With the horizon as zero, 5 degrees up becomes a zenith angle of 85. A blank angle
        // leaves Zenith unset.
        if (vertical)
            observation.Zenith = FHorizonZero ? 90.0 - *vertical : *vertical;
        observation.Code = Quoted(fields.Description());
        // Copies the height in force now; a later 03 record does not change observations already
        // stored.
        observation.TargetHeight = FTargetHeight;
        // Other derivation codes leave the face at its default.
        if (code == "F1")
            observation.Face = TFace::Left;
        else if (code == "F2")
            observation.Face = TFace::Right;
        // The face 1 pointing must come earlier in this same setup. A new 02 record starts a fresh
        // setup, even on the same point, and face 1 pointings of the one before do not count.
        if (observation.Face == TFace::Right && !field::HasFaceLeftTo(setup, observation.Target))
            return Skip("face 2 without face 1 to " + observation.Target);
        setup.Observations.push_back(std::move(observation));
    }

    // The job name is taken from the 16 columns after the derivation code; a blank one keeps the
    // earlier name.
    void Job(std::string_view line) {
        TSdrFields fields(line, FLayout);
        const std::string name = Quoted(fields.Description());
        if (!name.empty())
            FData.Job = name;
    }

    TFieldData &FData;
    std::size_t FLine = 0;
    TSdrLayout FLayout;
    // The units here are placeholders: the flags below are false until a header sets them, and
    // UnitsMissing refuses records before that.
    TAngleUnit FAngle = TAngleUnit::Degrees;
    TLengthUnit FLength = TLengthUnit::Metre;
    bool FAngleKnown = false;
    bool FLengthKnown = false;
    bool FOrderKnown = false;
    std::size_t FUnitsLine = 0; // line of the header in force; 0 before any
    bool FEastingFirst = false;
    bool FHorizonZero = false;
    // Unset until an 03 record gives a height, then carried on across station records until the
    // next 03.
    std::optional<double> FTargetHeight;
    std::size_t FUnreadStationLine = 0; // a 02 record that could not be read, until the next one is
};

} // namespace

// The data is cleared first, so nothing from an earlier read survives a refusal. False means the
// file as a whole was refused, with the error filled in; records that could not be read are listed
// in data.Skipped and the result is still true.
bool ReadSdr(std::string_view text, TFieldData &data, TFileError &error) {
    data = TFieldData();
    data.Format = TFieldFormat::Sdr;
    if (text.size() > kMaxFieldFileBytes) {
        error = {TFileErrorKind::TooLarge, {}, "larger than the 64 MiB a field file may hold", -1};
        return false;
    }
    // The first record must be the header: without it the file is not SDR
    // and its units are unknown.
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos || text.substr(first, 2) != "00") {
        error = {TFileErrorKind::Format,
                 {},
                 "not an SDR33 file: it does not begin with a 00 header record",
                 first == std::string_view::npos ? 0 : static_cast<int64_t>(first)};
        return false;
    }
    TSdrReader reader(data);
    field::TTextLines lines(text);
    std::string_view line;
    while (lines.Next(line)) {
        // A carriage return left on the line would count as one more column and end up in the last
        // field or be taken for a header code.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!field::Trimmed(line).empty())
            reader.Record(line, lines.Number());
    }
    return true;
}

} // namespace tess
