/*
 * Turns an adjusted network into the text of a printed report: a title, two blocks of paired text
 * cells and two or three tables, all stored in a TReportLayout. SetNetworkReport is the sole
 * entry, and the block and table builders above it read the network, the result and the settings
 * without changing them. Points and observations of the result are read at the same index as those
 * of the network, so both must come from the same adjustment. Numbers become text here, so the
 * layout receives finished cells, and a row must hold its cells in the order and number of its
 * table's columns.
 */
#include "print/NetworkReport.h"

#include "core/AngleText.h"

#include <QCoreApplication>

#include <cmath>

namespace tess {

namespace {

QString Q(const std::string &text) {
    return QString::fromStdString(text);
}

// A number right-aligned in its column keeps a space from the column line.
QString Number(double value, int decimals, const char *unit = "") {
    // The unit is read as UTF-8 because callers pass the degree sign as well as plain ASCII; a
    // Latin-1 reading would print two wrong characters for it. The space goes after the unit, so
    // digits and unit stay together.
    return Q(FormatFixed(value, decimals)) + QString::fromUtf8(unit) + QLatin1Char(' ');
}

// Takes degrees, so the caller converts first. It ends with the same space as Number, which keeps
// angles and lengths in one column on the same right edge.
QString Angle(double degrees) {
    return QString::fromStdU16String(DegreeToDMSText(TSeparatorType::stDegree, degrees)) + QLatin1Char(' ');
}

// The caption arrives untranslated, at most marked by QT_TRANSLATE_NOOP, as it does in Figure and
// Note. Replacing the marker by a translate call here would hand over text in the user's language
// in place of the lookup key.
TResultColumn Text(const char *caption, int width) {
    return {.Kind = TColumnKind::Name, .Caption = caption, .ReportWidth = width, .ReportCentred = true};
}

// Neighbouring columns of one ellipse pass the same group text, which tells the two pairs of
// columns captioned a and b apart. An empty group means the column stands alone.
TResultColumn Figure(const char *caption, int width, const char *group = "") {
    return {.Kind = TColumnKind::Number, .Caption = caption, .Group = group, .ReportWidth = width};
}

// A text column that does not lead the runs of pages.
TResultColumn Note(const char *caption, int width) {
    return {.Kind = TColumnKind::Number, .Caption = caption, .ReportWidth = width, .ReportCentred = true};
}

// Gives one row per member file, numbered from 1 in the order of the vector; no members leave a
// block with its title and no rows.
TReportBlock MembersBlock(const std::vector<network::TNetworkMember> &members) {
    TReportBlock block{QCoreApplication::translate("tess::NetworkReport", "MEMBERS"), {}};
    for (std::size_t i = 0; i < members.size(); ++i) {
        const network::TNetworkMember &m = members[i];
        // The path is put in last, so a percent sign followed by a digit in a file name is not
        // mistaken for a place marker.
        block.Rows.push_back(
            {QStringLiteral("%1.  %2").arg(i + 1).arg(Q(m.Path)),
             QCoreApplication::translate("tess::NetworkReport", "%1, %2 points, %3 observations")
                 .arg(Q(m.Kind))
                 .arg(m.Points)
                 .arg(m.Observations)});
    }
    return block;
}

// The observation kinds network::KindName names, marked for the translation.
[[maybe_unused]] const char *const kKindNames[] = {
    QT_TRANSLATE_NOOP("tess::NetworkReport", "direction"), QT_TRANSLATE_NOOP("tess::NetworkReport", "angle"),
    QT_TRANSLATE_NOOP("tess::NetworkReport", "distance"), QT_TRANSLATE_NOOP("tess::NetworkReport", "azimuth"),
    QT_TRANSLATE_NOOP("tess::NetworkReport", "height-difference")};

// The index k counts in net.Observations and is not checked here, so a caller must rule out the
// negative "none" value first. The kind's name is looked up for translation at run time, which
// works because the list above marks the same words for the translation tools.
QString ObservationName(const network::TNetwork &net, int k) {
    const network::TNetworkObservation &o = net.Observations[static_cast<std::size_t>(k)];
    return QCoreApplication::translate("tess::NetworkReport", network::KindName(o.Kind)) + QLatin1Char(' ') +
           Q(network::ObservationPoints(net, o));
}

// Builds rows of a left and a right text. A row with one long text gets an empty right cell, so
// the number of cells stays at two. Which rows appear depends on the global test, on the suspected
// outlier and on settings.TestRelative.
TReportBlock StatisticsBlock(const network::TNetwork &net, const network::TNetworkResult &r,
                        const network::TNetworkSettings &settings) {
    TReportBlock block{QCoreApplication::translate("tess::NetworkReport", "STATISTICS"), {}};
    block.Rows.push_back(
        {QCoreApplication::translate("tess::NetworkReport", "Observations = %1").arg(r.ObservationCount),
         QCoreApplication::translate("tess::NetworkReport", "Unknowns = %1").arg(r.UnknownCount)});
    block.Rows.push_back(
        {QCoreApplication::translate("tess::NetworkReport", "Degrees of freedom = %1")
             .arg(r.DegreesOfFreedom),
         QCoreApplication::translate("tess::NetworkReport", "Iterations = %1").arg(r.Iterations)});
    // The test figures mean something only with redundant observations. Without them the other
    // branch says why they are absent, so the reader does not see a variance factor that was never
    // estimated.
    if (r.GlobalTestPossible) {
        block.Rows.push_back(
            {QCoreApplication::translate("tess::NetworkReport", "Variance factor s0\u00b2 = ") +
                 Q(FormatFixed(r.VarianceFactor, 3)),
             QCoreApplication::translate("tess::NetworkReport", "Global test (\u03c7\u00b2, 95 %) : ") +
                 (r.GlobalTestPassed ? QCoreApplication::translate("tess::NetworkReport", "passed")
                                     : QCoreApplication::translate("tess::NetworkReport", "failed"))});
        // The weighted sum of squares is recovered from the variance factor, which is that sum
        // divided by the degrees of freedom: a factor of 1.25 with 8 degrees of freedom gives
        // 10.00. This is the figure to hold against the two chi-square bounds in the right cell.
        block.Rows.push_back(
            {QStringLiteral("vTPv = ") + Q(FormatFixed(r.VarianceFactor * r.DegreesOfFreedom, 2)),
             QCoreApplication::translate("tess::NetworkReport", "Accepted from ") +
                 Q(FormatFixed(r.ChiSquareLower, 2)) +
                 QCoreApplication::translate("tess::NetworkReport", " to ") +
                 Q(FormatFixed(r.ChiSquareUpper, 2))});
    } else {
        block.Rows.push_back({QCoreApplication::translate(
                                  "tess::NetworkReport", "No redundancy: the global test cannot be made; the "
                                                         "standard deviations are a priori."),
                              QString()});
    }
    // Confidence is a fraction, so 0.95 is multiplied by 100 and shown as a percentage with one
    // decimal. It concerns the confidence ellipses alone; the global test and the relative
    // precision keep their own 95 %.
    block.Rows.push_back(
        {QCoreApplication::translate("tess::NetworkReport", "Datum : ") +
             (r.FreeDatum ? QCoreApplication::translate("tess::NetworkReport", "free (inner constraints)")
                          : QCoreApplication::translate("tess::NetworkReport", "fixed points held")),
         QCoreApplication::translate("tess::NetworkReport", "Confidence ellipses : ") +
             Q(FormatFixed(settings.Confidence * 100.0, 1)) + QStringLiteral(" %")});
    // A negative index means that no observation is suspected. Otherwise the same index picks the
    // name from the network and w from the result. The limit in the other text is taken from
    // kSnoopingLimit, so the wording follows a change of that constant.
    if (r.SuspectedOutlier >= 0)
        block.Rows.push_back(
            {QCoreApplication::translate("tess::NetworkReport", "Suspected outlier : ") +
                 ObservationName(net, r.SuspectedOutlier) + QStringLiteral(" (w = ") +
                 Q(FormatFixed(r.Observations[static_cast<std::size_t>(r.SuspectedOutlier)].Standardised,
                               2)) +
                 QStringLiteral(")"),
             QString()});
    else
        block.Rows.push_back(
            {QCoreApplication::translate("tess::NetworkReport", "Suspected outlier : none (no |w| above ") +
                 Q(FormatFixed(network::kSnoopingLimit, 2)) + QStringLiteral(")"),
             QString()});
    if (settings.TestRelative) {
        // Counts the pairs that were tested and did not pass. An untested pair is not a failure:
        // of three pairs with one untested and one failed, the row reports 1.
        int failed = 0;
        for (const network::TRelativeEllipse &e : r.RelativeEllipses)
            failed += e.Tested && !e.Passed ? 1 : 0;
        block.Rows.push_back(
            {QCoreApplication::translate("tess::NetworkReport", "Relative precision (95 %) : ") +
                 Q(FormatFixed(settings.RelativeMm, 1)) + QStringLiteral(" mm + ") +
                 Q(FormatFixed(settings.RelativePpm, 1)) + QStringLiteral(" ppm"),
             failed == 0
                 ? QCoreApplication::translate("tess::NetworkReport", "Every pair passed")
                 : QCoreApplication::translate("tess::NetworkReport", "%1 pairs failed").arg(failed)});
    }
    return block;
}

// Builds one row per point in the network's order, with eleven cells to match the eleven columns.
// A column added here needs a cell in both kinds of row below, the held one and the free one.
TReportTable PointsTable(const network::TNetwork &net, const network::TNetworkResult &r) {
    TReportTable table;
    table.Title = QCoreApplication::translate("tess::NetworkReport", "POINTS (metres)");
    table.Columns = {Text(QT_TRANSLATE_NOOP("tess::ResultColumns", "Point"), 14),
                     Note(QT_TRANSLATE_NOOP("tess::ResultColumns", "Datum"), 8),
                     Figure(QT_TRANSLATE_NOOP("tess::ResultColumns", "Northing"), 16),
                     Figure(QT_TRANSLATE_NOOP("tess::ResultColumns", "Easting"), 16),
                     Figure("\u03c3N", 9),
                     Figure("\u03c3E", 9),
                     Figure("a", 9, QT_TRANSLATE_NOOP("tess::ResultColumns", "Standard ellipse")),
                     Figure("b", 9, QT_TRANSLATE_NOOP("tess::ResultColumns", "Standard ellipse")),
                     Figure(QT_TRANSLATE_NOOP("tess::ResultColumns", "Az a"), 9,
                            QT_TRANSLATE_NOOP("tess::ResultColumns", "Standard ellipse")),
                     Figure("a", 9, QT_TRANSLATE_NOOP("tess::ResultColumns", "Confidence ellipse")),
                     Figure("b", 9, QT_TRANSLATE_NOOP("tess::ResultColumns", "Confidence ellipse"))};
    for (std::size_t i = 0; i < net.Points.size(); ++i) {
        const network::TAdjustedPoint &p = r.Points[i];
        // A held point gets its coordinates and seven blank cells. Blanks show that no precision
        // was computed for it, where zeros would read as a perfect result.
        if (network::HeldPoint(net, r, i)) {
            table.Cells.push_back({Q(net.Points[i].Name),
                                   QCoreApplication::translate("tess::NetworkReport", "fixed"),
                                   Number(p.Northing, 4), Number(p.Easting, 4), QString(), QString(),
                                   QString(), QString(), QString(), QString(), QString()});
            continue;
        }
        table.Cells.push_back({Q(net.Points[i].Name),
                               QCoreApplication::translate("tess::NetworkReport", "free"),
                               Number(p.Northing, 4), Number(p.Easting, 4), Number(p.SigmaNorthingM, 4),
                               Number(p.SigmaEastingM, 4), Number(p.EllipseMajorM, 4),
                               Number(p.EllipseMinorM, 4), Number(p.EllipseAzimuthDeg, 1, "\u00b0"),
                               Number(p.ConfidenceMajorM, 4), Number(p.ConfidenceMinorM, 4)});
    }
    return table;
}

// Builds one row of twelve cells per observation. Angular kinds and the rest share the columns, so
// the two lambdas in the loop choose format and unit row by row.
TReportTable ObservationsTable(const network::TNetwork &net, const network::TNetworkResult &r) {
    TReportTable table;
    table.Title =
        QCoreApplication::translate("tess::NetworkReport", "OBSERVATIONS (residuals of angles in seconds)");
    table.Columns = {Text(QT_TRANSLATE_NOOP("tess::ResultColumns", "Kind"), 12),
                     Text(QT_TRANSLATE_NOOP("tess::ResultColumns", "At"), 10),
                     Text(QT_TRANSLATE_NOOP("tess::ResultColumns", "From"), 10),
                     Text(QT_TRANSLATE_NOOP("tess::ResultColumns", "To"), 10),
                     Figure(QT_TRANSLATE_NOOP("tess::ResultColumns", "Observed"), 16),
                     Figure(QT_TRANSLATE_NOOP("tess::ResultColumns", "Adjusted"), 16),
                     Figure(QT_TRANSLATE_NOOP("tess::ResultColumns", "Residual"), 10),
                     Figure("\u03c3v", 9),
                     Figure("w", 8),
                     Figure("r", 7),
                     Figure(QT_TRANSLATE_NOOP("tess::ResultColumns", "MDB"), 10),
                     Note(QT_TRANSLATE_NOOP("tess::ResultColumns", "Test"), 12)};
    for (std::size_t k = 0; k < net.Observations.size(); ++k) {
        const network::TNetworkObservation &o = net.Observations[k];
        const network::TAdjustedObservation &a = r.Observations[k];
        const bool angular = network::IsAngular(o.Kind);
        // For the observed and adjusted values: ShownValue converts first, then an angle is
        // written in degrees, minutes and seconds and anything else with four decimals.
        const auto value = [&](double v) {
            const double shown = network::ShownValue(o.Kind, v);
            return angular ? Angle(shown) : Number(shown, 4);
        };
        // For residuals, their sigma and the minimal detectable bias, which are too small to read
        // in degrees. Angles are converted and shown in seconds with two decimals, while other
        // kinds keep their own unit and skip the conversion.
        const auto small = [&](double v) {
            return angular ? Number(network::ShownSmall(o.Kind, v), 2, "\"") : Number(v, 4);
        };
        // An observation without redundancy is not controlled by the others, so an error in it
        // cannot show up in its residual. Its w and MDB cells stay blank, while the redundancy
        // itself is still printed to show the reason.
        const bool checked = a.Redundancy > 0.0 && a.MinimalBias > 0.0;
        // The order of the tests sets which remark wins. A held observation says so even when it
        // also has no redundancy, and the outlier mark comes before the plain note that w exceeds
        // the limit. The sign of w does not matter. An observation that was checked and stayed
        // within the limit keeps an empty cell.
        QString test;
        if (o.Held)
            test = QCoreApplication::translate("tess::NetworkReport", "held");
        else if (a.Outlier)
            test = QCoreApplication::translate("tess::NetworkReport", "outlier?");
        else if (checked && std::abs(a.Standardised) > network::kSnoopingLimit)
            test = QStringLiteral("|w| > ") + Q(FormatFixed(network::kSnoopingLimit, 2));
        else if (!checked)
            test = QCoreApplication::translate("tess::NetworkReport", "not checked");
        // A negative From means the observation has no such point, and the cell stays blank. At
        // and To are used as indices without a test, so they must be valid for net.Points.
        table.Cells.push_back({QCoreApplication::translate("tess::NetworkReport", network::KindName(o.Kind)),
                               Q(net.Points[o.At].Name), o.From >= 0 ? Q(net.Points[o.From].Name) : QString(),
                               Q(net.Points[o.To].Name), value(o.Observed), value(a.Adjusted),
                               small(a.Residual), small(a.SigmaResidual),
                               checked ? Number(a.Standardised, 2) : QString(), Number(a.Redundancy, 3),
                               checked ? small(a.MinimalBias) : QString(), test});
    }
    return table;
}

// Builds one row per observed pair with six cells, or nine when the relative precision is tested.
// The same setting extends the columns and the rows, and the two conditions must stay alike or
// cells would land under the wrong captions.
TReportTable RelativeTable(const network::TNetwork &net, const network::TNetworkResult &r,
                      const network::TNetworkSettings &settings) {
    TReportTable table;
    table.Title = QCoreApplication::translate("tess::NetworkReport",
                                              "RELATIVE ELLIPSES OF THE OBSERVED PAIRS (standard, metres)");
    table.Columns = {Text(QT_TRANSLATE_NOOP("tess::ResultColumns", "From"), 10),
                     Text(QT_TRANSLATE_NOOP("tess::ResultColumns", "To"), 10),
                     Figure(QT_TRANSLATE_NOOP("tess::ResultColumns", "Distance"), 14),
                     Figure("a", 9),
                     Figure("b", 9),
                     Figure(QT_TRANSLATE_NOOP("tess::ResultColumns", "Az a"), 9)};
    if (settings.TestRelative) {
        table.Columns.push_back(
            Figure("a (95 %)", 10, QT_TRANSLATE_NOOP("tess::ResultColumns", "Relative precision")));
        table.Columns.push_back(Figure(QT_TRANSLATE_NOOP("tess::ResultColumns", "allowed"), 10,
                                       QT_TRANSLATE_NOOP("tess::ResultColumns", "Relative precision")));
        table.Columns.push_back(Note(QT_TRANSLATE_NOOP("tess::ResultColumns", "verdict"), 9));
    }
    // Scales a standard ellipse to 95 % in two dimensions: the square root of -2 ln 0.05 is about
    // 2.448, so a major axis of 0.0100 m becomes about 0.0245 m. The level is fixed and does not
    // follow settings.Confidence.
    const double factor95 = std::sqrt(-2.0 * std::log(0.05));
    for (const network::TRelativeEllipse &e : r.RelativeEllipses) {
        std::vector<QString> row{Q(net.Points[e.From].Name), Q(net.Points[e.To].Name), Number(e.DistanceM, 3),
                                 Number(e.MajorM, 4),        Number(e.MinorM, 4),      Number(e.AzimuthDeg, 1, "\u00b0")};
        if (settings.TestRelative) {
            // An untested pair still needs its three cells, left blank, to keep the row as long as
            // the columns.
            row.push_back(e.Tested ? Number(e.MajorM * factor95, 4) : QString());
            row.push_back(e.Tested ? Number(e.AllowedM, 4) : QString());
            row.push_back(e.Tested ? (e.Passed ? QCoreApplication::translate("tess::NetworkReport", "passed")
                                               : QCoreApplication::translate("tess::NetworkReport", "failed"))
                                   : QString());
        }
        table.Cells.push_back(std::move(row));
    }
    return table;
}

} // namespace

// Title, blocks, tables and file name are assigned and not appended to, so a second call replaces
// the first report. Texts are translated during the call; after a change of language the report
// has to be filled again.
void SetNetworkReport(TReportLayout &Report, const network::TNetwork &Net, const network::TNetworkResult &Result,
                      const network::TNetworkSettings &Settings,
                      const std::vector<network::TNetworkMember> &Members) {
    Report.FTitle = QCoreApplication::translate("tess::NetworkReport", "NETWORK ADJUSTMENT");
    Report.FBlocks = {MembersBlock(Members), StatisticsBlock(Net, Result, Settings)};
    Report.FTables = {PointsTable(Net, Result), ObservationsTable(Net, Result)};
    // Without pairs the table is left out altogether, so no heading is printed over an empty
    // table.
    if (!Result.RelativeEllipses.empty())
        Report.FTables.push_back(RelativeTable(Net, Result, Settings));
    // The first member's path stands for the whole network; without members the name is emptied,
    // which also clears one left from an earlier report.
    Report.FFileName = Members.empty() ? std::string() : Members.front().Path;
}

} // namespace tess
