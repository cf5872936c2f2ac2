#include "app/PointsCommand.h"

#include "TessVersion.h"
#include "app/CliSupport.h"
#include "app/OutputLanguage.h"
#include "core/AngleText.h"
#include "results/points/PointsExport.h"

#include <ctime>
#include <filesystem>

namespace tess::cli {

namespace {

// The project name of a document, else the input's file name without its
// extension.
std::string Title(const TComputeOptions &options, const TComputationResult &result) {
    const std::string project = Utf16ToUtf8(InfoText(result.Settings.InfoHeader, iiProjectName));
    if (!project.empty())
        return project;
    if (options.path == "-")
        return "Traverse";
    return std::filesystem::path(options.path).stem().string();
}

points::TPointsHeader Header(const TComputeOptions &options, const TComputationResult &result) {
    return StampedPointsHeader(Title(options, result));
}

} // namespace

constexpr std::string_view kPointsSynopsis[] = {
    "points IN OUT [--format geojson|kml|landxml|csv] [--zone 1..60[N|S]]",
    kUtmSynopsis,
    kMethodSynopsis,
    kSigmaSynopsis,
    kHeightSynopsis,
    kDatumShiftSynopsis,
    kLanguageSynopsis,
};
constexpr TOption kPointsOptions[] = {
    {"--format", "F", "geojson, kml, landxml or csv; else as OUT's extension says"},
};
constexpr const TOptionGroup *kPointsGroups[] = {&kUtmGroup, &kAdjustmentGroup, &kZoneGroup,
                                                 &kDatumShiftGroup, &kLanguageGroup};
constexpr TCommand kPointsCommand{.name = "points",
                                  .synopsis = kPointsSynopsis,
                                  .files = 2,
                                  .options = kPointsOptions,
                                  .groups = kPointsGroups,
                                  .drawsWith = AsksForLanguage,
                                  .run = Points};

int Points(const std::vector<std::string> &args, std::ostream &, std::ostream &err) {
    const TComputeOptions options = ParseOptions(args, RulesOf(kPointsCommand));

    std::optional<points::TPointsFormat> format;
    if (const auto given = options.values.find("--format"); given != options.values.end()) {
        format = points::FormatFromName(given->second);
        if (!format)
            throw TUsageFailure{"--format is one of geojson, kml, landxml and csv, not " +
                                QuoteForMessage(given->second)};
        // As in the window, a name that says another format is not written in
        // this one.
        if (const auto named = points::FormatFromFileName(options.outPath); named && *named != *format)
            throw TUsageFailure{QuoteForMessage(options.outPath) + " ends in the extension of another format than " +
                                given->second + ": give it the extension " + points::DefaultExtension(*format) +
                                " or leave --format out"};
    } else {
        format = points::FormatFromFileName(options.outPath);
        if (!format)
            throw TUsageFailure{"the format of " + options.outPath +
                                " is not known by its extension (.geojson, .kml, .xml, .csv): give --format"};
    }

    const std::string language = OutputLanguageKey(options);
    const TComputationSnapshot result = ComputeInput(options);
    CheckDatumShift(options, result->Settings.DatumInfo);
    TAdjustedPoints adjusted = CollectAdjustedPoints(*result);
    // Grid coordinates lie in the zone given, or in the default zone when
    // the traverse was computed on the UTM grid; plane coordinates lie
    // nowhere until a zone says where.
    std::optional<TUtmZone> zone = options.zone;
    if (!zone && result->Settings.UTMProjection.UseUTM)
        zone = kDefaultUtmZone;
    try {
        if (zone && points::NeedsGeographic(*format))
            PlaceOnEarth(adjusted, result->Settings.DatumInfo, *zone, options.datumShift);
        else if (zone && *format == points::TPointsFormat::LandXml)
            NoteZone(adjusted, result->Settings.DatumInfo, *zone, options.datumShift);
    } catch (const TDatumShiftError &e) {
        throw TUsageFailure{std::string("--datum-shift: ") + e.what()};
    } catch (const TGeographicError &e) {
        throw TInputFailure{options.path + ": " + e.what()};
    }
    if (points::NeedsGeographic(*format) && !adjusted.HasGeographic)
        throw TInputFailure{options.path + ": " + PlaneGridGeographicText() + " (--zone)"};
    if (const std::string fault = points::WgsOnlyFault(adjusted, *format); !fault.empty())
        throw TInputFailure{options.path + ": " + fault +
                            ", or give the shift with --datum-shift TX,TY,TZ or " +
                            "TX,TY,TZ,RX,RY,RZ,S,pv|cf"};

    // The messages above stay English; what the file says follows the language.
    const std::shared_ptr<void> inForce = PutLanguageInForce(language);
    TFileError error;
    if (!points::SavePoints(adjusted, *format, Header(options, *result), options.outPath, error))
        throw CannotWrite(error);
    // The file is good, but a name the user gave is not in it as typed.
    if (*format == points::TPointsFormat::LandXml)
        if (const std::string warning = points::LandXmlRenameWarning(adjusted); !warning.empty())
            err << "tessarovinda: Warning: " << QuoteControls(warning, {}) << '\n';
    return 0;
}

points::TPointsHeader StampedPointsHeader(std::string title) {
    points::TPointsHeader header;
    header.Title = std::move(title);
    header.ProgramVersion = kProgramVersionText;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char date[16], time[16];
    std::strftime(date, sizeof date, "%Y-%m-%d", &local);
    std::strftime(time, sizeof time, "%H:%M:%S", &local);
    header.Date = date;
    header.Time = time;
    return header;
}

} // namespace tess::cli
