/*
 * Works out what the zoom panel shows, where a view is a world box with its scale. Each change of
 * view reads the old one and returns a new one, so nothing is shared between calls. FitView or
 * ViewAt makes a view from a pixel size, and the scaling, panning and recentring functions derive
 * others from it. The pixel size is not stored: it equals box side times scale, so edges, scale
 * and centre have to change together. The remaining functions turn a view into pixels, texts and
 * scroll-bar figures, some of them measured against a home view.
 */
#include "plot/ZoomView.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace tess::plot {

using dxf::Point2D;
using dxf::Point3D;
using dxf::ScreenPoint;

namespace {

// Both scales must be set before the call, since the edges are derived from them. 800 pixels at 4
// pixels per unit about cx = 50 give xmin = -50 and xmax = 150.
void SetBoundsAbout(TView &v, double cx, double cy, double pixelWidth, double pixelHeight) {
    v.xmin = cx - pixelWidth / 2.0 / v.xscale;
    v.xmax = cx + pixelWidth / 2.0 / v.xscale;
    v.ymin = cy - pixelHeight / 2.0 / v.yscale;
    v.ymax = cy + pixelHeight / 2.0 / v.yscale;
    v.xcentre = cx;
    v.ycentre = cy;
}

// Round half to even into 32 bits; anything else is clamped and flagged.
int32_t ToPixel(double v, bool &overflow) {
    constexpr double lo = std::numeric_limits<int32_t>::min();
    constexpr double hi = std::numeric_limits<int32_t>::max();
    const double r = std::nearbyint(v); // the default rounding mode is to nearest, ties to even
    if (std::isnan(r)) {
        overflow = true;
        return 0;
    }
    // The flag is set but not cleared here, so one variable can collect the overflow of both
    // coordinates; the caller starts it at false.
    if (r < lo || r > hi) {
        overflow = true;
        return r < lo ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
    }
    return static_cast<int32_t>(r);
}

} // namespace

TView FitView(int areaWidth, int areaHeight, double xmin, double xmax, double ymin, double ymax, int borderX,
              int borderY) {
    // The whole box inside the border: the smaller of the two fitting
    // scales, each side taken on its own axis of the area. A box narrower
    // than kMinPlanBox is fitted as if it were that wide, so a straight or a
    // one-point plan gets a scale that can be drawn.
    const double w = std::max(1.0, areaWidth - 2.0 * borderX);
    // The floor of one pixel keeps the scale positive when the borders use up the whole area.
    const double h = std::max(1.0, areaHeight - 2.0 * borderY);
    double cx = (xmin + xmax) / 2.0, cy = (ymin + ymax) / 2.0;
    double bw = xmax - xmin, bh = ymax - ymin;
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(bw) || !std::isfinite(bh))
        cx = cy = bw = bh = 0.0; // no usable box: the origin
    bw = std::max(bw, kMinPlanBox);
    bh = std::max(bh, kMinPlanBox);
    TView v;
    v.xscale = v.yscale = std::min(w / bw, h / bh);
    // The full area goes in here, not w and h, so the bounds include the border strips.
    SetBoundsAbout(v, cx, cy, areaWidth, areaHeight);
    return v;
}

TView ViewAt(double cx, double cy, double scale, int areaWidth, int areaHeight) {
    TView v;
    v.xscale = v.yscale = scale;
    SetBoundsAbout(v, cx, cy, areaWidth, areaHeight);
    return v;
}

ScreenPoint ViewRealToScreen(const TView &view, const Point3D &world, dxf::pMatrix transformation,
                             double &pixelsPerUnit, bool &overflow) {
    const Point3D q = transformation != nullptr ? dxf::TransformPoint(*transformation, world) : world;
    pixelsPerUnit = view.xscale;
    return {ToPixel((q.x - view.xmin) * view.xscale, overflow),
            ToPixel((view.ymax - q.y) * view.yscale, overflow)};
}

Point2D ViewScreenToReal(const TView &view, ScreenPoint screen) {
    return {screen.x / view.xscale + view.xmin, view.ymax - screen.y / view.yscale};
}

TView ScaledView(const TView &view, double factor) {
    TView v = view;
    // Taken from the old box and scale, because the new box must cover the same pixels. With
    // factor 2, a box 80 wide at scale 10 becomes 160 wide at scale 5.
    const double pixelWidth = (view.xmax - view.xmin) * view.xscale;
    const double pixelHeight = (view.ymax - view.ymin) * view.yscale;
    v.xscale = view.xscale / factor;
    v.yscale = view.yscale / factor;
    SetBoundsAbout(v, (view.xmin + view.xmax) / 2.0, (view.ymin + view.ymax) / 2.0, pixelWidth, pixelHeight);
    return v;
}

TView ScaledViewAbout(const TView &view, double factor, ScreenPoint anchor) {
    const Point2D a = ViewScreenToReal(view, anchor);
    const double pixelWidth = (view.xmax - view.xmin) * view.xscale;
    const double pixelHeight = (view.ymax - view.ymin) * view.yscale;
    TView v = view;
    v.xscale = view.xscale / factor;
    v.yscale = view.yscale / factor;
    // Places the edge so that a.x stays under the anchor. With xmin = 0, scale 10, anchor.x = 200
    // and factor 2, a.x is 20, the new scale 5 and xmin = 20 - 40 = -20.
    v.xmin = a.x - anchor.x / v.xscale;
    v.xmax = v.xmin + pixelWidth / v.xscale;
    v.ymax = a.y + anchor.y / v.yscale;
    v.ymin = v.ymax - pixelHeight / v.yscale;
    v.xcentre = (v.xmin + v.xmax) / 2.0;
    v.ycentre = (v.ymin + v.ymax) / 2.0;
    return v;
}

TView PannedView(const TView &view, ScreenPoint from, ScreenPoint to) {
    const Point2D a = ViewScreenToReal(view, from);
    const Point2D b = ViewScreenToReal(view, to);
    TView v = view;
    // The box moves against the drag: 50 pixels to the right at scale 10 lower both x edges by 5,
    // so the drawing follows the pointer.
    v.xmin -= b.x - a.x;
    v.xmax -= b.x - a.x;
    v.ymin -= b.y - a.y;
    v.ymax -= b.y - a.y;
    v.xcentre = (v.xmin + v.xmax) / 2.0;
    v.ycentre = (v.ymin + v.ymax) / 2.0;
    return v;
}

TView RecentredView(const TView &view, ScreenPoint screen) {
    const Point2D c = ViewScreenToReal(view, screen);
    const double halfWidth = (view.xmax - view.xmin) / 2.0;
    const double halfHeight = (view.ymax - view.ymin) / 2.0;
    TView v = view;
    v.xmin = c.x - halfWidth;
    v.xmax = c.x + halfWidth;
    v.ymin = c.y - halfHeight;
    v.ymax = c.y + halfHeight;
    v.xcentre = c.x;
    v.ycentre = c.y;
    return v;
}

std::string ThreeDigitText(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3g", v);
    std::string s(buf);
    const std::size_t e = s.find('e');
    if (e == std::string::npos)
        return s;
    // Reading the exponent as a number drops its plus sign and leading zeros: 1250 prints as
    // 1.25e+03 and becomes 1.25E3.
    const int exponent = std::atoi(s.c_str() + e + 1);
    return s.substr(0, e) + "E" + std::to_string(exponent);
}

std::string RatioText(const TView &view, const TView &home) {
    const double r = view.xscale / home.xscale;
    if (r < 0.999)
        return "1 : " + ThreeDigitText(home.xscale / view.xscale);
    return ThreeDigitText(r) + " : 1";
}

namespace {

// Millimetres while the figure is one a plan can hold; beyond that the
// figure in powers of ten, so the read-out keeps its width at any zoom.
std::string CoordinateFigure(double v) {
    if (std::fabs(v) < 1e12)
        return dxf::FixedText(v, 3);
    return ThreeDigitText(v);
}

} // namespace

std::string CoordinateText(Point2D world) {
    return "X= " + CoordinateFigure(world.x) + "   Y= " + CoordinateFigure(world.y);
}

namespace {

// Scroll-bar figures are ints; a view far wider than home, or a degenerate
// home view, must not overflow them.
int ClampedRound(double v) {
    // NaN fails both comparisons below and must not reach the cast. It arises in ScrollFigures as
    // 0 / 0 when the home view has no width.
    if (std::isnan(v))
        return 0;
    if (v > 1e9)
        return 1000000000;
    if (v < -1e9)
        return -1000000000;
    return static_cast<int>(std::nearbyint(v));
}

} // namespace

TScrollFigures ScrollFigures(const TView &view, const TView &home) {
    const double homeWidth = home.xmax - home.xmin;
    const double homeHeight = home.ymax - home.ymin;
    TScrollFigures f;
    f.hLargeChange = ClampedRound((view.xmax - view.xmin) * 1000.0 / homeWidth);
    f.hPosition = ClampedRound((view.xcentre - home.xmin) / homeWidth * 1000.0);
    f.vLargeChange = ClampedRound((view.ymax - view.ymin) * 1000.0 / homeHeight);
    // World y grows upwards but the bar counts downwards: a centre at three quarters of the home
    // height gives 1000 - 750 = 250.
    f.vPosition = 1000 - ClampedRound((view.ycentre - home.ymin) / homeHeight * 1000.0);
    return f;
}

// A step counts as a large change by its size alone, in either direction. With a home width of
// 1200 and delta = largeChange = 500, the move is 600 - 50 = 550.
double HorizontalScrollMove(const TView &home, int delta, int largeChange) {
    if (std::abs(delta) != largeChange)
        return delta;
    const double g = (home.xmax - home.xmin) * delta / 1000.0;
    return std::nearbyint(g - g / 12.0);
}

double VerticalScrollMove(const TView &home, int delta, int largeChange) {
    if (std::abs(delta) != largeChange)
        return -delta;
    const double g = (home.ymax - home.ymin) * delta / -1000.0;
    return std::nearbyint(g - g / 12.0);
}

} // namespace tess::plot
