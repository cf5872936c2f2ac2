/*
 * Computes the input and draws it as a DXF drawing, a PNG picture or both. The option checks come
 * first, then the search for a base drawing, and only then the computation, so a wrong call fails
 * early. The result and the base drawing go into one drawing that serves both outputs. The picture
 * is encoded in memory before either file is saved, so a failed encoding leaves no DXF behind.
 */
#include "app/DxfCommands.h"

#include "app/CliSupport.h"
#include "app/DxfReaderUi.h"
#include "app/PlotPngCommand.h"
#include "app/WindowCommands.h"
#include "app/WindowProgram.h"
#include "dxf/PlotDrawing.h"
#include "files/SafeSave.h"
#include "plot/QtDxfCanvas.h"

#include <ostream>

namespace tess {

using namespace tess::dxf;

int RunPlotDxfCommand(const std::vector<std::string> &args, std::ostream &, std::ostream &err) {
    const cli::TComputeOptions options = cli::ParseOptions(args, cli::RulesOf(kPlotCommand));
    // An option that was not given reads as an empty string, which is what the checks below test
    // for.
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
    // Without --size the parser is not called and the default width and height stand.
    if (!value("--size").empty() && !ParsePlotSize(value("--size"), width, height))
        throw cli::TUsageFailure{"--size needs WxH, each from 1 to " + std::to_string(kMaxPlotSide) +
                                 " pixels"};
    if (pngPath.empty() && !value("--size").empty())
        throw cli::TUsageFailure{"--size goes with --png"};
    const std::string exeDir = cli::ExecutableFolder();
    // A path given with --base wins; the search runs only without one.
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

    cli::TStderrReaderUi ui(err);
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
        // An empty string means the encoding succeeded. An incomplete picture is a lesser case: it
        // only prints a note, and the files are still saved with exit status 0.
        if (const std::string failure =
                EncodePlotPng(*drawing, *result->CalcList, width, height, png, &complete);
            !failure.empty()) {
            err << "tessarovinda: " << cli::QuoteControls(failure) << '\n';
            return 1;
        }
        if (!complete)
            err << "tessarovinda: " << plot::kInsertsLeftOutText << '\n';
    }
    if (!outPath.empty())
        cli::SaveDrawing(*drawing, outPath);
    if (!pngPath.empty()) {
        TFileError error;
        if (!SafeSaveBytes(pngPath, std::string_view(png), error))
            throw cli::CannotWrite(error);
    }
    return 0;
}

} // namespace tess
