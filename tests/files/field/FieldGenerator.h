// Field data made from a traverse whose coordinates are known exactly, and
// the Leica GSI text of field data: the sample files of the field tests,
// written here and nowhere else. The generator runs the reduction backwards
// (heights, curvature and refraction, faces with their errors), so that a
// correct reduction gives back the known figures to rounding.
#pragma once

#include "files/field/FieldData.h"

#include <string>
#include <vector>

namespace tess::fieldtest {

struct TKnownPoint {
    std::string Name;
    double Northing, Easting, Elevation;
};

struct TGeneratorSettings {
    int Sets = 2;
    double CollimationSec = 12.0; // 2c put into every face-left reading pair
    double IndexErrorSec = -8.0;
    double InstrumentHeightM = 1.55;
    double TargetHeightM = 1.8;
    double Refraction = 0.13;
    double EarthRadiusM = 6378000;
    bool BackObservations = true; // each leg measured from both ends
    bool SideShot = true;         // one point off the chain at the second setup
};

// A link traverse: opening reference, start, three new stations, end,
// closing reference.
std::vector<TKnownPoint> KnownLinkTraverse();

// Field data of that traverse: a setup on every point but the references,
// each set face left (backsight, foresight, side shot), then face right in
// reverse, the circle turned between sets; the four control points as
// coordinate records.
TFieldData GenerateField(const std::vector<TKnownPoint> &points, const TGeneratorSettings &settings);

// The side shot's known position, for the report.
TKnownPoint KnownSideShot();

enum class TGsiWidth { Gsi8, Gsi16 };
enum class TGsiAngleUnit { Gon, Degrees, Dms, Mil };

// The GSI text of data: station lines (11, 84-86, 88), observation lines
// (11, 21, 22, 31, 87), coordinate lines (11, 81-83) and a line of the
// instrument and date (13, 17) where data has them; lengths in 0.01 mm
// (GSI-16) or mm (GSI-8) unless feet are asked for.
std::string WriteGsi(const TFieldData &data, TGsiWidth width, TGsiAngleUnit angles = TGsiAngleUnit::Gon,
                     bool feet = false);

} // namespace tess::fieldtest
