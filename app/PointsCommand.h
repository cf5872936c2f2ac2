// tessarovinda points IN OUT [--format geojson|kml|landxml|csv] [--zone Z]
// Computes a traverse as "compute" does and writes its adjusted stations as
// a point file for GIS or CAD.
#pragma once

#include "app/CommandTable.h"
#include "results/points/PointsExport.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace tess::cli {

// args[0] is "points". Throws TUsageFailure and TInputFailure. Stations
// renamed in a LandXML file are named on err.
int Points(const std::vector<std::string> &args, std::ostream &out, std::ostream &err);

// The header of a point file of that title, stamped with the program's
// version and the local date and time.
points::TPointsHeader StampedPointsHeader(std::string title);

// Its entry in the command table.
extern const TCommand kPointsCommand;

} // namespace tess::cli
