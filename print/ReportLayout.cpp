#include "print/ReportLayout.h"

#include "core/AngleText.h"
#include "print/PageSettings.h"
#include "core/ResultText.h"
#include "sheet/NumberFormat.h"
#include "widgets/FontSubstitutes.h"

#include <QCoreApplication>
#include <QFontMetrics>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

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
    return QCoreApplication::translate("tess::ResultColumns", Caption)
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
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

QSize TTextWidths::Extent(const QFont &Font, const QString &Text) {
    if (Text.isEmpty())
        return QSize(0, 0);
    TFontWidths &font = Of(Font);
    auto found = font.Widths.constFind(Text);
    if (found == font.Widths.cend())
        found = font.Widths.insert(Text, font.Metrics.horizontalAdvance(Text));
    return QSize(found.value(), font.Metrics.height());
}

TTextWidths::TFontWidths &TTextWidths::Of(const QFont &Font) {
    if (FLast && FLast->Font == Font)
        return *FLast;
    for (const auto &font : FFonts)
        if (font->Font == Font)
            return *(FLast = font.get());
    FFonts.push_back(std::make_unique<TFontWidths>(Font));
    return *(FLast = FFonts.back().get());
}

void TTextWidths::Clear() {
    FFonts.clear();
    FLast = nullptr;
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
    FPageLines.clear();
}

double TReportLayout::Inch2Cm(double Length) const {
    const double inches = FDrawOptions.MarginUnit == muInches ? Length : Length / 2.54;
    return inches * FGeometry.XDPI;
}

void TReportLayout::GeneratePages(const TPageGeometry &Geometry) {
    ClearPages();
    FWidths.Clear();
    FGeometry = Geometry;
    if (FTables.empty())
        FitTable();
    else
        FitTables();
    FPages.push_back(std::make_unique<TlmfImage>());
    if (OnPageCount)
        OnPageCount(PageCount());
    if (OnCurrPage)
        OnCurrPage(1);
    FPages.back()->SetWidth(FGeometry.Width);
    FPages.back()->SetHeight(FGeometry.Height);
    FCanvas = std::make_unique<TlmfCanvas>(*FPages.back());
    if (FTables.empty())
        DrawComputationList();
    else
        DrawTablesReport();
    DrawPageLines();
    FCanvas.reset();
}

void TReportLayout::NewPage() {
    DrawPageLines();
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
    DrawMainTitle(page, y);
    DrawProjectInfo(page, y);
    DrawSummaryInfo(page, y);
    for (std::size_t k = 0; k < FColumnSets.size(); ++k) {
        if (k > 0)
            y = -1; // the next columns start a page of their own
        DrawTableHeaders(page, y, FColumnSets[k]);
        DrawTableBodys(page, y, FColumnSets[k]);
    }
}

// ---- fitting the table to the page -------------------------------------------

namespace {

// A table font at scale, never below the least size (nor above its own).
TReportFont ScaledFont(const TReportFont &Font, double Scale) {
    TReportFont scaled = Font;
    if (Font.PointSize > MinTablePointSize)
        scaled.PointSize = std::max(MinTablePointSize, Font.PointSize * Scale);
    return scaled;
}

// The columns of a set that share a group caption, as [first, last] positions.
template <typename GroupOf>
std::vector<std::pair<std::size_t, std::size_t>> GroupRuns(std::size_t Count, GroupOf Group) {
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    for (std::size_t k = 0; k < Count; ++k) {
        const QString group = Group(k);
        if (group.isEmpty())
            continue;
        std::size_t last = k;
        while (last + 1 < Count && Group(last + 1) == group)
            ++last;
        runs.emplace_back(k, last);
        k = last;
    }
    return runs;
}

} // namespace

QFont TReportLayout::PrinterFont(const TReportFont &Font) const {
    // The point size a screen would need to show the text as large as paper.
    const double points = std::nearbyint(FGeometry.XDPI * Font.PointSize / LayoutScreenDPI);
    QFont font = Font.Font;
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * LayoutScreenDPI / 72.0))));
    return font;
}

int TReportLayout::CellPadding() const {
    // The column line's own width and half a millimetre of white.
    return FDrawOptions.FThickLineWidth + Round(FGeometry.XDPI * 0.5 / 25.4);
}

double TReportLayout::AvailableWidth() const {
    return FGeometry.Width - Inch2Cm(FDrawOptions.MarginLeft) - Inch2Cm(FDrawOptions.MarginRight);
}

std::vector<double> TReportLayout::NaturalWidths(double Scale) const {
    const QFont header = PrinterFont(ScaledFont(FDrawOptions.TableHeaderFont, Scale));
    const QFont body = PrinterFont(ScaledFont(FDrawOptions.TableBodyFont, Scale));
    const QFont station = PrinterFont(ScaledFont(FDrawOptions.StationFont, Scale));
    const int padding = 2 * CellPadding();
    std::vector<double> widths(FColumns.size(), 0.0);
    for (std::size_t c = 0; c < FColumns.size(); ++c) {
        const TResultColumn &column = FColumns[c];
        const QStringList lines = CaptionLines(column.ReportCaptionText());
        // A grouped column shows the first line of its caption under the
        // group's; a column of its own shows one or two lines, or none.
        const bool grouped = *column.ReportGroupText() != '\0';
        int widest = 0;
        if (grouped || lines.size() <= 2)
            for (qsizetype l = 0; l < lines.size() && l < (grouped ? 1 : 2); ++l)
                widest = std::max(widest, FWidths.Width(header, lines[l]));
        const bool name = column.Kind == TColumnKind::Name;
        const QFont &cells = name ? station : body;
        for (const std::vector<QString> &row : FCellTexts)
            if (!row[c].isEmpty())
                widest = std::max(widest, FWidths.Width(cells, row[c]));
        widths[c] = widest + padding;
        // A name as long as a sentence takes a third of the page at most and
        // is cut short there, so that the figures keep their room.
        if (name)
            widths[c] = std::min(widths[c], std::max(AvailableWidth() / 3.0, double(padding)));
    }
    // A group's caption spans its members: they widen alike until it fits.
    const auto runs = GroupRuns(FColumns.size(), [&](std::size_t k) {
        return QCoreApplication::translate("tess::ResultColumns", FColumns[k].ReportGroupText());
    });
    for (const auto &[first, last] : runs) {
        const double need =
            FWidths.Width(header, QCoreApplication::translate("tess::ResultColumns", FColumns[first].ReportGroupText())) + padding;
        double have = 0;
        for (std::size_t k = first; k <= last; ++k)
            have += widths[k];
        if (have < need)
            for (std::size_t k = first; k <= last; ++k)
                widths[k] += (need - have) / double(last - first + 1);
    }
    return widths;
}

void TReportLayout::SpreadColumns(TColumnSet &Set, const std::vector<double> &Natural,
                                  double Available) const {
    std::vector<double> widths;
    double sum = 0;
    for (std::size_t c : Set.Columns) {
        widths.push_back(Natural[c]);
        sum += Natural[c];
    }
    if (sum > Available) {
        // Only a station name can be wider than a page: its column gives up
        // what is missing and the name is cut short with an ellipsis.
        for (std::size_t k = 0; k < widths.size() && sum > Available; ++k) {
            if (FColumns[Set.Columns[k]].Kind != TColumnKind::Name)
                continue;
            const double give = std::min(sum - Available, widths[k] - 2.0 * CellPadding());
            if (give > 0) {
                widths[k] -= give;
                sum -= give;
            }
        }
        if (sum > Available)
            for (double &w : widths)
                w *= Available / sum;
    } else if (sum > 0) {
        // The room left over goes to every column in proportion.
        for (double &w : widths)
            w += (Available - sum) * w / sum;
    }
    Set.Tables.assign(widths.size(), {});
    for (std::size_t k = 0; k < widths.size(); ++k) {
        Set.Tables[k].Width = widths[k];
        Set.Tables[k].Left = k == 0 ? 0.0 : Set.Tables[k - 1].Left + Set.Tables[k - 1].Width;
    }
}

std::vector<TColumnSet> TReportLayout::SplitColumns(const std::vector<double> &Natural, double Available) const {
    // The station number and name lead every set; the other columns go in
    // whole groups where a group fits beside them.
    std::vector<std::size_t> keys;
    std::vector<std::vector<std::size_t>> units;
    double keysWidth = 0;
    for (std::size_t c = 0; c < FColumns.size(); ++c) {
        const TColumnKind kind = FColumns[c].Kind;
        if (kind == TColumnKind::StationNumber || kind == TColumnKind::Name) {
            keys.push_back(c);
            keysWidth += Natural[c];
            continue;
        }
        const QString group =
            QCoreApplication::translate("tess::ResultColumns", FColumns[c].ReportGroupText());
        if (!group.isEmpty() && !units.empty() && c > 0 &&
            QCoreApplication::translate("tess::ResultColumns", FColumns[c - 1].ReportGroupText()) == group &&
            units.back().back() == c - 1)
            units.back().push_back(c);
        else
            units.push_back({c});
    }
    auto widthOf = [&](const std::vector<std::size_t> &unit) {
        double w = 0;
        for (std::size_t c : unit)
            w += Natural[c];
        return w;
    };
    std::vector<TColumnSet> sets;
    TColumnSet current{keys, {}};
    double used = keysWidth;
    auto close = [&] {
        if (current.Columns.size() > keys.size() || sets.empty())
            sets.push_back(current);
        current = TColumnSet{keys, {}};
        used = keysWidth;
    };
    for (const std::vector<std::size_t> &unit : units) {
        // A group too wide for a page of its own goes column by column.
        std::vector<std::vector<std::size_t>> pieces;
        if (keysWidth + widthOf(unit) > Available && unit.size() > 1)
            for (std::size_t c : unit)
                pieces.push_back({c});
        else
            pieces.push_back(unit);
        for (const std::vector<std::size_t> &piece : pieces) {
            const double w = widthOf(piece);
            if (used + w > Available && current.Columns.size() > keys.size())
                close();
            current.Columns.insert(current.Columns.end(), piece.begin(), piece.end());
            used += w;
        }
    }
    close();
    return sets;
}

void TReportLayout::FitTable() {
    FOrientation = FGeometry.Width > FGeometry.Height ? poLandscape : poPortrait;
    FFit = TTableFit{};
    FCellTexts.assign(FRows.size(), {});
    for (std::size_t i = 0; i < FRows.size(); ++i) {
        FCellTexts[i].reserve(FColumns.size());
        for (const TResultColumn &column : FColumns)
            FCellTexts[i].push_back(CellText(column, FRows[i], static_cast<int>(i)));
    }
    FitColumns();
}

void TReportLayout::FitTables() {
    FOrientation = FGeometry.Width > FGeometry.Height ? poLandscape : poPortrait;
    FFit = TTableFit{};
    // The page turns for the widest table and stays turned for all: one
    // document, one orientation. Each is then fitted to the page it has.
    for (const TReportTable &table : FTables) {
        FColumns = table.Columns;
        FCellTexts = table.Cells;
        FitColumns();
    }
    TTableFit whole{FFit.Landscape, 0.0, 1};
    FFittedTables.clear();
    for (const TReportTable &table : FTables) {
        FColumns = table.Columns;
        FCellTexts = table.Cells;
        FFit = TTableFit{};
        FitColumns();
        FFittedTables.push_back({FHeaderFont, FBodyFont, FStationFont, FColumnSets});
        if (FFit.PointSize > 0 && (whole.PointSize == 0 || FFit.PointSize < whole.PointSize))
            whole.PointSize = FFit.PointSize;
        whole.ColumnSets = std::max(whole.ColumnSets, FFit.ColumnSets);
    }
    FFit = whole;
}

void TReportLayout::FitColumns() {
    const auto total = [](const std::vector<double> &widths) {
        return std::accumulate(widths.begin(), widths.end(), 0.0);
    };
    std::vector<double> natural = NaturalWidths(1.0);
    if (total(natural) > AvailableWidth() && FOrientation == poPortrait && !FDrawOptions.OrientationFixed) {
        const TPageGeometry turned{FGeometry.YDPI, FGeometry.XDPI, FGeometry.Height, FGeometry.Width};
        // Only where the margins leave room on the sheet turned.
        if (MarginProblem(FDrawOptions, turned.Width * 2.54 / turned.XDPI, turned.Height * 2.54 / turned.YDPI)
                .isEmpty()) {
            FGeometry = turned;
            FOrientation = poLandscape;
            FFit.Landscape = true;
            natural = NaturalWidths(1.0);
        }
    }
    const double largest = std::max({FDrawOptions.TableHeaderFont.PointSize,
                                     FDrawOptions.TableBodyFont.PointSize, FDrawOptions.StationFont.PointSize});
    double scale = 1.0;
    while (total(natural) > AvailableWidth() && largest * scale > MinTablePointSize) {
        scale = std::max(MinTablePointSize / largest, scale - 1.0 / 16.0);
        natural = NaturalWidths(scale);
    }
    FHeaderFont = ScaledFont(FDrawOptions.TableHeaderFont, scale);
    FBodyFont = ScaledFont(FDrawOptions.TableBodyFont, scale);
    FStationFont = ScaledFont(FDrawOptions.StationFont, scale);
    if (scale < 1.0)
        FFit.PointSize = std::max({FHeaderFont.PointSize, FBodyFont.PointSize, FStationFont.PointSize});

    const double available = AvailableWidth();
    if (total(natural) <= available) {
        TColumnSet all;
        for (std::size_t c = 0; c < FColumns.size(); ++c)
            all.Columns.push_back(c);
        // The columns' own proportions where every text has its room in them.
        double sum = 0;
        for (const TResultColumn &column : FColumns)
            sum += column.ReportWidth;
        bool roomy = sum > 0;
        for (std::size_t c = 0; c < FColumns.size() && roomy; ++c)
            roomy = available * FColumns[c].ReportWidth / sum >= natural[c];
        if (roomy) {
            all.Tables.resize(FColumns.size());
            for (std::size_t c = 0; c < FColumns.size(); ++c) {
                all.Tables[c].Width = available * FColumns[c].ReportWidth / sum;
                all.Tables[c].Left = c == 0 ? 0.0 : all.Tables[c - 1].Left + all.Tables[c - 1].Width;
            }
        } else {
            SpreadColumns(all, natural, available);
        }
        FColumnSets = {all};
    } else {
        FColumnSets = SplitColumns(natural, available);
        for (TColumnSet &set : FColumnSets)
            SpreadColumns(set, natural, available);
    }
    FFit.ColumnSets = static_cast<int>(FColumnSets.size());
}

QString TReportLayout::FitNote() const {
    QStringList notes;
    if (FFit.Landscape)
        notes << QCoreApplication::translate(
            "tess::TReportLayout",
            "The table is wider than portrait paper: the report is laid out in landscape.");
    if (FFit.PointSize > 0)
        notes << QCoreApplication::translate("tess::TReportLayout",
                                             "The table is set in %1 pt to fit the page's width.")
                     .arg(QString::number(FFit.PointSize, 'g', 3));
    if (FFit.ColumnSets > 1)
        notes << QCoreApplication::translate(
                     "tess::TReportLayout",
                     "The table is wider than the page: its columns continue on %1 runs of pages, "
                     "each with the station columns.")
                     .arg(FFit.ColumnSets);
    return notes.join(QLatin1Char(' '));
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
    const int h = FWidths.Extent(FCanvas->Font(), QStringLiteral("Q")).height();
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
    FCanvas->Font() = PrinterFont(Font);
    return saved;
}

void TReportLayout::DrawAlignToPageText(int Y, int Align, const QString &Text, const TReportFont &Font) {
    if (Text.isEmpty())
        return;
    const QFont saved = UsePrinterFont(Font);
    const QSize size = FWidths.Extent(FCanvas->Font(), Text);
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
    const int w = FWidths.Width(FCanvas->Font(), Text);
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
                                      const QString &Value, const TReportFont &Font) {
    const QFont saved = UsePrinterFont(Font);
    QString Text = Value;
    QSize size = FWidths.Extent(FCanvas->Font(), Text);
    // Columns are as wide as their texts; only a name wider than the page
    // is left without room, and is cut short rather than run over its line.
    const int room = Rect.Right - Rect.Left - 2 * CellPadding();
    if (size.width() > room) {
        Text = QFontMetrics(FCanvas->Font()).elidedText(Value, Qt::ElideRight, std::max(room, 0));
        size = FWidths.Extent(FCanvas->Font(), Text);
    }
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
    FPageLines.push_back({X, Y1, X, Y2, Width});
}

void TReportLayout::DrawHozLine(int X1, int X2, int Y, int Width) {
    FPageLines.push_back({X1, Y, X2, Y, Width});
}

void TReportLayout::DrawPageLines() {
    // The page is black on white, so where its lines come among its texts
    // changes nothing on paper; drawn together, width by width, they are
    // one path per width for a paged device instead of one per line.
    const int saved = FCanvas->Pen().width();
    std::vector<int> widths;
    for (const TPageLine &line : FPageLines)
        if (std::find(widths.begin(), widths.end(), line.Width) == widths.end())
            widths.push_back(line.Width);
    for (const int width : widths) {
        FCanvas->Pen().setWidth(width);
        for (const TPageLine &line : FPageLines) {
            if (line.Width != width)
                continue;
            FCanvas->MoveTo(line.X1, line.Y1);
            FCanvas->LineTo(line.X2, line.Y2);
        }
    }
    FCanvas->Pen().setWidth(saved);
    FPageLines.clear();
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
    DrawAlignToPageText(
        Y, taCenter,
        !FTitle.isEmpty()         ? FTitle
        : FUTMProjection.UseUTM ? QCoreApplication::translate("tess::TReportLayout", "TRAVERSE COMPUTATION ON UTM")
                                : QCoreApplication::translate("tess::TReportLayout", "TRAVERSE COMPUTATION"),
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
        {QCoreApplication::translate("tess::TReportLayout", "PROJECT  :  ") +
             Q(InfoText(info, iiProjectName)),
         QCoreApplication::translate("tess::TReportLayout", "LOCATION  :  ") + Q(InfoText(info, iiLocation))},
        {QCoreApplication::translate("tess::TReportLayout", "LOOP NO.  :  ") + Q(InfoText(info, iiLoopNo)),
         QCoreApplication::translate("tess::TReportLayout", "OBSERVED DATE  :  ") +
             Q(InfoText(info, iiSurveyDate))},
        {QCoreApplication::translate("tess::TReportLayout", "FROM STATION  :  ") +
             Q(InfoText(info, iiFromStation)),
         QCoreApplication::translate("tess::TReportLayout", "TO STATION  :  ") +
             Q(InfoText(info, iiToStation))},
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
            sections > 1
                ? QCoreApplication::translate("tess::TReportLayout", "  Section  = > %1 = ").arg(i + 1)
                : QStringLiteral(" = ");
        const double corr = i < s.CorrAngles.size() ? s.CorrAngles[i] : 0.0;
        rows.push_back(
            {QCoreApplication::translate("tess::TReportLayout", "Error angle") + label +
                 fixed(s.ErrorAngles[i] * 3600.0, 2, 4) +
                 QCoreApplication::translate("tess::TReportLayout", " second."),
             QCoreApplication::translate("tess::TReportLayout", "Correction angle  = ") +
                 (FLeastSquares ? QCoreApplication::translate("tess::ResultText", LeastSquaresCorrectionText)
                                : fixed(corr * 3600.0, 2, 4) +
                                      QCoreApplication::translate("tess::TReportLayout", " second."))});
    }
    if (s.IsUTM && s.UseMeanElevation)
        rows.push_back({QCoreApplication::translate("tess::TReportLayout", "Mean Latitude = ") +
                            Q(LatitudeToDMSUtf8(separator, s.MeanLatitude)),
                        QCoreApplication::translate("tess::TReportLayout", "Mean Elevation = ") +
                            fixed(s.MeanElevation, 2, 4) + QStringLiteral(" m.")});
    else
        rows.push_back({QCoreApplication::translate("tess::TReportLayout", "Mean Latitude =  -"),
                        QCoreApplication::translate("tess::TReportLayout", "Mean Elevation =  -")});
    rows.push_back({QCoreApplication::translate("tess::TReportLayout", "Sum observed distance = ") +
                        grouped(s.SumObsDist, 3, 7) + QStringLiteral(" m."),
                    // Off the UTM grid no distance is reduced to it.
                    QCoreApplication::translate("tess::TReportLayout", "Sum Grid distance = ") +
                        (FUTMProjection.UseUTM ? grouped(s.SumGridDist, 3, 7) + QStringLiteral(" m.")
                                               : QStringLiteral(" -"))});
    // Without a closure (open traverse, closing azimuth only) there are no
    // closure figures: zeros would read as a perfect closure.
    auto metres = [&](double value) {
        return s.HasClosure ? fixed(value, 3, 7) + QStringLiteral(" m.") : QStringLiteral(" -");
    };
    const QString ratio = Q(ClosingRatioText(s));
    rows.push_back(
        {QCoreApplication::translate("tess::TReportLayout", "Error in Northing = ") + metres(s.ErrorNorthing),
         QCoreApplication::translate("tess::TReportLayout", "Error in Easting = ") + metres(s.ErrorEasting)});
    rows.push_back(
        {QCoreApplication::translate("tess::TReportLayout", "Linear Closure = ") + metres(s.Misclosure),
         QCoreApplication::translate("tess::TReportLayout", "Closing Ratio = ") + ratio});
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

void TReportLayout::DrawBlock(int &Page, int &Y, const TReportBlock &Block) {
    const TReportFont &font = FDrawOptions.SummFont;
    const int thick = FDrawOptions.FThickLineWidth;
    const int x1 = FrameLeft(), x2 = FrameRight();
    const int leftX = InfoColumnLeft(), rightX = InfoColumnRight();
    const int gap = 2 * CellPadding();
    const QFontMetrics metrics(PrinterFont(font));
    // A text longer than its room is cut short: it never runs into its
    // neighbour or over the frame.
    const auto fitted = [&](const QString &text, int room) {
        return metrics.elidedText(text, Qt::ElideRight, std::max(room, 0));
    };
    const auto line = [&](const QString &left, const QString &right, const TReportFont &lineFont) {
        const int h = ForceNewPageCheck(Page, Y, lineFont);
        if (right.isEmpty()) {
            DrawAlignText(leftX, Y, taLeftJustify, fitted(left, x2 - gap - leftX), lineFont);
        } else {
            DrawAlignText(leftX, Y, taLeftJustify, fitted(left, rightX - gap - leftX), lineFont);
            DrawAlignText(rightX, Y, taLeftJustify, fitted(right, x2 - gap - rightX), lineFont);
        }
        Y += h;
        DrawVertLine(x1, Y - h, Y, thick);
        DrawVertLine(x2, Y - h, Y, thick);
    };
    if (!Block.Title.isEmpty())
        line(Block.Title, QString(), FDrawOptions.ProjInfoFont);
    for (const auto &row : Block.Rows)
        line(row[0], row[1], font);
    DrawHozLine(x1, x2, Y, thick);
}

void TReportLayout::DrawTablesReport() {
    int page = 0;
    int y = -2;
    DrawMainTitle(page, y);
    for (const TReportBlock &block : FBlocks)
        DrawBlock(page, y, block);
    for (std::size_t t = 0; t < FTables.size() && t < FFittedTables.size(); ++t) {
        const TFittedTable &fitted = FFittedTables[t];
        FColumns = FTables[t].Columns;
        FCellTexts = FTables[t].Cells;
        FHeaderFont = fitted.Header;
        FBodyFont = fitted.Body;
        FStationFont = fitted.Station;
        for (std::size_t k = 0; k < fitted.Sets.size(); ++k) {
            if (k > 0)
                y = -1; // further columns start a page of their own
            // The title, one line apart from what is above it, on the page
            // of the table's captions.
            const TReportFont &titleFont = FDrawOptions.ProjInfoFont;
            int h = ForceNewPageCheck(page, y, titleFont);
            y += h;
            h = ForceNewPageCheck(page, y, titleFont);
            const QString title = k == 0 ? FTables[t].Title
                                         : FTables[t].Title + QStringLiteral(" (continued)");
            DrawAlignText(FrameLeft(), y, taLeftJustify, title, titleFont);
            y += h;
            DrawTableHeaders(page, y, fitted.Sets[k]);
            DrawTableBodys(page, y, fitted.Sets[k]);
        }
    }
}

void TReportLayout::DrawTableHeaders(int &Page, int &Y, const TColumnSet &Set) {
    const TReportFont &font = FHeaderFont;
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
    const std::size_t count = std::min(Set.Columns.size(), Set.Tables.size());
    auto column = [&](std::size_t k) -> const TResultColumn & { return FColumns[Set.Columns[k]]; };
    for (std::size_t i = 0; i < count; ++i) {
        const int cx = ColumnLeft(Set.Tables[i]);
        const QString group = QCoreApplication::translate("tess::ResultColumns", column(i).ReportGroupText());
        if (!group.isEmpty()) {
            // The group's caption over its columns, each column's own below.
            std::size_t last = i;
            while (last + 1 < count &&
                   group ==
                       QCoreApplication::translate("tess::ResultColumns", column(last + 1).ReportGroupText()))
                ++last;
            const int groupRight = ColumnRight(Set.Tables[last]);
            DrawRectAlignText({cx, top, groupRight, top + h}, taCenter, tlCenter, group, font);
            DrawHozLine(cx, groupRight, top + h, thick);
            for (std::size_t member = i; member <= last; ++member) {
                const int left = ColumnLeft(Set.Tables[member]);
                const int right = ColumnRight(Set.Tables[member]);
                const QStringList own = CaptionLines(column(member).ReportCaptionText());
                DrawRectAlignText({left, top + h, right, bottom}, taCenter, tlCenter, own.value(0), font);
                DrawVertLine(right, member == last ? top : top + h, bottom, thick);
            }
            i = last;
            continue;
        }
        const QStringList lines = CaptionLines(column(i).ReportCaptionText());
        const int cr = ColumnRight(Set.Tables[i]);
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

void TReportLayout::DrawTableBodys(int &Page, int &Y, const TColumnSet &Set) {
    const TDrawOptions &o = FDrawOptions;
    const int x1 = FrameLeft(), x2 = FrameRight();
    const double bottomLimit = FGeometry.Height - Inch2Cm(o.MarginBottom);
    int pageBefore = Page;
    int h = ForceNewPageCheck(Page, Y, FBodyFont);
    if (Page != pageBefore)
        DrawTableHeaders(Page, Y, Set);
    const std::size_t n = FCellTexts.size();
    const std::size_t count = std::min(Set.Columns.size(), Set.Tables.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int top = Y;
        const int bottom = Y + h;
        DrawHozLine(x1, x2, bottom, o.FThinLineWidth);
        DrawVertLine(x1, top, bottom, o.FThickLineWidth);
        DrawVertLine(x2, top, bottom, o.FThickLineWidth);

        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t c = Set.Columns[k];
            const TResultColumn &column = FColumns[c];
            const TlmfRectangle box{ColumnLeft(Set.Tables[k]), top, ColumnRight(Set.Tables[k]), bottom};
            const QString &text = FCellTexts[i][c];
            if (!text.isEmpty()) {
                const bool name = column.Kind == TColumnKind::Name;
                DrawRectAlignText(box, column.ReportCentred ? taCenter : taRightJustify, tlCenter, text,
                                  name ? FStationFont : FBodyFont);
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
        h = ForceNewPageCheck(Page, Y, FBodyFont);
        if (Page != pageBefore)
            DrawTableHeaders(Page, Y, Set);
    }
}

void TReportLayout::DrawHdrFtrPage(int Page) {
    const TDrawOptions &o = FDrawOptions;
    const int headerY = Round(Inch2Cm(o.HeaderMargin));
    const int footerY = Round(FGeometry.Height - Inch2Cm(o.FooterMargin));
    DrawAlignToPageText(headerY, o.HeaderAlign, o.Header, o.HeaderFont);
    DrawAlignToPageText(footerY, o.FooterAlign, o.Footer, o.FooterFont);
    // The page number as set up, the default's words in the language in force.
    const QString pageNumText = o.PageNumText == QLatin1String("Page %d")
                                    ? QCoreApplication::translate("tess::TReportLayout", "Page %d")
                                    : o.PageNumText;
    const QString number = FormatPageNumber(pageNumText, Page);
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
