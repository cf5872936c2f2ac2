/*
 * Swaps the process-wide pointer that every later TranslateText call reads.
 */
#include "core/Translation.h"

namespace tess {

void SetTranslateFunction(TTranslateFunction function) {
    translation::gTranslate = function;
}

} // namespace tess
