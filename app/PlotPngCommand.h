// The plot as a picture: the drawing area of the plot window at its initial
// view, rendered without a display and written as PNG.
#pragma once

#include "core/TraverseModel.h"
#include "dxf/DxfDrawing.h"

#include <string>

namespace tess {

// The drawing area's size of the plot window as it first opens.
inline constexpr int kDefaultPlotWidth = 764;
inline constexpr int kDefaultPlotHeight = 314;
// Larger pictures are refused rather than risk running out of memory.
inline constexpr int kMaxPlotSide = 16384;

// Reads "WxH" (each 1..kMaxPlotSide); false for anything else.
bool ParsePlotSize(const std::string &text, int &width, int &height);

// Renders drawing, built from list, as the plot window shows it at its
// initial view (the traverse, its upright names and the map's furniture
// fitted inside the window's margins, white background) on width x height
// pixels at the display scale of a 96 dpi screen, and encodes it as PNG
// into png. Makes an offscreen GUI application when none exists. Returns an
// empty text when done, else what went wrong.
// complete, when given, tells whether every insert of the drawing was drawn.
std::string EncodePlotPng(dxf::DXF_Object &drawing, const TCalcList &list, int width, int height,
                          std::string &png, bool *complete = nullptr);

} // namespace tess
