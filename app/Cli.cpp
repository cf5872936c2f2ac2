#include "Cli.h"

#include "AngleText.h"
#include "DxfCommands.h"
#include "ResultText.h"
#include "TraverseFile.h"
#include "TraverseJob.h"
#include "UTMReduction.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

namespace tess {

namespace {

// Bad input: reported as one line, exit status 1.
struct TInputFailure {
    std::string message;
};
// Bad usage: the usage text, exit status 2.
struct TUsageFailure {
    std::string message;
};

enum class TOutput { Table, Log, Lines, Json };

struct TComputeOptions {
    std::string path;
    std::string outPath; // convert only
    bool clipboardForm = false;
    std::vector<std::pair<std::string, std::string>> projectTexts; // option, text
    bool minusSign = false;
    TOutput output = TOutput::Table;
    std::optional<double> utmScale;
    std::optional<double> utmElevation;
    std::optional<int> datumIndex;
    std::optional<double> semiMajorAxis;
    std::optional<double> invFlattening;
};

double OptionNumber(const std::string &option, const std::string &value) {
    try {
        return StrToFloatEx(value.empty() ? std::string("x") : value);
    } catch (const TConversionError &) {
        throw TUsageFailure{option + " needs a number, not \"" + value + "\""};
    }
}

const char *const kProjectOptions[] = {"--project", "--organization", "--location", "--traverse",
                                      "--date",    "--loop",         "--from",     "--to"};

bool IsProjectOption(const std::string &arg) {
    for (const char *option : kProjectOptions) {
        if (arg == option)
            return true;
    }
    return false;
}

// Options of compute, info and convert; `command` says which are allowed.
TComputeOptions ParseOptions(const std::vector<std::string> &args) {
    const std::string &command = args[0];
    const bool compute = command == "compute";
    const bool convert = command == "convert";
    TComputeOptions options;
    std::vector<std::string> paths;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string &arg = args[i];
        auto value = [&]() -> const std::string & {
            if (i + 1 >= args.size())
                throw TUsageFailure{arg + " needs a value"};
            return args[++i];
        };
        const bool utmOption = arg == "--utm-scale" || arg == "--utm-elevation" || arg == "--datum" ||
                               arg == "--a" || arg == "--invf";
        if ((arg == "--log" || arg == "--lines") && compute) {
            if (options.output != TOutput::Table)
                throw TUsageFailure{"choose one of --json, --log and --lines"};
            options.output = arg == "--log" ? TOutput::Log : TOutput::Lines;
        } else if (arg == "--json" && !convert) {
            if (options.output != TOutput::Table)
                throw TUsageFailure{"choose one of --json, --log and --lines"};
            options.output = TOutput::Json;
        } else if (utmOption && (compute || convert)) {
            if (arg == "--utm-scale") {
                options.utmScale = OptionNumber(arg, value());
            } else if (arg == "--utm-elevation") {
                options.utmElevation = OptionNumber(arg, value());
            } else if (arg == "--datum") {
                const std::string &v = value();
                if (v != "0" && v != "1" && v != "2")
                    throw TUsageFailure{"--datum is 0, 1 or 2, not \"" + v + "\""};
                options.datumIndex = v[0] - '0';
            } else if (arg == "--a") {
                options.semiMajorAxis = OptionNumber(arg, value());
            } else {
                options.invFlattening = OptionNumber(arg, value());
            }
        } else if (convert && arg == "--clipboard") {
            options.clipboardForm = true;
        } else if (convert && arg == "--minus-sign") {
            options.minusSign = true;
        } else if (convert && IsProjectOption(arg)) {
            options.projectTexts.emplace_back(arg, value());
        } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
            throw TUsageFailure{"unknown option " + arg + " for " + command};
        } else {
            paths.push_back(arg);
        }
    }
    const std::size_t wanted = convert ? 2 : 1;
    if (paths.size() != wanted)
        throw TUsageFailure{command + (convert ? " needs an input and an output file" : " needs one file")};
    options.path = paths[0];
    if (convert)
        options.outPath = paths[1];
    if (options.utmScale && options.utmElevation)
        throw TUsageFailure{"--utm-scale and --utm-elevation exclude each other"};
    const bool userDatum = options.datumIndex.value_or(0) == 2;
    if (userDatum != (options.semiMajorAxis.has_value() && options.invFlattening.has_value()) ||
        (!userDatum && (options.semiMajorAxis || options.invFlattening)))
        throw TUsageFailure{"--a and --invf go together with --datum 2, and only with it"};
    return options;
}

std::string ReadWholeFile(const std::string &path) {
    std::ifstream file;
    std::istream *in = &std::cin;
    if (path != "-") {
        file.open(path, std::ios::binary);
        if (!file)
            throw TInputFailure{"cannot read " + path + ": " + std::strerror(errno)};
        in = &file;
    }
    std::ostringstream text;
    text << in->rdbuf();
    if (in->bad())
        throw TInputFailure{"cannot read " + path + ": read error"};
    std::string s = text.str();
    if (s.compare(0, 3, "\xEF\xBB\xBF") == 0)
        s.erase(0, 3);
    return s;
}

// The datum record of entry `index` of the datum list.
TDatumInfo DatumRecord(int index, double semiMajorAxis = 0.0, double invFlattening = 0.0) {
    TDatumInfo datum{};
    datum.DatumIndex = datum.EllipsoidIndex = index;
    datum.SemiMajorAxis = index == 2 ? semiMajorAxis : DatumTable[index].SemiMajorAxis;
    datum.InvFlattening = index == 2 ? invFlattening : DatumTable[index].InvFlattening;
    return datum;
}

// The UTM options given on the command line override the document's settings.
void ApplyUtmOptions(const TComputeOptions &options, TUTMProjectionPacked &utm, TDatumInfo &datum) {
    if (options.utmScale) {
        utm.UseUTM = true;
        utm.UseMeanElevation = false;
        utm.ScaleFactor = *options.utmScale;
    }
    if (options.utmElevation) {
        utm.UseUTM = true;
        utm.UseMeanElevation = true;
        utm.MeanElevation = *options.utmElevation;
    }
    if (options.datumIndex) {
        const TDatumInfo chosen = DatumRecord(*options.datumIndex, options.semiMajorAxis.value_or(0.0),
                                              options.invFlattening.value_or(0.0));
        // The two extra texts of an older document are carried along.
        datum.DatumIndex = chosen.DatumIndex;
        datum.EllipsoidIndex = chosen.EllipsoidIndex;
        datum.SemiMajorAxis = chosen.SemiMajorAxis;
        datum.InvFlattening = chosen.InvFlattening;
    }
}

bool HasTrvExtension(const std::string &path) {
    if (path.size() < 4)
        return false;
    std::string ext = path.substr(path.size() - 4);
    for (char &c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".trv";
}

// A traverse document, or the records a table text stands for.
struct TSource {
    bool isDocument = false;
    TBlockFileReadWrite file;
    std::string text; // table text
};

TSource LoadSource(const std::string &path) {
    TSource source;
    if (!HasTrvExtension(path)) {
        source.text = ReadWholeFile(path);
        // Table text has no records of its own: the first datum of the list.
        source.file.DatumInfo = DatumRecord(0);
        return source;
    }
    source.isDocument = true;
    if (!source.file.ReadTraverseFile(path)) {
        const TFileError &e = source.file.ReadError;
        if (e.Kind == TFileErrorKind::Format)
            throw TInputFailure{path + " is not format of Tessarovinda. (" + e.Reason +
                                (e.Offset >= 0 ? " at byte " + std::to_string(e.Offset) : std::string()) + ")"};
        throw TInputFailure{e.Message()};
    }
    return source;
}

// Fills the table from the source as opening or pasting would.
void FillTable(TTravTable &table, const TSource &source) {
    if (source.isDocument) {
        table.ClearContents();
        table.AssignLineStrings(source.file.LineStrings);
    } else {
        table.PasteText(source.text);
    }
}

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

std::string Angle(const std::string &field, TSeparatorType separator) {
    return field.empty() ? field : Utf16ToUtf8(DegreeToDMSText(separator, StrToFloatEx(field)));
}

std::string Number(const std::string &field, int decimals) {
    return field.empty() ? field : FormatFixed(StrToFloatEx(field), decimals);
}

void PrintTable(const TTraverseJob &job, std::ostream &out) {
    const bool utm = job.Engine.UTMProjection.UseUTM;
    const TSeparatorType separator =
        job.Engine.InfoHeader.UseMinusSign ? TSeparatorType::stMinus : TSeparatorType::stDegree;
    struct Column {
        const char *caption;
        int field;
        int decimals; // -1: angle text
        std::size_t width;
    };
    std::vector<Column> columns = {
        {"Station", 0, 0, 10},       {"Angle", 1, -1, 15},         {"Corr.(\")", 2, 2, 9},
        {"Adj. angle", 3, -1, 15},   {"Azimuth", 4, -1, 15},       {"Distance", 5, 3, 11},
        {"Grid dist.", 6, 4, 12},    {"Latitude", 7, 4, 12},       {"Departure", 8, 4, 12},
        {"Corr. lat.", 9, 4, 10},    {"Corr. dep.", 10, 4, 10},    {"Northing", 11, 4, 15},
        {"Easting", 12, 4, 15},
    };
    if (!utm)
        columns.erase(columns.begin() + 6);
    std::string header;
    for (const Column &c : columns)
        header += (header.empty() ? "" : " ") + Pad(c.caption, c.width, c.field != 0);
    out << header << '\n' << std::string(Width(header), '-') << '\n';
    for (const std::string &line : job.Engine.CalcStrings) {
        const std::vector<std::string> fields = SplitResultLine(line);
        std::string row;
        for (const Column &c : columns) {
            const std::string text = c.field == 0     ? fields[0]
                                     : c.decimals < 0 ? Angle(fields[c.field], separator)
                                                      : Number(fields[c.field], c.decimals);
            row += (row.empty() ? "" : " ") + Pad(text, c.width, c.field != 0);
        }
        const std::size_t end = row.find_last_not_of(' ');
        out << (end == std::string::npos ? std::string() : row.substr(0, end + 1)) << '\n';
    }
}

void PrintSummary(const TSummaryResult &summary, std::ostream &out) {
    const TSummaryTexts t = BuildSummaryTexts(summary);
    out << "\nSummary\n";
    for (const std::string &line : t.ErrorAngleLines)
        out << "  " << line << '\n';
    for (const std::string &line : t.CorrAngleLines)
        out << "  " << line << '\n';
    const std::pair<const char *, const std::string *> rows[] = {
        {"Mean Latitude : ", &t.MeanLatitude},          {"Mean Elevation : ", &t.MeanElevation},
        {"Sum of Observed distance : ", &t.SumObsDist}, {"Sum of Grid Distance : ", &t.SumGridDist},
        {"Error in Northing : ", &t.ErrorNorthing},     {"Error in Easting : ", &t.ErrorEasting},
        {"Misclosure : ", &t.Misclosure},               {"Closing Ratio : ", &t.ClosingRatio},
    };
    for (const auto &[caption, value] : rows)
        out << "  " << Pad(caption, 28, false) << *value << '\n';
}

nlohmann::ordered_json Json(const TTraverseJob &job) {
    const TComputation &e = job.Engine;
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (int i = 0; i < e.CalcList->Count(); ++i) {
        if (const TCalcStation *s = e.CalcList->StationAt(i)) {
            items.push_back({{"kind", "station"},
                             {"Name", s->Name},
                             {"HozAngle", s->HozAngle},
                             {"CorrAngle", s->CorrAngle},
                             {"AdjHozAngle", s->AdjHozAngle},
                             {"HasHozAngle", s->HasHozAngle},
                             {"HasFixedCoor", s->HasFixedCoor},
                             {"IsEndControl", s->IsEndControl},
                             {"HasCoor", s->HasCoor},
                             {"Northing", s->Northing},
                             {"Easting", s->Easting}});
        } else if (const TCalcLink *l = e.CalcList->LinkAt(i)) {
            items.push_back({{"kind", "link"},
                             {"FromStation", l->FromStation},
                             {"ToStation", l->ToStation},
                             {"HozDist", l->HozDist},
                             {"HasFixedAzimuth", l->HasFixedAzimuth},
                             {"FixedAzimuth", l->FixedAzimuth},
                             {"AdjAzimuth", l->AdjAzimuth},
                             {"GridDist", l->GridDist},
                             {"ReducedDist", l->ReducedDist},
                             {"IsGridDist", l->IsGridDist},
                             {"IsTraverseLeg", l->IsTraverseLeg},
                             {"ShowLatDep", l->ShowLatDep},
                             {"Latitude", l->Latitude},
                             {"Departure", l->Departure},
                             {"CorrLatitude", l->CorrLatitude},
                             {"CorrDeparture", l->CorrDeparture}});
        }
    }
    const TSummaryResult &s = e.SummaryResult;
    const nlohmann::ordered_json summary = {
        {"ItemCount", s.ItemCount},         {"MeanLatitude", s.MeanLatitude},
        {"MeanElevation", s.MeanElevation}, {"ErrorAngles", s.ErrorAngles},
        {"CorrAngles", s.CorrAngles},       {"SumObsDist", s.SumObsDist},
        {"SumGridDist", s.SumGridDist},     {"ErrorNorthing", s.ErrorNorthing},
        {"ErrorEasting", s.ErrorEasting},   {"Misclosure", s.Misclosure},
        {"ClosingRatio", s.ClosingRatio},   {"UseMeanElevation", s.UseMeanElevation},
        {"IsUTM", s.IsUTM},
    };
    return {{"Success", e.Success},
            {"IsOpenTraverse", e.IsOpenTraverse},
            {"items", items},
            {"summary", summary},
            {"log", job.Log}};
}

// The computed traverse of compute's input and options.
std::unique_ptr<TTraverseJob> ComputedJob(const TComputeOptions &options) {
    TSource source = LoadSource(options.path);
    ApplyUtmOptions(options, source.file.UTMProjection, source.file.DatumInfo);

    auto job = std::make_unique<TTraverseJob>();
    FillTable(job->Table, source);
    bool success = false;
    try {
        success = job->Compute(source.file.UTMProjection, source.file.DatumInfo, options.path,
                               source.file.InfoHeader);
    } catch (const TTableInputError &e) {
        throw TInputFailure{options.path + ": " + e.what()};
    }
    if (!success)
        throw TInputFailure{options.path + ": " + RefusalReason(*job)};
    return job;
}

int Compute(const std::vector<std::string> &args, std::ostream &out) {
    const TComputeOptions options = ParseOptions(args);
    const std::unique_ptr<TTraverseJob> job = ComputedJob(options);

    switch (options.output) {
    case TOutput::Lines:
        for (const std::string &line : job->Engine.CalcStrings)
            out << line << '\n';
        break;
    case TOutput::Log:
        for (const std::string &line : job->Log)
            out << line << '\n';
        break;
    case TOutput::Json:
        out << Json(*job).dump(2) << '\n';
        break;
    case TOutput::Table:
        out << "Traverse " << options.path << (job->Engine.IsOpenTraverse ? " (open traverse)" : "") << "\n\n";
        PrintTable(*job, out);
        PrintSummary(job->Engine.SummaryResult, out);
        break;
    }
    return 0;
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

int Info(const std::vector<std::string> &args, std::ostream &out) {
    const TComputeOptions options = ParseOptions(args);
    if (!HasTrvExtension(options.path))
        throw TUsageFailure{"info reads a traverse document (.trv)"};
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
    out << "File " << options.path << "\n\nApplication header\n";
    for (int i = 0; i < TTessarovindaAppHeaderPacked::FieldCount; ++i)
        out << "  " << Pad(TTessarovindaAppHeaderPacked::FieldNames[i], 16, false) << header.Field(i).Str() << '\n';
    out << "  " << Pad("File version", 16, false) << FormatFixed(f.FileVersion, 2)
        << (f.OlderLayout ? " (older layout)" : "") << "\n\nProject information\n";
    for (const auto &[name, text] : ProjectTexts(f.InfoHeader))
        out << "  " << Pad(name, 16, false) << text << '\n';
    out << "  " << Pad("UseMinusSign", 16, false) << (f.InfoHeader.UseMinusSign ? "yes" : "no") << "\n\nDatum\n";
    const int index = f.DatumInfo.DatumIndex;
    out << "  " << Pad("DatumIndex", 16, false) << index
        << (index >= 0 && index <= 2 ? std::string(" (") + DatumTable[index].DatumName + ")" : std::string()) << '\n'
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

void WriteTextFile(const std::string &path, const std::string &text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file || !(file << text) || !file.flush())
        throw TInputFailure{"cannot write " + path + ": " + std::strerror(errno)};
}

int Convert(const std::vector<std::string> &args) {
    const TComputeOptions options = ParseOptions(args);
    const bool toDocument = HasTrvExtension(options.outPath);
    TSource source = LoadSource(options.path);
    if (!toDocument && !source.isDocument)
        throw TUsageFailure{"convert turns a document (.trv) into table text or table text into a document"};

    TTravTable table;
    table.FillUnselectedCell();
    FillTable(table, source);

    if (!toDocument) {
        std::string text;
        if (options.clipboardForm) {
            text = table.CopyText();
        } else {
            for (const std::string &line : table.GetRowStrings())
                text += line + '\n';
        }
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
        if (option == "--project") SetInfoText(i, iiProjectName, value);
        else if (option == "--organization") SetInfoText(i, iiOrganization, value);
        else if (option == "--location") SetInfoText(i, iiLocation, value);
        else if (option == "--traverse") SetInfoText(i, iiTraverseNo, value);
        else if (option == "--date") SetInfoText(i, iiSurveyDate, value);
        else if (option == "--loop") SetInfoText(i, iiLoopNo, value);
        else if (option == "--from") SetInfoText(i, iiFromStation, value);
        else if (option == "--to") SetInfoText(i, iiToStation, value);
    }
    if (options.minusSign)
        out.InfoHeader.UseMinusSign = true;
    out.AssignLineStrings(table.GetRowStrings());
    if (!out.WriteTraverseFile())
        throw TInputFailure{"cannot save " + out.SaveError.Message()};
    return 0;
}

} // namespace

std::string UsageText() {
    return "Usage:\n"
           "  tessarovinda compute TABLE [--json | --log | --lines]\n"
           "                       [--utm-scale F | --utm-elevation H] [--datum 0|1|2 [--a A --invf F]]\n"
           "  tessarovinda info FILE.trv [--json]\n"
           "  tessarovinda convert IN OUT [--clipboard] [--project T] [--organization T] [--location T]\n"
           "                       [--traverse T] [--date T] [--loop T] [--from T] [--to T] [--minus-sign]\n"
           "                       [--utm-scale F | --utm-elevation H] [--datum 0|1|2 [--a A --invf F]]\n"
           + DxfUsageText() +
           "  tessarovinda --version\n"
           "\n"
           "TABLE is the input table as text (\"-\" reads standard input): one line per table row\n"
           "from row 1, fields separated by tabs, the first field in the Station column; a file\n"
           "ending in .trv is a traverse document. convert writes a document when OUT ends in\n"
           "\".trv\", else the document's table as stored rows (--clipboard: as Copy puts it).\n";
}

int RunCommandLine(const std::vector<std::string> &args, std::ostream &out, std::ostream &err) {
    try {
        if (args.empty())
            throw TUsageFailure{"no command given"};
        if (args[0] == "--version") {
            out << "Tessarovinda 2.75\n";
            return 0;
        }
        if (args[0] == "--help" || args[0] == "-h") {
            out << UsageText();
            return 0;
        }
        if (args[0] == "compute")
            return Compute(args, out);
        if (args[0] == "info")
            return Info(args, out);
        if (args[0] == "convert")
            return Convert(args);
        if (args[0] == "plot")
            return RunPlotDxfCommand(
                args, [](const std::vector<std::string> &a) { return ComputedJob(ParseOptions(a)); }, out, err);
        if (args[0] == "dxf")
            return RunDxfCommand(args, out, err);
        throw TUsageFailure{"unknown command \"" + args[0] + "\""};
    } catch (const TUsageFailure &f) {
        err << "tessarovinda: " << f.message << "\n\n" << UsageText();
        return 2;
    } catch (const TInputFailure &f) {
        err << "tessarovinda: " << f.message << '\n';
        return 1;
    } catch (const std::exception &e) {
        err << "tessarovinda: " << e.what() << '\n';
        return 1;
    }
}

} // namespace tess
