// Fonts the sheets and the report name that this system may lack.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace tess {

// Makes "Tahoma" fall back to DejaVu Sans Condensed (close in width, and its
// line height lets a wrapped caption keep two lines in a 35-pixel row), then
// to the system's Thai fonts (Loma of TLWG) and DejaVu Sans. Safe to call any
// number of times; the first call installs them.
void InstallFontSubstitutes();

// The families a text in family is drawn with: family itself when this
// system has it, else those of its substitutes it has, in their order (the
// face the font matching ends with), else family. Asking for a family the
// system lacks makes Qt search fontconfig's fallbacks for it, a few million
// instructions per family, at each start; asking for what that search finds
// costs nothing. The system's families are read once.
QStringList ShownFamilies(const QString &family);
// font asking for ShownFamilies of its family.
QFont WithShownFamilies(QFont font);

} // namespace tess
