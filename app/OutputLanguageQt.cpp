// The translations of the outputs: Qt's translator, with an application
// object of its own when none is running.
#include "app/CliSupport.h"
#include "widgets/Language.h"

#include <QCoreApplication>

#include <memory>
#include <string>

namespace tess::cli {

namespace {

// Holds a translation in force for its lifetime. The constructor needs a running application
// before it sets the language, so it makes one if there is none.
class TOutputLanguage {
public:
    explicit TOutputLanguage(TLanguage language) {
        if (QCoreApplication::instance() == nullptr) {
            // Static because QCoreApplication keeps referring to argc and argv after its
            // constructor returns.
            static int argc = 1;
            static char name[] = "tessarovinda";
            static char *argv[] = {name, nullptr};
            FApplication = std::make_unique<QCoreApplication>(argc, argv);
        }
        QString error;
        if (!SetLanguage(language, {}, &error))
            throw TInputFailure{error.toStdString()};
    }
    // The body runs before FApplication is destroyed, so the language is reset while the
    // application still exists.
    ~TOutputLanguage() { SetLanguage(TLanguage::Standard); }
    TOutputLanguage(const TOutputLanguage &) = delete;
    TOutputLanguage &operator=(const TOutputLanguage &) = delete;

private:
    std::unique_ptr<QCoreApplication> FApplication;
};

} // namespace

std::shared_ptr<void> OutputLanguageInForce(const std::string &key) {
    const std::optional<TLanguage> language = LanguageFromKey(QString::fromStdString(key));
    // An unknown key gives null just as the standard one does, without an error, so keys must be
    // checked beforehand.
    if (!language || *language == TLanguage::Standard)
        return nullptr;
    return std::make_shared<TOutputLanguage>(*language);
}

} // namespace tess::cli
