// Writes the layers of a drawing as an ASCII DXF file: HEADER extents, fixed
// VPORT, LAYER and STYLE tables, the block definitions of layer "0", every
// other entity, and EOF.
#pragma once

#include "dxf/DxfDrawing.h"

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
    void write_header();
    void write_tables();
    void write_vport_information();
    void write_layer_information();
    void write_textstyle();
    void write_blocks();
    void write_entities();

private:
    DxfGroupWriter out;
    std::vector<std::unique_ptr<DXF_Layer>> &layers;
};

} // namespace tess::dxf
