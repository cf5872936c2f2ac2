#include "app/DxfCommands.h"

#include "app/CliSupport.h"
#include "app/PlotPngCommand.h"
#include "dxf/DxfReader.h"
#include "dxf/PlotDrawing.h"
#include "files/SafeSave.h"
#include "plot/QtDxfCanvas.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <ostream>
#include <unistd.h>

namespace tess {

namespace {

using namespace tess::dxf;

// Message boxes become lines on standard error; a warning answers OK so
// reading goes on, as far as it can.
class TStderrReaderUi : public DxfReaderUi {
public:
    explicit TStderrReaderUi(std::ostream &err) : FErr(err) {}
    bool RaisedError = false;

    void Thinking(const std::string &text) override {
        // A section that is there but cannot be read matters, as every
        // message does; the scanning note is routine.
        if (text.rfind("No ", 0) == 0) {
            RaisedError = true;
            Line(text);
        }
    }
    void ErrorBox(const std::string &title, const std::string &text) override {
        RaisedError = true;
        Line(title + ": " + text);
    }
    bool WarningOkCancel(const std::string &title, const std::string &text) override {
        RaisedError = true;
        Line(title + ": " + text);
        return true;
    }
    void Message(const std::string &text) override { Line(text); }

private:
    // The reader breaks its messages with CR LF; those breaks become indented
    // continuation lines. Anything else that moves the cursor (a line break
    // in a path) is escaped.
    void Line(const std::string &text) {
        std::vector<std::string> parts(1);
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\r') {
                if (i + 1 < text.size() && text[i + 1] == '\n')
                    ++i;
                parts.emplace_back();
            } else {
                parts.back() += text[i];
            }
        }
        while (parts.size() > 1 && parts.back().empty())
            parts.pop_back();
        FErr << "tessarovinda: ";
        for (std::size_t i = 0; i < parts.size(); ++i)
            FErr << (i > 0 ? "\n  " : "") << cli::QuoteControls(parts[i]);
        FErr << '\n';
    }
    std::ostream &FErr;
};

std::string ExecutableFolder() {
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return ".";
    std::string s(path, static_cast<std::size_t>(n));
    const std::size_t slash = s.find_last_of('/');
    return slash == std::string::npos ? "." : s.substr(0, slash);
}

std::string Coordinates(const Point3D &p) {
    return FixedText(p.x, 3) + " " + FixedText(p.y, 3) + " " + FixedText(p.z, 3);
}

void PrintOutline(DXF_Object &d, const std::vector<std::string> &skipped, bool json, std::ostream &out) {
    if (json) {
        nlohmann::ordered_json layers = nlohmann::ordered_json::array();
        for (const auto &layer : d.layers) {
            nlohmann::ordered_json lists = nlohmann::ordered_json::array();
            for (const auto &list : layer->entity_lists)
                lists.push_back({{"name", list->name}, {"count", list->entities.size()}});
            layers.push_back({{"name", layer->name}, {"colour", layer->colour}, {"lists", lists}});
        }
        const nlohmann::ordered_json doc = {
            {"name", d.name},
            {"layers", layers},
            {"extents", {{"min", {d.emin.x, d.emin.y, d.emin.z}}, {"max", {d.emax.x, d.emax.y, d.emax.z}}}},
            {"skipped", skipped}};
        // Names in a drawing may hold bytes that are not UTF-8.
        out << doc.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
        return;
    }
    std::vector<OutlineLine> outline;
    d.copy_to_strings(outline);
    // Names come from the file: escaped, so none can move the cursor or
    // command the terminal.
    out << "Drawing " << cli::QuoteControls(outline[0].text) << '\n';
    for (std::size_t i = 1; i < outline.size(); ++i) {
        const OutlineLine &line = outline[i];
        if (line.layer != nullptr)
            out << cli::QuoteControls(line.text) << "  (colour " << line.layer->colour << ")\n";
        else
            out << cli::QuoteControls(line.text) << "  " << line.list->entities.size() << '\n';
    }
    out << "Extents\n  min " << Coordinates(d.emin) << "\n  max " << Coordinates(d.emax) << '\n';
    out << "Skipped";
    for (const std::string &name : skipped)
        out << ' ' << cli::QuoteControls(name);
    out << '\n';
}

// A drawing that could not be saved stops the command with the error line
// of every other output.
void Save(DXF_Object &d, const std::string &path) {
    TFileError error;
    if (!d.save_to_file(path, error))
        throw cli::CannotWrite(error);
}

} // namespace

constexpr std::string_view kPlotSynopsis[] = {
    "plot TABLE [--dxf OUT.dxf] [--png OUT.png [--size WxH]] [--base BASE.dxf]",
    cli::kUtmSynopsis,
    cli::kMethodSynopsis,
    cli::kSigmaZoneSynopsis,
};
constexpr cli::TOption kPlotOptions[] = {
    {"--dxf", "OUT.dxf", "the plot drawing over the base drawing, as DXF"},
    {"--png", "OUT.png", "the picture of the plot window, as PNG"},
    {"--size", "WxH", "the picture's size in pixels, 764x314 unless told"},
    {"--base", "BASE.dxf", "another base drawing than the installed one"},
};
constexpr const cli::TOptionGroup *kPlotGroups[] = {&cli::kUtmGroup, &cli::kAdjustmentGroup, &cli::kZoneGroup};
constexpr cli::TCommand kPlotCommand{.name = "plot",
                                     .synopsis = kPlotSynopsis,
                                     .options = kPlotOptions,
                                     .groups = kPlotGroups,
                                     .run = RunPlotDxfCommand};

constexpr std::string_view kDxfSynopsis[] = {"dxf FILE.dxf [--json] [--write OUT.dxf]"};
constexpr cli::TOption kDxfOptions[] = {
    {"--json", "", "the outline as one JSON document", cli::TOptionRule::Json},
    {"--write", "OUT.dxf", "writes the drawing as it was read"},
};
constexpr cli::TCommand kDxfCommand{
    .name = "dxf", .synopsis = kDxfSynopsis, .options = kDxfOptions, .run = RunDxfCommand};

int RunPlotDxfCommand(const std::vector<std::string> &args, std::ostream &, std::ostream &err) {
    const cli::TComputeOptions options = cli::ParseOptions(args, cli::RulesOf(kPlotCommand));
    const auto value = [&](const char *option) {
        const auto it = options.values.find(option);
        return it == options.values.end() ? std::string() : it->second;
    };
    const std::string outPath = value("--dxf");
    std::string basePath = value("--base");
    const std::string pngPath = value("--png");
    if (outPath.empty() && pngPath.empty())
        throw cli::TUsageFailure{"plot needs --dxf OUT.dxf or --png OUT.png"};
    int width = kDefaultPlotWidth, height = kDefaultPlotHeight;
    if (!value("--size").empty() && !ParsePlotSize(value("--size"), width, height))
        throw cli::TUsageFailure{"--size needs WxH, each from 1 to " + std::to_string(kMaxPlotSide) +
                                 " pixels"};
    if (pngPath.empty() && !value("--size").empty())
        throw cli::TUsageFailure{"--size goes with --png"};
    const std::string exeDir = ExecutableFolder();
    if (basePath.empty())
        basePath = FindBaseDrawing(exeDir);
    if (basePath.empty()) {
        std::string message = MissingBaseDrawingMessage(exeDir);
        // The window's message breaks its line with a carriage return; an
        // error line is one line.
        for (char &c : message)
            if (c == '\r')
                c = ' ';
        throw cli::TInputFailure{message};
    }
    const TComputationSnapshot result = cli::ComputeInput(options);

    TStderrReaderUi ui(err);
    std::vector<std::string> skipped;
    bool readError = false;
    std::unique_ptr<DXF_Object> base = DXF_Object::create_from_file(basePath, &skipped, ui, &readError);
    // A command that fails writes nothing: a base drawing that could not be
    // read whole stops the plot before any file is written.
    if (readError || ui.RaisedError)
        return 1;
    const std::unique_ptr<DXF_Object> drawing =
        BuildPlotDrawing(*result->CalcList, base.get(), &result->Adjustment, nullptr, &result->Heights);
    std::string png;
    if (!pngPath.empty()) {
        bool complete = true;
        if (const std::string failure = EncodePlotPng(*drawing, *result->CalcList, width, height, png, &complete);
            !failure.empty()) {
            err << "tessarovinda: " << cli::QuoteControls(failure) << '\n';
            return 1;
        }
        if (!complete)
            err << "tessarovinda: " << plot::kInsertsLeftOutText << '\n';
    }
    if (!outPath.empty())
        Save(*drawing, outPath);
    if (!pngPath.empty()) {
        TFileError error;
        if (!SafeSaveBytes(pngPath, std::string_view(png), error))
            throw cli::CannotWrite(error);
    }
    return 0;
}

int RunDxfCommand(const std::vector<std::string> &args, std::ostream &out, std::ostream &err) {
    const cli::TComputeOptions options = cli::ParseOptions(args, cli::RulesOf(kDxfCommand));
    const std::string &path = options.path;
    const auto write = options.values.find("--write");
    const std::string writePath = write == options.values.end() ? std::string() : write->second;
    const bool json = options.output == cli::TOutput::Json;
    TStderrReaderUi ui(err);
    std::vector<std::string> skipped;
    bool readError = false;
    std::unique_ptr<DXF_Object> drawing = DXF_Object::create_from_file(path, &skipped, ui, &readError);
    const bool failed = readError || ui.RaisedError;
    // The outline of what was read before an error helps find it; a file
    // that could not be opened at all (missing, a folder, a pipe) gave
    // nothing to outline.
    if (!failed || !drawing->layers.empty())
        PrintOutline(*drawing, skipped, json, out);
    // What could not be read whole is not written.
    if (failed)
        return 1;
    if (!writePath.empty())
        Save(*drawing, writePath);
    return 0;
}

} // namespace tess
