#include "Computation.h"

#include "AngleText.h"
#include "ResultText.h"
#include "UTMReduction.h"

#include <array>
#include <cmath>

namespace tess {

namespace {
const char *const kSuccess = "  Success...";
} // namespace

void TComputation::Message(const std::string &msg) {
    if (OnMessageProgress)
        OnMessageProgress(this, msg);
}

bool TComputation::Compute() {
    Success = AssignInputListToCalcList();
    if (!Success)
        return false;
    AssignFixedCoordinatesPos();
    if (IsOpenTraverse) {
        ComputeAzimuth();
        if (UTMProjection.UseUTM)
            InitSpheroidValue(DatumInfo, Ellipsoid);
        ComputeLatDep();
        ComputeAdjustedCoordinate();
    } else {
        if (!ComputeErrorAngle()) {
            // Nothing can be carried without a control azimuth.
            Success = false;
            CalcList.reset();
            return false;
        }
        AssignCorrectionAngle();
        ComputeAdjustedAzimuth();
        if (UTMProjection.UseUTM)
            InitSpheroidValue(DatumInfo, Ellipsoid);
        ComputeLatDep();
        ComputeSumLatDep();
        ComputeMissClosure();
        ComputeCorrLatDep();
        ComputeAdjustedCoordinate();
        CheckIsPolygonTraverse();
        Update4FixedCoorUTMTraverse();
    }
    BuildCalcStrings(CalcStrings, *CalcList);
    BuildSummaryResult();
    return Success;
}

bool TComputation::AssignInputListToCalcList() {
    Message("FileName : " + FileName);
    if (UTMProjection.UseUTM)
        Message("Traverse is computed on UTM...");
    Message("Preparing data to compute traverse...");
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
    Message("  Total station = " + std::to_string(CalcList->Count() / 2 + 1) + " stations.");
    Message(kSuccess);
    return true;
}

void TComputation::AssignFixedCoordinatesPos() {
    Message("Assigning horizontrol coordinates...");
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
    if (ClosedIndex == 0)
        ClosedIndex = count - 1;
    Message("    Horizontal control : ");
    Message("    First station = " + CalcList->StationAt(FirstIndex)->Name);
    Message("    Closed station = " + CalcList->StationAt(ClosedIndex)->Name);
    Message(kSuccess);
}

bool TComputation::ComputeErrorAngle() {
    Message("Computing error angle...");
    const int count = CalcList->Count();
    for (int i = 1; i < count; i += 2) {
        TCalcLink *link = CalcList->LinkAt(i);
        if (link == nullptr)
            continue;
        link->ShowLatDep = link->IsTraverseLeg;
        if (link->HasFixedAzimuth)
            CtrlAzimuthIndex.push_back(i);
    }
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

    Message("    Control azimuth : ");
    Message("    Number of control azimuth : " + std::to_string(CtrlAzimuthIndex.size()));
    for (std::size_t j = 0; j < CtrlAzimuthIndex.size(); ++j)
        Message("    " + std::to_string(j + 1) +
                ") = " + FormatFixed(CalcList->LinkAt(CtrlAzimuthIndex[j])->FixedAzimuth, 6));
    if (CtrlAzimuthIndex.empty()) {
        Message("    No control azimuth: the traverse cannot be computed.");
        return false;
    }
    if (SingleControlAzimuth()) {
        Message("    Only one control azimuth: the angular closure cannot be checked.");
    } else {
        Message("    Correction angle : ");
        for (std::size_t j = 0; j < CorrPerAngle.size(); ++j)
            Message("    " + std::to_string(j + 1) + ") = " + FormatFixed(CorrPerAngle[j] * 3600.0, 2) +
                    " sec.");
    }
    Message(kSuccess);
    return true;
}

void TComputation::AssignCorrectionAngle() {
    Message("Correcting horizontal angle...");
    if (SingleControlAzimuth()) {
        // Angles after the only control azimuth are used as observed.
        for (int s = CtrlAzimuthIndex[0] + 1; s < CalcList->Count(); s += 2) {
            TCalcStation *station = CalcList->StationAt(s);
            station->CorrAngle = 0.0;
            station->AdjHozAngle = station->HozAngle;
        }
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
    Message(kSuccess);
}

void TComputation::ComputeAdjustedAzimuth() {
    Message("Adjusting azimuth...");
    const int first = CtrlAzimuthIndex.front();
    // With a single control azimuth the azimuths are carried to the end.
    const int last = SingleControlAzimuth() ? CalcList->Count() - 1 : CtrlAzimuthIndex.back();
    TCalcLink *firstLink = CalcList->LinkAt(first);
    firstLink->AdjAzimuth = firstLink->FixedAzimuth;
    double az = firstLink->AdjAzimuth;
    double angle = 0.0;
    for (int i = first + 1; i <= last; ++i) {
        if (const TCalcStation *station = CalcList->StationAt(i)) {
            angle = station->AdjHozAngle;
        } else if (TCalcLink *link = CalcList->LinkAt(i)) {
            az = FindNextAzimuth(angle, az);
            link->AdjAzimuth = az;
        }
    }
    Message(kSuccess);
}

void TComputation::ComputeAzimuth() {
    Message("Computing azimuth for sideshot...");
    TCalcLink *firstLink = CalcList->LinkAt(1);
    double az = firstLink->HasFixedAzimuth ? firstLink->FixedAzimuth : 0.0;
    firstLink->AdjAzimuth = az;
    double angle = 0.0;
    for (int i = 2; i < CalcList->Count(); ++i) {
        if (TCalcStation *station = CalcList->StationAt(i)) {
            station->AdjHozAngle = station->HozAngle;
            angle = station->AdjHozAngle;
        } else if (TCalcLink *link = CalcList->LinkAt(i)) {
            az = FindNextAzimuth(angle, az);
            link->AdjAzimuth = az;
        }
    }
    for (int i = 1; i < CalcList->Count(); i += 2) {
        if (TCalcLink *link = CalcList->LinkAt(i))
            link->ShowLatDep = link->IsTraverseLeg;
    }
    Message(kSuccess);
}

void TComputation::ComputeLatDep() {
    Message("Computing latitude and departure...");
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
    for (int i = FirstIndex + 1; i <= ClosedIndex; ++i) {
        if (TCalcLink *link = CalcList->LinkAt(i)) {
            const double d = link->HozDist;
            const double az = link->AdjAzimuth;
            SumObsDist += d;
            link->IsGridDist = false;
            if (useUTM && UTMProjection.UseMeanElevation) {
                double latitude = 0.0;
                link->GridDist = ComputeGridDist(latitude, n, e, d, az, UTMProjection.MeanElevation,
                                                 Ellipsoid, Projection);
                latitudeSum += latitude;
                ++latitudeCount;
                link->IsGridDist = true;
            } else if (useUTM) {
                link->GridDist = d * UTMProjection.ScaleFactor;
                link->IsGridDist = true;
            }
            link->ReducedDist = useUTM ? link->GridDist : d;
            SumGridDist += link->GridDist;
            link->Latitude = FindLatitude(az, link->ReducedDist);
            link->Departure = FindDeparture(az, link->ReducedDist);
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
        MeanLatitude = latitudeSum / latitudeCount * 180.0 / 3.14159265358979;
    Message("    Sum of observed horizontal distance = " + FormatFixed(SumObsDist, 3) + " m.");
    if (useUTM)
        Message("    Sum of grid distance = " + FormatFixed(SumGridDist, 3) + " m.");
    Message(kSuccess);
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
    Message("Computing error Northing,error Easting, missclosure, closing ratio...");
    if (!HasClosingCoordinates()) {
        // A closing azimuth only: there is nothing to close the coordinates on.
        ErrorNorth = ErrorEast = LinearMisclosure = ClosingRatio = 0.0;
        Message(
            "    No fixed coordinates at the closing station: coordinates are carried without a closure.");
        Message(kSuccess);
        return;
    }
    const TCalcStation *closing = CalcList->StationAt(ClosedIndex);
    const TCalcStation *first = CalcList->StationAt(FirstIndex);
    ErrorNorth = closing->FixedNorthing - first->FixedNorthing - SumLatitude;
    ErrorEast = closing->FixedEasting - first->FixedEasting - SumDeparture;
    LinearMisclosure = std::sqrt(ErrorEast * ErrorEast + ErrorNorth * ErrorNorth);
    ClosingRatio = LinearMisclosure > 0.0 ? TotalDistance() / LinearMisclosure : 0.0;
    Message("    Error in Northing = " + FormatFixed(ErrorNorth, 3) + " m.");
    Message("    Error in Easting = " + FormatFixed(ErrorEast, 3) + " m.");
    Message("    Miss closure = " + FormatFixed(LinearMisclosure, 3) + " m.");
    Message("    Closing ratio 1 : " + FormatFixed(ClosingRatio, 0) + " m.");
    Message(kSuccess);
}

void TComputation::ComputeCorrLatDep() {
    Message("Correcting latitude,departure...");
    const double total = TotalDistance();
    // Legs of zero total length take no correction.
    if (total != 0.0) {
        const int from = SingleControlAzimuth() ? FirstIndex + 1 : CtrlAzimuthIndex.front();
        const int to = SingleControlAzimuth() ? ClosedIndex - 1 : CtrlAzimuthIndex.back() - 1;
        for (int i = from; i <= to; i += 2) {
            if (TCalcLink *link = CalcList->LinkAt(i)) {
                link->CorrLatitude = link->ReducedDist / total * ErrorNorth;
                link->CorrDeparture = link->ReducedDist / total * ErrorEast;
            }
        }
    }
    Message(kSuccess);
}

void TComputation::ComputeAdjustedCoordinate() {
    Message("Adjusting coordinates...");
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
    Message(kSuccess);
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
    // A loop closes on its own first station.
    if (first->Name != closing->Name)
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
    if (CalcList->StationAt(0) && CalcList->StationAt(2) && CalcList->StationAt(2)->HasCoor)
        treat(CalcList->LinkAt(1));
    const TCalcStation *y = CalcList->StationAt(count - 3);
    const TCalcStation *z = CalcList->StationAt(count - 1);
    if (y && z && y->HasCoor && z->HasCoor)
        treat(CalcList->LinkAt(count - 2));
}

void TComputation::BuildCalcStrings(std::vector<std::string> &lines, const TCalcList &list) {
    Message("Building output...");
    const bool open = IsOpenTraverse;
    const bool useUTM = UTMProjection.UseUTM;
    for (int i = 0; i < list.Count(); ++i) {
        std::array<std::string, ResultFieldCount> f;
        auto set = [&f](TResultField field, bool applies, double value, int decimals) {
            if (applies)
                f[field] = FormatFixed(value, decimals);
        };
        // The last value cell of the line: its tab is doubled when it is empty.
        TResultField last = rfEasting;
        if (const TCalcStation *s = list.StationAt(i)) {
            f[rfName] = s->Name;
            set(rfHozAngle, s->HasHozAngle, s->HozAngle, 5);
            set(rfCorrAngleSec, s->HasHozAngle && !open, s->CorrAngle * 3600.0, 5);
            set(rfAdjHozAngle, s->HasHozAngle, s->AdjHozAngle, 5);
            set(rfNorthing, s->HasCoor, s->Northing, 8);
            set(rfEasting, s->HasCoor, s->Easting, 8);
        } else if (const TCalcLink *l = list.LinkAt(i)) {
            last = rfCorrDeparture;
            set(rfAzimuth, true, l->AdjAzimuth, 5);
            set(rfHozDist, l->ShowHozDist && l->HozDist != 0.0, l->HozDist, 3);
            set(rfGridDist, l->ShowHozDist && useUTM && l->IsTraverseLeg, l->GridDist, 8);
            set(rfLatitude, l->ShowLatDep, l->Latitude, 8);
            set(rfDeparture, l->ShowLatDep, l->Departure, 8);
            set(rfCorrLatitude, l->ShowLatDep && !open, l->CorrLatitude, 8);
            set(rfCorrDeparture, l->ShowLatDep && !open, l->CorrDeparture, 8);
        }
        std::string line = f[0];
        for (int k = 1; k < ResultFieldCount; ++k)
            line += '\t' + f[k];
        line += f[last].empty() ? "\t\t" : "\t";
        lines.push_back(std::move(line));
    }
    Message(kSuccess);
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
}

} // namespace tess
