#include "widgets/Language.h"

#include "core/Translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QTranslator>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>

namespace tess {

namespace {

TLanguage gLanguage = TLanguage::Standard;
std::unique_ptr<QTranslator> gTranslator;
QStringList gFolders;

// The buttons and titles of Qt's own dialogs and message boxes (their
// contexts are Qt's): listed here so that the translation tools collect them
// with the program's texts.
[[maybe_unused]] const char *const kQtTexts[] = {
    QT_TRANSLATE_NOOP("QPlatformTheme", "OK"),      QT_TRANSLATE_NOOP("QPlatformTheme", "Cancel"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "&Yes"),    QT_TRANSLATE_NOOP("QPlatformTheme", "&No"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "Close"),   QT_TRANSLATE_NOOP("QPlatformTheme", "Save"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "Apply"),   QT_TRANSLATE_NOOP("QPlatformTheme", "Help"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "Discard"), QT_TRANSLATE_NOOP("QPlatformTheme", "Don't Save"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "Yes to &All"), QT_TRANSLATE_NOOP("QPlatformTheme", "N&o to All"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "Abort"),   QT_TRANSLATE_NOOP("QPlatformTheme", "Retry"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "Ignore"),  QT_TRANSLATE_NOOP("QPlatformTheme", "Reset"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "Restore Defaults"),
};

// The core's texts, each kept once translated: the core holds on to the
// pointers it is given, from any thread.
const char *TranslateWithQt(const char *context, const char *source) {
    static std::mutex guard;
    static std::map<std::tuple<TLanguage, std::string, std::string>, QByteArray> kept;
    const std::lock_guard lock(guard);
    auto [place, added] = kept.try_emplace({gLanguage, context, source});
    if (added)
        place->second = QCoreApplication::translate(context, source).toUtf8();
    return place->second.constData();
}

QString FileBaseName(TLanguage language) {
    return QStringLiteral("tessarovinda_") + LanguageKey(language);
}

} // namespace

std::optional<TLanguage> LanguageFromKey(const QString &key) {
    if (key == QLatin1String("standard"))
        return TLanguage::Standard;
    if (key == QLatin1String("en"))
        return TLanguage::English;
    if (key == QLatin1String("th"))
        return TLanguage::Thai;
    return std::nullopt;
}

QString LanguageKey(TLanguage language) {
    switch (language) {
    case TLanguage::English:
        return QStringLiteral("en");
    case TLanguage::Thai:
        return QStringLiteral("th");
    case TLanguage::Standard:
        break;
    }
    return QStringLiteral("standard");
}

QStringList TranslationFolders(const QString &executableFolder) {
    // Beside the program (the build tree), the data folder from bin/, and from
    // the window's program in libexec/tessarovinda/.
    return {QDir::cleanPath(executableFolder + QStringLiteral("/translations")),
            QDir::cleanPath(executableFolder + QStringLiteral("/../share/tessarovinda/translations")),
            QDir::cleanPath(executableFolder + QStringLiteral("/../../share/tessarovinda/translations"))};
}

void SetTranslationFolders(const QStringList &folders) {
    gFolders = folders;
}

TLanguage CurrentLanguage() {
    return gLanguage;
}

bool SetLanguage(TLanguage language, QStringList folders, QString *error) {
    std::unique_ptr<QTranslator> translator;
    if (language != TLanguage::Standard) {
        if (folders.isEmpty())
            folders =
                gFolders.isEmpty() ? TranslationFolders(QCoreApplication::applicationDirPath()) : gFolders;
        translator = std::make_unique<QTranslator>();
        const QString file = FileBaseName(language) + QStringLiteral(".qm");
        bool loaded = false;
        for (const QString &folder : folders) {
            if (QFileInfo::exists(folder + u'/' + file) && translator->load(file, folder)) {
                loaded = true;
                break;
            }
        }
        if (!loaded) {
            if (error != nullptr)
                *error = QStringLiteral("The translation \"%1\" was not found in %2.")
                             .arg(file, folders.join(QStringLiteral(" or ")));
            return false;
        }
    }
    // The core's kept texts are those of the language in force.
    gLanguage = language;
    if (gTranslator)
        QCoreApplication::removeTranslator(gTranslator.get());
    gTranslator = std::move(translator);
    if (gTranslator)
        QCoreApplication::installTranslator(gTranslator.get());
    SetTranslateFunction(gTranslator ? &TranslateWithQt : nullptr);
    // The windows are told by posted events: delivered here, every open
    // window shows the new language when this returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    return true;
}

} // namespace tess
