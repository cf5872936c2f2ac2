#include "core/ResultColumns.h"

#include "core/Translation.h"

namespace tess {

namespace {

bool OnUTMGrid(const TComputationResult &result) {
    return result.Settings.UTMProjection.UseUTM != 0;
}

bool ByLeastSquares(const TComputationResult &result) {
    return result.Adjustment.IsLeastSquares();
}

// The heights' columns appear only for a traverse that has heights, so every
// output of one without them stays as it was.
bool WithHeights(const TComputationResult &result) {
    return result.Heights.HasHeights;
}

bool HeightsByLeastSquares(const TComputationResult &result) {
    return WithHeights(result) && ByLeastSquares(result);
}

std::vector<TResultColumn> MakeColumns() {
    std::vector<TResultColumn> c;
    auto add = [&c](TResultColumn column) { c.push_back(column); };
    TResultColumn k;

    k = {};
    k.Kind = TColumnKind::StationNumber;
    k.Caption = TESS_TRANSLATE_NOOP("tess::ResultColumns", "No.");
    k.SheetWidthPx = 40;
    k.ReportWidth = 18;
    k.ReportCentred = true;
    add(k);

    k = {};
    k.Field = rfName;
    k.Kind = TColumnKind::Name;
    k.Caption = TESS_TRANSLATE_NOOP("tess::ResultColumns", "Station");
    k.SheetWidthPx = 85;
    k.ReportCentred = true;
    k.TextCaption = "Station";
    k.TextWidth = 10;
    add(k);

    auto angle = [&add](int field, const char *caption, const char *text) {
        TResultColumn a;
        a.Field = field;
        a.Kind = TColumnKind::Angle;
        a.Caption = caption;
        a.SheetWidthPx = 85;
        a.TextCaption = text;
        a.TextWidth = 15;
        return a;
    };
    add(angle(rfHozAngle, TESS_TRANSLATE_NOOP("tess::ResultColumns", "Observed\nAngle"), "Angle"));

    k = {};
    k.Field = rfCorrAngleSec;
    k.Caption = TESS_TRANSLATE_NOOP("tess::ResultColumns", "Corr.\n(sec.)");
    k.ReportCaption = TESS_TRANSLATE_NOOP("tess::ResultColumns", "Corr.\n(sec)");
    k.NumberFormat = "0.00";
    k.SheetWidthPx = 45;
    k.ReportWidth = 20;
    k.ReportCentred = true;
    k.TextCaption = "Corr.(\")";
    k.TextWidth = 9;
    k.TextDecimals = 2;
    add(k);

    add(angle(rfAdjHozAngle, TESS_TRANSLATE_NOOP("tess::ResultColumns", "Adjusted\nAngle"), "Adj. angle"));
    add(angle(rfAzimuth, TESS_TRANSLATE_NOOP("tess::ResultColumns", "Adjusted\nAzimuth"), "Azimuth"));

    auto metres = [](int field, const char *caption, int sheetWidth, int reportWidth, const char *text,
                     int textWidth, int textDecimals) {
        TResultColumn m;
        m.Field = field;
        m.Caption = caption;
        m.NumberFormat = "0.000";
        m.SheetWidthPx = sheetWidth;
        m.ReportWidth = reportWidth;
        m.TextCaption = text;
        m.TextWidth = textWidth;
        m.TextDecimals = textDecimals;
        return m;
    };
    add(metres(rfHozDist, TESS_TRANSLATE_NOOP("tess::ResultColumns", "Observed\nDistance"), 80, 30,
               "Distance", 11, 3));
    k = metres(rfGridDist, TESS_TRANSLATE_NOOP("tess::ResultColumns", "Grid\nDistance"), 80, 30, "Grid dist.",
               12, 4);
    k.AppliesTo = OnUTMGrid;
    k.KeptEmptyInForms = true;
    add(k);
    add(metres(rfLatitude, TESS_TRANSLATE_NOOP("tess::ResultColumns", "Lat."), 70, 23, "Latitude", 12, 4));
    add(metres(rfDeparture, TESS_TRANSLATE_NOOP("tess::ResultColumns", "Dep."), 70, 23, "Departure", 12, 4));
    k = metres(rfCorrLatitude, TESS_TRANSLATE_NOOP("tess::ResultColumns", "Lat."), 65, 25, "Corr. lat.", 10,
               4);
    k.Group = TESS_TRANSLATE_NOOP("tess::ResultColumns", "Correction");
    add(k);
    k = metres(rfCorrDeparture, TESS_TRANSLATE_NOOP("tess::ResultColumns", "Dep."), 65, 25, "Corr. dep.", 10,
               4);
    k.Group = TESS_TRANSLATE_NOOP("tess::ResultColumns", "Correction");
    add(k);
    for (const auto &[field, caption] :
         {std::pair{rfNorthing, TESS_TRANSLATE_NOOP("tess::ResultColumns", "Northing")},
          std::pair{rfEasting, TESS_TRANSLATE_NOOP("tess::ResultColumns", "Easting")}}) {
        k = metres(field, caption, 100, 33, caption, 15, 4);
        k.NumberFormat = "#,##0.000";
        k.Group = TESS_TRANSLATE_NOOP("tess::ResultColumns", "Adjusted Coordinates");
        add(k);
    }

    // The heights: the legs' height differences as observed and as
    // corrected, then the stations' elevations.
    k = metres(rfHeightDifference, TESS_TRANSLATE_NOOP("tess::ResultColumns", "Observed"), 70, 25, "dH obs.",
               10, 3);
    k.Group = TESS_TRANSLATE_NOOP("tess::ResultColumns", "Height Difference");
    k.AppliesTo = WithHeights;
    add(k);
    k = metres(rfCorrHeightDifference, TESS_TRANSLATE_NOOP("tess::ResultColumns", "Corrected"), 70, 25,
               "dH corr.", 10, 4);
    k.Group = TESS_TRANSLATE_NOOP("tess::ResultColumns", "Height Difference");
    k.AppliesTo = WithHeights;
    add(k);
    k = metres(rfElevation, TESS_TRANSLATE_NOOP("tess::ResultColumns", "Elevation"), 85, 30, "Elevation", 12,
               4);
    k.NumberFormat = "#,##0.000";
    k.AppliesTo = WithHeights;
    add(k);

    // Least squares: the precision of each station and the residuals.
    struct Figure {
        int field;
        const char *caption, *group, *text, *format;
        int textDecimals;
        bool (*appliesTo)(const TComputationResult &);
    };
    const Figure figures[] = {
        {rfSigmaNorthing, TESS_TRANSLATE_NOOP("tess::ResultColumns", "N"),
         TESS_TRANSLATE_NOOP("tess::ResultColumns", "Std. Dev. (m)"), "sN", "0.0000", 4, ByLeastSquares},
        {rfSigmaEasting, TESS_TRANSLATE_NOOP("tess::ResultColumns", "E"),
         TESS_TRANSLATE_NOOP("tess::ResultColumns", "Std. Dev. (m)"), "sE", "0.0000", 4, ByLeastSquares},
        {rfSigmaElevation, TESS_TRANSLATE_NOOP("tess::ResultColumns", "H"),
         TESS_TRANSLATE_NOOP("tess::ResultColumns", "Std. Dev. (m)"), "sH", "0.0000", 4,
         HeightsByLeastSquares},
        {rfEllipseMajor, TESS_TRANSLATE_NOOP("tess::ResultColumns", "a"),
         TESS_TRANSLATE_NOOP("tess::ResultColumns", "Error Ellipse"), "Ell. a", "0.0000", 4, ByLeastSquares},
        {rfEllipseMinor, TESS_TRANSLATE_NOOP("tess::ResultColumns", "b"),
         TESS_TRANSLATE_NOOP("tess::ResultColumns", "Error Ellipse"), "Ell. b", "0.0000", 4, ByLeastSquares},
        {rfEllipseAzimuth, TESS_TRANSLATE_NOOP("tess::ResultColumns", "Az.(deg)"),
         TESS_TRANSLATE_NOOP("tess::ResultColumns", "Error Ellipse"), "Ell. az.", "0.0", 1, ByLeastSquares},
        {rfAngleResidual, TESS_TRANSLATE_NOOP("tess::ResultColumns", "Angle(s)"),
         TESS_TRANSLATE_NOOP("tess::ResultColumns", "Residual"), "v angle(\")", "0.00", 2, ByLeastSquares},
        {rfDistanceResidual, TESS_TRANSLATE_NOOP("tess::ResultColumns", "Dist.(m)"),
         TESS_TRANSLATE_NOOP("tess::ResultColumns", "Residual"), "v dist.", "0.0000", 4, ByLeastSquares},
        {rfHeightResidual, TESS_TRANSLATE_NOOP("tess::ResultColumns", "Height(m)"),
         TESS_TRANSLATE_NOOP("tess::ResultColumns", "Residual"), "v height", "0.0000", 4,
         HeightsByLeastSquares},
    };
    for (const Figure &f : figures) {
        k = {};
        k.Field = f.field;
        k.Caption = f.caption;
        k.Group = f.group;
        k.NumberFormat = f.format;
        k.SheetWidthPx = 65;
        k.ReportWidth = 22;
        k.TextCaption = f.text;
        k.TextWidth = 10;
        k.TextDecimals = f.textDecimals;
        k.AppliesTo = f.appliesTo;
        add(k);
    }
    return c;
}

} // namespace

const std::vector<TResultColumn> &ResultColumns() {
    static const std::vector<TResultColumn> columns = MakeColumns();
    return columns;
}

namespace {

// The column as result shows it: under least squares the angle correction
// column holds each angle's residual, and its captions say so.
TResultColumn ShownColumn(const TResultColumn &column, const TComputationResult &result) {
    TResultColumn shown = column;
    if (column.Field == rfCorrAngleSec && column.Kind == TColumnKind::Number && ByLeastSquares(result)) {
        shown.Caption = TESS_TRANSLATE_NOOP("tess::ResultColumns", "Resid.\n(sec.)");
        shown.ReportCaption = TESS_TRANSLATE_NOOP("tess::ResultColumns", "Resid.\n(sec)");
        shown.TextCaption = "Resid.(\")";
    }
    return shown;
}

} // namespace

std::vector<TResultColumn> FormColumns(const TComputationResult &result) {
    std::vector<TResultColumn> shown;
    for (const TResultColumn &column : ResultColumns())
        if (column.KeptEmptyInForms || column.Applies(result))
            shown.push_back(ShownColumn(column, result));
    return shown;
}

std::vector<TResultColumn> PlainFormColumns() {
    return FormColumns(TComputationResult{});
}

std::vector<TResultColumn> TextTableColumns(const TComputationResult &result) {
    std::vector<TResultColumn> shown;
    for (const TResultColumn &column : ResultColumns())
        if (column.TextCaption != nullptr && column.Applies(result))
            shown.push_back(ShownColumn(column, result));
    return shown;
}

bool ColumnValue(const TResultColumn &column, const TResultRow &row, int rowIndex, double &value) {
    switch (column.Kind) {
    case TColumnKind::StationNumber:
        value = rowIndex / 2 + 1;
        return row.IsStation;
    case TColumnKind::Name:
        return false;
    case TColumnKind::Angle:
    case TColumnKind::Number:
        if (!row.Has(column.Field))
            return false;
        value = row.Value(column.Field);
        return true;
    }
    return false;
}

} // namespace tess
