#include "grid/model/TableComputation.h"

namespace tess {

TComputationSnapshot ComputeTable(TTravTable &table, TComputationSettings settings) {
    table.Clear();
    const TInputList &list = table.ReadInputData();
    try {
        table.CheckObservationsGiven();
    } catch (const TTableInputError &) {
        table.Clear();
        throw;
    }
    settings.IsOpenTraverse = table.OpenTraverse() == 1;
    TComputationSnapshot result = RunComputation(list, settings, table.Warnings());
    if (!result->Success && result->FaultIndex >= 0) {
        // Item i of the list comes from table row i + 1: stations from the
        // odd rows, links from the even rows between them.
        const int row = result->FaultIndex + 1;
        const int column = result->Heights.FaultIndex == result->FaultIndex ? TTravTable::colHeight
                           : row % 2 == 1                                  ? TTravTable::colNorthing
                                                                           : TTravTable::colHozDist;
        table.Clear();
        throw TTableInputError(row, column, "", RefusalReason(*result));
    }
    return result;
}

} // namespace tess
