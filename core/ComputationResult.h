// One computation run and what it leaves behind. Views (computation table,
// summary, log, plot, report, workbook) keep the snapshot, which never
// changes after the run, instead of reaching into an engine.
#pragma once

#include "core/Adjustment.h"
#include "core/BlunderFinder.h"
#include "core/ClosureStandard.h"
#include "core/Heights.h"
#include "core/LoopArea.h"
#include "core/ResultText.h"
#include "core/TraverseModel.h"
#include "core/UTMReduction.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tess {

// What a traverse is computed with, copied from the document at the start.
struct TComputationSettings {
    bool IsOpenTraverse = false;
    std::string FileName;
    TTessarovindaInfoHeaderPackedEx InfoHeader{};
    TDatumInfo DatumInfo{};
    TUTMProjectionPacked UTMProjection{};
    // The hemisphere of the zone the grid coordinates lie in (the document
    // does not keep it): the program's UTM zone setting in the window,
    // --zone on the command line, north when neither says.
    TUtmHemisphere Hemisphere = TUtmHemisphere::North;
    // The closure standard the results are checked against.
    TClosureStandard Standard = DefaultClosureStandard();
    // How the closure is spread (compass rule by default) and the a-priori
    // standard deviations of a least-squares adjustment.
    TAdjustmentSettings Adjustment;
    // The σ of a height difference (least squares) and the vertical closure
    // standard; used only when the traverse has heights.
    THeightSettings Heights;
};

// The results of one computation, immutable once made.
struct TComputationResult {
    TComputationSettings Settings;
    // Stations and links handed to the engine.
    int InputItemCount = 0;
    bool Success = false;
    // The computed traverse; null when the input was refused.
    std::shared_ptr<const TCalcList> CalcList;
    // One row of numbers per item of CalcList: what every view formats.
    std::vector<TResultRow> Rows;
    // The same rows as tab-separated result lines (fields: TResultField).
    std::vector<std::string> CalcStrings;
    TSummaryResult SummaryResult;
    // The method used and, for least squares, the standard deviations,
    // error ellipses, residuals (Adjustment.Items, one per item of CalcList)
    // and the variance factor, degrees of freedom and global test.
    TAdjustmentResult Adjustment;
    // The elevations, corrected height differences, vertical sections and
    // their checks, and for least squares the heights' statistics; empty
    // (HasHeights false) when the traverse has no heights. Their figures
    // are also in Rows.
    THeightResult Heights;
    // The progress messages, in order.
    std::vector<std::string> Log;
    // What the reading of the input left out without refusing it (also in
    // the log), for a window's status line.
    std::vector<std::string> Warnings;
    // The list index of the station or link at fault when the computation
    // was refused over one item's figures; -1 otherwise.
    int FaultIndex = -1;

    // Checks made on the adjusted traverse after the engine run (empty or
    // unchecked when the computation was refused). ClosureCheckTexts
    // (ClosureTexts.h) words them for every output.
    // The area a loop encloses; nothing for link and open traverses.
    std::optional<TLoopArea> Area;
    // Settings.Standard's allowance and verdicts, section by section.
    TStandardCheck StandardCheck;
    // A suspected gross error, only when a closure test failed and one
    // angle or one distance explains it.
    std::optional<TBlunder> Blunder;
};

using TComputationSnapshot = std::shared_ptr<const TComputationResult>;

// Computes input with settings in a fresh engine. Never null; Success tells
// whether the traverse was computed (the log says why when it was not).
// warnings: what the reading of input left out, logged before the computation.
TComputationSnapshot RunComputation(const TInputList &input, const TComputationSettings &settings,
                                    const std::vector<std::string> &warnings = {});

// Why a computation was refused, in one sentence (from its log).
std::string RefusalReason(const TComputationResult &result);

} // namespace tess
