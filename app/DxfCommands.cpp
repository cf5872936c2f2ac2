#include "app/DxfCommands.h"

#include "app/CliSupport.h"
#include "app/DxfReaderUi.h"
#include "dxf/DxfReader.h"

#include <nlohmann/json.hpp>

#include <ostream>

namespace tess {

namespace {

using namespace tess::dxf;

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

} // namespace

constexpr std::string_view kDxfSynopsis[] = {"dxf FILE.dxf [--json] [--write OUT.dxf]"};
constexpr cli::TOption kDxfOptions[] = {
    {"--json", "", "the outline as one JSON document", cli::TOptionRule::Json},
    {"--write", "OUT.dxf", "writes the drawing as it was read"},
};
constexpr cli::TCommand kDxfCommand{
    .name = "dxf", .synopsis = kDxfSynopsis, .options = kDxfOptions, .run = RunDxfCommand};

int RunDxfCommand(const std::vector<std::string> &args, std::ostream &out, std::ostream &err) {
    const cli::TComputeOptions options = cli::ParseOptions(args, cli::RulesOf(kDxfCommand));
    const std::string &path = options.path;
    const auto write = options.values.find("--write");
    const std::string writePath = write == options.values.end() ? std::string() : write->second;
    const bool json = options.output == cli::TOutput::Json;
    cli::TStderrReaderUi ui(err);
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
        cli::SaveDrawing(*drawing, writePath);
    return 0;
}

} // namespace tess
