// The drawing model: number texts, colours, layers, merging, and what the
// entities draw.
#include "tests/dxf/DxfTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace tess::dxf;
using namespace tess::dxf::test;

TEST(DxfNumbers, FixedAndGeneralTexts) {
    const struct {
        double v;
        const char *fixed3;
        const char *general;
    } cases[] = {
        {12.5, "12.500", "12.5"},
        {12345678.9, "12345678.900", "12345678.9"},
        {-0.0004, "0.000", "-0.0004"},
        {0.0, "0.000", "0"},
        {90.0, "90.000", "90"},
        {1234567.25, "1234567.250", "1234567.25"},
        {-1e10, "-10000000000.000", "-10000000000"},
        {0.000001, "0.000", "1E-6"},
        {2e15, "2000000000000000.000", "2E15"},
        {0.00001, "0.000", "0.00001"},
        {-2.5e-7, "0.000", "-2.5E-7"},
        {1.0 / 3.0, "0.333", "0.333333333333333"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(float_out(c.v), c.fixed3) << c.v;
        EXPECT_EQ(GeneralText(c.v), c.general) << c.v;
    }
    EXPECT_EQ(Point3DToStr({1.005, -0.001, 2}), "(1.00, 0.00, 2.00)");
}

TEST(DxfGeometry, InsertMatrixScalesThenRotatesCounterClockwiseThenMoves) {
    // As an INSERT places its block: scaled in the block's own axes first,
    // so an uneven scale stays with the block when it turns.
    Insert_ insert(WCS_Z, {100, 200, 0}, {2, 3, 1}, 0, {}, "B", 90.0);
    const Point3D p = TransformPoint(*insert.OCS_WCS, {1, 0, 0});
    EXPECT_NEAR(p.x, 100.0, 1e-12); // (1,0) scaled to (2,0), turned to (0,2)
    EXPECT_NEAR(p.y, 202.0, 1e-12);
    const Matrix ab = MatrixMultiply(TranslateMatrix({1, 0, 0}), ScaleMatrix({2, 2, 2}));
    const Point3D q = TransformPoint(ab, {1, 1, 1});
    EXPECT_EQ(q.x, 4.0); // translated first, then scaled
    EXPECT_EQ(q.y, 2.0);
}

TEST(DxfColours, NumbersAndDisplayColours) {
    Point_ p(WCS_Z, ORIGIN3D, 0);
    const struct {
        int32_t number;
        Colour shown;
    } byNumber[] = {{1, 0x0000FF},        {5, 0xFF0000},  {256, 0xFF00FF},
                    {16777215, 0x000000}, {-1, 0x808080}, {-14, 0x808080}};
    for (const auto &c : byNumber) {
        p.setcolour_index(c.number);
        EXPECT_EQ(p.colour, c.shown) << c.number;
        EXPECT_EQ(p.colinx, c.number);
    }
    const struct {
        Colour colour;
        int32_t number;
    } byColour[] = {{0x000000, 7}, {0x808080, 12}, {0x123456, 0}, {0x800080, 6}, {0xFF0000, 5}};
    for (const auto &c : byColour) {
        p.setcolour(c.colour);
        EXPECT_EQ(p.colinx, c.number) << std::hex << c.colour;
        EXPECT_EQ(p.colour, c.colour);
    }
}

TEST(DxfLayers, EntitiesByBlockOrByLayerTakeTheLayerColour) {
    DXF_Object d("x");
    DXF_Layer *layer = d.new_layer("L", false);
    layer->colour = 7;
    for (int32_t n : {0, 256, 1})
        d.add_entity_to_layer(std::make_unique<Line_>(ORIGIN3D, ORIGIN3D, n), "L");
    const auto &lines = layer->find_list("Line_")->entities;
    EXPECT_EQ(lines[0]->colinx, 7);
    EXPECT_EQ(lines[1]->colinx, 7);
    EXPECT_EQ(lines[1]->colour, kBlack);
    EXPECT_EQ(lines[2]->colinx, 1);
    EXPECT_EQ(lines[2]->colour, kRed);
}

TEST(DxfLayers, NamesAreUniqueWhereTheDrawingSaysSo) {
    DXF_Object d("");
    EXPECT_EQ(d.name, "Untitled");
    DXF_Layer *a = d.new_layer("A", false);
    EXPECT_EQ(d.create_or_find_layer("A"), a);
    EXPECT_EQ(d.new_layer("A", true), a);
    auto message = [](auto &&f) {
        try {
            f();
        } catch (const DXF_exception &e) {
            return std::string(e.what());
        }
        return std::string("no failure");
    };
    EXPECT_EQ(message([&] { d.new_layer("A", false); }), "Attempted to create layer with existing name");
    EXPECT_EQ(message([&] { d.add_layer(std::make_unique<DXF_Layer>("A")); }),
              "Attempted to add layer with existing name");
    EXPECT_EQ(message([&] { d.add_entity_to_layer(std::make_unique<Point_>(WCS_Z, ORIGIN3D, 1), "a"); }),
              "Attempted to add to unnamed layer");
    EXPECT_EQ(d.num_layers(), 1);
}

TEST(DxfEntities, PolylineRepeatingItsFirstPointBecomesClosed) {
    const Point3D square[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}};
    Polyline_ p(WCS_Z, 4, square, 1, false);
    EXPECT_TRUE(p.closed);
    EXPECT_EQ(p.numvertices, 3);
    EXPECT_TRUE(p.is_point_inside_object2D({0.7, 0.3, 0}));
    EXPECT_FALSE(p.is_point_inside_object2D({0.3, 0.7, 0}));
    Polyline_ open(WCS_Z, 3, square, 1, false);
    EXPECT_FALSE(open.closed);
    EXPECT_EQ(open.numvertices, 3);
}

TEST(DxfEntities, InsertHoldsAtMostSixteenAttributes) {
    auto attributes = [](int n) {
        std::vector<std::unique_ptr<Attrib_>> v;
        for (int i = 0; i < n; ++i)
            v.push_back(std::make_unique<Attrib_>(WCS_Z, ORIGIN3D, ORIGIN3D, "v", "t", 0, 1, 0, 0));
        return v;
    };
    Insert_ sixteen(WCS_Z, ORIGIN3D, {1, 1, 1}, 0, attributes(16), "B", 0);
    EXPECT_EQ(sixteen.num_attribs, 16);
    try {
        Insert_ seventeen(WCS_Z, ORIGIN3D, {1, 1, 1}, 0, attributes(17), "B", 0);
        FAIL() << "17 attributes accepted";
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), "This version only handles 16 ATTRIBs");
    }
}

TEST(DxfEntities, ArcExtentsTakeTheAxisExtremesItPasses) {
    const struct {
        double a1, a2;
        Point3D max, min;
    } cases[] = {
        {0, 90, {1, 1, 0}, {0, 0, 0}}, // both ends are extremes
        {45, 135, {0.7071, 1, 0}, {-0.7071, 0.7071, 0}},
        {300, 60, {1, 0.866, 0}, {0.5, -0.866, 0}}, // through 0 degrees
        {90, 0, {1, 1, 0}, {-1, -1, 0}},            // three quarters
    };
    for (const auto &c : cases) {
        Arc_ arc(WCS_Z, ORIGIN3D, 1.0, c.a1, c.a2, 1);
        Point3D emax{-1e9, -1e9, -1e9}, emin{1e9, 1e9, 1e9};
        arc.max_min_extents(emax, emin);
        EXPECT_NEAR(emax.x, c.max.x, 1e-4) << c.a1 << " " << c.a2;
        EXPECT_NEAR(emax.y, c.max.y, 1e-4) << c.a1 << " " << c.a2;
        EXPECT_NEAR(emin.x, c.min.x, 1e-4) << c.a1 << " " << c.a2;
        EXPECT_NEAR(emin.y, c.min.y, 1e-4) << c.a1 << " " << c.a2;
    }
}

TEST(DxfMerge, EntitiesMoveInReverseOrderAndInsertsFindTheirBlocks) {
    DXF_Object other("other");
    DXF_Layer *a = other.new_layer("A", false);
    a->colour = 3;
    for (double x : {1.0, 2.0, 3.0})
        a->add_entity_to_layer(std::make_unique<Line_>(Point3D{x, 0, 0}, ORIGIN3D, 1));
    other.create_or_find_layer("0")->add_entity_to_layer(std::make_unique<Block_>("S", ORIGIN3D));
    a->add_entity_to_layer(std::make_unique<Insert_>(WCS_Z, ORIGIN3D, Point3D{1, 1, 1}, 1,
                                                     std::vector<std::unique_ptr<Attrib_>>{}, "S", 0));
    DXF_Object d("d");
    d.merge_files(other);
    DXF_Layer *merged = d.find_layer("A");
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->colour, 0);
    const auto &lines = merged->find_list("Line_")->entities;
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(static_cast<Line_ *>(lines[0].get())->p1.x, 3.0);
    EXPECT_EQ(static_cast<Line_ *>(lines[2].get())->p1.x, 1.0);
    EXPECT_TRUE(other.find_layer("A")->find_list("Line_")->entities.empty());
    auto *insert = At<Insert_>(d, "A", "Insert_", 0);
    ASSERT_NE(insert, nullptr);
    EXPECT_EQ(insert->Block(), At<Block_>(d, "0", "Block_", 0));
    std::vector<OutlineLine> outline;
    d.copy_to_strings(outline);
    std::vector<std::string> texts;
    for (const OutlineLine &l : outline)
        texts.push_back(l.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"d", "  0", "    Block_", "  A", "    Line_", "    Insert_"}));
}

TEST(DxfDrawing, TextsTurnAndGrowWithTheirRotationAndTheirInsert) {
    // A text's height is that of its capitals: height 4 at 2 pixels per
    // unit is 8 pixels, a font of 8 / 0.72 = 11 pixels, whose top left
    // corner lies 0.8 of the recorder's line height (11) above the base line.
    Text_ text(WCS_Z, {10, 20, 0}, ORIGIN3D, "A1", 4.0, 1, 0);
    text.angle = 90; // horizontal
    RecordingCanvas canvas;
    text.Draw(canvas, View(2.0), nullptr);
    ASSERT_EQ(canvas.calls, (std::vector<std::string>{"text (20,-48) A1 h11 o0"}));
    EXPECT_EQ(canvas.font, kRed);

    const ScreenPoint before = text.screen_pt1;
    canvas.calls.clear();
    text.Draw(canvas, View(0.5), nullptr); // 2 pixels high
    EXPECT_TRUE(canvas.calls.empty());
    EXPECT_EQ(text.screen_pt1.x, before.x);

    // Vertical, reading upwards, right aligned: 4 pixels high, a font of 5,
    // "AB" 12 pixels long ending at the point; the top is 4 pixels to the left.
    Text_ right(WCS_Z, {0, 0, 0}, ORIGIN3D, "AB", 4.0, 1, 2);
    right.angle = 0;
    canvas.calls.clear();
    right.Draw(canvas, View(1.0), nullptr);
    EXPECT_EQ(canvas.calls, (std::vector<std::string>{"text (-4,12) AB h5 o900"}));

    // A horizontal text in a block inserted at (10, 0), turned 90 degrees and
    // scaled 2: its point (1, 0) lands on (10, 2), it reads upwards and is
    // twice as high.
    auto block = std::make_unique<Block_>("S", ORIGIN3D);
    auto inner = std::make_unique<Text_>(WCS_Z, Point3D{1, 0, 0}, ORIGIN3D, "B", 2.0, 1, 0);
    inner->angle = 90;
    block->entities.push_back(std::move(inner));
    Insert_ insert(WCS_Z, {10, 0, 0}, {2, 2, 2}, 1, {}, "S", 90.0);
    insert.blockptr = block.get();
    canvas.calls.clear();
    insert.Draw(canvas, View(1.0), nullptr);
    EXPECT_EQ(canvas.calls, (std::vector<std::string>{"text (6,-2) B h5 o900"}));
}

namespace {

// The points of a recorded polyline.
std::vector<ScreenPoint> PolylinePoints(const std::string &call) {
    std::vector<ScreenPoint> points;
    for (std::size_t at = call.find('('); at != std::string::npos; at = call.find('(', at + 1)) {
        ScreenPoint p;
        std::sscanf(call.c_str() + at, "(%d,%d)", &p.x, &p.y);
        points.push_back(p);
    }
    return points;
}

// The largest distance in x and in y of a polyline's points from centre.
std::pair<int, int> Reach(const std::vector<ScreenPoint> &points, ScreenPoint centre) {
    int dx = 0, dy = 0;
    for (const ScreenPoint &p : points) {
        dx = std::max(dx, std::abs(p.x - centre.x));
        dy = std::max(dy, std::abs(p.y - centre.y));
    }
    return {dx, dy};
}

} // namespace

TEST(DxfDrawing, CirclesAndArcsAreDrawnThroughTheirInsert) {
    // A circle outside any block has its own radius (it once was a pixel).
    Circle_ loose(WCS_Z, {1, 1, 0}, 2.0, 1);
    RecordingCanvas canvas;
    loose.Draw(canvas, View(10), nullptr);
    ASSERT_EQ(canvas.calls.size(), 1u);
    const std::vector<ScreenPoint> round = PolylinePoints(canvas.calls[0]);
    ASSERT_GE(round.size(), 9u);
    for (const ScreenPoint &p : round)
        EXPECT_NEAR(std::hypot(p.x - 10.0, p.y + 10.0), 20.0, 1.0);

    auto block = std::make_unique<Block_>("S", ORIGIN3D);
    block->entities.push_back(std::make_unique<Circle_>(WCS_Z, ORIGIN3D, 1.0, 1));
    block->entities.push_back(std::make_unique<Arc_>(WCS_Z, ORIGIN3D, 1.0, 0, 90, 1));
    const struct {
        const char *what;
        Point3D scale;
        double rotation;
        std::pair<int, int> circleReach; // pixels in x and y
        ScreenPoint arcStart, arcEnd;
    } cases[] = {
        {"scaled 6", {6, 6, 6}, 0, {60, 60}, {60, 0}, {0, -60}},
        // x scaled 2, then turned a quarter: the long axis stands upright,
        // and the arc from +x to +y now runs from +y to -x.
        {"scaled unevenly and turned", {2, 1, 1}, 90, {10, 20}, {0, -20}, {-10, 0}},
    };
    for (const auto &c : cases) {
        Insert_ insert(WCS_Z, ORIGIN3D, c.scale, 1, {}, "S", c.rotation);
        insert.blockptr = block.get();
        canvas.calls.clear();
        insert.Draw(canvas, View(10), nullptr);
        ASSERT_EQ(canvas.calls.size(), 2u) << c.what;
        EXPECT_EQ(Reach(PolylinePoints(canvas.calls[0]), {0, 0}), c.circleReach) << c.what;
        const std::vector<ScreenPoint> arc = PolylinePoints(canvas.calls[1]);
        ASSERT_FALSE(arc.empty());
        EXPECT_EQ(RecordingCanvas::P(arc.front()), RecordingCanvas::P(c.arcStart)) << c.what;
        EXPECT_EQ(RecordingCanvas::P(arc.back()), RecordingCanvas::P(c.arcEnd)) << c.what;
    }
}

TEST(DxfDrawing, NestedInsertsStopAtTheirBudgetAndSaySo) {
    // Forty blocks, each inserting the next twice: 2^40 inserts unbounded.
    std::vector<std::unique_ptr<Block_>> blocks;
    for (int i = 0; i < 40; ++i)
        blocks.push_back(std::make_unique<Block_>("B" + std::to_string(i), ORIGIN3D));
    blocks.back()->entities.push_back(std::make_unique<Line_>(ORIGIN3D, Point3D{1, 0, 0}, 1));
    for (int i = 0; i + 1 < 40; ++i) {
        for (int k = 0; k < 2; ++k) {
            auto insert = std::make_unique<Insert_>(WCS_Z, ORIGIN3D, Point3D{1, 1, 1}, 1,
                                                    std::vector<std::unique_ptr<Attrib_>>{},
                                                    blocks[static_cast<std::size_t>(i + 1)]->name, 0.0);
            insert->blockptr = blocks[static_cast<std::size_t>(i + 1)].get();
            blocks[static_cast<std::size_t>(i)]->entities.push_back(std::move(insert));
        }
    }
    Insert_ top(WCS_Z, ORIGIN3D, {1, 1, 1}, 1, {}, "B0", 0.0);
    top.blockptr = blocks[0].get();
    RecordingCanvas canvas;
    top.Draw(canvas, View(1), nullptr);
    EXPECT_TRUE(canvas.InsertsLeftOut);
    EXPECT_EQ(canvas.InsertsLeft, 0);
    EXPECT_EQ(canvas.InsertDepth, 0);
    EXPECT_TRUE(canvas.calls.empty()); // the line lies deeper than any insert is drawn

    // A shallow drawing draws whole and says nothing.
    RecordingCanvas whole;
    Insert_ last(WCS_Z, ORIGIN3D, {1, 1, 1}, 1, {}, "B39", 0.0);
    last.blockptr = blocks.back().get();
    last.Draw(whole, View(1), nullptr);
    EXPECT_FALSE(whole.InsertsLeftOut);
    EXPECT_EQ(whole.calls.size(), 1u);
}

TEST(DxfDrawing, FarPointsAreClippedBeforeTheyAreMapped) {
    // A line from the area to (1e10, 1e10) keeps its direction on screen and
    // never asks the view for a point outside the clip box.
    Line_ line(ORIGIN3D, {1e10, 1e10, 0}, 1);
    RecordingCanvas canvas;
    canvas.SetClip(-100, -100, 100, 100);
    double farthest = 0.0;
    const Real_to_screen map = [&](const Point3D &p, pMatrix, double &k) {
        farthest = std::max({farthest, std::fabs(p.x), std::fabs(p.y)});
        k = 1.0;
        return ScreenPoint{static_cast<int32_t>(p.x), static_cast<int32_t>(-p.y)};
    };
    line.Draw(canvas, map, nullptr);
    EXPECT_EQ(canvas.calls, (std::vector<std::string>{"line (0,0) (100,-100)"}));
    EXPECT_LE(farthest, 100.0);
    canvas.calls.clear();
    Line_ away({500, 500, 0}, {600, 500, 0}, 1);
    away.Draw(canvas, map, nullptr);
    EXPECT_TRUE(canvas.calls.empty());
}

TEST(DxfDrawing, MeshCountsNeverIndexPastTheVertices) {
    const Point3D v[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    RecordingCanvas canvas;
    // M x N larger than the vertices held: nothing is drawn.
    Polygon_mesh_ mesh(4, 3, 2, v, 0, 1);
    mesh.Draw(canvas, View(1), nullptr);
    EXPECT_TRUE(canvas.calls.empty());
    Polygon_mesh_ fits(4, 2, 2, v, 0, 1);
    fits.Draw(canvas, View(1), nullptr);
    EXPECT_EQ(canvas.calls.size(), 4u); // two rows, two columns

    canvas.calls.clear();
    const Polyface_mesh_::Face faces[] = {{0, 1, 2, -1}, {0, 1, 7, -1}, {2, 3, 0, 1}};
    Polyface_mesh_ faceMesh(4, 3, v, faces, 1);
    faceMesh.Draw(canvas, View(1), nullptr);
    EXPECT_EQ(canvas.calls,
              (std::vector<std::string>{"polygon (0,0)(1,0)(1,-1)", "polygon (1,-1)(0,-1)(0,0)(1,0)"}));
}

TEST(DxfDrawing, ABlockThatReachesItselfIsDrawnAndLinkedOnce) {
    // Built in memory (the reader refuses such files): A inserts B, B inserts A.
    Entity_List blocks("Block_");
    auto a = std::make_unique<Block_>("A", ORIGIN3D);
    auto b = std::make_unique<Block_>("B", ORIGIN3D);
    auto insert = [](const char *name) {
        return std::make_unique<Insert_>(WCS_Z, Point3D{1, 0, 0}, Point3D{1, 1, 1}, 1,
                                         std::vector<std::unique_ptr<Attrib_>>{}, name, 0);
    };
    a->entities.push_back(std::make_unique<Line_>(ORIGIN3D, Point3D{1, 0, 0}, 1));
    a->entities.push_back(insert("B"));
    b->entities.push_back(insert("A"));
    Block_ *pa = a.get();
    blocks.add_entity_to_list(std::move(a));
    blocks.add_entity_to_list(std::move(b));
    auto top = insert("A");
    top->update_block_links(&blocks);
    EXPECT_TRUE(pa->references_block(pa));
    RecordingCanvas canvas;
    top->Draw(canvas, View(1), nullptr);
    EXPECT_EQ(canvas.calls, (std::vector<std::string>{"line (1,0) (2,0)"}));
}
