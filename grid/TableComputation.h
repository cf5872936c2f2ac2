// A computation of the traverse typed into an input table: the table is read
// and the traverse computed in a fresh engine with the given settings.
#pragma once

#include "ComputationResult.h"
#include "TravTable.h"

namespace tess {

// Reads table (dropping its previous reading) and computes it; whether the
// traverse is open is the table's own verdict, whatever settings says.
// Throws TTableInputError for a number cell that is not a number, before
// anything is computed.
TComputationSnapshot ComputeTable(TTravTable &table, TComputationSettings settings);

} // namespace tess
