/*
 * Turns an adjusted network into three filled worksheets: one row a point, one row an observation,
 * and a list of statistics with the network's members below it. NetworkWorkbook creates the sheets
 * and passes each to its own filler, which writes the captions in row 0 and the data from row 1
 * on. The fillers pair network and result by index, so both must hold points and observations in
 * the same order. Cells keep the numbers they are given; rounding is left to the number formats.
 */
#include "results/NetworkSheets.h"

#include <cmath>
#include <string>

namespace tess {

namespace {

constexpr const char *kMetres = "0.0000";
// The last decimal is 0.00000001 degrees x 3600 = 0.000036 seconds.
constexpr const char *kDegrees = "0.00000000"; // below a thousandth of a second
constexpr const char *kSeconds = "0.00";

// The caption row, bold, and each column's width.
void Captions(sheet::Worksheet &sheet, const std::vector<std::pair<const char *, int>> &columns) {
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const int col = static_cast<int>(c);
        // An empty caption sets only the width: the statistics sheet uses columns 2 and 3 for the
        // member table further down, which writes its own headings.
        if (*columns[c].first != '\0') {
            sheet.setText(0, col, columns[c].first);
            sheet.setFontStyle(0, col, sheet::FontStyle{.bold = true});
        }
        sheet.setColumnWidth(col, columns[c].second);
    }
}

void Number(sheet::Worksheet &sheet, int row, int col, double value, const char *pattern) {
    sheet.setNumber(row, col, value);
    sheet.setNumberFormat(row, col, pattern);
}

void FillPoints(sheet::Worksheet &sheet, const network::TNetwork &net, const network::TNetworkResult &r) {
    Captions(sheet, {{"Point", 100},
                     {"Datum", 60},
                     {"Northing (m)", 110},
                     {"Easting (m)", 110},
                     {"\u03c3N (m)", 70},
                     {"\u03c3E (m)", 70},
                     {"Ellipse a (m)", 90},
                     {"Ellipse b (m)", 90},
                     {"Ellipse azimuth (\u00b0)", 120},
                     {"Confidence a (m)", 110},
                     {"Confidence b (m)", 110}});
    for (std::size_t i = 0; i < net.Points.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        const network::TAdjustedPoint &p = r.Points[i];
        // Decided from both network and result, not from the network alone.
        const bool held = network::HeldPoint(net, r, i);
        sheet.setText(row, 0, net.Points[i].Name);
        sheet.setText(row, 1, held ? "fixed" : "free");
        Number(sheet, row, 2, p.Northing, kMetres);
        Number(sheet, row, 3, p.Easting, kMetres);
        // A held point shows its coordinates only; columns 4 to 10 stay blank, so that no zero is
        // read as a computed precision.
        if (held)
            continue;
        Number(sheet, row, 4, p.SigmaNorthingM, kMetres);
        Number(sheet, row, 5, p.SigmaEastingM, kMetres);
        Number(sheet, row, 6, p.EllipseMajorM, kMetres);
        Number(sheet, row, 7, p.EllipseMinorM, kMetres);
        Number(sheet, row, 8, p.EllipseAzimuthDeg, "0.0");
        Number(sheet, row, 9, p.ConfidenceMajorM, kMetres);
        Number(sheet, row, 10, p.ConfidenceMinorM, kMetres);
    }
}

void FillObservations(sheet::Worksheet &sheet, const network::TNetwork &net, const network::TNetworkResult &r) {
    Captions(sheet, {{"Kind", 110},
                     {"At", 90},
                     {"From", 90},
                     {"To", 90},
                     {"Observed (\u00b0 or m)", 130},
                     {"Adjusted (\u00b0 or m)", 130},
                     {"Residual (\" or m)", 110},
                     {"\u03c3 residual (\" or m)", 120},
                     {"w", 60},
                     {"r", 60},
                     {"MDB (\" or m)", 90},
                     {"External reliability (m)", 150},
                     {"Test", 100}});
    for (std::size_t k = 0; k < net.Observations.size(); ++k) {
        const int row = static_cast<int>(k) + 1;
        const network::TNetworkObservation &o = net.Observations[k];
        const network::TAdjustedObservation &a = r.Observations[k];
        const bool angular = network::IsAngular(o.Kind);
        // An angle takes degrees for its values and seconds for its small quantities, a length
        // takes metres for both. The format only sets the decimals; ShownValue and ShownSmall
        // supply the number in the matching unit.
        const char *value = angular ? kDegrees : kMetres;
        const char *small = angular ? kSeconds : kMetres;
        // Both must be positive for w, the MDB and the external reliability to be written. With a
        // redundancy of 0 those three cells stay blank, while r itself still shows 0.000.
        const bool checked = a.Redundancy > 0.0 && a.MinimalBias > 0.0;
        sheet.setText(row, 0, network::KindName(o.Kind));
        sheet.setText(row, 1, net.Points[o.At].Name);
        // A negative From means the observation has no such point and leaves the cell blank. At
        // and To are used without a test, so they must be valid point indices.
        if (o.From >= 0)
            sheet.setText(row, 2, net.Points[o.From].Name);
        sheet.setText(row, 3, net.Points[o.To].Name);
        Number(sheet, row, 4, network::ShownValue(o.Kind, o.Observed), value);
        Number(sheet, row, 5, network::ShownValue(o.Kind, a.Adjusted), value);
        Number(sheet, row, 6, network::ShownSmall(o.Kind, a.Residual), small);
        Number(sheet, row, 7, network::ShownSmall(o.Kind, a.SigmaResidual), small);
        if (checked)
            Number(sheet, row, 8, a.Standardised, "0.00");
        Number(sheet, row, 9, a.Redundancy, "0.000");
        if (checked) {
            Number(sheet, row, 10, network::ShownSmall(o.Kind, a.MinimalBias), small);
            Number(sheet, row, 11, a.ExternalReliabilityM, kMetres);
        }
        // The first case that holds wins: a held observation with w = 4.1 reads "held", and one
        // flagged as outlier reads "outlier?" rather than the limit. A checked observation within
        // the limit leaves the cell blank. The limit is spelled out in the text, so it must be
        // changed together with kSnoopingLimit.
        if (o.Held)
            sheet.setText(row, 12, "held");
        else if (a.Outlier)
            sheet.setText(row, 12, "outlier?");
        else if (checked && std::abs(a.Standardised) > network::kSnoopingLimit)
            sheet.setText(row, 12, "|w| > 3.29");
        else if (!checked)
            sheet.setText(row, 12, "not checked");
    }
}

void FillStatistics(sheet::Worksheet &sheet, const network::TNetwork &net, const network::TNetworkResult &r,
                    const network::TNetworkSettings &settings, const std::vector<network::TNetworkMember> &members) {
    Captions(sheet, {{"Quantity", 220}, {"Value", 260}, {"", 90}, {"", 110}});
    int row = 1;
    // Both helpers share row by reference and advance it in their last write, so each call fills
    // one line and leaves row at the next free one.
    const auto number = [&](const char *name, double value, const char *pattern) {
        sheet.setText(row, 0, name);
        Number(sheet, row++, 1, value, pattern);
    };
    const auto text = [&](const char *name, const std::string &value) {
        sheet.setText(row, 0, name);
        sheet.setText(row++, 1, value);
    };
    number("Observations", r.ObservationCount, "0");
    number("Unknowns", r.UnknownCount, "0");
    number("Degrees of freedom", r.DegreesOfFreedom, "0");
    number("Iterations", r.Iterations, "0");
    text("Datum", r.FreeDatum ? "free" : "fixed");
    if (r.GlobalTestPossible) {
        number("Variance factor s0\u00b2", r.VarianceFactor, "0.0000");
        // Multiplies the variance factor back to the sum it was divided from, to stand beside the
        // two bounds: 1.25 with 8 degrees of freedom gives 10.00.
        number("vTPv", r.VarianceFactor * r.DegreesOfFreedom, "0.00");
        number("\u03c7\u00b2 accepted from", r.ChiSquareLower, "0.00");
        number("\u03c7\u00b2 accepted to", r.ChiSquareUpper, "0.00");
        text("Global test (\u03c7\u00b2, 95 %)", r.GlobalTestPassed ? "passed" : "failed");
    } else {
        text("Global test (\u03c7\u00b2, 95 %)", "not possible: no redundancy");
    }
    number("Confidence of the ellipses", settings.Confidence, "0.0000");
    number("Confidence factor", r.ConfidenceFactor, "0.0000");
    number("Critical |w|", network::kSnoopingLimit, "0.00");
    // Index 0 is a valid suspect; only a negative one means none.
    if (r.SuspectedOutlier >= 0) {
        const network::TNetworkObservation &o = net.Observations[static_cast<std::size_t>(r.SuspectedOutlier)];
        text("Suspected outlier", std::string(network::KindName(o.Kind)) + " " + network::ObservationPoints(net, o));
        number("Its w", r.Observations[static_cast<std::size_t>(r.SuspectedOutlier)].Standardised, "0.00");
    } else {
        text("Suspected outlier", "none");
    }
    if (settings.TestRelative) {
        int failed = 0;
        // Counts only pairs that were tested and did not pass; an untested pair adds nothing.
        for (const network::TRelativeEllipse &e : r.RelativeEllipses)
            failed += e.Tested && !e.Passed ? 1 : 0;
        number("Relative precision (mm)", settings.RelativeMm, "0.0");
        number("Relative precision (ppm)", settings.RelativePpm, "0.0");
        number("Pairs failing the relative precision", failed, "0");
    }
    // Leaves one blank row. With the global test possible, no suspect and no relative test, the
    // statistics end in row 14, the headings go to row 16 and the members start in row 17.
    ++row;
    sheet.setText(row, 0, "Member");
    sheet.setText(row, 1, "Kind");
    sheet.setText(row, 2, "Points");
    sheet.setText(row, 3, "Observations");
    for (int c = 0; c < 4; ++c)
        sheet.setFontStyle(row, c, sheet::FontStyle{.bold = true});
    ++row;
    for (const network::TNetworkMember &m : members) {
        sheet.setText(row, 0, m.Path);
        sheet.setText(row, 1, m.Kind);
        Number(sheet, row, 2, m.Points, "0");
        Number(sheet, row++, 3, m.Observations, "0");
    }
}

} // namespace

// Settings must be those the result was computed with, since their confidence and relative limits
// are printed beside its figures.
TNetworkWorkbook NetworkWorkbook(const network::TNetwork &Net, const network::TNetworkResult &Result,
                                 const network::TNetworkSettings &Settings,
                                 const std::vector<network::TNetworkMember> &Members) {
    TNetworkWorkbook book;
    FillPoints(book.Points, Net, Result);
    FillObservations(book.Observations, Net, Result);
    FillStatistics(book.Statistics, Net, Result, Settings, Members);
    return book;
}

} // namespace tess
