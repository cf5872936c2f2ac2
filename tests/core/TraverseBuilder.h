// Builds input lists for engine tests the way the input table does: stations
// first, links between them, control stations and flags per the table's rules.
#pragma once

#include "core/PlaneGeometry.h"
#include "core/TraverseModel.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tess::test {

struct StationSpec {
    std::string name;
    double angleDeg = 0.0; // decimal degrees; ignored for the first and last station
    std::optional<std::pair<double, double>> fixed; // (N, E)
};

struct LinkSpec {
    double distance = 0.0;
    std::optional<double> azimuthDeg; // typed control azimuth
};

inline std::unique_ptr<TInputList> BuildList(const std::vector<StationSpec> &stations,
                                             const std::vector<LinkSpec> &links) {
    auto list = std::make_unique<TInputList>();
    const int n = static_cast<int>(stations.size());
    for (int i = 0; i < n; ++i) {
        auto s = std::make_unique<TInputStation>();
        s->Name = stations[i].name;
        s->HasHozAngle = i > 0 && i < n - 1;
        s->HozAngle = s->HasHozAngle ? stations[i].angleDeg : 0.0;
        if (stations[i].fixed) {
            s->HasFixedCoor = s->HasCoor = true;
            s->FixedNorthing = stations[i].fixed->first;
            s->FixedEasting = stations[i].fixed->second;
        }
        list->AddStation(std::move(s));
    }
    for (int i = 0; i + 1 < n; ++i) {
        auto l = std::make_unique<TInputLink>();
        l->FromStation = stations[i].name;
        l->ToStation = stations[i + 1].name;
        l->HasHozDist = l->ShowHozDist = l->IsTraverseLeg = l->ShowAzimuth = true;
        l->HozDist = links[i].distance;
        if (links[i].azimuthDeg) {
            l->HasFixedAzimuth = true;
            l->FixedAzimuth = *links[i].azimuthDeg;
        }
        list->InsertLink(2 * i + 1, std::move(l));
    }
    const int count = list->Count();
    // End control: the inner station of each end pair when it is fixed, else the outer one.
    auto st = [&](int i) { return list->StationAt(i); };
    st(2)->IsEndControl = st(2)->HasFixedCoor;
    st(0)->IsEndControl = st(0)->HasFixedCoor && !st(2)->HasFixedCoor;
    auto endLink = [&](int link, int outer, int inner, bool first) {
        TInputStation *a = list->StationAt(outer);
        TInputStation *b = list->StationAt(inner);
        TInputLink *l = list->LinkAt(link);
        if (a->HasFixedCoor && b->HasFixedCoor) {
            const TInputStation *from = first ? a : b;
            const TInputStation *to = first ? b : a;
            l->HozDist = FindDistance(from->FixedNorthing, from->FixedEasting, to->FixedNorthing, to->FixedEasting);
            l->IsTraverseLeg = false;
            l->HasFixedAzimuth = true;
            l->FixedAzimuth =
                FindAzimuth(from->FixedNorthing, from->FixedEasting, to->FixedNorthing, to->FixedEasting);
        } else if (b->HasFixedCoor) {
            l->HasHozDist = l->ShowHozDist = l->IsTraverseLeg = false;
        }
    };
    endLink(1, 0, 2, true);
    TInputStation *y = list->StationAt(count - 3);
    TInputStation *z = list->StationAt(count - 1);
    y->IsEndControl = y->HasFixedCoor;
    z->IsEndControl = z->HasFixedCoor && !y->HasFixedCoor;
    endLink(count - 2, count - 1, count - 3, false);
    return list;
}

// Whether the list is an open traverse (no check at its far end).
inline bool IsOpen(const TInputList &list) {
    const int count = list.Count();
    return !list.StationAt(count - 3)->HasFixedCoor && !list.StationAt(count - 1)->HasFixedCoor &&
           !list.LinkAt(count - 2)->HasFixedAzimuth;
}

inline double Dms(int d, int m, double s) { return d + m / 60.0 + s / 3600.0; }

} // namespace tess::test
