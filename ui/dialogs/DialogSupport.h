// Small helpers shared by the dialogs: fonts with fallbacks, number text and
// ini sections.
#pragma once

#include <QFont>
#include <QString>

class QSettings;

namespace tess {

// The named layout font at the given point size, falling back to fonts that
// Debian ships where it is missing; Thai glyphs come from the system's
// fallback fonts.
QFont DesignFont(const QString &family, qreal pointSize);

// The shortest text that reads back as the same double, with "." as the
// decimal separator whatever the locale ("6378137", "298.25722", "0").
QString ShortestNumberText(double value);

// Enters the ini section `section` of settings. QSettings keeps the section
// named "General" for its top-level keys, so that one is entered by staying
// at the top; any other name becomes a group. Pair with EndIniSection.
void BeginIniSection(QSettings &settings, const QString &section);
void EndIniSection(QSettings &settings, const QString &section);

} // namespace tess
