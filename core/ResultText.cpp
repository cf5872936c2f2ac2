#include "core/ResultText.h"

#include "core/AngleText.h"
#include "core/Translation.h"

#include <cstddef>
#include <utility>

namespace tess {

static_assert(ResultLineFields[0].Field == rfName, "a result line starts with the station name");

const char *ResultFieldName(TResultField field) {
    switch (field) {
    case rfName:
        return "Name";
    case rfHozAngle:
        return "HozAngle";
    case rfCorrAngleSec:
        return "CorrAngleSec";
    case rfAdjHozAngle:
        return "AdjHozAngle";
    case rfAzimuth:
        return "AdjAzimuth";
    case rfHozDist:
        return "HozDist";
    case rfGridDist:
        return "GridDist";
    case rfLatitude:
        return "Latitude";
    case rfDeparture:
        return "Departure";
    case rfCorrLatitude:
        return "CorrLatitude";
    case rfCorrDeparture:
        return "CorrDeparture";
    case rfNorthing:
        return "Northing";
    case rfEasting:
        return "Easting";
    case rfSigmaNorthing:
        return "SigmaNorthing";
    case rfSigmaEasting:
        return "SigmaEasting";
    case rfEllipseMajor:
        return "EllipseMajor";
    case rfEllipseMinor:
        return "EllipseMinor";
    case rfEllipseAzimuth:
        return "EllipseAzimuth";
    case rfAngleResidual:
        return "AngleResidual";
    case rfDistanceResidual:
        return "DistanceResidual";
    case rfHeightDifference:
        return "HeightDifference";
    case rfCorrHeightDifference:
        return "CorrHeightDifference";
    case rfElevation:
        return "Elevation";
    case rfHeightResidual:
        return "HeightResidual";
    case rfSigmaElevation:
        return "SigmaElevation";
    }
    return "";
}

std::vector<TResultRow> BuildResultRows(const TCalcList &list, const TResultRowRules &rules) {
    std::vector<TResultRow> rows;
    rows.reserve(static_cast<std::size_t>(list.Count()));
    for (int i = 0; i < list.Count(); ++i) {
        TResultRow row;
        auto set = [&row](TResultField field, bool applies, double value) {
            row.Values[field] = value;
            if (applies)
                row.Applies |= 1u << field;
        };
        if (const TCalcStation *s = list.StationAt(i)) {
            row.IsStation = true;
            row.Name = s->Name;
            set(rfHozAngle, s->HasHozAngle, s->HozAngle);
            // An open traverse shows corrections only when a second control
            // azimuth checked its angles.
            set(rfCorrAngleSec, s->HasHozAngle && (!rules.IsOpenTraverse || rules.AnglesChecked),
                s->CorrAngle * 3600.0);
            set(rfAdjHozAngle, s->HasHozAngle, s->AdjHozAngle);
            set(rfNorthing, s->HasCoor, s->Northing);
            set(rfEasting, s->HasCoor, s->Easting);
        } else if (const TCalcLink *l = list.LinkAt(i)) {
            const bool corrections = l->ShowLatDep && !rules.IsOpenTraverse;
            set(rfAzimuth, true, l->AdjAzimuth);
            set(rfHozDist, l->ShowHozDist && l->HozDist != 0.0, l->HozDist);
            set(rfGridDist, l->ShowHozDist && rules.UseUTM && l->IsTraverseLeg, l->GridDist);
            set(rfLatitude, l->ShowLatDep, l->Latitude);
            set(rfDeparture, l->ShowLatDep, l->Departure);
            set(rfCorrLatitude, corrections, l->CorrLatitude);
            set(rfCorrDeparture, corrections, l->CorrDeparture);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string ResultLineText(const TResultRow &row) {
    // The fields are written into one buffer and go into the line together:
    // no string append per number. A value only the general text form
    // writes goes in on its own, into the text before the buffer's.
    std::string fields;
    char buffer[ResultFieldCount * (FixedTextRoom + 1) + 2];
    char *p = buffer;
    // Each position is written out at compile time, its field and decimals
    // constants, as if the loop were over the fields themselves.
    auto write = [&]<std::size_t position>() {
        constexpr TResultLineField field = ResultLineFields[position];
        *p++ = '\t';
        if (!row.Has(field.Field))
            return;
        if (char *end = WriteFixed(p, row.Value(field.Field), field.Decimals)) {
            p = end;
        } else {
            fields.append(buffer, static_cast<std::size_t>(p - buffer));
            p = buffer;
            AppendFixed(fields, row.Value(field.Field), field.Decimals);
        }
    };
    [&]<std::size_t... positions>(std::index_sequence<positions...>) {
        (write.template operator()<positions + 1>(), ...);
    }(std::make_index_sequence<ResultLineFields.size() - 1>());
    // The last value cell of the line: its tab is doubled when it is empty.
    const int last = row.IsStation ? rfEasting : rfCorrDeparture;
    *p++ = '\t';
    if (!row.Has(last))
        *p++ = '\t';
    // The line is made once at its length: a name as long as a page is not
    // copied twice nor kept in twice the room it needs.
    const std::size_t tail = static_cast<std::size_t>(p - buffer);
    std::string line;
    line.reserve((row.IsStation ? row.Name.size() : 0) + fields.size() + tail);
    if (row.IsStation)
        line.append(row.Name);
    line.append(fields).append(buffer, tail);
    return line;
}

std::vector<std::string> SplitResultLine(const std::string &line) {
    std::vector<std::string> fields;
    fields.reserve(ResultFieldCount);
    std::size_t start = 0;
    while (static_cast<int>(fields.size()) < ResultFieldCount) {
        const std::size_t tab = line.find('\t', start);
        if (tab == std::string::npos) {
            fields.push_back(start <= line.size() ? line.substr(start) : std::string());
            start = line.size() + 1;
        } else {
            fields.push_back(line.substr(start, tab - start));
            start = tab + 1;
        }
    }
    return fields;
}

std::string LogAngleText(double degrees) {
    std::string text = FormatFixed(degrees, 6) + "\u00B0";
    const std::string dms = DegreeToDMSUtf8(TSeparatorType::stDegree, degrees);
    if (!dms.empty())
        text += " (" + dms + ")";
    return text;
}

std::string RatioText(double n) {
    const std::string digits = FormatFixed(n, 0);
    std::string grouped;
    const std::size_t first = digits.find_first_of("0123456789");
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > first && (digits.size() - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    return "1 : " + grouped;
}

std::string ClosingRatioText(const TSummaryResult &summary) {
    if (!summary.HasClosure)
        return "1 : -";
    if (summary.ClosingRatio == 0.0)
        return TranslateText("tess::ResultText", "exact");
    return RatioText(summary.ClosingRatio);
}

TSummaryTexts BuildSummaryTexts(const TSummaryResult &summary, bool leastSquares) {
    TSummaryTexts texts;
    texts.MeanLatitude = (summary.IsUTM && summary.UseMeanElevation)
                             ? LatitudeToDMSUtf8(TSeparatorType::stDegree, summary.MeanLatitude)
                             : " -    ";
    texts.MeanElevation =
        summary.UseMeanElevation ? FormatFixed(summary.MeanElevation, 3) + " m." : " -    m.";
    for (std::size_t i = 0; i < summary.ErrorAngles.size(); ++i)
        texts.ErrorAngleLines.push_back(
            TranslateText("tess::ResultText", "Error angle section  ") + std::to_string(i + 1) + " = " +
            FormatFixed(summary.ErrorAngles[i] * 3600.0, 2) + TranslateText("tess::ResultText", "  second."));
    // Least squares gives each angle its own residual; the equal share of
    // the misclosure was only its starting point.
    for (std::size_t i = 0; i < summary.CorrAngles.size(); ++i)
        texts.CorrAngleLines.push_back(
            TranslateText("tess::ResultText", "Correction angle section  ") + std::to_string(i + 1) + " = " +
            (leastSquares ? TranslateText("tess::ResultText", LeastSquaresCorrectionText)
                          : FormatFixed(summary.CorrAngles[i] * 3600.0, 2) +
                                TranslateText("tess::ResultText", "  second.")));
    texts.SumObsDist = FormatFixed(summary.SumObsDist, 3) + " m.";
    // Off the UTM grid no distance is reduced to it.
    texts.SumGridDist = summary.IsUTM ? FormatFixed(summary.SumGridDist, 3) + " m." : " -    m.";
    if (!summary.HasClosure) {
        // Nothing was closed: zeros would read as a perfect closure.
        texts.ErrorNorthing = texts.ErrorEasting = texts.Misclosure = " -    m.";
        texts.ClosingRatio = " " + ClosingRatioText(summary);
        return texts;
    }
    texts.ErrorNorthing = FormatFixed(summary.ErrorNorthing, 3) + " m.";
    texts.ErrorEasting = FormatFixed(summary.ErrorEasting, 3) + " m.";
    texts.Misclosure = FormatFixed(summary.Misclosure, 3) + " m.";
    texts.ClosingRatio = " " + ClosingRatioText(summary);
    return texts;
}

} // namespace tess
