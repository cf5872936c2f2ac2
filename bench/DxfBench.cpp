// Reading and writing a DXF drawing of 100,000 entities (40,000 lines, 30,000
// texts, 20,000 polylines of four vertices, 10,000 inserts with one
// attribute) with our reader and writer, and with dxflib when it is found;
// and two base drawings that once took minutes or never finished: a chain of
// 20,000 nested blocks, and 40 levels of blocks each inserting the next twice.
// The drawing is also left in $TMPDIR/tess_bench_100k.dxf for
// bench/ezdxf_timing.py, which times ezdxf on the same file.
#include "dxf/DxfReader.h"
#include "dxf/DxfWriter.h"

#include <benchmark/benchmark.h>

#ifdef TESS_HAVE_DXFLIB
#include <dl_creationadapter.h>
#include <dl_dxf.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace tess::dxf;

std::unique_ptr<DXF_Object> SampleDrawing() {
    auto d = std::make_unique<DXF_Object>("bench");
    DXF_Layer *zero = d->create_or_find_layer("0");
    auto block = std::make_unique<Block_>("TBM", ORIGIN3D);
    block->entities.push_back(std::make_unique<Circle_>(WCS_Z, ORIGIN3D, 1.5, 6));
    zero->add_entity_to_layer(std::move(block));
    Entity_List *blocks = zero->find_list("Block_");
    d->new_layer("Survey", false)->colour = 3;
    for (int i = 0; i < 40000; ++i) {
        const double x = 500000.0 + i * 0.37, y = 1500000.0 + (i % 977) * 1.13;
        d->add_entity_to_layer(std::make_unique<Line_>(Point3D{x, y, 0}, Point3D{x + 12.5, y + 7.25, 0}, 1),
                               "Survey");
    }
    for (int i = 0; i < 30000; ++i) {
        auto t = std::make_unique<Text_>(WCS_Z, Point3D{500000.0 + i, 1500000.0 - i * 0.5, 0}, ORIGIN3D,
                                         "Station " + std::to_string(i), 14.0, 5, 0);
        t->angle = 90;
        d->add_entity_to_layer(std::move(t), "Survey");
    }
    for (int i = 0; i < 20000; ++i) {
        const double x = 510000.0 + i * 0.5;
        const Point3D pts[] = {{x, 1, 0}, {x + 3, 2, 0}, {x + 5, 7, 0}, {x + 1, 9, 0}};
        d->add_entity_to_layer(std::make_unique<Polyline_>(WCS_Z, 4, pts, 2, false), "Survey");
    }
    for (int i = 0; i < 10000; ++i) {
        const Point3D p{520000.0 + i * 2.0, 1500100.0, 0};
        std::vector<std::unique_ptr<Attrib_>> a;
        a.push_back(std::make_unique<Attrib_>(WCS_Z, p, p, "T" + std::to_string(i), "TBM", 8, 14, 0, 6));
        auto insert = std::make_unique<Insert_>(WCS_Z, p, Point3D{6, 6, 6}, 6, std::move(a), "TBM", 30.0);
        insert->update_block_links(blocks);
        d->add_entity_to_layer(std::move(insert), "Survey");
    }
    return d;
}

const std::string &SampleBytes() {
    static const std::string bytes = [] {
        DxfStringSink sink;
        SampleDrawing()->write_to_sink(sink);
        return sink.Bytes;
    }();
    return bytes;
}

const std::string &SamplePath() {
    static const std::string path = [] {
        const char *tmp = std::getenv("TMPDIR");
        const std::string p = std::string(tmp && *tmp ? tmp : "/tmp") + "/tess_bench_100k.dxf";
        FILE *f = std::fopen(p.c_str(), "wb");
        std::fwrite(SampleBytes().data(), 1, SampleBytes().size(), f);
        std::fclose(f);
        return p;
    }();
    return path;
}

void BM_OursRead(benchmark::State &state) {
    const std::string &path = SamplePath();
    DxfReaderUi silent;
    std::size_t entities = 0;
    for (auto _ : state) {
        auto d = DXF_Object::create_from_file(path, nullptr, silent);
        entities = 0;
        for (const auto &layer : d->layers)
            for (const auto &list : layer->entity_lists)
                entities += list->entities.size();
        benchmark::DoNotOptimize(entities);
    }
    state.counters["entities"] = static_cast<double>(entities);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * SampleBytes().size()));
}
BENCHMARK(BM_OursRead)->Unit(benchmark::kMillisecond);

void BM_OursWrite(benchmark::State &state) {
    auto d = SampleDrawing();
    const std::string path = SamplePath() + ".ours";
    for (auto _ : state) {
        DxfStringSink sink;
        d->write_to_sink(sink);
        FILE *f = std::fopen(path.c_str(), "wb");
        std::fwrite(sink.Bytes.data(), 1, sink.Bytes.size(), f);
        std::fclose(f);
    }
    std::remove(path.c_str());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * SampleBytes().size()));
}
BENCHMARK(BM_OursWrite)->Unit(benchmark::kMillisecond);

#ifdef TESS_HAVE_DXFLIB

// Keeps what dxflib hands over, as a drawing model would.
class Collector : public DL_CreationAdapter {
public:
    std::vector<DL_LineData> lines;
    std::vector<DL_TextData> texts;
    std::vector<DL_VertexData> vertices;
    std::vector<DL_InsertData> inserts;
    std::vector<DL_AttributeData> attributes;
    int polylines = 0;

    void addLine(const DL_LineData &d) override { lines.push_back(d); }
    void addText(const DL_TextData &d) override { texts.push_back(d); }
    void addPolyline(const DL_PolylineData &) override { ++polylines; }
    void addVertex(const DL_VertexData &d) override { vertices.push_back(d); }
    void addInsert(const DL_InsertData &d) override { inserts.push_back(d); }
    void addAttribute(const DL_AttributeData &d) override { attributes.push_back(d); }
};

void BM_DxflibRead(benchmark::State &state) {
    const std::string &path = SamplePath();
    std::size_t entities = 0;
    for (auto _ : state) {
        Collector c;
        DL_Dxf dxf;
        dxf.in(path, &c);
        entities = c.lines.size() + c.texts.size() + c.polylines + c.inserts.size();
        benchmark::DoNotOptimize(entities);
    }
    state.counters["entities"] = static_cast<double>(entities);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * SampleBytes().size()));
}
BENCHMARK(BM_DxflibRead)->Unit(benchmark::kMillisecond);

// The same entities through dxflib's R12 writer (its inserts carry no
// attributes: the writer has no attribute sequence for R12).
void BM_DxflibWrite(benchmark::State &state) {
    const std::string path = SamplePath() + ".dxflib";
    for (auto _ : state) {
        DL_Dxf dxf;
        DL_WriterA *dw = dxf.out(path.c_str(), DL_Codes::AC1009);
        dw->sectionHeader();
        dw->sectionEnd();
        dw->sectionEntities();
        const DL_Attributes survey("Survey", 1, -1, -1, "CONTINUOUS");
        for (int i = 0; i < 40000; ++i) {
            const double x = 500000.0 + i * 0.37, y = 1500000.0 + (i % 977) * 1.13;
            dxf.writeLine(*dw, DL_LineData(x, y, 0, x + 12.5, y + 7.25, 0), survey);
        }
        for (int i = 0; i < 30000; ++i)
            dxf.writeText(*dw,
                          DL_TextData(500000.0 + i, 1500000.0 - i * 0.5, 0, 0, 0, 0, 7.0, 1.0, 0, 0, 0,
                                      "Station " + std::to_string(i), "STANDARD", 0.0),
                          survey);
        for (int i = 0; i < 20000; ++i) {
            const double x = 510000.0 + i * 0.5;
            dxf.writePolyline(*dw, DL_PolylineData(4, 0, 0, 0), survey);
            dxf.writeVertex(*dw, DL_VertexData(x, 1, 0));
            dxf.writeVertex(*dw, DL_VertexData(x + 3, 2, 0));
            dxf.writeVertex(*dw, DL_VertexData(x + 5, 7, 0));
            dxf.writeVertex(*dw, DL_VertexData(x + 1, 9, 0));
            dxf.writePolylineEnd(*dw);
        }
        for (int i = 0; i < 10000; ++i)
            dxf.writeInsert(*dw,
                            DL_InsertData("TBM", 520000.0 + i * 2.0, 1500100.0, 0, 6, 6, 6, 30.0, 1, 1, 0, 0),
                            survey);
        dw->sectionEnd();
        dw->dxfEOF();
        dw->close();
        delete dw;
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_DxflibWrite)->Unit(benchmark::kMillisecond);

#endif

} // namespace

// Blocks B0 .. B(levels - 1), each inserting the next `branches` times,
// each defined before the block it inserts; the drawing inserts B0.
std::string ChainedBlocks(int levels, int branches) {
    std::string s = "0\nSECTION\n2\nHEADER\n0\nENDSEC\n0\nSECTION\n2\nTABLES\n0\nENDSEC\n"
                    "0\nSECTION\n2\nBLOCKS\n";
    for (int i = 0; i < levels; ++i) {
        s += "0\nBLOCK\n8\n0\n2\nB" + std::to_string(i) + "\n10\n0\n20\n0\n";
        for (int k = 0; i + 1 < levels && k < branches; ++k)
            s += "0\nINSERT\n8\n0\n2\nB" + std::to_string(i + 1) + "\n10\n" + std::to_string(k) + "\n20\n0\n";
        if (i + 1 == levels)
            s += "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n";
        s += "0\nENDBLK\n";
    }
    return s +
           "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\nA\n2\nB0\n10\n0\n20\n0\n0\nENDSEC\n0\nEOF\n";
}

std::unique_ptr<DXF_Object> ReadBytes(const std::string &bytes) {
    DxfMemorySource source(bytes.data(), bytes.size());
    DxfReaderUi silent;
    DXF_Reader reader(source, silent);
    reader.read_file();
    auto d = std::make_unique<DXF_Object>("bench");
    d->layers = reader.release_control_of_layers();
    return d;
}

// Takes the drawing calls and keeps none.
class NullCanvas : public DxfCanvas {
public:
    int64_t calls = 0;
    Colour PenColour() const override { return 0; }
    void SetPenColour(Colour) override {}
    void SetPenWidth(int) override {}
    void Line(ScreenPoint, ScreenPoint) override { ++calls; }
    void Polyline(const std::vector<ScreenPoint> &) override { ++calls; }
    void Polygon(const std::vector<ScreenPoint> &) override { ++calls; }
    void Arc(ScreenPoint, ScreenPoint, ScreenPoint, ScreenPoint) override { ++calls; }
    void AngleArc(ScreenPoint, int, double, double) override { ++calls; }
    void SetPixel(ScreenPoint, Colour) override { ++calls; }
    int FontHeight() const override { return 0; }
    void SetFontHeight(int) override {}
    Colour FontColour() const override { return 0; }
    void SetFontColour(Colour) override {}
    void SetFontOrientation(int) override {}
    void TextOut(ScreenPoint, const std::string &) override { ++calls; }
    ScreenPoint TextExtent(const std::string &) override { return {}; }
};

// 20,000 levels of blocks, each inserting the next: read, then merged as the
// plot merges its base drawing.
void BM_ReadBlockChain20000(benchmark::State &state) {
    const std::string bytes = ChainedBlocks(20000, 1);
    for (auto _ : state) {
        auto base = ReadBytes(bytes);
        DXF_Object plot("plot");
        plot.merge_files(*base);
        benchmark::DoNotOptimize(plot.layers.size());
    }
}
BENCHMARK(BM_ReadBlockChain20000)->Unit(benchmark::kMillisecond);

// 40 levels, each inserting the next twice (2^40 inserts unbounded): read
// and one drawing pass, which stops at the insert budget.
void BM_ReadAndDrawBlockBomb(benchmark::State &state) {
    const std::string bytes = ChainedBlocks(40, 2);
    state.counters["bytes"] = static_cast<double>(bytes.size());
    int64_t calls = 0;
    for (auto _ : state) {
        auto d = ReadBytes(bytes);
        NullCanvas canvas;
        const Real_to_screen map = [](const Point3D &p, pMatrix t, double &k) {
            const Point3D w = t != nullptr ? TransformPoint(*t, p) : p;
            k = 1.0;
            return ScreenPoint{static_cast<int32_t>(w.x), static_cast<int32_t>(-w.y)};
        };
        canvas.SetClip(-1000, -1000, 1000, 1000);
        for (auto &layer : d->layers)
            for (auto &list : layer->entity_lists)
                if (list->name != "Block_")
                    list->draw_primitives(canvas, map, nullptr);
        calls = canvas.calls;
    }
    state.counters["drawn"] = static_cast<double>(calls);
}
BENCHMARK(BM_ReadAndDrawBlockBomb)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
