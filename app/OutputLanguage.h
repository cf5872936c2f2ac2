// --language of the commands that write outputs (report, export, points):
// the output's captions and words in a language of the windows; the command
// line's own messages stay English, as scripts read them. The translations
// are Qt's, so a command asked for a language other than the standard one
// runs in the window's program (AsksForLanguage, in its command table entry).
#pragma once

#include "app/CliSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace tess::cli {

// The key --language names: "standard" (also without it), "en" or "th".
// Throws TUsageFailure on another value.
std::string OutputLanguageKey(const TComputeOptions &options);

// Whether args ask for a language other than the standard one.
bool AsksForLanguage(const std::vector<std::string> &args);

// Puts the language of key in force while the returned object lives (made
// after the computation, so that the computation's messages stay English);
// null for the standard one. Throws TInputFailure, naming the file and the
// folders, when the translation is not installed.
std::shared_ptr<void> PutLanguageInForce(const std::string &key);

} // namespace tess::cli
