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
#include <vector>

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

// Heights laid on an input list as the input table's height column gives
// them: fixed elevations by station name, height differences by leg.
struct TExampleHeights {
    struct Elevation {
        std::string Station;
        double Metres;
    };
    struct Difference {
        std::string From, To;
        double Metres;
    };
    std::vector<Elevation> Elevations;
    std::vector<Difference> Differences;
};

// link-traverse.txt's heights: BM2 and BM3 fixed, a height difference on
// each leg between them (Σ 2.660 m, so the section misses by −0.005 m over
// 1306.905 m), none to BM1 and BM4, which get no elevation.
inline TExampleHeights LinkTraverseHeights() {
    return {{{"BM2", 12.345}, {"BM3", 15.000}},
            {{"BM2", "T1", 0.512},
             {"T1", "T2", 0.833},
             {"T2", "T3", -0.401},
             {"T3", "T4", 1.207},
             {"T4", "T5", -0.310},
             {"T5", "BM3", 0.819}}};
}

// An example computed as ComputeExample does, with heights laid on its input.
inline TComputationSnapshot ComputeExampleWithHeights(const std::string &name, const TExampleHeights &heights,
                                                      TAdjustmentMethod method = TAdjustmentMethod::Compass,
                                                      TComputationSettings settings = ExampleSettings()) {
    const std::string path = std::string(TESS_SOURCE_DIR) + "/examples/" + name;
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    TTravTable table;
    table.FillUnselectedCell();
    table.PasteText(text);
    TInputList &list = table.ReadInputData();
    table.CheckObservationsGiven();
    for (int i = 0; i < list.Count(); ++i) {
        if (TInputStation *s = list.StationAt(i)) {
            for (const TExampleHeights::Elevation &e : heights.Elevations) {
                if (e.Station == s->Name) {
                    s->HasFixedElevation = true;
                    s->FixedElevation = e.Metres;
                }
            }
        } else if (TInputLink *l = list.LinkAt(i)) {
            for (const TExampleHeights::Difference &d : heights.Differences) {
                if (d.From == l->FromStation && d.To == l->ToStation) {
                    l->HasHeightDifference = true;
                    l->HeightDifference = d.Metres;
                }
            }
        }
    }
    settings.FileName = path;
    settings.Adjustment.Method = method;
    settings.IsOpenTraverse = table.OpenTraverse() == 1;
    TComputationSnapshot result = RunComputation(list, settings, table.Warnings());
    EXPECT_TRUE(result->Success) << name;
    EXPECT_TRUE(result->Heights.HasHeights) << name;
    return result;
}

} // namespace tess::test
