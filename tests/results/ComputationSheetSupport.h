// Result lines from the real engine for the computation table tests: the
// table text is pasted into an input table, read and computed.
#pragma once

#include "Computation.h"
#include "ComputationSheet.h"
#include "TravTable.h"
#include "UTMReduction.h"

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
    TComputation Engine;
    TUTMProjectionPacked UTM{};
    TTessarovindaInfoHeaderPackedEx Info{};
};

// Computes a traverse given as table text; UTM settings as given, the datum
// Indian 1975.
inline std::unique_ptr<ComputedTraverse> Compute(const std::string &tableText,
                                                 const TUTMProjectionPacked &utm = {}) {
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
    TComputation &engine = run->Engine;
    const TInputList &list = run->Table.ReadInputData();
    engine.IsOpenTraverse = run->Table.OpenTraverse() == 1;
    engine.UTMProjection = utm;
    engine.DatumInfo.DatumIndex = 0;
    engine.DatumInfo.SemiMajorAxis = DatumTable[0].SemiMajorAxis;
    engine.DatumInfo.InvFlattening = DatumTable[0].InvFlattening;
    engine.InfoHeader = run->Info;
    engine.InputList = &list;
    engine.Compute();
    return run;
}

// Fills a computation sheet in the main window's order.
inline void FillSheet(TComputationSheet &sheet, const ComputedTraverse &run) {
    sheet.ClearContents();
    sheet.SetUTMProjection(run.UTM);
    sheet.SetInfoHeader(run.Info);
    sheet.SetSummaryResult(run.Engine.SummaryResult);
    sheet.SetRowStrings(run.Engine.CalcStrings);
    sheet.FillAndFormatHeaders();
}

} // namespace tess::test
