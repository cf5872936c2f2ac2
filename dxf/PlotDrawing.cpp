#include "dxf/PlotDrawing.h"

#include "core/PlaneGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sys/stat.h>

namespace tess::dxf {

namespace {

bool Finite(double n, double e) {
    return std::isfinite(n) && std::isfinite(e);
}

bool FileExists(const std::string &path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string FolderOf(const std::string &path) {
    return path.substr(0, path.find_last_of('/'));
}

} // namespace

Block_ *SymbolBlock(Entity_List &blocks, const std::string &name) {
    Block_ *found = nullptr;
    for (auto &e : blocks.entities) {
        auto *block = dynamic_cast<Block_ *>(e.get());
        if (block != nullptr && block->name == name) {
            block->scale = {kSymbolScale, kSymbolScale, kSymbolScale};
            found = block;
        }
    }
    if (found == nullptr) {
        auto block = std::make_unique<Block_>(name, ORIGIN3D);
        block->scale = {kSymbolScale, kSymbolScale, kSymbolScale};
        found = block.get();
        blocks.add_entity_to_list(std::move(block));
    }
    return found;
}

void AssignCalcListsToLines(DXF_Object &drawing, const TCalcList &list) {
    DXF_Layer *layer = drawing.create_or_find_layer(kLegLayer);
    bool boxStarted = false;
    Point3D boxMax = ORIGIN3D, boxMin = ORIGIN3D;
    const int count = list.Count();
    for (int i = 0; i + 2 < count; ++i) {
        const TCalcStation *s = list.StationAt(i);
        if (s == nullptr || !s->HasCoor)
            continue;
        const TCalcLink *link = list.LinkAt(i + 1);
        const TCalcStation *next = list.StationAt(i + 2);
        if (link == nullptr || next == nullptr)
            continue;
        auto line = std::make_unique<Line_>(ORIGIN3D, ORIGIN3D, 255);
        line->p1 = {s->Easting, s->Northing, 0.0};
        auto measure = [&](const TCalcStation &station) {
            if (!Finite(station.Northing, station.Easting))
                return;
            const Point3D p{station.Easting, station.Northing, 0.0};
            if (!boxStarted) {
                boxMax = boxMin = p;
                boxStarted = true;
            } else {
                max_bound(boxMax, p);
                min_bound(boxMin, p);
            }
        };
        measure(*s);
        // The far end of the last leg belongs in the plan too, or the plot
        // opens with the closing station out of view.
        if (next->HasCoor)
            measure(*next);
        if (s->HasFixedCoor && next->HasFixedCoor) {
            line->setcolour_index(1);
        } else {
            line->setcolour_index(5);
            // Shown red, saved blue: a leg that carries a control azimuth.
            if (link->HasFixedAzimuth)
                line->colour = kRed;
        }
        if (next->HasCoor) {
            line->p2 = {next->Easting, next->Northing, 0.0};
            layer->add_entity_to_layer(std::move(line));
        }
    }
    if (!boxStarted) {
        // Nothing to measure from the traverse: the entities of the drawing,
        // and the origin when there are none, so the extents stay finite.
        Point3D emax{-1e300, -1e300, 0.0}, emin{1e300, 1e300, 0.0};
        for (const auto &l : drawing.layers)
            l->max_min_extents(emax, emin);
        if (emax.x < emin.x || emax.y < emin.y || !Finite(emax.x, emax.y) || !Finite(emin.x, emin.y))
            emax = emin = ORIGIN3D;
        boxMax = emax;
        boxMin = emin;
    }
    drawing.emax = {boxMax.x, boxMax.y, 0.0};
    drawing.emin = {boxMin.x, boxMin.y, 0.0};
}

namespace {

// A station's name beside its symbol: starting clear of the symbol along
// the label's direction, centred on that line.
std::unique_ptr<Text_> StationLabel(const Point3D &station, const std::string &name, double angle,
                                    bool control, Colour colour) {
    const double h = control ? kControlLabelHeight : kStationLabelHeight;
    const double r = (90.0 - angle) * std::numbers::pi / 180.0;
    const double gap = 1.5 * kSymbolScale;
    const Point3D at{station.x + std::cos(r) * gap + std::sin(r) * h / 2.0,
                     station.y + std::sin(r) * gap - std::cos(r) * h / 2.0, station.z};
    auto label = std::make_unique<Text_>(WCS_Z, at, ORIGIN3D, name, h, 0, 0);
    label->setcolour(colour);
    label->angle = angle;
    return label;
}

} // namespace

void AssignCalcListsToBenchmark(DXF_Object &drawing, const TCalcList &list, const THeightResult *heights) {
    Entity_List *blocks = drawing.create_or_find_layer("0")->create_or_find_list_type("Block_");
    Block_ *bm = SymbolBlock(*blocks, "BM");
    Block_ *tbm = SymbolBlock(*blocks, "TBM");
    DXF_Layer *layer = drawing.create_or_find_layer(kSymbolLayer);
    DXF_Layer *labels = drawing.create_or_find_layer(kLabelLayer);
    const Point3D symbolScale{kSymbolScale, kSymbolScale, kSymbolScale};
    std::string firstName, closingName;
    const int count = list.Count();
    for (int j = 0; j < count; ++j) {
        const TCalcStation *s = list.StationAt(j);
        if (s == nullptr)
            continue;
        const TCalcLink *next = j < count - 1 ? list.LinkAt(j + 1) : nullptr;
        if (j == 0)
            firstName = s->Name;
        if (j == count - 3)
            closingName = s->Name;
        double angle = 90.0; // horizontal text
        if (s->HasHozAngle) {
            const double a = next != nullptr ? next->AdjAzimuth : 90.0;
            const double d = FindNextAzimuth(360.0, a); // back azimuth of the next leg
            double e = FindNextAzimuth(360.0 - s->AdjHozAngle * 0.5, d);
            if (e > 180.0)
                e -= 180.0;
            angle = e;
        }
        if (!s->HasCoor)
            continue;
        double z = 0.0;
        if (heights != nullptr && static_cast<std::size_t>(j) < heights->Items.size()) {
            const THeightItem &h = heights->Items[static_cast<std::size_t>(j)];
            if (h.HasElevation && std::isfinite(h.ElevationM))
                z = h.ElevationM;
        }
        const Point3D p{s->Easting, s->Northing, z};
        auto mark = std::make_unique<Point_>(WCS_Z, p, 0);
        const bool control = s->HasFixedCoor;
        const Colour colour = control ? kBlue : kPurple;
        mark->setcolour(colour);
        // A traverse that closes on its own first station gets no second
        // set of control symbols or names.
        const bool shown = !control || firstName != closingName;
        if (shown) {
            auto insert = std::make_unique<Insert_>(WCS_Z, p, symbolScale, control ? 256 : 0,
                                                    std::vector<std::unique_ptr<Attrib_>>{},
                                                    control ? "BM" : "TBM", control ? 0.0 : angle);
            insert->setcolour(kPurple);
            insert->blockptr = control ? bm : tbm;
            insert->blocklist = blocks;
            layer->add_entity_to_layer(std::move(insert));
            labels->add_entity_to_layer(StationLabel(p, s->Name, angle, control, colour));
        }
        layer->add_entity_to_layer(std::move(mark));
    }
}

double EllipseMagnification(double largestSemiMajor, double planSize) {
    if (!(largestSemiMajor > 0.0) || !std::isfinite(largestSemiMajor))
        return 0.0;
    if (!(planSize > 0.0) || !std::isfinite(planSize))
        planSize = 1.0;
    const double wanted = planSize / 20.0 / largestSemiMajor;
    // The nice factor at or below the wanted one: 1, 2 or 5 times 10^k.
    const double decade = std::pow(10.0, std::floor(std::log10(wanted)));
    double factor = decade;
    for (double step : {2.0, 5.0, 10.0}) {
        if (decade * step <= wanted * (1.0 + 1e-12))
            factor = decade * step;
    }
    return factor;
}

std::string EllipseMagnificationText(double factor) {
    return "Error ellipses x " + GeneralText(factor);
}

namespace {

struct TShownEllipse {
    Point3D centre;
    const TAdjustedItem *item;
};

// The ellipses of the free stations whose precision the adjustment found.
std::vector<TShownEllipse> ShownEllipses(const TCalcList &list, const TAdjustmentResult &adjustment,
                                         double &largest) {
    std::vector<TShownEllipse> shown;
    largest = 0.0;
    if (!adjustment.IsLeastSquares())
        return shown;
    const int count = std::min<int>(list.Count(), static_cast<int>(adjustment.Items.size()));
    for (int i = 0; i < count; ++i) {
        const TCalcStation *s = list.StationAt(i);
        const TAdjustedItem &item = adjustment.Items[static_cast<std::size_t>(i)];
        if (s == nullptr || !s->HasCoor || s->HasFixedCoor || !item.HasPrecision ||
            !Finite(s->Northing, s->Easting) || !std::isfinite(item.EllipseMajorM) ||
            !std::isfinite(item.EllipseMinorM) || !std::isfinite(item.EllipseAzimuthDeg))
            continue;
        shown.push_back({{s->Easting, s->Northing, 0.0}, &item});
        largest = std::max(largest, item.EllipseMajorM);
    }
    return shown;
}

} // namespace

bool EllipsesTooSmall(const TCalcList &list, const TAdjustmentResult &adjustment) {
    double largest = 0.0;
    return !ShownEllipses(list, adjustment, largest).empty() && largest < kSmallestEllipseM;
}

double AssignErrorEllipses(DXF_Object &drawing, const TCalcList &list, const TAdjustmentResult &adjustment) {
    double largest = 0.0;
    const std::vector<TShownEllipse> shown = ShownEllipses(list, adjustment, largest);
    if (!shown.empty() && largest < kSmallestEllipseM) {
        DXF_Layer *layer = drawing.create_or_find_layer(kEllipseLayer);
        layer->colour = 1;
        auto note = std::make_unique<Text_>(
            WCS_Z, Point3D{drawing.emin.x, drawing.emin.y - 2.0 * kStationLabelHeight, 0.0}, ORIGIN3D,
            kEllipsesTooSmallText, kStationLabelHeight, 1, 0);
        note->angle = 90.0;
        layer->add_entity_to_layer(std::move(note));
        return 0.0;
    }
    const double planSize = std::max(drawing.emax.x - drawing.emin.x, drawing.emax.y - drawing.emin.y);
    const double factor = EllipseMagnification(largest, planSize);
    if (factor == 0.0)
        return 0.0;
    DXF_Layer *layer = drawing.create_or_find_layer(kEllipseLayer);
    layer->colour = 1;
    Point3D grownMax = drawing.emax, grownMin = drawing.emin;
    const Point3D planMin = drawing.emin;
    for (const TShownEllipse &e : shown) {
        const double a = e.item->EllipseMajorM * factor, b = e.item->EllipseMinorM * factor;
        // The major axis points at its azimuth (from north, clockwise).
        const double az = e.item->EllipseAzimuthDeg * std::numbers::pi / 180.0;
        const double ux = std::sin(az), uy = std::cos(az);
        std::vector<Point3D> points;
        for (int k = 0; k < kEllipsePoints; ++k) {
            const double t = 2.0 * std::numbers::pi * k / kEllipsePoints;
            const double u = a * std::cos(t), v = b * std::sin(t);
            points.push_back({e.centre.x + u * ux - v * uy, e.centre.y + u * uy + v * ux, 0.0});
        }
        auto outline = std::make_unique<Polyline_>(WCS_Z, kEllipsePoints, points.data(), 1, true);
        // The opening view shows the ellipses whole, also at the plan's edge.
        outline->max_min_extents(grownMax, grownMin);
        layer->add_entity_to_layer(std::move(outline));
    }
    drawing.emax = {grownMax.x, grownMax.y, 0.0};
    drawing.emin = {grownMin.x, grownMin.y, 0.0};
    auto note =
        std::make_unique<Text_>(WCS_Z, Point3D{planMin.x, planMin.y - 2.0 * kStationLabelHeight, 0.0},
                                ORIGIN3D, EllipseMagnificationText(factor), kStationLabelHeight, 1, 0);
    note->angle = 90.0;
    layer->add_entity_to_layer(std::move(note));
    return factor;
}

std::unique_ptr<DXF_Object> BuildPlotDrawing(const TCalcList &list, DXF_Object *base,
                                             const TAdjustmentResult *adjustment, double *factor,
                                             const THeightResult *heights) {
    auto drawing = std::make_unique<DXF_Object>(kPlotDrawingName);
    drawing->new_layer(kLegLayer, false)->colour = 7;
    drawing->new_layer(kSymbolLayer, false)->colour = 7;
    drawing->new_layer(kLabelLayer, false)->colour = 7;
    if (base != nullptr)
        drawing->merge_files(*base);
    AssignCalcListsToLines(*drawing, list);
    AssignCalcListsToBenchmark(*drawing, list, heights);
    const double f = adjustment != nullptr ? AssignErrorEllipses(*drawing, list, *adjustment) : 0.0;
    if (factor != nullptr)
        *factor = f;
    return drawing;
}

std::vector<std::string> BaseDrawingCandidates(const std::string &exeDir) {
    return {exeDir + "/resources/" + kBaseDrawingFile, exeDir + "/../share/tessarovinda/" + kBaseDrawingFile};
}

std::string FindBaseDrawing(const std::string &exeDir) {
    for (const std::string &path : BaseDrawingCandidates(exeDir)) {
        if (FileExists(path))
            return path;
    }
    return {};
}

std::string MissingBaseDrawingMessage(const std::string &exeDir) {
    std::string folders;
    for (const std::string &path : BaseDrawingCandidates(exeDir))
        folders += (folders.empty() ? "" : " or ") + FolderOf(path) + "/";
    return std::string("Cannot find base file \"") + kBaseDrawingFile + "\" for plot traverse \rin " +
           folders;
}

} // namespace tess::dxf
