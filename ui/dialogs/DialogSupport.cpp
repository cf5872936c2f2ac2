#include "ui/dialogs/DialogSupport.h"

#include <QLocale>
#include <QSettings>
#include <QStringList>

namespace tess {

QFont DesignFont(const QString &family, qreal pointSize) {
    QFont font(family);
    font.setFamilies({family, QStringLiteral("DejaVu Sans"), QStringLiteral("Loma")});
    font.setPointSizeF(pointSize);
    return font;
}

QString ShortestNumberText(double value) {
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

static bool IsTopLevelSection(const QString &section) {
    return section.compare(QStringLiteral("General"), Qt::CaseInsensitive) == 0;
}

void BeginIniSection(QSettings &settings, const QString &section) {
    if (!IsTopLevelSection(section))
        settings.beginGroup(section);
}

void EndIniSection(QSettings &settings, const QString &section) {
    if (!IsTopLevelSection(section))
        settings.endGroup();
}

} // namespace tess
