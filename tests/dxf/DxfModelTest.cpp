// The drawing model: number texts, colours, layers, merging, and what the
// entities draw.
#include "DxfTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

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

TEST(DxfGeometry, InsertMatrixRotatesCounterClockwiseThenScalesThenMoves) {
    Insert_ insert(WCS_Z, {100, 200, 0}, {2, 3, 1}, 0, {}, "B", 90.0);
    const Point3D p = TransformPoint(*insert.OCS_WCS, {1, 0, 0});
    EXPECT_NEAR(p.x, 100.0, 1e-12); // (1,0) turned to (0,1), scaled to (0,3)
    EXPECT_NEAR(p.y, 203.0, 1e-12);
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

TEST(DxfDrawing, TextIsPlacedSevenUnitsFromItsPointAndSkippedWhenTiny) {
    Text_ text(WCS_Z, {10, 20, 0}, ORIGIN3D, "A1", 4.0, 1, 0);
    text.angle = 90;
    RecordingCanvas canvas;
    text.Draw(canvas, View(2.0), nullptr);
    // Point (10, 20) is pixel (20, -40); 7 units to the right is 14 pixels.
    // The angle turned by 0.0174532925199433 per degree lands a hair past
    // 180 degrees, and truncation takes the row above.
    ASSERT_EQ(canvas.calls, (std::vector<std::string>{"text (34,-39) A1 h8 o0"}));
    EXPECT_EQ(canvas.font, kRed);

    const ScreenPoint before = text.screen_pt1;
    canvas.calls.clear();
    text.Draw(canvas, View(0.5), nullptr); // 2 pixels high
    EXPECT_TRUE(canvas.calls.empty());
    EXPECT_EQ(text.screen_pt1.x, before.x);

    Text_ right(WCS_Z, {0, 0, 0}, ORIGIN3D, "AB", 4.0, 1, 2); // right aligned: 12 pixels wide
    right.angle = 0;                                          // vertical, reading upwards
    canvas.calls.clear();
    right.Draw(canvas, View(1.0), nullptr);
    EXPECT_EQ(canvas.calls, (std::vector<std::string>{"text (0,-19) AB h4 o900"}));
}

TEST(DxfDrawing, CirclesTakeTheirBlocksScale) {
    Circle_ loose(WCS_Z, {1, 1, 0}, 2.0, 1);
    RecordingCanvas canvas;
    loose.Draw(canvas, View(10), nullptr);
    EXPECT_EQ(canvas.calls, (std::vector<std::string>{"pixel (10,-10)"}));

    Block_ block("S", ORIGIN3D);
    block.scale = {6, 6, 6};
    block.entities.push_back(std::make_unique<Circle_>(WCS_Z, ORIGIN3D, 2.0, 1));
    canvas.calls.clear();
    block.Draw(canvas, View(10), nullptr);
    EXPECT_EQ(canvas.calls, (std::vector<std::string>{"circle (0,0) r120 sweep360"}));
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
