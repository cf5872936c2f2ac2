// libFuzzer entry: any bytes given to the DXF reader must be read or refused
// without a crash, a hang or a read outside what was loaded; what was read
// must draw, write, read back without a reader error, and keep its entities.
#include "dxf/DxfReader.h"
#include "dxf/DxfWriter.h"

#include <cstdlib>

namespace {

using namespace tess::dxf;

struct Outcome {
    std::unique_ptr<DXF_Object> drawing;
    bool error = false;
};

Outcome Read(const void *data, std::size_t size) {
    DxfMemorySource source(data, size);
    DxfReaderUi ui; // answers OK: reading goes on past bad entities
    DXF_Reader reader(source, ui);
    std::vector<std::string> skipped;
    reader.set_skipped_list(&skipped);
    reader.read_file();
    Outcome out;
    out.drawing = std::make_unique<DXF_Object>("fuzz");
    out.drawing->layers = reader.release_control_of_layers();
    out.drawing->emin = reader.get_min_extent();
    out.drawing->emax = reader.get_max_extent();
    out.error = reader.had_error();
    return out;
}

std::size_t EntityCount(const DXF_Object &d) {
    std::size_t n = 0;
    for (const auto &layer : d.layers)
        for (const auto &list : layer->entity_lists)
            n += list->entities.size();
    return n;
}

} // namespace

// Takes every call and draws nothing: drawing what was read must end, within
// the insert budget, whatever the blocks do.
class NullCanvas : public DxfCanvas {
public:
    Colour PenColour() const override { return pen; }
    void SetPenColour(Colour c) override { pen = c; }
    void SetPenWidth(int) override {}
    void Line(ScreenPoint, ScreenPoint) override {}
    void Polyline(const std::vector<ScreenPoint> &) override {}
    void Polygon(const std::vector<ScreenPoint> &) override {}
    void Arc(ScreenPoint, ScreenPoint, ScreenPoint, ScreenPoint) override {}
    void AngleArc(ScreenPoint, int, double, double) override {}
    void SetPixel(ScreenPoint, Colour) override {}
    int FontHeight() const override { return font; }
    void SetFontHeight(int h) override { font = h; }
    Colour FontColour() const override { return 0; }
    void SetFontColour(Colour) override {}
    void SetFontOrientation(int) override {}
    void TextOut(ScreenPoint, const std::string &) override {}
    ScreenPoint TextExtent(const std::string &text) override {
        return {static_cast<int32_t>(text.size()) * font, font};
    }

private:
    Colour pen = 0;
    int font = 0;
};

void Draw(DXF_Object &d) {
    NullCanvas canvas;
    canvas.SetClip(-1000.0, -1000.0, 1000.0, 1000.0);
    const Real_to_screen map = [](const Point3D &p, pMatrix t, double &k) {
        const Point3D w = t != nullptr ? TransformPoint(*t, p) : p;
        k = 1.0;
        // Clipped lines never come here from far off; anything else is held
        // in range as the view does.
        auto pixel = [](double v) {
            return static_cast<int32_t>(v > 2e9 ? 2e9 : v < -2e9 ? -2e9 : v == v ? v : 0);
        };
        return ScreenPoint{pixel(w.x), pixel(-w.y)};
    };
    std::vector<OutlineLine> outline;
    d.copy_to_strings(outline);
    for (const OutlineLine &line : outline)
        if (line.list != nullptr)
            line.list->draw_primitives(canvas, map, nullptr);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    Outcome first = Read(data, size);
    Draw(*first.drawing);
    DxfStringSink sink;
    first.drawing->write_to_sink(sink);
    Outcome second = Read(sink.Bytes.data(), sink.Bytes.size());
    if (second.error || EntityCount(*second.drawing) != EntityCount(*first.drawing))
        std::abort();
    return 0;
}
