// The small drawing surface the entities draw on. The plot window implements
// it on its toolkit; tests implement it with recorders.
#pragma once

#include "dxf/DxfGeometry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tess::dxf {

// Display colour: red in the low byte, green in the second, blue in the third.
using Colour = uint32_t;

// The most block inserts one drawing pass draws, and how deep they nest: a
// drawing whose blocks insert each other several times over grows
// exponentially, and without a bound one repaint would never finish.
inline constexpr int64_t kMaxInsertDraws = 100000;
inline constexpr int kMaxInsertDepth = 32;

class DxfCanvas {
public:
    virtual ~DxfCanvas() = default;

    // The inserts this canvas may still draw, the current nesting, and
    // whether some were left out.
    int64_t InsertsLeft = kMaxInsertDraws;
    int InsertDepth = 0;
    bool InsertsLeftOut = false;

    // The world box lines are clipped to before they are mapped to pixels,
    // so a point far off the area never reaches the screen's integer range.
    bool HasClip = false;
    double ClipMinX = 0.0, ClipMinY = 0.0, ClipMaxX = 0.0, ClipMaxY = 0.0;
    void SetClip(double minX, double minY, double maxX, double maxY) {
        HasClip = true;
        ClipMinX = minX, ClipMinY = minY, ClipMaxX = maxX, ClipMaxY = maxY;
    }

    virtual Colour PenColour() const = 0;
    virtual void SetPenColour(Colour colour) = 0;
    virtual void SetPenWidth(int pixels) = 0;
    virtual void Line(ScreenPoint from, ScreenPoint to) = 0;
    virtual void Polyline(const std::vector<ScreenPoint> &points) = 0;
    // Outline filled by the even-odd rule with the current brush.
    virtual void Polygon(const std::vector<ScreenPoint> &points) = 0;
    // Counter-clockwise arc of the ellipse bounded by corner1 and corner2,
    // from the ray towards start to the ray towards end.
    virtual void Arc(ScreenPoint corner1, ScreenPoint corner2, ScreenPoint start, ScreenPoint end) = 0;
    // Arc of radius pixels round centre: startDeg counter-clockwise from +x,
    // sweeping sweepDeg.
    virtual void AngleArc(ScreenPoint centre, int radius, double startDeg, double sweepDeg) = 0;
    virtual void SetPixel(ScreenPoint p, Colour colour) = 0;

    virtual int FontHeight() const = 0;
    virtual void SetFontHeight(int pixels) = 0;
    virtual Colour FontColour() const = 0;
    virtual void SetFontColour(Colour colour) = 0;
    // Counter-clockwise, in tenths of a degree.
    virtual void SetFontOrientation(int tenthsDeg) = 0;
    virtual void TextOut(ScreenPoint topLeft, const std::string &text) = 0;
    // Width and height in pixels of text in the current font.
    virtual ScreenPoint TextExtent(const std::string &text) = 0;
};

} // namespace tess::dxf
