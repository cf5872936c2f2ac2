// The drawing surface of the DXF model on a QPainter, and the painting of a
// whole drawing through a view.
#pragma once

#include "dxf/DxfCanvas.h"
#include "dxf/DxfDrawing.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPen>

class QPainter;

namespace tess::plot {

struct TView;
struct TReplacedTexts;
class TPlotOverlay;

// A DXF colour value (red in the low byte) as a QColor, and back.
QColor ToQColor(dxf::Colour colour);

// The canvas on an active painter. Lines are aliased, one pixel wide by
// default, as the drawing's symbols are designed for; the brush is left as
// the caller set it.
class TQtDxfCanvas : public dxf::DxfCanvas {
public:
    explicit TQtDxfCanvas(QPainter &painter);

    // The family of the texts; pixel height and orientation come from the
    // entities.
    void SetFontFamily(const QString &family, QFont::StyleHint hint);

    dxf::Colour PenColour() const override { return FPenColour; }
    void SetPenColour(dxf::Colour colour) override;
    void SetPenWidth(int pixels) override;
    void Line(dxf::ScreenPoint from, dxf::ScreenPoint to) override;
    void Polyline(const std::vector<dxf::ScreenPoint> &points) override;
    void Polygon(const std::vector<dxf::ScreenPoint> &points) override;
    void Arc(dxf::ScreenPoint corner1, dxf::ScreenPoint corner2, dxf::ScreenPoint start,
             dxf::ScreenPoint end) override;
    void AngleArc(dxf::ScreenPoint centre, int radius, double startDeg, double sweepDeg) override;
    void SetPixel(dxf::ScreenPoint p, dxf::Colour colour) override;

    int FontHeight() const override { return FFontHeight; }
    void SetFontHeight(int pixels) override;
    dxf::Colour FontColour() const override { return FFontColour; }
    void SetFontColour(dxf::Colour colour) override { FFontColour = colour; }
    void SetFontOrientation(int tenthsDeg) override { FOrientationTenths = tenthsDeg; }
    void TextOut(dxf::ScreenPoint topLeft, const std::string &text) override;
    dxf::ScreenPoint TextExtent(const std::string &text) override;

private:
    void ApplyPen();

    QPainter &FPainter;
    QPen FPen;
    dxf::Colour FPenColour = 0;
    QFont FFont;
    int FFontHeight = 0;
    dxf::Colour FFontColour = 0;
    int FOrientationTenths = 0;
};

// Paints every entity list of the drawing in outline order (layer order,
// then list order; block definitions too, at their own place) with a black
// pen one pixel wide, no brush and the plot's serif font.
// Lines are clipped to the view's world box (widened by its own size on
// every side) before they are mapped. False when the drawing's blocks nest
// so deeply or so often that not every insert could be drawn. The texts
// replaced names, when given, are left out (the overlay draws them).
bool PaintDrawing(QPainter &painter, dxf::DXF_Object &drawing, const dxf::Real_to_screen &map,
                  const TView &view, const std::vector<TReplacedTexts> *replaced = nullptr);

// Said once when PaintDrawing could not draw every insert.
inline constexpr const char *kInsertsLeftOutText =
    "The base drawing nests its blocks too deeply or too often: part of it is not drawn.";

// The border in pixels kept round the traverse in the initial view.
inline constexpr int kViewBorder = 20;

// The drawing at the view on a white image of size pixels. overflow, when
// given, tells whether a point fell outside the 32-bit screen range.
// complete, when given, tells whether every insert was drawn.
QImage RenderDrawing(dxf::DXF_Object &drawing, const TView &view, QSize size, bool *overflow = nullptr,
                     bool *complete = nullptr);

// The plot as the window shows it: the drawing without the names overlay
// replaces, then the overlay (names, grid ticks, scale bar, north arrow).
QImage RenderPlot(dxf::DXF_Object &drawing, const TPlotOverlay &overlay, const TView &view, QSize size,
                  bool *overflow = nullptr, bool *complete = nullptr);

// The initial view of a plot drawing on an area of size pixels: its extents
// with kViewBorder round them.
TView InitialPlotView(const dxf::DXF_Object &drawing, QSize size);

} // namespace tess::plot
