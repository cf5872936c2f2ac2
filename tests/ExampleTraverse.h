// A bundled example traverse computed as the compute command computes table
// text, for the suites that need a real computation to draw or print.
#pragma once

#include "core/ComputationResult.h"
#include "core/UTMReduction.h"
#include "grid/model/TableComputation.h"
#include "grid/model/TravTable.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace tess::test {

// The settings of the test computations: the datum Indian 1975.
inline TComputationSettings ExampleSettings() {
    TComputationSettings settings;
    settings.DatumInfo.SemiMajorAxis = DatumTable[0].SemiMajorAxis;
    settings.DatumInfo.InvFlattening = DatumTable[0].InvFlattening;
    return settings;
}

// Table text pasted into an input table, read and computed.
inline TComputationSnapshot ComputeTableText(const std::string &text,
                                             const TComputationSettings &settings = ExampleSettings()) {
    TTravTable table;
    table.FillUnselectedCell();
    table.PasteText(text);
    return ComputeTable(table, settings);
}

inline TComputationSnapshot ComputeExample(const std::string &name,
                                           TAdjustmentMethod method = TAdjustmentMethod::Compass) {
    const std::string path = std::string(TESS_SOURCE_DIR) + "/examples/" + name;
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    TComputationSettings settings = ExampleSettings();
    settings.FileName = path;
    settings.Adjustment.Method = method;
    TComputationSnapshot result = ComputeTableText(text, settings);
    EXPECT_TRUE(result->Success) << name;
    return result;
}

} // namespace tess::test
