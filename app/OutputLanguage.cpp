#include "app/OutputLanguage.h"

namespace tess::cli {

TLanguage OutputLanguage(const TComputeOptions &options) {
    const auto given = options.values.find("--language");
    if (given == options.values.end())
        return TLanguage::Standard;
    if (const auto language = LanguageFromKey(QString::fromStdString(given->second)))
        return *language;
    throw TUsageFailure{"--language is one of standard, en and th, not " + QuoteForMessage(given->second)};
}

TOutputLanguage::TOutputLanguage(TLanguage language) {
    if (language == TLanguage::Standard)
        return;
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "tessarovinda";
        static char *argv[] = {name, nullptr};
        FApplication = std::make_unique<QCoreApplication>(argc, argv);
    }
    QString error;
    if (!SetLanguage(language, {}, &error))
        throw TInputFailure{error.toStdString()};
    FChanged = true;
}

TOutputLanguage::~TOutputLanguage() {
    if (FChanged)
        SetLanguage(TLanguage::Standard);
}

} // namespace tess::cli
