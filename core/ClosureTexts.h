// The words every output uses for the checks of a computation: the loop's
// area, the closure standard with its verdicts, the blunder hint and the
// heights' vertical sections.
#pragma once

#include "core/ComputationResult.h"

#include <optional>
#include <string>
#include <vector>

namespace tess {

struct TCheckText {
    std::string Caption;        // "Closing ratio : "
    std::string Value;          // "1 : 7,453, required 1 : 5,000 : passed"
    std::optional<bool> Passed; // on verdict lines: false is a failed test
    // What the verdict means and what to do about it, in a sentence, for
    // the summary window; empty for most lines. Line() leaves it out.
    std::string Note = {};
    std::string Line() const { return Caption + Value; }
};

// "10000.000 m² = 1.0000 ha = 6-1-0.0 rai-ngan-sq.wa", with " (grid area)"
// on the UTM grid.
std::string AreaText(const TLoopArea &area);
// "third-II: angles 12\" x √N, closing ratio 1 : 5,000".
std::string StandardText(const TClosureStandard &standard);
// "Suspected angle blunder at station C: about 1°00'05.0\"" or
// "Suspected distance blunder on leg C - D: about 25.012 m".
std::string BlunderText(const TBlunder &blunder);

// In order: the area (loops only), the standard, one line a section of
// angles (or one saying they were not checked), the closing ratio, and the
// blunder hint when there is one. Empty for a refused computation.
std::vector<TCheckText> ClosureCheckTexts(const TComputationResult &result);

// What the global test's outcome says of the observations, in words a
// surveyor can act on: passed, failed low (vTPv below the chi-square
// interval: the a-priori standard deviations are too pessimistic), or failed
// high (worse than assumed, or a blunder). Empty when the test cannot be made.
std::string GlobalTestNote(const TAdjustmentResult &adjustment);

// The adjustment method, and for least squares the variance factor with its
// degrees of freedom and the global test, whose Note is GlobalTestNote;
// empty for a refused computation.
std::vector<TCheckText> AdjustmentTexts(const TComputationResult &result);

// "12 mm x √L (L in km)": the vertical closure standard of settings.
std::string VerticalStandardText(const THeightSettings &settings);

// What the heights' global test says of the height differences, in the words
// of GlobalTestNote; empty when the test cannot be made.
std::string HeightGlobalTestNote(const THeightAdjustment &adjustment);

// The checks of the heights, for a traverse that has them: the vertical
// closure standard and one verdict line a section between fixed elevations
// (misclosure and allowance in metres), or a line saying why nothing was
// checked, and for least squares the heights' variance factor with its
// degrees of freedom and their global test (Note: HeightGlobalTestNote).
// Empty without heights and for a refused computation.
std::vector<TCheckText> HeightCheckTexts(const TComputationResult &result);

// What the summaries of every output show below the closure figures:
// AdjustmentTexts, then ClosureCheckTexts, then HeightCheckTexts.
std::vector<TCheckText> ResultCheckTexts(const TComputationResult &result);

} // namespace tess
