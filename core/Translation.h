// The seam through which the texts made here reach the user's language. The
// core keeps its texts in English and passes each through TranslateText with
// a context naming where it belongs; the Qt layer installs the translator
// (widgets/Language.h), the command line and the tests use the identity.
#pragma once

// Marks an English text of a table for the translation tools (lupdate reads
// it as QT_TRANSLATE_NOOP); the text itself is unchanged, the layer that
// shows it translates it with the same context.
#define TESS_TRANSLATE_NOOP(context, text) text

namespace tess {

// Returns the translation of source (UTF-8) in context, or source itself when
// no translator is installed or it has none: a text that lives as long as the
// program (the translator keeps what it has given), so that the standard texts
// cost no copy. Must not throw; may be called from any thread.
using TTranslateFunction = const char *(*)(const char *context, const char *source);

// Installs function as the translator of every later TranslateText call; a
// null function restores the identity. Not thread-safe: set it while no
// computation runs.
void SetTranslateFunction(TTranslateFunction function);

namespace translation {
// The function in force; set only by SetTranslateFunction.
inline TTranslateFunction gTranslate = nullptr;
} // namespace translation

// Inline, so that the standard texts cost a test and nothing more.
inline const char *TranslateText(const char *context, const char *source) {
    return translation::gTranslate != nullptr ? translation::gTranslate(context, source) : source;
}

} // namespace tess
