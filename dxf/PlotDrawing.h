// The plot of a computed traverse as a drawing: coloured legs, point marks,
// station labels and benchmark symbols over the base drawing.
#pragma once

#include "core/Adjustment.h"
#include "core/Heights.h"
#include "core/TraverseModel.h"
#include "dxf/DxfDrawing.h"

#include <memory>
#include <string>
#include <vector>

namespace tess::dxf {

inline constexpr const char *kPlotDrawingName = "Tessarovinda";
inline constexpr const char *kLegLayer = "Traverse_Line";
inline constexpr const char *kSymbolLayer = "Traverse_BM";
inline constexpr const char *kBaseDrawingFile = "Drawing_bm_tbm.dxf";
inline constexpr const char *kLabelLayer = "Traverse_Label";
inline constexpr const char *kEllipseLayer = "Traverse_Ellipse";
inline constexpr double kSymbolScale = 6.0;

// The symbol block of that name among blocks (the base drawing's BM, TBM),
// at kSymbolScale: the last one of that name, made empty when there is none.
Block_ *SymbolBlock(Entity_List &blocks, const std::string &name);
// Heights of the station names in drawing units, as every CAD program
// measures a text: the height of its capitals.
inline constexpr double kControlLabelHeight = 8.0;
inline constexpr double kStationLabelHeight = 7.0;
// Points of one error ellipse's outline (a multiple of four, so both axes
// end on a vertex).
inline constexpr int kEllipsePoints = 72;

// The legs of the traverse on layer "Traverse_Line"; sets the drawing's
// extents to the plan box of the stations that start a leg.
void AssignCalcListsToLines(DXF_Object &drawing, const TCalcList &list);
// Point marks and BM / TBM inserts on layer "Traverse_BM", and each
// station's name as a TEXT on layer "Traverse_Label" (a TEXT, unlike a
// block attribute, shows in every CAD program). A block missing from the
// drawing is made empty so the drawing stays readable. heights, when given
// (one item per item of list), lifts the mark, symbol and name of every
// station that has an elevation to it (z, metres); the others stay at 0.
void AssignCalcListsToBenchmark(DXF_Object &drawing, const TCalcList &list,
                                const THeightResult *heights = nullptr);

// The factor that makes the largest semi-major axis about a twentieth of
// the plan box's longer side: 1, 2 or 5 times a power of ten. 0 when there
// is no ellipse to draw.
double EllipseMagnification(double largestSemiMajor, double planSize);

// The standard error ellipse of every free station whose precision the
// adjustment found, magnified, as a closed polyline on layer
// "Traverse_Ellipse" with a TEXT there stating the factor; the drawing's
// extents grow to take the ellipses in. Returns the factor; 0 (and nothing
// drawn) for a method without ellipses, and 0 with only a TEXT
// kEllipsesTooSmallText when EllipsesTooSmall.
double AssignErrorEllipses(DXF_Object &drawing, const TCalcList &list, const TAdjustmentResult &adjustment);

// The text that states the magnification, e.g. "Error ellipses x 2000".
std::string EllipseMagnificationText(double factor);

// Metres: ellipses whose largest semi-major axis is below a thousandth of a
// millimetre are rounding noise (an exactly closing traverse gives 5e-13 m),
// not a precision; none is drawn, and the note says so.
inline constexpr double kSmallestEllipseM = 1e-6;
inline constexpr const char *kEllipsesTooSmallText = "Error ellipses too small to show (under 0.001 mm)";

// A least-squares adjustment found ellipses, but all below kSmallestEllipseM.
bool EllipsesTooSmall(const TCalcList &list, const TAdjustmentResult &adjustment);

// The whole plot: the traverse layers, the base drawing merged in (its
// entities move out of base), legs, symbols, labels, the error ellipses
// when adjustment is given, and the plan box as extents. When no station
// starts a leg the extents are those of the entities, or the origin for an
// empty drawing. factor, when given, receives the ellipses' magnification.
// heights, when given, puts the stations at their elevations
// (AssignCalcListsToBenchmark); the legs and the plan stay in the plane.
std::unique_ptr<DXF_Object> BuildPlotDrawing(const TCalcList &list, DXF_Object *base,
                                             const TAdjustmentResult *adjustment = nullptr,
                                             double *factor = nullptr, const THeightResult *heights = nullptr);

// Where the base drawing is looked for, in order, given the folder of the
// running executable: its resources folder (build tree), then the installed
// data folder.
std::vector<std::string> BaseDrawingCandidates(const std::string &exeDir);
// The first candidate that exists, or empty.
std::string FindBaseDrawing(const std::string &exeDir);
// The message shown when none of the folders holds the base drawing.
std::string MissingBaseDrawingMessage(const std::string &exeDir);

} // namespace tess::dxf
