/*
 * Checks the --language value and puts the chosen translation in force through a weakly linked
 * function, so this code also links into a program without Qt's translator.
 */
#include "app/OutputLanguage.h"

#include <algorithm>

namespace tess::cli {

// In the window's program only (app/OutputLanguageQt.cpp).
[[gnu::weak]] std::shared_ptr<void> OutputLanguageInForce(const std::string &key);

std::string OutputLanguageKey(const TComputeOptions &options) {
    const auto given = options.values.find("--language");
    if (given == options.values.end())
        return "standard";
    if (given->second == "standard" || given->second == "en" || given->second == "th")
        return given->second;
    throw TUsageFailure{"--language is one of standard, en and th, not " + QuoteForMessage(given->second)};
}

bool AsksForLanguage(const std::vector<std::string> &args) {
    const auto option = std::find(args.begin(), args.end(), "--language");
    // The end is tested before option[1] is read, so a trailing --language gives false. An unknown
    // value such as "fr" gives true here; OutputLanguageKey is what refuses it.
    return option != args.end() && option + 1 != args.end() && option[1] != "standard";
}

std::shared_ptr<void> PutLanguageInForce(const std::string &key) {
    if (key == "standard")
        return nullptr;
    // A weak function without a definition has a null address, so this test must precede the call.
    if (OutputLanguageInForce == nullptr)
        throw TInputFailure{"the translations are in the window's program, which did not run this command"};
    return OutputLanguageInForce(key);
}

} // namespace tess::cli
