#include "TableComputation.h"

namespace tess {

TComputationSnapshot ComputeTable(TTravTable &table, TComputationSettings settings) {
    table.Clear();
    const TInputList &list = table.ReadInputData();
    settings.IsOpenTraverse = table.OpenTraverse() == 1;
    return RunComputation(list, settings);
}

} // namespace tess
