/*
 * Lays out and paints what must keep a readable pixel size over the plan at any zoom: station
 * names, coordinate ticks, the scale bar, the ellipse note and the north arrow. The constructor
 * reads the calculation list once into labels with their legs, and records which texts of the
 * drawing the overlay stands in for. FitPlotView then searches for a scale by trial placements
 * with PlaceLabels, and PaintOverlay places the names again for the view it is given. Placed boxes
 * and labels are matched by index, so both must keep the same order.
 */
#include "plot/PlotOverlay.h"

#include "dxf/PlotDrawing.h"
#include "plot/QtDxfCanvas.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <numbers>
#include <utility>

namespace tess::plot {

using dxf::Point2D;

namespace {

// Sizes marked "at 96 dpi" are multiplied by the display ratio before use; the symbol reaches are
// in block units and follow the plan's scale instead.
constexpr int kLabelPixels = 12;     // at 96 dpi
constexpr int kFurniturePixels = 11; // at 96 dpi
constexpr double kLabelPad = 1.0;    // pixels each side of a name, at 96 dpi
constexpr double kSymbolGap = 3.0;   // pixels between a symbol and its name, at 96 dpi
// How far the base drawing's symbols reach from their insertion point, in
// block units (the BM's cross arms; the TBM's triangle reaches 1.4).
constexpr double kControlSymbolReach = 2.0;
constexpr double kStationSymbolReach = 1.4;
constexpr double kMinTickSpacing = 100.0; // pixels at 96 dpi
constexpr double kLongestScaleBar = 150.0; // pixels at 96 dpi

const QColor kControlColour(0, 0, 255);
const QColor kStationColour(128, 0, 128);

bool Finite(Point2D p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Plan to pixels, with northing flipped because rows grow downwards. With xmin 100 and xscale 2,
// an easting of 150 lands at x = 100. Points outside the view give pixels outside the widget.
QPointF ToScreen(const TView &view, Point2D p) {
    return {(p.x - view.xmin) * view.xscale, (view.ymax - p.y) * view.yscale};
}

// Counter-clockwise from east as seen on the screen (y grows downwards).
double ScreenAngle(QPointF from, QPointF to) {
    return std::atan2(-(to.y() - from.y()), to.x() - from.x());
}

// Brings an angle into (-pi, pi], so 3.5 becomes about -2.78. It moves one turn per step, which
// suits the differences of atan2 results passed here.
double Wrapped(double a) {
    while (a > std::numbers::pi)
        a -= 2.0 * std::numbers::pi;
    while (a <= -std::numbers::pi)
        a += 2.0 * std::numbers::pi;
    return a;
}

// The box of a name in one of eight slots round c. On the four sides the facing edge is gap pixels
// away; on the diagonals the nearest corner is, since d is gap / sqrt 2 (gap 10 gives 7.07 each
// way).
QRectF SlotBox(TLabelSlot slot, QPointF c, double gap, QSizeF size) {
    const double d = gap * std::numbers::sqrt2 / 2.0, w = size.width(), h = size.height();
    switch (slot) {
    case lsEast:
        return {c.x() + gap, c.y() - h / 2.0, w, h};
    case lsNorthEast:
        return {c.x() + d, c.y() - d - h, w, h};
    case lsNorth:
        return {c.x() - w / 2.0, c.y() - gap - h, w, h};
    case lsNorthWest:
        return {c.x() - d - w, c.y() - d - h, w, h};
    case lsWest:
        return {c.x() - gap - w, c.y() - h / 2.0, w, h};
    case lsSouthWest:
        return {c.x() - d - w, c.y() + d, w, h};
    case lsSouth:
        return {c.x() - w / 2.0, c.y() + gap, w, h};
    case lsSouthEast:
        return {c.x() + d, c.y() + d, w, h};
    }
    // Reached only for a value outside the enum; an empty box is neither painted nor counted in
    // the fit.
    return {};
}

// Radians between the leg directions and the box as seen from c: the
// smallest over the legs of the angle from the leg to the nearer edge of
// the box's angular span, negative for a leg that runs into the box.
double Clearance(const QRectF &box, QPointF c, const std::vector<double> &legs) {
    // Angles are taken relative to the box's middle, so the span does not break where atan2 jumps
    // from pi to -pi. The box lies clear of c, so its span is under half a turn and the corners'
    // extremes bound it.
    const double mid = ScreenAngle(c, box.center());
    double lo = 0.0, hi = 0.0;
    for (const QPointF corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()}) {
        const double a = Wrapped(ScreenAngle(c, corner) - mid);
        lo = std::min(lo, a);
        hi = std::max(hi, a);
    }
    // Without legs the result stays infinite for every slot, so no slot beats another and the
    // first preference is kept.
    double clearance = std::numeric_limits<double>::infinity();
    for (const double leg : legs) {
        const double a = Wrapped(leg - mid);
        // Inside the span the value is minus the way out to the nearer edge, so a leg through the
        // middle of a name counts as worse than one grazing it. With a span of -0.4 to 0.4, a leg
        // at 0.1 gives -0.3 and one at 1.0 gives 0.6.
        const double c1 = a >= lo && a <= hi ? -std::min(a - lo, hi - a)
                                             : std::min(std::fabs(Wrapped(a - lo)), std::fabs(Wrapped(a - hi)));
        clearance = std::min(clearance, c1);
    }
    return clearance;
}

// The order decides between slots of equal clearance: diagonals first, north-east before all.
constexpr TLabelSlot kPreference[] = {lsNorthEast, lsNorthWest, lsSouthEast, lsSouthWest,
                                      lsNorth,     lsEast,      lsSouth,     lsWest};

// 1, 2 or 5 x 10^n: the least at or above v (up), or the greatest at or
// below it; v finite and positive.
double RoundLength(double v, bool up) {
    // For 370 the decade is 100 and m is 3.7, so rounding up gives 500 and rounding down 200.
    const double decade = std::pow(10.0, std::floor(std::log10(v)));
    const double m = v / decade;
    // Absorbs the rounding of log10 and pow, so that a value already round is not pushed to the
    // next step.
    constexpr double tolerance = 1e-9;
    if (up) {
        for (const double c : {1.0, 2.0, 5.0})
            if (m <= c * (1.0 + tolerance))
                return c * decade;
        return 10.0 * decade;
    }
    for (const double c : {5.0, 2.0})
        if (m >= c * (1.0 - tolerance))
            return c * decade;
    return m >= 1.0 - tolerance ? decade : decade / 10.0;
}

// Decimals that show a multiple of a round length exactly.
int DecimalsOf(double length) {
    // 0.5 needs ceil(0.301) = 1 decimal and 0.02 needs ceil(1.699) = 2. The small subtraction
    // keeps 0.01 at 2 if its logarithm comes out a hair too large.
    return length >= 1.0 ? 0 : static_cast<int>(std::ceil(-std::log10(length) - 1e-9));
}

std::string Fixed(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

QString Q(const std::string &s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

double Scaled(double pixels, double ratio) {
    return std::round(pixels * ratio);
}

// The scale bar and the grid divide by xscale, so they and the painting give up on a view that
// fails this.
bool UsableScale(const TView &view) {
    return std::isfinite(view.xscale) && view.xscale > 0.0 && std::isfinite(view.xmin) &&
           std::isfinite(view.xmax) && std::isfinite(view.ymin) && std::isfinite(view.ymax);
}

} // namespace

// A ratio that is not positive and finite counts as 1. FRatio is set before the body runs because
// the fonts measured there take their size from it.
TPlotOverlay::TPlotOverlay(const TCalcList &list, const dxf::DXF_Object &drawing, double ratio)
    : FRatio(ratio > 0.0 && std::isfinite(ratio) ? ratio : 1.0) {
    // The legs as the drawing draws them, gathered at both ends; a station
    // met twice (a loop's closing station) gathers the legs of both visits.
    std::map<std::pair<double, double>, std::vector<Point2D>> ends;
    const int count = list.Count();
    // A leg is three entries in a row: station, link, station. Any other start, such as one on a
    // link, is passed over by the test, as is a leg with an end that has no coordinates.
    for (int i = 0; i + 2 < count; ++i) {
        const TCalcStation *s = list.StationAt(i);
        const TCalcStation *next = list.StationAt(i + 2);
        if (s == nullptr || !s->HasCoor || list.LinkAt(i + 1) == nullptr || next == nullptr || !next->HasCoor)
            continue;
        // The key is the exact pair of coordinates, so visits are merged only when they agree to
        // the last bit. Each leg is entered at both ends because the name at either end has to
        // avoid it.
        ends[{s->Easting, s->Northing}].push_back({next->Easting, next->Northing});
        ends[{next->Easting, next->Northing}].push_back({s->Easting, s->Northing});
    }
    // The stations that get a symbol and a name in the drawing, by the same
    // rule and in the same order: a loop's closing control stations, met
    // again at the end, get none.
    std::string firstName, closingName;
    // Control names are bold and therefore wider, so each kind needs its own metrics.
    const QFontMetricsF control(LabelFont(true)), station(LabelFont(false));
    const double pad = kLabelPad * FRatio;
    for (int j = 0; j < count; ++j) {
        const TCalcStation *s = list.StationAt(j);
        if (s == nullptr)
            continue;
        if (j == 0)
            firstName = s->Name;
        // The third entry from the end is the station before the last link. closingName is filled
        // only here, so in a list of nine entries with station A at 0 and 6, fixed stations at 6
        // and 8 are skipped while the earlier ones keep their labels.
        if (j == count - 3)
            closingName = s->Name;
        if (!s->HasCoor || (s->HasFixedCoor && firstName == closingName))
            continue;
        TStationLabel label;
        label.name = s->Name;
        label.station = {s->Easting, s->Northing};
        label.control = s->HasFixedCoor;
        // In plan units; it becomes pixels when multiplied by the view's scale.
        label.symbolRadius = (label.control ? kControlSymbolReach : kStationSymbolReach) * dxf::kSymbolScale;
        if (const auto it = ends.find({s->Easting, s->Northing}); it != ends.end())
            label.neighbours = it->second;
        const QFontMetricsF &metrics = label.control ? control : station;
        // Already in device pixels and independent of the zoom, so measuring once here is enough.
        label.size = QSizeF(metrics.horizontalAdvance(Q(label.name)) + 2.0 * pad,
                            metrics.ascent() + metrics.descent());
        FLabels.push_back(std::move(label));
    }
    // The note the drawing added last to its ellipse layer is written at a
    // readable size instead.
    const auto textsOf = [&drawing](const char *layerName) -> const dxf::Entity_List * {
        // A missing layer or list gives null, and the text concerned is then left as it is in the
        // drawing.
        const dxf::DXF_Layer *layer = drawing.find_layer(layerName);
        return layer != nullptr ? layer->find_list("Text_") : nullptr;
    };
    if (const dxf::Entity_List *notes = textsOf(dxf::kEllipseLayer); notes != nullptr && !notes->entities.empty()) {
        const auto *note = dynamic_cast<const dxf::Text_ *>(notes->entities.back().get());
        // Only the layer's last text is looked at, and it must begin with these words, so another
        // text in that place is not taken for the note.
        if (note != nullptr && note->textstr.rfind("Error ellipses", 0) == 0) {
            FEllipseNote = note->textstr;
            // The entry gives the list, the first index and the number of texts. It points into
            // the drawing, so it holds only while the drawing lives and the list keeps its order.
            FReplaced.push_back({notes, notes->entities.size() - 1, 1});
        }
    }
    // The names the drawing added last to its label layer, if they are
    // these, are drawn by the overlay instead.
    const dxf::Entity_List *texts = textsOf(dxf::kLabelLayer);
    if (texts == nullptr || texts->entities.size() < FLabels.size())
        return;
    // With 12 texts and 5 labels, first is 7 and texts 7 to 11 are compared with the labels in
    // turn.
    const std::size_t first = texts->entities.size() - FLabels.size();
    for (std::size_t i = 0; i < FLabels.size(); ++i) {
        const auto *text = dynamic_cast<const dxf::Text_ *>(texts->entities[first + i].get());
        // All or nothing: one name that differs leaves before the range is recorded, so no text of
        // this layer is marked as replaced. This relies on the constructor applying the drawing's
        // own rule and order.
        if (text == nullptr || text->textstr != FLabels[i].name)
            return;
    }
    FReplaced.push_back({texts, first, FLabels.size()});
}

int TPlotOverlay::LabelPixels() const {
    return static_cast<int>(Scaled(kLabelPixels, FRatio));
}

QFont TPlotOverlay::LabelFont(bool control) const {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    // A pixel size, not a point size: the ratio is already in LabelPixels, and points would bring
    // the device's dpi in a second time.
    font.setPixelSize(LabelPixels());
    font.setBold(control);
    return font;
}

QFont TPlotOverlay::FurnitureFont() const {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(static_cast<int>(Scaled(kFurniturePixels, FRatio)));
    return font;
}

QMargins TPlotOverlay::Margins() const {
    // The bottom margin is deeper because the scale bar and north arrow stand there; at ratio 1
    // the arrow takes 34 + 6 = 40 of its 44 pixels.
    const int side = static_cast<int>(Scaled(kViewBorder, FRatio));
    return {side, side, side, static_cast<int>(Scaled(44, FRatio))};
}

// Tries the eight slots for each name and keeps the one farthest in angle from the station's own
// legs. Names are placed one by one, without regard to each other.
std::vector<TPlacedLabel> PlaceLabels(const TPlotOverlay &overlay, const TView &view) {
    std::vector<TPlacedLabel> placed;
    placed.reserve(overlay.Labels().size());
    const double pad = kSymbolGap * overlay.Ratio();
    std::vector<double> legs;
    for (const TStationLabel &label : overlay.Labels()) {
        if (!Finite(label.station)) {
            // The empty entry keeps the result in step with Labels(), which PaintOverlay indexes
            // alongside it.
            placed.push_back({});
            continue;
        }
        const QPointF c = ToScreen(view, label.station);
        legs.clear();
        for (const Point2D &n : label.neighbours) {
            const QPointF e = ToScreen(view, n);
            // A neighbour on the same screen point has no direction and would otherwise count as a
            // leg running east.
            if (Finite(n) && (e.x() != c.x() || e.y() != c.y()))
                legs.push_back(ScreenAngle(c, e));
        }
        // The symbol grows with the zoom but the space beside it does not: radius 2 at 4 pixels
        // per unit with a pad of 3 gives 11.
        const double gap = label.symbolRadius * view.xscale + pad;
        TPlacedLabel best{SlotBox(kPreference[0], c, gap, label.size), kPreference[0]};
        double bestClearance = Clearance(best.box, c, legs);
        for (const TLabelSlot slot : kPreference) {
            const QRectF box = SlotBox(slot, c, gap, label.size);
            const double clearance = Clearance(box, c, legs);
            // A slot must be better by more than rounding noise, so equal slots fall to the
            // earlier preference and names do not flicker between them.
            if (clearance > bestClearance + 1e-9) {
                best = {box, slot};
                bestClearance = clearance;
            }
        }
        placed.push_back(best);
    }
    return placed;
}

// Finds the largest scale, to within the search, at which extents, symbols and names fit inside
// the margins. Names keep their pixel size and may change slot with the scale, so the scale is
// searched for, not computed directly.
TView FitPlotView(const TPlotOverlay &overlay, const dxf::DXF_Object &drawing, QSize size) {
    const QMargins m = overlay.Margins();
    const dxf::Point3D lo = drawing.get_min_extent(), hi = drawing.get_max_extent();
    // The fallback fits the extents alone, with the mean of the opposite margins as the border on
    // each axis.
    const auto plain = [&] {
        return FitView(size.width(), size.height(), lo.x, hi.x, lo.y, hi.y, (m.left() + m.right()) / 2,
                       (m.top() + m.bottom()) / 2);
    };
    if (!std::isfinite(lo.x) || !std::isfinite(lo.y) || !std::isfinite(hi.x) || !std::isfinite(hi.y))
        return plain();
    const double w = std::max(1, size.width() - m.left() - m.right());
    const double h = std::max(1, size.height() - m.top() - m.bottom());
    const double cx = (lo.x + hi.x) / 2.0, cy = (lo.y + hi.y) / 2.0;
    // The scale at which the extents alone fill the area, and so an upper limit for the search. A
    // plan of 200 x 100 in 800 x 600 pixels gives min(4, 6) = 4. kMinPlanBox keeps a flat or
    // single-point plan from dividing by zero.
    const double widest = std::min(w / std::max(hi.x - lo.x, kMinPlanBox), h / std::max(hi.y - lo.y, kMinPlanBox));
    // What the view at scale s shows of the plot: the extents, each symbol
    // and each name.
    const auto content = [&](double s) {
        const TView view = ViewAt(cx, cy, s, size.width(), size.height());
        // The corners are north-west and south-east, which the flipped y turns into top left and
        // bottom right, giving a box of positive height.
        QRectF box = QRectF(ToScreen(view, {lo.x, hi.y}), ToScreen(view, {hi.x, lo.y}));
        for (const TStationLabel &label : overlay.Labels()) {
            if (!Finite(label.station))
                continue;
            const QPointF c = ToScreen(view, label.station);
            const double r = label.symbolRadius * s;
            box |= QRectF(c.x() - r, c.y() - r, 2.0 * r, 2.0 * r);
        }
        for (const TPlacedLabel &p : PlaceLabels(overlay, view))
            if (!p.box.isEmpty())
                box |= p.box;
        return box;
    };
    // Only the size is compared; the position is put right by the centring at the end.
    const auto fits = [&](double s) {
        const QRectF box = content(s);
        return box.width() <= w + 1e-9 && box.height() <= h + 1e-9;
    };
    double s = widest;
    if (!fits(s)) {
        double low = widest * 1e-12, high = widest;
        if (!fits(low))
            return plain(); // the names alone are wider than the area
        // low is a scale that fits and high one that does not, throughout. Sixty halvings bring
        // them practically together, and taking low ensures the result was itself tested.
        for (int i = 0; i < 60; ++i) {
            const double mid = (low + high) / 2.0;
            (fits(mid) ? low : high) = mid;
        }
        s = low;
    }
    // The content centred in the area inside the margins.
    const QRectF box = content(s);
    // To move the content 20 pixels right at scale 4, the view's centre goes 5 units west, hence
    // the minus; y takes a plus because rows grow downwards. A pure shift leaves the legs'
    // directions, and so the chosen slots, unchanged.
    const double dx = m.left() + w / 2.0 - box.center().x();
    const double dy = m.top() + h / 2.0 - box.center().y();
    return ViewAt(cx - dx / s, cy + dy / s, s, size.width(), size.height());
}

TScaleBar ScaleBarOf(const TView &view, QSize size, double ratio) {
    TScaleBar bar;
    if (!UsableScale(view))
        return bar;
    // On a 400 pixel wide view at ratio 1 the limit is min(150, 120) = 120 pixels. At 0.5 pixels
    // per metre that is 240 m, rounded down to 200 m, and the bar is 100 pixels long.
    const double longest = std::min(kLongestScaleBar * ratio, 0.3 * size.width());
    const double metres = longest / view.xscale;
    if (!(metres > 0.0) || !std::isfinite(metres))
        return bar;
    bar.lengthM = RoundLength(metres, false);
    const double height = Scaled(6, ratio);
    bar.bar = QRectF(Scaled(10, ratio), size.height() - Scaled(8, ratio) - height, bar.lengthM * view.xscale,
                     height);
    // From 1000 m on, a round length is a whole number of kilometres, so no decimals are needed.
    bar.text = bar.lengthM >= 1000.0 ? Fixed(bar.lengthM / 1000.0, 0) + " km"
                                     : Fixed(bar.lengthM, DecimalsOf(bar.lengthM)) + " m";
    return bar;
}

QRectF NorthArrowBox(QSize size, double ratio) {
    const double w = Scaled(20, ratio), h = Scaled(34, ratio);
    return {size.width() - Scaled(10, ratio) - w, size.height() - Scaled(6, ratio) - h, w, h};
}

std::string TickText(char axis, double value, double interval) {
    // ceil gives -0.0 for a small negative quotient, and printf would print its sign. The limit is
    // relative to the interval, so a real tick, at least one interval from zero, is untouched.
    if (std::fabs(value) < interval * 1e-6)
        value = 0.0; // no "-0"
    return std::string(1, axis) + " " + Fixed(value, DecimalsOf(interval));
}

// The distance between ticks in plan units, or 0 when the view allows none. At 0.3 pixels per unit
// and ratio 1, 100 pixels are 333 units, rounded up to 500.
double GridInterval(const TView &view, double ratio) {
    if (!UsableScale(view))
        return 0.0;
    const double spacing = kMinTickSpacing * ratio / view.xscale;
    if (!(spacing > 0.0) || !std::isfinite(spacing))
        return 0.0;
    double interval = RoundLength(spacing, true);
    // The same family and pixel size as FurnitureFont; the two must change together or the widths
    // measured here no longer match the figures painted.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(static_cast<int>(Scaled(kFurniturePixels, ratio)));
    const QFontMetricsF metrics(font);
    // Room for the longest coordinate of either axis and a gap.
    for (int i = 0; i < 8; ++i) {
        double widest = 0.0;
        for (const auto &[axis, v] : {std::pair{'E', view.xmin}, std::pair{'E', view.xmax},
                                      std::pair{'N', view.ymin}, std::pair{'N', view.ymax}})
            widest = std::max(widest, metrics.horizontalAdvance(Q(TickText(axis, v, interval))));
        if (interval * view.xscale >= widest + Scaled(16, ratio))
            break;
        // Half as much again, rounded up, is the next round step: 1 to 2, 2 to 5, 5 to 10. A
        // longer interval may also shed decimals, so the texts are measured anew each time.
        interval = RoundLength(interval * 1.5, true);
    }
    return interval;
}

namespace {

// The multiples of interval from lo to hi; none when there would be too many
// to be ticks or the figures lose their last digit.
std::vector<double> Multiples(double lo, double hi, double interval) {
    std::vector<double> values;
    // From 120 to 710 with an interval of 200, k runs from 1 to 3 and gives 200, 400 and 600.
    const double first = std::ceil(lo / interval), last = std::floor(hi / interval);
    // Written as a negation so that NaN is refused too. The 1e15 limit keeps k where adding 1
    // still changes it, without which the loop would not end.
    if (!(last >= first) || last - first > 1000.0 || std::fabs(first) > 1e15 || std::fabs(last) > 1e15)
        return values;
    // Multiplying a whole k avoids the error that adding the interval again and again would build
    // up.
    for (double k = first; k <= last; k += 1.0)
        values.push_back(k * interval);
    return values;
}

// lowest: the lowest row at which a northing is written, above the scale
// bar and the north arrow.
void PaintTicks(QPainter &painter, const TView &view, QSize size, double ratio, const QFont &font,
                double lowest) {
    const double interval = GridInterval(view, ratio);
    if (interval <= 0.0)
        return;
    const QFontMetricsF metrics(font);
    const double tick = Scaled(6, ratio), gap = Scaled(2, ratio), edge = Scaled(4, ratio);
    const double w = size.width(), h = size.height();
    painter.setFont(font);
    // The white ground keeps the figures legible where they cross the plan.
    const auto label = [&](const QRectF &box, const QString &text) {
        painter.fillRect(box, Qt::white);
        painter.drawText(box, Qt::AlignCenter, text);
    };
    for (const double e : Multiples(view.xmin, view.xmax, interval)) {
        const double x = std::round((e - view.xmin) * view.xscale);
        if (x < edge || x > w - edge)
            continue;
        painter.drawLine(QPointF(x, 0), QPointF(x, tick));
        painter.drawLine(QPointF(x, h - 1 - tick), QPointF(x, h - 1));
        const QString text = Q(TickText('E', e, interval));
        const QRectF box(x + gap, 1.0, metrics.horizontalAdvance(text) + 2.0, metrics.height());
        // A figure that would run off the right edge is left out, but its ticks stay.
        if (box.right() <= w - edge)
            label(box, text);
    }
    for (const double n : Multiples(view.ymin, view.ymax, interval)) {
        const double y = std::round((view.ymax - n) * view.yscale);
        if (y < edge || y > h - edge)
            continue;
        painter.drawLine(QPointF(0, y), QPointF(tick, y));
        painter.drawLine(QPointF(w - 1 - tick, y), QPointF(w - 1, y));
        // Along the left edge, read from below as the edge runs.
        const QString text = Q(TickText('N', n, interval));
        const double length = metrics.horizontalAdvance(text) + 2.0;
        // The text runs upwards from the tick: at y = 60 with a gap of 2 and a length of 70 it
        // would end at -12, so it is left out.
        if (y - gap - length < edge || y > lowest)
            continue;
        painter.save();
        // Move first, then turn: the box's width then runs up the screen and its height to the
        // right, away from the edge.
        painter.translate(1.0, y - gap);
        painter.rotate(-90.0);
        label(QRectF(0.0, 0.0, length, metrics.height()), text);
        painter.restore();
    }
}

void PaintEllipseNote(QPainter &painter, const std::string &note, const TScaleBar &bar, QSize size,
                      double ratio, const QFont &font) {
    if (note.empty())
        return;
    const QFontMetricsF metrics(font);
    const QString text = Q(note);
    // Starts to the right of the scale bar, or in the bar's place when there is none.
    const double left = bar.lengthM > 0.0 ? bar.bar.right() + Scaled(16, ratio) : Scaled(10, ratio);
    const QRectF box(left, size.height() - Scaled(8, ratio) - metrics.height(), metrics.horizontalAdvance(text) + 2.0,
                     metrics.height());
    painter.fillRect(box, Qt::white);
    // The red pen must not reach the north arrow, which is painted next.
    painter.save();
    painter.setPen(QColor(255, 0, 0)); // the ellipses' colour
    painter.setFont(font);
    painter.drawText(box, Qt::AlignCenter, text);
    painter.restore();
}

void PaintScaleBar(QPainter &painter, const TScaleBar &bar, double ratio, const QFont &font) {
    if (bar.lengthM <= 0.0)
        return;
    const QFontMetricsF metrics(font);
    const QString text = Q(bar.text);
    const double textWidth = metrics.horizontalAdvance(text);
    const QRectF caption(bar.bar.center().x() - textWidth / 2.0 - 1.0,
                         bar.bar.top() - Scaled(2, ratio) - metrics.height(), textWidth + 2.0, metrics.height());
    const double pad = Scaled(3, ratio);
    // One white ground under bar and caption together, since the caption can be wider than the
    // bar.
    painter.fillRect((bar.bar | caption).adjusted(-pad, -pad, pad, pad), Qt::white);
    QRectF left = bar.bar, right = bar.bar;
    left.setRight(bar.bar.center().x());
    right.setLeft(bar.bar.center().x());
    painter.fillRect(left, Qt::black);
    // Without this, drawRect would fill the right half with whatever brush was set before.
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(right);
    painter.drawRect(left);
    painter.setFont(font);
    painter.drawText(caption, Qt::AlignCenter, text);
}

void PaintNorthArrow(QPainter &painter, const QRectF &box, double ratio, const QFont &font) {
    painter.fillRect(box, Qt::white);
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    const QRectF letter(box.left(), box.top(), box.width(), metrics.height());
    painter.drawText(letter, Qt::AlignCenter, QStringLiteral("N"));
    const double cx = box.center().x(), half = Scaled(6, ratio);
    const QPointF apex(cx, letter.bottom() + Scaled(2, ratio));
    const QPointF left(cx - half, box.bottom() - Scaled(2, ratio));
    const QPointF right(cx + half, left.y());
    // The raised notch gives the arrow its dart shape; the black and white halves share the edge
    // from it to the apex.
    const QPointF notch(cx, left.y() - Scaled(5, ratio));
    // Smoothing is on for the slanting edges only, then off again as PaintOverlay set it.
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::black);
    painter.drawPolygon(QPolygonF({apex, left, notch}));
    painter.setBrush(Qt::white);
    painter.drawPolygon(QPolygonF({apex, right, notch}));
    painter.setRenderHint(QPainter::Antialiasing, false);
}

} // namespace

// Names go first, so the white grounds of the furniture cover any name beneath them. The scale bar
// is worked out before it is painted because the ellipse note takes its position from it.
void PaintOverlay(QPainter &painter, const TPlotOverlay &overlay, const TView &view, QSize size) {
    if (!UsableScale(view))
        return;
    painter.save();
    const std::vector<TPlacedLabel> placed = PlaceLabels(overlay, view);
    const QRectF area(0, 0, size.width(), size.height());
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const TStationLabel &label = overlay.Labels()[i];
        if (placed[i].box.isEmpty() || !placed[i].box.intersects(area))
            continue;
        painter.setFont(overlay.LabelFont(label.control));
        painter.setPen(label.control ? kControlColour : kStationColour);
        painter.drawText(placed[i].box, Qt::AlignCenter, Q(label.name));
    }
    const QFont font = overlay.FurnitureFont();
    QPen pen(Qt::black, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    // Cosmetic, so the line stays one pixel wide under any transform the painter carries.
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setRenderHint(QPainter::Antialiasing, false);
    PaintTicks(painter, view, size, overlay.Ratio(), font, size.height() - overlay.Margins().bottom());
    const TScaleBar bar = ScaleBarOf(view, size, overlay.Ratio());
    PaintScaleBar(painter, bar, overlay.Ratio(), font);
    PaintEllipseNote(painter, overlay.EllipseNote(), bar, size, overlay.Ratio(), font);
    PaintNorthArrow(painter, NorthArrowBox(size, overlay.Ratio()), overlay.Ratio(), font);
    painter.restore();
}

} // namespace tess::plot
