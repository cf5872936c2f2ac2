// The commands of the command line described once: each command's name, its
// synopsis, its options with a line of help each, and the function that runs
// it. The usage text, --help and the rules by which each command's options
// are read all come from these entries; a test holds the README and the
// manual page to them.
#pragma once

#include "app/CliSupport.h"

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tess::cli {

// Which branch of ParseOptions reads an option; Own: the command reads it
// from TComputeOptions::values (an option with a value) or ::flags.
enum class TOptionRule { Own, Outputs, Json, Utm, ProjectTexts, Standard, Adjustment, Zone, DatumShift };

struct TOption {
    std::string_view name;  // "--utm-scale"
    std::string_view value; // what follows it, as the help shows it ("F"); empty for a flag
    std::string_view help;  // one line
    TOptionRule rule = TOptionRule::Own;
};

// Options that several commands take, listed once in the help.
struct TOptionGroup {
    std::string_view title;
    std::span<const TOption> options;
};

using TCommandFunction = int (*)(const std::vector<std::string> &args, std::ostream &out, std::ostream &err);

// Which program runs a command. The tessarovinda executable loads no Qt
// library: it runs the headless commands itself and hands the window and the
// commands that draw with Qt to the window's program, which runs them all.
enum class TCommandPlace {
    Headless, // draws nothing: runs without Qt
    Window,   // draws with Qt (fonts, pictures): runs in the window's program
};

struct TCommand {
    std::string_view name{};  // args[0]: "compute", "--version"
    std::string_view alias{}; // another name that runs it ("-h"), or empty
    // The usage lines after "tessarovinda ": the first starts with the name,
    // the others continue it. Together they name every option below.
    std::span<const std::string_view> synopsis{};
    std::size_t files = 1;                         // 1: IN; 2: IN OUT
    std::span<const TOption> options{};            // the command's own
    std::span<const TOptionGroup *const> groups{}; // the shared ones it takes
    TCommandPlace place = TCommandPlace::Headless;
    // For a Headless command that draws only when asked to (network
    // --report): true for the arguments that need the window's program.
    bool (*drawsWith)(const std::vector<std::string> &args) = nullptr;
    // Null for a Window command in the program without Qt, which does not
    // link it (see app/WindowCommands.h).
    TCommandFunction run = nullptr;
};

// A command that writes nothing of its own on standard error.
template <int (*Command)(const std::vector<std::string> &, std::ostream &)>
int WithoutErr(const std::vector<std::string> &args, std::ostream &out, std::ostream &) {
    return Command(args, out);
}

// The usage lines of the shared options, for the synopses.
inline constexpr std::string_view kUtmSynopsis =
    "[--utm-scale F | --utm-elevation H] [--datum 0|1|2 [--a A --invf F]]";
inline constexpr std::string_view kStandardSynopsis =
    "[--standard first|second-I|second-II|third-I|third-II|K,RATIO]";
inline constexpr std::string_view kMethodSynopsis = "[--method compass|transit|crandall|least-squares]";
inline constexpr std::string_view kSigmaSynopsis = "[--sigma-angle S] [--sigma-distance MM,PPM]";
inline constexpr std::string_view kHeightSynopsis = "[--sigma-height MM,PPM] [--height-standard K]";

inline constexpr TOption kUtmOptions[] = {
    {"--utm-scale", "F", "one combined scale factor for every leg, 0.9 to 1.1", TOptionRule::Utm},
    {"--utm-elevation", "H",
     "a scale factor per leg from the mean elevation H, -500 to 9000 m; auto: from the leg's stations' "
     "elevations",
     TOptionRule::Utm},
    {"--datum", "0|1|2", "Indian 1975 (the default), WGS 1984, or the ellipsoid of --a and --invf",
     TOptionRule::Utm},
    {"--a", "A", "the semi-major axis of that ellipsoid, 6000000 to 7000000 m", TOptionRule::Utm},
    {"--invf", "F", "its inverse flattening, 100 to 1000", TOptionRule::Utm},
};
inline constexpr TOption kStandardOptions[] = {
    {"--standard", "S", "first, second-I, second-II, third-I, third-II (the default) or K,RATIO",
     TOptionRule::Standard},
};
inline constexpr TOption kAdjustmentOptions[] = {
    {"--method", "M", "compass (the default), transit, crandall or least-squares", TOptionRule::Adjustment},
    {"--sigma-angle", "S", "for least squares: an angle's standard deviation in seconds (5)",
     TOptionRule::Adjustment},
    {"--sigma-distance", "MM,PPM", "and a distance's, millimetres and parts per million (3,2)",
     TOptionRule::Adjustment},
    {"--sigma-height", "MM,PPM", "for the heights: a height difference's, millimetres and ppm (5,10)",
     TOptionRule::Adjustment},
    {"--height-standard", "K", "the vertical closure standard: K millimetres times the root of the km (12)",
     TOptionRule::Adjustment},
};
inline constexpr std::string_view kSigmaZoneSynopsis =
    "[--sigma-angle S] [--sigma-distance MM,PPM] [--zone 1..60[N|S]]";
inline constexpr std::string_view kDatumShiftSynopsis =
    "[--datum-shift EPSG:CODE|TX,TY,TZ[,RX,RY,RZ,S,pv|cf]]";

inline constexpr TOption kZoneOptions[] = {
    {"--zone", "Z",
     "the UTM zone the coordinates lie in: 1 to 60, N or S after it (47, 47N); S reduces southern northings",
     TOptionRule::Zone},
};
inline constexpr TOption kDatumShiftOptions[] = {
    {"--datum-shift", "S", "the shift to WGS 84: EPSG:CODE (EPSG:1304 unless told) or Helmert parameters",
     TOptionRule::DatumShift},
};

inline constexpr std::string_view kLanguageSynopsis = "[--language standard|en|th]";
inline constexpr TOption kLanguageOptions[] = {
    {"--language", "L",
     "the output's captions and words: standard (the default), en or th; messages stay English"},
};

inline constexpr TOptionGroup kUtmGroup{"UTM grid and datum", kUtmOptions};
inline constexpr TOptionGroup kStandardGroup{"Closure standard", kStandardOptions};
inline constexpr TOptionGroup kAdjustmentGroup{"Adjustment", kAdjustmentOptions};
inline constexpr TOptionGroup kZoneGroup{"UTM zone", kZoneOptions};
inline constexpr TOptionGroup kDatumShiftGroup{"Geographic coordinates", kDatumShiftOptions};
inline constexpr TOptionGroup kLanguageGroup{"Language", kLanguageOptions};

// Every option of command: its own, then those of its groups.
std::vector<TOption> CommandOptions(const TCommand &command);

// The rules by which ParseOptions reads command's options: exactly those of
// the entry.
TOptionRules RulesOf(const TCommand &command);

// "Usage:" and the synopsis of every command, in the order given.
std::string SynopsisText(std::span<const TCommand *const> commands);

// Every option with its line of help: each command's own under its name,
// then each group once, with the commands that take it.
std::string OptionsText(std::span<const TCommand *const> commands);

} // namespace tess::cli
