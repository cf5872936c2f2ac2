// What the command-line commands share: their failures, their options, the
// reading of a traverse (table text or document) and its computation. Each
// command lives in a file of its own and registers in Cli.cpp.
#pragma once

#include "core/ComputationResult.h"
#include "core/GeographicCoordinates.h"
#include "files/FileError.h"
#include "files/TraverseFile.h"
#include "grid/model/TravTable.h"

#include <nlohmann/json_fwd.hpp>

#include <iosfwd>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tess::cli {

// Bad input: reported as one line, exit status 1.
struct TInputFailure {
    std::string message;
};
// Bad usage: the usage text, exit status 2.
struct TUsageFailure {
    std::string message;
};
// A file that could not be written, as every command reports it: the error
// line "tessarovinda: cannot write <path>: <reason>", exit status 1.
inline TInputFailure CannotWrite(const TFileError &error) {
    return {"cannot write " + error.Message()};
}

enum class TOutput { Table, Log, Lines, Json };

// Which options a command takes besides its files.
struct TOptionRules {
    std::size_t paths = 1;                 // 1: IN; 2: IN OUT
    bool outputs = false;                  // --log, --lines
    bool json = false;                     // --json
    bool utm = false;                      // --utm-scale, --utm-elevation H|auto, --datum, --a, --invf
    bool projectTexts = false;             // --project ... --to, --minus-sign, --clipboard
    bool standard = false;                 // --standard NAME | K,RATIO
    bool adjustment = false;               // --method, --sigma-angle, --sigma-distance, --sigma-height,
                                           // --height-standard
    bool zone = false;                     // --zone 47 | 47N | 47S
    bool datumShift = false;               // --datum-shift
    std::vector<std::string> valueOptions; // the command's own options with a value
    std::vector<std::string> flagOptions;  // the command's own options without one
};

struct TComputeOptions {
    std::string path;
    std::string outPath; // second file, when the command takes two
    bool clipboardForm = false;
    std::vector<std::pair<std::string, std::string>> projectTexts; // option, text
    bool minusSign = false;
    TOutput output = TOutput::Table;
    std::optional<double> utmScale;
    std::optional<double> utmElevation;
    bool utmStationElevations = false; // --utm-elevation auto: each leg from its stations' elevations
    std::optional<int> datumIndex;
    std::optional<double> semiMajorAxis;
    std::optional<double> invFlattening;
    std::optional<TClosureStandard> standard;
    TAdjustmentSettings adjustment;            // --method, --sigma-angle S, --sigma-distance MM,PPM
    THeightSettings heights;                   // --sigma-height MM,PPM, --height-standard K
    std::optional<TUtmZone> zone;              // --zone: the UTM zone the coordinates lie in
    TDatumShift datumShift;                    // --datum-shift: the default unless given
    std::map<std::string, std::string> values; // the command's own options with their values
    std::set<std::string> flags;               // the command's own flags that were given
};

// args[0] is the command's name. Throws TUsageFailure, also for an empty
// file name or an empty value of the command's own options, and TInputFailure
// for a --utm-scale or --utm-elevation outside the limits of UTMReduction.h
// (--utm-elevation auto takes each leg's elevation from its stations).
TComputeOptions ParseOptions(const std::vector<std::string> &args, const TOptionRules &rules);

// The number an option's value holds; a usage error naming the option when
// it holds none or one out of range.
double OptionNumber(const std::string &option, const std::string &value);
// MM,PPM of a --sigma-distance or --sigma-height: the two numbers.
void ParseMmPpm(const std::string &option, const std::string &value, double &mm, double &ppm);

// text with every control character, C1 control and byte that is not UTF-8
// escaped (\n, \t, \xNN, ...), so that outside text on an error line (a
// path, a value) cannot move the cursor or run terminal commands; each
// occurrence of keep (a line break the caller meant) stays as it is.
std::string QuoteControls(const std::string &text, const std::string &keep = {});

// The datum record of entry index of the datum list; the axis and inverse
// flattening are used for the user-defined entry 2.
TDatumInfo DatumRecord(int index, double semiMajorAxis = 0.0, double invFlattening = 0.0);
// The UTM options given on the command line override the document's settings.
void ApplyUtmOptions(const TComputeOptions &options, TUTMProjectionPacked &utm, TDatumInfo &datum);
bool HasTrvExtension(const std::string &path);

// A traverse document, or the records a table text stands for.
struct TSource {
    bool isDocument = false;
    TBlockFileReadWrite file;
    std::string text; // table text
};

// Reads path with the kind the registry chooses for its name
// (files/InputKinds.h): a name ending in .trv is a document, any other
// (standard input "-" too) table text. Table text is one line a row from
// row 1; a blank line keeps its row empty. Throws TInputFailure (also for a
// folder and for a table that does not fit the input table).
TSource LoadSource(const std::string &path);
// Fills the table from the source as opening or pasting would.
void FillTable(TTravTable &table, const TSource &source);

// Reads options.path, applies the UTM options and computes the traverse as
// the window would. Throws TInputFailure when it cannot be read or computed,
// and for table text with lines after a blank Station cell (they would be
// lost).
TComputationSnapshot ComputeInput(const TComputeOptions &options);
// As ComputeInput, but a refused computation is returned with its log;
// throws TInputFailure only when the input cannot be read.
TComputationSnapshot ComputeSnapshot(const TComputeOptions &options);
// The document --json prints for a computed traverse; geographic, when set,
// gives every station its latitude and longitude.
nlohmann::ordered_json ComputationJson(const TComputationResult &result, const TGeographicConverter *geographic);
// What the table output prints below its title: the table of result and
// its summary.
void PrintResultTable(const TComputationResult &result, std::ostream &out);
// The area, closure standard and blunder fields of the --json summary.
void AddClosureJson(nlohmann::ordered_json &summary, const TComputationResult &result);

// Throws TUsageFailure when the --datum-shift given does not fit the datum
// of the computation (WGS 1984 takes none, a user-defined ellipsoid no EPSG
// code).
void CheckDatumShift(const TComputeOptions &options, const TDatumInfo &datum);

// The one line that reports a refused computation.
std::string RefusalText(const TComputeOptions &options, const TComputationResult &result);

} // namespace tess::cli
