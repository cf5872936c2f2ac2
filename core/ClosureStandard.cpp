#include "core/ClosureStandard.h"

#include "core/AngleText.h"

#include <charconv>
#include <cmath>

namespace tess {

namespace {

// Shortest text that reads back as the same double.
std::string NumberText(double value) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : FormatFixed(value, 6);
}

std::optional<double> Number(const std::string &text) {
    if (Trim(text).empty())
        return std::nullopt;
    try {
        return StrToFloatEx(text);
    } catch (const TConversionError &) {
    }
    return std::nullopt;
}

} // namespace

std::string ClosureStandardFault(double angleK, double requiredRatio) {
    // Written so that NaN fails both tests.
    if (!(angleK >= kMinStandardAngleK && angleK <= kMaxStandardAngleK))
        return "K " + NumberText(angleK) + "\" is outside " + NumberText(kMinStandardAngleK) + "\" to " +
               NumberText(kMaxStandardAngleK) + "\"";
    if (!(requiredRatio >= kMinRequiredRatio && requiredRatio <= kMaxRequiredRatio))
        return "the ratio 1 : " + NumberText(requiredRatio) +
               " is outside 1 : " + FormatFixed(kMinRequiredRatio, 0) +
               " to 1 : " + FormatFixed(kMaxRequiredRatio, 0);
    return {};
}

std::optional<TClosureStandard> ParseClosureStandard(const std::string &text, std::string *why) {
    auto refuse = [why](const std::string &reason) -> std::optional<TClosureStandard> {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    const std::string wanted = AsciiLower(Trim(text));
    for (const TNamedClosureStandard &named : kClosureStandards) {
        if (wanted == AsciiLower(named.Name))
            return TClosureStandard{named.Name, named.AngleK, named.RequiredRatio};
    }
    const std::size_t comma = wanted.find(',');
    const std::string form = "it is first, second-I, second-II, third-I, third-II or K,RATIO";
    if (comma == std::string::npos || wanted.find(',', comma + 1) != std::string::npos)
        return refuse(form);
    const std::optional<double> k = Number(wanted.substr(0, comma));
    const std::optional<double> ratio = Number(wanted.substr(comma + 1));
    if (!k || !ratio)
        return refuse(form + " with two numbers");
    if (const std::string fault = ClosureStandardFault(*k, *ratio); !fault.empty())
        return refuse(fault);
    return TClosureStandard{kCustomStandardName, *k, *ratio};
}

std::string ClosureStandardSetting(const TClosureStandard &standard) {
    if (standard.Name != kCustomStandardName)
        return standard.Name;
    return NumberText(standard.AngleK) + "," + NumberText(standard.RequiredRatio);
}

TStandardCheck CheckClosureStandard(const TClosureStandard &standard, const TSummaryResult &summary,
                                    const std::vector<int> &anglesPerSection) {
    TStandardCheck check;
    check.Standard = standard;
    if (anglesPerSection.size() == summary.ErrorAngles.size()) {
        for (std::size_t k = 0; k < anglesPerSection.size(); ++k) {
            TSectionCheck section;
            section.AngleCount = anglesPerSection[k];
            section.ErrorSeconds = summary.ErrorAngles[k] * 3600.0;
            section.AllowanceSeconds = standard.AngleK * std::sqrt(static_cast<double>(section.AngleCount));
            section.Passed = std::fabs(section.ErrorSeconds) <= section.AllowanceSeconds;
            check.Sections.push_back(section);
        }
    }
    if (!check.Sections.empty()) {
        bool passed = true;
        for (const TSectionCheck &section : check.Sections)
            passed = passed && section.Passed;
        check.AnglePassed = passed;
    }
    if (summary.HasClosure) {
        // A ratio of 0 stands for an exact closure.
        check.RatioPassed = summary.Misclosure == 0.0 || summary.ClosingRatio == 0.0 ||
                            summary.ClosingRatio >= standard.RequiredRatio;
    }
    return check;
}

} // namespace tess
