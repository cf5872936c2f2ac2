// The plot of a computed traverse as a drawing: coloured legs, point marks,
// station labels and benchmark symbols over the base drawing.
#pragma once

#include "DxfDrawing.h"
#include "TraverseModel.h"

#include <memory>
#include <string>
#include <vector>

namespace tess::dxf {

inline constexpr const char *kPlotDrawingName = "Tessarovinda";
inline constexpr const char *kLegLayer = "Traverse_Line";
inline constexpr const char *kSymbolLayer = "Traverse_BM";
inline constexpr const char *kBaseDrawingFile = "Drawing_bm_tbm.dxf";
inline constexpr double kSymbolScale = 6.0;
inline constexpr double kControlLabelHeight = 16.0;
inline constexpr double kStationLabelHeight = 14.0;

// The legs of the traverse on layer "Traverse_Line"; sets the drawing's
// extents to the plan box of the stations that start a leg.
void AssignCalcListsToLines(DXF_Object &drawing, const TCalcList &list);
// Point marks, labels and BM / TBM inserts on layer "Traverse_BM". A block
// missing from the drawing is made empty so the drawing stays readable.
void AssignCalcListsToBenchmark(DXF_Object &drawing, const TCalcList &list);

// The whole plot: the two traverse layers, the base drawing merged in (its
// entities move out of base), legs, symbols, and the plan box as extents.
// When no station starts a leg the extents are those of the entities, or
// the origin for an empty drawing.
std::unique_ptr<DXF_Object> BuildPlotDrawing(const TCalcList &list, DXF_Object *base);

// Where the base drawing is looked for, in order, given the folder of the
// running executable: its resources folder (build tree), then the installed
// data folder.
std::vector<std::string> BaseDrawingCandidates(const std::string &exeDir);
// The first candidate that exists, or empty.
std::string FindBaseDrawing(const std::string &exeDir);
// The message shown when none of the folders holds the base drawing.
std::string MissingBaseDrawingMessage(const std::string &exeDir);

} // namespace tess::dxf
