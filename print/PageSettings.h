// The page setup the user chose, kept between runs in a per-user settings
// file, and its transfer into the report's drawing options. No widgets: the
// command line applies the same stored settings as the preview.
#pragma once

#include "DrawOptions.h"

#include <QFont>
#include <QString>

namespace tess {

// "$HOME/.tessarovinda-print.ini": the page setup's own file, so that it
// never races the main settings file.
QString DefaultPageSettingsPath();

// The stored controls of the page setup dialog, as typed and chosen. Radio
// groups hold the value of their checked button (-1 when none is).
struct TPageSettings {
    int MarginUnit = muCentimeters; // InchBut / CentBut
    QString LeftEdit = QStringLiteral("2");
    QString RightEdit = QStringLiteral("1");
    QString TopEdit = QStringLiteral("2");
    QString BotEdit = QStringLiteral("2");
    int Orientation = poPortrait;      // PortBut / LandBut
    int PageNumPosition = pnBottom;    // PageBotBut / PageTopBut / PageNoneBut
    int PageNumAlign = taRightJustify; // PageLeftBut / PageRightBut / PageCenterBut
    QString PageNumEdit = QStringLiteral("Page %d");
    QFont PageNumFont = DialogFont(QStringLiteral("times new roman [monotype]"), 6);
    QString PageNumFontCaption = QStringLiteral("Font...");
    QString HeaderEdit;
    QString HdrMarginEdit = QStringLiteral("1.5");
    int HeaderAlign = taCenter;
    QFont HeaderFont = DialogFont(QStringLiteral("MS Sans Serif"), 8);
    QString HdrFontCaption = QStringLiteral("Font...");
    QString FooterEdit;
    QString FtrMarginEdit = QStringLiteral("1.5");
    int FooterAlign = taCenter;
    QFont FooterFont = DialogFont(QStringLiteral("MS Sans Serif"), 8);
    QString FtrFontCaption = QStringLiteral("Font...");

    static QFont DialogFont(const QString &Family, double PointSize);

    // The stored settings of path; what is not stored keeps its value above.
    static TPageSettings Load(const QString &Path);
    // False when the file could not be written.
    bool Save(const QString &Path) const;

    // Writes the settings into options: a margin that is not a number gives
    // its fallback (left 2, top 2, right 1, bottom 2, header and footer 0.75).
    void ApplyTo(TDrawOptions &Options) const;
};

// The caption of a font button: "Arial 12 pt".
QString FontButtonCaption(const QFont &Font);

// A dialog's font as the report uses it.
TReportFont ToReportFont(const QFont &Font);

} // namespace tess
