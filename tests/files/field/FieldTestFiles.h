// Helpers of the field readers' tests: lines of a written text, and Total
// Open Station (Debian's totalopenstation) as an independent reader.
#pragma once

#include "files/field/FieldData.h"

#include <optional>
#include <string>
#include <vector>

namespace fieldsample {

// Lines of a text (a last line without its line feed counts).
std::size_t LineCount(const std::string &text);
// Line n (1-based) of a text, without its line end; empty past the end.
std::string LineAt(const std::string &text, std::size_t n);
// Every setup's and pointing's line names its station or target.
void ExpectLinesName(const std::string &text, const tess::TFieldData &read);

// One feature of Total Open Station's GeoJSON output.
struct TOracleRow {
    std::string Name; // its point_name, else its id
    std::string Type; // its desc (PT, ST, BS, PO)
    double Easting = 0, Northing = 0;
    std::optional<double> Angle, ZenithAngle, Distance, TargetHeight, InstrumentHeight;
    std::string Station;
};
// The rows totalopenstation-cli-parser reads from text in the given input
// format; raw asks for its raw lines (stations, backsights, pointings).
// Unset when the tool is not installed; a failing run is a test failure.
std::optional<std::vector<TOracleRow>> TotalOpenStationPoints(const std::string &text,
                                                              const std::string &format, bool raw = false);

} // namespace fieldsample
