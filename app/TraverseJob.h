// One computation from table text to results, without any window: the table
// is filled as a paste fills it, read, and computed with the document's
// UTM settings and datum.
#pragma once

#include "Computation.h"
#include "TravTable.h"

#include <memory>
#include <string>
#include <vector>

namespace tess {

struct TTraverseJob {
    TTravTable Table;
    TComputation Engine;
    std::vector<std::string> Log;

    TTraverseJob() { Table.FillUnselectedCell(); }

    // Reads the table and computes it. Throws TTableInputError for a number
    // cell that is not a number; returns the engine's Success.
    bool Compute(const TUTMProjectionPacked &utm, const TDatumInfo &datum, const std::string &fileName,
                 const TTessarovindaInfoHeaderPackedEx &info = {});
};

// Why a computation that returned false was refused, in one sentence.
std::string RefusalReason(const TTraverseJob &job);

} // namespace tess
