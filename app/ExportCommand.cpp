#include "ExportCommand.h"

#include "AngleText.h"
#include "Cli.h"
#include "ComputationSheet.h"
#include "SheetWriters.h"
#include "TraverseFile.h"
#include "TraverseJob.h"
#include "UTMReduction.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

namespace tess {

namespace {

struct TExportUsageError {
    std::string message;
};
struct TExportInputError {
    std::string message;
};

struct TExportOptions {
    std::string inPath;
    std::string outPath;
    std::optional<sheetio::SpreadsheetFormat> format;
    std::optional<double> utmScale;
    std::optional<double> utmElevation;
    std::optional<int> datumIndex;
    std::optional<double> semiMajorAxis;
    std::optional<double> invFlattening;
};

double NumberOption(const std::string &option, const std::string &value) {
    try {
        return StrToFloatEx(value.empty() ? std::string("x") : value);
    } catch (const TConversionError &) {
        throw TExportUsageError{option + " needs a number, not \"" + value + "\""};
    }
}

TExportOptions ParseExportOptions(const std::vector<std::string> &args) {
    TExportOptions options;
    std::vector<std::string> paths;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string &arg = args[i];
        auto value = [&]() -> const std::string & {
            if (i + 1 >= args.size())
                throw TExportUsageError{arg + " needs a value"};
            return args[++i];
        };
        if (arg == "--format") {
            const std::string &name = value();
            options.format = sheetio::FormatFromName(name);
            if (!options.format)
                throw TExportUsageError{
                    "--format is one of xlsx, xls, xls5, xls2, ods, csv and wiki, not \"" + name + "\""};
        } else if (arg == "--utm-scale") {
            options.utmScale = NumberOption(arg, value());
        } else if (arg == "--utm-elevation") {
            options.utmElevation = NumberOption(arg, value());
        } else if (arg == "--datum") {
            const std::string &v = value();
            if (v != "0" && v != "1" && v != "2")
                throw TExportUsageError{"--datum is 0, 1 or 2, not \"" + v + "\""};
            options.datumIndex = v[0] - '0';
        } else if (arg == "--a") {
            options.semiMajorAxis = NumberOption(arg, value());
        } else if (arg == "--invf") {
            options.invFlattening = NumberOption(arg, value());
        } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
            throw TExportUsageError{"unknown option " + arg + " for export"};
        } else {
            paths.push_back(arg);
        }
    }
    if (paths.size() != 2)
        throw TExportUsageError{"export needs an input and an output file"};
    options.inPath = paths[0];
    options.outPath = paths[1];
    if (!options.format) {
        options.format = sheetio::FormatFromFileName(options.outPath);
        if (!options.format)
            throw TExportUsageError{"the format of " + options.outPath +
                                    " is not known by its extension: give --format"};
    }
    if (options.utmScale && options.utmElevation)
        throw TExportUsageError{"--utm-scale and --utm-elevation exclude each other"};
    const bool userDatum = options.datumIndex.value_or(0) == 2;
    if (userDatum != (options.semiMajorAxis.has_value() && options.invFlattening.has_value()) ||
        (!userDatum && (options.semiMajorAxis || options.invFlattening)))
        throw TExportUsageError{"--a and --invf go together with --datum 2, and only with it"};
    return options;
}

bool IsDocument(const std::string &path) {
    if (path.size() < 4)
        return false;
    std::string ext = path.substr(path.size() - 4);
    for (char &c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".trv";
}

std::string ReadTableText(const std::string &path) {
    std::ifstream file;
    std::istream *in = &std::cin;
    if (path != "-") {
        file.open(path, std::ios::binary);
        if (!file)
            throw TExportInputError{"cannot read " + path + ": " + std::strerror(errno)};
        in = &file;
    }
    std::ostringstream text;
    text << in->rdbuf();
    if (in->bad())
        throw TExportInputError{"cannot read " + path + ": read error"};
    std::string s = text.str();
    if (s.compare(0, 3, "\xEF\xBB\xBF") == 0)
        s.erase(0, 3);
    return s;
}

// The document's records, or for table text those of an empty document with
// the first datum of the list.
void LoadInput(const std::string &path, TBlockFileReadWrite &records, TTraverseJob &job) {
    if (!IsDocument(path)) {
        const std::string text = ReadTableText(path);
        records.DatumInfo.DatumIndex = records.DatumInfo.EllipsoidIndex = 0;
        records.DatumInfo.SemiMajorAxis = DatumTable[0].SemiMajorAxis;
        records.DatumInfo.InvFlattening = DatumTable[0].InvFlattening;
        job.Table.PasteText(text);
        return;
    }
    if (!records.ReadTraverseFile(path)) {
        const TFileError &e = records.ReadError;
        if (e.Kind == TFileErrorKind::Format)
            throw TExportInputError{path + " is not format of Tessarovinda. (" + e.Reason +
                                    (e.Offset >= 0 ? " at byte " + std::to_string(e.Offset) : std::string()) +
                                    ")"};
        throw TExportInputError{e.Message()};
    }
    job.Table.ClearContents();
    job.Table.AssignLineStrings(records.LineStrings);
}

void ApplyOptions(const TExportOptions &options, TUTMProjectionPacked &utm, TDatumInfo &datum) {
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
        const int index = *options.datumIndex;
        datum.DatumIndex = datum.EllipsoidIndex = index;
        datum.SemiMajorAxis = index == 2 ? *options.semiMajorAxis : DatumTable[index].SemiMajorAxis;
        datum.InvFlattening = index == 2 ? *options.invFlattening : DatumTable[index].InvFlattening;
    }
}

int Export(const std::vector<std::string> &args) {
    const TExportOptions options = ParseExportOptions(args);
    TBlockFileReadWrite records;
    auto job = std::make_unique<TTraverseJob>();
    LoadInput(options.inPath, records, *job);
    ApplyOptions(options, records.UTMProjection, records.DatumInfo);
    bool success = false;
    try {
        success = job->Compute(records.UTMProjection, records.DatumInfo, options.inPath, records.InfoHeader);
    } catch (const TTableInputError &e) {
        throw TExportInputError{options.inPath + ": " + e.what()};
    }
    if (!success)
        throw TExportInputError{options.inPath + ": " + RefusalReason(*job)};

    // The computation table as the window fills it after a computation.
    sheet::Worksheet workbook;
    TComputationSheet table(workbook);
    table.ClearContents();
    workbook.beginUpdate();
    table.SetUTMProjection(job->Engine.UTMProjection);
    table.SetInfoHeader(job->Engine.InfoHeader);
    table.SetSummaryResult(job->Engine.SummaryResult);
    table.SetRowStrings(job->Engine.CalcStrings);
    table.FillAndFormatHeaders();
    workbook.endUpdate();

    const sheetio::WriteResult written = sheetio::WriteWorkbook(workbook, *options.format, options.outPath);
    if (!written)
        throw TExportInputError{"cannot write " + written.error};
    return 0;
}

} // namespace

std::string ExportUsageText() {
    return "  tessarovinda export IN OUT [--format xlsx|xls|xls5|xls2|ods|csv|wiki]\n"
           "                       [--utm-scale F | --utm-elevation H] [--datum 0|1|2 [--a A --invf F]]\n";
}

int RunExportCommand(const std::vector<std::string> &args, std::ostream &, std::ostream &err) {
    try {
        return Export(args);
    } catch (const TExportUsageError &f) {
        err << "tessarovinda: " << f.message << "\n\n" << UsageText();
        return 2;
    } catch (const TExportInputError &f) {
        err << "tessarovinda: " << f.message << '\n';
        return 1;
    } catch (const std::exception &e) {
        err << "tessarovinda: " << e.what() << '\n';
        return 1;
    }
}

} // namespace tess
