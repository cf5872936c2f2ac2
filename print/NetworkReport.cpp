#include "print/NetworkReport.h"

#include "core/AngleText.h"

#include <cmath>

namespace tess {

namespace {

QString Q(const std::string &text) {
    return QString::fromStdString(text);
}

// A number right-aligned in its column keeps a space from the column line.
QString Number(double value, int decimals, const char *unit = "") {
    return Q(FormatFixed(value, decimals)) + QString::fromUtf8(unit) + QLatin1Char(' ');
}

QString Angle(double degrees) {
    return QString::fromStdU16String(DegreeToDMSText(TSeparatorType::stDegree, degrees)) + QLatin1Char(' ');
}

TResultColumn Text(const char *caption, int width) {
    return {.Kind = TColumnKind::Name, .Caption = caption, .ReportWidth = width, .ReportCentred = true};
}

TResultColumn Figure(const char *caption, int width, const char *group = "") {
    return {.Kind = TColumnKind::Number, .Caption = caption, .Group = group, .ReportWidth = width};
}

// A text column that does not lead the runs of pages.
TResultColumn Note(const char *caption, int width) {
    return {.Kind = TColumnKind::Number, .Caption = caption, .ReportWidth = width, .ReportCentred = true};
}

TReportBlock MembersBlock(const std::vector<network::TNetworkMember> &members) {
    TReportBlock block{QStringLiteral("MEMBERS"), {}};
    for (std::size_t i = 0; i < members.size(); ++i) {
        const network::TNetworkMember &m = members[i];
        block.Rows.push_back({QStringLiteral("%1.  %2").arg(i + 1).arg(Q(m.Path)),
                              QStringLiteral("%1, %2 points, %3 observations")
                                  .arg(Q(m.Kind))
                                  .arg(m.Points)
                                  .arg(m.Observations)});
    }
    return block;
}

QString ObservationName(const network::TNetwork &net, int k) {
    const network::TNetworkObservation &o = net.Observations[static_cast<std::size_t>(k)];
    return Q(std::string(network::KindName(o.Kind)) + " " + network::ObservationPoints(net, o));
}

TReportBlock StatisticsBlock(const network::TNetwork &net, const network::TNetworkResult &r,
                        const network::TNetworkSettings &settings) {
    TReportBlock block{QStringLiteral("STATISTICS"), {}};
    block.Rows.push_back({QStringLiteral("Observations = %1").arg(r.ObservationCount),
                          QStringLiteral("Unknowns = %1").arg(r.UnknownCount)});
    block.Rows.push_back({QStringLiteral("Degrees of freedom = %1").arg(r.DegreesOfFreedom),
                          QStringLiteral("Iterations = %1").arg(r.Iterations)});
    if (r.GlobalTestPossible) {
        block.Rows.push_back(
            {QStringLiteral("Variance factor s0\u00b2 = ") + Q(FormatFixed(r.VarianceFactor, 3)),
             QStringLiteral("Global test (\u03c7\u00b2, 95 %) : ") +
                 (r.GlobalTestPassed ? QStringLiteral("passed") : QStringLiteral("failed"))});
        block.Rows.push_back({QStringLiteral("vTPv = ") + Q(FormatFixed(r.VarianceFactor * r.DegreesOfFreedom, 2)),
                              QStringLiteral("Accepted from ") + Q(FormatFixed(r.ChiSquareLower, 2)) +
                                  QStringLiteral(" to ") + Q(FormatFixed(r.ChiSquareUpper, 2))});
    } else {
        block.Rows.push_back({QStringLiteral("No redundancy: the global test cannot be made; the standard "
                                             "deviations are a priori."),
                              QString()});
    }
    block.Rows.push_back({QStringLiteral("Datum : ") + (r.FreeDatum ? QStringLiteral("free (inner constraints)")
                                                                    : QStringLiteral("fixed points held")),
                          QStringLiteral("Confidence ellipses : ") + Q(FormatFixed(settings.Confidence * 100.0, 1)) +
                              QStringLiteral(" %")});
    if (r.SuspectedOutlier >= 0)
        block.Rows.push_back({QStringLiteral("Suspected outlier : ") + ObservationName(net, r.SuspectedOutlier) +
                                  QStringLiteral(" (w = ") +
                                  Q(FormatFixed(r.Observations[static_cast<std::size_t>(r.SuspectedOutlier)].Standardised,
                                                2)) +
                                  QStringLiteral(")"),
                              QString()});
    else
        block.Rows.push_back({QStringLiteral("Suspected outlier : none (no |w| above ") +
                                  Q(FormatFixed(network::kSnoopingLimit, 2)) + QStringLiteral(")"),
                              QString()});
    if (settings.TestRelative) {
        int failed = 0;
        for (const network::TRelativeEllipse &e : r.RelativeEllipses)
            failed += e.Tested && !e.Passed ? 1 : 0;
        block.Rows.push_back({QStringLiteral("Relative precision (95 %) : ") + Q(FormatFixed(settings.RelativeMm, 1)) +
                                  QStringLiteral(" mm + ") + Q(FormatFixed(settings.RelativePpm, 1)) +
                                  QStringLiteral(" ppm"),
                              failed == 0 ? QStringLiteral("Every pair passed")
                                          : QStringLiteral("%1 pairs failed").arg(failed)});
    }
    return block;
}

TReportTable PointsTable(const network::TNetwork &net, const network::TNetworkResult &r) {
    TReportTable table;
    table.Title = QStringLiteral("POINTS (metres)");
    table.Columns = {Text("Point", 14),
                     Note("Datum", 8),
                     Figure("Northing", 16),
                     Figure("Easting", 16),
                     Figure("\u03c3N", 9),
                     Figure("\u03c3E", 9),
                     Figure("a", 9, "Standard ellipse"),
                     Figure("b", 9, "Standard ellipse"),
                     Figure("Az a", 9, "Standard ellipse"),
                     Figure("a", 9, "Confidence ellipse"),
                     Figure("b", 9, "Confidence ellipse")};
    for (std::size_t i = 0; i < net.Points.size(); ++i) {
        const network::TAdjustedPoint &p = r.Points[i];
        if (network::HeldPoint(net, r, i)) {
            table.Cells.push_back({Q(net.Points[i].Name), QStringLiteral("fixed"), Number(p.Northing, 4),
                                   Number(p.Easting, 4), QString(), QString(), QString(), QString(), QString(),
                                   QString(), QString()});
            continue;
        }
        table.Cells.push_back({Q(net.Points[i].Name), QStringLiteral("free"), Number(p.Northing, 4),
                               Number(p.Easting, 4), Number(p.SigmaNorthingM, 4), Number(p.SigmaEastingM, 4),
                               Number(p.EllipseMajorM, 4), Number(p.EllipseMinorM, 4),
                               Number(p.EllipseAzimuthDeg, 1, "\u00b0"), Number(p.ConfidenceMajorM, 4),
                               Number(p.ConfidenceMinorM, 4)});
    }
    return table;
}

TReportTable ObservationsTable(const network::TNetwork &net, const network::TNetworkResult &r) {
    TReportTable table;
    table.Title = QStringLiteral("OBSERVATIONS (residuals of angles in seconds)");
    table.Columns = {Text("Kind", 12),      Text("At", 10),        Text("From", 10),     Text("To", 10),
                     Figure("Observed", 16), Figure("Adjusted", 16), Figure("Residual", 10),
                     Figure("\u03c3v", 9),   Figure("w", 8),        Figure("r", 7),       Figure("MDB", 10),
                     Note("Test", 12)};
    for (std::size_t k = 0; k < net.Observations.size(); ++k) {
        const network::TNetworkObservation &o = net.Observations[k];
        const network::TAdjustedObservation &a = r.Observations[k];
        const bool angular = network::IsAngular(o.Kind);
        const auto value = [&](double v) {
            const double shown = network::ShownValue(o.Kind, v);
            return angular ? Angle(shown) : Number(shown, 4);
        };
        const auto small = [&](double v) {
            return angular ? Number(network::ShownSmall(o.Kind, v), 2, "\"") : Number(v, 4);
        };
        const bool checked = a.Redundancy > 0.0 && a.MinimalBias > 0.0;
        QString test;
        if (o.Held)
            test = QStringLiteral("held");
        else if (a.Outlier)
            test = QStringLiteral("outlier?");
        else if (checked && std::abs(a.Standardised) > network::kSnoopingLimit)
            test = QStringLiteral("|w| > ") + Q(FormatFixed(network::kSnoopingLimit, 2));
        else if (!checked)
            test = QStringLiteral("not checked");
        table.Cells.push_back({Q(network::KindName(o.Kind)), Q(net.Points[o.At].Name),
                               o.From >= 0 ? Q(net.Points[o.From].Name) : QString(), Q(net.Points[o.To].Name),
                               value(o.Observed), value(a.Adjusted), small(a.Residual), small(a.SigmaResidual),
                               checked ? Number(a.Standardised, 2) : QString(), Number(a.Redundancy, 3),
                               checked ? small(a.MinimalBias) : QString(), test});
    }
    return table;
}

TReportTable RelativeTable(const network::TNetwork &net, const network::TNetworkResult &r,
                      const network::TNetworkSettings &settings) {
    TReportTable table;
    table.Title = QStringLiteral("RELATIVE ELLIPSES OF THE OBSERVED PAIRS (standard, metres)");
    table.Columns = {Text("From", 10), Text("To", 10),  Figure("Distance", 14),
                     Figure("a", 9),   Figure("b", 9),  Figure("Az a", 9)};
    if (settings.TestRelative) {
        table.Columns.push_back(Figure("a (95 %)", 10, "Relative precision"));
        table.Columns.push_back(Figure("allowed", 10, "Relative precision"));
        table.Columns.push_back(Note("verdict", 9));
    }
    const double factor95 = std::sqrt(-2.0 * std::log(0.05));
    for (const network::TRelativeEllipse &e : r.RelativeEllipses) {
        std::vector<QString> row{Q(net.Points[e.From].Name), Q(net.Points[e.To].Name), Number(e.DistanceM, 3),
                                 Number(e.MajorM, 4),        Number(e.MinorM, 4),      Number(e.AzimuthDeg, 1, "\u00b0")};
        if (settings.TestRelative) {
            row.push_back(e.Tested ? Number(e.MajorM * factor95, 4) : QString());
            row.push_back(e.Tested ? Number(e.AllowedM, 4) : QString());
            row.push_back(e.Tested ? (e.Passed ? QStringLiteral("passed") : QStringLiteral("failed")) : QString());
        }
        table.Cells.push_back(std::move(row));
    }
    return table;
}

} // namespace

void SetNetworkReport(TReportLayout &Report, const network::TNetwork &Net, const network::TNetworkResult &Result,
                      const network::TNetworkSettings &Settings,
                      const std::vector<network::TNetworkMember> &Members) {
    Report.FTitle = QStringLiteral("NETWORK ADJUSTMENT");
    Report.FBlocks = {MembersBlock(Members), StatisticsBlock(Net, Result, Settings)};
    Report.FTables = {PointsTable(Net, Result), ObservationsTable(Net, Result)};
    if (!Result.RelativeEllipses.empty())
        Report.FTables.push_back(RelativeTable(Net, Result, Settings));
    Report.FFileName = Members.empty() ? std::string() : Members.front().Path;
}

} // namespace tess
