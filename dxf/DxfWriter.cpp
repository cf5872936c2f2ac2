#include "dxf/DxfWriter.h"

namespace tess::dxf {

DXF_Writer::DXF_Writer(DxfSink &sink, std::vector<std::unique_ptr<DXF_Layer>> &drawingLayers)
    : target(sink), out(body), layers(drawingLayers) {}

void DXF_Writer::write_file() {
    body.Bytes.clear();
    write_tables();
    write_blocks();
    write_entities();
    out.Group(0, "EOF");
    // Everything but the texts is ASCII, which every code page keeps, so the
    // whole body is converted at once.
    const DxfTextCoding page = WritingCodePage(body.Bytes);
    const std::string texts = EncodeDxfText(body.Bytes, page);
    body.Bytes.clear();
    write_header(page);
    target.Write(body.Bytes);
    target.Write(texts);
}

void DXF_Writer::write_header(DxfTextCoding page) {
    wmin = {1e10, 1e10, 1e10};
    wmax = {-1e10, -1e10, -1e10};
    for (const auto &layer : layers)
        layer->max_min_extents(wmax, wmin);
    out.Group(0, "SECTION");
    out.Group(2, "HEADER");
    // First, so that a reader knows them before any text. Some readers take
    // the code page only together with the version (ezdxf's recover mode
    // reads the drawing as code page 1252 without it); AC1009 is release 12,
    // whose texts are in the code page.
    out.Group(9, "$ACADVER");
    out.Group(1, "AC1009");
    out.Group(9, "$DWGCODEPAGE");
    out.Group(3, CodePageName(page));
    out.Group(9, "$EXTMIN");
    out.Group(10, GeneralText(wmin.x));
    out.Group(20, GeneralText(wmin.y));
    out.Group(30, GeneralText(wmin.z));
    out.Group(9, "$EXTMAX");
    out.Group(10, GeneralText(wmax.x));
    out.Group(20, GeneralText(wmax.y));
    out.Group(30, GeneralText(wmax.z));
    out.Group(0, "ENDSEC");
}

void DXF_Writer::write_tables() {
    out.Group(0, "SECTION");
    out.Group(2, "TABLES");
    write_vport_information();
    write_layer_information();
    write_textstyle();
    out.Group(0, "ENDSEC");
}

void DXF_Writer::write_vport_information() {
    static const std::pair<int, const char *> kViewport[] = {
        {0, "TABLE"}, {2, "VPORT"}, {0, "VPORT"},  {2, "*ACTIVE"},     {70, "0"},  {10, "0"}, {20, "0"},
        {11, "1"},    {21, "1"},    {12, "0.000"}, {22, "0.000"},      {13, "0"},  {23, "0"}, {14, "1"},
        {24, "1"},    {15, "0"},    {25, "0"},     {16, "0"},          {26, "0"},  {36, "1"}, {17, "0"},
        {27, "0"},    {37, "0"},    {40, "48.5"},  {41, "  1.000000"}, {42, "50"}, {43, "0"}, {44, "0"},
        {50, "0"},    {51, "0"},    {71, "0"},     {72, "100"},        {73, "1"},  {74, "0"}, {75, "0"},
        {76, "0"},    {77, "0"},    {78, "0"},     {0, "ENDTAB"},
    };
    for (const auto &[code, text] : kViewport)
        out.Group(code, text);
}

void DXF_Writer::write_layer_information() {
    out.Group(0, "TABLE");
    out.Group(2, "LAYER");
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        DXF_Layer &layer = **it;
        if (layer.name == "0")
            layer.colour = 7;
        out.Group(0, "LAYER");
        out.Group(2, layer.name);
        out.Group(70, "   64");
        out.Group(62, layer.colour);
        out.Group(6, "CONTINUOUS");
    }
    out.Group(0, "ENDTAB");
}

void DXF_Writer::write_textstyle() {
    static const std::pair<int, const char *> kStyle[] = {
        {0, "TABLE"}, {2, "STYLE"}, {70, "  3"}, {0, "STYLE"}, {2, "ROMANS"},     {70, "  0"}, {40, " 0.0"},
        {41, " 1.0"}, {50, " 0.0"}, {71, " 0"},  {42, " 1.5"}, {3, "romans.shx"}, {4, ""},     {0, "ENDTAB"},
    };
    for (const auto &[code, text] : kStyle)
        out.Group(code, text);
}

void DXF_Writer::write_blocks() {
    out.Group(0, "SECTION");
    out.Group(2, "BLOCKS");
    // Every layer named "0": a file may list that layer twice, and the
    // reader keeps its blocks in the first one.
    for (const auto &layer : layers) {
        if (layer->name != "0")
            continue;
        for (std::size_t i = 0; i < layer->entity_lists.size(); ++i) {
            if (layer->entity_names[i] != "Block_")
                continue;
            for (auto &block : layer->entity_lists[i]->entities)
                block->write_to_DXF(out, "0", screen_to_real);
        }
    }
    out.Group(0, "ENDSEC");
}

void DXF_Writer::write_entities() {
    out.Group(0, "SECTION");
    out.Group(2, "ENTITIES");
    for (const auto &layer : layers) {
        for (std::size_t i = 0; i < layer->entity_lists.size(); ++i) {
            if (layer->entity_names[i] == "Block_")
                continue;
            for (auto &e : layer->entity_lists[i]->entities)
                e->write_to_DXF(out, layer->name, screen_to_real);
        }
    }
    out.Group(0, "ENDSEC");
}

} // namespace tess::dxf
