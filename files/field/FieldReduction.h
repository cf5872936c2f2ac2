// The reduction of field data (FieldData.h) to the traverse the input table
// holds, in four steps that the report shows one by one:
// 1. faces and sets: each target's face-left and face-right readings
//    meaned, the collimation error 2c and the index error of each setup,
//    each set reduced to its backsight and the sets meaned, with their
//    spread;
// 2. angles: at each setup the mean foresight direction less the mean
//    backsight direction;
// 3. distances: slope distance and zenith to horizontal distance and height
//    difference, with the Earth's curvature and refraction and the heights
//    of instrument and target; a leg measured from both ends gets the mean;
// 4. the chain: the setups in their order, each one's backsight the station
//    before it and its foresight the station after it; the first backsight
//    and the last foresight are the opening and closing references.
// Nothing is changed silently: every tolerance exceeded is a warning, and
// every pointing that is not used is in Skipped with its line.
#pragma once

#include "files/field/FieldData.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tess {

// The limits beyond which the reduction warns (it never refuses for them).
struct TReductionTolerances {
    double SpreadSec = 5;       // largest difference of a set from the mean direction
    double CollimationSec = 30; // |2c| of a setup
    double IndexErrorSec = 30;  // |index error| of a setup
    double DistanceMm = 10;     // forward and back distance: mm + ppm of the distance
    double DistancePpm = 10;
};

struct TReductionOptions {
    double Refraction = 0.13;      // coefficient of refraction k
    double EarthRadiusM = 6378000; // the mean radius the reduction uses
    TReductionTolerances Tolerances;
    // Control points from outside the file (--control); the file's own
    // coordinate records win where both give a point.
    std::vector<TFieldPoint> Control;
    std::string ControlName; // the control file's name, for the warnings
};

// One direction of a setup: a target's sets reduced and meaned.
struct TDirectionReport {
    std::string Target;
    int Sets = 0;                           // sets with a horizontal reading
    std::optional<double> DirectionDeg;     // reduced to the backsight, 0 to below 360
    std::optional<double> SpreadSec;        // with two sets or more
    std::optional<double> ZenithDeg;        // index error removed where both faces were read
    std::optional<double> SlopeDistanceM;   // mean, corrected as the file asked
    std::optional<double> HorizontalDistanceM;
    std::optional<double> HeightDifferenceM; // ground to ground: needs both heights
};

struct TSetupReport {
    std::size_t Line = 0;
    std::string Station;
    std::optional<double> InstrumentHeight;
    std::string Backsight; // empty when there is none
    std::string Foresight;
    int Sets = 0;
    std::optional<double> AngleDeg; // foresight less backsight, 0 to below 360
    std::optional<double> AngleSpreadSec;
    std::optional<double> CollimationSec; // 2c: face left less (face right - 180°), mean of the setup
    std::optional<double> IndexErrorSec;  // (V_I + V_II - 360°) / 2, mean of the setup
    std::vector<TDirectionReport> Directions; // in the order first observed
};

struct TLegReport {
    std::string From, To;
    double HorizontalDistanceM = 0;
    std::optional<double> HeightDifferenceM;      // To less From
    std::optional<double> ForwardBackDifferenceM; // forward less back; unset when measured one way
};

struct TSideShotReport {
    std::string From, To;
    std::optional<double> HorizontalDistanceM;
    std::optional<double> DirectionDeg; // clockwise from the backsight (the circle where there is none)
    std::optional<double> HeightDifferenceM;
};

struct TReduction {
    TFieldFormat Format = TFieldFormat::Gsi;
    std::string Job, Date, Instrument;
    double Refraction = 0.13;
    double EarthRadiusM = 6378000;
    std::vector<TSetupReport> Setups;
    std::vector<TLegReport> Legs;
    std::vector<TSideShotReport> SideShots;
    std::vector<TFieldSkipped> Skipped; // the reader's and the reduction's, by line
    std::vector<std::string> Warnings;
    // The chain of stations as the table holds them, the references
    // included, and the control points placed on it.
    std::vector<std::string> Chain;
    // The control points the reduction holds: the file's coordinate records
    // first, then those of the control file that the file does not give, in
    // the order read; one entry a name.
    std::vector<TFieldPoint> Control;
    // Empty when the field data forms a traverse, else why it does not.
    std::string Refusal;
    // The input table as table text (grid/model/TableTextInput.h): the
    // opening reference, the setups, the closing reference, with the
    // angles, the distances of the measured legs and the control
    // coordinates at the two ends, and in the eighth field the legs' height
    // differences (Legs) and the elevations of the control points of the
    // chain, wherever they stand. Empty when refused.
    std::string TableText;
};

// Reduces data as the options say. Never throws for bad field data: what
// cannot be used is in Skipped, what looks wrong in Warnings.
TReduction ReduceField(const TFieldData &data, const TReductionOptions &options);

// "gsi", "sdr", "rw5", "landxml": the --format names.
const char *FieldFormatName(TFieldFormat format);

// Control points from a PNEZD text (point, northing, easting, elevation,
// description; separated by commas). A first line whose northing is no
// number is a heading. Returns false with why, naming name and the line,
// for a line that cannot be read; the points are then incomplete.
bool ReadControlPoints(std::string_view text, const std::string &name, std::vector<TFieldPoint> &points,
                       std::string &fault);

// The report as text, the way --report writes it and the window shows it.
std::string ReductionReportText(const TReduction &reduction);

// Decimal degrees as packed degrees DDD.MMSSss, as the table reads them:
// 0.01" is the last digit.
std::string PackedAngleText(double degrees);

} // namespace tess
