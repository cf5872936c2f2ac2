/*
 * Turns a field file into a traverse, written as a document or as table text. Import checks the
 * options, reads the control file and then the field file, whose kind parses it into TFieldData.
 * ReduceField makes one TReduction from that, and the table text, report, JSON and warnings are
 * all taken from it. Failures travel as exceptions: usage failures for wrong option values, input
 * failures for files that cannot be used. The checks on the input come before the first write, so
 * refused input leaves OUT as it was.
 */
#include "app/ImportCommand.h"

#include "app/CliSupport.h"
#include "core/AngleText.h"
#include "files/InputKinds.h"
#include "files/SafeSave.h"
#include "grid/model/TableText.h"
#include "grid/model/TableTextInput.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <ostream>

namespace tess::cli {

namespace {

constexpr std::string_view kImportSynopsis[] = {
    "import FIELD OUT [--format gsi|sdr|rw5|landxml] [--control FILE] [--refraction K]",
    "[--report REPORT.txt] [--json]",
};
// Import looks the first four up in options.values; --json has its own rule and arrives as
// options.output.
constexpr TOption kImportOptions[] = {
    {"--format", "F", "the field file's format: gsi, sdr, rw5 or landxml; else as its name or content says"},
    {"--control", "FILE", "control points, a PNEZD CSV (point, northing, easting, elevation, description)"},
    {"--refraction", "K", "the coefficient of refraction for the distances, 0 to 1 (0.13)"},
    {"--report", "REPORT.txt", "writes the reduction report as text"},
    {"--json", "", "prints the reduction report as one JSON document", TOptionRule::Json},
};

// An absent value becomes null, so whoever reads the JSON can tell it from a value of 0, which
// stays 0.
nlohmann::ordered_json Optional(const std::optional<double> &value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

nlohmann::ordered_json Text(const std::string &text) {
    return text.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(text);
}

std::string ReadWhole(const std::string &path, const char *what) {
    std::string text;
    TFileError error;
    if (!ReadFieldFile(path, text, error)) {
        // The message names the file even when the error came back without a path.
        if (error.Path.empty())
            error.Path = path;
        throw TInputFailure{std::string(what) + " " + error.Message()};
    }
    return text;
}

void WriteText(const std::string &path, const std::string &text) {
    TFileError error;
    if (!SafeSaveBytes(path, std::string_view(text), error))
        throw CannotWrite(error);
}

// The traverse as a document with the project texts of the field file.
void WriteDocument(const std::string &path, const std::string &rows, const TReduction &reduction) {
    // The rows pass through a TTravTable because the file is given the table's row strings. Import
    // has no datum option, so the record is always DatumRecord(0), and the same one goes into the
    // file.
    TSource source;
    source.text = rows;
    source.file.DatumInfo = DatumRecord(0);
    TTravTable table;
    table.FillUnselectedCell();
    FillTable(table, source);
    TBlockFileReadWrite out(path);
    out.DatumInfo = source.file.DatumInfo;
    // A reference, so the texts set below land in out itself; they have to be set before
    // WriteTraverseFile.
    TTessarovindaInfoHeaderPackedEx &info = out.InfoHeader;
    SetInfoText(info, iiProjectName, Utf8ToUtf16(reduction.Job));
    SetInfoText(info, iiSurveyDate, Utf8ToUtf16(reduction.Date));
    // front and back of an empty chain would be undefined; the two station texts are then left
    // alone.
    if (!reduction.Chain.empty()) {
        SetInfoText(info, iiFromStation, Utf8ToUtf16(reduction.Chain.front()));
        SetInfoText(info, iiToStation, Utf8ToUtf16(reduction.Chain.back()));
    }
    out.AssignLineStrings(table.GetRowStrings());
    if (!out.WriteTraverseFile())
        throw CannotWrite(out.SaveError);
}

} // namespace

// Import is run directly, not through WithoutErr, since it prints its warnings on standard error.
constexpr TCommand kImportCommand{.name = "import",
                                  .synopsis = kImportSynopsis,
                                  .files = 2,
                                  .options = kImportOptions,
                                  .run = Import};

std::string ReductionJson(const TReduction &r) {
    nlohmann::ordered_json json;
    json["Format"] = FieldFormatName(r.Format);
    // Starting from array() makes an empty list print as [], where a default value would print
    // null.
    nlohmann::ordered_json setups = nlohmann::ordered_json::array();
    for (const TSetupReport &s : r.Setups)
        setups.push_back({{"Station", s.Station},
                          {"InstrumentHeight", Optional(s.InstrumentHeight)},
                          {"Backsight", Text(s.Backsight)},
                          {"Foresight", Text(s.Foresight)},
                          {"Sets", s.Sets},
                          {"Angle", Optional(s.AngleDeg)},
                          {"AngleSpread", Optional(s.AngleSpreadSec)},
                          {"Collimation", Optional(s.CollimationSec)},
                          {"IndexError", Optional(s.IndexErrorSec)}});
    json["Setups"] = setups;
    nlohmann::ordered_json legs = nlohmann::ordered_json::array();
    for (const TLegReport &l : r.Legs)
        legs.push_back({{"From", l.From},
                        {"To", l.To},
                        {"HorizontalDistance", l.HorizontalDistanceM},
                        {"HeightDifference", Optional(l.HeightDifferenceM)},
                        {"ForwardBackDifference", Optional(l.ForwardBackDifferenceM)}});
    json["Legs"] = legs;
    nlohmann::ordered_json shots = nlohmann::ordered_json::array();
    for (const TSideShotReport &s : r.SideShots)
        shots.push_back({{"From", s.From},
                         {"To", s.To},
                         {"HorizontalDistance", Optional(s.HorizontalDistanceM)},
                         {"Direction", Optional(s.DirectionDeg)}});
    json["SideShots"] = shots;
    nlohmann::ordered_json skipped = nlohmann::ordered_json::array();
    for (const TFieldSkipped &s : r.Skipped)
        skipped.push_back({{"Line", s.Line}, {"Reason", s.Reason}});
    json["Skipped"] = skipped;
    json["Warnings"] = r.Warnings;
    // Invalid UTF-8 in a point id is shown, not refused.
    return json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n';
}

int Import(const std::vector<std::string> &args, std::ostream &out, std::ostream &err) {
    const TComputeOptions options = ParseOptions(args, RulesOf(kImportCommand));

    // Stays null without --format; the kind is then found below from the file's name and content.
    const TFieldKind *named = nullptr;
    if (const auto given = options.values.find("--format"); given != options.values.end()) {
        named = FieldKindOfFormatName(given->second);
        if (named == nullptr) {
            // Two failures are told apart: a word outside this list is a usage failure, while a
            // listed one for which no kind was found, say rw5, is an input failure that tells what
            // can be read.
            static const char *const kKnown[] = {"gsi", "sdr", "rw5", "landxml"};
            bool known = false;
            for (const char *name : kKnown)
                known = known || given->second == name;
            if (!known)
                throw TUsageFailure{"--format is one of gsi, sdr, rw5 and landxml, not " +
                                    QuoteForMessage(given->second)};
            throw TInputFailure{"the " + given->second + " reader is not part of this build; it reads " +
                                FieldKindsText()};
        }
    }
    TReductionOptions reduce;
    if (const auto given = options.values.find("--refraction"); given != options.values.end()) {
        double k = 0;
        try {
            k = StrToFloatEx(given->second);
        } catch (const TConversionError &) {
            throw TUsageFailure{"--refraction is a number from 0 to 1, not " + QuoteForMessage(given->second)};
        }
        // Written as a negation so that NaN, for which both comparisons are false, is refused too;
        // k < 0 || k > 1 would let it through. 0 and 1 themselves pass, 1.2 does not.
        if (!(k >= 0.0 && k <= 1.0))
            throw TUsageFailure{"--refraction is a number from 0 to 1, not " + QuoteForMessage(given->second)};
        reduce.Refraction = k;
    }
    if (const auto given = options.values.find("--control"); given != options.values.end()) {
        const std::string text = ReadWhole(given->second, "control file");
        std::string fault;
        reduce.ControlName = given->second;
        if (!ReadControlPoints(text, given->second, reduce.Control, fault))
            throw TInputFailure{fault};
    }

    const std::string text = ReadWhole(options.path, "field file");
    const TFieldKind *kind = named != nullptr ? named : FieldKindToImport(options.path, text);
    if (kind == nullptr)
        throw TInputFailure{options.path + ": not a field file this program reads: " + FieldKindsText()};
    TFieldData data;
    TFileError error;
    if (!kind->Read(text, data, error))
        throw TInputFailure{options.path + ": " + error.Reason};
    const TReduction reduction = ReduceField(data, reduce);
    if (!reduction.Refusal.empty())
        throw TInputFailure{options.path + ": no traverse: " + reduction.Refusal};

    std::string rows;
    // The rows are made even when OUT will be text, so a table that cannot be turned into rows is
    // refused before anything is written.
    if (const std::string fault = TableTextRows(options.path, reduction.TableText, rows); !fault.empty())
        throw TInputFailure{fault};
    // A document takes the rows and the project texts; any other OUT gets the table text
    // unchanged.
    if (HasTrvExtension(options.outPath))
        WriteDocument(options.outPath, rows, reduction);
    else
        WriteText(options.outPath, reduction.TableText);
    // OUT goes first: if it cannot be saved, the exception leaves the report unwritten and
    // standard output empty.
    if (const auto report = options.values.find("--report"); report != options.values.end())
        WriteText(report->second, ReductionReportText(reduction));
    if (options.output == TOutput::Json)
        out << ReductionJson(reduction);
    // Warnings do not change the return value. They are escaped here for the terminal, while
    // ReductionJson is given them as they are.
    for (const std::string &warning : reduction.Warnings)
        err << "tessarovinda: Warning: " << QuoteControls(warning) << '\n';
    return 0;
}

} // namespace tess::cli
