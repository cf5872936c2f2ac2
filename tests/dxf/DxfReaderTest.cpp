// The reader on small files held in memory: line ends, sections, limits and
// every message with its line number.
#include "tests/dxf/DxfTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

using namespace tess::dxf;
using namespace tess::dxf::test;

namespace {

const std::string kLine =
    Groups({{0, "LINE"}, {8, "L1"}, {10, "1"}, {20, "2"}, {30, "0"}, {11, "3"}, {21, "4"}, {31, "0"}});

std::string Replace(std::string s, const std::string &from, const std::string &to) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

std::string Vertices(int n, int flags) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += Groups({{0, "VERTEX"}, {70, std::to_string(flags)}, {10, std::to_string(i)}, {20, "0"}});
    return s;
}

} // namespace

TEST(DxfReader, LineEndsAndBlankLinesReadTheSame) {
    const std::string lf = File("", kLine);
    const std::string forms[] = {
        lf, Replace(lf, "\n", "\r\n"), Replace(lf, "\n", "\r"),
        Replace(Replace(lf, "\n0\nENDSEC", "\n\n\n0\nENDSEC"), "\n0\nLINE", "\n\n0\nLINE")};
    for (const std::string &text : forms) {
        const auto r = ReadDxf(text);
        EXPECT_TRUE(r->ui.Boxes().empty());
        auto *line = At<Line_>(*r->drawing, "L1", "Line_", 0);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->p2.y, 4.0);
        EXPECT_EQ(line->colinx, 3); // by layer
    }
}

TEST(DxfReader, CrLfSplitAcrossTheBufferIsOneLineEnd) {
    // Pad with a skipped header variable so that a CR is the buffer's last byte.
    for (int pad = 4000; pad < 4100; ++pad) {
        std::string text = File("", kLine);
        text = Replace(text, "\n", "\r\n");
        text.insert(text.find("0\r\nENDSEC"), "9\r\n$X\r\n1\r\n" + std::string(pad % 200, 'x') + "\r\n");
        text.insert(0, "999\r\n" + std::string(pad - 200, 'c') + "\r\n");
        const auto r = ReadDxf(text);
        ASSERT_EQ(Count(*r->drawing, "L1", "Line_"), 1u) << pad;
    }
}

TEST(DxfReader, SectionsAndTheirMessages) {
    const struct {
        const char *what;
        std::string text;
        std::size_t lines;
        std::vector<std::string> busy; // busy texts after the first "Reading DXF file..."
        std::vector<std::string> boxes;
    } cases[] = {
        {"a whole file", File("", kLine), 1, {"File contained no Max/Min extents. Scanning..."}, {}},
        {"CLASSES between HEADER and TABLES is passed over",
         Replace(
             File("", kLine), "0\nSECTION\n2\nTABLES",
             "0\nSECTION\n2\nCLASSES\n0\nCLASS\n1\nACDBDICTIONARYWDFLT\n0\nENDSEC\n0\nSECTION\n2\nTABLES"),
         1,
         {"File contained no Max/Min extents. Scanning..."},
         {}},
        {"OBJECTS after ENTITIES",
         Replace(File("", kLine), "0\nEOF", "0\nSECTION\n2\nOBJECTS\n0\nDICTIONARY\n5\nC\n0\nENDSEC\n0\nEOF"),
         1,
         {"File contained no Max/Min extents. Scanning..."},
         {}},
        {"header extents that mean unknown are scanned",
         Replace(File("", kLine), "2\nHEADER\n",
                 "2\nHEADER\n9\n$EXTMIN\n10\n1e20\n20\n1e20\n30\n1e20\n9\n$EXTMAX\n10\n-1e20\n20\n-"
                 "1e20\n30\n-1e20\n"),
         1,
         {"File contained no Max/Min extents. Scanning..."},
         {}},
        {"no HEADER: an optional section, missing without a word",
         File("", kLine).substr(std::string("0\nSECTION\n2\nHEADER\n0\nENDSEC\n").size()),
         1,
         {"File contained no Max/Min extents. Scanning..."},
         {}},
        {"a HEADER cut short is told",
         "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\nnot a group code\n" +
             File("", kLine).substr(std::string("0\nSECTION\n2\nHEADER\n0\nENDSEC\n").size()),
         0,
         {"No Header or invalid Header section in DXF file",
          "File contained no Max/Min extents. Scanning..."},
         {"DXF Read Error: No Entities or invalid Entities section in DXF file"}},
        {"a VPORT table without *ACTIVE still ends at ENDTAB",
         File("", kLine,
              "0\nTABLE\n2\nVPORT\n0\nVPORT\n2\nOTHER\n0\nENDTAB\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nL1\n0\nEND"
              "TAB\n"),
         1,
         {"File contained no Max/Min extents. Scanning..."},
         {}},
        {"no ENTITIES",
         Replace(File("", kLine), "2\nENTITIES", "2\nOBJECTS"),
         0,
         {"File contained no Max/Min extents. Scanning..."},
         {"DXF Read Error: No Entities or invalid Entities section in DXF file"}},
    };
    for (const auto &c : cases) {
        const auto r = ReadDxf(c.text);
        EXPECT_EQ(Count(*r->drawing, "L1", "Line_"), c.lines) << c.what;
        std::vector<std::string> busy;
        for (const std::string &e : r->ui.events)
            if (e.rfind("busy: ", 0) == 0)
                busy.push_back(e.substr(6));
        EXPECT_EQ(busy, c.busy) << c.what;
        EXPECT_EQ(r->ui.Boxes(), c.boxes) << c.what;
    }
}

TEST(DxfReader, HeaderExtentsAreTakenWithoutScanning) {
    const std::string text =
        Replace(File("", kLine), "2\nHEADER\n",
                "2\nHEADER\n9\n$EXTMIN\n10\n-5\n20\n-6\n30\n0\n9\n$EXTMAX\n10\n50\n20\n60\n");
    const auto r = ReadDxf(text);
    EXPECT_EQ(r->drawing->emin.x, -5.0);
    EXPECT_EQ(r->drawing->emax.y, 60.0);
    for (const std::string &e : r->ui.events)
        EXPECT_EQ(e.find("Scanning"), std::string::npos);
}

TEST(DxfReader, EmptyDrawingKeepsFiniteExtents) {
    const auto r = ReadDxf(File("", ""));
    EXPECT_EQ(r->drawing->emin.x, 0.0);
    EXPECT_EQ(r->drawing->emax.y, 0.0);
    const auto junk = ReadDxf("no dxf at all");
    EXPECT_EQ(junk->drawing->emax.x, 0.0);
    EXPECT_EQ(junk->ui.Boxes().size(), 1u);
}

TEST(DxfReader, EntityKinds) {
    const std::string entities =
        Groups({{0, "TEXT"},
                {8, "L1"},
                {10, "1"},
                {20, "1"},
                {40, "2.5"},
                {1, "Hello"},
                {50, "30"},
                {62, "2"}}) +
        Groups({{0, "3DFACE"}, {8, "L1"}, {10, "0"}, {11, "1"}, {12, "1"}, {22, "1"}, {13, "1"}, {23, "1"}}) +
        Groups({{0, "3DFACE"}, {8, "L1"}, {10, "0"}, {11, "1"}, {12, "1"}, {22, "1"}, {13, "0"}, {23, "1"}}) +
        Groups({{0, "POLYLINE"}, {8, "L1"}, {66, "1"}, {70, "16"}, {71, "3"}, {72, "4"}}) + Vertices(11, 64) +
        Groups({{0, "SEQEND"}}) +
        Groups({{0, "POLYLINE"}, {8, "L1"}, {66, "1"}, {70, "16"}, {71, "3"}, {72, "4"}}) + Vertices(12, 64) +
        Groups({{0, "SEQEND"}}) + Groups({{0, "POLYLINE"}, {8, "L1"}, {66, "1"}, {70, "64"}}) +
        Vertices(3, 192) + Groups({{0, "VERTEX"}, {70, "128"}, {71, "1"}, {72, "-2"}, {73, "9"}, {74, "0"}}) +
        Groups({{0, "SEQEND"}}) + Groups({{0, "POINT"}, {8, "NEW"}, {10, "7"}}) +
        Groups({{0, "HATCH"}, {8, "L1"}, {10, "7"}});
    const auto r = ReadDxf(File("", entities));
    EXPECT_TRUE(r->ui.Boxes().empty());
    const DXF_Object &d = *r->drawing;
    auto *text = At<Text_>(d, "L1", "Text_", 0);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->angle, 60.0); // 30 degrees from +x is 60 clockwise from +y
    EXPECT_EQ(text->textstr, "Hello");
    EXPECT_EQ(text->colinx, 2);
    EXPECT_EQ(At<Face3D_>(d, "L1", "Face3D_", 0)->numvertices, 3);
    EXPECT_EQ(At<Face3D_>(d, "L1", "Face3D_", 1)->numvertices, 4);
    ASSERT_EQ(Count(d, "L1", "Polygon_mesh_"), 1u); // the 3 x 4 mesh of eleven vertices is dropped
    EXPECT_EQ(At<Polygon_mesh_>(d, "L1", "Polygon_mesh_", 0)->numvertices, 12);
    auto *faces = At<Polyface_mesh_>(d, "L1", "Polyface_mesh_", 0);
    ASSERT_NE(faces, nullptr);
    EXPECT_EQ(faces->facelist[0], (Polyface_mesh_::Face{0, 1, 8, -1}));
    RecordingCanvas canvas;
    faces->Draw(canvas, View(1), nullptr); // vertex 9 of 3: the face draws nothing
    EXPECT_TRUE(canvas.calls.empty());
    EXPECT_EQ(Count(d, "NEW", "Point_"), 1u);
    EXPECT_EQ(d.find_layer("NEW")->colour, 0);
    EXPECT_EQ(r->skipped, (std::vector<std::string>{"HATCH"}));
}

TEST(DxfReader, BlocksInsertsAndAttributes) {
    const std::string blocks = Groups({{0, "BLOCK"}, {8, "ANY"}, {2, "S"}, {10, "1"}, {20, "1"}}) +
                               Groups({{0, "CIRCLE"}, {8, "0"}, {10, "0"}, {20, "0"}, {40, "1.5"}}) +
                               Groups({{0, "ENDBLK"}});
    const std::string entities =
        Groups({{0, "INSERT"}, {8, "L1"}, {2, "S"}, {10, "5"}, {20, "5"}, {66, "1"}}) +
        Groups({{0, "ATTRIB"}, {8, "L1"}, {1, "A1"}, {2, "BM"}, {40, "16"}}) +
        Groups({{0, "SEQEND"}, {8, "L1"}});
    const auto r = ReadDxf(File(blocks, entities));
    EXPECT_TRUE(r->ui.Boxes().empty());
    const DXF_Object &d = *r->drawing;
    auto *block = At<Block_>(d, "0", "Block_", 0);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->name, "S");
    EXPECT_EQ(block->entities[0]->colinx, 0); // no 62 inside a block: stays black
    EXPECT_EQ(block->entities[0]->colour, kBlack);
    auto *insert = At<Insert_>(d, "L1", "Insert_", 0);
    ASSERT_NE(insert, nullptr);
    EXPECT_EQ(insert->blockptr, block);
    EXPECT_EQ(insert->scale.x, 1.0); // missing scales become 1
    ASSERT_EQ(insert->num_attribs, 1);
    EXPECT_EQ(insert->attribs[0]->textstr, "A1");
    EXPECT_EQ(insert->attribs[0]->tagstr, "BM");
}

TEST(DxfReader, BadEntitiesAreReportedWithTheirLine) {
    std::string attribs;
    for (int i = 0; i < 17; ++i)
        attribs += Groups({{0, "ATTRIB"}, {1, "v"}, {2, "t"}});
    const struct {
        const char *what;
        std::string blocks, entities;
        std::string box;
    } cases[] = {
        {"an undefined block", "", Groups({{0, "INSERT"}, {8, "L1"}, {2, "NONE"}, {10, "1"}}),
         "DXF read error warning: Cannot reference an undefined BLOCK\r\n\r\n(File may not have been saved "
         "with "
         "BLOCKs)\r\n\r\nError occured at or near line number 44"},
        {"a bad number", "", Groups({{0, "POINT"}, {8, "L1"}, {10, "1.5x"}}),
         "DXF read error warning: Invalid Floating point conversion\r\nError occured at or near line number "
         "40"},
        {"not a number", "", Groups({{0, "POINT"}, {8, "L1"}, {10, "nan"}}),
         "DXF read error warning: Invalid Floating point conversion\r\nError occured at or near line number "
         "40"},
        {"a bad colour", "", Groups({{0, "POINT"}, {8, "L1"}, {62, "99999999999"}}),
         "DXF read error warning: Invalid Integer conversion\r\nError occured at or near line number 40"},
        {"17 attributes", "",
         Groups({{0, "INSERT"}, {8, "L1"}, {66, "1"}}) + attribs + Groups({{0, "SEQEND"}}),
         "DXF read error warning: This version only handles 16 ATTRIBs\r\nError occured at or near line "
         "number 144"},
        {"8193 vertices", "",
         Groups({{0, "POLYLINE"}, {8, "L1"}, {66, "1"}}) + Vertices(8193, 32) + Groups({{0, "SEQEND"}}),
         "DXF read error warning: Polyline contained more than 8192 vertices\r\nError occured at or near "
         "line number "
         "65586"},
        {"4097 face records", "",
         Groups({{0, "POLYLINE"}, {8, "L1"}, {70, "64"}}) + Vertices(3, 192) + Vertices(4097, 128) +
             Groups({{0, "SEQEND"}}),
         "DXF read error warning: Polyface mesh contained more than 4096 faces\r\nError occured at or near "
         "line "
         "number 32842"},
        {"a mesh vertex without flag 64", "",
         Groups({{0, "POLYLINE"}, {8, "L1"}, {70, "16"}}) + Vertices(1, 32) + Groups({{0, "SEQEND"}}),
         "DXF read error warning: Error reading POLYLINE entity\r\nError occured at or near line number 50"},
    };
    for (const auto &c : cases) {
        const auto r = ReadDxf(File(c.blocks, c.entities + kLine));
        ASSERT_EQ(r->ui.Boxes().size(), 1u) << c.what;
        EXPECT_EQ(r->ui.Boxes()[0], c.box) << c.what;
        EXPECT_EQ(Count(*r->drawing, "L1", "Line_"), 1u) << c.what; // reading went on
    }
    const auto ok = ReadDxf(File("", Groups({{0, "POLYLINE"}, {8, "L1"}, {66, "1"}}) + Vertices(8192, 32) +
                                         Groups({{0, "SEQEND"}})));
    EXPECT_EQ(At<Polyline_>(*ok->drawing, "L1", "Polyline_", 0)->numvertices, 8192);
}

TEST(DxfReader, CancelEndsReading) {
    const auto r = ReadDxf(File("", Groups({{0, "POINT"}, {8, "L1"}, {10, "x"}}) + kLine), false);
    EXPECT_EQ(r->ui.Boxes().back(), "DXF Read Error: User aborted");
    EXPECT_EQ(Count(*r->drawing, "L1", "Line_"), 0u);
    EXPECT_TRUE(r->error);
}

TEST(DxfReader, BlockDefinedAfterItsFirstUseIsLinked) {
    const std::string blocks = Groups({{0, "BLOCK"}, {2, "A"}}) + Groups({{0, "INSERT"}, {2, "B"}}) +
                               Groups({{0, "INSERT"}, {2, "NONE"}}) + Groups({{0, "ENDBLK"}}) +
                               Groups({{0, "BLOCK"}, {2, "B"}}) + Groups({{0, "LINE"}, {11, "1"}}) +
                               Groups({{0, "ENDBLK"}});
    const auto r = ReadDxf(File(blocks, Groups({{0, "INSERT"}, {8, "L1"}, {2, "A"}}) + kLine));
    // Only the insert of a block that is nowhere defined is refused.
    ASSERT_EQ(r->ui.Boxes().size(), 1u);
    EXPECT_EQ(r->ui.Boxes()[0].rfind("DXF Read Error: Cannot reference an undefined BLOCK NONE", 0), 0u);
    const DXF_Object &d = *r->drawing;
    EXPECT_EQ(Count(d, "L1", "Line_"), 1u);
    auto *a = At<Block_>(d, "0", "Block_", 0);
    ASSERT_EQ(a->entities.size(), 1u);
    EXPECT_EQ(static_cast<Insert_ *>(a->entities[0].get())->blockptr, At<Block_>(d, "0", "Block_", 1));
    RecordingCanvas canvas;
    At<Insert_>(d, "L1", "Insert_", 0)->Draw(canvas, View(1), nullptr);
    EXPECT_EQ(canvas.calls.size(), 1u); // A -> B -> its line
}

TEST(DxfReader, BlockThatInsertsItselfIsRefusedAndReadingGoesOn) {
    const std::string blocks = Groups({{0, "BLOCK"}, {2, "A"}}) + Groups({{0, "LINE"}, {11, "1"}}) +
                               Groups({{0, "INSERT"}, {2, "A"}}) + Groups({{0, "ENDBLK"}}) +
                               Groups({{0, "BLOCK"}, {2, "B"}}) + Groups({{0, "INSERT"}, {2, "A"}}) +
                               Groups({{0, "ENDBLK"}}) + Groups({{0, "BLOCK"}, {2, "C"}}) +
                               Groups({{0, "INSERT"}, {2, "B"}}) + Groups({{0, "ENDBLK"}});
    const std::string entities = Groups({{0, "INSERT"}, {8, "L1"}, {2, "C"}}) + kLine;
    const auto r = ReadDxf(File(blocks, entities));
    EXPECT_EQ(r->ui.Boxes(),
              (std::vector<std::string>{"DXF Read Error: Block A inserts itself\r\nError occured at "
                                        "or near line number 42"}));
    const DXF_Object &d = *r->drawing;
    ASSERT_EQ(Count(d, "0", "Block_"), 3u);
    EXPECT_EQ(At<Block_>(d, "0", "Block_", 0)->entities.size(), 1u); // the line only
    ASSERT_EQ(Count(d, "L1", "Insert_"), 1u);
    EXPECT_EQ(Count(d, "L1", "Line_"), 1u);
    RecordingCanvas canvas;
    At<Insert_>(d, "L1", "Insert_", 0)->Draw(canvas, View(1), nullptr);
    EXPECT_EQ(canvas.calls.size(), 1u); // C -> B -> A -> its line
}

TEST(DxfReader, LongLinesAreCutAt255Characters) {
    const std::string name(300, 'n');
    const auto r = ReadDxf(File("", Groups({{0, "POINT"}, {8, name}, {10, "1"}})));
    EXPECT_EQ(Count(*r->drawing, name.substr(0, 255), "Point_"), 1u);
}

TEST(DxfReader, FuzzFindingsAreReadWithoutHarm) {
    const std::filesystem::path folder = std::filesystem::path(TESS_SOURCE_DIR) / "tests/dxf/fixtures";
    for (const auto &entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        const auto r = ReadDxf(bytes);
        const auto again = ReadDxf(WriteDxf(*r->drawing));
        EXPECT_FALSE(again->error) << entry.path();
        const auto entities = [](const DXF_Object &d) {
            std::size_t n = 0;
            for (const auto &layer : d.layers)
                for (const auto &list : layer->entity_lists)
                    n += list->entities.size();
            return n;
        };
        EXPECT_EQ(entities(*again->drawing), entities(*r->drawing)) << entry.path();
    }
}

// An arc segment whose points would overflow near the end of the number
// range stays a straight segment: no point of it is infinite.
TEST(DxfReader, ArcSegmentsThatWouldOverflowStayStraight) {
    for (const double far : {1e300, 1.7e308, -1.7e308}) {
        const std::vector<Point3D> points =
            LwpolylinePoints({{0.0, 0.0, 0.0}, {far, far / 2, 0.0}}, {1.0, 0.0}, false, 0.0);
        ASSERT_FALSE(points.empty());
        for (const Point3D &p : points)
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << far << ": " << p.x << ", " << p.y;
    }
    // A semicircle of a usual size still gains its points.
    EXPECT_GT(LwpolylinePoints({{0.0, 0.0, 0.0}, {10.0, 0.0, 0.0}}, {1.0, 0.0}, false, 0.0).size(), 2u);
}

// Every bulged segment on segments of 1 mm to 100 km: its points run from
// one vertex to the next on the arc, inside the circle on the chord (the
// arc's bounding circle for a bulge of at most 1), on the side the bulge's
// sign gives, with chords that keep within the chord tolerance; a segment
// whose sagitta is below the tolerance stays straight.
TEST(DxfReader, BulgedSegmentsStayOnTheirArcs) {
    const double bulges[] = {1.0, -1.0, 0.5, -0.5, 1e-3, 1e-17, -1e-17, 1e-20, 1e-30};
    const double lengths[] = {1e-3, 1.0, 100.0, 1e5};
    for (const double b : bulges)
        for (const double length : lengths) {
            char trace[64];
            std::snprintf(trace, sizeof trace, "bulge %g on %g", b, length);
            SCOPED_TRACE(trace);
            // Off the origin and turned, as a surveyed drawing's segments are.
            const Point3D p{672000.0, 1520000.0, 0.0};
            const double ux = 0.6, uy = 0.8;
            const Point3D q{p.x + ux * length, p.y + uy * length, 0.0};
            const std::vector<Point3D> points = LwpolylinePoints({p, q}, {b, 0.0}, false, 2.5);
            ASSERT_GE(points.size(), 2u);
            EXPECT_EQ(points.front().x, p.x);
            EXPECT_EQ(points.back().y, q.y);
            const Point3D mid{(p.x + q.x) / 2.0, (p.y + q.y) / 2.0, 0.0};
            const double slack = 1e-9 * length + 1e-9;
            for (const Point3D &point : points)
                EXPECT_LE(dist2D(point, mid), length / 2.0 + slack) << point.x << ", " << point.y;
            const double sagitta = std::fabs(b) * length / 2.0;
            if (sagitta <= kArcChordTolerance) {
                EXPECT_EQ(points.size(), 2u);
                continue;
            }
            // A half circle of 5-degree chords at most.
            EXPECT_LE(points.size(), 37u);
            // The centre off the chord's middle along the left normal.
            const double offset = length / 4.0 * (1.0 / b - b);
            const Point3D centre{mid.x - uy * offset, mid.y + ux * offset, 0.0};
            const double r = length * (1.0 + b * b) / (4.0 * std::fabs(b));
            for (const Point3D &point : points) {
                EXPECT_EQ(point.z, 2.5);
                EXPECT_NEAR(dist2D(point, centre), r, 1e-9 * r + 1e-9);
                // Right of p to q for a positive bulge (counter-clockwise).
                const double side = ux * (point.y - p.y) - uy * (point.x - p.x);
                EXPECT_LE(b > 0 ? side : -side, slack);
                EXPECT_LE(std::fabs(side), sagitta + slack);
            }
            for (std::size_t i = 1; i < points.size(); ++i) {
                // The sagitta of one chord of length l on a circle of radius r.
                const double l = dist2D(points[i - 1], points[i]);
                const double h = r - std::sqrt(std::max(0.0, r * r - l * l / 4.0));
                EXPECT_LE(h, std::max(kArcChordTolerance, r * (1.0 - std::cos(std::numbers::pi / 72.0))) +
                                 slack);
            }
            if (r < 0.1) { // a small arc gets a few points
                EXPECT_LE(points.size(), 10u);
            }
        }
}

// A drawing of more points than the bound, here arcs flattened into them, is
// refused whole with one message.
TEST(DxfReader, ADrawingBeyondThePointsBoundIsRefusedWhole) {
    const std::string polyline = Groups(
        {{0, "LWPOLYLINE"}, {8, "L1"}, {90, "2"}, {10, "0"}, {20, "0"}, {42, "1"}, {10, "100"}, {20, "0"}});
    const std::size_t perPolyline = LwpolylinePoints({{0, 0, 0}, {100, 0, 0}}, {1.0, 0.0}, false, 0.0).size();
    const std::size_t n = static_cast<std::size_t>(kMaxDrawingPoints) / perPolyline + 1;
    std::string entities;
    entities.reserve(n * polyline.size());
    for (std::size_t i = 0; i < n; ++i)
        entities += polyline;
    const auto r = ReadDxf(File("", entities));
    EXPECT_TRUE(r->error);
    EXPECT_EQ(r->ui.Boxes(), (std::vector<std::string>{"DXF Read Error: The drawing holds more than " +
                                                       std::to_string(kMaxDrawingPoints) +
                                                       " points, the most this program reads of a drawing"}));
    EXPECT_TRUE(r->drawing->layers.empty());
    EXPECT_EQ(r->drawing->emax.x, 0.0);
    // One polyline fewer is read whole.
    entities.resize((n - 1) * polyline.size());
    const auto whole = ReadDxf(File("", entities));
    EXPECT_TRUE(whole->ui.Boxes().empty());
    EXPECT_EQ(Count(*whole->drawing, "L1", "Polyline_"), n - 1);
}

// A drawing of entities alone is whole: no message, its extents from its
// entities (not from a zero corner), and nothing listed as skipped that was
// read.
TEST(DxfReader, ADrawingOfEntitiesAloneReadsWithoutAWord) {
    const std::string line = Groups({{0, "LINE"},
                                     {8, "L1"},
                                     {10, "1000000"},
                                     {20, "2000000"},
                                     {30, "5"},
                                     {11, "1000010"},
                                     {21, "2000020"},
                                     {31, "7"}});
    const std::string entities = "0\nSECTION\n2\nENTITIES\n" + line + "0\nENDSEC\n";
    const struct {
        const char *what;
        std::string text;
    } cases[] = {
        {"ENTITIES alone", entities + "0\nEOF\n"},
        {"a HEADER without extents",
         "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n0\nENDSEC\n" + entities + "0\nEOF\n"},
        {"TABLES and ENTITIES",
         "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nL1\n62\n3\n0\nENDTAB\n0\nENDSEC\n" +
             entities + "0\nEOF\n"},
        {"no EOF", entities},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = ReadDxf(c.text);
        EXPECT_FALSE(r->error);
        EXPECT_EQ(r->ui.Boxes(), std::vector<std::string>{});
        for (const std::string &e : r->ui.events)
            EXPECT_NE(e.rfind("busy: No ", 0), 0u) << e;
        EXPECT_EQ(Count(*r->drawing, "L1", "Line_"), 1u);
        EXPECT_EQ(r->drawing->emin.x, 1000000.0);
        EXPECT_EQ(r->drawing->emin.y, 2000000.0);
        EXPECT_EQ(r->drawing->emin.z, 5.0);
        EXPECT_EQ(r->drawing->emax.x, 1000010.0);
        EXPECT_EQ(r->drawing->emax.z, 7.0);
        EXPECT_EQ(r->skipped, std::vector<std::string>{});
    }
}

namespace {

// Blocks B0 .. B(levels - 1), each inserting the next `branches` times and
// each defined before the block it inserts; the last holds a line. The
// drawing inserts B0 once.
std::string ChainedBlocks(int levels, int branches) {
    std::string blocks;
    for (int i = 0; i < levels; ++i) {
        blocks += Groups({{0, "BLOCK"}, {8, "0"}, {2, "B" + std::to_string(i)}, {10, "0"}, {20, "0"}});
        if (i + 1 < levels) {
            for (int k = 0; k < branches; ++k)
                blocks += Groups({{0, "INSERT"}, {8, "0"}, {2, "B" + std::to_string(i + 1)}, {10, "1"}});
        } else {
            blocks += Groups({{0, "LINE"}, {8, "0"}, {10, "0"}, {11, "1"}});
        }
        blocks += Groups({{0, "ENDBLK"}});
    }
    return File(blocks, Groups({{0, "INSERT"}, {8, "L1"}, {2, "B0"}}));
}

} // namespace

TEST(DxfReader, LongAndBranchingBlockChainsReadLinkAndDrawInBoundedWork) {
    const struct {
        const char *what;
        int levels, branches;
        bool drawnWhole;
    } cases[] = {
        {"20,000 levels, one insert each", 20000, 1, false},
        {"40 levels, each inserting the next twice", 40, 2, false},
        {"10 levels, each inserting the next twice", 10, 2, true},
    };
    for (const auto &c : cases) {
        const auto r = ReadDxf(ChainedBlocks(c.levels, c.branches));
        EXPECT_TRUE(r->ui.Boxes().empty()) << c.what;
        const DXF_Object &read = *r->drawing;
        ASSERT_EQ(Count(read, "0", "Block_"), static_cast<std::size_t>(c.levels)) << c.what;
        auto *second = At<Block_>(read, "0", "Block_", 1);
        auto *first = At<Block_>(read, "0", "Block_", 0);
        ASSERT_EQ(first->entities.size(), static_cast<std::size_t>(c.branches));
        EXPECT_EQ(static_cast<Insert_ *>(first->entities[0].get())->blockptr, second) << c.what;

        // Merged as the plot merges its base drawing, then drawn.
        DXF_Object plot("plot");
        plot.merge_files(*r->drawing);
        auto *top = At<Insert_>(plot, "L1", "Insert_", 0);
        ASSERT_NE(top, nullptr);
        ASSERT_NE(top->blockptr, nullptr);
        RecordingCanvas canvas;
        top->Draw(canvas, View(1), nullptr);
        EXPECT_EQ(canvas.InsertsLeftOut, !c.drawnWhole) << c.what;
        if (c.drawnWhole) {
            EXPECT_EQ(canvas.calls.size(), 512u) << c.what; // 2^9 lines
        }
    }
}

TEST(DxfReader, CyclesOfBlocksAreCutOnceWhereTheyClose) {
    // A -> B -> C -> A, each defined before the next: the insert that closes
    // the cycle goes, the rest stays linked.
    const std::string blocks = Groups({{0, "BLOCK"}, {2, "A"}}) + Groups({{0, "INSERT"}, {2, "B"}}) +
                               Groups({{0, "ENDBLK"}}) + Groups({{0, "BLOCK"}, {2, "B"}}) +
                               Groups({{0, "INSERT"}, {2, "C"}}) + Groups({{0, "ENDBLK"}}) +
                               Groups({{0, "BLOCK"}, {2, "C"}}) + Groups({{0, "INSERT"}, {2, "A"}}) +
                               Groups({{0, "LINE"}, {11, "1"}}) + Groups({{0, "ENDBLK"}});
    const auto r = ReadDxf(File(blocks, Groups({{0, "INSERT"}, {8, "L1"}, {2, "A"}})));
    ASSERT_EQ(r->ui.Boxes().size(), 1u);
    EXPECT_EQ(r->ui.Boxes()[0].rfind("DXF Read Error: Block C inserts itself", 0), 0u);
    const DXF_Object &d = *r->drawing;
    EXPECT_EQ(At<Block_>(d, "0", "Block_", 0)->entities.size(), 1u);
    EXPECT_EQ(At<Block_>(d, "0", "Block_", 2)->entities.size(), 1u); // the line only
    RecordingCanvas canvas;
    At<Insert_>(d, "L1", "Insert_", 0)->Draw(canvas, View(1), nullptr);
    EXPECT_EQ(canvas.calls.size(), 1u);
    EXPECT_FALSE(canvas.InsertsLeftOut);
}

TEST(DxfReader, TextsAreReadInTheHeadersCodePage) {
    const auto text = [](const std::string &header, const std::string &stored) {
        const std::string entity =
            Groups({{0, "TEXT"}, {8, "L1"}, {10, "1"}, {20, "2"}, {40, "1"}, {1, stored}});
        return Replace(File("", entity), "2\nHEADER\n", "2\nHEADER\n" + header);
    };
    const struct {
        const char *what;
        std::string file;
        std::string expected;
    } cases[] = {
        {"ANSI_874", text("9\n$DWGCODEPAGE\n3\nANSI_874\n", "\xCB\xC1\xD8\xB4 \\U+00E9"), "หมุด é"},
        {"ANSI_1252", text("9\n$DWGCODEPAGE\n3\nANSI_1252\n", "Caf\xE9 \\U+03A9"), "Café Ω"},
        {"R2007 is UTF-8 whatever its code page",
         text("9\n$ACADVER\n1\nAC1021\n9\n$DWGCODEPAGE\n3\nANSI_1252\n", "หมุด é"), "หมุด é"},
        {"R2000 keeps its code page", text("9\n$DWGCODEPAGE\n3\nANSI_874\n9\n$ACADVER\n1\nAC1015\n", "\xA1"),
         "ก"},
        {"no code page: UTF-8 as written before", text("", "หมุด"), "หมุด"},
        {"no code page: other bytes as code page 1252", text("", "Caf\xE9"), "Café"},
        {"a code page without its value", text("9\n$DWGCODEPAGE\n9\n$EXTMIN\n10\n0\n20\n0\n", "\xA1"), "¡"},
    };
    for (const auto &c : cases) {
        const auto r = ReadDxf(c.file);
        EXPECT_TRUE(r->ui.Boxes().empty()) << c.what;
        auto *t = At<Text_>(*r->drawing, "L1", "Text_", 0);
        ASSERT_NE(t, nullptr) << c.what;
        EXPECT_EQ(t->textstr, c.expected) << c.what;
    }
}
