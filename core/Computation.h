// The traverse adjustment: angular misclosure per section between control
// azimuths, carried azimuths, latitudes and departures (plane or UTM grid),
// linear misclosure and closing ratio, compass-rule distribution and adjusted
// coordinates. Every step reports its progress through OnMessageProgress.
#pragma once

#include "TraverseModel.h"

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
    std::vector<std::string> CalcStrings; // result lines
    int32_t ClosedIndex = 0;
    int32_t FirstIndex = 0;
    std::string FileName;
    TSummaryResult SummaryResult;
    bool IsOpenTraverse = false;

    // Runs the whole pipeline once; false when the input list was refused or
    // no control azimuth exists in a checked traverse.
    bool Compute();

    bool AssignInputListToCalcList();
    void AssignFixedCoordinatesPos();
    bool ComputeErrorAngle();
    void AssignCorrectionAngle();
    void ComputeAdjustedAzimuth();
    void ComputeAzimuth();
    void ComputeLatDep();
    void ComputeSumLatDep();
    void ComputeMissClosure();
    void ComputeCorrLatDep();
    void ComputeAdjustedCoordinate();
    bool CheckIsPolygonTraverse();
    void Update4FixedCoorUTMTraverse();
    void BuildCalcStrings(std::vector<std::string> &lines, const TCalcList &list);
    void BuildSummaryResult();

private:
    void Message(const std::string &msg);
    double TotalDistance() const;
    // Only one control azimuth in a checked traverse: no angular check.
    bool SingleControlAzimuth() const { return CtrlAzimuthIndex.size() == 1; }
    bool HasClosingCoordinates() const;
};

} // namespace tess
