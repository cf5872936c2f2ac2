// Closure standards: how far the angles of a section may miss their closing
// azimuth (K·√N seconds over N observed angles) and how small the closing
// ratio 1 : N may be, and the verdicts of a computation against one of them.
#pragma once

#include "core/TraverseModel.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace tess {

struct TClosureStandard {
    // One of the names of kClosureStandards, or "custom".
    std::string Name = "third-II";
    // Seconds: a section of N observed angles may miss by K·√N.
    double AngleK = 12.0;
    // The N of the smallest closing ratio 1 : N that passes.
    double RequiredRatio = 5000.0;

    bool operator==(const TClosureStandard &) const = default;
};

struct TNamedClosureStandard {
    const char *Name;
    double AngleK;
    double RequiredRatio;
};

inline constexpr std::array<TNamedClosureStandard, 5> kClosureStandards = {{
    {"first", 1.7, 100000.0},
    {"second-I", 3.0, 50000.0},
    {"second-II", 4.5, 20000.0},
    {"third-I", 10.0, 10000.0},
    {"third-II", 12.0, 5000.0},
}};

inline constexpr const char *kCustomStandardName = "custom";

// The standard a computation is checked against when none is chosen.
inline TClosureStandard DefaultClosureStandard() {
    return {};
}

// Bounds of a custom standard: K from a hundredth of a second to a degree,
// the ratio from 1 : 1 to 1 : 10,000,000. Outside them the allowance is
// nothing any traverse can meet, or so large that everything passes.
inline constexpr double kMinStandardAngleK = 0.01;
inline constexpr double kMaxStandardAngleK = 3600.0;
inline constexpr double kMinRequiredRatio = 1.0;
inline constexpr double kMaxRequiredRatio = 1e7;

// Empty when a custom standard's K (seconds) and ratio N are within the
// bounds above; else a sentence naming the value at fault and its bounds.
std::string ClosureStandardFault(double angleK, double requiredRatio);

// A standard's name (any letter case) or a custom "K,RATIO" with K seconds
// and the N of 1 : N within the bounds above ("8,7500"). Nothing for any
// other text; `why`, when given, then says what is wrong with it.
std::optional<TClosureStandard> ParseClosureStandard(const std::string &text, std::string *why = nullptr);

// The text ParseClosureStandard reads back: the name, or "K,RATIO" for a
// custom standard. This is what the settings file keeps.
std::string ClosureStandardSetting(const TClosureStandard &standard);

// The check of one section's angular misclosure.
struct TSectionCheck {
    int AngleCount = 0;            // N, the section's observed angles
    double ErrorSeconds = 0.0;     // the section's angular misclosure
    double AllowanceSeconds = 0.0; // K·√N
    bool Passed = false;           // |ErrorSeconds| <= AllowanceSeconds
};

// A computation's figures checked against a standard.
struct TStandardCheck {
    TClosureStandard Standard;
    // One entry a section between two control azimuths, in order; empty when
    // the angles could not be checked (fewer than two control azimuths).
    std::vector<TSectionCheck> Sections;
    // Every section passed; empty when no section was checked.
    std::optional<bool> AnglePassed;
    // The closing ratio reaches RequiredRatio (an exact closure passes);
    // empty when nothing was closed on fixed coordinates.
    std::optional<bool> RatioPassed;

    // Either test failed.
    bool Failed() const { return AnglePassed == false || RatioPassed == false; }
};

// anglesPerSection: N of each section, in the order of summary.ErrorAngles.
TStandardCheck CheckClosureStandard(const TClosureStandard &standard, const TSummaryResult &summary,
                                    const std::vector<int> &anglesPerSection);

} // namespace tess
