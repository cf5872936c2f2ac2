/*
 * Computes a traverse, fills a worksheet with its computation table and writes that as a
 * spreadsheet. The command's entry both supplies the parsing rules, through RulesOf, and leads
 * back to Export through WithoutErr, which drops the error stream. Export settles the format
 * before it computes, so a wrong --format or extension fails with nothing computed or written. The
 * result then passes from ComputeInput through the table to WriteWorkbook.
 */
#include "app/ExportCommand.h"

#include "app/CliSupport.h"
#include "app/OutputLanguage.h"
#include "results/ComputationSheet.h"
#include "sheet/writers/SheetWriters.h"

namespace tess::cli {

constexpr std::string_view kExportSynopsis[] = {
    "export IN OUT [--format xlsx|xls|xls5|xls2|ods|csv|wiki]",
    kUtmSynopsis,
    kStandardSynopsis,
    kMethodSynopsis,
    kSigmaZoneSynopsis,
    kHeightSynopsis,
    kLanguageSynopsis,
};
constexpr TOption kExportOptions[] = {
    {"--format", "F", "xlsx, xls, xls5, xls2, ods, csv or wiki; else as OUT's extension says"},
};
// --zone is named in kSigmaZoneSynopsis, and the adjustment group's five options are spread over
// the method, sigma and height lines; a group added or dropped here needs the synopsis changed
// too.
constexpr const TOptionGroup *kExportGroups[] = {&kUtmGroup, &kStandardGroup, &kAdjustmentGroup, &kZoneGroup,
                                                 &kLanguageGroup};
constexpr TCommand kExportCommand{.name = "export",
                                  .synopsis = kExportSynopsis,
                                  .files = 2,
                                  .options = kExportOptions,
                                  .groups = kExportGroups,
                                  .drawsWith = AsksForLanguage,
                                  .run = WithoutErr<Export>};

int Export(const std::vector<std::string> &args, std::ostream &) {
    const TComputeOptions options = ParseOptions(args, RulesOf(kExportCommand));

    std::optional<sheetio::SpreadsheetFormat> format;
    if (const auto given = options.values.find("--format"); given != options.values.end()) {
        format = sheetio::FormatFromName(given->second);
        if (!format)
            throw TUsageFailure{"--format is one of xlsx, xls, xls5, xls2, ods, csv and wiki, not " +
                                QuoteForMessage(given->second)};
        // A name that says another format would be a file no program opens
        // by its name; the window writes the format the name says, and here
        // the user is asked to choose.
        if (sheetio::FormatForSave(*format, options.outPath) != *format)
            throw TUsageFailure{QuoteForMessage(options.outPath) + " ends in the extension of another format than " +
                                given->second + ": give it the extension " +
                                sheetio::DefaultExtension(*format) + " or leave --format out"};
    } else {
        // Without --format the extension alone decides, and an OUT whose extension is not known is
        // refused rather than given a default.
        format = sheetio::FormatFromFileName(options.outPath);
        if (!format)
            throw TUsageFailure{"the format of " + options.outPath +
                                " is not known by its extension: give --format"};
    }

    const std::string language = OutputLanguageKey(options);
    const TComputationSnapshot result = ComputeInput(options);
    // The computation runs before the language is put in force. inForce has to live to the end of
    // the function, so that it covers both the fill and the write.
    const std::shared_ptr<void> inForce = PutLanguageInForce(language);
    // The computation table as the window fills it after a computation.
    sheet::Worksheet workbook;
    TComputationSheet table(workbook);
    workbook.beginUpdate();
    table.Fill(*result);
    workbook.endUpdate();

    TFileError error;
    if (!sheetio::WriteWorkbook(workbook, *format, options.outPath, error))
        throw CannotWrite(error);
    return 0;
}

} // namespace tess::cli
