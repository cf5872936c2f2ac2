/*
 * Turns the words of a command line into checked options, and the input they name into a computed
 * traverse. ParseOptions reads the arguments once under the rules of one command and fills a
 * TComputeOptions. ComputeSnapshot then loads the source, lays the UTM options over its records,
 * fills a table and computes it; ComputeInput also insists that the computation succeeded. State
 * travels in arguments and return values, and failures leave as exceptions: TUsageFailure for a
 * command line that is wrongly put together, TInputFailure for input that cannot be used.
 */
#include "app/CliSupport.h"

#include "core/AngleText.h"
#include "core/UTMReduction.h"
#include "files/InputKinds.h"
#include "grid/model/TableComputation.h"
#include "grid/model/TableText.h"
#include "grid/model/TableTextInput.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tess::cli {

// The registry reads table text up to the input table's own limit.
static_assert(kMaxTableTextFileBytes == kMaxTableTextBytes);

// An empty value is passed on as "x", so the converter meets it as a text that is no number; the
// message still quotes the value as it was given.
double OptionNumber(const std::string &option, const std::string &value) {
    try {
        return StrToFloatEx(value.empty() ? std::string("x") : value);
    } catch (const TConversionError &e) {
        // A number the converter cannot hold gets a message of its own, apart from a text that is
        // no number; both count as bad usage.
        if (e.OutOfRange())
            throw TUsageFailure{option + " is out of range: " + QuoteForMessage(value)};
        throw TUsageFailure{option + " needs a number, not " + QuoteForMessage(value)};
    }
}

// MM,PPM of a --sigma-distance or --sigma-height: the two numbers.
void ParseMmPpm(const std::string &option, const std::string &value, double &mm, double &ppm) {
    // The split is at the first comma: "5,3" gives mm 5 and ppm 3, while "5,3,1" passes "3,1" on
    // as the second number and "5," passes an empty text, which OptionNumber refuses.
    const std::size_t comma = value.find(',');
    if (comma == std::string::npos)
        throw TUsageFailure{option + " needs MM,PPM, not " + QuoteForMessage(value)};
    // mm is already written when the second number fails, so callers pass the fields of a copy and
    // keep their settings unchanged on a failure.
    mm = OptionNumber(option, value.substr(0, comma));
    ppm = OptionNumber(option, value.substr(comma + 1));
}

namespace {

// --sigma-height MM,PPM or --height-standard K.
void ParseHeightOption(const std::string &option, const std::string &value, THeightSettings &settings) {
    // The copy starts from the settings read so far, so --sigma-height and --height-standard add
    // up when both are given, and a refused value changes nothing.
    THeightSettings read = settings;
    if (option == "--sigma-height")
        ParseMmPpm(option, value, read.SigmaHeightMm, read.SigmaHeightPpm);
    else
        read.StandardK = OptionNumber(option, value);
    // The fault is judged on the settings as a whole, after the new value is in; an empty text
    // means there is none.
    if (const std::string fault = read.SettingsFault(); !fault.empty())
        throw TUsageFailure{option + " " + QuoteForMessage(value) + ": " + fault};
    settings = read;
}

// --method NAME, --sigma-angle S (seconds) or --sigma-distance MM,PPM.
void ParseAdjustmentOption(const std::string &option, const std::string &value,
                           TAdjustmentSettings &settings) {
    if (option == "--method") {
        const std::optional<TAdjustmentMethod> method = AdjustmentMethodFromName(value);
        if (!method)
            throw TUsageFailure{"--method is compass, transit, crandall or least-squares, not " +
                                QuoteForMessage(value)};
        // Only the method changes here; sigmas set by earlier options stay, as the options may
        // come in any order.
        settings.Method = *method;
    } else if (option == "--sigma-angle") {
        TAdjustmentSettings read = settings;
        read.SigmaAngleSec = OptionNumber(option, value);
        if (const std::string fault = read.SigmaFault(); !fault.empty())
            throw TUsageFailure{"--sigma-angle " + QuoteForMessage(value) + ": " + fault};
        settings = read;
    } else {
        // Every name but the two above lands here, so the caller must pass only the three options
        // this function knows.
        TAdjustmentSettings read = settings;
        ParseMmPpm(option, value, read.SigmaDistanceMm, read.SigmaDistancePpm);
        if (const std::string fault = read.SigmaFault(); !fault.empty())
            throw TUsageFailure{"--sigma-distance " + QuoteForMessage(value) + ": " + fault};
        settings = read;
    }
}

// Each of these takes a text as its value. --clipboard and --minus-sign depend on the same rule
// but take no value, so ParseOptions handles them itself.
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

// Walks the arguments from left to right. Each branch tests the option's name together with the
// command's rule for it, so an option the command does not take falls through to the "unknown
// option" failure. Checks that involve several options wait until the loop is over, because
// options may come in any order. args must hold at least the command's name.
TComputeOptions ParseOptions(const std::vector<std::string> &args, const TOptionRules &rules) {
    const std::string &command = args[0];
    TComputeOptions options;
    std::vector<std::string> paths;
    auto contains = [](const std::vector<std::string> &list, const std::string &arg) {
        return std::find(list.begin(), list.end(), arg) != list.end();
    };
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string &arg = args[i];
        // Every option's value is read without the spaces and tabs at its
        // ends, names and numbers as file names and texts: " 47N" is 47N,
        // "out.pdf " is out.pdf. Other control characters are kept for the
        // value's own check (or the document) to see.
        auto value = [&]() -> std::string {
            // Calling value() moves i on to the next argument, so a branch calls it once per
            // option. That argument is taken even when it starts with a dash, which lets "--a -5"
            // reach the number check. arg is a reference bound before the move and still names the
            // option in messages.
            if (i + 1 >= args.size())
                throw TUsageFailure{arg + " needs a value"};
            const std::string &text = args[++i];
            const std::size_t first = text.find_first_not_of(" \t");
            // A value of nothing but spaces and tabs becomes empty, and each option decides what
            // that means. Otherwise the text from the first to the last other character is kept:
            // for " 47N" these are positions 1 and 3, so 3 - 1 + 1 = 3 characters.
            if (first == std::string::npos)
                return {};
            return text.substr(first, text.find_last_not_of(" \t") - first + 1);
        };
        const bool utmOption = arg == "--utm-scale" || arg == "--utm-elevation" || arg == "--datum" ||
                               arg == "--a" || arg == "--invf";
        if ((arg == "--log" || arg == "--lines") && rules.outputs) {
            // Table stands for "nothing chosen yet", so a second output option is refused even
            // when it repeats the first.
            if (options.output != TOutput::Table)
                throw TUsageFailure{"choose one of --json, --log and --lines"};
            options.output = arg == "--log" ? TOutput::Log : TOutput::Lines;
        } else if (arg == "--json" && rules.json) {
            if (options.output != TOutput::Table)
                throw TUsageFailure{"choose one of --json, --log and --lines"};
            options.output = TOutput::Json;
        } else if (utmOption && rules.utm) {
            if (arg == "--utm-scale") {
                const std::string &text = value();
                options.utmScale = OptionNumber(arg, text);
                // A number, but no scale factor: bad input, not bad usage.
                if (!IsScaleFactorInRange(*options.utmScale))
                    throw TInputFailure{"--utm-scale " + QuoteForMessage(text) + " is outside " +
                                        FormatFixed(kMinScaleFactor, 1) + " to " +
                                        FormatFixed(kMaxScaleFactor, 1) +
                                        ", the scale factors a traverse takes"};
            } else if (arg == "--utm-elevation") {
                const std::string &text = value();
                // The word auto sets only the flag and leaves utmElevation without a value; the
                // range check below is for numbers.
                if (text == "auto") {
                    options.utmStationElevations = true;
                    continue;
                }
                options.utmElevation = OptionNumber(arg, text);
                if (!IsMeanElevationInRange(*options.utmElevation))
                    throw TInputFailure{"--utm-elevation " + QuoteForMessage(text) + " is outside " +
                                        FormatFixed(kMinMeanElevationM, 0) + " m to " +
                                        FormatFixed(kMaxMeanElevationM, 0) +
                                        " m, the mean elevations a "
                                        "traverse takes"};
            } else if (arg == "--datum") {
                const std::string &v = value();
                // The text itself is compared, not a number, so "01" and "1.0" are refused. What
                // passes is a single digit, which makes the subtraction below give the index: '2'
                // - '0' is 2.
                if (v != "0" && v != "1" && v != "2")
                    throw TUsageFailure{"--datum is 0, 1 or 2, not " + QuoteForMessage(v)};
                options.datumIndex = v[0] - '0';
            } else if (arg == "--a") {
                // Only the number is read here. Whether --datum 2 goes with it is checked after
                // the loop, since --datum may still follow.
                options.semiMajorAxis = OptionNumber(arg, value());
            } else {
                options.invFlattening = OptionNumber(arg, value());
            }
        } else if (arg == "--standard" && rules.standard) {
            const std::string &v = value();
            std::string why;
            options.standard = ParseClosureStandard(v, &why);
            if (!options.standard)
                throw TUsageFailure{"--standard " + QuoteForMessage(v) + ": " + why};
        } else if (rules.adjustment &&
                   (arg == "--method" || arg == "--sigma-angle" || arg == "--sigma-distance")) {
            // arg and value() may be evaluated in either order: arg refers to the option's own
            // string, whatever value() does to i.
            ParseAdjustmentOption(arg, value(), options.adjustment);
        } else if (rules.adjustment && (arg == "--sigma-height" || arg == "--height-standard")) {
            ParseHeightOption(arg, value(), options.heights);
        } else if (arg == "--zone" && rules.zone) {
            const std::string &v = value();
            options.zone = ParseUtmZone(v);
            if (!options.zone)
                throw TUsageFailure{"--zone is a UTM zone from 1 to 60, N or S after it for north or south "
                                    "(47, 47N, 47S), not " +
                                    QuoteForMessage(v)};
        } else if (arg == "--datum-shift" && rules.datumShift) {
            const std::string &v = value();
            const std::optional<TDatumShift> shift = ParseDatumShift(v);
            // A result of the Default kind is refused like a text that cannot be parsed; the
            // default is had by leaving the option out.
            if (!shift || shift->Kind == TDatumShift::TKind::Default)
                throw TUsageFailure{
                    "--datum-shift is EPSG:CODE, TX,TY,TZ (metres) or TX,TY,TZ,RX,RY,RZ,S,pv|cf "
                    "(arc-seconds and ppm, position vector or coordinate frame rotations), "
                    "not " +
                    QuoteForMessage(v)};
            if (shift->Kind == TDatumShift::TKind::Epsg) {
                // A fault found in the code is bad usage, but an error thrown during the check
                // becomes bad input and so another exit status. The TUsageFailure thrown inside
                // the block is not caught by this handler, as the two types are unrelated.
                try {
                    if (const std::string fault = DatumShiftCodeFault(shift->EpsgCode); !fault.empty())
                        throw TUsageFailure{"--datum-shift: " + fault};
                } catch (const TGeographicError &e) {
                    throw TInputFailure{std::string("--datum-shift: ") + e.what()};
                }
            }
            options.datumShift = *shift;
        } else if (rules.projectTexts && arg == "--clipboard") {
            options.clipboardForm = true;
        } else if (rules.projectTexts && arg == "--minus-sign") {
            options.minusSign = true;
        } else if (rules.projectTexts && IsProjectOption(arg)) {
            // The pairs keep the order of the command line, and an option given twice is kept
            // twice.
            options.projectTexts.emplace_back(arg, value());
        } else if (contains(rules.valueOptions, arg)) {
            // Tested before the value is read, since the subscript below creates the entry. Most
            // options above simply let a later value replace an earlier one.
            if (options.values.count(arg))
                throw TUsageFailure{arg + " is given twice"};
            options.values[arg] = value();
            if (options.values[arg].empty())
                throw TUsageFailure{arg + " needs a value, not an empty text"};
        } else if (contains(rules.flagOptions, arg)) {
            options.flags.insert(arg);
        } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
            // A lone "-" is no option but a path, standard input. An empty argument also passes on
            // to the paths and is refused after the loop.
            throw TUsageFailure{"unknown option " + QuoteForMessage(arg) + " for " + command};
        } else {
            paths.push_back(arg);
        }
    }
    // Comes before the count, so an empty name is reported as such even when the number of files
    // is wrong too.
    if (std::find(paths.begin(), paths.end(), std::string()) != paths.end())
        throw TUsageFailure{command + ": a file name is empty"};
    if (paths.size() != rules.paths)
        throw TUsageFailure{command +
                            (rules.paths == 2 ? " needs an input and an output file" : " needs one file")};
    // Relies on rules.paths being at least 1; the count just checked then guarantees that paths[0]
    // exists.
    options.path = paths[0];
    if (rules.paths == 2)
        options.outPath = paths[1];
    if (options.utmScale && (options.utmElevation || options.utmStationElevations))
        throw TUsageFailure{"--utm-scale and --utm-elevation exclude each other"};
    const bool userDatum = options.datumIndex.value_or(0) == 2;
    // The first test wants both numbers exactly when the datum is 2: "--datum 2 --a N" alone fails
    // it. The second catches a single number without datum 2, as in "--datum 1 --a N", where both
    // sides of the first test are false and so equal.
    if (userDatum != (options.semiMajorAxis.has_value() && options.invFlattening.has_value()) ||
        (!userDatum && (options.semiMajorAxis || options.invFlattening)))
        throw TUsageFailure{"--a and --invf go together with --datum 2, and only with it"};
    if (userDatum) {
        // Both values are present here, because the test above has refused --datum 2 without them.
        if (const std::string fault = UserEllipsoidFault(*options.semiMajorAxis, *options.invFlattening);
            !fault.empty())
            throw TUsageFailure{"--a and --invf: " + fault};
    }
    return options;
}

std::string QuoteControls(const std::string &text, const std::string &keep) {
    return EscapeControls(text, keep);
}

// The datum record of entry `index` of the datum list.
TDatumInfo DatumRecord(int index, double semiMajorAxis, double invFlattening) {
    // Fields not set below stay zero from the initialization. index must be an entry of the list,
    // as DatumTable is read without a check; entry 2 takes its numbers from the arguments instead.
    TDatumInfo datum{};
    datum.DatumIndex = datum.EllipsoidIndex = index;
    datum.SemiMajorAxis = index == 2 ? semiMajorAxis : DatumTable[index].SemiMajorAxis;
    datum.InvFlattening = index == 2 ? invFlattening : DatumTable[index].InvFlattening;
    return datum;
}

// The UTM options given on the command line override the document's settings.
void ApplyUtmOptions(const TComputeOptions &options, TUTMProjectionPacked &utm, TDatumInfo &datum) {
    // ParseOptions refuses a scale together with an elevation, so at most one of the first two
    // blocks runs. Without any UTM option the document's projection stays untouched.
    if (options.utmScale) {
        utm.UseUTM = true;
        utm.UseMeanElevation = false;
        utm.ScaleFactor = *options.utmScale;
    }
    if (options.utmElevation || options.utmStationElevations) {
        utm.UseUTM = true;
        utm.UseMeanElevation = true;
        // With auto alone there is no number, and the mean elevation of the document stays as it
        // is.
        if (options.utmElevation)
            utm.MeanElevation = *options.utmElevation;
    }
    // Any choice given replaces the document's, the stations' elevations too.
    if (options.utmScale || options.utmElevation || options.utmStationElevations)
        SetUseStationElevations(utm, options.utmStationElevations);
    if (options.datumIndex) {
        // The zeros put in for missing numbers are never used: entries 0 and 1 ignore them, and
        // ParseOptions demands both numbers for entry 2.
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
    // Without this test size() - 4 would wrap around for a short name such as "a.v", and substr
    // would throw. The comparison ignores case, so "A.TRV" matches.
    if (path.size() < 4)
        return false;
    return AsciiLower(std::string_view(path).substr(path.size() - 4)) == ".trv";
}

TSource LoadSource(const std::string &path) {
    const TInputKind &kind = CommandLineInputKind(path);
    TInput input;
    TFileError error;
    if (!kind.Read(path, input, error)) {
        // A format error names the file, the reason and, when Offset is not negative, the byte
        // where reading stopped; other errors bring their own message.
        if (error.Kind == TFileErrorKind::Format)
            throw TInputFailure{path + " is not format of Tessarovinda. (" + error.Reason +
                                (error.Offset >= 0 ? " at byte " + std::to_string(error.Offset) : std::string()) +
                                ")"};
        throw TInputFailure{error.Message()};
    }
    TSource source;
    // What the reader delivered decides between document and table text here, not the name of the
    // file.
    if (input.Form == TInputForm::Document) {
        source.isDocument = true;
        source.file = std::move(input.Document);
        return source;
    }
    // TableTextRows writes the rows into source.text and returns the fault, empty when the text
    // fits.
    if (const std::string fault = TableTextRows(path, input.Text, source.text); !fault.empty())
        throw TInputFailure{fault};
    // Table text has no records of its own: the first datum of the list.
    source.file.DatumInfo = DatumRecord(0);
    return source;
}

// Fills the table from the source as opening or pasting would (with no undo
// step: nothing is taken back on the command line).
void FillTable(TTravTable &table, const TSource &source) {
    // source is only read, so a caller that no longer needs the lines releases them itself, as
    // ComputeSnapshot does.
    if (source.isDocument) {
        table.ClearContents();
        table.AssignLineStrings(source.file.LineStrings);
    } else {
        table.LoadText(source.text);
    }
}

TComputationSnapshot ComputeSnapshot(const TComputeOptions &options) {
    TSource source = LoadSource(options.path);
    // Checked for table text only, and before the table is filled, so the failure names the file
    // instead of dropping lines.
    if (!source.isDocument) {
        if (const std::string fault = LinesAfterTheEndFault(options.path, source.text); !fault.empty())
            throw TInputFailure{fault};
    }
    // Has to come before the settings are filled: they take copies of these two records, and a
    // later override would not reach the computation.
    ApplyUtmOptions(options, source.file.UTMProjection, source.file.DatumInfo);
    TTravTable table;
    table.FillUnselectedCell();
    FillTable(table, source);
    // The table holds the rows now: the document's lines are not kept beside
    // them while the traverse is computed.
    source.file.LineStrings = {};
    TComputationSettings settings;
    settings.FileName = options.path;
    settings.InfoHeader = source.file.InfoHeader;
    settings.DatumInfo = source.file.DatumInfo;
    settings.UTMProjection = source.file.UTMProjection;
    // Only --zone says the hemisphere; without it northings count from the equator.
    if (options.zone && options.zone->South)
        settings.Hemisphere = TUtmHemisphere::South;
    settings.Standard = options.standard.value_or(DefaultClosureStandard());
    settings.Adjustment = options.adjustment;
    settings.Heights = options.heights;
    TComputationSnapshot result;
    // A table that cannot be read as a traverse arrives as an exception and gets the path put
    // before its message. A refused computation does not throw; it is returned with Success false.
    try {
        result = ComputeTable(table, settings);
    } catch (const TTableInputError &e) {
        throw TInputFailure{options.path + ": " + e.what()};
    }
    return result;
}

TComputationSnapshot ComputeInput(const TComputeOptions &options) {
    TComputationSnapshot result = ComputeSnapshot(options);
    // ComputeSnapshot returns a refusal as an ordinary result; here it becomes a failure, so
    // callers receive only results with Success set.
    if (!result->Success)
        throw TInputFailure{RefusalText(options, *result)};
    return result;
}

// Area, AreaThai, Standard and Blunder are written in every case, with null where there is no
// value, so a reader can count on the keys. ordered_json keeps the order of insertion, so the
// order of these statements is the order of the output.
void AddClosureJson(nlohmann::ordered_json &summary, const TComputationResult &result) {
    if (result.Area) {
        summary["Area"] = result.Area->SquareMetres;
        summary["AreaThai"] = {{"Rai", result.Area->Thai.Rai},
                               {"Ngan", result.Area->Thai.Ngan},
                               {"SquareWa", result.Area->Thai.SquareWa}};
    } else {
        summary["Area"] = nullptr;
        summary["AreaThai"] = nullptr;
    }
    const TStandardCheck &check = result.StandardCheck;
    // Keeps three outcomes apart: true, false, and null when no verdict was reached. Both branches
    // are wrapped because the conditional operator needs one common type.
    auto verdict = [](const std::optional<bool> &passed) {
        return passed ? nlohmann::ordered_json(*passed) : nlohmann::ordered_json(nullptr);
    };
    // A list of pairs that each begin with a string becomes a JSON object. The allowance is that
    // of the first section, or null when there are no sections.
    summary["Standard"] = {
        {"Name", check.Standard.Name},
        {"AngleAllowance", check.Sections.empty()
                               ? nlohmann::ordered_json(nullptr)
                               : nlohmann::ordered_json(check.Sections[0].AllowanceSeconds)},
        {"AnglePassed", verdict(check.AnglePassed)},
        {"RequiredRatio", check.Standard.RequiredRatio},
        {"RatioPassed", verdict(check.RatioPassed)}};
    // The fields depend on the kind: an angle blunder names one station, and any other kind is
    // written as a distance between two.
    if (!result.Blunder) {
        summary["Blunder"] = nullptr;
    } else if (result.Blunder->Kind == TBlunderKind::Angle) {
        summary["Blunder"] = {
            {"Kind", "angle"}, {"Station", result.Blunder->Station}, {"Size", result.Blunder->Size}};
    } else {
        summary["Blunder"] = {{"Kind", "distance"},
                              {"From", result.Blunder->From},
                              {"To", result.Blunder->To},
                              {"Size", result.Blunder->Size}};
    }
}

// ParseOptions cannot make this check: without --datum the datum comes from the document, which is
// read only later.
void CheckDatumShift(const TComputeOptions &options, const TDatumInfo &datum) {
    if (const std::string fault = DatumShiftFault(datum, options.datumShift); !fault.empty())
        throw TUsageFailure{"--datum-shift: " + fault};
}

std::string RefusalText(const TComputeOptions &options, const TComputationResult &result) {
    return options.path + ": " + RefusalReason(result);
}

} // namespace tess::cli
