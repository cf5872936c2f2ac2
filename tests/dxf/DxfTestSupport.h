// Recorders for the drawing surface and the reader's messages, and helpers
// that read DXF text held in memory.
#pragma once

#include "dxf/DxfReader.h"
#include "dxf/DxfWriter.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tess::dxf::test {

// Records every call as one line of text.
class RecordingCanvas : public DxfCanvas {
public:
    std::vector<std::string> calls;
    Colour pen = 0, font = 0;
    int fontHeight = 0, orientation = 0;

    Colour PenColour() const override { return pen; }
    void SetPenColour(Colour c) override { pen = c; }
    void SetPenWidth(int) override {}
    void Line(ScreenPoint a, ScreenPoint b) override { calls.push_back("line " + P(a) + " " + P(b)); }
    void Polyline(const std::vector<ScreenPoint> &pts) override { calls.push_back("polyline " + Ps(pts)); }
    void Polygon(const std::vector<ScreenPoint> &pts) override { calls.push_back("polygon " + Ps(pts)); }
    void Arc(ScreenPoint a, ScreenPoint b, ScreenPoint s, ScreenPoint e) override {
        calls.push_back("arc " + P(a) + " " + P(b) + " " + P(s) + " " + P(e));
    }
    void AngleArc(ScreenPoint c, int r, double, double sweep) override {
        calls.push_back("circle " + P(c) + " r" + std::to_string(r) + " sweep" + std::to_string(int(sweep)));
    }
    void SetPixel(ScreenPoint p, Colour) override { calls.push_back("pixel " + P(p)); }
    int FontHeight() const override { return fontHeight; }
    void SetFontHeight(int h) override { fontHeight = h; }
    Colour FontColour() const override { return font; }
    void SetFontColour(Colour c) override { font = c; }
    void SetFontOrientation(int tenths) override { orientation = tenths; }
    void TextOut(ScreenPoint p, const std::string &text) override {
        calls.push_back("text " + P(p) + " " + text + " h" + std::to_string(fontHeight) + " o" +
                        std::to_string(orientation));
    }
    // Every character 6 pixels wide.
    ScreenPoint TextExtent(const std::string &text) override {
        return {static_cast<int32_t>(6 * text.size()), fontHeight};
    }

    static std::string P(ScreenPoint p) {
        return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
    }
    static std::string Ps(const std::vector<ScreenPoint> &pts) {
        std::string s;
        for (const ScreenPoint &p : pts)
            s += P(p);
        return s;
    }
};

// A view of `scale` pixels per unit with y pointing down and the world
// origin at screen (0, 0).
inline Real_to_screen View(double scale) {
    return [scale](const Point3D &p, pMatrix t, double &ppu) {
        const Point3D w = t ? TransformPoint(*t, p) : p;
        ppu = scale;
        return ScreenPoint{static_cast<int32_t>(std::lround(w.x * scale)),
                           static_cast<int32_t>(std::lround(-w.y * scale))};
    };
}

// The output of tests/dxf/ezdxf_oracle.py (ezdxf, an independent DXF
// library) run with arguments, standard error included.
inline std::string EzdxfOracle(const std::string &arguments) {
    const std::string command = "/usr/bin/python3 " + std::string(TESS_SOURCE_DIR) +
                                "/tests/dxf/ezdxf_oracle.py " + arguments + " 2>&1";
    std::string output;
    if (FILE *pipe = popen(command.c_str(), "r")) {
        char buf[512];
        while (std::fgets(buf, sizeof buf, pipe))
            output += buf;
        pclose(pipe);
    }
    return output;
}

// Records the reader's busy texts and message boxes.
class RecordingUi : public DxfReaderUi {
public:
    std::vector<std::string> events;
    bool answerOk = true;

    void Thinking(const std::string &text) override { events.push_back("busy: " + text); }
    void Pause(int ms) override { events.push_back("pause " + std::to_string(ms)); }
    void ErrorBox(const std::string &title, const std::string &text) override {
        events.push_back(title + ": " + text);
    }
    bool WarningOkCancel(const std::string &title, const std::string &text) override {
        events.push_back(title + ": " + text);
        return answerOk;
    }
    void Message(const std::string &text) override { events.push_back("message: " + text); }
    // The message boxes only.
    std::vector<std::string> Boxes() const {
        std::vector<std::string> out;
        for (const std::string &e : events)
            if (e.rfind("busy: ", 0) != 0 && e.rfind("pause ", 0) != 0)
                out.push_back(e);
        return out;
    }
};

struct ReadResult {
    std::unique_ptr<DXF_Object> drawing;
    std::vector<std::string> skipped;
    RecordingUi ui;
    bool error = false;
};

inline std::unique_ptr<ReadResult> ReadDxf(const std::string &bytes, bool answerOk = true) {
    auto r = std::make_unique<ReadResult>();
    r->ui.answerOk = answerOk;
    DxfMemorySource source(bytes.data(), bytes.size());
    DXF_Reader reader(source, r->ui);
    reader.set_skipped_list(&r->skipped);
    reader.read_file();
    r->error = reader.had_error();
    r->drawing = std::make_unique<DXF_Object>("test");
    r->drawing->emin = reader.get_min_extent();
    r->drawing->emax = reader.get_max_extent();
    r->drawing->layers = reader.release_control_of_layers();
    return r;
}

inline std::string WriteDxf(DXF_Object &drawing) {
    DxfStringSink sink;
    drawing.write_to_sink(sink);
    return sink.Bytes;
}

// DXF text from groups given as "code value" pairs, LF line ends.
inline std::string Groups(const std::vector<std::pair<int, std::string>> &groups) {
    std::string s;
    for (const auto &[code, value] : groups)
        s += std::to_string(code) + "\n" + value + "\n";
    return s;
}

// A whole file: HEADER without extents, a LAYER table, BLOCKS and ENTITIES.
inline std::string
File(const std::string &blocks, const std::string &entities,
     const std::string &layerTable = "0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nL1\n62\n3\n0\nENDTAB\n") {
    return "0\nSECTION\n2\nHEADER\n0\nENDSEC\n0\nSECTION\n2\nTABLES\n" + layerTable +
           "0\nENDSEC\n0\nSECTION\n2\nBLOCKS\n" + blocks + "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + entities +
           "0\nENDSEC\n0\nEOF\n";
}

inline Entity_List *List(const DXF_Object &d, const std::string &layer, const std::string &list) {
    DXF_Layer *l = d.find_layer(layer);
    return l ? l->find_list(list) : nullptr;
}

inline std::size_t Count(const DXF_Object &d, const std::string &layer, const std::string &list) {
    Entity_List *l = List(d, layer, list);
    return l ? l->entities.size() : 0;
}

template <class T>
T *At(const DXF_Object &d, const std::string &layer, const std::string &list, std::size_t i) {
    Entity_List *l = List(d, layer, list);
    return l && i < l->entities.size() ? dynamic_cast<T *>(l->entities[i].get()) : nullptr;
}

} // namespace tess::dxf::test
