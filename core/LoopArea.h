// The area a loop traverse encloses, in square metres, hectares and the Thai
// land units of title deeds (rai, ngan, square wa).
#pragma once

#include "core/TraverseModel.h"

#include <optional>
#include <string>
#include <vector>

namespace tess {

inline constexpr double kSquareMetresPerRai = 1600.0;
inline constexpr double kSquareMetresPerNgan = 400.0;
inline constexpr double kSquareMetresPerSquareWa = 4.0;

// An area split into whole rai, whole ngan and the square wa left over:
// Rai·1600 + Ngan·400 + SquareWa·4 is the area in square metres.
struct TThaiArea {
    long long Rai = 0;
    int Ngan = 0;        // 0 … 3
    double SquareWa = 0; // 0 ≤ SquareWa < 100
};

TThaiArea SplitThaiArea(double squareMetres);
// "R-N-W.W" (3-2-45.5), the square wa to 0.1 with the rounding carried into
// ngan and rai, so 1,599.99 m² reads 1-0-0.0.
std::string ThaiAreaText(double squareMetres);

struct TLoopArea {
    double SquareMetres = 0.0;
    double Hectares = 0.0;
    TThaiArea Thai;
    // Computed on the UTM grid: a grid area, not a ground area.
    bool IsGridArea = false;
    // List indexes of the loop's stations, in traverse order.
    std::vector<int> StationIndexes;
};

// Area by the shoelace formula over the adjusted coordinates of the stations
// of a loop: a traverse whose station at index 0 or 2 comes back, by name
// and position (within 1 mm), at index Count − 3 or Count − 1, with at least
// three stations between. Nothing for link and open traverses.
std::optional<TLoopArea> ComputeLoopArea(const TCalcList &list, bool isOpenTraverse, bool isUTM);

} // namespace tess
