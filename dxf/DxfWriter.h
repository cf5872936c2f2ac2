// Writes the layers of a drawing as an ASCII DXF file: HEADER code page and
// extents, fixed VPORT, LAYER and STYLE tables, the block definitions of
// layer "0", every other entity, and EOF. Texts are written in the code page
// the header names (see dxf/DxfText.h). Every value (texts, layer and block
// names, attribute tags and values, header strings) is written on one line:
// its control characters, line breaks among them, become spaces, a CR LF
// pair one space (OneLineDxfValue), so that no text can add groups.
#pragma once

#include "dxf/DxfDrawing.h"
#include "dxf/DxfText.h"

#include <memory>
#include <string>
#include <vector>

namespace tess::dxf {

class DXF_Writer {
public:
    DXF_Writer(DxfSink &sink, std::vector<std::unique_ptr<DXF_Layer>> &layers);

    Screen_to_real screen_to_real; // texts other than attributes are written where last drawn
    Point3D wmin, wmax;

    void write_file();
    // The header naming page as the drawing's code page.
    void write_header(DxfTextCoding page);
    void write_tables();
    void write_vport_information();
    void write_layer_information();
    void write_textstyle();
    void write_blocks();
    void write_entities();

private:
    DxfSink &target;
    // Everything after the header, in UTF-8, until the code page is known.
    DxfStringSink body;
    DxfGroupWriter out;
    std::vector<std::unique_ptr<DXF_Layer>> &layers;
};

} // namespace tess::dxf
