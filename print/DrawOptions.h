// The report's margins, fonts, page header, footer and page number.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

#include <vector>

namespace tess {

// Horizontal alignment; the values are those the page setup stores.
enum TAlignment : int { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };

// Where the page number goes; the values are those the page setup stores.
enum TPrintPageNumber : int { pnBottom = 0, pnTop = 1, pnNone = 2 };

// Vertical layout of a text in its box.
enum TTextLayout : int { tlTop, tlCenter, tlBottom };

enum TDrawStyle : int { dsStandard, dsOwnerDrawFixed, dsOwnerDrawVariable };

// Unit of the margins typed in the page setup.
enum TMarginUnit : int { muInches = 0, muCentimeters = 1 };

enum TPaperOrientation : int { poPortrait = 0, poLandscape = 1 };

// One column of the report's table, in dots: its width and its left edge
// from the left margin.
struct TColumnTable {
    double Width = 0.0;
    double Left = 0.0;
};
using TColumnTables = std::vector<TColumnTable>;

// A report font: the family and style of Font at PointSize points on paper.
// Kept apart from QFont's own size, which the layout sets in printer dots.
struct TReportFont {
    QFont Font;
    double PointSize = 10.0;
    bool operator==(const TReportFont &) const = default;
};

TReportFont MakeReportFont(const QString &Family, double PointSize, bool Bold = false, bool Italic = false);

// The page setup's starting margins in centimetres: what a fresh account
// gets and what a margin that cannot be used falls back to.
struct TPageDefaults {
    static constexpr double MarginLeft = 2.0;
    static constexpr double MarginTop = 2.0;
    static constexpr double MarginRight = 1.0;
    static constexpr double MarginBottom = 2.0;
    static constexpr double HeaderMargin = 1.5;
    static constexpr double FooterMargin = 1.5;
};

// Lengths are in the page setup's margin unit (centimetres unless
// MarginUnit says inches); fonts in points.
struct TDrawOptions {
    TDrawStyle DrawStyle = dsStandard;
    double MarginLeft = TPageDefaults::MarginLeft;
    double MarginTop = TPageDefaults::MarginTop;
    double MarginRight = TPageDefaults::MarginRight;
    double MarginBottom = TPageDefaults::MarginBottom;
    TReportFont MainTitleFont = MakeReportFont(QStringLiteral("Tahoma"), 14);
    TReportFont ProjInfoFont = MakeReportFont(QStringLiteral("Tahoma"), 10);
    TReportFont SummFont = MakeReportFont(QStringLiteral("Tahoma"), 9);
    TReportFont TableHeaderFont = MakeReportFont(QStringLiteral("Tahoma"), 8);
    TReportFont TableBodyFont = MakeReportFont(QStringLiteral("Tahoma"), 6);
    TReportFont StationFont = MakeReportFont(QStringLiteral("Tahoma"), 6);
    int FThinLineWidth = 1;
    int FThickLineWidth = 3;
    TReportFont BodyFont = MakeReportFont(QStringLiteral("Arial"), 9);
    TReportFont HeaderFont = MakeReportFont(QStringLiteral("Times New Roman"), 5, true);
    TReportFont FooterFont = MakeReportFont(QStringLiteral("Times New Roman"), 5, false, true);
    TReportFont PageNumFont = FooterFont;
    QString Header;
    QString Footer;
    double HeaderMargin = TPageDefaults::HeaderMargin;
    double FooterMargin = TPageDefaults::FooterMargin;
    int HeaderAlign = taCenter;
    int FooterAlign = taCenter;
    int PrintPageNumber = pnBottom;
    int PageNumAlign = taRightJustify;
    QString PageNumText = QStringLiteral("Page %d");
    // Written by the page setup: how margins are read and how the paper lies.
    int MarginUnit = muCentimeters;
    int Orientation = poPortrait;
    // The user holds the paper as Orientation says: a wide table is set
    // smaller or split rather than turned to landscape.
    bool OrientationFixed = false;
};

// The page number text: each "%d" of format becomes the number and "%%" a
// single "%"; anything else stays as typed.
QString FormatPageNumber(const QString &Format, int Page);

} // namespace tess
