// The language of the windows and of the outputs that follow them: the
// program's own texts as they have always been (English captions, Thai status
// tips and hints), all English, or all Thai. A language is a translation file
// (.qm) made by the build from translations/*.ts and installed with the
// program; the standard texts are the sources and need none.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tess {

enum class TLanguage { Standard, English, Thai };

// The settings file's and the command line's name of a language: "standard",
// "en", "th"; nothing for any other text.
std::optional<TLanguage> LanguageFromKey(const QString &key);
QString LanguageKey(TLanguage language);

// The folders a translation file is looked for in, first found wins:
// "translations" beside the executable (the build tree) and the installed data
// folder (../share/tessarovinda/translations).
QStringList TranslationFolders(const QString &executableFolder);

// Where SetLanguage looks when it is given no folders: TranslationFolders of
// the running program until set (an installation elsewhere, the tests);
// empty restores that.
void SetTranslationFolders(const QStringList &folders);

// The language in force (Standard until SetLanguage succeeds).
TLanguage CurrentLanguage();

// Installs language for every window of the application and for the texts
// made in core/ (core/Translation.h), replacing the one before; every widget
// receives a LanguageChange event. Standard removes the translation. Looks in
// folders (those of SetTranslationFolders when empty). On a
// missing or unreadable file returns false with a sentence naming the file and
// the folders in *error, and the language before stays in force.
bool SetLanguage(TLanguage language, QStringList folders = {}, QString *error = nullptr);

} // namespace tess
