#include "print/ReportLayout.h"

#include "core/AngleText.h"
#include "core/ResultText.h"
#include "sheet/NumberFormat.h"
#include "widgets/FontSubstitutes.h"

#include <array>
#include <cmath>

namespace tess {

namespace {

// Rounds to the nearest integer, halves to the even neighbour.
int Round(double value) {
    return static_cast<int>(std::nearbyint(value));
}

QString Q(const std::string &text) {
    return QString::fromStdString(text);
}

QString Q(const std::u16string &text) {
    return QString::fromStdU16String(text);
}

// Text right-aligned in at least width characters, as "%7.3f" pads it.
QString Padded(const std::string &text, int width) {
    QString s = Q(text);
    return s.size() < width ? QString(width - s.size(), QLatin1Char(' ')) + s : s;
}

// A caption's lines ('\n' separates them).
QStringList CaptionLines(const char *Caption) {
    return QString::fromUtf8(Caption).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

TReportFont MakeReportFont(const QString &Family, double PointSize, bool Bold, bool Italic) {
    TReportFont font;
    font.Font = QFont(Family);
    font.Font.setBold(Bold);
    font.Font.setItalic(Italic);
    font.PointSize = PointSize;
    return font;
}

QString FormatPageNumber(const QString &Format, int Page) {
    QString text;
    for (qsizetype i = 0; i < Format.size(); ++i) {
        if (Format[i] == QLatin1Char('%') && i + 1 < Format.size()) {
            if (Format[i + 1] == QLatin1Char('d')) {
                text += QString::number(Page);
                ++i;
                continue;
            }
            if (Format[i + 1] == QLatin1Char('%')) {
                text += QLatin1Char('%');
                ++i;
                continue;
            }
        }
        text += Format[i];
    }
    return text;
}

TPageGeometry PageGeometry(const QPageLayout &Layout, int DPI) {
    const QRect sheet = Layout.fullRectPixels(DPI);
    return {DPI, DPI, sheet.width(), sheet.height()};
}

QPageLayout ReportPageLayout(const QPageSize &Paper, int Orientation) {
    return QPageLayout(Paper.isValid() ? Paper : QPageSize(QPageSize::A4),
                       Orientation == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

TReportLayout::TReportLayout() {
    InstallFontSubstitutes();
}

TReportLayout::~TReportLayout() = default;

void TReportLayout::SetResult(const TComputationResult &Result) {
    FUTMProjection = Result.Settings.UTMProjection;
    FInfoHeader = Result.Settings.InfoHeader;
    FSummaryResult = Result.SummaryResult;
    FLeastSquares = Result.Adjustment.IsLeastSquares();
    FChecks = ResultCheckTexts(Result);
    FColumns = FormColumns(Result);
    FRows = Result.Rows;
    FFileName = Result.Settings.FileName;
}

TlmfImage *TReportLayout::GetImage(int Index) const {
    if (Index < 0 || Index >= PageCount())
        return nullptr;
    return FPages[static_cast<std::size_t>(Index)].get();
}

void TReportLayout::ClearPages() {
    FCanvas.reset();
    FPages.clear();
}

double TReportLayout::Inch2Cm(double Length) const {
    const double inches = FDrawOptions.MarginUnit == muInches ? Length : Length / 2.54;
    return inches * FGeometry.XDPI;
}

void TReportLayout::GeneratePages(const TPageGeometry &Geometry) {
    ClearPages();
    FGeometry = Geometry;
    FPages.push_back(std::make_unique<TlmfImage>());
    if (OnPageCount)
        OnPageCount(PageCount());
    if (OnCurrPage)
        OnCurrPage(1);
    FPages.back()->SetWidth(FGeometry.Width);
    FPages.back()->SetHeight(FGeometry.Height);
    FCanvas = std::make_unique<TlmfCanvas>(*FPages.back());
    DrawComputationList();
    FCanvas.reset();
}

void TReportLayout::NewPage() {
    FCanvas.reset();
    FPages.push_back(std::make_unique<TlmfImage>());
    FPages.back()->SetWidth(FGeometry.Width);
    FPages.back()->SetHeight(FGeometry.Height);
    if (OnPageCount)
        OnPageCount(PageCount());
    FCanvas = std::make_unique<TlmfCanvas>(*FPages.back());
}

void TReportLayout::DrawComputationList() {
    int page = 0;
    int y = -2; // below -1: the first check starts page 1 on the first image
    const TColumnTables columns = BodyColumnTables();
    DrawMainTitle(page, y);
    DrawProjectInfo(page, y);
    DrawSummaryInfo(page, y);
    DrawTableHeaders(page, y, columns);
    DrawTableBodys(page, y, columns);
}

// ---- geometry ---------------------------------------------------------------

TColumnTables TReportLayout::BodyColumnTables() const {
    const double available =
        FGeometry.Width - Inch2Cm(FDrawOptions.MarginLeft) - Inch2Cm(FDrawOptions.MarginRight);
    double sum = 0;
    for (const TResultColumn &column : FColumns)
        sum += column.ReportWidth;
    TColumnTables tables(FColumns.size());
    for (std::size_t i = 0; i < FColumns.size(); ++i) {
        tables[i].Width = available * FColumns[i].ReportWidth / sum;
        tables[i].Left = i == 0 ? 0.0 : tables[i - 1].Left + tables[i - 1].Width;
    }
    return tables;
}

int TReportLayout::FrameLeft() const {
    return Round(Inch2Cm(FDrawOptions.MarginLeft));
}

int TReportLayout::FrameRight() const {
    return Round(FGeometry.Width - Inch2Cm(FDrawOptions.MarginRight));
}

int TReportLayout::InfoColumnLeft() const {
    const double cm = FGeometry.XDPI / 2.54;
    return Round(Inch2Cm(FDrawOptions.MarginLeft) + 1.2 * cm);
}

int TReportLayout::InfoColumnRight() const {
    const double cm = FGeometry.XDPI / 2.54;
    return Round(Inch2Cm(FDrawOptions.MarginLeft) + 1.0 * cm +
                 (FGeometry.Width - Inch2Cm(FDrawOptions.MarginLeft) - Inch2Cm(FDrawOptions.MarginRight)) *
                     0.5);
}

int TReportLayout::ColumnLeft(const TColumnTable &Column) const {
    return Round(Inch2Cm(FDrawOptions.MarginLeft) + Column.Left);
}

int TReportLayout::ColumnRight(const TColumnTable &Column) const {
    return Round(ColumnLeft(Column) + Column.Width);
}

// ---- line height and page breaks -------------------------------------------

int TReportLayout::CalculateFontHeight(const TReportFont &Font) {
    const QFont saved = FCanvas->Font();
    FCanvas->Font() = Font.Font;
    FCanvas->Font().setPixelSize(std::max(1, Round(Font.PointSize * LayoutScreenDPI / 72.0)));
    const int h = FCanvas->TextHeight(QStringLiteral("Q"));
    FCanvas->Font() = saved;
    return Round(h * 1.35 / LayoutScreenDPI * FGeometry.XDPI);
}

int TReportLayout::ForceNewPageCheck(int &Page, int &Y, const TReportFont &Font) {
    FCanvas->Font() = Font.Font;
    const int h = CalculateFontHeight(Font);
    const int bottom = Round(FGeometry.Height - Inch2Cm(FDrawOptions.MarginBottom));
    if (Y < 0 || Y + h > bottom) {
        ++Page;
        if (Y >= -1)
            NewPage();
        Y = Round(Inch2Cm(FDrawOptions.MarginTop));
        DrawHdrFtrPage(Page);
    }
    return h;
}

// ---- text and lines ---------------------------------------------------------

QFont TReportLayout::UsePrinterFont(const TReportFont &Font) {
    QFont saved = FCanvas->Font();
    // The point size a screen would need to show the text as large as paper.
    const double points = std::nearbyint(FGeometry.XDPI * Font.PointSize / LayoutScreenDPI);
    FCanvas->Font() = Font.Font;
    FCanvas->Font().setPixelSize(std::max(1, static_cast<int>(std::lround(points * LayoutScreenDPI / 72.0))));
    return saved;
}

void TReportLayout::DrawAlignToPageText(int Y, int Align, const QString &Text, const TReportFont &Font) {
    if (Text.isEmpty())
        return;
    const QFont saved = UsePrinterFont(Font);
    const QSize size = FCanvas->TextExtent(Text);
    int x = 0;
    switch (Align) {
    case taLeftJustify:
        x = static_cast<int>(Inch2Cm(FDrawOptions.MarginLeft));
        break;
    case taRightJustify:
        x = FGeometry.Width - Round(Inch2Cm(FDrawOptions.MarginRight)) - size.width();
        break;
    case taCenter:
        x = FGeometry.Width / 2 - size.width() / 2;
        break;
    default:
        break;
    }
    FCanvas->TextOut(x, Y - size.height() / 2, Text);
    FCanvas->Font() = saved;
}

void TReportLayout::DrawAlignText(int X, int Y, int Align, const QString &Text, const TReportFont &Font) {
    const QFont saved = UsePrinterFont(Font);
    const int w = FCanvas->TextWidth(Text);
    int x = 0;
    switch (Align) {
    case taLeftJustify:
        x = X;
        break;
    case taRightJustify:
        x = X - w;
        break;
    case taCenter:
        x = X - w / 2;
        break;
    default:
        break;
    }
    FCanvas->TextOut(x, Y, Text);
    FCanvas->Font() = saved;
}

void TReportLayout::DrawRectAlignText(const TlmfRectangle &Rect, int Align, TTextLayout Layout,
                                      const QString &Text, const TReportFont &Font) {
    const QFont saved = UsePrinterFont(Font);
    const QSize size = FCanvas->TextExtent(Text);
    int x = 0;
    switch (Align) {
    case taLeftJustify:
        x = Rect.Left + 2;
        break;
    case taRightJustify:
        x = Rect.Right - 5 - size.width();
        break;
    case taCenter:
        x = (Rect.Left + Rect.Right) / 2 - size.width() / 2;
        break;
    default:
        break;
    }
    int y = 0;
    switch (Layout) {
    case tlTop:
        y = Rect.Top;
        break;
    case tlCenter:
        y = (Rect.Top + Rect.Bottom) / 2 - size.height() / 2;
        break;
    case tlBottom:
        y = Rect.Bottom - size.height();
        break;
    }
    FCanvas->TextRect(Rect, x, y, Text);
    FCanvas->Font() = saved;
}

void TReportLayout::DrawVertLine(int X, int Y1, int Y2, int Width) {
    const int saved = FCanvas->Pen().width();
    FCanvas->Pen().setWidth(Width);
    FCanvas->MoveTo(X, Y1);
    FCanvas->LineTo(X, Y2);
    FCanvas->Pen().setWidth(saved);
}

void TReportLayout::DrawHozLine(int X1, int X2, int Y, int Width) {
    const int saved = FCanvas->Pen().width();
    FCanvas->Pen().setWidth(Width);
    FCanvas->MoveTo(X1, Y);
    FCanvas->LineTo(X2, Y);
    FCanvas->Pen().setWidth(saved);
}

// ---- blocks -----------------------------------------------------------------

void TReportLayout::DrawMainTitle(int &Page, int &Y) {
    const TReportFont &font = FDrawOptions.MainTitleFont;
    const int thick = FDrawOptions.FThickLineWidth;
    const int x1 = FrameLeft(), x2 = FrameRight();
    int h = ForceNewPageCheck(Page, Y, font);
    const int top = Round(Inch2Cm(FDrawOptions.MarginTop));
    Y = top;
    DrawHozLine(x1, x2, top, thick);
    Y += h;
    DrawAlignToPageText(Y, taCenter,
                        FUTMProjection.UseUTM ? QStringLiteral("TRAVERSE COMPUTATION ON UTM")
                                              : QStringLiteral("TRAVERSE COMPUTATION"),
                        font);
    Y += h;
    h = ForceNewPageCheck(Page, Y, font);
    DrawAlignToPageText(Y, taCenter, Q(InfoText(FInfoHeader, iiOrganization)), font);
    const int bottom = Y + h;
    DrawHozLine(x1, x2, top, thick);
    DrawVertLine(x1, top, bottom, thick);
    DrawVertLine(x2, top, bottom, thick);
    DrawHozLine(x1, x2, bottom - 10, thick);
    Y += h;
}

void TReportLayout::DrawProjectInfo(int &Page, int &Y) {
    const TReportFont &font = FDrawOptions.ProjInfoFont;
    const int thick = FDrawOptions.FThickLineWidth;
    const int x1 = FrameLeft(), x2 = FrameRight();
    const int leftX = InfoColumnLeft(), rightX = InfoColumnRight();
    const TTessarovindaInfoHeaderPackedEx &info = FInfoHeader;
    const std::array<std::array<QString, 2>, 3> rows = {{
        {QStringLiteral("PROJECT  :  ") + Q(InfoText(info, iiProjectName)),
         QStringLiteral("LOCATION  :  ") + Q(InfoText(info, iiLocation))},
        {QStringLiteral("LOOP NO.  :  ") + Q(InfoText(info, iiLoopNo)),
         QStringLiteral("OBSERVED DATE  :  ") + Q(InfoText(info, iiSurveyDate))},
        {QStringLiteral("FROM STATION  :  ") + Q(InfoText(info, iiFromStation)),
         QStringLiteral("TO STATION  :  ") + Q(InfoText(info, iiToStation))},
    }};
    int h = ForceNewPageCheck(Page, Y, font);
    const int top = Y;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (r > 0)
            h = ForceNewPageCheck(Page, Y, font);
        DrawAlignText(leftX, Y, taLeftJustify, rows[r][0], font);
        DrawAlignText(rightX, Y, taLeftJustify, rows[r][1], font);
        Y += h;
    }
    DrawVertLine(x1, top, Y, thick);
    DrawVertLine(x2, top, Y, thick);
    DrawHozLine(x1, x2, Y - 10, thick);
}

void TReportLayout::DrawSummaryInfo(int &Page, int &Y) {
    const TReportFont &font = FDrawOptions.SummFont;
    const int thick = FDrawOptions.FThickLineWidth;
    const int x1 = FrameLeft(), x2 = FrameRight();
    const int leftX = InfoColumnLeft(), rightX = InfoColumnRight();
    const TSummaryResult &s = FSummaryResult;
    const TSeparatorType separator =
        FInfoHeader.UseMinusSign ? TSeparatorType::stMinus : TSeparatorType::stDegree;
    auto fixed = [](double value, int decimals, int width) {
        return Padded(FormatFixed(value, decimals), width);
    };
    auto grouped = [](double value, int decimals, int width) {
        const std::string pattern =
            decimals > 0 ? "#,##0." + std::string(std::size_t(decimals), '0') : "#,##0";
        return Padded(sheet::formatNumber(value, pattern), width);
    };

    std::vector<std::array<QString, 2>> rows;
    const std::size_t sections = s.ErrorAngles.size();
    for (std::size_t i = 0; i < sections; ++i) {
        const QString label =
            sections > 1 ? QStringLiteral("  Section  = > %1 = ").arg(i + 1) : QStringLiteral(" = ");
        const double corr = i < s.CorrAngles.size() ? s.CorrAngles[i] : 0.0;
        rows.push_back({QStringLiteral("Error angle") + label + fixed(s.ErrorAngles[i] * 3600.0, 2, 4) +
                            QStringLiteral(" second."),
                        QStringLiteral("Correction angle  = ") +
                            (FLeastSquares ? QString::fromUtf8(LeastSquaresCorrectionText)
                                           : fixed(corr * 3600.0, 2, 4) + QStringLiteral(" second."))});
    }
    if (s.IsUTM && s.UseMeanElevation)
        rows.push_back(
            {QStringLiteral("Mean Latitude = ") + Q(LatitudeToDMSUtf8(separator, s.MeanLatitude)),
             QStringLiteral("Mean Elevation = ") + fixed(s.MeanElevation, 2, 4) + QStringLiteral(" m.")});
    else
        rows.push_back({QStringLiteral("Mean Latitude =  -"), QStringLiteral("Mean Elevation =  -")});
    rows.push_back(
        {QStringLiteral("Sum observed distance = ") + grouped(s.SumObsDist, 3, 7) + QStringLiteral(" m."),
         // Off the UTM grid no distance is reduced to it.
         QStringLiteral("Sum Grid distance = ") + (FUTMProjection.UseUTM
                                                       ? grouped(s.SumGridDist, 3, 7) + QStringLiteral(" m.")
                                                       : QStringLiteral(" -"))});
    // Without a closure (open traverse, closing azimuth only) there are no
    // closure figures: zeros would read as a perfect closure.
    auto metres = [&](double value) {
        return s.HasClosure ? fixed(value, 3, 7) + QStringLiteral(" m.") : QStringLiteral(" -");
    };
    const QString ratio = Q(ClosingRatioText(s));
    rows.push_back({QStringLiteral("Error in Northing = ") + metres(s.ErrorNorthing),
                    QStringLiteral("Error in Easting = ") + metres(s.ErrorEasting)});
    rows.push_back({QStringLiteral("Linear Closure = ") + metres(s.Misclosure), QStringLiteral("Closing Ratio = ") + ratio});
    for (const TCheckText &check : FChecks)
        rows.push_back({Q(check.Line()), QString()});

    const int top = Y;
    for (const auto &row : rows) {
        const int h = ForceNewPageCheck(Page, Y, font);
        DrawAlignText(leftX, Y, taLeftJustify, row[0], font);
        DrawAlignText(rightX, Y, taLeftJustify, row[1], font);
        Y += h;
    }
    DrawVertLine(x1, top, Y, thick);
    DrawVertLine(x2, top, Y, thick);
    DrawHozLine(x1, x2, Y, thick);
}

void TReportLayout::DrawTableHeaders(int &Page, int &Y, const TColumnTables &Columns) {
    const TReportFont &font = FDrawOptions.TableHeaderFont;
    const int thick = FDrawOptions.FThickLineWidth;
    const int x1 = FrameLeft(), x2 = FrameRight();
    int h = ForceNewPageCheck(Page, Y, font);
    Y += h;
    const int pageBefore = Page;
    h = ForceNewPageCheck(Page, Y, font);
    if (Page == pageBefore)
        Y -= h; // both rows fit on this page: start where the first one was
    const int top = Y;
    const int bottom = Y + 2 * h;
    FCanvas->Font() = font.Font;
    DrawHozLine(x1, x2, top, thick);
    DrawHozLine(x1, x2, bottom, thick);
    DrawVertLine(x1, top, bottom, thick);
    DrawVertLine(x2, top, bottom, thick);
    for (std::size_t i = 0; i < Columns.size() && i < FColumns.size(); ++i) {
        const int cx = ColumnLeft(Columns[i]);
        const QString group = QString::fromUtf8(FColumns[i].ReportGroupText());
        if (!group.isEmpty()) {
            // The group's caption over its columns, each column's own below.
            std::size_t last = i;
            while (last + 1 < Columns.size() && last + 1 < FColumns.size() &&
                   group == QString::fromUtf8(FColumns[last + 1].ReportGroupText()))
                ++last;
            const int groupRight = ColumnRight(Columns[last]);
            DrawRectAlignText({cx, top, groupRight, top + h}, taCenter, tlCenter, group, font);
            DrawHozLine(cx, groupRight, top + h, thick);
            for (std::size_t member = i; member <= last; ++member) {
                const int left = ColumnLeft(Columns[member]);
                const int right = ColumnRight(Columns[member]);
                const QStringList own = CaptionLines(FColumns[member].ReportCaptionText());
                DrawRectAlignText({left, top + h, right, bottom}, taCenter, tlCenter, own.value(0), font);
                DrawVertLine(right, member == last ? top : top + h, bottom, thick);
            }
            i = last;
            continue;
        }
        const QStringList lines = CaptionLines(FColumns[i].ReportCaptionText());
        const int cr = ColumnRight(Columns[i]);
        switch (lines.size()) {
        case 1:
            DrawRectAlignText({cx, top, cr, bottom}, taCenter, tlCenter, lines[0], font);
            break;
        case 2:
            DrawRectAlignText({cx, top, cr, top + h}, taCenter, tlCenter, lines[0], font);
            DrawRectAlignText({cx, top + h, cr, bottom}, taCenter, tlCenter, lines[1], font);
            break;
        default:
            continue; // no caption: no column line either
        }
        DrawVertLine(cr, top, bottom, thick);
    }
    Y = top + 2 * h;
}

QString TReportLayout::CellText(const TResultColumn &Column, const TResultRow &Row, int RowIndex) const {
    if (Column.Kind == TColumnKind::Name)
        return Row.IsStation ? Q(Row.Name) : QString();
    double value = 0.0;
    if (!ColumnValue(Column, Row, RowIndex, value))
        return QString();
    switch (Column.Kind) {
    case TColumnKind::StationNumber:
        return QString::number(static_cast<long long>(value));
    case TColumnKind::Angle:
        return Q(DegreeToDMSText(TSeparatorType::stDegree, value));
    default:
        break;
    }
    const QString text = Q(sheet::formatNumber(value, Column.NumberFormat));
    // Right-aligned numbers keep a space from the column line.
    return Column.ReportCentred || !std::isfinite(value) ? text : text + QLatin1Char(' ');
}

void TReportLayout::DrawTableBodys(int &Page, int &Y, const TColumnTables &Columns) {
    const TDrawOptions &o = FDrawOptions;
    const int x1 = FrameLeft(), x2 = FrameRight();
    const double bottomLimit = FGeometry.Height - Inch2Cm(o.MarginBottom);
    int pageBefore = Page;
    int h = ForceNewPageCheck(Page, Y, o.TableBodyFont);
    if (Page != pageBefore)
        DrawTableHeaders(Page, Y, Columns);
    const std::size_t n = FRows.size();
    for (std::size_t i = 0; i < n; ++i) {
        const TResultRow &row = FRows[i];
        const int top = Y;
        const int bottom = Y + h;
        DrawHozLine(x1, x2, bottom, o.FThinLineWidth);
        DrawVertLine(x1, top, bottom, o.FThickLineWidth);
        DrawVertLine(x2, top, bottom, o.FThickLineWidth);

        for (std::size_t c = 0; c < Columns.size() && c < FColumns.size(); ++c) {
            const TResultColumn &column = FColumns[c];
            const TlmfRectangle box{ColumnLeft(Columns[c]), top, ColumnRight(Columns[c]), bottom};
            const QString text = CellText(column, row, static_cast<int>(i));
            if (!text.isEmpty()) {
                const bool name = column.Kind == TColumnKind::Name;
                DrawRectAlignText(box, column.ReportCentred ? taCenter : taRightJustify, tlCenter, text,
                                  name ? o.StationFont : o.TableBodyFont);
            }
            DrawVertLine(box.Right, top, bottom, o.FThickLineWidth);
        }
        Y += h;
        if (Y < 0 || Y + h > bottomLimit)
            DrawHozLine(x1, x2, Y, o.FThickLineWidth);
        // No check after the last row: it would start a page with nothing on it.
        if (i + 1 == n)
            break;
        pageBefore = Page;
        h = ForceNewPageCheck(Page, Y, o.TableBodyFont);
        if (Page != pageBefore)
            DrawTableHeaders(Page, Y, Columns);
    }
}

void TReportLayout::DrawHdrFtrPage(int Page) {
    const TDrawOptions &o = FDrawOptions;
    const int headerY = Round(Inch2Cm(o.HeaderMargin));
    const int footerY = Round(FGeometry.Height - Inch2Cm(o.FooterMargin));
    DrawAlignToPageText(headerY, o.HeaderAlign, o.Header, o.HeaderFont);
    DrawAlignToPageText(footerY, o.FooterAlign, o.Footer, o.FooterFont);
    const QString number = FormatPageNumber(o.PageNumText, Page);
    if (o.PrintPageNumber == pnBottom)
        DrawAlignToPageText(footerY, o.PageNumAlign, number, o.PageNumFont);
    else if (o.PrintPageNumber == pnTop)
        DrawAlignToPageText(headerY, o.PageNumAlign, number, o.PageNumFont);
}

// ---- words ------------------------------------------------------------------

QString TReportLayout::RemoveFirstWord(const QString &Separator, QString &Text) {
    const qsizetype at = Text.indexOf(Separator);
    if (at < 0 || Separator.isEmpty())
        return QString();
    if (at == 0) {
        Text.remove(0, Separator.size());
        return Separator;
    }
    const QString word = Text.left(at);
    Text.remove(0, at + Separator.size());
    return word;
}

QString TReportLayout::StripFirstWord(const QString &Separator, const QString &Text) {
    const qsizetype at = Separator.isEmpty() ? -1 : Text.indexOf(Separator);
    return at < 0 ? Text : Text.mid(at + Separator.size());
}

} // namespace tess
