#include "PlotDrawing.h"

#include "AngleText.h"

#include <cmath>
#include <sys/stat.h>

namespace tess::dxf {

namespace {

bool Finite(double n, double e) {
    return std::isfinite(n) && std::isfinite(e);
}

// The last block of that name in layer "0", made empty when there is none.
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

bool FileExists(const std::string &path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string FolderOf(const std::string &path) {
    return path.substr(0, path.find_last_of('/'));
}

} // namespace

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

void AssignCalcListsToBenchmark(DXF_Object &drawing, const TCalcList &list) {
    Entity_List *blocks = drawing.create_or_find_layer("0")->create_or_find_list_type("Block_");
    Block_ *bm = SymbolBlock(*blocks, "BM");
    Block_ *tbm = SymbolBlock(*blocks, "TBM");
    DXF_Layer *layer = drawing.create_or_find_layer(kSymbolLayer);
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
        const Point3D p{s->Easting, s->Northing, 0.0};
        auto mark = std::make_unique<Point_>(WCS_Z, p, 0);
        if (s->HasFixedCoor) {
            mark->setcolour(kBlue);
            auto label = std::make_unique<Attrib_>(WCS_Z, p, p, s->Name, "BM", 8, kControlLabelHeight, 0, 0);
            label->setcolour(kBlue);
            label->angle = angle;
            // A traverse that closes on its own first station gets no
            // second set of control symbols.
            if (firstName != closingName) {
                std::vector<std::unique_ptr<Attrib_>> labels;
                labels.push_back(std::move(label));
                auto insert =
                    std::make_unique<Insert_>(WCS_Z, p, symbolScale, 256, std::move(labels), "BM", 0.0);
                insert->setcolour(kPurple);
                insert->blockptr = bm;
                insert->blocklist = blocks;
                layer->add_entity_to_layer(std::move(insert));
            }
        } else {
            mark->setcolour(kPurple);
            auto label = std::make_unique<Attrib_>(WCS_Z, p, p, s->Name, "TBM", 8, kStationLabelHeight, 0, 0);
            label->setcolour(kPurple);
            label->angle = angle;
            std::vector<std::unique_ptr<Attrib_>> labels;
            labels.push_back(std::move(label));
            auto insert =
                std::make_unique<Insert_>(WCS_Z, p, symbolScale, 0, std::move(labels), "TBM", angle);
            insert->setcolour(kPurple);
            insert->blockptr = tbm;
            insert->blocklist = blocks;
            layer->add_entity_to_layer(std::move(insert));
        }
        layer->add_entity_to_layer(std::move(mark));
    }
}

std::unique_ptr<DXF_Object> BuildPlotDrawing(const TCalcList &list, DXF_Object *base) {
    auto drawing = std::make_unique<DXF_Object>(kPlotDrawingName);
    drawing->new_layer(kLegLayer, false)->colour = 7;
    drawing->new_layer(kSymbolLayer, false)->colour = 7;
    if (base != nullptr)
        drawing->merge_files(*base);
    AssignCalcListsToLines(*drawing, list);
    AssignCalcListsToBenchmark(*drawing, list);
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
