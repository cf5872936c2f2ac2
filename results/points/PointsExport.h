// The adjusted stations written for GIS and CAD: GeoJSON (RFC 7946), KML
// 2.2, LandXML 1.2 and a CSV point file in PNEZD order. Each format has a
// writer of its own that returns the file's bytes; SavePoints writes them
// through the program's one safe save.
#pragma once

#include "core/AdjustedPoints.h"
#include "files/FileError.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tess::points {

enum class TPointsFormat { GeoJson, Kml, LandXml, Csv };

// "geojson", "kml", "landxml", "csv"; nothing for another name.
std::optional<TPointsFormat> FormatFromName(std::string_view name);
// By extension, in any case: .geojson, .kml, .xml, .csv.
std::optional<TPointsFormat> FormatFromFileName(std::string_view path);
// The extension a file of the format gets, with its dot.
std::string DefaultExtension(TPointsFormat format);
// Whether the format holds latitudes and longitudes (GeoJSON and KML).
bool NeedsGeographic(TPointsFormat format);

// Why format cannot hold points: GeoJSON (RFC 7946) and KML 2.2 hold WGS 84
// only, and the latitudes of a user-defined ellipsoid without a datum shift
// are not; the sentence names CSV and LandXML, which keep the grid
// coordinates. Empty when it can.
std::string WgsOnlyFault(const TAdjustedPoints &points, TPointsFormat format);

// What a file says about itself besides its points.
struct TPointsHeader {
    std::string Title;          // the document's name in KML and GeoJSON, the project in LandXML
    std::string Date;           // "2026-12-19": LandXML's date of writing
    std::string Time;           // "16:45:00"
    std::string ProgramVersion; // LandXML's Application element
};

// The writers. GeoJSON and KML need points.HasGeographic on WGS 84; without
// it they throw std::logic_error. Station names are UTF-8 (bytes that are not are
// replaced); XML texts drop the control characters XML 1.0 cannot hold.
std::string GeoJsonText(const TAdjustedPoints &points, const TPointsHeader &header);
std::string KmlText(const TAdjustedPoints &points, const TPointsHeader &header);
std::string LandXmlText(const TAdjustedPoints &points, const TPointsHeader &header);
std::string CsvPointText(const TAdjustedPoints &points);
std::string PointsText(const TAdjustedPoints &points, TPointsFormat format, const TPointsHeader &header);

// The CgPoint name of each station in LandXML, in the order of points.Points.
// The names are the schema's key (uPntName), so a station that only shares
// its name with an earlier one is written as "T2 (2)", "T2 (3)"..., the first
// such name no station holds, with its own name in desc.
std::vector<std::string> LandXmlPointNames(const TAdjustedPoints &points);
// One sentence naming every station LandXmlPointNames renamed; empty when
// none was.
std::string LandXmlRenameWarning(const TAdjustedPoints &points);

// Writes the format's text to path through the safe save; false with error
// filled when it could not be written (the old file then stays as it was).
bool SavePoints(const TAdjustedPoints &points, TPointsFormat format, const TPointsHeader &header,
                const std::string &path, TFileError &error);

// The shortest text that reads back as the same double, "." always.
std::string ExactNumber(double value);
// Coordinates in the plane files: metres to 0.1 mm, as the result table.
std::string CoordinateText(double metres);

} // namespace tess::points
