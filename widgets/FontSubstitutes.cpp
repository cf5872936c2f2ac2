#include "widgets/FontSubstitutes.h"

#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QSet>
#include <QStringList>

namespace tess {

void InstallFontSubstitutes() {
    static const bool installed = [] {
        QFont::insertSubstitutions(
            QStringLiteral("Tahoma"),
            {QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Loma"), QStringLiteral("DejaVu Sans")});
        return true;
    }();
    (void)installed;
}

QStringList ShownFamilies(const QString &family) {
    static QHash<QString, QStringList> shown;
    const auto known = shown.constFind(family);
    if (known != shown.constEnd())
        return *known;
    static const QSet<QString> installed = [] {
        QSet<QString> names;
        for (const QString &name : QFontDatabase::families())
            names.insert(name.toCaseFolded());
        return names;
    }();
    QStringList families;
    if (installed.contains(family.toCaseFolded())) {
        families.append(family);
    } else {
        for (const QString &substitute : QFont::substitutes(family))
            if (installed.contains(substitute.toCaseFolded()))
                families.append(substitute);
        if (families.isEmpty())
            families.append(family);
    }
    shown.insert(family, families);
    return families;
}

QFont WithShownFamilies(QFont font) {
    const QStringList families = ShownFamilies(font.family());
    if (families != QStringList{font.family()})
        font.setFamilies(families);
    return font;
}

} // namespace tess
