#include "core/ClosureTexts.h"

#include "core/AngleText.h"
#include "core/Translation.h"

#include <charconv>
#include <cmath>

namespace tess {

namespace {

const char *Verdict(bool passed) {
    return passed ? TranslateText("tess::ClosureTexts", "passed")
                  : TranslateText("tess::ClosureTexts", "failed");
}

// Shortest text of a standard's figure: 1.7, 12, 4.5.
std::string Figure(double value) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : FormatFixed(value, 3);
}

} // namespace

std::string AreaText(const TLoopArea &area) {
    return FormatFixed(area.SquareMetres, 3) + " m\u00B2 = " + FormatFixed(area.Hectares, 4) +
           " ha = " + ThaiAreaText(area.SquareMetres) +
           TranslateText("tess::ClosureTexts", " rai-ngan-sq.wa") +
           (area.IsGridArea ? TranslateText("tess::ClosureTexts", " (grid area)") : std::string());
}

std::string StandardText(const TClosureStandard &standard) {
    return standard.Name + TranslateText("tess::ClosureTexts", ": angles ") + Figure(standard.AngleK) +
           TranslateText("tess::ClosureTexts", "\" x \u221AN, closing ratio ") +
           RatioText(standard.RequiredRatio);
}

std::string BlunderText(const TBlunder &blunder) {
    if (blunder.Kind == TBlunderKind::Angle)
        return TranslateText("tess::ClosureTexts", "Suspected angle blunder at station ") + blunder.Station +
               TranslateText("tess::ClosureTexts", ": about ") +
               Utf16ToUtf8(DegreeToDMSText(TSeparatorType::stDegree, blunder.Size / 3600.0));
    return TranslateText("tess::ClosureTexts", "Suspected distance blunder on leg ") + blunder.From + " - " +
           blunder.To + TranslateText("tess::ClosureTexts", ": about ") + FormatFixed(blunder.Size, 3) + " m";
}

std::vector<TCheckText> ClosureCheckTexts(const TComputationResult &result) {
    std::vector<TCheckText> texts;
    if (!result.Success)
        return texts;
    if (result.Area)
        texts.push_back(
            {TranslateText("tess::ClosureTexts", "Area : "), AreaText(*result.Area), std::nullopt});
    const TStandardCheck &check = result.StandardCheck;
    texts.push_back({TranslateText("tess::ClosureTexts", "Closure standard : "), StandardText(check.Standard),
                     std::nullopt});
    for (std::size_t k = 0; k < check.Sections.size(); ++k) {
        const TSectionCheck &s = check.Sections[k];
        texts.push_back(
            {TranslateText("tess::ClosureTexts", "Angle section  ") + std::to_string(k + 1) + " : ",
             TranslateText("tess::ClosureTexts", "error ") + FormatFixed(s.ErrorSeconds, 2) +
                 TranslateText("tess::ClosureTexts", " sec., allowance ") +
                 FormatFixed(s.AllowanceSeconds, 2) + TranslateText("tess::ClosureTexts", " sec. : ") +
                 Verdict(s.Passed),
             s.Passed});
    }
    if (check.Sections.empty())
        texts.push_back({TranslateText("tess::ClosureTexts", "Angle closure : "),
                         TranslateText("tess::ClosureTexts", "not checked (fewer than two control azimuths)"),
                         std::nullopt});
    const std::string required =
        TranslateText("tess::ClosureTexts", "required ") + RatioText(check.Standard.RequiredRatio);
    if (check.RatioPassed) {
        const TSummaryResult &summary = result.SummaryResult;
        const std::string ratio = summary.ClosingRatio == 0.0
                                      ? std::string(TranslateText("tess::ClosureTexts", "exact"))
                                      : RatioText(summary.ClosingRatio);
        texts.push_back({TranslateText("tess::ClosureTexts", "Closing ratio : "),
                         ratio + ", " + required + " : " + Verdict(*check.RatioPassed), check.RatioPassed});
    } else {
        texts.push_back({TranslateText("tess::ClosureTexts", "Closing ratio : "),
                         TranslateText("tess::ClosureTexts", "not checked (no closing coordinates)"),
                         std::nullopt});
    }
    if (result.Blunder)
        texts.push_back(
            {TranslateText("tess::ClosureTexts", "Hint : "), BlunderText(*result.Blunder), std::nullopt});
    return texts;
}

std::string GlobalTestNote(const TAdjustmentResult &a) {
    if (!a.IsLeastSquares() || !a.GlobalTestPossible)
        return {};
    const std::string factor =
        TranslateText("tess::ClosureTexts", "Variance factor ") + FormatFixed(a.VarianceFactor, 3) + ": ";
    if (a.GlobalTestPassed)
        return factor +
               TranslateText(
                   "tess::ClosureTexts",
                   "the observations agree with the standard deviations assumed; the global test passes.");
    // vTPv = s0² · (n − u) against the 95 % interval of chi-square.
    if (a.VarianceFactor * a.DegreesOfFreedom < a.ChiSquareLower)
        return factor +
               TranslateText(
                   "tess::ClosureTexts",
                   "the observations agree better than the standard deviations assume; the global test fails "
                   "on the low side. Smaller a-priori standard deviations (Adjustment method) would fit "
                   "the instrument and the work.");
    return factor +
           TranslateText(
               "tess::ClosureTexts",
               "the observations agree worse than the standard deviations assume, or one of them holds a "
               "blunder; the global test fails on the high side. Look at the largest standardised residual "
               "in the computation log, check that observation, or give larger a-priori standard "
               "deviations.");
}

std::vector<TCheckText> AdjustmentTexts(const TComputationResult &result) {
    if (!result.Success)
        return {};
    const TAdjustmentResult &a = result.Adjustment;
    std::vector<TCheckText> texts = {
        {TranslateText("tess::ClosureTexts", "Adjustment : "), AdjustmentMethodName(a.Method), std::nullopt}};
    if (!a.IsLeastSquares())
        return texts;
    // Without redundancy nothing estimates the variance factor: the engine's
    // 1 is the a-priori value, not a result.
    texts.push_back({TranslateText("tess::ClosureTexts", "Variance factor : "),
                     (a.GlobalTestPossible ? FormatFixed(a.VarianceFactor, 3) : std::string("-")) + " (" +
                         std::to_string(a.DegreesOfFreedom) +
                         TranslateText("tess::ClosureTexts", " degrees of freedom)"),
                     std::nullopt});
    if (a.GlobalTestPossible)
        texts.push_back({TranslateText("tess::ClosureTexts", "Global test (95 %) : "),
                         a.GlobalTestPassed ? TranslateText("tess::ClosureTexts", "passed")
                                            : TranslateText("tess::ClosureTexts", "failed"),
                         a.GlobalTestPassed, GlobalTestNote(a)});
    else
        texts.push_back({TranslateText("tess::ClosureTexts", "Global test (95 %) : "),
                         TranslateText("tess::ClosureTexts", "cannot be made without redundancy"),
                         std::nullopt});
    return texts;
}

std::string VerticalStandardText(const THeightSettings &settings) {
    return Figure(settings.StandardK) + TranslateText("tess::ClosureTexts", " mm x \u221AL (L in km)");
}

std::string HeightGlobalTestNote(const THeightAdjustment &a) {
    if (!a.Made || !a.GlobalTestPossible)
        return {};
    const std::string factor = TranslateText("tess::ClosureTexts", "Height variance factor ") +
                               FormatFixed(a.VarianceFactor, 3) + ": ";
    if (a.GlobalTestPassed)
        return factor + TranslateText("tess::ClosureTexts",
                                      "the height differences agree with the standard deviation assumed; the "
                                      "global test passes.");
    if (a.VarianceFactor * a.DegreesOfFreedom < a.ChiSquareLower)
        return factor +
               TranslateText("tess::ClosureTexts",
                             "the height differences agree better than their standard deviation "
                             "assumes; the global test fails on the low side. A smaller a-priori "
                             "standard deviation of a height difference (Adjustment method) would fit "
                             "the work.");
    return factor +
           TranslateText("tess::ClosureTexts",
                         "the height differences agree worse than their standard deviation assumes, or "
                         "one of them holds a blunder; the global test fails on the high side. Look at "
                         "the largest height residual, check that leg's height difference, or give a "
                         "larger a-priori standard deviation.");
}

std::vector<TCheckText> HeightCheckTexts(const TComputationResult &result) {
    std::vector<TCheckText> texts;
    const THeightResult &h = result.Heights;
    if (!result.Success || !h.HasHeights || !result.CalcList)
        return texts;
    const TCalcList &list = *result.CalcList;
    auto name = [&list](int index) {
        const TCalcStation *s = list.StationAt(index);
        return s != nullptr ? s->Name : std::string();
    };
    if (!h.Sections.empty())
        texts.push_back({TranslateText("tess::ClosureTexts", "Vertical standard : "),
                         VerticalStandardText(result.Settings.Heights), std::nullopt});
    for (std::size_t k = 0; k < h.Sections.size(); ++k) {
        const TVerticalSection &s = h.Sections[k];
        texts.push_back(
            {TranslateText("tess::ClosureTexts", "Vertical section  ") + std::to_string(k + 1) + " : ",
             name(s.FirstIndex) + " - " + name(s.LastIndex) +
                 TranslateText("tess::ClosureTexts", ", misclosure ") + FormatFixed(s.MisclosureM, 3) +
                 TranslateText("tess::ClosureTexts", " m, allowance ") + FormatFixed(s.AllowanceM, 3) +
                 " m : " + Verdict(s.Passed),
             s.Passed});
    }
    if (h.Sections.empty()) {
        bool anyFixed = false;
        for (const THeightItem &item : h.Items)
            anyFixed = anyFixed || item.IsFixed;
        texts.push_back({TranslateText("tess::ClosureTexts", "Vertical closure : "),
                         anyFixed ? TranslateText("tess::ClosureTexts", "not checked (one fixed elevation)")
                                  : TranslateText("tess::ClosureTexts",
                                                  "not checked (no fixed elevation: no elevations)"),
                         std::nullopt});
    }
    const THeightAdjustment &a = h.Adjustment;
    if (!a.Made)
        return texts;
    texts.push_back({TranslateText("tess::ClosureTexts", "Height variance factor : "),
                     (a.GlobalTestPossible ? FormatFixed(a.VarianceFactor, 3) : std::string("-")) + " (" +
                         std::to_string(a.DegreesOfFreedom) +
                         TranslateText("tess::ClosureTexts", " degrees of freedom)"),
                     std::nullopt});
    if (a.GlobalTestPossible)
        texts.push_back({TranslateText("tess::ClosureTexts", "Height global test (95 %) : "),
                         Verdict(a.GlobalTestPassed), a.GlobalTestPassed, HeightGlobalTestNote(a)});
    else
        texts.push_back({TranslateText("tess::ClosureTexts", "Height global test (95 %) : "),
                         TranslateText("tess::ClosureTexts", "cannot be made without redundancy"),
                         std::nullopt});
    return texts;
}

std::vector<TCheckText> ResultCheckTexts(const TComputationResult &result) {
    std::vector<TCheckText> texts = AdjustmentTexts(result);
    for (TCheckText &text : ClosureCheckTexts(result))
        texts.push_back(std::move(text));
    for (TCheckText &text : HeightCheckTexts(result))
        texts.push_back(std::move(text));
    return texts;
}

} // namespace tess
