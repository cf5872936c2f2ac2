// Texts built from a computation's results, shared by every view that shows
// them (summary window, command line, report).
#pragma once

#include "core/TraverseModel.h"
#include "core/Translation.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tess {

// The figures of a result row, by name. Angles are decimal degrees, the
// angle correction seconds, lengths and coordinates metres. The order here
// is no position of any output: the result line's positions are
// ResultLineFields, the columns' order is ResultColumns.
enum TResultField : int {
    rfName,         // station rows
    rfHozAngle,     // observed angle
    rfCorrAngleSec, // correction of the angle, seconds
    rfAdjHozAngle,  // adjusted angle
    rfAzimuth,      // link rows: adjusted azimuth
    rfHozDist,      // observed horizontal distance
    rfGridDist,     // grid distance (UTM)
    rfLatitude,
    rfDeparture,
    rfCorrLatitude, // corrections that spread the closure
    rfCorrDeparture,
    rfNorthing, // station rows: adjusted coordinates
    rfEasting,
    // The least-squares figures of a row.
    rfSigmaNorthing, // station rows: standard deviations, metres
    rfSigmaEasting,
    rfEllipseMajor,   // standard error ellipse: semi-axes, metres
    rfEllipseMinor,
    rfEllipseAzimuth, // of the major axis, degrees from north
    rfAngleResidual,  // station rows: seconds
    rfDistanceResidual, // link rows: metres
    // The heights, metres.
    rfHeightDifference,     // link rows: observed height difference
    rfCorrHeightDifference, // link rows: corrected (adjusted) height difference
    rfElevation,            // station rows
    rfHeightResidual,       // link rows, least squares
    rfSigmaElevation,       // station rows, least squares
};

// Number of figures a row of numbers can carry.
inline constexpr int RowFieldCount = rfSigmaElevation + 1;
static_assert(RowFieldCount <= 32, "TResultRow::Applies holds a bit a field");

// The name of a field as --json writes it ("Northing", "AdjAzimuth",
// "SigmaNorthing"); the angle correction, which --json gives in degrees as
// "CorrAngle", is "CorrAngleSec".
const char *ResultFieldName(TResultField field);

// One position of a result line: the field it holds and its decimals.
struct TResultLineField {
    TResultField Field;
    int Decimals;
};

// Number of fields of a result line.
inline constexpr int ResultFieldCount = 13;

// The positions of a result line, written out: every reader of --lines
// counts on them, so a position never moves when a field is added.
inline constexpr std::array<TResultLineField, ResultFieldCount> ResultLineFields = {{
    {rfName, 0},
    {rfHozAngle, 5},
    {rfCorrAngleSec, 5},
    {rfAdjHozAngle, 5},
    {rfAzimuth, 5},
    {rfHozDist, 3},
    {rfGridDist, 8},
    {rfLatitude, 8},
    {rfDeparture, 8},
    {rfCorrLatitude, 8},
    {rfCorrDeparture, 8},
    {rfNorthing, 8},
    {rfEasting, 8},
}};

// One station or leg of a computed traverse as numbers: what every view
// formats, each once. Values are indexed by TResultField (rfName unused) and
// hold each figure the item carries, shown or not (--json writes them all);
// Applies says which of them a table shows.
struct TResultRow {
    bool IsStation = false;
    std::string Name; // station rows
    std::array<double, RowFieldCount> Values{};
    // Bit f set: field f applies to this row (an empty cell otherwise).
    std::uint32_t Applies = 0;

    bool Has(int field) const { return (Applies >> field) & 1u; }
    void Set(int field, double value) {
        Values[static_cast<std::size_t>(field)] = value;
        Applies |= 1u << field;
    }
    double Value(int field) const { return Values[static_cast<std::size_t>(field)]; }
};

// When the fields of a row apply, beyond what the computed items say.
struct TResultRowRules {
    bool IsOpenTraverse = false;
    // A second control azimuth checked the angles, so corrections exist.
    bool AnglesChecked = false;
    bool UseUTM = false;
};

// The rows of a computed traverse, one per item of list.
std::vector<TResultRow> BuildResultRows(const TCalcList &list, const TResultRowRules &rules);

// The result line of a row: the 13 tab-separated fields of ResultLineFields
// (angles and angle corrections with 5 decimals, observed distances 3, the
// rest 8), empty where the field does not apply, the last value field's tab
// doubled when that field is empty.
std::string ResultLineText(const TResultRow &row);

// The 13 fields of a result line by position (missing trailing fields are
// empty).
std::vector<std::string> SplitResultLine(const std::string &line);

// An angle or azimuth in decimal degrees as the computation log writes it,
// with its unit both ways, so that it cannot be read as packed DDD.MMSS:
// "152.553785° (152°33'13.6\")". Outside 0 to 1000 degrees the decimal form alone.
std::string LogAngleText(double degrees);

// The summary figures as the summary window shows them.
struct TSummaryTexts {
    std::string MeanLatitude;
    std::string MeanElevation;
    std::vector<std::string> ErrorAngleLines;
    std::vector<std::string> CorrAngleLines;
    std::string SumObsDist;
    std::string SumGridDist;
    std::string ErrorNorthing;
    std::string ErrorEasting;
    std::string Misclosure;
    std::string ClosingRatio;
};

// What a section's angle correction is under least squares, in place of a
// figure: each angle's correction is its own residual (the Corr. column).
inline constexpr const char *LeastSquaresCorrectionText =
    TESS_TRANSLATE_NOOP("tess::ResultText", "least-squares residuals");

// "1 : 281,722": a ratio 1 : N with N whole and its thousands grouped by
// commas, the one way every output writes a closing ratio (found, required).
std::string RatioText(double n);

// The closing ratio as every output shows it, without its caption:
// RatioText of the ratio, "1 : -" when no closure was checked, and "exact"
// for a traverse that closes exactly (ClosingRatio 0 with a closure), where
// "1 : 0" would read as the worst ratio there is.
std::string ClosingRatioText(const TSummaryResult &summary);

// The closure figures read " -    m." and " 1 : -" when the summary has no
// closure (HasClosure false), the grid distance " -    m." off the UTM grid;
// the closing ratio is ClosingRatioText after one blank. leastSquares: the
// angles were adjusted by least squares, and each section's correction line
// says that the corrections are the adjustment's residuals instead of the
// equal share of the misclosure.
TSummaryTexts BuildSummaryTexts(const TSummaryResult &summary, bool leastSquares = false);

} // namespace tess
