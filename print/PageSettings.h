// The page setup the user chose, kept between runs in a per-user settings
// file, and its transfer into the report's drawing options. No widgets: the
// command line applies the same stored settings as the preview.
#pragma once

#include "print/DrawOptions.h"

#include <QFont>
#include <QPageSize>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace tess {

// ".tessarovinda-print.ini" in the user's home folder (UserHomeFolder): the
// page setup's own file, so that it never races the main settings file.
// Empty without a home folder: Load then gives the defaults and Save keeps
// nothing.
QString DefaultPageSettingsPath();

// The least printable width and height, in centimetres, that margins must
// leave on the sheet.
inline constexpr double MinPrintableCm = 5.0;

// Why the margins of options cannot be laid out on a sheet of widthCm by
// heightCm (as it lies): a margin that is negative or not a finite number,
// left and right or top and bottom margins that leave less than
// MinPrintableCm, a header or footer margin beyond the sheet. Empty when
// they can be.
QString MarginProblem(const TDrawOptions &Options, double SheetWidthCm, double SheetHeightCm);

// The sheet of paper lying as orientation says, in centimetres.
QSizeF SheetSizeCm(const QPageSize &Paper, int Orientation);

// The stored controls of the page setup dialog, as typed and chosen. Radio
// groups hold the value of their checked button (-1 when none is).
struct TPageSettings {
    int MarginUnit = muCentimeters; // InchBut / CentBut
    QString LeftEdit = QString::number(TPageDefaults::MarginLeft);
    QString RightEdit = QString::number(TPageDefaults::MarginRight);
    QString TopEdit = QString::number(TPageDefaults::MarginTop);
    QString BotEdit = QString::number(TPageDefaults::MarginBottom);
    int Orientation = poPortrait;      // PortBut / LandBut
    // A table too wide for portrait turns the page to landscape; off, the
    // orientation is the user's and the table is set smaller or split.
    bool AutoOrientation = true; // AutoOrientBox
    int PageNumPosition = pnBottom;    // PageBotBut / PageTopBut / PageNoneBut
    int PageNumAlign = taRightJustify; // PageLeftBut / PageRightBut / PageCenterBut
    QString PageNumEdit = QStringLiteral("Page %d");
    QFont PageNumFont = DialogFont(QStringLiteral("times new roman [monotype]"), 6);
    QString PageNumFontCaption = QStringLiteral("Font...");
    QString HeaderEdit;
    QString HdrMarginEdit = QString::number(TPageDefaults::HeaderMargin);
    int HeaderAlign = taCenter;
    QFont HeaderFont = DialogFont(QStringLiteral("MS Sans Serif"), 8);
    QString HdrFontCaption = QStringLiteral("Font...");
    QString FooterEdit;
    QString FtrMarginEdit = QString::number(TPageDefaults::FooterMargin);
    int FooterAlign = taCenter;
    QFont FooterFont = DialogFont(QStringLiteral("MS Sans Serif"), 8);
    QString FtrFontCaption = QStringLiteral("Font...");

    static QFont DialogFont(const QString &Family, double PointSize);

    // The stored settings of path; what is not stored keeps its value above.
    // A stored value of the wrong kind (no font description, a @Variant
    // where a text or a flag belongs) keeps its default too; faults, when
    // given, receives one sentence for each, naming the entry.
    static TPageSettings Load(const QString &Path, QStringList *faults = nullptr);
    // False when the file could not be written.
    bool Save(const QString &Path) const;

    // Writes the settings into options: a margin that is not a finite number
    // gives its default (TPageDefaults).
    void ApplyTo(TDrawOptions &Options) const;

    // Why these margins (a text that is not a number among them) cannot be
    // laid out on paper lying as Orientation says; empty when they can.
    QString MarginProblem(const QPageSize &Paper) const;
    // The margins and their unit back to the defaults.
    void ResetMargins();
    // Checks the margins for paper; when they cannot be used they go back to
    // the defaults and the result says why, for a message. Empty when they
    // were fine.
    QString FallBackFromBadMargins(const QPageSize &Paper, const QString &Where);
};

// The caption of a font button: "Arial 12 pt".
QString FontButtonCaption(const QFont &Font);

// A dialog's font as the report uses it.
TReportFont ToReportFont(const QFont &Font);

} // namespace tess
