#include "app/Cli.h"

#include "app/CliSupport.h"
#include "app/CommandTable.h"
#include "app/DxfCommands.h"
#include "app/ExportCommand.h"
#include "app/ImportCommand.h"
#include "app/NetworkCommand.h"
#include "app/PointsCommand.h"
#include "app/WindowCommands.h"
#include "core/AngleText.h"
#include "core/ClosureTexts.h"
#include "core/ResultColumns.h"
#include "core/ResultText.h"
#include "core/UTMReduction.h"
#include "files/SafeSave.h"
#include "files/TraverseFile.h"
#include "grid/model/TableComputation.h"
#include "TessVersion.h"

#include <nlohmann/json.hpp>

#include <iostream>
#include <optional>
#include <span>
#include <sstream>

namespace tess {

namespace {

using namespace cli;

// Display width of UTF-8 text in characters.
std::size_t Width(const std::string &text) {
    std::size_t n = 0;
    for (unsigned char c : text)
        n += (c & 0xC0) != 0x80;
    return n;
}

std::string Pad(const std::string &text, std::size_t width, bool right) {
    const std::size_t w = Width(text);
    if (w >= width)
        return text;
    return right ? std::string(width - w, ' ') + text : text + std::string(width - w, ' ');
}

std::string Angle(double value, TSeparatorType separator) {
    const std::u16string text = DegreeToDMSText(separator, value);
    // Outside the range of degree text the figure is shown as it is.
    return text.empty() ? FormatFixed(value, 5) : Utf16ToUtf8(text);
}

void PrintTable(const TComputationResult &result, std::ostream &out) {
    const TSeparatorType separator =
        result.Settings.InfoHeader.UseMinusSign ? TSeparatorType::stMinus : TSeparatorType::stDegree;
    const std::vector<TResultColumn> columns = TextTableColumns(result);
    auto rightAligned = [](const TResultColumn &c) { return c.Kind != TColumnKind::Name; };
    std::string header;
    for (const TResultColumn &c : columns)
        header += (header.empty() ? "" : " ") + Pad(c.TextCaption, std::size_t(c.TextWidth), rightAligned(c));
    out << header << '\n' << std::string(Width(header), '-') << '\n';
    for (std::size_t i = 0; i < result.Rows.size(); ++i) {
        const TResultRow &item = result.Rows[i];
        std::string row;
        for (const TResultColumn &c : columns) {
            double value = 0.0;
            std::string text;
            if (c.Kind == TColumnKind::Name)
                text = item.IsStation ? QuoteControls(item.Name) : std::string();
            else if (ColumnValue(c, item, static_cast<int>(i), value))
                text = c.Kind == TColumnKind::Angle ? Angle(value, separator) : FormatFixed(value, c.TextDecimals);
            row += (row.empty() ? "" : " ") + Pad(text, std::size_t(c.TextWidth), rightAligned(c));
        }
        const std::size_t end = row.find_last_not_of(' ');
        out << (end == std::string::npos ? std::string() : row.substr(0, end + 1)) << '\n';
    }
}

void PrintSummary(const TComputationResult &result, std::ostream &out) {
    const TSummaryTexts t = BuildSummaryTexts(result.SummaryResult, result.Adjustment.IsLeastSquares());
    out << "\nSummary\n";
    for (const std::string &line : t.ErrorAngleLines)
        out << "  " << QuoteControls(line) << '\n';
    for (const std::string &line : t.CorrAngleLines)
        out << "  " << QuoteControls(line) << '\n';
    const std::pair<const char *, const std::string *> rows[] = {
        {"Mean Latitude : ", &t.MeanLatitude},
        {"Mean Elevation : ", &t.MeanElevation},
        {"Sum of Observed distance : ", &t.SumObsDist},
        {"Sum of Grid Distance : ", &t.SumGridDist},
        {"Error in Northing : ", &t.ErrorNorthing},
        {"Error in Easting : ", &t.ErrorEasting},
        {"Misclosure : ", &t.Misclosure},
        {"Closing Ratio : ", &t.ClosingRatio},
    };
    for (const auto &[caption, value] : rows)
        out << "  " << Pad(caption, 28, false) << QuoteControls(*value) << '\n';
    for (const TCheckText &check : ResultCheckTexts(result))
        out << "  " << Pad(QuoteControls(check.Caption), 28, false) << QuoteControls(check.Value) << '\n';
    // What the reading left out (coordinates of an intermediate station),
    // as the window's status bar says it.
    for (const std::string &warning : result.Warnings)
        out << "  Warning: " << QuoteControls(warning) << '\n';
}

// A figure that applies, or null.
nlohmann::ordered_json Figure(bool applies, double value) {
    return applies ? nlohmann::ordered_json(value) : nlohmann::ordered_json(nullptr);
}

// The least-squares figures of a row: metres, degrees for the ellipse's
// azimuth, seconds for the angle residual; null where they do not apply.
void AddAdjustedFigures(const TAdjustmentResult &a, const TResultRow &row, nlohmann::ordered_json &item) {
    if (!a.IsLeastSquares())
        return;
    static constexpr TResultField stationFields[] = {rfSigmaNorthing, rfSigmaEasting, rfEllipseMajor,
                                                     rfEllipseMinor,  rfEllipseAzimuth, rfAngleResidual};
    static constexpr TResultField linkFields[] = {rfDistanceResidual};
    for (const TResultField field : row.IsStation ? std::span<const TResultField>(stationFields)
                                                  : std::span<const TResultField>(linkFields))
        item[ResultFieldName(field)] = Figure(row.Has(field), row.Value(field));
}

// Method always; for least squares the statistics, VarianceFactor and
// GlobalTestPassed null when there is no redundancy to estimate or test.
void AddAdjustmentSummary(const TAdjustmentResult &a, nlohmann::ordered_json &summary) {
    summary["Method"] = AdjustmentMethodName(a.Method);
    if (!a.IsLeastSquares())
        return;
    summary["VarianceFactor"] = Figure(a.GlobalTestPossible, a.VarianceFactor);
    summary["DegreesOfFreedom"] = a.DegreesOfFreedom;
    summary["GlobalTestPassed"] = a.GlobalTestPossible ? nlohmann::ordered_json(a.GlobalTestPassed)
                                                       : nlohmann::ordered_json(nullptr);
}

// The heights of a row, only for a traverse that has heights: a station's
// Elevation and SigmaElevation, a link's observed HeightDifference, its
// CorrHeightDifference (the corrected height difference itself, not the
// correction) and HeightResidual; metres, null where they do not apply.
void AddHeightFigures(const THeightResult &h, const TResultRow &row, nlohmann::ordered_json &item) {
    if (!h.HasHeights)
        return;
    static constexpr TResultField stationFields[] = {rfElevation, rfSigmaElevation};
    static constexpr TResultField linkFields[] = {rfHeightDifference, rfCorrHeightDifference, rfHeightResidual};
    for (const TResultField field : row.IsStation ? std::span<const TResultField>(stationFields)
                                                  : std::span<const TResultField>(linkFields))
        item[ResultFieldName(field)] = Figure(row.Has(field), row.Value(field));
}

// For a traverse with heights, VerticalSections: each section between fixed
// elevations with its misclosure and allowance in metres and its verdict;
// for least squares the heights' statistics, null without redundancy (and
// without an adjustment of the heights, for want of fixed elevations).
void AddHeightSummary(const TComputationResult &e, nlohmann::ordered_json &summary) {
    const THeightResult &h = e.Heights;
    if (!h.HasHeights)
        return;
    auto name = [&e](int index) {
        const TCalcStation *s = e.CalcList ? e.CalcList->StationAt(index) : nullptr;
        return s != nullptr ? nlohmann::ordered_json(s->Name) : nlohmann::ordered_json(nullptr);
    };
    nlohmann::ordered_json sections = nlohmann::ordered_json::array();
    for (const TVerticalSection &s : h.Sections)
        sections.push_back({{"FromStation", name(s.FirstIndex)},
                            {"ToStation", name(s.LastIndex)},
                            {"Misclosure", s.MisclosureM},
                            {"Allowance", s.AllowanceM},
                            {"Passed", s.Passed}});
    summary["VerticalSections"] = sections;
    if (!e.Adjustment.IsLeastSquares())
        return;
    const THeightAdjustment &a = h.Adjustment;
    const bool tested = a.Made && a.GlobalTestPossible;
    summary["HeightVarianceFactor"] = Figure(tested, a.VarianceFactor);
    summary["HeightDegreesOfFreedom"] =
        a.Made ? nlohmann::ordered_json(a.DegreesOfFreedom) : nlohmann::ordered_json(nullptr);
    summary["HeightGlobalTestPassed"] =
        tested ? nlohmann::ordered_json(a.GlobalTestPassed) : nlohmann::ordered_json(nullptr);
}

// The grid coordinates of every station that has them, for the spread of
// the datum shifts over the stations' area.
std::vector<TGridPosition> StationPositions(const TComputationResult &e) {
    std::vector<TGridPosition> positions;
    for (const TResultRow &row : e.Rows) {
        if (row.IsStation && row.Has(rfNorthing))
            positions.push_back({row.Value(rfNorthing), row.Value(rfEasting)});
    }
    return positions;
}

// A part of the JSON document as it stands at depth levels of two spaces:
// its own lines indented by as much (strings never hold a line end, JSON
// escapes it). Station names of older documents may hold bytes that are not
// UTF-8; they are shown replaced.
void WriteJsonPart(std::ostream &out, const nlohmann::ordered_json &part, int depth) {
    const std::string text = part.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    const std::string indent(std::size_t(2 * depth), ' ');
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        out.write(text.data() + start, std::streamsize(end + 1 - start));
        out << indent;
        start = end + 1;
    }
    out.write(text.data() + start, std::streamsize(text.size() - start));
}

// The station or leg at index i of the calculation list, as an item of the
// JSON document. geographic: set when --zone places the grid coordinates on
// the Earth; a station with coordinates then gets Latitude and Longitude.
nlohmann::ordered_json JsonItem(const TComputationResult &e, int i, const TGeographicConverter *geographic) {
    // The figures a row holds come from the row, as every other view takes
    // them; the flags and the figures no column shows from the calculation list.
    auto figure = [](const TResultRow &row, TResultField field) {
        return std::pair<const char *, double>{ResultFieldName(field), row.Value(field)};
    };
    nlohmann::ordered_json item; // null for neither
    const TResultRow &row = e.Rows.at(static_cast<std::size_t>(i));
    if (const TCalcStation *s = e.CalcList->StationAt(i)) {
        item = {{"kind", "station"},
                {"Name", row.Name},
                figure(row, rfHozAngle),
                {"CorrAngle", s->CorrAngle}, // degrees; the row holds seconds
                figure(row, rfAdjHozAngle),
                {"HasHozAngle", s->HasHozAngle},
                {"HasFixedCoor", s->HasFixedCoor},
                {"IsEndControl", s->IsEndControl},
                {"HasCoor", s->HasCoor},
                figure(row, rfNorthing),
                figure(row, rfEasting)};
        if (geographic != nullptr) {
            const std::optional<TLatLon> g =
                row.Has(rfNorthing)
                    ? std::optional(geographic->Convert(row.Value(rfNorthing), row.Value(rfEasting)))
                    : std::nullopt;
            item["Latitude"] = g ? nlohmann::ordered_json(g->LatitudeDeg) : nullptr;
            item["Longitude"] = g ? nlohmann::ordered_json(g->LongitudeDeg) : nullptr;
        }
        AddAdjustedFigures(e.Adjustment, row, item);
        AddHeightFigures(e.Heights, row, item);
    } else if (const TCalcLink *l = e.CalcList->LinkAt(i)) {
        item = {{"kind", "link"},
                {"FromStation", l->FromStation},
                {"ToStation", l->ToStation},
                figure(row, rfHozDist),
                {"HasFixedAzimuth", l->HasFixedAzimuth},
                {"FixedAzimuth", l->FixedAzimuth},
                figure(row, rfAzimuth),
                figure(row, rfGridDist),
                {"ReducedDist", l->ReducedDist},
                {"IsGridDist", l->IsGridDist},
                {"IsTraverseLeg", l->IsTraverseLeg},
                {"ShowLatDep", l->ShowLatDep},
                figure(row, rfLatitude),
                figure(row, rfDeparture),
                figure(row, rfCorrLatitude),
                figure(row, rfCorrDeparture)};
        AddAdjustedFigures(e.Adjustment, row, item);
        AddHeightFigures(e.Heights, row, item);
    }
    return item;
}

// The summary of the JSON document.
nlohmann::ordered_json JsonSummary(const TComputationResult &e, const TGeographicConverter *geographic) {
    const TSummaryResult &s = e.SummaryResult;
    nlohmann::ordered_json summary = {
        {"ItemCount", s.ItemCount},
        {"MeanLatitude", s.MeanLatitude},
        {"MeanElevation", s.MeanElevation},
        {"ErrorAngles", s.ErrorAngles},
        // Least squares corrects each angle by its own residual (the items'
        // CorrAngle), not by a share of the section's misclosure.
        {"CorrAngles", e.Adjustment.IsLeastSquares() ? nlohmann::ordered_json(nullptr)
                                                     : nlohmann::ordered_json(s.CorrAngles)},
        {"SumObsDist", s.SumObsDist},
        {"SumGridDist", s.SumGridDist},
        {"ErrorNorthing", s.ErrorNorthing},
        {"ErrorEasting", s.ErrorEasting},
        {"Misclosure", s.Misclosure},
        {"ClosingRatio", s.ClosingRatio},
        {"UseMeanElevation", s.UseMeanElevation},
        {"IsUTM", s.IsUTM},
        {"HasClosure", s.HasClosure},
        // A ClosingRatio of 0 with a closure is an exact one, not the worst.
        {"ExactClosure", s.HasClosure && s.ClosingRatio == 0.0},
    };
    AddClosureJson(summary, e);
    AddAdjustmentSummary(e.Adjustment, summary);
    AddHeightSummary(e, summary);
    if (geographic != nullptr) {
        const TGeographicFrame &frame = geographic->Frame();
        summary["GeographicFrame"] = frame.Description;
        summary["DatumShift"] =
            frame.Shift
                ? nlohmann::ordered_json{{"Code", frame.Shift->Code},
                                         {"Name", frame.Shift->Name},
                                         {"Accuracy", frame.Shift->AccuracyM
                                                          ? nlohmann::ordered_json(*frame.Shift->AccuracyM)
                                                          : nullptr}}
                : nlohmann::ordered_json(nullptr);
        const std::string warning = geographic->ShiftDisagreement(StationPositions(e));
        summary["DatumShiftWarning"] =
            warning.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(warning);
    }
    return summary;
}

// The JSON document of a computation, as nlohmann's dump with an indent of
// two would write it, item by item: a traverse of long names is never held
// twice more as a tree and as its text.
void WriteJson(std::ostream &out, const TComputationResult &e, const TGeographicConverter *geographic) {
    out << "{\n  \"Success\": " << (e.Success ? "true" : "false")
        << ",\n  \"IsOpenTraverse\": " << (e.Settings.IsOpenTraverse ? "true" : "false")
        << ",\n  \"items\": [";
    bool any = false;
    for (int i = 0; i < e.CalcList->Count(); ++i) {
        const nlohmann::ordered_json item = JsonItem(e, i, geographic);
        if (item.is_null())
            continue;
        out << (any ? ",\n    " : "\n    ");
        WriteJsonPart(out, item, 2);
        any = true;
    }
    out << (any ? "\n  ]" : "]") << ",\n  \"summary\": ";
    WriteJsonPart(out, JsonSummary(e, geographic), 1);
    out << ",\n  \"log\": ";
    WriteJsonPart(out, nlohmann::ordered_json(e.Log), 1);
    out << "\n}\n";
}

// Their entries in the command table, below.
extern const TCommand kComputeCommand;
extern const TCommand kInfoCommand;
extern const TCommand kConvertCommand;

// Runs a command's work on its input file; a failure that does not come with
// its own message is reported with the file's name.
template <typename TWork> int OnInputFile(const std::string &path, TWork work) {
    try {
        return work();
    } catch (const TInputFailure &) {
        throw;
    } catch (const TUsageFailure &) {
        throw;
    } catch (const std::exception &e) {
        throw TInputFailure{(path == "-" ? std::string("standard input") : path) + ": " + e.what()};
    }
}

// A line of --lines or --log as printed: its control characters escaped as
// on error lines, so that a station name can neither command the terminal
// nor split the line a script reads; the tabs that separate the fields stay.
std::string ScriptLine(const std::string &line) {
    return QuoteControls(line, "\t");
}

int PrintComputation(const TComputeOptions &options, std::ostream &out) {
    const TComputationSnapshot result = ComputeSnapshot(options);
    CheckDatumShift(options, result->Settings.DatumInfo);
    if (!result->Success) {
        // The log says what the engine did before it refused.
        if (options.output == TOutput::Log) {
            for (const std::string &line : result->Log)
                out << ScriptLine(line) << '\n';
        }
        throw TInputFailure{RefusalText(options, *result)};
    }
    switch (options.output) {
    case TOutput::Lines:
        for (const std::string &line : result->CalcStrings)
            out << ScriptLine(line) << '\n';
        break;
    case TOutput::Log:
        for (const std::string &line : result->Log)
            out << ScriptLine(line) << '\n';
        // With a zone the log ends with what the datum shifts say of the
        // stations' area.
        if (options.zone) {
            try {
                const TGeographicConverter geographic(result->Settings.DatumInfo, *options.zone,
                                                      options.datumShift);
                if (const std::string warning = geographic.ShiftDisagreement(StationPositions(*result));
                    !warning.empty())
                    out << "Warning: " << QuoteControls(warning) << '\n';
            } catch (const TDatumShiftError &e) {
                throw TUsageFailure{std::string("--datum-shift: ") + e.what()};
            } catch (const TGeographicError &e) {
                throw TInputFailure{options.path + ": " + e.what()};
            }
        }
        break;
    case TOutput::Json: {
        std::optional<TGeographicConverter> geographic;
        try {
            if (options.zone)
                geographic.emplace(result->Settings.DatumInfo, *options.zone, options.datumShift);
            WriteJson(out, *result, geographic ? &*geographic : nullptr);
        } catch (const TDatumShiftError &e) {
            throw TUsageFailure{std::string("--datum-shift: ") + e.what()};
        } catch (const TGeographicError &e) {
            throw TInputFailure{options.path + ": " + e.what()};
        }
        break;
    }
    case TOutput::Table:
        out << "Traverse " << QuoteControls(options.path)
            << (result->Settings.IsOpenTraverse ? " (open traverse)" : "") << "\n\n";
        PrintTable(*result, out);
        PrintSummary(*result, out);
        break;
    }
    return 0;
}

int Compute(const std::vector<std::string> &args, std::ostream &out) {
    const TComputeOptions options = ParseOptions(args, RulesOf(kComputeCommand));
    return OnInputFile(options.path, [&] { return PrintComputation(options, out); });
}

// The project texts of a document, by field name, in UTF-8.
std::vector<std::pair<std::string, std::string>> ProjectTexts(const TTessarovindaInfoHeaderPackedEx &info) {
    return {{"ProjectName", Utf16ToUtf8(InfoText(info, iiProjectName))},
            {"Organization", Utf16ToUtf8(InfoText(info, iiOrganization))},
            {"Location", Utf16ToUtf8(InfoText(info, iiLocation))},
            {"TraverseNo", Utf16ToUtf8(InfoText(info, iiTraverseNo))},
            {"SurveyDate", Utf16ToUtf8(InfoText(info, iiSurveyDate))},
            {"LoopNo", Utf16ToUtf8(InfoText(info, iiLoopNo))},
            {"FromStation", Utf16ToUtf8(InfoText(info, iiFromStation))},
            {"ToStation", Utf16ToUtf8(InfoText(info, iiToStation))}};
}

int PrintInfo(const TComputeOptions &options, std::ostream &out) {
    const TSource source = LoadSource(options.path);
    const TBlockFileReadWrite &f = source.file;
    const TTessarovindaAppHeaderPacked &header = f.GetFileAppHeader();

    if (options.output == TOutput::Json) {
        nlohmann::ordered_json app = nlohmann::ordered_json::object();
        for (int i = 0; i < TTessarovindaAppHeaderPacked::FieldCount; ++i)
            app[TTessarovindaAppHeaderPacked::FieldNames[i]] = header.Field(i).Str();
        nlohmann::ordered_json info = nlohmann::ordered_json::object();
        for (const auto &[name, text] : ProjectTexts(f.InfoHeader))
            info[name] = text;
        info["UseMinusSign"] = f.InfoHeader.UseMinusSign;
        const nlohmann::ordered_json doc = {
            {"AppHeader", app},
            {"FileVersion", f.FileVersion},
            {"OlderLayout", f.OlderLayout},
            {"InfoHeader", info},
            {"DatumInfo",
             // Packed members are copied before they are bound to a reference.
             {{"DatumIndex", int32_t(f.DatumInfo.DatumIndex)},
              {"EllipsoidIndex", int32_t(f.DatumInfo.EllipsoidIndex)},
              {"SemiMajorAxis", double(f.DatumInfo.SemiMajorAxis)},
              {"InvFlattening", double(f.DatumInfo.InvFlattening)}}},
            {"UTMProjection",
             {{"UseUTM", bool(f.UTMProjection.UseUTM)},
              {"UseMeanElevation", bool(f.UTMProjection.UseMeanElevation)},
              {"MeanElevation", double(f.UTMProjection.MeanElevation)},
              {"ScaleFactor", double(f.UTMProjection.ScaleFactor)}}},
            {"LineCount", f.LineStrings.size()},
        };
        // Texts of older files may hold bytes that are not UTF-8; show them replaced.
        out << doc.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
        return 0;
    }
    // Every text of the listing comes from the file (or the command line):
    // escaped, so that none can move the cursor or command the terminal.
    out << "File " << QuoteControls(options.path) << "\n\nApplication header\n";
    for (int i = 0; i < TTessarovindaAppHeaderPacked::FieldCount; ++i)
        out << "  " << Pad(TTessarovindaAppHeaderPacked::FieldNames[i], 16, false)
            << QuoteControls(header.Field(i).Str()) << '\n';
    out << "  " << Pad("File version", 16, false) << FormatFixed(f.FileVersion, 2)
        << (f.OlderLayout ? " (older layout)" : "") << "\n\nProject information\n";
    for (const auto &[name, text] : ProjectTexts(f.InfoHeader))
        out << "  " << Pad(name, 16, false) << QuoteControls(text) << '\n';
    out << "  " << Pad("UseMinusSign", 16, false) << (f.InfoHeader.UseMinusSign ? "yes" : "no")
        << "\n\nDatum\n";
    const int index = f.DatumInfo.DatumIndex;
    out << "  " << Pad("DatumIndex", 16, false) << index
        << (index >= 0 && index <= 2 ? std::string(" (") + DatumTable[index].DatumName + ")" : std::string())
        << '\n'
        << "  " << Pad("EllipsoidIndex", 16, false) << f.DatumInfo.EllipsoidIndex << '\n'
        << "  " << Pad("SemiMajorAxis", 16, false) << FormatFixed(f.DatumInfo.SemiMajorAxis, 5) << '\n'
        << "  " << Pad("InvFlattening", 16, false) << FormatFixed(f.DatumInfo.InvFlattening, 8) << "\n\nUTM\n"
        << "  " << Pad("UseUTM", 16, false) << (f.UTMProjection.UseUTM ? "yes" : "no") << '\n'
        << "  " << Pad("UseMeanElev.", 16, false) << (f.UTMProjection.UseMeanElevation ? "yes" : "no") << '\n'
        << "  " << Pad("MeanElevation", 16, false) << FormatFixed(f.UTMProjection.MeanElevation, 3) << '\n'
        << "  " << Pad("ScaleFactor", 16, false) << FormatFixed(f.UTMProjection.ScaleFactor, 8) << "\n\n"
        << "Table rows    " << f.LineStrings.size() << '\n';
    return 0;
}

int Info(const std::vector<std::string> &args, std::ostream &out) {
    const TComputeOptions options = ParseOptions(args, RulesOf(kInfoCommand));
    if (!HasTrvExtension(options.path))
        throw TUsageFailure{"info reads a traverse document (.trv)"};
    return OnInputFile(options.path, [&] { return PrintInfo(options, out); });
}

// Table text is saved as safely as a document, and never larger than the
// reader takes.
void WriteTextFile(const std::string &path, const std::string &text) {
    if (text.size() > kMaxTableTextBytes)
        throw CannotWrite({TFileErrorKind::TooLarge, path,
                           "too large: " + std::to_string(text.size()) + " bytes of table text, more than the " +
                               std::to_string(kMaxTableTextBytes) + " bytes it may hold",
                           -1});
    TFileError error;
    if (!SafeSaveBytes(path, std::string_view(text), error))
        throw CannotWrite(error);
}

int ConvertFile(const TComputeOptions &options) {
    const bool toDocument = HasTrvExtension(options.outPath);
    TSource source = LoadSource(options.path);
    if (!toDocument && !source.isDocument)
        throw TUsageFailure{"convert turns a document (.trv) into table text or table text into a document"};

    // The table lives only as long as its rows are read from it, and the
    // document's lines only until the table holds them: a document of long
    // names is not kept three times over while the new one is written.
    std::vector<std::string> rows;
    std::string text;
    {
        TTravTable table;
        table.FillUnselectedCell();
        FillTable(table, source);
        source.file.LineStrings = {};
        if (toDocument) {
            rows = table.GetRowStrings();
        } else if (options.clipboardForm) {
            text = table.CopyText();
        } else {
            for (const std::string &line : table.GetRowStrings())
                text.append(line).append(1, '\n');
        }
    }
    if (!toDocument) {
        WriteTextFile(options.outPath, text);
        return 0;
    }

    TBlockFileReadWrite out(options.outPath);
    out.InfoHeader = source.file.InfoHeader;
    out.DatumInfo = source.file.DatumInfo;
    out.UTMProjection = source.file.UTMProjection;
    ApplyUtmOptions(options, out.UTMProjection, out.DatumInfo);
    for (const auto &[option, text] : options.projectTexts) {
        const std::u16string value = Utf8ToUtf16(text);
        TTessarovindaInfoHeaderPackedEx &i = out.InfoHeader;
        if (option == "--project")
            SetInfoText(i, iiProjectName, value);
        else if (option == "--organization")
            SetInfoText(i, iiOrganization, value);
        else if (option == "--location")
            SetInfoText(i, iiLocation, value);
        else if (option == "--traverse")
            SetInfoText(i, iiTraverseNo, value);
        else if (option == "--date")
            SetInfoText(i, iiSurveyDate, value);
        else if (option == "--loop")
            SetInfoText(i, iiLoopNo, value);
        else if (option == "--from")
            SetInfoText(i, iiFromStation, value);
        else if (option == "--to")
            SetInfoText(i, iiToStation, value);
    }
    if (options.minusSign)
        out.InfoHeader.UseMinusSign = true;
    out.LineStrings = std::move(rows);
    if (!out.WriteTraverseFile())
        throw CannotWrite(out.SaveError);
    return 0;
}

int Convert(const std::vector<std::string> &args, std::ostream &) {
    const TComputeOptions options = ParseOptions(args, RulesOf(kConvertCommand));
    return OnInputFile(options.path, [&] { return ConvertFile(options); });
}

int PrintVersion(const std::vector<std::string> &, std::ostream &out, std::ostream &) {
    out << "Tessarovinda " << kProgramVersionText << '\n';
    return 0;
}

int PrintHelp(const std::vector<std::string> &, std::ostream &out, std::ostream &) {
    out << HelpText();
    return 0;
}

constexpr std::string_view kComputeSynopsis[] = {
    "compute TABLE [--json | --log | --lines]",
    kUtmSynopsis,
    kStandardSynopsis,
    kMethodSynopsis,
    kSigmaZoneSynopsis,
    kHeightSynopsis,
    kDatumShiftSynopsis,
};
constexpr TOption kComputeOptions[] = {
    {"--json", "", "one JSON document: every station and leg, the summary and the log", TOptionRule::Json},
    {"--log", "", "the computation log, line for line", TOptionRule::Outputs},
    {"--lines", "", "the result lines: 13 tab-separated fields per station and per leg",
     TOptionRule::Outputs},
};
constexpr const TOptionGroup *kComputeGroups[] = {&kUtmGroup, &kStandardGroup, &kAdjustmentGroup,
                                                  &kZoneGroup, &kDatumShiftGroup};
constexpr TCommand kComputeCommand{.name = "compute",
                                   .synopsis = kComputeSynopsis,
                                   .options = kComputeOptions,
                                   .groups = kComputeGroups,
                                   .run = WithoutErr<Compute>};

constexpr std::string_view kInfoSynopsis[] = {"info FILE.trv [--json]"};
constexpr TOption kInfoOptions[] = {
    {"--json", "", "the same as one JSON document", TOptionRule::Json},
};
constexpr TCommand kInfoCommand{
    .name = "info", .synopsis = kInfoSynopsis, .options = kInfoOptions, .run = WithoutErr<Info>};

constexpr std::string_view kConvertSynopsis[] = {
    "convert IN OUT [--clipboard] [--project T] [--organization T] [--location T]",
    "[--traverse T] [--date T] [--loop T] [--from T] [--to T] [--minus-sign]",
    kUtmSynopsis,
};
constexpr TOption kConvertOptions[] = {
    {"--clipboard", "", "table text as Copy puts it on the clipboard", TOptionRule::ProjectTexts},
    {"--project", "T", "the project name of the document written", TOptionRule::ProjectTexts},
    {"--organization", "T", "its organization", TOptionRule::ProjectTexts},
    {"--location", "T", "its location", TOptionRule::ProjectTexts},
    {"--traverse", "T", "its traverse number", TOptionRule::ProjectTexts},
    {"--date", "T", "its survey date", TOptionRule::ProjectTexts},
    {"--loop", "T", "its loop number", TOptionRule::ProjectTexts},
    {"--from", "T", "the station its traverse runs from", TOptionRule::ProjectTexts},
    {"--to", "T", "the station its traverse runs to", TOptionRule::ProjectTexts},
    {"--minus-sign", "", "its angles shown as 12-34'56.0\" instead of with a degree sign",
     TOptionRule::ProjectTexts},
};
constexpr const TOptionGroup *kConvertGroups[] = {&kUtmGroup};
constexpr TCommand kConvertCommand{.name = "convert",
                                   .synopsis = kConvertSynopsis,
                                   .files = 2,
                                   .options = kConvertOptions,
                                   .groups = kConvertGroups,
                                   .run = WithoutErr<Convert>};

constexpr std::string_view kVersionSynopsis[] = {"--version"};
constexpr std::string_view kHelpSynopsis[] = {"--help"};
constexpr TCommand kVersionCommand{.name = "--version", .synopsis = kVersionSynopsis, .run = PrintVersion};
constexpr TCommand kHelpCommand{.name = "--help", .alias = "-h", .synopsis = kHelpSynopsis, .run = PrintHelp};

// Every command of the command line, once, in the order of the usage text:
// main runs these without a window. Each parses its own options from args
// (args[0] is its name) by the rules of its entry; report and the DXF
// commands put messages of their own on err.
constexpr const TCommand *kCommands[] = {
    &kComputeCommand, &kInfoCommand, &kConvertCommand, &kExportCommand,  &kReportCommand,
    &kPointsCommand,  &kPlotCommand, &kDxfCommand,     &kImportCommand,
    &kNetworkCommand, // traverses and gama-local networks adjusted together
    &kVersionCommand, &kHelpCommand,
};

} // namespace

const TCommand *FindCommandLineCommand(const std::string &arg) {
    for (const TCommand *command : kCommands) {
        if (arg == command->name || (!command->alias.empty() && arg == command->alias))
            return command;
    }
    return nullptr;
}

namespace cli {

nlohmann::ordered_json ComputationJson(const TComputationResult &result, const TGeographicConverter *geographic) {
    std::ostringstream text;
    WriteJson(text, result, geographic);
    return nlohmann::ordered_json::parse(text.str());
}

void PrintResultTable(const TComputationResult &result, std::ostream &out) {
    PrintTable(result, out);
    PrintSummary(result, out);
}

} // namespace cli

std::span<const TCommand *const> CommandLineCommands() {
    return kCommands;
}

std::string UsageText() {
    return SynopsisText(kCommands) +
           "\n"
           "TABLE is the input table as text (\"-\" reads standard input): one line per table row\n"
           "from row 1, fields separated by tabs, the first field in the Station column; a file\n"
           "ending in .trv is a traverse document. convert writes a document when OUT ends in\n"
           "\".trv\", else the document's table as stored rows (--clipboard: as Copy puts it).\n";
}

std::string HelpText() {
    return UsageText() + "\n" + OptionsText(kCommands);
}

bool IsCommandLineCommand(const std::string &arg) {
    return FindCommandLineCommand(arg) != nullptr;
}

int RunCommandLine(const std::vector<std::string> &args, std::ostream &out, std::ostream &err) {
    // Messages quote outside text (paths, values) as they build it; whatever
    // still holds a control character is escaped here, on the one way out.
    IgnoreFileSizeSignal();
    try {
        if (args.empty())
            throw TUsageFailure{"no command given"};
        if (const TCommand *command = FindCommandLineCommand(args[0])) {
            // Only a program built without the window's commands lacks one.
            if (command->run == nullptr)
                throw TInputFailure{std::string(command->name) + " draws with Qt: run it as tessarovinda " +
                                    std::string(command->name) + ", which hands it to the window's program"};
            return command->run(args, out, err);
        }
        throw TUsageFailure{"unknown command " + QuoteForMessage(args[0])};
    } catch (const TUsageFailure &f) {
        err << "tessarovinda: " << QuoteControls(f.message) << "\n\n" << UsageText();
        return 2;
    } catch (const TInputFailure &f) {
        err << "tessarovinda: " << QuoteControls(f.message) << '\n';
        return 1;
    } catch (const std::exception &e) {
        err << "tessarovinda: " << QuoteControls(e.what()) << '\n';
        return 1;
    }
}

} // namespace tess
