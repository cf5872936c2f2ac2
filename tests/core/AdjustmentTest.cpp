// The transit rule, the Crandall method and the least-squares adjustment
// against an independent numpy adjustment (adjustment_oracle.py, written
// from the textbook formulas, with held azimuths as exact constraints).
#include "core/Adjustment.h"
#include "core/ComputationResult.h"
#include "tests/core/TraverseBuilder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <unistd.h>

using namespace tess;
using namespace tess::test;

namespace {

struct TraverseCase {
    const char *name;
    std::vector<StationSpec> stations;
    std::vector<LinkSpec> links;
};

StationSpec S(const char *name, double angleDeg = 0.0) {
    return {name, angleDeg, std::nullopt};
}
StationSpec F(const char *name, double angleDeg, double n, double e) {
    return {name, angleDeg, std::pair{n, e}};
}
LinkSpec L(double distance) {
    return {distance, std::nullopt};
}
LinkSpec Az(double azimuthDeg) {
    return {0.0, azimuthDeg};
}

// Link traverse between two pairs of fixed stations.
TraverseCase LinkTraverse() {
    return {"link",
            {F("BM1", 0, 1521304.512, 671250.118), F("BM2", Dms(125, 6, 52), 1521010.337, 671402.905),
             S("T1", Dms(190, 33, 53)), S("T2", Dms(182, 30, 43)), S("T3", Dms(149, 3, 36)),
             S("T4", Dms(147, 37, 32)), S("T5", Dms(149, 53, 26)),
             F("BM3", Dms(202, 40, 46), 1521233.345, 672480.743), F("BM4", 0, 1521547.423, 672744.286)},
            {L(0), L(201.121), L(190.139), L(231.200), L(251.040), L(240.707), L(192.698), L(0)}};
}

// A loop that closes on its own first pair of fixed stations.
TraverseCase Loop() {
    return {"loop",
            {F("A", 0, 1498210.0, 702115.0), F("B", Dms(226, 36, 7), 1498402.614, 702230.871),
             S("C", Dms(246, 23, 22)), S("D", Dms(261, 36, 4)), S("E", Dms(252, 36, 22)),
             F("A", Dms(272, 48, 1), 1498210.0, 702115.0), F("B", 0, 1498402.614, 702230.871)},
            {L(0), L(245.146), L(240.150), L(292.937), L(325.787), L(0)}};
}

// A loop on one fixed station, oriented by typed azimuths to sights without
// coordinates.
TraverseCase AzimuthLoop() {
    return {"azimuth loop",
            {S("D"), F("A", Dms(303, 4, 50), 500.0, 2000.0), S("B", Dms(272, 8, 25)),
             S("C", Dms(245, 41, 20)), S("D", Dms(259, 5, 25)), F("A", Dms(303, 4, 50), 500.0, 2000.0),
             S("B")},
            {Az(Dms(125, 0, 45)), L(472.68), L(216.13), L(276.52), L(382.24), Az(Dms(248, 5, 35))}};
}

// The link traverse with a control azimuth on a leg in the middle (3″ off
// the carried one): two sections, and a direction held between two
// adjusted stations.
TraverseCase HeldLeg() {
    TraverseCase c = LinkTraverse();
    c.name = "held leg";
    c.links[3].azimuthDeg = 110.7457;
    return c;
}

// An open traverse: no check, so no redundancy.
TraverseCase OpenTraverse() {
    return {"open",
            {F("P0", 0, 1605000.0, 650000.0), F("P1", Dms(150, 17, 59), 1605150.25, 650210.4),
             S("S1", Dms(194, 25, 54)), S("S2", Dms(165, 7, 55)), S("S3", Dms(176, 15, 18)), S("S4")},
            {L(0), L(94.419), L(109.932), L(120.992), L(100.982)}};
}

// Legs of the given azimuths and lengths from Q, the control as published,
// rounded to the millimetre: P 183.7 m behind Q on the first leg's line, Z
// 157.3 m beyond Y on the last one's, the closing pair shifted by (offsetN,
// offsetE) from where the legs end. The angles are those of the legs as laid
// out, so the closure is the shift and what the rounding leaves.
TraverseCase Laid(const char *name, const std::vector<double> &azimuthsDeg,
                  const std::vector<double> &lengths, double offsetN, double offsetE) {
    const auto mm = [](double metres) { return std::round(metres * 1000.0) / 1000.0; };
    const auto rad = [](double deg) { return deg * std::acos(-1.0) / 180.0; };
    const double n0 = 1500123.4567, e0 = 600456.7891;
    double n = n0 + 183.7 * std::cos(rad(azimuthsDeg.front()));
    double e = e0 + 183.7 * std::sin(rad(azimuthsDeg.front()));
    TraverseCase c{name, {F("P", 0, mm(n0), mm(e0)), F("Q", 180, mm(n), mm(e))}, {L(0)}};
    for (std::size_t i = 0; i < azimuthsDeg.size(); ++i) {
        n += lengths[i] * std::cos(rad(azimuthsDeg[i]));
        e += lengths[i] * std::sin(rad(azimuthsDeg[i]));
        c.links.push_back(L(lengths[i]));
        if (i + 1 < azimuthsDeg.size())
            c.stations.push_back(
                S(("T" + std::to_string(i + 1)).c_str(), azimuthsDeg[i + 1] - azimuthsDeg[i] + 180));
    }
    // Q's angle turns from P→Q onto the first leg, Y's from the last leg onto Y→Z: both 180°.
    n += offsetN;
    e += offsetE;
    c.stations.push_back(F("Y", 180, mm(n), mm(e)));
    c.stations.push_back(F("Z", 0, mm(n + 157.3 * std::cos(rad(azimuthsDeg.back()))),
                           mm(e + 157.3 * std::sin(rad(azimuthsDeg.back())))));
    c.links.push_back(L(0));
    return c;
}

// Five 200 m legs on one azimuth, the closing pair shifted 50 mm along them.
TraverseCase Straight(const char *name, double azimuthDeg) {
    const double a = azimuthDeg * std::acos(-1.0) / 180.0;
    return Laid(name, std::vector<double>(5, azimuthDeg), std::vector<double>(5, 200.0), 0.05 * std::cos(a),
                0.05 * std::sin(a));
}

// A bent traverse whose only leg across the others is 20 m short.
TraverseCase ShortLegAcross() {
    return Laid("short leg across", {37, 37, 127, 37, 37}, {200, 200, 20, 200, 200}, 0.02, -0.03);
}

TComputationSnapshot Adjust(const TraverseCase &c, TAdjustmentMethod method) {
    const std::unique_ptr<TInputList> input = BuildList(c.stations, c.links);
    TComputationSettings settings;
    settings.IsOpenTraverse = IsOpen(*input);
    settings.Adjustment.Method = method;
    return RunComputation(*input, settings);
}

// The oracle's answers to the cases, in one run of it.
std::vector<nlohmann::json> Oracle(const std::vector<std::pair<TraverseCase, TAdjustmentMethod>> &cases) {
    nlohmann::json specs = nlohmann::json::array();
    for (const auto &[c, method] : cases) {
        nlohmann::json spec = {{"method", AdjustmentMethodName(method)},
                               {"sigmaAngleSec", 5.0},
                               {"sigmaDistanceMm", 3.0},
                               {"sigmaDistancePpm", 2.0}};
        for (const StationSpec &s : c.stations)
            spec["stations"].push_back({{"angle", s.angleDeg},
                                        {"fixed", s.fixed ? nlohmann::json{s.fixed->first, s.fixed->second}
                                                          : nlohmann::json(nullptr)}});
        for (const LinkSpec &l : c.links)
            spec["links"].push_back(
                {{"distance", l.distance},
                 {"azimuth", l.azimuthDeg ? nlohmann::json(*l.azimuthDeg) : nlohmann::json(nullptr)}});
        specs.push_back(spec);
    }
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("tess-adjustment-" + std::to_string(::getpid()) + ".json");
    std::ofstream(file) << specs.dump();
    const std::string command =
        "/usr/bin/python3 '" TESS_SOURCE_DIR "/tests/core/adjustment_oracle.py' '" + file.string() + "'";
    std::string out;
    if (FILE *pipe = ::popen(command.c_str(), "r")) {
        char buf[4096];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;)
            out.append(buf, n);
        ::pclose(pipe);
    }
    std::filesystem::remove(file);
    const nlohmann::json answers = nlohmann::json::parse(out);
    return {answers.begin(), answers.end()};
}

// Station k of the case is list item 2k.
void ExpectCoordinates(const TComputationResult &r, const nlohmann::json &oracle) {
    const auto &xy = oracle["coordinates"];
    for (std::size_t k = 0; k < xy.size(); ++k) {
        const TCalcStation *s = r.CalcList->StationAt(static_cast<int>(2 * k));
        if (xy[k].is_null())
            continue;
        SCOPED_TRACE("station " + std::to_string(k) + " " + s->Name);
        EXPECT_TRUE(s->HasCoor);
        EXPECT_NEAR(s->Northing, xy[k][0].get<double>(), 1e-4);
        EXPECT_NEAR(s->Easting, xy[k][1].get<double>(), 1e-4);
    }
}

TEST(AdjustmentMethods, TransitAndCrandallAgreeWithTheTextbookFormulas) {
    std::vector<std::pair<TraverseCase, TAdjustmentMethod>> cases;
    for (const TraverseCase &c : {LinkTraverse(), Loop(), AzimuthLoop(), HeldLeg(), ShortLegAcross()}) {
        for (TAdjustmentMethod method : {TAdjustmentMethod::Transit, TAdjustmentMethod::Crandall})
            cases.emplace_back(c, method);
    }
    const std::vector<nlohmann::json> oracle = Oracle(cases);
    ASSERT_EQ(oracle.size(), cases.size());
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const auto &[c, method] = cases[k];
        SCOPED_TRACE(std::string(c.name) + " " + AdjustmentMethodName(method));
        const TComputationSnapshot r = Adjust(c, method);
        ASSERT_TRUE(r->Success);
        EXPECT_EQ(r->Adjustment.Method, method);
        ExpectCoordinates(*r, oracle[k]);
        // The corrections take up the whole misclosure.
        double sumN = 0.0, sumE = 0.0;
        for (int i = 1; i < r->CalcList->Count(); i += 2) {
            sumN += r->CalcList->LinkAt(i)->CorrLatitude;
            sumE += r->CalcList->LinkAt(i)->CorrDeparture;
        }
        EXPECT_NEAR(sumN, r->SummaryResult.ErrorNorthing, 1e-9);
        EXPECT_NEAR(sumE, r->SummaryResult.ErrorEasting, 1e-9);
    }
}

TEST(AdjustmentMethods, CompassStaysTheDefaultAndDiffersFromTheOthers) {
    const TComputationSnapshot compass = Adjust(LinkTraverse(), TAdjustmentSettings{}.Method);
    EXPECT_EQ(compass->Adjustment.Method, TAdjustmentMethod::Compass);
    EXPECT_TRUE(compass->Adjustment.Items.empty());
    const TComputationSnapshot transit = Adjust(LinkTraverse(), TAdjustmentMethod::Transit);
    EXPECT_GT(std::abs(compass->CalcList->StationAt(8)->Northing - transit->CalcList->StationAt(8)->Northing),
              1e-4);
}

TEST(AdjustmentMethods, LeastSquaresAgreesWithAnIndependentAdjustment) {
    struct Expected {
        TraverseCase c;
        int dof; // angles + distances + held azimuths − 2 × adjusted stations
    };
    const Expected expected[] = {
        {LinkTraverse(), 3}, {Loop(), 3}, {AzimuthLoop(), 3}, {HeldLeg(), 4}, {OpenTraverse(), 0}};
    std::vector<std::pair<TraverseCase, TAdjustmentMethod>> cases;
    for (const Expected &e : expected)
        cases.emplace_back(e.c, TAdjustmentMethod::LeastSquares);
    const std::vector<nlohmann::json> answers = Oracle(cases);
    ASSERT_EQ(answers.size(), cases.size());
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const Expected &e = expected[k];
        SCOPED_TRACE(e.c.name);
        const TComputationSnapshot r = Adjust(e.c, TAdjustmentMethod::LeastSquares);
        ASSERT_TRUE(r->Success);
        const nlohmann::json &oracle = answers[k];
        ExpectCoordinates(*r, oracle);
        const TAdjustmentResult &a = r->Adjustment;
        EXPECT_EQ(a.DegreesOfFreedom, e.dof);
        EXPECT_EQ(a.DegreesOfFreedom, oracle["dof"].get<int>());
        EXPECT_EQ(a.GlobalTestPossible, e.dof > 0);
        EXPECT_NEAR(a.VarianceFactor, oracle["varianceFactor"].get<double>(),
                    0.01 * oracle["varianceFactor"].get<double>());
        const auto &sigmas = oracle["sigmas"];
        for (std::size_t k = 0; k < sigmas.size(); ++k) {
            const TAdjustedItem &item = a.Items[2 * k];
            EXPECT_EQ(item.HasPrecision, !sigmas[k].is_null()) << "station " << k;
            if (sigmas[k].is_null())
                continue;
            const double got[] = {item.SigmaNorthingM, item.SigmaEastingM, item.EllipseMajorM,
                                  item.EllipseMinorM};
            for (int f = 0; f < 4; ++f)
                EXPECT_NEAR(got[f], sigmas[k][f].get<double>(), 0.01 * sigmas[k][f].get<double>())
                    << "station " << k << " figure " << f;
            EXPECT_NEAR(item.EllipseAzimuthDeg, sigmas[k][4].get<double>(), 0.5) << "station " << k;
        }
    }
}

TEST(AdjustmentMethods, LargestStandardisedResidualPointsAtTheBlunder) {
    const TraverseCase c = LinkTraverse();
    // A 1-minute blunder in each angle in turn.
    for (int station = 1; station + 1 < static_cast<int>(c.stations.size()); ++station) {
        TraverseCase blundered = c;
        blundered.stations[station].angleDeg += 60.0 / 3600.0;
        const TComputationSnapshot r = Adjust(blundered, TAdjustmentMethod::LeastSquares);
        ASSERT_TRUE(r->Success);
        EXPECT_EQ(r->Adjustment.LargestResidualIndex, 2 * station) << "angle at " << c.stations[station].name;
        EXPECT_FALSE(r->Adjustment.GlobalTestPassed);
    }
}

const char *const kCrandallRefusal =
    "the Crandall method cannot spread the misclosure: the legs run too nearly "
    "in one direction to fix the misclosure's direction; use the compass rule.";

// Legs due north (no departure, all parallel), the closing pair offset east
// by offsetE metres.
TraverseCase NorthLine(double offsetE) {
    return {"north line",
            {F("P", 0, 1000.0, 1000.0), F("Q", 180, 1100.0, 1000.0), S("T1", 180), S("T2", 180),
             F("Y", 180, 1400.0, 1000.0 + offsetE), F("Z", 0, 1500.0, 1000.0 + offsetE)},
            {L(0), L(100), L(100), L(100), L(0)}};
}

// Legs of no length, the closing pair offset east by offsetE metres.
TraverseCase ZeroLegs(double offsetE) {
    return {"zero legs",
            {F("P", 0, 1000.0, 1000.0), F("Q", 270, 1000.0, 1100.0), S("T1", 90),
             F("Y", 180, 1000.0, 1100.0 + offsetE), F("Z", 0, 1000.0, 1200.0)},
            {L(0), L(0), L(0), L(0)}};
}

// One limit decides for every method: a closure below kNoClosureM is an
// exact one (no ratio) that no rule refuses, whatever its legs; one above it
// has a ratio, and a rule whose legs cannot take it up refuses it.
TEST(AdjustmentMethods, TheNoClosureLimitDecidesAlikeForEveryMethod) {
    using M = TAdjustmentMethod;
    const char *noLength =
        "Total distance of the legs is 0 m: a misclosure of 0.000 m cannot be distributed.";
    const char *noDeparture =
        "the transit rule cannot spread the misclosure: no leg has a departure to take it up.";
    const char *parallel = kCrandallRefusal;
    struct Case {
        M method;
        TraverseCase (*traverse)(double offsetE);
        const char *refusedAbove; // nullptr: computed on both sides of the limit
    };
    const Case cases[] = {
        {M::Compass, NorthLine, nullptr},   {M::Transit, NorthLine, noDeparture},
        {M::Crandall, NorthLine, parallel}, {M::LeastSquares, NorthLine, nullptr},
        {M::Compass, ZeroLegs, noLength},   {M::Transit, ZeroLegs, noDeparture},
        {M::Crandall, ZeroLegs, parallel},  {M::LeastSquares, ZeroLegs, noLength},
    };
    for (const Case &c : cases) {
        for (const bool below : {true, false}) {
            const double offset = below ? 0.5 * kNoClosureM : 2.0 * kNoClosureM;
            const TraverseCase traverse = c.traverse(offset);
            SCOPED_TRACE(std::string(traverse.name) + " " + AdjustmentMethodName(c.method) +
                         (below ? " below" : " above") + " the limit");
            const TComputationSnapshot r = Adjust(traverse, c.method);
            if (!below && c.refusedAbove != nullptr) {
                EXPECT_FALSE(r->Success);
                EXPECT_EQ(RefusalReason(*r), c.refusedAbove);
                continue;
            }
            if (below && c.method == M::LeastSquares && c.traverse == ZeroLegs) {
                // Passed on by the compass rule; legs of no length fix no station.
                EXPECT_FALSE(r->Success);
                EXPECT_EQ(std::count(r->Log.begin(), r->Log.end(), "Least-squares adjustment..."), 1);
                continue;
            }
            ASSERT_TRUE(r->Success) << RefusalReason(*r);
            const TSummaryResult &s = r->SummaryResult;
            EXPECT_TRUE(s.HasClosure);
            EXPECT_NEAR(s.Misclosure, offset, 1e-12);
            EXPECT_EQ(ClosingRatioText(s) == "exact", below) << ClosingRatioText(s);
            EXPECT_EQ(s.ClosingRatio, below ? 0.0 : s.SumObsDist / s.Misclosure);
            // Whatever legs can take up is spread in full, however small.
            double corrE = 0.0;
            for (int i = 1; i < r->CalcList->Count(); i += 2)
                corrE += r->CalcList->LinkAt(i)->CorrDeparture;
            const bool spreads = c.method == M::Compass && c.traverse == NorthLine;
            if (c.method != M::LeastSquares) {
                EXPECT_NEAR(corrE, spreads ? s.ErrorEasting : 0.0, 1e-15);
            }
            const TCalcStation *y = r->CalcList->StationAt(r->CalcList->Count() - 3);
            EXPECT_EQ(y->Easting, y->FixedEasting);
        }
    }
}

// Legs that cannot fix a component of the misclosure are refused alike at
// every orientation, with control rounded to the millimetre: by the Crandall
// method when they run (nearly) in one direction, by the transit rule when
// they have no latitude or departure for it, judged against their length.
// Traverses whose legs do fix it are computed, the whole closure taken up by
// corrections no larger than it (a few times it at most).
TEST(AdjustmentMethods, LegsThatCannotFixTheMisclosureAreRefusedAtAnyOrientation) {
    using M = TAdjustmentMethod;
    const char *noLatitude =
        "the transit rule cannot spread the misclosure: no leg has a latitude to take it up.";
    const char *noDeparture =
        "the transit rule cannot spread the misclosure: no leg has a departure to take it up.";
    const std::vector<double> legs(5, 200.0);
    struct Case {
        M method;
        TraverseCase traverse;
        const char *refusal; // nullptr: computed
        double largestShare; // computed: the largest correction's bound, in misclosures
    };
    const Case cases[] = {
        {M::Crandall, Straight("straight 0°", 0), kCrandallRefusal, 0},
        {M::Crandall, Straight("straight 37°", 37), kCrandallRefusal, 0},
        {M::Crandall, Straight("straight 90°", 90), kCrandallRefusal, 0},
        {M::Crandall, Straight("straight 180°", 180), kCrandallRefusal, 0},
        {M::Crandall, Straight("straight 270°", 270), kCrandallRefusal, 0},
        {M::Crandall, Laid("within ±2° of 37°", {35, 38.5, 39, 36, 37.5}, legs, 0.02, -0.03),
         kCrandallRefusal, 0},
        {M::Crandall, Laid("zigzag ±2° about 37°", {35, 39, 35, 39, 35}, legs, 0.02, -0.03), kCrandallRefusal,
         0},
        {M::Crandall, ShortLegAcross(), nullptr, 1.0},
        {M::Crandall, Laid("bent by 30°", {37, 37, 67, 67, 67}, legs, 0.02, -0.03), nullptr, 2.0},
        {M::Transit, Straight("straight 37°", 37), nullptr, 1.0},
        {M::Transit, Laid("due north, closing east", {0, 0, 0, 0, 0}, legs, 0, 0.05), noDeparture, 0},
        {M::Transit, Laid("due east, closing north", {90, 90, 90, 90, 90}, legs, 0.05, 0), noLatitude, 0},
        {M::Transit, Laid("due south, closing east", {180, 180, 180, 180, 180}, legs, 0, 0.05), noDeparture,
         0},
        {M::Transit, Laid("due west, closing north", {270, 270, 270, 270, 270}, legs, 0.05, 0), noLatitude,
         0},
        {M::Transit, Straight("due east, closing along", 90), nullptr, 1.0},
        {M::Transit, Straight("due south, closing along", 180), nullptr, 1.0},
        {M::Transit, ShortLegAcross(), nullptr, 1.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.traverse.name) + " " + AdjustmentMethodName(c.method));
        const TComputationSnapshot r = Adjust(c.traverse, c.method);
        if (c.refusal != nullptr) {
            EXPECT_FALSE(r->Success);
            EXPECT_EQ(RefusalReason(*r), c.refusal);
            continue;
        }
        ASSERT_TRUE(r->Success) << RefusalReason(*r);
        const TSummaryResult &s = r->SummaryResult;
        ASSERT_FALSE(IsNoClosure(s.Misclosure));
        double sumN = 0.0, sumE = 0.0, largest = 0.0;
        for (int i = 1; i < r->CalcList->Count(); i += 2) {
            const TCalcLink *leg = r->CalcList->LinkAt(i);
            sumN += leg->CorrLatitude;
            sumE += leg->CorrDeparture;
            largest = std::max(largest, std::hypot(leg->CorrLatitude, leg->CorrDeparture));
        }
        EXPECT_NEAR(sumN, s.ErrorNorthing, 1e-9);
        EXPECT_NEAR(sumE, s.ErrorEasting, 1e-9);
        EXPECT_LE(largest, c.largestShare * s.Misclosure);
    }
}

TEST(AdjustmentMethods, MethodNamesRoundTrip) {
    for (TAdjustmentMethod m : {TAdjustmentMethod::Compass, TAdjustmentMethod::Transit,
                                TAdjustmentMethod::Crandall, TAdjustmentMethod::LeastSquares})
        EXPECT_EQ(AdjustmentMethodFromName(AdjustmentMethodName(m)), m);
    EXPECT_FALSE(AdjustmentMethodFromName("bowditch"));
}

} // namespace
