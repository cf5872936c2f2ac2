// What the plot window and its picture draw over the drawing, in screen
// pixels whatever the zoom: the station names, upright beside their symbols
// on the side away from the legs, and the map's furniture (grid ticks with
// their coordinates, a scale bar, a north arrow). The drawing itself, and
// so the DXF saved from it, keeps its own world-sized texts.
#pragma once

#include "core/TraverseModel.h"
#include "dxf/DxfDrawing.h"
#include "plot/ZoomView.h"

#include <QFont>
#include <QMargins>
#include <QRectF>
#include <QSize>

#include <string>
#include <vector>

class QPainter;

namespace tess::plot {

// A station's name as the overlay shows it.
struct TStationLabel {
    std::string name;
    dxf::Point2D station;                 // world
    std::vector<dxf::Point2D> neighbours; // far ends of the legs that meet here, world
    bool control = false;
    double symbolRadius = 0.0; // world units the symbol reaches from the station
    QSizeF size;               // the text's box, pixels
};

// The eight places round a station a label may take, counter-clockwise from
// east; each is the slot's direction from the station.
enum TLabelSlot { lsEast, lsNorthEast, lsNorth, lsNorthWest, lsWest, lsSouthWest, lsSouth, lsSouthEast };

struct TPlacedLabel {
    QRectF box; // screen pixels
    TLabelSlot slot = lsNorthEast;
};

// A run of the drawing's own texts that the overlay replaces on screen: the
// station names (the trailing texts of the label layer) and the note of the
// error ellipses.
struct TReplacedTexts {
    const dxf::Entity_List *list = nullptr;
    std::size_t first = 0, count = 0;
};

class TPlotOverlay {
public:
    // The names of list's stations as the drawing built from list shows them
    // (one per symbol), measured at display scale ratio (1 for a picture).
    TPlotOverlay(const TCalcList &list, const dxf::DXF_Object &drawing, double ratio);

    const std::vector<TStationLabel> &Labels() const { return FLabels; }
    const std::vector<TReplacedTexts> &Replaced() const { return FReplaced; }
    // The drawing's note on its error ellipses ("Error ellipses x 500"),
    // written beside the scale bar; empty without one.
    const std::string &EllipseNote() const { return FEllipseNote; }
    double Ratio() const { return FRatio; }
    // Pixel height of the names' font; the same at every zoom.
    int LabelPixels() const;
    QFont LabelFont(bool control) const;
    QFont FurnitureFont() const;
    // The bands kept free of the traverse in the opening view: the tick
    // labels at the top and left, the scale bar and north arrow at the
    // bottom.
    QMargins Margins() const;

private:
    double FRatio;
    std::vector<TStationLabel> FLabels;
    std::vector<TReplacedTexts> FReplaced;
    std::string FEllipseNote;
};

// Each label's box at view (in Labels() order): of the eight slots, the one
// whose box, seen from the station, lies farthest in angle from every leg;
// among equally free slots the first of NE, NW, SE, SW, N, E, S, W. A label
// whose station is not finite gets an empty box.
std::vector<TPlacedLabel> PlaceLabels(const TPlotOverlay &overlay, const TView &view);

// The opening view of the plot on an area of size pixels: the largest scale
// at which the drawing's extents and every label's box fit inside the
// margins, centred there. When the labels cannot fit at any scale, the
// extents alone are fitted.
TView FitPlotView(const TPlotOverlay &overlay, const dxf::DXF_Object &drawing, QSize size);

// The scale bar of a view: a round length (1, 2 or 5 x 10^n m) at most
// 150 pixels (scaled) and three tenths of the area wide, its bar's box and
// its caption ("200 m", "0.5 m", "2 km"). lengthM is 0 when the view has no
// usable scale.
struct TScaleBar {
    double lengthM = 0.0;
    QRectF bar;
    std::string text;
};
TScaleBar ScaleBarOf(const TView &view, QSize size, double ratio);

// The north arrow's box at the bottom right of the area.
QRectF NorthArrowBox(QSize size, double ratio);

// The grid interval in metres (1, 2 or 5 x 10^n) whose ticks lie at least
// 100 pixels (scaled) apart and leave room for their coordinates; 0 when
// the view has no usable scale.
double GridInterval(const TView &view, double ratio);

// "E 671400", "N 1521200.5": a tick's coordinate with the decimals the
// interval needs.
std::string TickText(char axis, double value, double interval);

// Paints the names, then the grid ticks, the scale bar with the ellipses'
// note and the north arrow, on an area of size pixels.
void PaintOverlay(QPainter &painter, const TPlotOverlay &overlay, const TView &view, QSize size);

} // namespace tess::plot
