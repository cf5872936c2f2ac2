// The traverse adjustment: angular misclosure per section between control
// azimuths, carried azimuths, latitudes and departures (plane or UTM grid),
// linear misclosure and closing ratio, the closure spread by the chosen rule
// (or a least-squares adjustment) and adjusted coordinates. Every step
// reports its progress through OnMessageProgress.
#pragma once

#include "core/Adjustment.h"
#include "core/Heights.h"
#include "core/ResultText.h"
#include "core/TraverseModel.h"
#include "core/UTMReduction.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tess {

class TComputation {
public:
    using TMessageProgress = std::function<void(TComputation *sender, const std::string &msg)>;

    TMessageProgress OnMessageProgress;
    const TInputList *InputList = nullptr; // not owned
    std::unique_ptr<TCalcList> CalcList;
    TLongintArray CtrlAzimuthIndex;
    TdoubleArray ErrorAngle;
    TdoubleArray CorrPerAngle;
    TUTMProjectionPacked UTMProjection{};
    // Where the grid northings count from: the mean-elevation reduction
    // takes the latitude from them.
    TUtmHemisphere Hemisphere = TUtmHemisphere::North;
    TTessarovindaInfoHeaderPackedEx InfoHeader{};
    TDatumInfo DatumInfo{};
    TEllipsoid Ellipsoid{};
    TProjection Projection{};
    double SumLatitude = 0.0;
    double SumDeparture = 0.0;
    double ErrorNorth = 0.0;
    double ErrorEast = 0.0;
    double LinearMisclosure = 0.0;
    double ClosingRatio = 0.0;
    double SumObsDist = 0.0;
    double SumGridDist = 0.0;
    double MeanLatitude = 0.0;
    bool Success = false;
    std::vector<TResultRow> ResultRows;   // the result as numbers
    std::vector<std::string> CalcStrings; // the same as result lines
    int32_t ClosedIndex = 0;
    int32_t FirstIndex = 0;
    std::string FileName;
    TSummaryResult SummaryResult;
    bool IsOpenTraverse = false;
    // The closing station has fixed coordinates, so the misclosure figures
    // were computed; false for an open traverse or a closing azimuth only.
    bool HasClosure = false;
    // Set by the caller: what the reading of the input left out without
    // refusing it; logged as warnings before the computation.
    std::vector<std::string> InputWarnings;
    // The list index of the station or link whose figures made Compute
    // refuse the traverse (a leg the reduction makes no length, a figure
    // that is not finite); -1 when no single item is at fault.
    int32_t FaultIndex = -1;
    // The method that spreads the closure (compass rule unless chosen) and
    // the a-priori standard deviations of a least-squares adjustment.
    TAdjustmentSettings Adjustment;
    // The method used and, for least squares, its statistics.
    TAdjustmentResult AdjustmentResult;
    // The σ of a height difference and the vertical closure standard, and
    // the heights computed after the plane traverse (empty without heights).
    THeightSettings Heights;
    THeightResult HeightResult;

    // Runs the whole pipeline from a clean state (every result of an earlier
    // call is dropped first). False when the traverse is refused: the last
    // log line then says why, and no calculation list or result lines remain.
    // Refused besides a malformed list: UTM settings outside their limits
    // (UTMSettingsFault), a measured leg whose reduced distance is not a
    // positive length, and any computed figure that is not finite.
    bool Compute();

    bool AssignInputListToCalcList();
    // False when the first station has no fixed coordinates.
    bool AssignFixedCoordinatesPos();
    // False when no link carries a control azimuth.
    bool ComputeErrorAngle();
    void AssignCorrectionAngle();
    void ComputeAdjustedAzimuth();
    // False when no link carries a control azimuth.
    bool ComputeAzimuth();
    void ComputeLatDep();
    // The heights before the plane computation, for legs reduced with their
    // stations' elevations; false (logged, FaultIndex set where a leg is at
    // fault) when the heights are refused, the traverse has no elevation, or
    // a leg has no elevation at both ends or one outside the mean elevations
    // UTMReduction.h takes.
    bool ComputeStationElevations();
    void ComputeSumLatDep();
    void ComputeMissClosure();
    void ComputeAdjustedCoordinate();
    // Replaces the adjusted coordinates by those of a least-squares
    // adjustment; false when it cannot be made (the log says why).
    bool AdjustByLeastSquares();
    bool CheckIsPolygonTraverse();
    void Update4FixedCoorUTMTraverse();
    void BuildCalcStrings(std::vector<std::string> &lines, const TCalcList &list);
    void BuildSummaryResult();

private:
    // The steps of the chosen method after the latitudes and departures:
    // closure, its spreading, the adjusted coordinates and, for least
    // squares, the adjustment. False when the traverse is refused.
    bool AdjustTraverse();
    // Closes the traverse (unless open), spreads the closure by rule (its
    // method named in the log when namesRule) and carries the adjusted
    // coordinates; false when the closure cannot be spread or a coordinate
    // overflows.
    bool CloseAndCarry(TClosureRule rule, bool namesRule);
    // False when the legs cannot take up the misclosure by rule.
    bool ComputeCorrLatDep(TClosureRule rule, bool namesRule);
    void Message(const std::string &msg);
    void Reset();
    // Drops the calculation list of a refused traverse; false.
    bool Abandon();
    double TotalDistance() const;
    // False, with the log line and FaultIndex, when any figure of the
    // calculation list or the summary is infinite or not a number.
    bool AllFiguresFinite();
    // Only one control azimuth in a checked traverse: no angular check.
    bool SingleControlAzimuth() const { return CtrlAzimuthIndex.size() == 1; }
    bool HasClosingCoordinates() const;
    // Marks the links that carry a control azimuth in CtrlAzimuthIndex and
    // which links show latitudes and departures.
    void CollectControlAzimuths();
    // Carries the azimuths from the first control azimuth through the
    // adjusted angles, forward to the last link and backward to the first.
    void CarryAzimuths();
};

} // namespace tess
