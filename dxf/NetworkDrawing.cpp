/*
 * Builds a drawing of an adjusted survey network: sight lines, point symbols, labels and magnified
 * error ellipses, over an optional base drawing. BuildNetworkDrawing adds the lines and symbols
 * first, then obtains one magnification from NetworkEllipseFactor and applies it to both point and
 * relative ellipses. LargestShown, which sets that magnification, filters with the same tests as
 * the drawing loops, so the two must be changed together. Points are matched by index between the
 * network and its result. Easting is drawn as x and northing as y.
 */
#include "dxf/NetworkDrawing.h"

#include "dxf/PlotDrawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <utility>
#include <vector>

namespace tess::dxf {

namespace {

bool Finite(double n, double e) {
    return std::isfinite(n) && std::isfinite(e);
}

// A point whose adjusted coordinates are not finite is left out of everything: the plan box,
// lines, symbols, labels and ellipses.
bool Drawn(const network::TAdjustedPoint &p) {
    return Finite(p.Northing, p.Easting);
}

// A minor axis of zero is accepted and gives an outline flattened to a line. A NaN major axis
// already fails the comparison with zero.
bool UsableEllipse(double major, double minor, double azimuthDeg) {
    return major > 0.0 && std::isfinite(major) && minor >= 0.0 && std::isfinite(minor) && std::isfinite(azimuthDeg);
}

// A closed outline of semi-axes a, b (drawing units) about centre, the
// major axis at azimuthDeg (from north, clockwise).
std::unique_ptr<Polyline_> EllipseOutline(const Point3D &centre, double a, double b, double azimuthDeg) {
    const double az = azimuthDeg * std::numbers::pi / 180.0;
    // The unit vector of the major axis, with x east and y north: azimuth 0 gives (0, 1), azimuth
    // 90 gives (1, 0). The minor axis runs along (-uy, ux), at a right angle to it.
    const double ux = std::sin(az), uy = std::cos(az);
    std::vector<Point3D> points;
    points.reserve(kEllipsePoints);
    // k stops before the full turn, so the first vertex is not repeated at the end.
    for (int k = 0; k < kEllipsePoints; ++k) {
        const double t = 2.0 * std::numbers::pi * k / kEllipsePoints;
        const double u = a * std::cos(t), v = b * std::sin(t);
        points.push_back({centre.x + u * ux - v * uy, centre.y + u * uy + v * ux, 0.0});
    }
    return std::make_unique<Polyline_>(WCS_Z, kEllipsePoints, points.data(), 1, true);
}

// The plan box of the drawn points; false when there is none.
bool PlanBox(const network::TNetworkResult &result, Point3D &boxMax, Point3D &boxMin) {
    // The first drawn point sets both corners, so the box never takes in the origin by mistake.
    // Without a drawn point the arguments keep the caller's values, which is why callers set them
    // beforehand.
    bool started = false;
    for (const network::TAdjustedPoint &p : result.Points) {
        if (!Drawn(p))
            continue;
        const Point3D q{p.Easting, p.Northing, 0.0};
        if (!started) {
            boxMax = boxMin = q;
            started = true;
        } else {
            max_bound(boxMax, q);
            min_bound(boxMin, q);
        }
    }
    return started;
}

bool ValidPair(const network::TNetworkResult &result, int from, int to) {
    const int count = static_cast<int>(result.Points.size());
    // The range tests must stand before Drawn, which indexes Points with both numbers. A pair of
    // one point with itself is refused, as it has no line.
    return from >= 0 && to >= 0 && from < count && to < count && from != to && Drawn(result.Points[from]) &&
           Drawn(result.Points[to]);
}

// A label beside a symbol, clear of it, reading left to right.
std::unique_ptr<Text_> PointLabel(const Point3D &at, const std::string &name, bool held) {
    const double h = held ? kControlLabelHeight : kStationLabelHeight;
    const double gap = 1.5 * kSymbolScale;
    auto label = std::make_unique<Text_>(WCS_Z, Point3D{at.x + gap, at.y + gap, 0.0}, ORIGIN3D, name, h, 0, 0);
    label->setcolour(held ? kBlue : kPurple);
    label->angle = 90.0;
    return label;
}

} // namespace

// With a free datum no point counts as held, even one marked Fixed in the network. Held points get
// the BM symbol and no ellipse of their own.
bool IsHeldPoint(const network::TNetwork &net, const network::TNetworkResult &result, std::size_t i) {
    return !result.FreeDatum && i < net.Points.size() && net.Points[i].Kind == network::TPointKind::Fixed;
}

// Major and minor axes must be chosen by the same option. The azimuth needs no such choice, as
// EllipseAzimuthDeg is used with either pair.
double ShownMajorM(const network::TAdjustedPoint &p, const TNetworkDrawingOptions &options) {
    return options.Confidence ? p.ConfidenceMajorM : p.EllipseMajorM;
}

double ShownMinorM(const network::TAdjustedPoint &p, const TNetworkDrawingOptions &options) {
    return options.Confidence ? p.ConfidenceMinorM : p.EllipseMinorM;
}

namespace {

// The relative ellipses' semi-axes at the drawing's probability: the
// adjustment gives them standard; a confidence drawing scales them as the
// points' ellipses are scaled.
double RelativeScale(const network::TNetworkResult &result, const TNetworkDrawingOptions &options) {
    // Without a positive confidence factor the relative ellipses keep their standard size.
    return options.Confidence && result.ConfidenceFactor > 0.0 ? result.ConfidenceFactor : 1.0;
}

double LargestShown(const network::TNetwork &net, const network::TNetworkResult &result,
                    const TNetworkDrawingOptions &options) {
    // Stays 0 when there is no usable ellipse, which BuildNetworkDrawing takes as a reason to add
    // no ellipse layer or note. Relative ellipses count when they are to be drawn, so switching
    // them on can lower the magnification of the points' ellipses too.
    double largest = 0.0;
    for (std::size_t i = 0; i < result.Points.size(); ++i) {
        const network::TAdjustedPoint &p = result.Points[i];
        if (!IsHeldPoint(net, result, i) && Drawn(p) &&
            UsableEllipse(ShownMajorM(p, options), ShownMinorM(p, options), p.EllipseAzimuthDeg))
            largest = std::max(largest, ShownMajorM(p, options));
    }
    if (options.Relative) {
        const double scale = RelativeScale(result, options);
        for (const network::TRelativeEllipse &e : result.RelativeEllipses)
            if (ValidPair(result, e.From, e.To) && UsableEllipse(e.MajorM, e.MinorM, e.AzimuthDeg))
                largest = std::max(largest, e.MajorM * scale);
    }
    return largest;
}

} // namespace

double NetworkEllipseFactor(const network::TNetwork &net, const network::TNetworkResult &result,
                            const TNetworkDrawingOptions &options) {
    const double largest = LargestShown(net, result, options);
    // A factor of 0 means that nothing is worth magnifying; BuildNetworkDrawing then draws no
    // outlines.
    if (largest < kSmallestEllipseM)
        return 0.0;
    Point3D boxMax = ORIGIN3D, boxMin = ORIGIN3D;
    // The result can be ignored: without drawn points both corners stay at the origin and the
    // extent is 0, as it is for a single point.
    PlanBox(result, boxMax, boxMin);
    return EllipseMagnification(largest, std::max(boxMax.x - boxMin.x, boxMax.y - boxMin.y));
}

std::string NetworkEllipseText(const network::TNetworkResult &result, const TNetworkDrawingOptions &options,
                               double factor) {
    if (!options.Confidence)
        return EllipseMagnificationText(factor);
    // The probability that a two-dimensional normal error falls inside an ellipse of k times the
    // standard axes is 1 - exp(-k²/2). For k = 2.447 this is about 0.950, shown as 95 after
    // rounding to one decimal.
    const double percent = result.ConfidenceFactor > 0.0
                               ? 100.0 * (1.0 - std::exp(-result.ConfidenceFactor * result.ConfidenceFactor / 2.0))
                               : 0.0;
    return "Confidence ellipses (" + GeneralText(std::round(percent * 10.0) / 10.0) + " %) x " +
           GeneralText(factor);
}

std::unique_ptr<DXF_Object> BuildNetworkDrawing(const network::TNetwork &net, const network::TNetworkResult &result,
                                                DXF_Object *base, const TNetworkDrawingOptions &options,
                                                double *factor) {
    // The caller owns the drawing returned. These three layer pointers are used again after the
    // merge below, so merge_files must leave the layer objects in place.
    auto drawing = std::make_unique<DXF_Object>(kPlotDrawingName);
    DXF_Layer *lines = drawing->new_layer(kNetworkLineLayer, false);
    DXF_Layer *symbols = drawing->new_layer(kNetworkPointLayer, false);
    DXF_Layer *labels = drawing->new_layer(kNetworkLabelLayer, false);
    lines->colour = symbols->colour = labels->colour = 7;
    if (base != nullptr)
        drawing->merge_files(*base);
    // Looked up after the merge, so that a layer "0" brought in by the base is used again. The
    // symbol blocks belong in that layer because DXF_Writer::write_blocks takes definitions from
    // no other.
    Entity_List *blocks = drawing->create_or_find_layer("0")->create_or_find_list_type("Block_");
    Block_ *bm = SymbolBlock(*blocks, "BM");
    Block_ *tbm = SymbolBlock(*blocks, "TBM");

    // Each observed pair once, whichever way and however often it was
    // observed; an angle observes both of its sides.
    std::set<std::pair<int, int>> pairs;
    auto addPair = [&](int a, int b) {
        if (ValidPair(result, a, b))
            pairs.emplace(std::min(a, b), std::max(a, b));
    };
    for (const network::TNetworkObservation &o : net.Observations) {
        addPair(o.At, o.To);
        if (o.Kind == network::TObservationKind::Angle)
            addPair(o.At, o.From);
    }
    // ValidPair has checked every pair in the set, so the indexing here needs no further test.
    for (const auto &[a, b] : pairs) {
        const network::TAdjustedPoint &p = result.Points[a], &q = result.Points[b];
        const bool held = IsHeldPoint(net, result, a) && IsHeldPoint(net, result, b);
        lines->add_entity_to_layer(std::make_unique<Line_>(Point3D{p.Easting, p.Northing, 0.0},
                                                           Point3D{q.Easting, q.Northing, 0.0}, held ? 1 : 5));
    }

    const Point3D symbolScale{kSymbolScale, kSymbolScale, kSymbolScale};
    // Both sizes bound the loop because the label's name comes from net.Points while the position
    // comes from result.Points.
    for (std::size_t i = 0; i < result.Points.size() && i < net.Points.size(); ++i) {
        const network::TAdjustedPoint &p = result.Points[i];
        if (!Drawn(p))
            continue;
        const bool held = IsHeldPoint(net, result, i);
        const Point3D at{p.Easting, p.Northing, 0.0};
        auto insert = std::make_unique<Insert_>(WCS_Z, at, symbolScale, held ? 256 : 0,
                                                std::vector<std::unique_ptr<Attrib_>>{}, held ? "BM" : "TBM", 0.0);
        insert->setcolour(kPurple);
        // The name given above must match the block pointed to. bm, tbm and blocks belong to the
        // drawing's layer "0", so those blocks must stay there as long as the inserts use them.
        insert->blockptr = held ? bm : tbm;
        insert->blocklist = blocks;
        symbols->add_entity_to_layer(std::move(insert));
        auto mark = std::make_unique<Point_>(WCS_Z, at, 0);
        mark->setcolour(held ? kBlue : kPurple);
        symbols->add_entity_to_layer(std::move(mark));
        labels->add_entity_to_layer(PointLabel(at, net.Points[i].Name, held));
    }

    Point3D boxMax = ORIGIN3D, boxMin = ORIGIN3D;
    // With no drawn point there is nothing to magnify or frame. The drawing is still returned,
    // with its layers, the symbol blocks and any merged base.
    if (!PlanBox(result, boxMax, boxMin)) {
        drawing->emax = drawing->emin = ORIGIN3D;
        if (factor != nullptr)
            *factor = 0.0;
        return drawing;
    }
    // Copied before the ellipses widen the box, so the note's place depends on the points alone
    // and does not shift with the magnification.
    const Point3D planMin = boxMin;
    const double largest = LargestShown(net, result, options);
    const double f = NetworkEllipseFactor(net, result, options);
    // largest above 0 with f at 0 means that ellipses exist but are too small: the layer is then
    // made for the note alone.
    if (largest > 0.0) {
        DXF_Layer *layer = drawing->create_or_find_layer(kNetworkEllipseLayer);
        layer->colour = 1;
        for (std::size_t i = 0; f > 0.0 && i < result.Points.size(); ++i) {
            const network::TAdjustedPoint &p = result.Points[i];
            const double a = ShownMajorM(p, options), b = ShownMinorM(p, options);
            if (IsHeldPoint(net, result, i) || !Drawn(p) || !UsableEllipse(a, b, p.EllipseAzimuthDeg))
                continue;
            auto outline = EllipseOutline({p.Easting, p.Northing, 0.0}, a * f, b * f, p.EllipseAzimuthDeg);
            // The opening view shows the ellipses whole, also at the edge.
            outline->max_min_extents(boxMax, boxMin);
            // The box has to be widened before this line, because the move leaves outline empty.
            layer->add_entity_to_layer(std::move(outline));
        }
        if (options.Relative && f > 0.0) {
            DXF_Layer *relative = drawing->create_or_find_layer(kNetworkRelativeEllipseLayer);
            relative->colour = 3;
            // Joins the probability scale and the magnification: at 2.45 and 1000, a standard
            // semi-axis of 0.002 m is drawn 4.9 units long.
            const double scale = RelativeScale(result, options) * f;
            for (const network::TRelativeEllipse &e : result.RelativeEllipses) {
                if (!ValidPair(result, e.From, e.To) || !UsableEllipse(e.MajorM, e.MinorM, e.AzimuthDeg))
                    continue;
                const network::TAdjustedPoint &p = result.Points[e.From], &q = result.Points[e.To];
                // A relative ellipse belongs to a pair of points, so it is centred midway between
                // them.
                auto outline = EllipseOutline({(p.Easting + q.Easting) / 2.0, (p.Northing + q.Northing) / 2.0, 0.0},
                                              e.MajorM * scale, e.MinorM * scale, e.AzimuthDeg);
                outline->max_min_extents(boxMax, boxMin);
                relative->add_entity_to_layer(std::move(outline));
            }
        }
        const std::string text = f > 0.0 ? NetworkEllipseText(result, options, f) : kEllipsesTooSmallText;
        // The note starts at the western edge of the points, two label heights below the
        // southernmost one.
        auto note = std::make_unique<Text_>(WCS_Z, Point3D{planMin.x, planMin.y - 2.0 * kStationLabelHeight, 0.0},
                                            ORIGIN3D, text, kStationLabelHeight, 1, 0);
        note->angle = 90.0;
        layer->add_entity_to_layer(std::move(note));
    }
    // The extents cover the drawn points and the ellipses. Labels, the note and the merged base do
    // not widen them, so the opening view is set by the network.
    drawing->emax = {boxMax.x, boxMax.y, 0.0};
    drawing->emin = {boxMin.x, boxMin.y, 0.0};
    if (factor != nullptr)
        *factor = f;
    return drawing;
}

} // namespace tess::dxf
