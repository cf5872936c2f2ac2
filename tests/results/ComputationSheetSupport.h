// Result lines from the real engine for the computation table tests: the
// table text is pasted into an input table, read and computed.
#pragma once

#include "core/ComputationResult.h"
#include "core/UTMReduction.h"
#include "grid/model/TableComputation.h"
#include "grid/model/TravTable.h"
#include "results/ComputationSheet.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace tess::test {

inline std::string ReadExample(const std::string &name) {
    std::ifstream in(std::string(TESS_SOURCE_DIR) + "/examples/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct ComputedTraverse {
    TTravTable Table;
    TComputationSnapshot Result;
    TUTMProjectionPacked UTM{};
    TTessarovindaInfoHeaderPackedEx Info{};
};

// Project information of the test documents; edit sets texts of its own.
using TInfoEdit = void (*)(TTessarovindaInfoHeaderPackedEx &info);

// Computes a traverse given as table text; UTM settings as given, the datum
// Indian 1975.
inline std::unique_ptr<ComputedTraverse> Compute(const std::string &tableText,
                                                 const TUTMProjectionPacked &utm = {},
                                                 TAdjustmentMethod method = TAdjustmentMethod::Compass,
                                                 TInfoEdit edit = nullptr,
                                                 const TClosureStandard &standard = DefaultClosureStandard()) {
    auto run = std::make_unique<ComputedTraverse>();
    run->Table.FillUnselectedCell();
    run->Table.PasteText(tableText);
    run->UTM = utm;
    SetInfoText(run->Info, iiProjectName, u"Canal survey");
    SetInfoText(run->Info, iiOrganization, u"Survey Division");
    SetInfoText(run->Info, iiLocation, u"Nakhon Pathom");
    SetInfoText(run->Info, iiLoopNo, u"3");
    SetInfoText(run->Info, iiSurveyDate, u"12/03/2024");
    SetInfoText(run->Info, iiFromStation, u"A");
    SetInfoText(run->Info, iiToStation, u"B");
    if (edit != nullptr)
        edit(run->Info);
    TComputationSettings settings;
    settings.UTMProjection = utm;
    settings.DatumInfo.DatumIndex = 0;
    settings.DatumInfo.SemiMajorAxis = DatumTable[0].SemiMajorAxis;
    settings.DatumInfo.InvFlattening = DatumTable[0].InvFlattening;
    settings.InfoHeader = run->Info;
    settings.Adjustment.Method = method;
    settings.Standard = standard;
    run->Result = ComputeTable(run->Table, settings);
    return run;
}

} // namespace tess::test
