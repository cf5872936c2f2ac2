// --language of the commands that write outputs (report, export, points):
// the output's captions and words in a language of the windows; the command
// line's own messages stay English, as scripts read them.
#pragma once

#include "app/CliSupport.h"
#include "widgets/Language.h"

#include <QCoreApplication>

#include <memory>

namespace tess::cli {

// The language --language names; Standard without it. Throws TUsageFailure
// on another value.
TLanguage OutputLanguage(const TComputeOptions &options);

// Puts language in force while it lives (made after the computation, so that
// the computation's messages stay English), with an application object of
// its own when none is running. Throws TInputFailure, naming the file and the
// folders, when the translation is not installed.
class TOutputLanguage {
public:
    explicit TOutputLanguage(TLanguage language);
    ~TOutputLanguage();
    TOutputLanguage(const TOutputLanguage &) = delete;
    TOutputLanguage &operator=(const TOutputLanguage &) = delete;

private:
    std::unique_ptr<QCoreApplication> FApplication;
    bool FChanged = false;
};

} // namespace tess::cli
