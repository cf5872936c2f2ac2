// The writer's bytes, and what the reader makes of them.
#include "tests/dxf/DxfTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

using namespace tess::dxf;
using namespace tess::dxf::test;

namespace {

// Groups as the file carries them: code, CR LF, value, LF.
std::string Expected(const std::vector<std::pair<int, std::string>> &groups) {
    std::string s;
    for (const auto &[code, value] : groups)
        s += std::to_string(code) + "\r\n" + value + "\n";
    return s;
}

const std::vector<std::pair<int, std::string>> kTables = {
    {0, "SECTION"},    {2, "TABLES"}, {0, "TABLE"},       {2, "VPORT"},  {0, "VPORT"},  {2, "*ACTIVE"},
    {70, "0"},         {10, "0"},     {20, "0"},          {11, "1"},     {21, "1"},     {12, "0.000"},
    {22, "0.000"},     {13, "0"},     {23, "0"},          {14, "1"},     {24, "1"},     {15, "0"},
    {25, "0"},         {16, "0"},     {26, "0"},          {36, "1"},     {17, "0"},     {27, "0"},
    {37, "0"},         {40, "48.5"},  {41, "  1.000000"}, {42, "50"},    {43, "0"},     {44, "0"},
    {50, "0"},         {51, "0"},     {71, "0"},          {72, "100"},   {73, "1"},     {74, "0"},
    {75, "0"},         {76, "0"},     {77, "0"},          {78, "0"},     {0, "ENDTAB"}, {0, "TABLE"},
    {2, "LAYER"},      {0, "LAYER"},  {2, "A"},           {70, "   64"}, {62, "1"},     {6, "CONTINUOUS"},
    {0, "ENDTAB"},     {0, "TABLE"},  {2, "STYLE"},       {70, "  3"},   {0, "STYLE"},  {2, "ROMANS"},
    {70, "  0"},       {40, " 0.0"},  {41, " 1.0"},       {50, " 0.0"},  {71, " 0"},    {42, " 1.5"},
    {3, "romans.shx"}, {4, ""},       {0, "ENDTAB"},      {0, "ENDSEC"},
};

std::string Repeat(const char *text, int times) {
    std::string s;
    for (int i = 0; i < times; ++i)
        s += text;
    return s;
}

} // namespace

TEST(DxfWriter, ExactBytesOfOneLine) {
    DXF_Object d("d");
    d.new_layer("A", false)->colour = 1;
    d.add_entity_to_layer(std::make_unique<Line_>(ORIGIN3D, Point3D{1234567.5, 2, 0}, 1), "A");
    std::vector<std::pair<int, std::string>> groups = {
        {0, "SECTION"},   {2, "HEADER"},     {9, "$ACADVER"}, {1, "AC1009"}, {9, "$DWGCODEPAGE"},
        {3, "ANSI_1252"}, {9, "$EXTMIN"},    {10, "0"},       {20, "0"},     {30, "0"},
        {9, "$EXTMAX"},   {10, "1234567.5"}, {20, "2"},       {30, "0"},     {0, "ENDSEC"},
    };
    groups.insert(groups.end(), kTables.begin(), kTables.end());
    const std::vector<std::pair<int, std::string>> rest = {
        {0, "SECTION"}, {2, "BLOCKS"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"},
        {8, "A"},       {62, "1"},     {10, "0.000"}, {20, "0.000"},  {30, "0.000"},   {11, "1234567.500"},
        {21, "2.000"},  {31, "0.000"}, {0, "ENDSEC"}, {0, "EOF"},
    };
    groups.insert(groups.end(), rest.begin(), rest.end());
    const std::string bytes = WriteDxf(d);
    EXPECT_EQ(bytes.substr(0, 11), std::string("0\r\nSECTION\n"));
    EXPECT_EQ(bytes, Expected(groups));
}

TEST(DxfWriter, EntityTexts) {
    const struct {
        const char *what;
        std::function<std::unique_ptr<DXF_Entity>()> make;
        std::vector<std::pair<int, std::string>> groups;
    } cases[] = {
        {"left text: no alignment point",
         [] {
             auto t = std::make_unique<Text_>(WCS_Z, Point3D{1, 2, 0}, ORIGIN3D, "T", 8, 3, 0);
             t->angle = 90;
             return t;
         },
         {{0, "TEXT"},
          {8, "L"},
          {62, "3"},
          {10, "1.000"},
          {20, "2.000"},
          {30, "0.000"},
          {40, "8.000"},
          {1, "T"},
          {50, "0"}}},
        {"right text repeats its point",
         [] {
             return std::make_unique<Text_>(WCS_Z, Point3D{1, 2, 0}, ORIGIN3D, "T", 7, 3, 2);
         },
         {{0, "TEXT"},
          {8, "L"},
          {62, "3"},
          {10, "1.000"},
          {20, "2.000"},
          {30, "0.000"},
          {40, "7.000"},
          {1, "T"},
          {11, "1.000"},
          {21, "2.000"},
          {31, "0.000"},
          {72, "2"},
          {50, "90"}}},
        {"plain insert: no scale, no rotation",
         [] {
             return std::make_unique<Insert_>(WCS_Z, Point3D{5, 6, 0}, Point3D{1, 1, 1}, 2,
                                              std::vector<std::unique_ptr<Attrib_>>{}, "S", 0);
         },
         {{0, "INSERT"},
          {8, "L"},
          {62, "2"},
          {210, "0.000"},
          {220, "0.000"},
          {230, "1.000"},
          {10, "5.000"},
          {20, "6.000"},
          {30, "0.000"},
          {2, "S"},
          {66, "0"}}},
        {"symbol insert with its label",
         [] {
             std::vector<std::unique_ptr<Attrib_>> a;
             a.push_back(std::make_unique<Attrib_>(WCS_Z, Point3D{5, 6, 0}, Point3D{5, 6, 0}, "P1", "TBM", 8,
                                                   7, 0, 6));
             a[0]->angle = 30;
             return std::make_unique<Insert_>(WCS_Z, Point3D{5, 6, 0}, Point3D{6, 6, 6}, 6, std::move(a),
                                              "TBM", 30);
         },
         {{0, "INSERT"}, {8, "L"},       {62, "6"},     {210, "0.000"}, {220, "0.000"}, {230, "1.000"},
          {10, "5.000"}, {20, "6.000"},  {30, "0.000"}, {2, "TBM"},     {41, "6.000"},  {42, "6.000"},
          {43, "6.000"}, {50, "30.000"}, {66, "1"},     {0, "ATTRIB"},  {8, "L"},       {62, "6"},
          {10, "5.000"}, {20, "6.000"},  {30, "0.000"}, {40, "7.000"},  {1, "P1"},      {50, "60"},
          {2, "TBM"},    {70, "0"},      {0, "SEQEND"}}},
        {"three-corner face repeats its third corner",
         [] {
             const Point3D p[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
             return std::make_unique<Face3D_>(3, p, 1, true);
         },
         {{0, "3DFACE"},
          {8, "L"},
          {62, "1"},
          {10, "0.000"},
          {20, "0.000"},
          {30, "0.000"},
          {11, "1.000"},
          {21, "0.000"},
          {31, "0.000"},
          {12, "1.000"},
          {22, "1.000"},
          {32, "0.000"},
          {13, "1.000"},
          {23, "1.000"},
          {33, "0.000"}}},
        {"polyface faces carry vertex numbers",
         [] {
             const Point3D p[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
             const Polyface_mesh_::Face f[] = {{0, 1, 2, -1}};
             return std::make_unique<Polyface_mesh_>(3, 1, p, f, 4);
         },
         {{0, "POLYLINE"}, {8, "L"},      {62, "4"},     {66, "1"},     {70, "64"},    {71, "3"},
          {72, "1"},       {0, "VERTEX"}, {70, "192"},   {10, "0.000"}, {20, "0.000"}, {30, "0.000"},
          {0, "VERTEX"},   {70, "192"},   {10, "1.000"}, {20, "0.000"}, {30, "0.000"}, {0, "VERTEX"},
          {70, "192"},     {10, "1.000"}, {20, "1.000"}, {30, "0.000"}, {0, "VERTEX"}, {70, "128"},
          {71, "1"},       {72, "2"},     {73, "3"},     {74, "0"},     {0, "SEQEND"}}},
    };
    for (const auto &c : cases) {
        DxfStringSink sink;
        DxfGroupWriter out(sink);
        c.make()->write_to_DXF(out, "L", Screen_to_real{});
        EXPECT_EQ(sink.Bytes, Expected(c.groups)) << c.what;
    }
}

TEST(DxfWriter, LayersReverseInTheTableAndBlocksComeOnlyFromLayerZero) {
    DXF_Object d("d");
    d.new_layer("A", false)->colour = 2;
    d.new_layer("B", false)->colour = 3;
    d.add_entity_to_layer(std::make_unique<Point_>(WCS_Z, Point3D{1, 1, 0}, 0), "A");
    d.add_entity_to_layer(std::make_unique<Point_>(WCS_Z, Point3D{2, 2, 0}, 0), "B");
    const std::string bytes = WriteDxf(d);
    const std::size_t layerB = bytes.find("0\r\nLAYER\n2\r\nB\n"),
                      layerA = bytes.find("0\r\nLAYER\n2\r\nA\n");
    ASSERT_NE(layerB, std::string::npos);
    EXPECT_LT(layerB, layerA);
    EXPECT_LT(bytes.find("0\r\nPOINT\n8\r\nA\n"), bytes.find("0\r\nPOINT\n8\r\nB\n"));
    EXPECT_NE(bytes.find("2\r\nBLOCKS\n0\r\nENDSEC\n"), std::string::npos);

    DXF_Object empty("e");
    EXPECT_NE(WriteDxf(empty).find(Expected({{9, "$EXTMIN"},
                                             {10, "10000000000"},
                                             {20, "10000000000"},
                                             {30, "10000000000"},
                                             {9, "$EXTMAX"},
                                             {10, "-10000000000"},
                                             {20, "-10000000000"},
                                             {30, "-10000000000"}})),
              std::string::npos);
}

TEST(DxfWriter, TextsAreWrittenWhereTheyLieWhateverTheView) {
    DXF_Object d("d");
    d.new_layer("A", false);
    auto text = std::make_unique<Text_>(WCS_Z, Point3D{10, 20, 0}, ORIGIN3D, "T", 4, 1, 0);
    Text_ *t = text.get();
    d.add_entity_to_layer(std::move(text), "A");
    t->angle = 90;
    RecordingCanvas canvas;
    t->Draw(canvas, View(1), nullptr);
    d.screen_to_real = [](ScreenPoint s) { return Point2D{s.x + 0.5, s.y + 0.25}; };
    const std::string bytes = WriteDxf(d);
    // The last view drawn in moves nothing: a text that was never drawn
    // (too small) or drawn far off keeps its own point and height.
    EXPECT_NE(bytes.find("10\r\n10.000\n20\r\n20.000\n30\r\n0.000\n40\r\n4.000\n"), std::string::npos);
    EXPECT_EQ(bytes.find("17.500"), std::string::npos);
}

TEST(DxfWriter, SavingReplacesTheFileOnlyWhenWhole) {
    const std::string path = testing::TempDir() + "tess_dxf_save.dxf";
    std::ofstream(path) << "old";
    DXF_Object d("d");
    d.new_layer("A", false);
    tess::TFileError error;
    ASSERT_TRUE(d.save_to_file(path, error)) << error.Message();
    std::ifstream in(path, std::ios::binary);
    const std::string saved((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(saved, WriteDxf(d));
    std::remove(path.c_str());
    const std::string missing = testing::TempDir() + "no-such-folder/x.dxf";
    EXPECT_FALSE(d.save_to_file(missing, error));
    EXPECT_EQ(error.Message().rfind(missing + ": ", 0), 0u) << error.Message();
}

TEST(DxfRoundTrip, WhatWeWriteReadsBack) {
    DXF_Object d("d");
    d.new_layer("Survey", false)->colour = 4;
    DXF_Layer *zero = d.create_or_find_layer("0");
    auto block = std::make_unique<Block_>("S", ORIGIN3D);
    block->entities.push_back(std::make_unique<Circle_>(WCS_Z, ORIGIN3D, 1.5, 5));
    block->entities.push_back(std::make_unique<Arc_>(WCS_Z, ORIGIN3D, 1.0, 0, 90, 5));
    zero->add_entity_to_layer(std::move(block));
    const Point3D poly[] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
    d.add_entity_to_layer(std::make_unique<Polyline_>(WCS_Z, 3, poly, 2, true), "Survey");
    d.add_entity_to_layer(std::make_unique<Line_>(Point3D{-5, 1, 0}, Point3D{7, 8.25, 0}, 0), "Survey");
    std::vector<std::unique_ptr<Attrib_>> a;
    a.push_back(
        std::make_unique<Attrib_>(WCS_Z, Point3D{3, 4, 0}, Point3D{3, 4, 0}, "BM1", "BM", 8, 16, 0, 5));
    d.add_entity_to_layer(
        std::make_unique<Insert_>(WCS_Z, Point3D{3, 4, 0}, Point3D{6, 6, 6}, 6, std::move(a), "S", 0),
        "Survey");

    const auto r = ReadDxf(WriteDxf(d));
    EXPECT_TRUE(r->ui.Boxes().empty());
    const DXF_Object &back = *r->drawing;
    EXPECT_EQ(back.find_layer("Survey")->colour, 4);
    EXPECT_EQ(back.find_layer("0")->colour, 7);
    auto *b = At<Block_>(back, "0", "Block_", 0);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->entities.size(), 2u);
    EXPECT_EQ(static_cast<Circle_ *>(b->entities[0].get())->radius, 1.5);
    auto *p = At<Polyline_>(back, "Survey", "Polyline_", 0);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->closed);
    EXPECT_EQ(p->numvertices, 3);
    auto *line = At<Line_>(back, "Survey", "Line_", 0);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->p2.y, 8.25);
    EXPECT_EQ(line->colinx, 4); // by layer, as written
    auto *insert = At<Insert_>(back, "Survey", "Insert_", 0);
    ASSERT_NE(insert, nullptr);
    EXPECT_EQ(insert->Block(), b);
    EXPECT_EQ(insert->scale.x, 6.0);
    ASSERT_EQ(insert->num_attribs, 1);
    EXPECT_EQ(insert->attribs[0]->textstr, "BM1");
    EXPECT_EQ(insert->attribs[0]->tagstr, "BM");
    EXPECT_EQ(insert->attribs[0]->h, 16.0); // written at its own height
    EXPECT_EQ(back.emax.x, 10.0);
    EXPECT_EQ(back.emin.x, -5.0);
}

TEST(DxfText, CodePagesAndEscapesBothWays) {
    const struct {
        const char *what;
        std::string utf8;
        DxfTextCoding page;
        std::string stored;
    } cases[] = {
        {"ASCII and a plain backslash keep their bytes", "BM 1 \\P x", DxfTextCoding::Ansi1252, "BM 1 \\P x"},
        {"Thai letters and vowels in code page 874", "หมุด", DxfTextCoding::Ansi874, "\xCB\xC1\xD8\xB4"},
        {"code page 874 punctuation", "€…—", DxfTextCoding::Ansi874, "\x80\x85\x97"},
        {"é beside Thai is escaped", "ก é", DxfTextCoding::Ansi874, "\xA1 \\U+00E9"},
        {"é and the degree in code page 1252", "é 45°", DxfTextCoding::Ansi1252, "\xE9 45\xB0"},
        {"code page 1252 punctuation", "€™", DxfTextCoding::Ansi1252, "\x80\x99"},
        {"Ω outside code page 1252", "Ω", DxfTextCoding::Ansi1252, "\\U+03A9"},
        {"Thai outside code page 1252", "ก", DxfTextCoding::Ansi1252, "\\U+0E01"},
        {"beyond U+FFFF as two halves", "😀", DxfTextCoding::Ansi874, "\\U+D83D\\U+DE00"},
        {"a typed escape keeps its backslash", "\\U+0041 \\u+00e9", DxfTextCoding::Ansi1252,
         "\\U+005CU+0041 \\U+005Cu+00e9"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(EncodeDxfText(c.utf8, c.page), c.stored) << c.what;
        EXPECT_EQ(DecodeDxfText(c.stored, c.page), c.utf8) << c.what;
    }
}

TEST(DxfText, ReadingAnyCodingGivesUtf8) {
    const struct {
        const char *what;
        std::string stored;
        DxfTextCoding coding;
        std::string utf8;
    } cases[] = {
        {"lower-case escape", "\\u+03a9", DxfTextCoding::Ansi1252, "Ω"},
        {"escape in UTF-8 of R2007", "ก\\U+00E9", DxfTextCoding::Utf8, "กé"},
        {"undeclared UTF-8 stays", "หมุด é", DxfTextCoding::Undeclared, "หมุด é"},
        {"undeclared other bytes are code page 1252", "\xE9t\xE9", DxfTextCoding::Undeclared, "été"},
        {"undefined code page 874 byte", "\xDB", DxfTextCoding::Ansi874, "\uFFFD"},
        {"half of a pair alone", "\\U+D83Dx", DxfTextCoding::Ansi1252, "\uFFFDx"},
        {"NUL escape", "\\U+0000", DxfTextCoding::Ansi1252, "\uFFFD"},
        {"too short to be an escape", "a\\U+03", DxfTextCoding::Ansi1252, "a\\U+03"},
        {"not hex", "\\U+00G9", DxfTextCoding::Ansi1252, "\\U+00G9"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DecodeDxfText(c.stored, c.coding), c.utf8) << c.what;

    EXPECT_EQ(WritingCodePage("BM é Ω"), DxfTextCoding::Ansi1252);
    EXPECT_EQ(WritingCodePage("BM é ก"), DxfTextCoding::Ansi874);
    EXPECT_EQ(TextCodingOf("ansi_874", ""), DxfTextCoding::Ansi874);
    EXPECT_EQ(TextCodingOf("ANSI_874", "AC1021"), DxfTextCoding::Utf8);
    EXPECT_EQ(TextCodingOf("ANSI_1252", "AC1018"), DxfTextCoding::Ansi1252);
    EXPECT_EQ(TextCodingOf("", "AC1009"), DxfTextCoding::Undeclared);
}

TEST(DxfWriter, NamesInAnyScriptComeBackThroughTheFile) {
    // The header names the code page; names outside it are escaped; the
    // reader gives every one back, also a text of kMaxText bytes escaped whole.
    const struct {
        const char *what;
        std::string layer, text, tag, block;
        const char *page;
    } cases[] = {
        {"Thai", "หมุดหลักฐาน", "หมุด ก1", "ชื่อ", "หมุด", "ANSI_874"},
        {"é and Ω beside Thai", "ชั้น é", "BM é Ω", "ป้าย", "ΩBLK", "ANSI_874"},
        {"no Thai", "Survey", "Café Ω 😀", "TAG", "BLOCK", "ANSI_1252"},
        {"a typed escape", "L \\U+0041", "\\U+00E9", "T", "B", "ANSI_1252"},
        {"the longest text escaped", "L", Repeat("Ω", 127), "T", "B", "ANSI_1252"},
    };
    for (const auto &c : cases) {
        DXF_Object d("d");
        d.new_layer(c.layer, false)->colour = 3;
        auto block = std::make_unique<Block_>(c.block, ORIGIN3D);
        block->entities.push_back(std::make_unique<Circle_>(WCS_Z, ORIGIN3D, 1.0, 1));
        d.create_or_find_layer("0")->add_entity_to_layer(std::move(block));
        d.add_entity_to_layer(std::make_unique<Text_>(WCS_Z, Point3D{1, 2, 0}, ORIGIN3D, c.text, 2, 3, 0),
                              c.layer);
        std::vector<std::unique_ptr<Attrib_>> label;
        label.push_back(
            std::make_unique<Attrib_>(WCS_Z, Point3D{9, 9, 0}, Point3D{9, 9, 0}, c.text, c.tag, 0, 2, 0, 6));
        d.add_entity_to_layer(std::make_unique<Insert_>(WCS_Z, Point3D{9, 9, 0}, Point3D{1, 1, 1}, 6,
                                                        std::move(label), c.block, 0),
                              c.layer);
        const std::string bytes = WriteDxf(d);
        EXPECT_EQ(bytes.find("9\r\n$DWGCODEPAGE\n3\r\n" + std::string(c.page) + "\n"),
                  std::string("0\r\nSECTION\n2\r\nHEADER\n9\r\n$ACADVER\n1\r\nAC1009\n").size())
            << c.what;

        const auto r = ReadDxf(bytes);
        EXPECT_TRUE(r->ui.Boxes().empty()) << c.what;
        const DXF_Object &back = *r->drawing;
        ASSERT_NE(back.find_layer(c.layer), nullptr) << c.what;
        auto *text = At<Text_>(back, c.layer, "Text_", 0);
        ASSERT_NE(text, nullptr) << c.what;
        EXPECT_EQ(text->textstr, c.text) << c.what;
        auto *insert = At<Insert_>(back, c.layer, "Insert_", 0);
        ASSERT_NE(insert, nullptr) << c.what;
        EXPECT_EQ(insert->blockname, c.block) << c.what;
        ASSERT_EQ(insert->num_attribs, 1) << c.what;
        EXPECT_EQ(insert->attribs[0]->tagstr, c.tag) << c.what;
        EXPECT_EQ(insert->attribs[0]->textstr, c.text) << c.what;
        auto *b = At<Block_>(back, "0", "Block_", 0);
        ASSERT_NE(b, nullptr) << c.what;
        EXPECT_EQ(b->name, c.block) << c.what;
    }
}

TEST(DxfWriter, ATextCutToItsLimitEndsOnAWholeCharacter) {
    // 1 + 90 * 3 bytes: the 85th letter would end at byte 256.
    const Text_ t(WCS_Z, ORIGIN3D, ORIGIN3D, "a" + Repeat("ก", 90), 2, 3, 0);
    EXPECT_EQ(t.textstr, "a" + Repeat("ก", 84));
}
