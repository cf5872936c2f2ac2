// The plot drawing of computed traverses: a loop, a link and an open
// traverse from the examples, computed by the engine as the compute command
// does, and label angles on a hand-made list.
#include "core/PlaneGeometry.h"
#include "core/UTMReduction.h"
#include "dxf/PlotDrawing.h"
#include "grid/model/TableComputation.h"
#include "tests/dxf/DxfTestSupport.h"
#include "tests/ExampleTraverse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

using namespace tess;
using namespace tess::dxf;
using namespace tess::dxf::test;

namespace {

using tess::test::ComputeExample;

std::unique_ptr<DXF_Object> BaseDrawing() {
    RecordingUi ui;
    auto base = DXF_Object::create_from_file(std::string(TESS_SOURCE_DIR) + "/resources/Drawing_bm_tbm.dxf",
                                             nullptr, ui);
    EXPECT_TRUE(ui.Boxes().empty());
    return base;
}

struct Symbol {
    std::string block, label;
    int32_t colinx;

    bool operator==(const Symbol &) const = default;
};

// The station name shown with symbol i: a TEXT of the label layer.
Text_ *Label(const DXF_Object &d, std::size_t i) {
    return At<Text_>(d, kLabelLayer, "Text_", i);
}

std::vector<Symbol> Symbols(const DXF_Object &d) {
    std::vector<Symbol> out;
    if (Entity_List *list = List(d, kSymbolLayer, "Insert_"))
        for (std::size_t i = 0; i < list->entities.size(); ++i) {
            auto *insert = static_cast<Insert_ *>(list->entities[i].get());
            EXPECT_EQ(insert->num_attribs, 0); // the name is a TEXT of its own
            Text_ *label = Label(d, i);
            out.push_back({insert->blockname, label != nullptr ? label->textstr : "?", insert->colinx});
        }
    EXPECT_EQ(out.size(), Count(d, kLabelLayer, "Text_"));
    return out;
}

std::vector<int32_t> LegColours(const DXF_Object &d) {
    std::vector<int32_t> out;
    for (auto &e : List(d, kLegLayer, "Line_")->entities)
        out.push_back(e->colinx);
    return out;
}

} // namespace

TEST(PlotDrawing, LoopClosingOnItsFirstStationGetsOneSetOfControlSymbols) {
    auto job = ComputeExample("closed-loop.txt");
    auto base = BaseDrawing();
    auto d = BuildPlotDrawing(*job->CalcList, base.get());
    ASSERT_EQ(d->layers[0]->name, "Traverse_Line");
    EXPECT_EQ(d->layers[0]->colour, 7);
    EXPECT_EQ(d->layers[1]->name, "Traverse_BM");
    EXPECT_EQ(d->layers[2]->name, "Traverse_Label");
    EXPECT_EQ(LegColours(*d), (std::vector<int32_t>{1, 5, 5, 5, 5, 1}));
    EXPECT_EQ(Symbols(*d),
              (std::vector<Symbol>{
                  {"BM", "A", 6}, {"BM", "B", 6}, {"TBM", "C", 6}, {"TBM", "D", 6}, {"TBM", "E", 6}}));
    EXPECT_EQ(Count(*d, kSymbolLayer, "Point_"), 7u); // every station is marked
    auto *bm = At<Insert_>(*d, kSymbolLayer, "Insert_", 0);
    EXPECT_EQ(Label(*d, 0)->h, 8.0);
    EXPECT_EQ(Label(*d, 0)->colour, kBlue);
    EXPECT_EQ(bm->blockptr->name, "BM");
    EXPECT_EQ(bm->blockptr->scale.x, 6.0);
    auto *tbm = At<Insert_>(*d, kSymbolLayer, "Insert_", 2);
    EXPECT_EQ(Label(*d, 2)->h, 7.0);
    EXPECT_EQ(Label(*d, 2)->colour, kPurple);
    EXPECT_EQ(tbm->blockptr->name, "TBM");
    EXPECT_NEAR(tbm->rotation * 180.0 / PI, Label(*d, 2)->angle, 1e-9);
    // The name starts clear of its symbol, along its own direction.
    const double gap = dist2D(Label(*d, 2)->p1, tbm->p1);
    EXPECT_GT(gap, kSymbolScale);
    EXPECT_LT(gap, 2.0 * kSymbolScale);
    // The plan box of the stations that start a leg (all but the last).
    const TCalcList &list = *job->CalcList;
    Point3D emax{-1e300, -1e300, 0}, emin{1e300, 1e300, 0};
    for (int i = 0; i < list.Count() - 1; i += 2) {
        max_bound(emax, {list.StationAt(i)->Easting, list.StationAt(i)->Northing, 0});
        min_bound(emin, {list.StationAt(i)->Easting, list.StationAt(i)->Northing, 0});
    }
    EXPECT_EQ(d->emax.x, emax.x);
    EXPECT_EQ(d->emax.y, emax.y);
    EXPECT_EQ(d->emin.x, emin.x);
    EXPECT_EQ(d->emin.y, emin.y);
    EXPECT_EQ(d->emin.x, 702115.0); // A is the westernmost
}

TEST(PlotDrawing, LinkTraverseGetsControlSymbolsAtBothEnds) {
    auto job = ComputeExample("link-traverse.txt");
    auto d = BuildPlotDrawing(*job->CalcList, BaseDrawing().get());
    EXPECT_EQ(LegColours(*d), (std::vector<int32_t>{1, 5, 5, 5, 5, 5, 5, 1}));
    const std::vector<Symbol> expected = {{"BM", "BM1", 6}, {"BM", "BM2", 6}, {"TBM", "T1", 6},
                                          {"TBM", "T2", 6}, {"TBM", "T3", 6}, {"TBM", "T4", 6},
                                          {"TBM", "T5", 6}, {"BM", "BM3", 6}, {"BM", "BM4", 6}};
    EXPECT_EQ(Symbols(*d), expected);
    // The end stations have no observed angle: horizontal labels.
    EXPECT_EQ(Label(*d, 0)->angle, 90.0);
    EXPECT_EQ(Label(*d, 8)->angle, 90.0);
}

TEST(PlotDrawing, OpenTraverseAndItsSavedFile) {
    auto job = ComputeExample("open-traverse.txt");
    ASSERT_TRUE(job->Settings.IsOpenTraverse);
    auto d = BuildPlotDrawing(*job->CalcList, BaseDrawing().get());
    EXPECT_EQ(LegColours(*d), (std::vector<int32_t>{1, 5, 5, 5, 5}));
    EXPECT_EQ(Symbols(*d), (std::vector<Symbol>{{"BM", "P0", 6},
                                                {"BM", "P1", 6},
                                                {"TBM", "S1", 6},
                                                {"TBM", "S2", 6},
                                                {"TBM", "S3", 6},
                                                {"TBM", "S4", 6}}));
    // Saved as the window saves it, and read back by our reader.
    const std::string bytes = WriteDxf(*d);
    EXPECT_NE(bytes.find("0\r\nTEXT\n8\r\nTraverse_Label\n62\r\n5\n"), std::string::npos);
    EXPECT_NE(bytes.find("40\r\n8.000\n1\r\nP0\n50\r\n0\n"), std::string::npos);
    EXPECT_EQ(bytes.find("ATTRIB"), std::string::npos);
    const auto back = ReadDxf(bytes);
    EXPECT_TRUE(back->ui.Boxes().empty());
    EXPECT_EQ(Count(*back->drawing, kSymbolLayer, "Insert_"), 6u);
    EXPECT_EQ(Count(*back->drawing, kLabelLayer, "Text_"), 6u);
    EXPECT_EQ(Count(*back->drawing, kLegLayer, "Line_"), 5u);
}

TEST(PlotDrawing, LabelAnglesHalveTheStationsAngle) {
    // Stations with (adjusted angle, azimuth of the next leg) and the label
    // angle that results.
    const struct {
        double angleDeg, nextAzimuthDeg, labelDeg;
    } cases[] = {{90, 45, 180}, {180, 90, 180}, {270, 0, 45}, {120, 100, 40}};
    for (const auto &c : cases) {
        TCalcList list;
        for (int i = 0; i < 3; ++i) {
            auto s = std::make_unique<TCalcStation>();
            s->Name = "S" + std::to_string(i);
            s->HasCoor = true;
            s->Northing = 100.0 * i;
            s->HasHozAngle = i == 1;
            s->AdjHozAngle = c.angleDeg;
            list.AddStation(std::move(s));
            if (i < 2) {
                auto l = std::make_unique<TCalcLink>();
                l->AdjAzimuth = c.nextAzimuthDeg;
                list.AddLink(std::move(l));
            }
        }
        auto d = BuildPlotDrawing(list, nullptr);
        EXPECT_EQ(Label(*d, 1)->angle, c.labelDeg) << c.angleDeg;
        EXPECT_EQ(Label(*d, 2)->angle, 90.0);
    }
}

TEST(PlotDrawing, WithoutCoordinatesTheExtentsStayFinite) {
    TCalcList list;
    for (int i = 0; i < 3; ++i) {
        auto s = std::make_unique<TCalcStation>();
        s->Name = "S";
        list.AddStation(std::move(s));
        if (i < 2)
            list.AddLink(std::make_unique<TCalcLink>());
    }
    auto d = BuildPlotDrawing(list, nullptr);
    EXPECT_EQ(d->emin.x, 0.0);
    EXPECT_EQ(d->emax.y, 0.0);
    EXPECT_EQ(Count(*d, kSymbolLayer, "Insert_"), 0u);
    // Blocks that the base drawing lacks are made empty, so the file stays whole.
    EXPECT_EQ(Count(*d, "0", "Block_"), 2u);
}

TEST(PlotDrawing, BaseDrawingIsLookedForBesideTheProgramThenInItsDataFolder) {
    EXPECT_EQ(BaseDrawingCandidates("/opt/t/bin"),
              (std::vector<std::string>{"/opt/t/bin/resources/Drawing_bm_tbm.dxf",
                                        "/opt/t/bin/../share/tessarovinda/Drawing_bm_tbm.dxf"}));
    EXPECT_EQ(FindBaseDrawing(std::string(TESS_SOURCE_DIR)),
              std::string(TESS_SOURCE_DIR) + "/resources/Drawing_bm_tbm.dxf");
    EXPECT_EQ(FindBaseDrawing("/nonexistent"), "");
    EXPECT_EQ(MissingBaseDrawingMessage("/x/bin"),
              "Cannot find base file \"Drawing_bm_tbm.dxf\" for plot traverse \rin /x/bin/resources/ or "
              "/x/bin/../share/tessarovinda/");
}


TEST(PlotDrawing, EllipseMagnificationIsANiceFigureNearATwentiethOfThePlan) {
    const struct {
        double semiMajor, plan, factor;
    } cases[] = {{0.01, 500, 2000}, {0.003, 100, 1000}, {0.004, 100, 1000}, {0.0005, 100, 10000},
                 {2, 10, 0.2},      {0.01, 0, 5},       {0, 100, 0},        {NAN, 100, 0}};
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(EllipseMagnification(c.semiMajor, c.plan), c.factor) << c.semiMajor << " " << c.plan;
    EXPECT_EQ(EllipseMagnificationText(2000), "Error ellipses x 2000");
    EXPECT_EQ(EllipseMagnificationText(0.2), "Error ellipses x 0.2");
}

TEST(PlotDrawing, LeastSquaresDrawsEachFreeStationsEllipseMagnifiedOnItsOwnLayer) {
    for (const char *example : {"link-traverse.txt", "closed-loop.txt"}) {
        const TComputationSnapshot job = ComputeExample(example, TAdjustmentMethod::LeastSquares);
        double factor = 0.0;
        auto d = BuildPlotDrawing(*job->CalcList, BaseDrawing().get(), &job->Adjustment, &factor);
        ASSERT_GT(factor, 0.0) << example;
        const TCalcList &list = *job->CalcList;
        std::vector<int> free;
        double largest = 0.0;
        for (int i = 0; i < list.Count(); ++i) {
            const TCalcStation *s = list.StationAt(i);
            const TAdjustedItem &item = job->Adjustment.Items[static_cast<std::size_t>(i)];
            if (s != nullptr && !s->HasFixedCoor && item.HasPrecision) {
                free.push_back(i);
                largest = std::max(largest, item.EllipseMajorM);
            }
        }
        ASSERT_FALSE(free.empty()) << example;
        const auto plan = BuildPlotDrawing(*job->CalcList, nullptr);
        EXPECT_EQ(factor, EllipseMagnification(
                              largest, std::max(plan->emax.x - plan->emin.x, plan->emax.y - plan->emin.y)));
        // The extents take the ellipses in.
        EXPECT_LE(d->emin.x, plan->emin.x);
        EXPECT_GE(d->emax.y, plan->emax.y);
        ASSERT_EQ(Count(*d, kEllipseLayer, "Polyline_"), free.size()) << example;
        for (std::size_t k = 0; k < free.size(); ++k) {
            const TCalcStation &s = *list.StationAt(free[k]);
            const TAdjustedItem &item = job->Adjustment.Items[static_cast<std::size_t>(free[k])];
            const auto *e = At<Polyline_>(*d, kEllipseLayer, "Polyline_", k);
            ASSERT_TRUE(e->closed);
            ASSERT_EQ(e->numvertices, kEllipsePoints);
            double nearest = 1e300, farthest = 0.0;
            for (const Point3D &p : e->polypoints) {
                const double r = std::hypot(p.x - s.Easting, p.y - s.Northing);
                nearest = std::min(nearest, r);
                farthest = std::max(farthest, r);
            }
            EXPECT_NEAR(farthest, item.EllipseMajorM * factor, 1e-9 * factor) << s.Name;
            EXPECT_NEAR(nearest, item.EllipseMinorM * factor, 1e-9 * factor) << s.Name;
            // The first vertex ends the major axis, at its azimuth from north.
            const Point3D &tip = e->polypoints[0];
            const double azimuth = std::atan2(tip.x - s.Easting, tip.y - s.Northing) * 180.0 / PI;
            EXPECT_NEAR(std::fmod(azimuth + 360.0, 180.0), item.EllipseAzimuthDeg, 1e-7) << s.Name;
            for (const Point3D &p : e->polypoints) {
                EXPECT_TRUE(p.x >= d->emin.x && p.x <= d->emax.x && p.y >= d->emin.y && p.y <= d->emax.y);
            }
        }
        auto *note = At<Text_>(*d, kEllipseLayer, "Text_", 0);
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->textstr, EllipseMagnificationText(factor));
        EXPECT_EQ(note->angle, 90.0);
    }
    // Any other method draws none, and makes no layer for them.
    const TComputationSnapshot compass = ComputeExample("link-traverse.txt", TAdjustmentMethod::Compass);
    double factor = -1.0;
    auto d = BuildPlotDrawing(*compass->CalcList, nullptr, &compass->Adjustment, &factor);
    EXPECT_EQ(factor, 0.0);
    EXPECT_EQ(d->find_layer(kEllipseLayer), nullptr);
}

// A straight traverse due east that closes exactly: its ellipses are
// rounding noise, not a precision.
inline constexpr const char *kExactStraightTraverse =
    "A\t\t\t\t1000.000\t900.000\n\t\t\n"
    "B\t180.0000\t\t\t1000.000\t1000.000\n\t\t\t100.000\n"
    "T1\t180.0000\n\t\t\t100.000\nT2\t180.0000\n\t\t\t100.000\n"
    "C\t180.0000\t\t\t1000.000\t1300.000\n\t\t\n"
    "D\t\t\t\t1000.000\t1400.000\n";

TEST(PlotDrawing, EllipsesBelowAThousandthOfAMillimetreAreNotDrawnButNamedTooSmall) {
    TComputationSettings settings = tess::test::ExampleSettings();
    settings.Adjustment.Method = TAdjustmentMethod::LeastSquares;
    const TComputationSnapshot job = tess::test::ComputeTableText(kExactStraightTraverse, settings);
    ASSERT_TRUE(job->Success);
    double largest = 0.0;
    for (const TAdjustedItem &item : job->Adjustment.Items) {
        if (item.HasPrecision)
            largest = std::max(largest, item.EllipseMajorM);
    }
    ASSERT_LT(largest, kSmallestEllipseM);
    EXPECT_TRUE(EllipsesTooSmall(*job->CalcList, job->Adjustment));
    double factor = -1.0;
    auto d = BuildPlotDrawing(*job->CalcList, nullptr, &job->Adjustment, &factor);
    EXPECT_EQ(factor, 0.0);
    EXPECT_EQ(Count(*d, kEllipseLayer, "Polyline_"), 0u);
    const auto *note = At<Text_>(*d, kEllipseLayer, "Text_", 0);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->textstr, kEllipsesTooSmallText);
    // The plan keeps its own extents: nothing was magnified into it.
    const auto plan = BuildPlotDrawing(*job->CalcList, nullptr);
    EXPECT_EQ(d->emin.x, plan->emin.x);
    EXPECT_EQ(d->emax.x, plan->emax.x);
    // Real ellipses are not too small.
    const TComputationSnapshot link = ComputeExample("link-traverse.txt", TAdjustmentMethod::LeastSquares);
    EXPECT_FALSE(EllipsesTooSmall(*link->CalcList, link->Adjustment));
}

TEST(PlotDrawing, EzdxfReadsTheNamesAndTheEllipsesOfTheSavedPlot) {
    const TComputationSnapshot job = ComputeExample("link-traverse.txt", TAdjustmentMethod::LeastSquares);
    double factor = 0.0;
    auto d = BuildPlotDrawing(*job->CalcList, BaseDrawing().get(), &job->Adjustment, &factor);
    const std::string path = testing::TempDir() + "tess_plot_ellipses.dxf";
    TFileError error;
    ASSERT_TRUE(d->save_to_file(path, error)) << error.Message();
    const std::string labels = EzdxfOracle("layer '" + path + "' " + kLabelLayer);
    const std::string ellipses = EzdxfOracle("layer '" + path + "' " + kEllipseLayer);
    std::remove(path.c_str());

    // Every station name is a TEXT of the label layer, as any CAD program shows it.
    EXPECT_EQ(labels,
              "TEXT \"BM1\"\nTEXT \"BM2\"\nTEXT \"T1\"\nTEXT \"T2\"\nTEXT \"T3\"\nTEXT \"T4\"\nTEXT \"T5\"\n"
              "TEXT \"BM3\"\nTEXT \"BM4\"\n");

    // One closed polyline per free station, whose reach from the station is
    // the snapshot's semi-axes times the stated factor (to the file's mm).
    std::istringstream lines(ellipses);
    std::string line;
    std::size_t k = 0;
    const TCalcList &list = *job->CalcList;
    std::vector<int> free;
    for (int i = 0; i < list.Count(); ++i)
        if (list.StationAt(i) != nullptr && !list.StationAt(i)->HasFixedCoor &&
            job->Adjustment.Items[static_cast<std::size_t>(i)].HasPrecision)
            free.push_back(i);
    bool stated = false;
    while (std::getline(lines, line)) {
        if (line == "TEXT \"" + EllipseMagnificationText(factor) + "\"") {
            stated = true;
            continue;
        }
        ASSERT_EQ(line.rfind("POLYLINE closed=1 ", 0), 0u) << line;
        ASSERT_LT(k, free.size());
        const TCalcStation &s = *list.StationAt(free[k]);
        const TAdjustedItem &item = job->Adjustment.Items[static_cast<std::size_t>(free[k])];
        std::istringstream vertices(line.substr(std::string("POLYLINE closed=1 ").size()));
        double nearest = 1e300, farthest = 0.0;
        std::string vertex;
        int count = 0;
        while (vertices >> vertex) {
            double x = 0, y = 0;
            ASSERT_EQ(std::sscanf(vertex.c_str(), "%lf,%lf", &x, &y), 2);
            const double r = std::hypot(x - s.Easting, y - s.Northing);
            nearest = std::min(nearest, r);
            farthest = std::max(farthest, r);
            ++count;
        }
        EXPECT_EQ(count, kEllipsePoints);
        EXPECT_NEAR(farthest, item.EllipseMajorM * factor, 0.0015) << s.Name;
        EXPECT_NEAR(nearest, item.EllipseMinorM * factor, 0.0015) << s.Name;
        ++k;
    }
    EXPECT_EQ(k, free.size());
    EXPECT_TRUE(stated) << ellipses;
}

TEST(PlotDrawing, StationsStandAtTheirElevationsAndTheLegsStayInThePlane) {
    using tess::test::ComputeExampleWithHeights;
    using tess::test::LinkTraverseHeights;
    const TComputationSnapshot job = ComputeExampleWithHeights("link-traverse.txt", LinkTraverseHeights());
    // Each station's plan position and the height it should be drawn at:
    // its elevation, 0 where the heights do not reach (BM1, BM4).
    struct Station {
        double x, y, z;
    };
    std::vector<Station> stations;
    for (int i = 0; i < job->CalcList->Count(); ++i) {
        if (const TCalcStation *s = job->CalcList->StationAt(i)) {
            const THeightItem &h = job->Heights.Items.at(static_cast<std::size_t>(i));
            stations.push_back({s->Easting, s->Northing, h.HasElevation ? h.ElevationM : 0.0});
        }
    }
    ASSERT_EQ(stations.size(), 9u);
    EXPECT_EQ(stations[0].z, 0.0);
    EXPECT_EQ(stations[1].z, 12.345);
    EXPECT_EQ(stations[7].z, 15.0);
    EXPECT_EQ(stations[8].z, 0.0);

    for (const bool heights : {true, false}) {
        SCOPED_TRACE(heights ? "with heights" : "plan only");
        auto d = BuildPlotDrawing(*job->CalcList, BaseDrawing().get(), nullptr, nullptr,
                                  heights ? &job->Heights : nullptr);
        const std::string path = testing::TempDir() + "tess_plot_heights.dxf";
        TFileError error;
        ASSERT_TRUE(d->save_to_file(path, error)) << error.Message();
        const std::string symbols = EzdxfOracle("places '" + path + "' " + kSymbolLayer);
        const std::string labels = EzdxfOracle("places '" + path + "' " + kLabelLayer);
        const std::string legs = EzdxfOracle("places '" + path + "' " + kLegLayer);
        std::remove(path.c_str());

        // Every mark and symbol at its station, at the station's height (the
        // file keeps millimetres).
        std::istringstream symbolLines(symbols);
        std::map<std::string, int> kinds;
        for (std::string kind; symbolLines >> kind;) {
            double x = 0, y = 0, z = 0;
            char comma = 0;
            symbolLines >> x >> comma >> y >> comma >> z;
            ++kinds[kind];
            const auto at = std::find_if(stations.begin(), stations.end(), [&](const Station &s) {
                return std::abs(s.x - x) < 6e-4 && std::abs(s.y - y) < 6e-4;
            });
            ASSERT_NE(at, stations.end()) << symbols;
            EXPECT_NEAR(z, heights ? at->z : 0.0, 6e-4) << kind << " at " << x << "," << y;
        }
        EXPECT_EQ(kinds, (std::map<std::string, int>{{"INSERT", 9}, {"POINT", 9}})) << symbols;

        // The names beside them, in station order, at the same heights.
        std::istringstream labelLines(labels);
        std::size_t k = 0;
        for (std::string kind; labelLines >> kind; ++k) {
            double x = 0, y = 0, z = 0;
            char comma = 0;
            labelLines >> x >> comma >> y >> comma >> z;
            ASSERT_LT(k, stations.size());
            EXPECT_NEAR(z, heights ? stations[k].z : 0.0, 6e-4) << k;
        }
        EXPECT_EQ(k, stations.size()) << labels;

        // The legs: only zeros for z.
        std::istringstream legLines(legs);
        int lines = 0;
        for (std::string kind; legLines >> kind; ++lines) {
            double x = 0, y = 0, z1 = 0, z2 = 0;
            char comma = 0;
            legLines >> x >> comma >> y >> comma >> z1 >> x >> comma >> y >> comma >> z2;
            EXPECT_EQ(z1, 0.0);
            EXPECT_EQ(z2, 0.0);
        }
        EXPECT_EQ(lines, 8) << legs;
    }
}
