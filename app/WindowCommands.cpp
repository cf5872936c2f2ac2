#include "app/WindowCommands.h"

#include "app/DxfCommands.h"
#include "app/ReportCommand.h"

// Weak: in a program that does not link the functions (the tessarovinda
// executable, without Qt) their addresses are null, and the command is
// handed to the window's program.
namespace tess {
namespace cli {
[[gnu::weak]] int Report(const std::vector<std::string> &args, std::ostream &out, std::ostream &err);
} // namespace cli
[[gnu::weak]] int RunPlotDxfCommand(const std::vector<std::string> &args, std::ostream &out,
                                    std::ostream &err);
} // namespace tess

namespace tess::cli {

constexpr std::string_view kReportSynopsis[] = {
    "report TABLE --pdf OUT.pdf [--paper A4|Letter] [--landscape | --portrait]",
    kUtmSynopsis,
    kStandardSynopsis,
    kMethodSynopsis,
    kSigmaZoneSynopsis,
    kHeightSynopsis,
    kLanguageSynopsis,
};
constexpr TOption kReportOptions[] = {
    {"--pdf", "OUT.pdf", "the report to write (needed)"},
    {"--paper", "A4|Letter", "the paper, A4 unless told"},
    {"--landscape", "", "landscape, whatever the stored page setup says"},
    {"--portrait", "", "portrait, whatever the stored page setup says"},
};
constexpr const TOptionGroup *kReportGroups[] = {&kUtmGroup, &kStandardGroup, &kAdjustmentGroup, &kZoneGroup,
                                                 &kLanguageGroup};
constexpr TCommand kReportCommand{.name = "report",
                                  .synopsis = kReportSynopsis,
                                  .options = kReportOptions,
                                  .groups = kReportGroups,
                                  .place = TCommandPlace::Window,
                                  .run = Report};

} // namespace tess::cli

namespace tess {

constexpr std::string_view kPlotSynopsis[] = {
    "plot TABLE [--dxf OUT.dxf] [--png OUT.png [--size WxH]] [--base BASE.dxf]",
    cli::kUtmSynopsis,
    cli::kMethodSynopsis,
    cli::kSigmaZoneSynopsis,
    cli::kHeightSynopsis,
};
constexpr cli::TOption kPlotOptions[] = {
    {"--dxf", "OUT.dxf", "the plot drawing over the base drawing, as DXF"},
    {"--png", "OUT.png", "the picture of the plot window, as PNG"},
    {"--size", "WxH", "the picture's size in pixels, 764x314 unless told"},
    {"--base", "BASE.dxf", "another base drawing than the installed one"},
};
constexpr const cli::TOptionGroup *kPlotGroups[] = {&cli::kUtmGroup, &cli::kAdjustmentGroup,
                                                    &cli::kZoneGroup};
constexpr cli::TCommand kPlotCommand{.name = "plot",
                                     .synopsis = kPlotSynopsis,
                                     .options = kPlotOptions,
                                     .groups = kPlotGroups,
                                     .place = cli::TCommandPlace::Window,
                                     .run = RunPlotDxfCommand};

} // namespace tess
