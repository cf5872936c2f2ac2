#include "dxf/DxfEntities.h"

#include "core/PlaneGeometry.h"
#include "dxf/DxfDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <unordered_set>

namespace tess::dxf {

const std::array<Colour, 13> DXF_Layer_Colours = {0x000000, 0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00,
                                                  0xFF0000, 0x800080, 0x000000, 0x008080, 0xFF00FF,
                                                  0x808000, 0x808080, 0x808080};

namespace {

const char *const kCrLf = "\r\n";

double Degrees(double radians) {
    return radians * 180.0 / PI;
}
double Radians(double degrees) {
    return degrees * PI / 180.0;
}

std::string Cut(std::string s) {
    return CutText(s);
}

ScreenPoint ToScreen(const Real_to_screen &map, const Point3D &p, pMatrix t) {
    double pixelsPerUnit = 0.0;
    return map(p, t, pixelsPerUnit);
}

bool InsideClip(const DxfCanvas &canvas, const Point3D &p) {
    return !canvas.HasClip || (p.x >= canvas.ClipMinX && p.x <= canvas.ClipMaxX && p.y >= canvas.ClipMinY &&
                               p.y <= canvas.ClipMaxY);
}

// Liang-Barsky: the part of segment a-b inside the canvas's clip box; false
// when none of it is.
bool ClipSegment(const DxfCanvas &canvas, Point3D &a, Point3D &b) {
    if (!canvas.HasClip)
        return true;
    const double dx = b.x - a.x, dy = b.y - a.y;
    double t0 = 0.0, t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - canvas.ClipMinX, canvas.ClipMaxX - a.x, a.y - canvas.ClipMinY,
                         canvas.ClipMaxY - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
        if (t0 > t1)
            return false;
    }
    if (!std::isfinite(t0) || !std::isfinite(t1))
        return false;
    const Point3D from = a;
    if (t1 < 1.0)
        b = {from.x + t1 * dx, from.y + t1 * dy, b.z};
    if (t0 > 0.0)
        a = {from.x + t0 * dx, from.y + t0 * dy, a.z};
    return true;
}

// A world segment (already transformed) drawn clipped.
void DrawSegment(DxfCanvas &canvas, const Real_to_screen &map, Point3D a, Point3D b) {
    if (!ClipSegment(canvas, a, b))
        return;
    canvas.Line(ToScreen(map, a, nullptr), ToScreen(map, b, nullptr));
}

Point3D Transformed(pMatrix t, const Point3D &p) {
    return t != nullptr ? TransformPoint(*t, p) : p;
}

} // namespace

// ---- DXF_Entity ----

DXF_Entity::DXF_Entity() {
    ++ENTITIES_IN_EXISTENCE;
}

DXF_Entity::~DXF_Entity() {
    --ENTITIES_IN_EXISTENCE;
}

void DXF_Entity::init_OCS_WCS_matrix(const Point3D &axis) {
    OCS_axis = axis;
    if (p1_eq_p2_3d(axis, WCS_Z)) {
        OCS_WCS.reset();
        return;
    }
    // The arbitrary-axis rule of the DXF format.
    Point3D ax;
    if (std::fabs(axis.x) < 1.0 / 64.0 && std::fabs(axis.y) < 1.0 / 64.0)
        ax = normalize(cross(WCS_Y, axis));
    else
        ax = normalize(cross(WCS_Z, axis));
    const Point3D ay = normalize(cross(axis, ax));
    OCS_WCS = std::make_unique<Matrix>(CreateTransformation(ax, ay, axis));
}

void DXF_Entity::setcolour_index(int32_t n) {
    colinx = n;
    int index = n % 13;
    if (index < 0)
        index += 13;
    colour = DXF_Layer_Colours[index];
}

void DXF_Entity::setcolour(Colour c) {
    colinx = 0;
    for (int i = 0; i < 13; ++i) {
        if (DXF_Layer_Colours[i] == c)
            colinx = i;
    }
    colour = c;
}

std::string DXF_Entity::proper_name() const {
    std::string name = class_name();
    name.pop_back();
    for (char &c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

void DXF_Entity::write_DXF_Point(DxfGroupWriter &out, int code, const Point3D &p) const {
    out.Group(code, float_out(p.x));
    out.Group(code + 10, float_out(p.y));
    out.Group(code + 20, float_out(p.z));
}

void DXF_Entity::write_common_header(DxfGroupWriter &out, const std::string &layer) const {
    out.Group(0, proper_name());
    out.Group(8, layer);
    out.Group(62, colinx);
    if (OCS_WCS)
        write_DXF_Point(out, 210, OCS_axis);
}

std::string DXF_Entity::axis_line() const {
    return OCS_WCS ? "OCS Axis " + Point3DToStr(OCS_axis) : std::string("WCS");
}

void DXF_Entity::set_pen(DxfCanvas &canvas) const {
    if (canvas.PenColour() != colour)
        canvas.SetPenColour(colour);
}

// ---- Block_ ----

Block_::Block_(const std::string &blockName, const Point3D &base) : name(Cut(blockName)), basepoint(base) {
    if (!p1_eq_p2_3d(base, ORIGIN3D))
        OCS_WCS = std::make_unique<Matrix>(TranslateMatrix(p1_minus_p2(ORIGIN3D, base)));
}

void Block_::update_block_links(Entity_List *blocks) {
    // Once per block list: a nested block is reached from every insert of
    // it, and a block that reaches itself would never stop.
    const uint64_t serial = blocks != nullptr ? blocks->serial : 0;
    if (linked_serial == serial)
        return;
    linked_serial = serial;
    for (auto &e : entities) {
        if (auto *insert = dynamic_cast<Insert_ *>(e.get()))
            insert->update_block_links(blocks);
    }
}

bool Block_::references_block(const Block_ *target) const {
    std::vector<const Block_ *> pending{this};
    std::unordered_set<const Block_ *> seen{this};
    while (!pending.empty()) {
        const Block_ *block = pending.back();
        pending.pop_back();
        if (block == target)
            return true;
        for (const auto &e : block->entities) {
            const auto *insert = dynamic_cast<const Insert_ *>(e.get());
            if (insert != nullptr && insert->blockptr != nullptr && seen.insert(insert->blockptr).second)
                pending.push_back(insert->blockptr);
        }
    }
    return false;
}

void Block_::Draw(DxfCanvas &canvas, const Real_to_screen &map, pMatrix t) {
    if (busy)
        return;
    busy = true;
    // The product lives in a shared scratch matrix that nested draws reuse.
    const pMatrix combined = update_transformations(OCS_WCS.get(), t);
    const Matrix own = combined ? *combined : IDENTITY;
    const pMatrix tt = combined ? &own : nullptr;
    for (auto &e : entities)
        e->Draw(canvas, map, tt);
    busy = false;
}

void Block_::DrawVertices(DxfCanvas &canvas, const Real_to_screen &map, pMatrix t) {
    if (busy)
        return;
    busy = true;
    const pMatrix combined = update_transformations(OCS_WCS.get(), t);
    const Matrix own = combined ? *combined : IDENTITY;
    for (auto &e : entities)
        e->DrawVertices(canvas, map, combined ? &own : nullptr);
    busy = false;
}

void Block_::write_to_DXF(DxfGroupWriter &out, const std::string &layer, const Screen_to_real &) {
    out.Group(0, "BLOCK");
    out.Group(8, layer);
    out.Group(2, name);
    out.Group(70, 2);
    write_DXF_Point(out, 10, basepoint);
    out.Group(3, name);
    out.Group(1, "");
    const Screen_to_real none;
    for (auto &e : entities)
        e->write_to_DXF(out, layer, none);
    out.Group(0, "ENDBLK");
}

std::string Block_::details() const {
    std::string s = "Name :\t" + name + kCrLf + "Base :\t" + Point3DToStr(basepoint);
    for (const auto &e : entities)
        s += kCrLf + e->details();
    return Cut(s);
}

// ---- Point_ ----

Point_::Point_(const Point3D &axis, const Point3D &p, int32_t colourNumber) : p1(p) {
    setcolour_index(colourNumber);
    init_OCS_WCS_matrix(axis);
}

void DXF_Entity::draw_cross(DxfCanvas &canvas, ScreenPoint s) {
    canvas.Line({s.x - 2, s.y - 2}, {s.x + 3, s.y + 3});
    canvas.Line({s.x - 2, s.y + 2}, {s.x + 3, s.y - 3});
}

void Point_::Draw(DxfCanvas &canvas, const Real_to_screen &map, pMatrix t) {
    const pMatrix tt = update_transformations(OCS_WCS.get(), t);
    const Point3D w = Transformed(tt, p1);
    if (!InsideClip(canvas, w))
        return;
    set_pen(canvas);
    draw_cross(canvas, ToScreen(map, w, nullptr));
}

void Point_::DrawVertices(DxfCanvas &canvas, const Real_to_screen &map, pMatrix t) {
    const pMatrix tt = update_transformations(OCS_WCS.get(), t);
    set_pen(canvas);
    draw_cross(canvas, ToScreen(map, p1, tt));
}

void Point_::translate(const Point3D &offset) {
    p1 = p1_plus_p2(p1, offset);
}

namespace {
void Quantize(Point3D &p, double epsilon, uint8_t mask) {
    if (mask & 1)
        p.x = std::round(p.x * epsilon) / epsilon;
    if (mask & 2)
        p.y = std::round(p.y * epsilon) / epsilon;
    if (mask & 4)
        p.z = std::round(p.z * epsilon) / epsilon;
}
} // namespace

void Point_::quantize_coords(double epsilon, uint8_t mask) {
    Quantize(p1, epsilon, mask);
}

void Point_::write_to_DXF(DxfGroupWriter &out, const std::string &layer, const Screen_to_real &) {
    write_common_header(out, layer);
    write_DXF_Point(out, 10, p1);
}

std::string Point_::details() const {
    return Cut(std::string(class_name()) + kCrLf + axis_line() + kCrLf + Point3DToStr(p1));
}

void Point_::max_min_extents(Point3D &emax, Point3D &emin) const {
    max_bound(emax, p1);
    min_bound(emin, p1);
}

double Point_::closest_vertex_square_distance_2D(const Point3D &p) const {
    return sq_dist2D(p1, p);
}

Point3D Point_::closest_vertex(const Point3D &) const {
    return p1;
}

bool Point_::Move_point(const Point3D &oldPoint, const Point3D &newPoint) {
    if (!p1_eq_p2_3d(p1, oldPoint))
        return false;
    p1 = newPoint;
    return true;
}

// ---- Text_ ----

Text_::Text_(const Point3D &axis, const Point3D &insertion, const Point3D &alignment, const std::string &text,
             double height, int32_t colourNumber, int32_t horAlign)
    : Point_(axis, insertion, colourNumber), h(height), textstr(Cut(text)),
      align_pt(p1_eq_p2_3d(alignment, ORIGIN3D) ? insertion : alignment), hor_align(horAlign) {}

void Text_::DrawRotatedText(DxfCanvas &canvas, const Real_to_screen &map, pMatrix t) {
    const pMatrix tt = update_transformations(OCS_WCS.get(), t);
    const Matrix m = tt ? *tt : IDENTITY;
    // The base line runs at the text's rotation; its height is that of a
    // capital, as CAD programs measure it. Both go through the block's
    // transformation, so a text in a rotated or scaled insert turns and
    // grows with it.
    const double r = (90.0 - angle) * std::numbers::pi / 180.0;
    const Point3D base = hor_align == 0 ? p1 : align_pt;
    const Point3D w0 = TransformPoint(m, base);
    const Point3D wa = TransformPoint(m, {base.x + std::cos(r) * h, base.y + std::sin(r) * h, base.z});
    const Point3D wu = TransformPoint(m, {base.x - std::sin(r) * h, base.y + std::cos(r) * h, base.z});
    double k = 0.0;
    if (!InsideClip(canvas, w0))
        return; // off the area: nothing far off is mapped
    const ScreenPoint s0 = map(w0, nullptr, k);
    // Screen offsets in doubles (y down), free of the 32-bit screen range.
    const double ax = (wa.x - w0.x) * k, ay = -(wa.y - w0.y) * k;
    const double ux = (wu.x - w0.x) * k, uy = -(wu.y - w0.y) * k;
    const double heightPx = std::hypot(ux, uy);
    const double alongPx = std::hypot(ax, ay);
    if (!(heightPx > 2.0) || !(alongPx > 0.0) || !std::isfinite(heightPx))
        return; // under 3 pixels: unreadable, and skipped
    if (heightPx > kMaxTextPixels)
        return; // too large to be read on any screen
    const double fontPx = std::min(heightPx / kCapHeightRatio, 1e6);
    const int hpx = static_cast<int>(fontPx);
    if (canvas.FontHeight() != hpx)
        canvas.SetFontHeight(hpx);
    if (canvas.FontColour() != colour)
        canvas.SetFontColour(colour);
    const ScreenPoint extent = canvas.TextExtent(textstr);
    const double w = extent.x, th = extent.y;
    double shift = 0.0;
    if (hor_align == 2)
        shift = -w;
    else if (hor_align == 1 || hor_align == 4)
        shift = -w / 2.0;
    const double dx = ax / alongPx, dy = ay / alongPx;
    const double upx = ux / heightPx, upy = uy / heightPx;
    // The canvas places a text by its top left corner: up from the base line
    // by the font's ascent.
    const double ascent = kAscentRatio * th;
    auto pixel = [](double v) { return static_cast<int32_t>(std::clamp(std::trunc(v), -2e9, 2e9)); };
    screen_pt1 = {pixel(s0.x + dx * shift + upx * ascent), pixel(s0.y + dy * shift + upy * ascent)};
    screen_pt2 = s0;
    double o = std::atan2(-dy, dx) * 180.0 / std::numbers::pi;
    if (o < 0.0)
        o += 360.0;
    canvas.SetFontOrientation(static_cast<int>(std::lround(o * 10.0)) % 3600);
    canvas.TextOut(screen_pt1, textstr);
}

void Text_::Draw(DxfCanvas &canvas, const Real_to_screen &map, pMatrix t) {
    DrawRotatedText(canvas, map, t);
}

void Text_::write_text_body(DxfGroupWriter &out, const Screen_to_real &) {
    // A text is written where and as large as it was read or made: neither
    // the last view it was drawn in nor the plot's label sizing moves it.
    write_DXF_Point(out, 10, p1);
    out.Group(40, float_out(h));
    out.Group(1, textstr);
    if (hor_align != 0) {
        write_DXF_Point(out, 11, align_pt);
        out.Group(72, hor_align);
    }
    out.Group(50, GeneralText(90.0 - angle));
}

void Text_::write_to_DXF(DxfGroupWriter &out, const std::string &layer, const Screen_to_real &toReal) {
    write_common_header(out, layer);
    write_text_body(out, toReal);
}

std::string Text_::details() const {
    return Cut(Point_::details() + kCrLf + "Text \t" + textstr + kCrLf + "TextHeight = " + float_out(h));
}

// ---- Attrib_, Attdef_ ----

Attrib_::Attrib_(const Point3D &axis, const Point3D &insertion, const Point3D &alignment,
                 const std::string &value, const std::string &tag, int32_t flags, double height,
                 int32_t horAlign, int32_t colourNumber)
    : Text_(axis, insertion, alignment, value, height, colourNumber, horAlign), tagstr(Cut(tag)),
      visible((flags & 1) == 0) {}

void Attrib_::Draw(DxfCanvas &canvas, const Real_to_screen &map, pMatrix t) {
    if (visible)
        DrawRotatedText(canvas, map, t);
}

void Attrib_::write_to_DXF(DxfGroupWriter &out, const std::string &layer, const Screen_to_real &toReal) {
    Text_::write_to_DXF(out, layer, toReal);
    out.Group(2, tagstr);
    out.Group(70, visible ? 0 : 1);
}

std::string Attrib_::details() const {
    return Cut(Text_::details() + kCrLf + "Tag \t" + tagstr + kCrLf + (visible ? "Visible" : "Invisible"));
}

Attdef_::Attdef_(const Point3D &axis, const Point3D &insertion, const Point3D &alignment,
                 const std::string &value, const std::string &tag, const std::string &prompt, int32_t flags,
                 double height, int32_t horAlign, int32_t colourNumber)
    : Attrib_(axis, insertion, alignment, value, tag, flags, height, horAlign, colourNumber),
      promptstr(Cut(prompt)) {}

void Attdef_::write_to_DXF(DxfGroupWriter &out, const std::string &layer, const Screen_to_real &toReal) {
    Attrib_::write_to_DXF(out, layer, toReal);
    out.Group(3, promptstr);
}

// ---- Insert_ ----

Insert_::Insert_(const Point3D &axis, const Point3D &insertion, const Point3D &scaling, int32_t colourNumber,
                 std::vector<std::unique_ptr<Attrib_>> attributes, const std::string &block,
                 double rotationDeg)
    : Point_(axis, insertion, colourNumber), blockname(Cut(block)), scale(scaling),
      rotation(Radians(rotationDeg)) {
    if (attributes.size() > static_cast<std::size_t>(kMaxAttribs))
        throw std::runtime_error("This version only handles " + std::to_string(kMaxAttribs) + " ATTRIBs");
    init_OCS_WCS_matrix(axis);
    num_attribs = static_cast<int32_t>(attributes.size());
    for (std::size_t i = 0; i < attributes.size(); ++i)
        attribs[i] = std::move(attributes[i]);
}

void Insert_::init_OCS_WCS_matrix(const Point3D &axis) {
    OCS_axis = axis;
    Point3D ax;
    if (std::fabs(axis.x) < 1.0 / 64.0 && std::fabs(axis.y) < 1.0 / 64.0)
        ax = normalize(cross(WCS_Y, axis));
    else
        ax = normalize(cross(WCS_Z, axis));
    const Point3D ay = normalize(cross(axis, ax));
    // Scaled in the block's own axes, then turned, then moved into place.
    Matrix m = MatrixMultiply(ScaleMatrix(scale), ZRotateMatrix(std::cos(-rotation), std::sin(-rotation)));
    m = MatrixMultiply(m, TranslateMatrix(p1));
    m = MatrixMultiply(m, CreateTransformation(ax, ay, axis));
    OCS_WCS = std::make_unique<Matrix>(m);
}

Block_ *Insert_::find_block() {
    if (blockptr != nullptr)
        return blockptr;
    if (blocklist == nullptr)
        return nullptr;
    for (auto &e : blocklist->entities) {
        auto *block = dynamic_cast<Block_ *>(e.get());
        if (block != nullptr && block->name == blockname) {
            blockptr = block;
            return block;
        }
    }
    return nullptr;
}

Block_ *Insert_::Block() {
    Block_ *block = find_block();
    if (block == nullptr)
        throw std::runtime_error("Block reference " + blockname + " not found");
    return block;
}

void Insert_::update_block_links(Entity_List *blocks) {
    blocklist = blocks;
    if (!blockname.empty())
        Block()->update_block_links(blocks);
}

void Insert_::Draw(DxfCanvas &canvas, const Real_to_screen &map, pMatrix t) {
    // Attributes are placed in the system the insert itself sits in, not in
    // the block's.
    if (t != nullptr) {
        const Matrix parent = *t;
        for (int i = 0; i < num_attribs; ++i)
            attribs[i]->Draw(canvas, map, &parent);
    } else {
        for (int i = 0; i < num_attribs; ++i)
            attribs[i]->Draw(canvas, map, nullptr);
    }
    if (blockname.empty())
        return;
    Block_ *block = find_block();
    if (block == nullptr)
        return;
    if (canvas.InsertsLeft <= 0 || canvas.InsertDepth >= kMaxInsertDepth) {
        canvas.InsertsLeftOut = true;
        return;
    }
    --canvas.InsertsLeft;
    ++canvas.InsertDepth;
    const pMatrix combined = update_transformations(OCS_WCS.get(), t);
    const Matrix own = combined ? *combined : IDENTITY;
    block->Draw(canvas, map, &own);
    --canvas.InsertDepth;
}

void Insert_::write_to_DXF(DxfGroupWriter &out, const std::string &layer, const Screen_to_real &toReal) {
    write_common_header(out, layer);
    write_DXF_Point(out, 10, p1);
    if (!blockname.empty())
        out.Group(2, blockname);
    if (!(scale.x == 1.0 && scale.y == 1.0 && scale.z == 1.0)) {
        out.Group(41, float_out(scale.x));
        out.Group(42, float_out(scale.y));
        out.Group(43, float_out(scale.z));
    }
    if (rotation != 0.0)
        out.Group(50, float_out(Degrees(rotation)));
    if (num_attribs > 0) {
        out.Group(66, 1);
        for (int i = 0; i < num_attribs; ++i)
            attribs[i]->write_to_DXF(out, layer, toReal);
        out.Group(0, "SEQEND");
    } else {
        out.Group(66, 0);
    }
}

std::string Insert_::details() const {
    std::string s = Point_::details() + kCrLf + "Block \t" + blockname + kCrLf + "Scaling\t" +
                    Point3DToStr(scale) + kCrLf + "Rotation\t" + float_out(Degrees(rotation)) + kCrLf +
                    "Attribs \t" + std::to_string(num_attribs);
    for (int i = 0; i < num_attribs; ++i)
        s += kCrLf + std::string(" : ") + attribs[i]->details();
    return Cut(s);
}

// ---- Line_ ----

Line_::Line_(const Point3D &start, const Point3D &end, int32_t colourNumber)
    : Point_(WCS_Z, start, colourNumber), p2(end) {}

void Line_::Draw(DxfCanvas &canvas, const Real_to_screen &map, pMatrix t) {
    const pMatrix tt = update_transformations(OCS_WCS.get(), t);
    set_pen(canvas);
    DrawSegment(canvas, map, Transformed(tt, p1), Transformed(tt, p2));
}

void Line_::DrawVertices(DxfCanvas &canvas, const Real_to_screen &map, pMatrix t) {
    const pMatrix tt = update_transformations(OCS_WCS.get(), t);
    set_pen(canvas);
    draw_cross(canvas, ToScreen(map, p1, tt));
    draw_cross(canvas, ToScreen(map, p2, tt));
}

void Line_::translate(const Point3D &offset) {
    p1 = p1_plus_p2(p1, offset);
    p2 = p1_plus_p2(p2, offset);
}

void Line_::quantize_coords(double epsilon, uint8_t mask) {
    Quantize(p1, epsilon, mask);
    Quantize(p2, epsilon, mask);
}

void Line_::write_to_DXF(DxfGroupWriter &out, const std::string &layer, const Screen_to_real &) {
    write_common_header(out, layer);
    write_DXF_Point(out, 10, p1);
    write_DXF_Point(out, 11, p2);
}

std::string Line_::details() const {
    return Cut(Point_::details() + kCrLf + Point3DToStr(p2));
}

void Line_::max_min_extents(Point3D &emax, Point3D &emin) const {
    max_bound(emax, p1);
    min_bound(emin, p1);
    max_bound(emax, p2);
    min_bound(emin, p2);
}

double Line_::closest_vertex_square_distance_2D(const Point3D &p) const {
    return dmin(sq_dist2D(p1, p), sq_dist2D(p2, p));
}

Point3D Line_::closest_vertex(const Point3D &p) const {
    return sq_dist2D(p1, p) < sq_dist2D(p2, p) ? p1 : p2;
}

bool Line_::Move_point(const Point3D &oldPoint, const Point3D &newPoint) {
    if (p1_eq_p2_3d(p1, oldPoint)) {
        p1 = newPoint;
        return true;
    }
    if (p1_eq_p2_3d(p2, oldPoint)) {
        p2 = newPoint;
        return true;
    }
    return false;
}

// ---- Circle_, Arc_ ----

Circle_::Circle_(const Point3D &axis, const Point3D &centre, double r, int32_t colourNumber)
    : Point_(axis, centre, colourNumber), radius(r) {}

void Circle_::Draw(DxfCanvas &canvas, const Real_to_screen &map, pMatrix t) {
    DrawCurve(canvas, map, t, 0.0, 2.0 * std::numbers::pi);
}

void Circle_::DrawCurve(DxfCanvas &canvas, const Real_to_screen &map, pMatrix t, double start, double sweep) {
    const pMatrix tt = update_transformations(OCS_WCS.get(), t);
    const Matrix m = tt ? *tt : IDENTITY;
    set_pen(canvas);
    if (!(radius > 0.0) || !std::isfinite(radius))
        return;
    // The curve is drawn as the image of its points: a block that rotates,
    // mirrors or scales it unevenly turns it into the ellipse it becomes.
    const Point3D c = TransformPoint(m, p1);
    const Point3D ex = TransformPoint(m, {p1.x + radius, p1.y, p1.z});
    const Point3D ey = TransformPoint(m, {p1.x, p1.y + radius, p1.z});
    const double rw = std::max(std::hypot(ex.x - c.x, ex.y - c.y), std::hypot(ey.x - c.x, ey.y - c.y));
    if (canvas.HasClip && !(c.x + rw >= canvas.ClipMinX && c.x - rw <= canvas.ClipMaxX &&
                            c.y + rw >= canvas.ClipMinY && c.y - rw <= canvas.ClipMaxY))
        return; // wholly off the area, or not a number
    double k = 0.0;
    // The scale at a point that is surely in range.
    if (canvas.HasClip)
        (void)map({(canvas.ClipMinX + canvas.ClipMaxX) / 2.0, (canvas.ClipMinY + canvas.ClipMaxY) / 2.0, 0.0},
                  nullptr, k);
    else
        (void)map(c, nullptr, k);
    const double rpx = rw * k;
    if (!std::isfinite(rpx) || rpx > 1e7)
        return;
    if (rpx < 1.0) {
        if (InsideClip(canvas, c))
            canvas.SetPixel(map(c, nullptr, k), canvas.PenColour());
        return;
    }
    // About one chord every three pixels of the curve, never fewer than 8.
    const int steps = std::clamp(static_cast<int>(std::ceil(std::fabs(sweep) * rpx / 3.0)), 8, 720);
    std::vector<Point3D> world;
    world.reserve(static_cast<std::size_t>(steps) + 1);
    bool outside = false;
    for (int i = 0; i <= steps; ++i) {
        const double a = start + sweep * i / steps;
        world.push_back(TransformPoint(m, {p1.x + radius * std::cos(a), p1.y + radius * std::sin(a), p1.z}));
        outside = outside || !InsideClip(canvas, world.back());
    }
    if (outside) {
        for (std::size_t i = 0; i + 1 < world.size(); ++i)
            DrawSegment(canvas, map, world[i], world[i + 1]);
        return;
    }
    std::vector<ScreenPoint> points;
    points.reserve(world.size());
    for (const Point3D &w : world)
        points.push_back(ToScreen(map, w, nullptr));
    canvas.Polyline(points);
}

void Circle_::write_to_DXF(DxfGroupWriter &out, const std::string &layer, const Screen_to_real &) {
    write_common_header(out, layer);
    write_DXF_Point(out, 10, p1);
    out.Group(40, float_out(radius));
}

std::string Circle_::details() const {
    return Cut(Point_::details() + kCrLf + "Radius = " + float_out(radius));
}

void Circle_::max_min_extents(Point3D &emax, Point3D &emin) const {
    max_bound(emax, {p1.x + radius, p1.y + radius, p1.z});
    min_bound(emin, {p1.x - radius, p1.y - radius, p1.z});
}

bool Circle_::is_point_inside_object2D(const Point3D &p) const {
    return dist2D(p1, p) <= radius;
}

Arc_::Arc_(const Point3D &axis, const Point3D &centre, double r, double startDeg, double endDeg,
           int32_t colourNumber)
    : Circle_(axis, centre, r, colourNumber), angle1(Radians(startDeg)), angle2(Radians(endDeg)) {}

void Arc_::Draw(DxfCanvas &canvas, const Real_to_screen &map, pMatrix t) {
    // Counter-clockwise from the start angle to the end angle in the arc's
    // own system; equal angles make a full circle, as CAD programs draw it.
    const double full = 2.0 * std::numbers::pi;
    double sweep = std::fmod(angle2 - angle1, full);
    if (!std::isfinite(sweep))
        return;
    if (sweep <= 0.0)
        sweep += full;
    DrawCurve(canvas, map, t, angle1, sweep);
}

void Arc_::write_to_DXF(DxfGroupWriter &out, const std::string &layer, const Screen_to_real &toReal) {
    Circle_::write_to_DXF(out, layer, toReal);
    out.Group(50, float_out(Degrees(angle1)));
    out.Group(51, float_out(Degrees(angle2)));
}

std::string Arc_::details() const {
    return Cut(Circle_::details() + kCrLf + "Angle 1 = " + float_out(angle1) + kCrLf +
               "Angle 2 = " + float_out(angle2));
}

void Arc_::max_min_extents(Point3D &emax, Point3D &emin) const {
    const Point3D start{p1.x + radius * std::cos(angle1), p1.y + radius * std::sin(angle1), 0.0};
    const Point3D end{p1.x + radius * std::cos(angle2), p1.y + radius * std::sin(angle2), 0.0};
    max_bound(emax, start);
    min_bound(emin, start);
    max_bound(emax, end);
    min_bound(emin, end);
    double a1 = std::round(Degrees(angle1));
    double a2 = std::round(Degrees(angle2));
    if (!std::isfinite(a1) || !std::isfinite(a2))
        return;
    a1 = std::fmod(a1, 360.0);
    if (a1 < 0.0)
        a1 += 360.0;
    a2 = std::fmod(a2, 360.0);
    if (a2 < 0.0)
        a2 += 360.0;
    if (a2 <= a1)
        a2 += 360.0;
    // Axis extremes met going counter-clockwise from the start to the end.
    for (int k = 0; k <= 8; ++k) {
        const double q = 90.0 * k;
        if (q < a1 || q > a2)
            continue;
        const int quadrant = k % 4;
        const Point3D p{p1.x + (quadrant == 0   ? radius
                                : quadrant == 2 ? -radius
                                                : 0.0),
                        p1.y + (quadrant == 1   ? radius
                                : quadrant == 3 ? -radius
                                                : 0.0),
                        0.0};
        max_bound(emax, p);
        min_bound(emin, p);
    }
}

// ---- Polyline_ and its kinds ----

Polyline_::Polyline_(const Point3D &axis, int32_t count, const Point3D *points, int32_t colourNumber,
                     bool isClosed)
    : closed(isClosed) {
    if (count < 0 || points == nullptr)
        count = 0;
    polypoints.assign(points, points + count);
    if (!closed && polypoints.size() >= 2 && p1_eq_p2_3d(polypoints.front(), polypoints.back())) {
        closed = true;
        polypoints.pop_back();
    }
    numvertices = static_cast<int32_t>(polypoints.size());
    setcolour_index(colourNumber);
    init_OCS_WCS_matrix(axis);
}

std::vector<ScreenPoint> Polyline_::screen_points(const Real_to_screen &map, pMatrix t, int first, int count,
                                                  int step) const {
    std::vector<ScreenPoint> out;
    const int64_t held = static_cast<int64_t>(polypoints.size());
    for (int64_t i = 0; i < count && out.size() < static_cast<std::size_t>(kMaxScreenPoints); ++i) {
        const int64_t index = first + i * static_cast<int64_t>(step);
        if (index < 0 || index >= held)
            break;
        out.push_back(ToScreen(map, polypoints[static_cast<std::size_t>(index)], t));
    }
    return out;
}

void Polyline_::Draw(DxfCanvas &canvas, const Real_to_screen &map, pMatrix t) {
    const pMatrix tt = update_transformations(OCS_WCS.get(), t);
    set_pen(canvas);
    if (canvas.HasClip) {
        // Reaching beyond the clip box: drawn as clipped segments.
        const Matrix m = tt ? *tt : IDENTITY;
        std::vector<Point3D> world;
        bool outside = false;
        for (const Point3D &p : polypoints) {
            world.push_back(TransformPoint(m, p));
            outside = outside || !InsideClip(canvas, world.back());
        }
        if (outside) {
            for (std::size_t i = 0; i + 1 < world.size(); ++i)
                DrawSegment(canvas, map, world[i], world[i + 1]);
            if (closed && world.size() > 2)
                DrawSegment(canvas, map, world.back(), world.front());
            return;
        }
    }
    const std::vector<ScreenPoint> points = screen_points(map, tt, 0, numvertices);
    if (points.empty())
        return;
    if (closed)
        canvas.Polygon(points);
    else
        canvas.Polyline(points);
}

void Polyline_::DrawVertices(DxfCanvas &canvas, const Real_to_screen &map, pMatrix t) {
    const pMatrix tt = update_transformations(OCS_WCS.get(), t);
    set_pen(canvas);
    for (const ScreenPoint &s : screen_points(map, tt, 0, numvertices))
        draw_cross(canvas, s);
}

void Polyline_::translate(const Point3D &offset) {
    for (Point3D &p : polypoints)
        p = p1_plus_p2(p, offset);
}

void Polyline_::quantize_coords(double epsilon, uint8_t mask) {
    for (Point3D &p : polypoints)
        Quantize(p, epsilon, mask);
}

void Polyline_::write_to_DXF(DxfGroupWriter &out, const std::string &layer, const Screen_to_real &) {
    write_common_header(out, layer);
    out.Group(70, closed ? 9 : 8);
    out.Group(66, 1);
    for (const Point3D &p : polypoints) {
        out.Group(0, "VERTEX");
        out.Group(70, 32);
        out.Group(8, layer);
        write_DXF_Point(out, 10, p);
    }
    out.Group(0, "SEQEND");
}

std::string Polyline_::polyline_details() const {
    std::string s = std::string(class_name()) + kCrLf + axis_line() + kCrLf + (closed ? "Closed" : "Open");
    for (const Point3D &p : polypoints) {
        if (s.size() > kMaxText)
            break;
        s += kCrLf + Point3DToStr(p);
    }
    return s;
}

std::string Polyline_::details() const {
    return Cut(polyline_details());
}

void Polyline_::max_min_extents(Point3D &emax, Point3D &emin) const {
    for (const Point3D &p : polypoints) {
        max_bound(emax, p);
        min_bound(emin, p);
    }
}

double Polyline_::closest_vertex_square_distance_2D(const Point3D &p) const {
    double best = 1e10;
    for (const Point3D &v : polypoints)
        best = dmin(best, sq_dist2D(v, p));
    return best;
}

Point3D Polyline_::closest_vertex(const Point3D &p) const {
    double best = 1e10;
    Point3D nearest = ORIGIN3D;
    for (const Point3D &v : polypoints) {
        const double d = sq_dist2D(v, p);
        if (d < best) {
            best = d;
            nearest = v;
        }
    }
    return nearest;
}

bool Polyline_::is_point_inside_object2D(const Point3D &p) const {
    if (!closed)
        return false;
    bool inside = false;
    const std::size_t n = polypoints.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const Point3D &a = polypoints[i], &b = polypoints[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

bool Polyline_::Move_point(const Point3D &oldPoint, const Point3D &newPoint) {
    for (Point3D &v : polypoints) {
        if (p1_eq_p2_3d(v, oldPoint)) {
            v = newPoint;
            return true;
        }
    }
    return false;
}

Face3D_::Face3D_(int32_t count, const Point3D *points, int32_t colourNumber, bool isClosed)
    : Polyline_(WCS_Z, count, points, colourNumber, isClosed) {}

void Face3D_::write_face(DxfGroupWriter &out, const std::string &layer, const char *name) const {
    out.Group(0, name);
    out.Group(8, layer);
    out.Group(62, colinx);
    for (int i = 0; i < 4; ++i) {
        // A three-corner face repeats its third corner.
        const std::size_t index = std::min<std::size_t>(static_cast<std::size_t>(i), polypoints.size() - 1);
        write_DXF_Point(out, 10 + i, polypoints.empty() ? ORIGIN3D : polypoints[index]);
    }
}

void Face3D_::write_to_DXF(DxfGroupWriter &out, const std::string &layer, const Screen_to_real &) {
    write_face(out, layer, "3DFACE");
}

Solid_::Solid_(const Point3D &axis, int32_t count, const Point3D *points, int32_t colourNumber, double thick)
    : Face3D_(count, points, colourNumber, true), thickness(thick) {
    init_OCS_WCS_matrix(axis);
}

void Solid_::write_to_DXF(DxfGroupWriter &out, const std::string &layer, const Screen_to_real &) {
    write_face(out, layer, "SOLID");
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15E", thickness);
    out.Group(39, buf);
}

std::string Solid_::details() const {
    return Cut(polyline_details() + kCrLf + "Thickness\t" + float_out(thickness));
}

Polygon_mesh_::Polygon_mesh_(int32_t count, int32_t m, int32_t n, const Point3D *points, int32_t flags,
                             int32_t colourNumber)
    : Polyline_(WCS_Z, count, points, colourNumber, false), M(m), N(n), closeM((flags & 1) != 0),
      closeN((flags & 32) != 0) {
    // The mesh's rows are its points: a repeated last point is one of them.
    if (closed) {
        closed = false;
        polypoints.assign(points, points + count);
        numvertices = count;
    }
}

void Polygon_mesh_::Draw(DxfCanvas &canvas, const Real_to_screen &map, pMatrix t) {
    if (M <= 0 || N <= 0 || static_cast<int64_t>(M) * N != static_cast<int64_t>(polypoints.size()))
        return;
    const pMatrix tt = update_transformations(OCS_WCS.get(), t);
    set_pen(canvas);
    for (int row = 0; row < M; ++row) {
        const std::vector<ScreenPoint> points = screen_points(map, tt, row * N, N);
        if (closeN)
            canvas.Polygon(points);
        else
            canvas.Polyline(points);
    }
    for (int column = 0; column < N; ++column) {
        std::vector<ScreenPoint> points = screen_points(map, tt, column, M, N);
        if (closeM && !points.empty())
            points.push_back(points.front());
        canvas.Polyline(points);
    }
}

void Polygon_mesh_::write_to_DXF(DxfGroupWriter &out, const std::string &layer, const Screen_to_real &) {
    out.Group(0, "POLYLINE");
    out.Group(8, layer);
    out.Group(62, colinx);
    out.Group(66, 1);
    out.Group(70, 16 + (closeM ? 1 : 0) + (closeN ? 32 : 0));
    out.Group(71, M);
    out.Group(72, N);
    for (const Point3D &p : polypoints) {
        out.Group(0, "VERTEX");
        out.Group(70, 64);
        write_DXF_Point(out, 10, p);
    }
    out.Group(0, "SEQEND");
}

std::string Polygon_mesh_::details() const {
    return Cut(polyline_details() + kCrLf + "M\t" + std::to_string(M) + kCrLf + "N\t" + std::to_string(N) +
               kCrLf + "Closed M\t" + BoolToStr(closeM) + kCrLf + "Closed N\t" + BoolToStr(closeN));
}

Polyface_mesh_::Polyface_mesh_(int32_t vertexCount, int32_t faceCount, const Point3D *vertices,
                               const Face *faces, int32_t colourNumber)
    : Polyline_(WCS_Z, vertexCount, vertices, colourNumber, false) {
    if (closed) {
        // Vertices are addressed by number: none may be dropped.
        closed = false;
        polypoints.assign(vertices, vertices + vertexCount);
        numvertices = vertexCount;
    }
    if (faceCount < 0 || faces == nullptr)
        faceCount = 0;
    facelist.assign(faces, faces + faceCount);
    numfaces = faceCount;
}

void Polyface_mesh_::Draw(DxfCanvas &canvas, const Real_to_screen &map, pMatrix t) {
    const pMatrix tt = update_transformations(OCS_WCS.get(), t);
    set_pen(canvas);
    const int32_t held = static_cast<int32_t>(polypoints.size());
    for (const Face &face : facelist) {
        std::vector<ScreenPoint> points;
        bool valid = true;
        for (int32_t index : face) {
            if (index < 0)
                break;
            if (index >= held) {
                valid = false;
                break;
            }
            points.push_back(ToScreen(map, polypoints[static_cast<std::size_t>(index)], tt));
        }
        if (valid && !points.empty())
            canvas.Polygon(points);
    }
}

void Polyface_mesh_::write_to_DXF(DxfGroupWriter &out, const std::string &layer, const Screen_to_real &) {
    out.Group(0, "POLYLINE");
    out.Group(8, layer);
    out.Group(62, colinx);
    out.Group(66, 1);
    out.Group(70, 64);
    out.Group(71, numvertices);
    out.Group(72, numfaces);
    for (const Point3D &p : polypoints) {
        out.Group(0, "VERTEX");
        out.Group(70, 192);
        write_DXF_Point(out, 10, p);
    }
    for (const Face &face : facelist) {
        out.Group(0, "VERTEX");
        out.Group(70, 128);
        for (int i = 0; i < 4; ++i)
            out.Group(71 + i, std::to_string(static_cast<int64_t>(face[i]) + 1));
    }
    out.Group(0, "SEQEND");
}

std::string Polyface_mesh_::details() const {
    std::string s = polyline_details() + kCrLf + "Faces\t" + std::to_string(numfaces);
    for (const Face &f : facelist) {
        if (s.size() > kMaxText)
            break;
        s += kCrLf + std::to_string(f[0]) + " " + std::to_string(f[1]) + " " + std::to_string(f[2]) + " " +
             std::to_string(f[3]);
    }
    return Cut(s);
}

} // namespace tess::dxf
