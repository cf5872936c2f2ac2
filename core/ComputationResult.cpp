#include "core/ComputationResult.h"

#include "core/ClosureTexts.h"
#include "core/Computation.h"
#include "core/Translation.h"

#include <algorithm>

namespace tess {

namespace {

// The least-squares figures of each row, beside the adjusted coordinates.
void AddAdjustmentFigures(TComputationResult &result) {
    const std::vector<TAdjustedItem> &items = result.Adjustment.Items;
    for (std::size_t i = 0; i < result.Rows.size() && i < items.size(); ++i) {
        TResultRow &row = result.Rows[i];
        const TAdjustedItem &item = items[i];
        if (item.HasPrecision) {
            row.Set(rfSigmaNorthing, item.SigmaNorthingM);
            row.Set(rfSigmaEasting, item.SigmaEastingM);
            row.Set(rfEllipseMajor, item.EllipseMajorM);
            row.Set(rfEllipseMinor, item.EllipseMinorM);
            row.Set(rfEllipseAzimuth, item.EllipseAzimuthDeg);
        }
        if (item.HasAngleResidual)
            row.Set(rfAngleResidual, item.AngleResidualSec);
        if (item.HasDistanceResidual)
            row.Set(rfDistanceResidual, item.DistanceResidualM);
    }
}

// The heights of each row: elevations on stations, height differences on
// legs, and for least squares the residuals and the σ of the elevations.
void AddHeightFigures(TComputationResult &result) {
    const std::vector<THeightItem> &items = result.Heights.Items;
    for (std::size_t i = 0; i < result.Rows.size() && i < items.size(); ++i) {
        TResultRow &row = result.Rows[i];
        const THeightItem &item = items[i];
        if (item.HasElevation)
            row.Set(rfElevation, item.ElevationM);
        if (item.HasSigmaElevation)
            row.Set(rfSigmaElevation, item.SigmaElevationM);
        if (item.HasHeightDifference)
            row.Set(rfHeightDifference, item.HeightDifferenceM);
        if (item.HasCorrHeightDifference)
            row.Set(rfCorrHeightDifference, item.CorrHeightDifferenceM);
        if (item.HasHeightResidual)
            row.Set(rfHeightResidual, item.HeightResidualM);
    }
}

// The area, the standard's verdicts and the blunder hint of a computed
// traverse, and their lines in the log before the output is built.
void CheckResult(TComputationResult &result, const TComputation &engine) {
    const TCalcList &list = *result.CalcList;
    std::vector<int> anglesPerSection;
    for (std::size_t k = 0; k + 1 < engine.CtrlAzimuthIndex.size(); ++k)
        anglesPerSection.push_back((engine.CtrlAzimuthIndex[k + 1] - engine.CtrlAzimuthIndex[k]) / 2);
    result.Area = ComputeLoopArea(list, result.Settings.IsOpenTraverse, result.Settings.UTMProjection.UseUTM);
    result.StandardCheck =
        CheckClosureStandard(result.Settings.Standard, result.SummaryResult, anglesPerSection);
    TTraverseFrame frame;
    frame.FirstIndex = engine.FirstIndex;
    frame.ClosedIndex = engine.ClosedIndex;
    frame.ControlAzimuthIndexes.assign(engine.CtrlAzimuthIndex.begin(), engine.CtrlAzimuthIndex.end());
    result.Blunder = FindBlunder(list, result.SummaryResult, result.StandardCheck, frame);

    std::vector<std::string> lines = {
        TranslateText("tess::ComputationLog", "Checking area and closure standard...")};
    for (const TCheckText &text : ClosureCheckTexts(result))
        lines.push_back("    " + text.Line());
    lines.push_back(TranslateText("tess::ComputationLog", "  Success..."));
    const auto building = std::find(result.Log.rbegin(), result.Log.rend(),
                                    TranslateText("tess::ComputationLog", "Building output..."));
    result.Log.insert(building == result.Log.rend() ? result.Log.end() : std::prev(building.base()),
                      lines.begin(), lines.end());
}

} // namespace

TComputationSnapshot RunComputation(const TInputList &input, const TComputationSettings &settings,
                                    const std::vector<std::string> &warnings) {
    auto result = std::make_shared<TComputationResult>();
    result->Settings = settings;
    result->InputItemCount = input.Count();
    TComputation engine;
    engine.OnMessageProgress = [&log = result->Log](TComputation *, const std::string &msg) {
        log.push_back(msg);
    };
    engine.IsOpenTraverse = settings.IsOpenTraverse;
    engine.FileName = settings.FileName;
    engine.InfoHeader = settings.InfoHeader;
    engine.DatumInfo = settings.DatumInfo;
    engine.UTMProjection = settings.UTMProjection;
    engine.Hemisphere = settings.Hemisphere;
    engine.Adjustment = settings.Adjustment;
    engine.Heights = settings.Heights;
    engine.InputList = &input;
    engine.InputWarnings = warnings;
    result->Warnings = warnings;
    result->Success = engine.Compute();
    result->FaultIndex = engine.FaultIndex;
    result->CalcList = std::move(engine.CalcList);
    result->Rows = std::move(engine.ResultRows);
    result->CalcStrings = std::move(engine.CalcStrings);
    result->SummaryResult = engine.SummaryResult;
    result->Adjustment = std::move(engine.AdjustmentResult);
    result->Heights = std::move(engine.HeightResult);
    AddAdjustmentFigures(*result);
    AddHeightFigures(*result);
    if (result->Success)
        CheckResult(*result, engine);
    return result;
}

std::string RefusalReason(const TComputationResult &result) {
    if (result.InputItemCount <= 5)
        return "a traverse needs at least four named stations in the Station column, from row 1 on";
    for (auto it = result.Log.rbegin(); it != result.Log.rend(); ++it) {
        const std::size_t first = it->find_first_not_of(' ');
        if (first != std::string::npos)
            return it->substr(first);
    }
    return "the traverse could not be computed";
}

} // namespace tess
