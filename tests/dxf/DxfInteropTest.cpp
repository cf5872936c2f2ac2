// ezdxf (python3-ezdxf) as an independent reader and writer: we read what it
// writes in R12 form, and it reads and audits what we write.
#include "core/PlaneGeometry.h"
#include "tests/dxf/DxfTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

using namespace tess::dxf;
using namespace tess::dxf::test;

namespace {

std::string Oracle(const std::string &mode, const std::string &path) {
    return EzdxfOracle(mode + " '" + path + "'");
}

std::string TempPath(const char *name) {
    return testing::TempDir() + "tess_dxf_" + name;
}

std::string Slurp(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

} // namespace

TEST(DxfInterop, WeReadAnR12DrawingWrittenByEzdxf) {
    const std::string path = TempPath("ezdxf_r12.dxf");
    ASSERT_EQ(Oracle("write", path), "");
    const auto r = ReadDxf(Slurp(path));
    std::remove(path.c_str());
    EXPECT_TRUE(r->ui.Boxes().empty());
    const DXF_Object &d = *r->drawing;
    EXPECT_EQ(d.find_layer("Survey")->colour, 3);
    auto *line = At<Line_>(d, "Survey", "Line_", 0);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->p1.x, 1000.5);
    EXPECT_EQ(line->p1.y, 2000.25);
    EXPECT_EQ(line->p2.x, 1100.75);
    EXPECT_EQ(line->colinx, 3); // by layer
    auto *text = At<Text_>(d, "Survey", "Text_", 0);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->textstr, "Station A");
    EXPECT_EQ(text->h, 2.5);
    EXPECT_EQ(text->colinx, 1);
    EXPECT_EQ(At<Circle_>(d, "Survey", "Circle_", 0)->radius, 7.5);
    auto *arc = At<Arc_>(d, "Survey", "Arc_", 0);
    ASSERT_NE(arc, nullptr);
    EXPECT_NEAR(arc->angle2 * 180.0 / tess::PI, 120.0, 1e-9);
    auto *poly = At<Polyline_>(d, "Survey", "Polyline_", 0);
    ASSERT_NE(poly, nullptr);
    EXPECT_TRUE(poly->closed);
    EXPECT_EQ(poly->numvertices, 3);
    EXPECT_EQ(At<Face3D_>(d, "Survey", "Face3D_", 0)->numvertices, 3);
    auto *insert = At<Insert_>(d, "Survey", "Insert_", 0);
    ASSERT_NE(insert, nullptr);
    ASSERT_NE(insert->blockptr, nullptr);
    EXPECT_EQ(insert->blockptr->name, "PEG");
    EXPECT_EQ(insert->blockptr->entities.size(), 4u); // circle, line, arc, attdef
    EXPECT_EQ(insert->scale.x, 6.0);
    EXPECT_NEAR(insert->rotation, tess::PI / 4, 1e-12);
    ASSERT_EQ(insert->num_attribs, 1);
    EXPECT_EQ(insert->attribs[0]->tagstr, "NAME");
    EXPECT_EQ(insert->attribs[0]->textstr, "P7");
}

TEST(DxfInterop, EzdxfAuditsWhatWeWrite) {
    // Every kind the model carries, through a read of our own base drawing.
    RecordingUi ui;
    auto base = DXF_Object::create_from_file(std::string(TESS_SOURCE_DIR) + "/resources/Drawing_bm_tbm.dxf",
                                             nullptr, ui);
    DXF_Object d("d");
    d.merge_files(*base);
    d.new_layer("Kinds", false)->colour = 2;
    const Point3D quad[] = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}};
    d.add_entity_to_layer(std::make_unique<Point_>(WCS_Z, Point3D{1, 2, 0}, 1), "Kinds");
    d.add_entity_to_layer(std::make_unique<Line_>(ORIGIN3D, Point3D{5, 5, 0}, 1), "Kinds");
    d.add_entity_to_layer(std::make_unique<Circle_>(WCS_Z, Point3D{2, 2, 0}, 1, 3), "Kinds");
    d.add_entity_to_layer(std::make_unique<Arc_>(WCS_Z, Point3D{2, 2, 0}, 1, 10, 80, 3), "Kinds");
    d.add_entity_to_layer(std::make_unique<Text_>(WCS_Z, Point3D{1, 1, 0}, ORIGIN3D, "T", 2, 4, 2), "Kinds");
    d.add_entity_to_layer(std::make_unique<Polyline_>(WCS_Z, 4, quad, 5, true), "Kinds");
    d.add_entity_to_layer(std::make_unique<Face3D_>(4, quad, 6, true), "Kinds");
    d.add_entity_to_layer(std::make_unique<Solid_>(WCS_Z, 4, quad, 6, 0.5), "Kinds");
    d.add_entity_to_layer(std::make_unique<Polygon_mesh_>(4, 2, 2, quad, 0, 1), "Kinds");
    const Polyface_mesh_::Face faces[] = {{0, 1, 2, 3}};
    d.add_entity_to_layer(std::make_unique<Polyface_mesh_>(4, 1, quad, faces, 1), "Kinds");
    std::vector<std::unique_ptr<Attrib_>> label;
    label.push_back(
        std::make_unique<Attrib_>(WCS_Z, Point3D{9, 9, 0}, Point3D{9, 9, 0}, "P1", "TBM", 8, 14, 0, 6));
    d.add_entity_to_layer(
        std::make_unique<Insert_>(WCS_Z, Point3D{9, 9, 0}, Point3D{6, 6, 6}, 6, std::move(label), "TBM", 30),
        "Kinds");

    const std::string path = TempPath("ours.dxf");
    tess::TFileError error;
    ASSERT_TRUE(d.save_to_file(path, error)) << error.Message();
    const std::string report = Oracle("audit", path);
    std::remove(path.c_str());
    // ezdxf adds its own "Defpoints" layer when it loads a drawing.
    EXPECT_EQ(
        report,
        "errors=0 fixes=0 layers=0,Defpoints,Kinds entities=3DFACE:1,ARC:1,CIRCLE:1,INSERT:1,LINE:1,POINT:1,"
        "POLYLINE:3,SOLID:1,TEXT:1\n");
}

TEST(DxfInterop, WeReadR2000ToR2018DrawingsWrittenByEzdxf) {
    for (const char *version : {"R2000", "R2007", "R2013", "R2018"}) {
        const std::string path = TempPath((std::string("modern_") + version + ".dxf").c_str());
        const std::string command = std::string("modern ") + version;
        ASSERT_EQ(Oracle(command, path), "") << version;
        const auto r = ReadDxf(Slurp(path));
        std::remove(path.c_str());
        EXPECT_TRUE(r->ui.Boxes().empty()) << version;
        const DXF_Object &d = *r->drawing;
        const struct {
            const char *list;
            std::size_t count;
        } counts[] = {{"Line_", 2},   {"Polyline_", 2}, {"Arc_", 1},
                      {"Circle_", 1}, {"Text_", 2},     {"Insert_", 3}};
        for (const auto &c : counts)
            EXPECT_EQ(Count(d, "Survey", c.list), c.count) << version << " " << c.list;
        EXPECT_EQ(d.find_layer("Survey")->colour, 3) << version;
        // The layouts are no symbols: only the two blocks of the drawing.
        ASSERT_EQ(Count(d, "0", "Block_"), 2u) << version;
        auto *outer = At<Block_>(d, "0", "Block_", 0);
        auto *inner = At<Block_>(d, "0", "Block_", 1);
        EXPECT_EQ(outer->name, "OUTER");
        ASSERT_EQ(outer->entities.size(), 4u) << version; // circle, line, attdef, insert
        auto *nested = dynamic_cast<Insert_ *>(outer->entities[3].get());
        ASSERT_NE(nested, nullptr);
        EXPECT_EQ(nested->blockptr, inner) << version; // defined after its first use
        EXPECT_EQ(inner->entities.size(), 2u);
        auto *turned = At<Text_>(d, "Survey", "Text_", 1);
        EXPECT_EQ(turned->textstr, "Turned");
        EXPECT_NEAR(turned->angle, 60.0, 1e-9);
        EXPECT_EQ(turned->h, 1.25);
        auto *ref = At<Insert_>(d, "Survey", "Insert_", 0);
        ASSERT_EQ(ref->num_attribs, 1) << version;
        EXPECT_EQ(ref->attribs[0]->textstr, "P7");
        EXPECT_NEAR(ref->attribs[0]->angle, 45.0, 1e-9);
        EXPECT_EQ(ref->blockptr, outer);
        // The closed square, and the half circle of bulge 1 from (0, 0) to (10, 0).
        auto *square = At<Polyline_>(d, "Survey", "Polyline_", 0);
        EXPECT_TRUE(square->closed);
        EXPECT_EQ(square->numvertices, 3);
        auto *bulged = At<Polyline_>(d, "Survey", "Polyline_", 1);
        ASSERT_GT(bulged->numvertices, 3);
        for (const Point3D &p : bulged->polypoints)
            EXPECT_NEAR(std::hypot(p.x - 5.0, p.y), 5.0, 1e-9) << version;
        EXPECT_NEAR(bulged->polypoints[static_cast<std::size_t>(bulged->numvertices / 2)].y, -5.0, 0.1)
            << version; // a positive bulge turns counter-clockwise: below the chord
        // Extents scanned from the entities, not the header's "unknown".
        EXPECT_LT(d.emax.x, 1e4) << version;
    }
}

TEST(DxfInterop, TextsKeepHeightAndRotationThroughOurReadAndWrite) {
    // Read, write, read again: as the dxf command's --write does, twice over.
    const std::string original = TempPath("texts_in.dxf");
    ASSERT_EQ(Oracle("modern R2000", original), "");
    const std::string before = Oracle("texts", original);
    std::string path = original;
    for (int pass = 0; pass < 2; ++pass) {
        const auto r = ReadDxf(Slurp(path));
        ASSERT_TRUE(r->ui.Boxes().empty());
        const std::string out = TempPath(("texts_out" + std::to_string(pass) + ".dxf").c_str());
        tess::TFileError error;
        ASSERT_TRUE(r->drawing->save_to_file(out, error)) << error.Message();
        std::remove(path.c_str());
        path = out;
    }
    const std::string after = Oracle("texts", path);
    std::remove(path.c_str());
    EXPECT_NE(before.find("rotation=30"), std::string::npos);
    EXPECT_EQ(after, before);
}

TEST(DxfInterop, ThaiAndOtherNamesReadTheSameInEzdxfAndGdal) {
    // GDAL 3.6 decodes \U+XXXX only in MTEXT, which R12 lacks: in a TEXT it
    // shows the escape itself, which is the most a drawing in a code page can
    // give it for a character outside that page.
    const struct {
        const char *what;
        std::string layer, text, label, labelInGdal;
    } cases[] = {
        {"Thai, and é in a Thai drawing", "หมุดหลักฐาน", "หมุด ก1", "ป1 é", "ป1 \\U+00E9"},
        {"Ω in a drawing without Thai", "Survey", "BM é", "Ω 3", "\\U+03A9 3"},
    };
    for (const auto &c : cases) {
        DXF_Object d("d");
        d.new_layer(c.layer, false)->colour = 3;
        auto block = std::make_unique<Block_>("PEG", ORIGIN3D);
        block->entities.push_back(std::make_unique<Circle_>(WCS_Z, ORIGIN3D, 1.0, 1));
        d.create_or_find_layer("0")->add_entity_to_layer(std::move(block));
        d.add_entity_to_layer(std::make_unique<Text_>(WCS_Z, Point3D{1, 2, 0}, ORIGIN3D, c.text, 2, 3, 0),
                              c.layer);
        std::vector<std::unique_ptr<Attrib_>> label;
        label.push_back(std::make_unique<Attrib_>(WCS_Z, Point3D{9, 9, 0}, Point3D{9, 9, 0}, c.label, "NAME",
                                                  0, 2, 0, 6));
        d.add_entity_to_layer(std::make_unique<Insert_>(WCS_Z, Point3D{9, 9, 0}, Point3D{1, 1, 1}, 6,
                                                        std::move(label), "PEG", 0),
                              c.layer);
        const std::string path = TempPath("names.dxf");
        tess::TFileError error;
        ASSERT_TRUE(d.save_to_file(path, error)) << error.Message();

        EXPECT_EQ(Oracle("names", path), "layers=0,Defpoints," + c.layer + "\nTEXT " + c.layer + " \"" +
                                             c.text + "\"\nINSERT " + c.layer + " PEG\nATTRIB NAME \"" +
                                             c.label + "\"\n")
            << c.what;

        std::string gdal;
        if (FILE *pipe = popen(("ogrinfo -ro -q -al -geom=NO '" + path + "' 2>&1").c_str(), "r")) {
            char buf[512];
            while (std::fgets(buf, sizeof buf, pipe))
                gdal += buf;
            EXPECT_EQ(pclose(pipe), 0) << gdal;
        }
        std::remove(path.c_str());
        std::vector<std::string> layers, texts;
        std::size_t at = 0;
        for (std::size_t end; (end = gdal.find('\n', at)) != std::string::npos; at = end + 1) {
            const std::string line = gdal.substr(at, end - at);
            for (auto [key, into] :
                 {std::pair{"  Layer (String) = ", &layers}, {"  Text (String) = ", &texts}})
                if (line.rfind(key, 0) == 0)
                    into->push_back(line.substr(std::string(key).size()));
        }
        ASSERT_FALSE(layers.empty()) << c.what << "\n" << gdal;
        for (const std::string &l : layers)
            EXPECT_EQ(l, c.layer) << c.what;
        EXPECT_NE(std::find(texts.begin(), texts.end(), c.text), texts.end()) << c.what << "\n" << gdal;
        const bool labelRead = std::find(texts.begin(), texts.end(), c.label) != texts.end() ||
                               std::find(texts.begin(), texts.end(), c.labelInGdal) != texts.end();
        EXPECT_TRUE(labelRead) << c.what << "\n" << gdal;
    }
}

TEST(DxfInterop, ControlCharactersInNamesBecomeSpacesAndAddNoGroups) {
    // Each name is a layer's, a text's, a block's, an attribute's tag and
    // value. A line break in it would end the group and let the rest be read
    // as groups of their own: here a LINE to (99999, 99999) on a layer EVIL.
    const struct {
        const char *what;
        std::string name, written;
    } cases[] = {
        {"CR", "P\r1", "P 1"},
        {"LF", "P\n1", "P 1"},
        {"CR LF", "P\r\n1", "P 1"},
        {"LF CR", "P\n\r1", "P  1"},
        {"groups after a break", "P1\r\n0\r\nLINE\r\n8\r\nEVIL\r\n11\r\n99999\r\n21\r\n99999",
         "P1 0 LINE 8 EVIL 11 99999 21 99999"},
        {"terminal escapes and BEL", "\x1b]0,T\a\x1b[31mX", " ]0,T  [31mX"},
        {"TAB", "P\t1", "P 1"},
        {"NUL",
         std::string("P\0"
                     "1",
                     3),
         "P 1"},
        {"DEL",
         "P\x7f"
         "1",
         "P 1"},
        {"C1 control in UTF-8",
         "P\xc2\x9b"
         "1\xc2\x85",
         "P 1 "},
        {"C1 byte that is no UTF-8 nor code page 1252",
         "P\x81"
         "1\x9d",
         "P 1 "},
        {"byte that is no UTF-8 but code page 1252",
         "P\x9b"
         "1",
         "P›1"},
        {"Thai", "หมุด ก1", "หมุด ก1"},
        {"Thai with a line break", "หมุด\r\nก1", "หมุด ก1"},
    };
    for (const auto &c : cases) {
        const std::string layer = "L" + c.name, block = "B" + c.name, tag = "T" + c.name;
        DXF_Object d("d");
        d.new_layer(layer, false)->colour = 3;
        auto def = std::make_unique<Block_>(block, ORIGIN3D);
        def->entities.push_back(std::make_unique<Circle_>(WCS_Z, ORIGIN3D, 1.0, 1));
        d.create_or_find_layer("0")->add_entity_to_layer(std::move(def));
        d.add_entity_to_layer(std::make_unique<Text_>(WCS_Z, Point3D{1, 2, 0}, ORIGIN3D, c.name, 2, 3, 0),
                              layer);
        std::vector<std::unique_ptr<Attrib_>> label;
        label.push_back(
            std::make_unique<Attrib_>(WCS_Z, Point3D{9, 9, 0}, Point3D{9, 9, 0}, c.name, tag, 0, 2, 0, 6));
        d.add_entity_to_layer(std::make_unique<Insert_>(WCS_Z, Point3D{9, 9, 0}, Point3D{1, 1, 1}, 6,
                                                        std::move(label), block, 0),
                              layer);
        const std::string wLayer = "L" + c.written, wBlock = "B" + c.written, wTag = "T" + c.written;

        const std::string bytes = WriteDxf(d);
        const auto r = ReadDxf(bytes);
        EXPECT_TRUE(r->ui.Boxes().empty()) << c.what;
        std::vector<std::string> layers, lists;
        for (const auto &l : r->drawing->layers) {
            layers.push_back(l->name);
            for (const auto &list : l->entity_lists)
                lists.push_back(l->name + ":" + list->name + ":" + std::to_string(list->entities.size()));
        }
        std::sort(layers.begin(), layers.end());
        std::sort(lists.begin(), lists.end());
        EXPECT_EQ(layers, (std::vector<std::string>{"0", wLayer})) << c.what;
        EXPECT_EQ(lists, (std::vector<std::string>{"0:Block_:1", wLayer + ":Insert_:1", wLayer + ":Text_:1"}))
            << c.what;
        if (auto *text = At<Text_>(*r->drawing, wLayer, "Text_", 0)) {
            EXPECT_EQ(text->textstr, c.written) << c.what;
        }
        if (auto *insert = At<Insert_>(*r->drawing, wLayer, "Insert_", 0)) {
            EXPECT_EQ(insert->blockname, wBlock) << c.what;
            ASSERT_EQ(insert->num_attribs, 1) << c.what;
            EXPECT_EQ(insert->attribs[0]->tagstr, wTag) << c.what;
            EXPECT_EQ(insert->attribs[0]->textstr, c.written) << c.what;
        }

        const std::string path = TempPath("controls.dxf");
        {
            std::ofstream out(path, std::ios::binary);
            out << bytes;
        }
        const std::string audit = Oracle("audit", path);
        EXPECT_EQ(audit.substr(0, audit.find(" layers=")), "errors=0 fixes=0") << c.what << "\n" << audit;
        EXPECT_NE(audit.find(" entities=INSERT:1,TEXT:1\n"), std::string::npos) << c.what << "\n" << audit;
        EXPECT_EQ(Oracle("names", path), "layers=0,Defpoints," + wLayer + "\nTEXT " + wLayer + " \"" +
                                             c.written + "\"\nINSERT " + wLayer + " " + wBlock + "\nATTRIB " +
                                             wTag + " \"" + c.written + "\"\n")
            << c.what;
        std::remove(path.c_str());
    }
}
