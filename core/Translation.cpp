#include "core/Translation.h"

namespace tess {

namespace {
TTranslateFunction gTranslate = nullptr;
} // namespace

void SetTranslateFunction(TTranslateFunction function) {
    gTranslate = function;
}

std::string TranslateText(const char *context, const char *source) {
    return gTranslate != nullptr ? gTranslate(context, source) : std::string(source);
}

} // namespace tess
