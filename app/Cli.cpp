#include "Cli.h"

#include "AngleText.h"
#include "ResultText.h"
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

TComputeOptions ParseComputeOptions(const std::vector<std::string> &args) {
    TComputeOptions options;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string &arg = args[i];
        auto value = [&]() -> const std::string & {
            if (i + 1 >= args.size())
                throw TUsageFailure{arg + " needs a value"};
            return args[++i];
        };
        if (arg == "--json" || arg == "--log" || arg == "--lines") {
            if (options.output != TOutput::Table)
                throw TUsageFailure{"choose one of --json, --log and --lines"};
            options.output = arg == "--json" ? TOutput::Json : arg == "--log" ? TOutput::Log : TOutput::Lines;
        } else if (arg == "--utm-scale") {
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
        } else if (arg == "--invf") {
            options.invFlattening = OptionNumber(arg, value());
        } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
            throw TUsageFailure{"unknown option " + arg};
        } else if (options.path.empty()) {
            options.path = arg;
        } else {
            throw TUsageFailure{"more than one input file"};
        }
    }
    if (options.path.empty())
        throw TUsageFailure{"compute needs a table file"};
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
    if (options.datumIndex || !datum.SemiMajorAxis) {
        const int index = options.datumIndex.value_or(0);
        datum.DatumIndex = datum.EllipsoidIndex = index;
        datum.SemiMajorAxis = index == 2 ? *options.semiMajorAxis : DatumTable[index].SemiMajorAxis;
        datum.InvFlattening = index == 2 ? *options.invFlattening : DatumTable[index].InvFlattening;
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

std::string Angle(const std::string &field) {
    return field.empty() ? field : Utf16ToUtf8(DegreeToDMSText(TSeparatorType::stDegree, StrToFloatEx(field)));
}

std::string Number(const std::string &field, int decimals) {
    return field.empty() ? field : FormatFixed(StrToFloatEx(field), decimals);
}

void PrintTable(const TTraverseJob &job, std::ostream &out) {
    const bool utm = job.Engine.UTMProjection.UseUTM;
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
            std::string text = c.field == 0        ? fields[0]
                               : c.decimals < 0    ? Angle(fields[c.field])
                               : c.field == 2      ? Number(fields[2], c.decimals)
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

nlohmann::json Json(const TTraverseJob &job) {
    const TComputation &e = job.Engine;
    nlohmann::json items = nlohmann::json::array();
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
    const nlohmann::json summary = {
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

int Compute(const std::vector<std::string> &args, std::ostream &out) {
    const TComputeOptions options = ParseComputeOptions(args);
    const std::string text = ReadWholeFile(options.path);

    TUTMProjectionPacked utm{};
    TDatumInfo datum{};
    ApplyUtmOptions(options, utm, datum);

    auto job = std::make_unique<TTraverseJob>();
    job->Table.PasteText(text);
    bool success = false;
    try {
        success = job->Compute(utm, datum, options.path);
    } catch (const TTableInputError &e) {
        throw TInputFailure{options.path + ": " + e.what()};
    }
    if (!success)
        throw TInputFailure{options.path + ": " + RefusalReason(*job)};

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

} // namespace

std::string UsageText() {
    return "Usage:\n"
           "  tessarovinda compute TABLE [--json | --log | --lines]\n"
           "                       [--utm-scale F | --utm-elevation H] [--datum 0|1|2 [--a A --invf F]]\n"
           "  tessarovinda --version\n"
           "\n"
           "TABLE is the input table as text (\"-\" reads standard input): one line per table row\n"
           "from row 1, fields separated by tabs, the first field in the Station column.\n";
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
