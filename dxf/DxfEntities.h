// Drawing entities that mirror the entities of the DXF exchange format. Each
// entity draws itself through a view callback, grows a bounding box and
// writes itself as DXF groups.
#pragma once

#include "dxf/DxfCanvas.h"
#include "dxf/DxfGeometry.h"
#include "dxf/DxfSink.h"

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace tess::dxf {

// Display colours of the DXF colour numbers 0 to 12.
extern const std::array<Colour, 13> DXF_Layer_Colours;

inline constexpr Colour kBlack = 0x000000;
inline constexpr Colour kRed = 0x0000FF;
inline constexpr Colour kBlue = 0xFF0000;
inline constexpr Colour kPurple = 0x800080;
inline constexpr Colour kWhite = 0xFFFFFF;

// Live objects of each kind, for leak checks.
inline int ENTITIES_IN_EXISTENCE = 0;
inline int ENT_LISTS_IN_EXISTENCE = 0;
inline int LAYERS_IN_EXISTENCE = 0;
inline int DXF_OBJ_IN_EXISTENCE = 0;

inline constexpr int kMaxAttribs = 16;
// A text's height is the height of its capitals; a font's pixel size is
// about this much larger, and its ascent this share of its line height.
inline constexpr double kCapHeightRatio = 0.72;
inline constexpr double kAscentRatio = 0.8;
// A text taller than this many pixels is not drawn: no part of it reads.
inline constexpr double kMaxTextPixels = 20000.0;
inline constexpr int kMaxScreenPoints = 8192;

class Entity_List;
class Block_;

class DXF_Entity {
public:
    DXF_Entity();
    DXF_Entity(const DXF_Entity &) = delete;
    DXF_Entity &operator=(const DXF_Entity &) = delete;
    virtual ~DXF_Entity();

    Colour colour = 0;
    int32_t colinx = 0;
    std::unique_ptr<Matrix> OCS_WCS; // absent for the default object coordinate system
    Point3D OCS_axis = WCS_Z;

    // Name of the class, e.g. "Line_"; entity lists are named after it.
    virtual const char *class_name() const = 0;

    virtual void init_OCS_WCS_matrix(const Point3D &axis);
    // Resolves block references against the list of block definitions.
    virtual void update_block_links(Entity_List *blocks) { (void)blocks; }
    virtual void Draw(DxfCanvas &canvas, const Real_to_screen &map, pMatrix t) = 0;
    virtual void DrawVertices(DxfCanvas &canvas, const Real_to_screen &map, pMatrix t) {
        (void)canvas, (void)map, (void)t;
    }
    // n mod 13 selects the display colour; negative numbers count from 0 up.
    void setcolour_index(int32_t n);
    // The last table index with this display colour, 0 when none.
    void setcolour(Colour c);
    virtual void translate(const Point3D &offset) { (void)offset; }
    virtual void quantize_coords(double epsilon, uint8_t mask) { (void)epsilon, (void)mask; }
    virtual int count_points() const { return 1; }
    virtual int count_lines() const { return 0; }
    virtual int count_polys_open() const { return 0; }
    virtual int count_polys_closed() const { return 0; }
    // DXF entity name: the class name in capitals without its final underscore.
    virtual std::string proper_name() const;
    void write_DXF_Point(DxfGroupWriter &out, int code, const Point3D &p) const;
    virtual void write_to_DXF(DxfGroupWriter &out, const std::string &layer,
                              const Screen_to_real &toReal) = 0;
    virtual std::string details() const = 0;
    virtual void max_min_extents(Point3D &emax, Point3D &emin) const = 0;
    virtual double closest_vertex_square_distance_2D(const Point3D &p) const = 0;
    virtual Point3D closest_vertex(const Point3D &p) const = 0;
    virtual bool is_point_inside_object2D(const Point3D &p) const {
        (void)p;
        return false;
    }
    virtual bool Move_point(const Point3D &oldPoint, const Point3D &newPoint) {
        (void)oldPoint, (void)newPoint;
        return false;
    }

protected:
    // 0 name, 8 layer, 62 colour number, and the axis when there is a matrix.
    void write_common_header(DxfGroupWriter &out, const std::string &layer) const;
    std::string axis_line() const;
    void set_pen(DxfCanvas &canvas) const;
    // The cross of a point mark at a screen position.
    static void draw_cross(DxfCanvas &canvas, ScreenPoint s);
};

class Block_ : public DXF_Entity {
public:
    Block_(const std::string &name, const Point3D &basepoint);
    const char *class_name() const override { return "Block_"; }

    std::string name;
    Point3D basepoint;
    std::vector<std::unique_ptr<DXF_Entity>> entities;
    Point3D scale = ORIGIN3D;

    void update_block_links(Entity_List *blocks) override;
    void Draw(DxfCanvas &canvas, const Real_to_screen &map, pMatrix t) override;
    void DrawVertices(DxfCanvas &canvas, const Real_to_screen &map, pMatrix t) override;
    void write_to_DXF(DxfGroupWriter &out, const std::string &layer, const Screen_to_real &toReal) override;
    std::string details() const override;
    void max_min_extents(Point3D &, Point3D &) const override {}
    double closest_vertex_square_distance_2D(const Point3D &) const override { return 1e9; }
    Point3D closest_vertex(const Point3D &) const override { return {1e9, 1e9, 1e9}; }

    // True when this block, or a block it inserts at any depth, is target.
    bool references_block(const Block_ *target) const;

private:
    // Guards against a block that reaches itself through its inserts: such a
    // block is linked and drawn once, never again from inside itself.
    uint64_t linked_serial = 0; // serial of the block list last linked against
    bool busy = false;
};

class Point_ : public DXF_Entity {
public:
    Point_(const Point3D &axis, const Point3D &p, int32_t colourNumber);
    const char *class_name() const override { return "Point_"; }

    Point3D p1;

    void Draw(DxfCanvas &canvas, const Real_to_screen &map, pMatrix t) override;
    void DrawVertices(DxfCanvas &canvas, const Real_to_screen &map, pMatrix t) override;
    void translate(const Point3D &offset) override;
    void quantize_coords(double epsilon, uint8_t mask) override;
    void write_to_DXF(DxfGroupWriter &out, const std::string &layer, const Screen_to_real &toReal) override;
    std::string details() const override;
    void max_min_extents(Point3D &emax, Point3D &emin) const override;
    double closest_vertex_square_distance_2D(const Point3D &p) const override;
    Point3D closest_vertex(const Point3D &p) const override;
    bool Move_point(const Point3D &oldPoint, const Point3D &newPoint) override;
};

class Text_ : public Point_ {
public:
    Text_(const Point3D &axis, const Point3D &insertion, const Point3D &alignment, const std::string &text,
          double height, int32_t colourNumber, int32_t horAlign);
    const char *class_name() const override { return "Text_"; }

    double h = 0.0;
    std::string textstr;
    double angle = 0.0; // degrees clockwise from +y: 90 is horizontal
    Point3D align_pt;
    ScreenPoint screen_pt1, screen_pt2;
    int32_t hor_align = 0, vert_align = 0;

    void Draw(DxfCanvas &canvas, const Real_to_screen &map, pMatrix t) override;
    void write_to_DXF(DxfGroupWriter &out, const std::string &layer, const Screen_to_real &toReal) override;
    std::string details() const override;

protected:
    void DrawRotatedText(DxfCanvas &canvas, const Real_to_screen &map, pMatrix t);
    // TEXT groups from 10 on; ATTRIB and ATTDEF add their own after them.
    void write_text_body(DxfGroupWriter &out, const Screen_to_real &toReal);
};

class Attrib_ : public Text_ {
public:
    Attrib_(const Point3D &axis, const Point3D &insertion, const Point3D &alignment, const std::string &value,
            const std::string &tag, int32_t flags, double height, int32_t horAlign, int32_t colourNumber);
    const char *class_name() const override { return "Attrib_"; }

    std::string tagstr;
    bool visible = true;

    void Draw(DxfCanvas &canvas, const Real_to_screen &map, pMatrix t) override;
    void write_to_DXF(DxfGroupWriter &out, const std::string &layer, const Screen_to_real &toReal) override;
    std::string details() const override;
};

class Attdef_ : public Attrib_ {
public:
    Attdef_(const Point3D &axis, const Point3D &insertion, const Point3D &alignment, const std::string &value,
            const std::string &tag, const std::string &prompt, int32_t flags, double height, int32_t horAlign,
            int32_t colourNumber);
    const char *class_name() const override { return "Attdef_"; }

    std::string promptstr;

    void Draw(DxfCanvas &, const Real_to_screen &, pMatrix) override {}
    void write_to_DXF(DxfGroupWriter &out, const std::string &layer, const Screen_to_real &toReal) override;
};

class Insert_ : public Point_ {
public:
    // Fails with "This version only handles 16 ATTRIBs" for more attributes.
    Insert_(const Point3D &axis, const Point3D &insertion, const Point3D &scale, int32_t colourNumber,
            std::vector<std::unique_ptr<Attrib_>> attributes, const std::string &blockname,
            double rotationDeg);
    const char *class_name() const override { return "Insert_"; }

    int32_t num_attribs = 0;
    std::array<std::unique_ptr<Attrib_>, kMaxAttribs> attribs;
    std::string blockname;
    Point3D scale;
    double rotation = 0.0; // radians
    Block_ *blockptr = nullptr;
    Entity_List *blocklist = nullptr;

    void init_OCS_WCS_matrix(const Point3D &axis) override;
    void update_block_links(Entity_List *blocks) override;
    // The block this insert refers to; fails with "Block reference NAME not found".
    Block_ *Block();
    // As Block, but nullptr where Block fails.
    Block_ *find_block();
    void Draw(DxfCanvas &canvas, const Real_to_screen &map, pMatrix t) override;
    void write_to_DXF(DxfGroupWriter &out, const std::string &layer, const Screen_to_real &toReal) override;
    std::string details() const override;
};

class Line_ : public Point_ {
public:
    Line_(const Point3D &start, const Point3D &end, int32_t colourNumber);
    const char *class_name() const override { return "Line_"; }

    Point3D p2;

    void Draw(DxfCanvas &canvas, const Real_to_screen &map, pMatrix t) override;
    void DrawVertices(DxfCanvas &canvas, const Real_to_screen &map, pMatrix t) override;
    void translate(const Point3D &offset) override;
    void quantize_coords(double epsilon, uint8_t mask) override;
    int count_points() const override { return 2; }
    int count_lines() const override { return 1; }
    void write_to_DXF(DxfGroupWriter &out, const std::string &layer, const Screen_to_real &toReal) override;
    std::string details() const override;
    void max_min_extents(Point3D &emax, Point3D &emin) const override;
    double closest_vertex_square_distance_2D(const Point3D &p) const override;
    Point3D closest_vertex(const Point3D &p) const override;
    bool Move_point(const Point3D &oldPoint, const Point3D &newPoint) override;
};

class Circle_ : public Point_ {
public:
    Circle_(const Point3D &axis, const Point3D &centre, double radius, int32_t colourNumber);
    const char *class_name() const override { return "Circle_"; }

    double radius = 0.0;

    void Draw(DxfCanvas &canvas, const Real_to_screen &map, pMatrix t) override;
    void write_to_DXF(DxfGroupWriter &out, const std::string &layer, const Screen_to_real &toReal) override;
    std::string details() const override;
    void max_min_extents(Point3D &emax, Point3D &emin) const override;
    bool is_point_inside_object2D(const Point3D &p) const override;

protected:
    // The part of the circle from start sweeping counter-clockwise (radians,
    // in the entity's own system) as short chords through the transformation.
    void DrawCurve(DxfCanvas &canvas, const Real_to_screen &map, pMatrix t, double start, double sweep);
};

class Arc_ : public Circle_ {
public:
    Arc_(const Point3D &axis, const Point3D &centre, double radius, double startDeg, double endDeg,
         int32_t colourNumber);
    const char *class_name() const override { return "Arc_"; }

    double angle1 = 0.0, angle2 = 0.0; // radians counter-clockwise from +x

    void Draw(DxfCanvas &canvas, const Real_to_screen &map, pMatrix t) override;
    void write_to_DXF(DxfGroupWriter &out, const std::string &layer, const Screen_to_real &toReal) override;
    std::string details() const override;
    void max_min_extents(Point3D &emax, Point3D &emin) const override;
    bool is_point_inside_object2D(const Point3D &) const override { return false; }
};

class Polyline_ : public DXF_Entity {
public:
    // A polyline not marked closed whose last point repeats the first
    // becomes closed without the repeated point.
    Polyline_(const Point3D &axis, int32_t count, const Point3D *points, int32_t colourNumber, bool closed);
    const char *class_name() const override { return "Polyline_"; }

    bool closed = false;
    int32_t numvertices = 0;
    std::vector<Point3D> polypoints;

    void Draw(DxfCanvas &canvas, const Real_to_screen &map, pMatrix t) override;
    void DrawVertices(DxfCanvas &canvas, const Real_to_screen &map, pMatrix t) override;
    void translate(const Point3D &offset) override;
    void quantize_coords(double epsilon, uint8_t mask) override;
    int count_points() const override { return numvertices; }
    int count_lines() const override { return numvertices; }
    int count_polys_open() const override { return closed ? 0 : 1; }
    int count_polys_closed() const override { return closed ? 1 : 0; }
    void write_to_DXF(DxfGroupWriter &out, const std::string &layer, const Screen_to_real &toReal) override;
    std::string details() const override;
    void max_min_extents(Point3D &emax, Point3D &emin) const override;
    double closest_vertex_square_distance_2D(const Point3D &p) const override;
    Point3D closest_vertex(const Point3D &p) const override;
    bool is_point_inside_object2D(const Point3D &p) const override;
    bool Move_point(const Point3D &oldPoint, const Point3D &newPoint) override;

protected:
    // Screen points of vertices [first, first + count), at most 8192.
    std::vector<ScreenPoint> screen_points(const Real_to_screen &map, pMatrix t, int first, int count,
                                           int step = 1) const;
    std::string polyline_details() const;
};

class Face3D_ : public Polyline_ {
public:
    Face3D_(int32_t count, const Point3D *points, int32_t colourNumber, bool closed);
    const char *class_name() const override { return "Face3D_"; }
    std::string proper_name() const override { return "3DFACE"; }
    void write_to_DXF(DxfGroupWriter &out, const std::string &layer, const Screen_to_real &toReal) override;

protected:
    void write_face(DxfGroupWriter &out, const std::string &layer, const char *name) const;
};

class Solid_ : public Face3D_ {
public:
    Solid_(const Point3D &axis, int32_t count, const Point3D *points, int32_t colourNumber, double thickness);
    const char *class_name() const override { return "Solid_"; }
    std::string proper_name() const override { return "SOLID"; }

    double thickness = 0.0;

    void write_to_DXF(DxfGroupWriter &out, const std::string &layer, const Screen_to_real &toReal) override;
    std::string details() const override;
};

class Polygon_mesh_ : public Polyline_ {
public:
    Polygon_mesh_(int32_t count, int32_t M, int32_t N, const Point3D *points, int32_t flags,
                  int32_t colourNumber);
    const char *class_name() const override { return "Polygon_mesh_"; }
    std::string proper_name() const override { return "POLYLINE"; }

    int32_t M = 0, N = 0;
    bool closeM = false, closeN = false;

    // Draws nothing unless M x N vertices are held.
    void Draw(DxfCanvas &canvas, const Real_to_screen &map, pMatrix t) override;
    void write_to_DXF(DxfGroupWriter &out, const std::string &layer, const Screen_to_real &toReal) override;
    std::string details() const override;
};

class Polyface_mesh_ : public Polyline_ {
public:
    using Face = std::array<int32_t, 4>; // 0-based vertex indexes, -1 for none

    Polyface_mesh_(int32_t vertexCount, int32_t faceCount, const Point3D *vertices, const Face *faces,
                   int32_t colourNumber);
    const char *class_name() const override { return "Polyface_mesh_"; }
    std::string proper_name() const override { return "POLYLINE"; }

    int32_t numfaces = 0;
    std::vector<Face> facelist;

    // A face naming a vertex that is not held draws nothing.
    void Draw(DxfCanvas &canvas, const Real_to_screen &map, pMatrix t) override;
    void write_to_DXF(DxfGroupWriter &out, const std::string &layer, const Screen_to_real &toReal) override;
    std::string details() const override;
};

} // namespace tess::dxf
