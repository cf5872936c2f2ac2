// Looks for one gross error behind a closure that fails its standard: an
// angle read wrong at one station, or a distance wrong on one leg. It only
// points; nothing in the traverse is changed.
#pragma once

#include "core/ClosureStandard.h"
#include "core/TraverseModel.h"

#include <optional>
#include <string>
#include <vector>

namespace tess {

enum class TBlunderKind { Angle, Distance };

struct TBlunder {
    TBlunderKind Kind = TBlunderKind::Angle;
    // Angle: the suspect station and its list index.
    std::string Station;
    int StationIndex = -1;
    // Distance: the suspect leg (its two stations) and its list index.
    std::string From;
    std::string To;
    int LinkIndex = -1;
    // About how large the error is: seconds of arc for an angle (the size of
    // the section's angular misclosure), metres for a distance (the linear
    // misclosure). Never negative.
    double Size = 0.0;
};

// Where the engine found the traverse's ends and control azimuths.
struct TTraverseFrame {
    int FirstIndex = 0;
    int ClosedIndex = 0;
    std::vector<int> ControlAzimuthIndexes; // list indexes of the links, in order
};

// Angle blunder: when a section misses by more than three times its
// allowance, the traverse is run forward from the start and backward from
// the closing station with the observed angles; the station where the two
// positions meet, clearly closer than anywhere else, is named. Distance
// blunder: when the angles pass and the ratio fails, the leg whose direction
// (either way) lies nearest the bearing of the misclosure is named, when no
// other leg's direction comes near it. Nothing when neither applies.
std::optional<TBlunder> FindBlunder(const TCalcList &list, const TSummaryResult &summary,
                                    const TStandardCheck &check, const TTraverseFrame &frame);

} // namespace tess
