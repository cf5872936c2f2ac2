#include "CliSupport.h"

#include "AngleText.h"
#include "TableComputation.h"
#include "UTMReduction.h"

#include "SafeSave.h"

#include <algorithm>
#include <unistd.h>

namespace tess::cli {

namespace {

double OptionNumber(const std::string &option, const std::string &value) {
    try {
        return StrToFloatEx(value.empty() ? std::string("x") : value);
    } catch (const TConversionError &) {
        throw TUsageFailure{option + " needs a number, not " + QuoteForMessage(value)};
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

} // namespace

TComputeOptions ParseOptions(const std::vector<std::string> &args, const TOptionRules &rules) {
    const std::string &command = args[0];
    TComputeOptions options;
    std::vector<std::string> paths;
    auto contains = [](const std::vector<std::string> &list, const std::string &arg) {
        return std::find(list.begin(), list.end(), arg) != list.end();
    };
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string &arg = args[i];
        auto value = [&]() -> const std::string & {
            if (i + 1 >= args.size())
                throw TUsageFailure{arg + " needs a value"};
            return args[++i];
        };
        const bool utmOption = arg == "--utm-scale" || arg == "--utm-elevation" || arg == "--datum" ||
                               arg == "--a" || arg == "--invf";
        if ((arg == "--log" || arg == "--lines") && rules.outputs) {
            if (options.output != TOutput::Table)
                throw TUsageFailure{"choose one of --json, --log and --lines"};
            options.output = arg == "--log" ? TOutput::Log : TOutput::Lines;
        } else if (arg == "--json" && rules.json) {
            if (options.output != TOutput::Table)
                throw TUsageFailure{"choose one of --json, --log and --lines"};
            options.output = TOutput::Json;
        } else if (utmOption && rules.utm) {
            if (arg == "--utm-scale") {
                options.utmScale = OptionNumber(arg, value());
            } else if (arg == "--utm-elevation") {
                options.utmElevation = OptionNumber(arg, value());
            } else if (arg == "--datum") {
                const std::string &v = value();
                if (v != "0" && v != "1" && v != "2")
                    throw TUsageFailure{"--datum is 0, 1 or 2, not " + QuoteForMessage(v)};
                options.datumIndex = v[0] - '0';
            } else if (arg == "--a") {
                options.semiMajorAxis = OptionNumber(arg, value());
            } else {
                options.invFlattening = OptionNumber(arg, value());
            }
        } else if (rules.projectTexts && arg == "--clipboard") {
            options.clipboardForm = true;
        } else if (rules.projectTexts && arg == "--minus-sign") {
            options.minusSign = true;
        } else if (rules.projectTexts && IsProjectOption(arg)) {
            options.projectTexts.emplace_back(arg, value());
        } else if (contains(rules.valueOptions, arg)) {
            if (options.values.count(arg))
                throw TUsageFailure{arg + " is given twice"};
            options.values[arg] = value();
        } else if (contains(rules.flagOptions, arg)) {
            options.flags.insert(arg);
        } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
            throw TUsageFailure{"unknown option " + QuoteForMessage(arg) + " for " + command};
        } else {
            paths.push_back(arg);
        }
    }
    if (paths.size() != rules.paths)
        throw TUsageFailure{command +
                            (rules.paths == 2 ? " needs an input and an output file" : " needs one file")};
    options.path = paths[0];
    if (rules.paths == 2)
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
    std::vector<uint8_t> bytes;
    TFileError error;
    const bool ok =
        path == "-" ? LoadWholeDescriptor(STDIN_FILENO, "standard input", kMaxTableTextBytes, bytes, error)
                    : LoadWholeFile(path, kMaxTableTextBytes, bytes, error);
    if (!ok) {
        if (error.Kind == TFileErrorKind::TooLarge)
            throw TInputFailure{error.Path + ": too large: more than " + std::to_string(kMaxTableTextBytes) +
                                " bytes, the most a table text may hold"};
        throw TInputFailure{error.Message()};
    }
    std::string s(bytes.begin(), bytes.end());
    if (s.compare(0, 3, "\xEF\xBB\xBF") == 0)
        s.erase(0, 3);
    return s;
}

// The datum record of entry `index` of the datum list.
TDatumInfo DatumRecord(int index, double semiMajorAxis, double invFlattening) {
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

TSource LoadSource(const std::string &path) {
    TSource source;
    if (!HasTrvExtension(path)) {
        source.text = ReadWholeFile(path);
        if (const std::string fault = TableTextFault(source.text); !fault.empty())
            throw TInputFailure{(path == "-" ? std::string("standard input") : path) + ": " + fault};
        // Table text has no records of its own: the first datum of the list.
        source.file.DatumInfo = DatumRecord(0);
        return source;
    }
    source.isDocument = true;
    if (!source.file.ReadTraverseFile(path)) {
        const TFileError &e = source.file.ReadError;
        if (e.Kind == TFileErrorKind::Format)
            throw TInputFailure{path + " is not format of Tessarovinda. (" + e.Reason +
                                (e.Offset >= 0 ? " at byte " + std::to_string(e.Offset) : std::string()) +
                                ")"};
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

TComputationSnapshot ComputeInput(const TComputeOptions &options) {
    TSource source = LoadSource(options.path);
    ApplyUtmOptions(options, source.file.UTMProjection, source.file.DatumInfo);
    TTravTable table;
    table.FillUnselectedCell();
    FillTable(table, source);
    TComputationSettings settings;
    settings.FileName = options.path;
    settings.InfoHeader = source.file.InfoHeader;
    settings.DatumInfo = source.file.DatumInfo;
    settings.UTMProjection = source.file.UTMProjection;
    TComputationSnapshot result;
    try {
        result = ComputeTable(table, settings);
    } catch (const TTableInputError &e) {
        throw TInputFailure{options.path + ": " + e.what()};
    }
    if (!result->Success)
        throw TInputFailure{options.path + ": " + RefusalReason(*result)};
    return result;
}

} // namespace tess::cli
