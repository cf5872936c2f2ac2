// The view of the zoom panel as plain values: the world box on the drawing
// area, its scale, and the pure transforms and view changes the panel and the
// off-screen renderer share.
#pragma once

#include "dxf/DxfGeometry.h"

#include <string>

namespace tess::plot {

// One view of the drawing area. World units are metres with y up; screen
// pixels have y down.
struct TView {
    double xscale = 0.0, yscale = 0.0; // pixels per world unit, kept equal
    double xmin = 0.0, xmax = 0.0;     // world x at the left and right edges
    double ymin = 0.0, ymax = 0.0;     // world y at the bottom and top edges
    double xcentre = 0.0, ycentre = 0.0;

    bool operator==(const TView &) const = default;
};

// The narrowest plan box side fitted, in world units (1 cm).
inline constexpr double kMinPlanBox = 0.01;

// The view that shows the whole world box in an area of areaWidth x
// areaHeight pixels less borderX / borderY on each side: the smaller of the
// two fitting scales, centred on the box, and bounds that cover the whole
// area. Each side of the box counts as at least kMinPlanBox; a box that is
// not finite is taken as the origin.
TView FitView(int areaWidth, int areaHeight, double xmin, double xmax, double ymin, double ymax, int borderX,
              int borderY);

// The view of areaWidth x areaHeight pixels at scale pixels per world unit
// whose centre shows the world point (cx, cy).
TView ViewAt(double cx, double cy, double scale, int areaWidth, int areaHeight);

// World to screen: round half to even. overflow is set when a coordinate does
// not fit in 32 bits (or is not a number); the point is then clamped.
dxf::ScreenPoint ViewRealToScreen(const TView &view, const dxf::Point3D &world, dxf::pMatrix transformation,
                                  double &pixelsPerUnit, bool &overflow);
dxf::Point2D ViewScreenToReal(const TView &view, dxf::ScreenPoint screen);

// The view scaled about its centre by 1 / factor (a factor above 1 zooms out)
// over the same pixel size.
TView ScaledView(const TView &view, double factor);

// The view scaled by 1 / factor about the screen point anchor, which keeps
// its world point.
TView ScaledViewAbout(const TView &view, double factor, dxf::ScreenPoint anchor);

// The view moved so that the world point under screen point `from` comes
// under `to`.
TView PannedView(const TView &view, dxf::ScreenPoint from, dxf::ScreenPoint to);

// The view of the same size centred on the world point under screen.
TView RecentredView(const TView &view, dxf::ScreenPoint screen);

// "1 : 1.56", "1.25 : 1", "1 : 1", "1 : 1.25E3": the scale of view against
// the home view.
std::string RatioText(const TView &view, const TView &home);

// A number to 3 significant digits without trailing zeros: plain below 1000,
// otherwise mantissa, "E" and a bare exponent.
std::string ThreeDigitText(double v);

// "X= 12.345   Y= -6.000"; a coordinate of 1e12 or more in three digits
// ("X= 1.23E15").
std::string CoordinateText(dxf::Point2D world);
inline constexpr const char *kInitialCoordinateText = "X= 0.000  Y= 0.000";

// Scroll-bar figures for a view: large change and position of each bar over
// the range 0..1000 (the vertical position counts from the top).
struct TScrollFigures {
    int hLargeChange = 0, hPosition = 0, vLargeChange = 0, vPosition = 0;
};
TScrollFigures ScrollFigures(const TView &view, const TView &home);

// The world move of a scroll-bar step of delta positions: a large change
// moves by eleven twelfths of the home view's width (height) times
// delta / 1000, rounded to whole units; any other step moves delta units.
// Vertical positions count downwards.
double HorizontalScrollMove(const TView &home, int delta, int largeChange);
double VerticalScrollMove(const TView &home, int delta, int largeChange);

} // namespace tess::plot
