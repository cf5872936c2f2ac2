// A computation of the traverse typed into an input table: the table is read
// and the traverse computed in a fresh engine with the given settings.
#pragma once

#include "core/ComputationResult.h"
#include "grid/model/TravTable.h"

namespace tess {

// Reads table (dropping its previous reading) and computes it; whether the
// traverse is open is the table's own verdict, whatever settings says.
// Throws TTableInputError for a cell the reading refuses (see
// ReadInputData and CheckObservationsGiven), before anything is computed, and for a computation refused
// over the figures of one station or leg, naming its row (the Northing cell
// of a station, the distance cell of a leg, the heights cell when its
// heights were refused) with the engine's reason; the
// reading's warnings are logged and kept in the result.
TComputationSnapshot ComputeTable(TTravTable &table, TComputationSettings settings);

} // namespace tess
