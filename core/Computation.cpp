#include "core/Computation.h"

#include "core/AngleText.h"
#include "core/LeastSquares.h"
#include "core/PlaneGeometry.h"
#include "core/ResultText.h"
#include "core/Translation.h"
#include "core/UTMReduction.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace tess {

namespace {
const char *const kSuccess = TESS_TRANSLATE_NOOP("tess::ComputationLog", "  Success...");
} // namespace

void TComputation::Message(const std::string &msg) {
    if (OnMessageProgress)
        OnMessageProgress(this, msg);
}

void TComputation::Reset() {
    CalcList.reset();
    CtrlAzimuthIndex.clear();
    ErrorAngle.clear();
    CorrPerAngle.clear();
    Ellipsoid = {};
    Projection = {};
    SumLatitude = SumDeparture = ErrorNorth = ErrorEast = LinearMisclosure = ClosingRatio = 0.0;
    SumObsDist = SumGridDist = MeanLatitude = 0.0;
    Success = false;
    HasClosure = false;
    CalcStrings.clear();
    ResultRows.clear();
    ClosedIndex = FirstIndex = 0;
    FaultIndex = -1;
    SummaryResult = {};
    AdjustmentResult = {};
    AdjustmentResult.Method = Adjustment.Method;
    HeightResult = {};
}

bool TComputation::Abandon() {
    Success = false;
    CalcList.reset();
    return false;
}

bool TComputation::Compute() {
    Reset();
    Success = AssignInputListToCalcList();
    if (!Success)
        return false;
    if (const std::string fault = UTMSettingsFault(UTMProjection); !fault.empty()) {
        Message("    " + fault);
        return Abandon();
    }
    if (!AssignFixedCoordinatesPos())
        return Abandon();
    int controlAzimuths = 0;
    for (int i = 1; i < CalcList->Count(); i += 2)
        controlAzimuths += CalcList->LinkAt(i)->HasFixedAzimuth ? 1 : 0;
    // A second control azimuth checks the angles even when the coordinates
    // have no check at the far end.
    if (IsOpenTraverse && controlAzimuths < 2) {
        if (!ComputeAzimuth())
            return Abandon();
    } else {
        if (!ComputeErrorAngle())
            return Abandon();
        AssignCorrectionAngle();
        ComputeAdjustedAzimuth();
    }
    if (UTMProjection.UseUTM)
        InitSpheroidValue(DatumInfo, Ellipsoid);
    // Legs reduced with their own stations' elevations need the heights
    // first; they take only the observed distances.
    const bool stationElevations = UTMProjection.UseUTM && UsesStationElevations(UTMProjection);
    if (stationElevations && !ComputeStationElevations())
        return Abandon();
    ComputeLatDep();
    for (int i = FirstIndex + 1; i < ClosedIndex; i += 2) {
        const TCalcLink *link = CalcList->LinkAt(i);
        // A measured leg must stay a leg on the grid: a reduction that makes
        // it 0, negative or not a number comes from the datum or the settings.
        const bool measured = link->IsTraverseLeg && link->HozDist != 0.0;
        if (!std::isfinite(link->Latitude) || !std::isfinite(link->Departure) ||
            (measured && !(std::isfinite(link->ReducedDist) && link->ReducedDist > 0.0))) {
            Message(TranslateText("tess::ComputationLog", "    Leg ") + link->FromStation + " - " +
                    link->ToStation + TranslateText("tess::ComputationLog", ": the reduced distance ") +
                    FormatFixed(link->ReducedDist, 3) +
                    TranslateText("tess::ComputationLog",
                                  " m is not a length; check the datum and the scale factor."));
            FaultIndex = i;
            return Abandon();
        }
    }
    if (!AdjustTraverse())
        return Abandon();
    if (!stationElevations && !ComputeHeights(*CalcList, Heights, Adjustment.Method, HeightResult,
                                              [this](const std::string &msg) { Message(msg); })) {
        FaultIndex = HeightResult.FaultIndex;
        return Abandon();
    }
    if (!IsOpenTraverse) {
        CheckIsPolygonTraverse();
        Update4FixedCoorUTMTraverse();
    }
    if (!AllFiguresFinite())
        return Abandon();
    BuildCalcStrings(CalcStrings, *CalcList);
    BuildSummaryResult();
    return Success;
}

bool TComputation::AdjustTraverse() {
    // The one place a method becomes its steps. The log names every closure
    // rule but the default compass rule; least squares starts from the
    // coordinates the compass rule carries and names itself when it runs.
    switch (Adjustment.Method) {
    case TAdjustmentMethod::Compass:
        return CloseAndCarry(SpreadByCompassRule, false);
    case TAdjustmentMethod::Transit:
        return CloseAndCarry(SpreadByTransitRule, true);
    case TAdjustmentMethod::Crandall:
        return CloseAndCarry(SpreadByCrandallMethod, true);
    case TAdjustmentMethod::LeastSquares:
        return CloseAndCarry(SpreadByCompassRule, false) && AdjustByLeastSquares();
    }
    return false;
}

bool TComputation::CloseAndCarry(TClosureRule rule, bool namesRule) {
    if (!IsOpenTraverse) {
        ComputeSumLatDep();
        ComputeMissClosure();
        if (!ComputeCorrLatDep(rule, namesRule))
            return false;
    }
    ComputeAdjustedCoordinate();
    for (int i = FirstIndex; i <= ClosedIndex; i += 2) {
        const TCalcStation *station = CalcList->StationAt(i);
        if (!std::isfinite(station->Northing) || !std::isfinite(station->Easting)) {
            Message(
                TranslateText("tess::ComputationLog", "    Station ") + station->Name +
                TranslateText("tess::ComputationLog", ": the coordinates overflow; check the distances."));
            FaultIndex = i;
            return false;
        }
    }
    return true;
}

bool TComputation::AllFiguresFinite() {
    auto refuse = [this](int index, const std::string &what) {
        Message("    " + what +
                TranslateText("tess::ComputationLog",
                              " is not a finite number; check the distances and the coordinates."));
        FaultIndex = index;
        return false;
    };
    for (int i = 0; i < CalcList->Count(); ++i) {
        if (const TCalcStation *s = CalcList->StationAt(i)) {
            for (const double v : {s->HozAngle, s->CorrAngle, s->AdjHozAngle, s->Northing, s->Easting,
                                   s->FixedNorthing, s->FixedEasting}) {
                if (!std::isfinite(v))
                    return refuse(i, TranslateText("tess::ComputationLog", "A figure of station ") + s->Name);
            }
        } else if (const TCalcLink *l = CalcList->LinkAt(i)) {
            for (const double v : {l->HozDist, l->FixedAzimuth, l->AdjAzimuth, l->GridDist, l->ReducedDist,
                                   l->Latitude, l->Departure, l->CorrLatitude, l->CorrDeparture}) {
                if (!std::isfinite(v))
                    return refuse(i, TranslateText("tess::ComputationLog", "A figure of the leg ") +
                                         l->FromStation + " - " + l->ToStation);
            }
        }
    }
    const std::pair<const char *, double> summary[] = {
        {TESS_TRANSLATE_NOOP("tess::ComputationLog", "The sum of the distances"), SumObsDist},
        {TESS_TRANSLATE_NOOP("tess::ComputationLog", "The sum of the grid distances"), SumGridDist},
        {TESS_TRANSLATE_NOOP("tess::ComputationLog", "The error in Northing"), ErrorNorth},
        {TESS_TRANSLATE_NOOP("tess::ComputationLog", "The error in Easting"), ErrorEast},
        {TESS_TRANSLATE_NOOP("tess::ComputationLog", "The misclosure"), LinearMisclosure},
        {TESS_TRANSLATE_NOOP("tess::ComputationLog", "The closing ratio"), ClosingRatio},
        {TESS_TRANSLATE_NOOP("tess::ComputationLog", "The mean latitude"), MeanLatitude}};
    for (const auto &[what, value] : summary) {
        if (!std::isfinite(value))
            return refuse(-1, TranslateText("tess::ComputationLog", what));
    }
    for (std::size_t k = 0; k < ErrorAngle.size(); ++k) {
        if (!std::isfinite(ErrorAngle[k]) || !std::isfinite(CorrPerAngle[k]))
            return refuse(-1, TranslateText("tess::ComputationLog", "The angular error"));
    }
    return true;
}

bool TComputation::AssignInputListToCalcList() {
    Message(TranslateText("tess::ComputationLog", "FileName : ") + FileName);
    if (UTMProjection.UseUTM)
        Message(TranslateText("tess::ComputationLog", "Traverse is computed on UTM..."));
    Message(TranslateText("tess::ComputationLog", "Preparing data to compute traverse..."));
    if (InputList == nullptr || InputList->Count() <= 5)
        return false;

    CalcList = std::make_unique<TCalcList>();
    for (int i = 0; i < InputList->Count(); ++i) {
        if (const TInputStation *in = InputList->StationAt(i)) {
            auto station = std::make_unique<TCalcStation>();
            static_cast<TInputStation &>(*station) = *in;
            CalcList->AddStation(std::move(station));
        } else if (const TInputLink *in = InputList->LinkAt(i)) {
            auto link = std::make_unique<TCalcLink>();
            static_cast<TInputLink &>(*link) = *in;
            CalcList->AddLink(std::move(link));
        }
    }
    Message(TranslateText("tess::ComputationLog", "  Total station = ") +
            std::to_string(CalcList->Count() / 2 + 1) + TranslateText("tess::ComputationLog", " stations."));
    for (const std::string &warning : InputWarnings)
        Message(TranslateText("tess::ComputationLog", "    Warning: ") + warning);
    Message(TranslateText("tess::ComputationLog", kSuccess));
    return true;
}

bool TComputation::AssignFixedCoordinatesPos() {
    Message(TranslateText("tess::ComputationLog", "Assigning horizontrol coordinates..."));
    const int count = CalcList->Count();
    for (int i = 0; i < count; i += 2) {
        const TCalcStation *station = CalcList->StationAt(i);
        if (station == nullptr || !station->IsEndControl)
            continue;
        if (i == 0 || i == 2)
            FirstIndex = i;
        else if (i == count - 1 || i == count - 3)
            ClosedIndex = i;
    }
    if (ClosedIndex == 0) {
        // No closing coordinates: the traverse ends at the last station a
        // measured leg reaches. A foresight without a distance is only a
        // sight and takes no coordinates.
        const TCalcLink *lastLink = CalcList->LinkAt(count - 2);
        ClosedIndex = lastLink->IsTraverseLeg && lastLink->HozDist != 0.0 ? count - 1 : count - 3;
    }
    Message(TranslateText("tess::ComputationLog", "    Horizontal control : "));
    Message(TranslateText("tess::ComputationLog", "    First station = ") +
            CalcList->StationAt(FirstIndex)->Name);
    Message(TranslateText("tess::ComputationLog", "    Closed station = ") +
            CalcList->StationAt(ClosedIndex)->Name);
    if (!CalcList->StationAt(FirstIndex)->HasFixedCoor) {
        Message(TranslateText("tess::ComputationLog", "    No fixed coordinates at the first station ") +
                CalcList->StationAt(FirstIndex)->Name +
                TranslateText("tess::ComputationLog", ": the traverse cannot be computed."));
        return false;
    }
    Message(TranslateText("tess::ComputationLog", kSuccess));
    return true;
}

void TComputation::CollectControlAzimuths() {
    CtrlAzimuthIndex.clear();
    for (int i = 1; i < CalcList->Count(); i += 2) {
        TCalcLink *link = CalcList->LinkAt(i);
        // A sight outside the computed stretch (a foresight without a
        // distance) has no latitude or departure to show.
        link->ShowLatDep = link->IsTraverseLeg && i > FirstIndex && i < ClosedIndex;
        if (link->HasFixedAzimuth)
            CtrlAzimuthIndex.push_back(i);
    }
}

void TComputation::CarryAzimuths() {
    const int first = CtrlAzimuthIndex.front();
    TCalcLink *firstLink = CalcList->LinkAt(first);
    // Azimuths are kept in [0, 360): an angle above 360 or a control
    // azimuth typed as such would otherwise carry azimuths beyond it.
    firstLink->AdjAzimuth = NormalizeAzimuth(firstLink->FixedAzimuth);
    double az = firstLink->AdjAzimuth;
    for (int i = first + 2; i < CalcList->Count(); i += 2) {
        az = NormalizeAzimuth(FindNextAzimuth(az, CalcList->StationAt(i - 1)->AdjHozAngle));
        CalcList->LinkAt(i)->AdjAzimuth = az;
    }
    // Links before the first control azimuth: the angle at a station turns
    // the back azimuth of the link before it into the azimuth of the next.
    az = firstLink->AdjAzimuth;
    for (int i = first - 2; i >= 1; i -= 2) {
        az = std::fmod(az - CalcList->StationAt(i + 1)->AdjHozAngle + 540.0, 360.0);
        if (az < 0.0)
            az += 360.0;
        CalcList->LinkAt(i)->AdjAzimuth = az;
    }
}

bool TComputation::ComputeErrorAngle() {
    Message(TranslateText("tess::ComputationLog", "Computing error angle..."));
    CollectControlAzimuths();
    ErrorAngle.clear();
    CorrPerAngle.clear();
    for (std::size_t k = 0; k + 1 < CtrlAzimuthIndex.size(); ++k) {
        const int a = CtrlAzimuthIndex[k];
        const int b = CtrlAzimuthIndex[k + 1];
        double az = CalcList->LinkAt(a)->FixedAzimuth;
        for (int s = a + 1; s < b; s += 2)
            az = FindNextAzimuth(az, CalcList->StationAt(s)->HozAngle);
        const int angles = (b - a) / 2;
        // Azimuths on either side of north differ by about 360 degrees; the
        // misclosure is the equivalent angle in (-180, 180].
        double error = CalcList->LinkAt(b)->FixedAzimuth - az;
        while (error > 180.0)
            error -= 360.0;
        while (error <= -180.0)
            error += 360.0;
        ErrorAngle.push_back(error);
        CorrPerAngle.push_back(error / angles);
    }

    Message(TranslateText("tess::ComputationLog", "    Control azimuth : "));
    Message(TranslateText("tess::ComputationLog", "    Number of control azimuth : ") +
            std::to_string(CtrlAzimuthIndex.size()));
    for (std::size_t j = 0; j < CtrlAzimuthIndex.size(); ++j)
        Message("    " + std::to_string(j + 1) +
                ") = " + LogAngleText(CalcList->LinkAt(CtrlAzimuthIndex[j])->FixedAzimuth));
    if (CtrlAzimuthIndex.empty()) {
        Message(TranslateText("tess::ComputationLog",
                              "    No control azimuth: the traverse cannot be computed."));
        return false;
    }
    if (SingleControlAzimuth()) {
        Message(TranslateText("tess::ComputationLog",
                              "    Only one control azimuth: the angular closure cannot be checked."));
    } else if (Adjustment.Method == TAdjustmentMethod::LeastSquares) {
        // The equal share only starts the adjustment; its residuals follow.
        Message(std::string(TranslateText("tess::ComputationLog", "    Correction angle : ")) +
                TranslateText("tess::ResultText", LeastSquaresCorrectionText) +
                TranslateText("tess::ComputationLog", " (below)"));
    } else {
        Message(TranslateText("tess::ComputationLog", "    Correction angle : "));
        for (std::size_t j = 0; j < CorrPerAngle.size(); ++j)
            Message("    " + std::to_string(j + 1) + ") = " + FormatFixed(CorrPerAngle[j] * 3600.0, 2) +
                    TranslateText("tess::ComputationLog", " sec."));
    }
    Message(TranslateText("tess::ComputationLog", kSuccess));
    return true;
}

void TComputation::AssignCorrectionAngle() {
    Message(TranslateText("tess::ComputationLog", "Correcting horizontal angle..."));
    // Angles outside every section are used as observed.
    for (int s = 2; s < CalcList->Count() - 1; s += 2) {
        TCalcStation *station = CalcList->StationAt(s);
        station->CorrAngle = 0.0;
        station->AdjHozAngle = station->HozAngle;
    }
    for (std::size_t k = 0; k < CorrPerAngle.size(); ++k) {
        const int a = CtrlAzimuthIndex[k];
        const int b = CtrlAzimuthIndex[k + 1];
        for (int s = a + 1; s < b; s += 2) {
            TCalcStation *station = CalcList->StationAt(s);
            station->CorrAngle = CorrPerAngle[k];
            station->AdjHozAngle = station->HozAngle + CorrPerAngle[k];
        }
    }
    Message(TranslateText("tess::ComputationLog", kSuccess));
}

void TComputation::ComputeAdjustedAzimuth() {
    Message(TranslateText("tess::ComputationLog", "Adjusting azimuth..."));
    CarryAzimuths();
    Message(TranslateText("tess::ComputationLog", kSuccess));
}

bool TComputation::ComputeAzimuth() {
    Message(TranslateText("tess::ComputationLog", "Computing azimuth for sideshot..."));
    CollectControlAzimuths();
    if (CtrlAzimuthIndex.empty()) {
        Message(TranslateText("tess::ComputationLog",
                              "    No control azimuth: the traverse cannot be computed."));
        return false;
    }
    for (int s = 2; s < CalcList->Count() - 1; s += 2) {
        TCalcStation *station = CalcList->StationAt(s);
        station->CorrAngle = 0.0;
        station->AdjHozAngle = station->HozAngle;
    }
    CarryAzimuths();
    Message(TranslateText("tess::ComputationLog", kSuccess));
    return true;
}

void TComputation::ComputeLatDep() {
    Message(TranslateText("tess::ComputationLog", "Computing latitude and departure..."));
    const int count = CalcList->Count();
    for (int i = 0; i < count; i += 2) {
        TCalcStation *station = CalcList->StationAt(i);
        if (station != nullptr && station->HasFixedCoor) {
            station->Northing = station->FixedNorthing;
            station->Easting = station->FixedEasting;
        }
    }
    double n = CalcList->StationAt(FirstIndex)->Northing;
    double e = CalcList->StationAt(FirstIndex)->Easting;
    double nextN = n, nextE = e;
    SumObsDist = 0.0;
    SumGridDist = 0.0;
    double latitudeSum = 0.0;
    int latitudeCount = 0;
    const bool useUTM = UTMProjection.UseUTM;
    const bool stationElevations = useUTM && UsesStationElevations(UTMProjection);
    double elevationSum = 0.0;
    for (int i = FirstIndex + 1; i <= ClosedIndex; ++i) {
        if (TCalcLink *link = CalcList->LinkAt(i)) {
            const double d = link->HozDist;
            const double az = link->AdjAzimuth;
            SumObsDist += d;
            link->IsGridDist = false;
            if (useUTM && UTMProjection.UseMeanElevation) {
                double latitude = 0.0;
                double elevation = UTMProjection.MeanElevation;
                if (stationElevations) {
                    LegMeanElevation(HeightResult, i, elevation);
                    elevationSum += elevation;
                }
                link->GridDist = ComputeGridDist(latitude, n, e, d, az, elevation, Ellipsoid, Projection,
                                                 Hemisphere);
                latitudeSum += latitude;
                ++latitudeCount;
                link->IsGridDist = true;
            } else if (useUTM) {
                link->GridDist = d * UTMProjection.ScaleFactor;
                link->IsGridDist = true;
            }
            link->ReducedDist = useUTM ? link->GridDist : d;
            SumGridDist += link->GridDist;
            const TLatDep leg = FindLatDep(az, link->ReducedDist);
            link->Latitude = leg.Latitude;
            link->Departure = leg.Departure;
            nextN = n + link->Latitude;
            nextE = e + link->Departure;
        } else if (TCalcStation *station = CalcList->StationAt(i)) {
            station->Northing = nextN;
            station->Easting = nextE;
            n = nextN;
            e = nextE;
        }
    }
    if (useUTM && UTMProjection.UseMeanElevation && latitudeCount > 0)
        MeanLatitude = latitudeSum / latitudeCount * 180.0 / PI;
    // The summary's mean elevation is then the mean of the legs' own.
    if (stationElevations && latitudeCount > 0)
        UTMProjection.MeanElevation = elevationSum / latitudeCount;
    Message(TranslateText("tess::ComputationLog", "    Sum of observed horizontal distance = ") +
            FormatFixed(SumObsDist, 3) + TranslateText("tess::ComputationLog", " m."));
    if (useUTM)
        Message(TranslateText("tess::ComputationLog", "    Sum of grid distance = ") +
                FormatFixed(SumGridDist, 3) + TranslateText("tess::ComputationLog", " m."));
    Message(TranslateText("tess::ComputationLog", kSuccess));
}

bool TComputation::ComputeStationElevations() {
    if (!ComputeHeights(*CalcList, Heights, Adjustment.Method, HeightResult,
                        [this](const std::string &msg) { Message(msg); })) {
        FaultIndex = HeightResult.FaultIndex;
        return false;
    }
    const auto elevated = [](const THeightItem &item) { return item.HasElevation; };
    if (std::none_of(HeightResult.Items.begin(), HeightResult.Items.end(), elevated)) {
        Message("    The UTM reduction takes each leg's elevation from its stations, but the traverse has no "
                "elevations: type them in the Elevation column, or give one mean elevation.");
        return false;
    }
    for (int i = FirstIndex + 1; i < ClosedIndex; i += 2) {
        const TCalcLink *link = CalcList->LinkAt(i);
        double elevation = 0.0;
        if (!LegMeanElevation(HeightResult, i, elevation)) {
            Message("    Leg " + link->FromStation + " - " + link->ToStation +
                    ": no elevation at both its stations for the UTM reduction from the stations' "
                    "elevations; type its height difference or an elevation.");
            FaultIndex = i;
            return false;
        }
        if (!IsMeanElevationInRange(elevation)) {
            Message("    Leg " + link->FromStation + " - " + link->ToStation + ": the mean elevation " +
                    FormatFixed(elevation, 3) + " m is outside " + FormatFixed(kMinMeanElevationM, 0) +
                    " m to " + FormatFixed(kMaxMeanElevationM, 0) +
                    " m: the traverse cannot be reduced to the UTM grid.");
            FaultIndex = i;
            return false;
        }
    }
    return true;
}

void TComputation::ComputeSumLatDep() {
    for (int i = FirstIndex + 1; i <= ClosedIndex; ++i) {
        if (const TCalcLink *link = CalcList->LinkAt(i)) {
            SumLatitude += link->Latitude;
            SumDeparture += link->Departure;
        }
    }
}

bool TComputation::HasClosingCoordinates() const {
    return CalcList->StationAt(ClosedIndex)->HasFixedCoor;
}

double TComputation::TotalDistance() const {
    return UTMProjection.UseUTM ? SumGridDist : SumObsDist;
}

void TComputation::ComputeMissClosure() {
    Message(TranslateText("tess::ComputationLog",
                          "Computing error Northing,error Easting, missclosure, closing ratio..."));
    if (!HasClosingCoordinates()) {
        // A closing azimuth only: there is nothing to close the coordinates on.
        HasClosure = false;
        ErrorNorth = ErrorEast = LinearMisclosure = ClosingRatio = 0.0;
        Message(TranslateText(
            "tess::ComputationLog",
            "    No fixed coordinates at the closing station: coordinates are carried without a closure."));
        Message(TranslateText("tess::ComputationLog", kSuccess));
        return;
    }
    HasClosure = true;
    const TCalcStation *closing = CalcList->StationAt(ClosedIndex);
    const TCalcStation *first = CalcList->StationAt(FirstIndex);
    ErrorNorth = closing->FixedNorthing - first->FixedNorthing - SumLatitude;
    ErrorEast = closing->FixedEasting - first->FixedEasting - SumDeparture;
    LinearMisclosure = std::sqrt(ErrorEast * ErrorEast + ErrorNorth * ErrorNorth);
    // A misclosure left by rounding alone is an exact closure, not a ratio
    // in the trillions.
    ClosingRatio = IsNoClosure(LinearMisclosure) ? 0.0 : TotalDistance() / LinearMisclosure;
    Message(TranslateText("tess::ComputationLog", "    Error in Northing = ") + FormatFixed(ErrorNorth, 3) +
            TranslateText("tess::ComputationLog", " m."));
    Message(TranslateText("tess::ComputationLog", "    Error in Easting = ") + FormatFixed(ErrorEast, 3) +
            TranslateText("tess::ComputationLog", " m."));
    Message(TranslateText("tess::ComputationLog", "    Miss closure = ") + FormatFixed(LinearMisclosure, 3) +
            TranslateText("tess::ComputationLog", " m."));
    Message(ClosingRatio == 0.0
                ? std::string(TranslateText("tess::ComputationLog", "    Closing ratio : exact closure."))
                : TranslateText("tess::ComputationLog", "    Closing ratio ") + RatioText(ClosingRatio));
    Message(TranslateText("tess::ComputationLog", kSuccess));
}

bool TComputation::ComputeCorrLatDep(TClosureRule rule, bool namesRule) {
    Message(TranslateText("tess::ComputationLog", "Correcting latitude,departure..."));
    if (!HasClosure) {
        Message(TranslateText("tess::ComputationLog", kSuccess));
        return true;
    }
    if (namesRule)
        Message(std::string(TranslateText("tess::ComputationLog", "    Adjustment method : ")) +
                TranslateText("tess::Adjustment", AdjustmentMethodTitle(Adjustment.Method)));
    const TClosure closure{FirstIndex, ClosedIndex, ErrorNorth, ErrorEast, LinearMisclosure, TotalDistance()};
    std::string failure;
    if (!rule(*CalcList, closure, failure)) {
        Message("    " + failure);
        return false;
    }
    Message(TranslateText("tess::ComputationLog", kSuccess));
    return true;
}

void TComputation::ComputeAdjustedCoordinate() {
    Message(TranslateText("tess::ComputationLog", "Adjusting coordinates..."));
    double n = CalcList->StationAt(FirstIndex)->Northing;
    double e = CalcList->StationAt(FirstIndex)->Easting;
    const TCalcLink *link = nullptr;
    for (int i = FirstIndex + 1; i <= ClosedIndex; ++i) {
        if (const TCalcLink *l = CalcList->LinkAt(i)) {
            link = l;
        } else if (TCalcStation *station = CalcList->StationAt(i); station != nullptr && link != nullptr) {
            station->Northing = n + link->Latitude + link->CorrLatitude;
            station->Easting = e + link->Departure + link->CorrDeparture;
            station->HasCoor = true;
            n = station->Northing;
            e = station->Easting;
        }
    }
    if (HasClosure) {
        // The closure was spread in full; what is left is the rounding of
        // the sums, and a fixed station never moves.
        TCalcStation *closing = CalcList->StationAt(ClosedIndex);
        closing->Northing = closing->FixedNorthing;
        closing->Easting = closing->FixedEasting;
    }
    Message(TranslateText("tess::ComputationLog", kSuccess));
}

bool TComputation::AdjustByLeastSquares() {
    Message(TranslateText("tess::ComputationLog", "Least-squares adjustment..."));
    Message(std::string(TranslateText("tess::ComputationLog", "    Adjustment method : ")) +
            TranslateText("tess::Adjustment", AdjustmentMethodTitle(TAdjustmentMethod::LeastSquares)));
    Message(TranslateText("tess::ComputationLog", "    A-priori standard deviations : angle ") +
            FormatFixed(Adjustment.SigmaAngleSec, 1) +
            TranslateText("tess::ComputationLog", " sec., distance ") +
            FormatFixed(Adjustment.SigmaDistanceMm, 1) + TranslateText("tess::ComputationLog", " mm + ") +
            FormatFixed(Adjustment.SigmaDistancePpm, 1) + TranslateText("tess::ComputationLog", " ppm"));
    std::string failure;
    if (!tess::AdjustByLeastSquares(*CalcList, FirstIndex, ClosedIndex, Adjustment, AdjustmentResult,
                                    failure)) {
        Message("    " + failure);
        return false;
    }
    const TAdjustmentResult &r = AdjustmentResult;
    Message(TranslateText("tess::ComputationLog", "    Observations = ") +
            std::to_string(r.ObservationCount) + TranslateText("tess::ComputationLog", ", unknowns = ") +
            std::to_string(r.UnknownCount) +
            TranslateText("tess::ComputationLog", ", degrees of freedom = ") +
            std::to_string(r.DegreesOfFreedom));
    Message(TranslateText("tess::ComputationLog", "    Iterations = ") + std::to_string(r.Iterations));
    if (r.GlobalTestPossible) {
        Message(TranslateText("tess::ComputationLog", "    Variance factor = ") +
                FormatFixed(r.VarianceFactor, 3));
        Message(TranslateText("tess::ComputationLog", "    Global test (chi-square, 95 %) : ") +
                std::string(r.GlobalTestPassed ? TranslateText("tess::ComputationLog", "passed")
                                               : TranslateText("tess::ComputationLog", "failed")) +
                TranslateText("tess::ComputationLog", ", vTPv = ") +
                FormatFixed(r.VarianceFactor * r.DegreesOfFreedom, 2) +
                TranslateText("tess::ComputationLog", ", accepted from ") + FormatFixed(r.ChiSquareLower, 2) +
                TranslateText("tess::ComputationLog", " to ") + FormatFixed(r.ChiSquareUpper, 2));
    } else {
        Message(TranslateText(
            "tess::ComputationLog",
            "    No redundancy: the global test cannot be made; the standard deviations are a priori."));
    }
    // Each adjusted station's precision, then each observation's residual.
    for (std::size_t i = 0; i < r.Items.size(); ++i) {
        const TAdjustedItem &item = r.Items[i];
        const TCalcStation *s = CalcList->StationAt(static_cast<int>(i));
        if (item.HasPrecision && s != nullptr)
            Message("    " + s->Name + TranslateText("tess::ComputationLog", " : sN = ") +
                    FormatFixed(item.SigmaNorthingM, 4) + TranslateText("tess::ComputationLog", " m, sE = ") +
                    FormatFixed(item.SigmaEastingM, 4) +
                    TranslateText("tess::ComputationLog", " m, error ellipse a = ") +
                    FormatFixed(item.EllipseMajorM, 4) + TranslateText("tess::ComputationLog", " m, b = ") +
                    FormatFixed(item.EllipseMinorM, 4) +
                    TranslateText("tess::ComputationLog", " m, azimuth of a = ") +
                    FormatFixed(item.EllipseAzimuthDeg, 1) + TranslateText("tess::ComputationLog", " deg."));
    }
    for (std::size_t i = 0; i < r.Items.size(); ++i) {
        const TAdjustedItem &item = r.Items[i];
        if (const TCalcStation *s = CalcList->StationAt(static_cast<int>(i)); item.HasAngleResidual && s)
            Message(TranslateText("tess::ComputationLog", "    Residual of the angle at ") + s->Name + " = " +
                    FormatFixed(item.AngleResidualSec, 2) +
                    TranslateText("tess::ComputationLog", " sec. (standardised ") +
                    FormatFixed(item.AngleStandardisedResidual, 2) + ")");
        else if (const TCalcLink *l = CalcList->LinkAt(static_cast<int>(i)); item.HasDistanceResidual && l)
            Message(TranslateText("tess::ComputationLog", "    Residual of the distance ") + l->FromStation +
                    " - " + l->ToStation + " = " + FormatFixed(item.DistanceResidualM, 4) +
                    TranslateText("tess::ComputationLog", " m (standardised ") +
                    FormatFixed(item.DistanceStandardisedResidual, 2) + ")");
    }
    if (r.LargestResidualIndex >= 0) {
        const TAdjustedItem &item = r.Items[r.LargestResidualIndex];
        if (const TCalcStation *s = CalcList->StationAt(r.LargestResidualIndex))
            Message(TranslateText("tess::ComputationLog", "    Largest standardised residual = ") +
                    FormatFixed(std::abs(item.AngleStandardisedResidual), 2) +
                    TranslateText("tess::ComputationLog", " (angle at ") + s->Name + ")");
        else if (const TCalcLink *l = CalcList->LinkAt(r.LargestResidualIndex))
            Message(TranslateText("tess::ComputationLog", "    Largest standardised residual = ") +
                    FormatFixed(std::abs(item.DistanceStandardisedResidual), 2) +
                    TranslateText("tess::ComputationLog", " (distance ") + l->FromStation + " - " +
                    l->ToStation + ")");
    }
    Message(TranslateText("tess::ComputationLog", kSuccess));
    return true;
}

bool TComputation::CheckIsPolygonTraverse() {
    const int count = CalcList->Count();
    if (count < 6)
        return false;
    TCalcStation *first = CalcList->StationAt(0);
    TCalcStation *second = CalcList->StationAt(2);
    const TCalcStation *closing = CalcList->StationAt(count - 3);
    TCalcLink *firstLink = CalcList->LinkAt(1);
    TCalcLink *lastLink = CalcList->LinkAt(count - 2);
    if (!first || !second || !closing || !CalcList->StationAt(count - 1) || !firstLink || !lastLink)
        return false;
    // A loop closes on its own first station and sights the second station
    // again; a measured last leg is a leg of its own and keeps its figures.
    // A closing station that only shares the first one's name is another
    // point, and the last link keeps its own figures.
    const bool samePoint = first->HasFixedCoor == closing->HasFixedCoor &&
                           first->FixedNorthing == closing->FixedNorthing &&
                           first->FixedEasting == closing->FixedEasting;
    if (first->Name != closing->Name || !samePoint || (lastLink->IsTraverseLeg && lastLink->HozDist != 0.0))
        return false;
    second->HasCoor = true;
    lastLink->ShowLatDep = firstLink->ShowLatDep;
    lastLink->ShowHozDist = firstLink->ShowHozDist;
    lastLink->IsGridDist = firstLink->IsGridDist;
    lastLink->Latitude = firstLink->Latitude;
    lastLink->Departure = firstLink->Departure;
    lastLink->CorrLatitude = firstLink->CorrLatitude;
    lastLink->CorrDeparture = firstLink->CorrDeparture;
    return true;
}

void TComputation::Update4FixedCoorUTMTraverse() {
    const int count = CalcList->Count();
    if (!UTMProjection.UseUTM || count < 6)
        return;
    auto treat = [](TCalcLink *link) {
        link->ShowHozDist = true;
        link->GridDist = link->HozDist;
        link->HozDist = 0.0;
        link->IsGridDist = true;
    };
    // Only a link between two fixed stations: a measured leg keeps its
    // observed and its grid distance.
    const TCalcStation *a = CalcList->StationAt(0);
    const TCalcStation *b = CalcList->StationAt(2);
    if (a && b && a->HasFixedCoor && b->HasFixedCoor)
        treat(CalcList->LinkAt(1));
    const TCalcStation *y = CalcList->StationAt(count - 3);
    const TCalcStation *z = CalcList->StationAt(count - 1);
    if (y && z && y->HasFixedCoor && z->HasFixedCoor)
        treat(CalcList->LinkAt(count - 2));
}

void TComputation::BuildCalcStrings(std::vector<std::string> &lines, const TCalcList &list) {
    Message(TranslateText("tess::ComputationLog", "Building output..."));
    ResultRows = BuildResultRows(list, {IsOpenTraverse, !ErrorAngle.empty(), UTMProjection.UseUTM});
    for (const TResultRow &row : ResultRows)
        lines.push_back(ResultLineText(row));
    Message(TranslateText("tess::ComputationLog", kSuccess));
    Message(" ");
}

void TComputation::BuildSummaryResult() {
    SummaryResult.ItemCount = CalcList ? CalcList->Count() : 0;
    SummaryResult.MeanLatitude = MeanLatitude;
    SummaryResult.MeanElevation = UTMProjection.MeanElevation;
    SummaryResult.ErrorAngles = ErrorAngle;
    SummaryResult.CorrAngles = CorrPerAngle;
    SummaryResult.SumObsDist = SumObsDist;
    SummaryResult.SumGridDist = SumGridDist;
    SummaryResult.ErrorNorthing = ErrorNorth;
    SummaryResult.ErrorEasting = ErrorEast;
    SummaryResult.Misclosure = LinearMisclosure;
    SummaryResult.ClosingRatio = ClosingRatio;
    SummaryResult.UseMeanElevation = UTMProjection.UseMeanElevation;
    SummaryResult.IsUTM = UTMProjection.UseUTM;
    SummaryResult.HasClosure = HasClosure;
}

} // namespace tess
