/*
 * Presents a network adjustment as three tables: points, observations and statistics. SetRun keeps
 * the snapshot and the three Fill methods rebuild their item models from it; a change of language
 * runs the same path again, because the translated words are stored in the cells. The views look
 * at the models through sorting proxies, so a row in a view is not a row of the model, and an
 * observation's index is therefore stored in its cell. Double-clicking an observation passes its
 * source file, row and column to OpenSource, and the copy action writes the selected cells as
 * tab-separated text.
 */
#include "ui/windows/NetworkResults.h"

#include "core/AngleText.h"
#include "grid/model/TableLayout.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace tess {

namespace {

// Holds what a cell is sorted by, apart from what it shows: sorted as text, "10.0" would come
// before "9.0".
constexpr int kSortRole = Qt::UserRole + 1;
// Set on the first cell of an observation row: the index into the run's Observations, which stays
// right however the table is sorted.
constexpr int kObservationRole = Qt::UserRole + 2;
constexpr double kDegPerRad = 180.0 / 3.14159265358979323846;
// About 206264.8 arc seconds to the radian.
constexpr double kSecPerRad = kDegPerRad * 3600.0;
// Blank cells sort before every number.
constexpr double kBlankKey = -std::numeric_limits<double>::max();

QStandardItem *TextItem(const std::string &text) {
    auto *item = new QStandardItem(QString::fromStdString(text));
    item->setData(QString::fromStdString(text), kSortRole);
    item->setEditable(false);
    return item;
}

// The key counts for nothing when the text is empty; callers pass 0.0 for blank cells, and
// kBlankKey keeps these apart from a real zero.
QStandardItem *NumberItem(const std::string &text, double key) {
    auto *item = new QStandardItem(QString::fromStdString(text));
    item->setData(text.empty() ? kBlankKey : key, kSortRole);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    item->setEditable(false);
    return item;
}

QStandardItem *Fixed(double value, int decimals) { return NumberItem(FormatFixed(value, decimals), value); }

// Returns the untranslated word, only marked for the translation tools; TrText looks it up when a
// cell is filled, so the language in force then applies. The context string has to match the class
// whose tr() does the lookup, or no translation is found.
const char *ObservationKindName(network::TObservationKind kind) {
    switch (kind) {
    case network::TObservationKind::Direction:
        return QT_TRANSLATE_NOOP("tess::TNetworkResultsWindow", "direction");
    case network::TObservationKind::Angle:
        return QT_TRANSLATE_NOOP("tess::TNetworkResultsWindow", "angle");
    case network::TObservationKind::Distance:
        return QT_TRANSLATE_NOOP("tess::TNetworkResultsWindow", "distance");
    case network::TObservationKind::Azimuth:
        return QT_TRANSLATE_NOOP("tess::TNetworkResultsWindow", "azimuth");
    case network::TObservationKind::HeightDifference:
        return QT_TRANSLATE_NOOP("tess::TNetworkResultsWindow", "height difference");
    }
    return "";
}

bool Angular(network::TObservationKind kind) {
    // Defined by exclusion: a kind added to the enumeration counts as an angle until it is named
    // here.
    return kind != network::TObservationKind::Distance && kind != network::TObservationKind::HeightDifference;
}

double Degrees(double radians) {
    // fmod keeps the sign of its first operand, so a negative angle needs a full turn added: -10
    // degrees becomes 350, while 730 becomes 10.
    const double d = std::fmod(radians * kDegPerRad, 360.0);
    return d < 0.0 ? d + 360.0 : d;
}

// An observed or adjusted value: d°mm'ss.s" for angles, metres else.
QStandardItem *ValueItem(network::TObservationKind kind, double value) {
    if (Angular(kind)) {
        // The reduced angle serves as the sort key as well, so the rows sort in the order of the
        // values shown.
        const double degrees = Degrees(value);
        return NumberItem(DegreeToDMSUtf8(TSeparatorType::stDegree, degrees), degrees);
    }
    return NumberItem(FormatFixed(value, 4), value);
}

// A residual or bias: seconds for angles, metres else.
QStandardItem *SmallItem(network::TObservationKind kind, double value) {
    if (Angular(kind)) {
        // A residual of 0.00001 rad, for example, is shown as 2.06 seconds. The sign is kept, and
        // sorting goes by the signed value.
        const double seconds = value * kSecPerRad;
        return NumberItem(FormatFixed(seconds, 2) + "\u2033", seconds);
    }
    return NumberItem(FormatFixed(value, 4) + " m", value);
}

QTableView *MakeView(QStandardItemModel *model, QWidget *parent, bool sortable) {
    auto *view = new QTableView(parent);
    // The proxy sorts by the numbers under kSortRole and leaves the model's own order alone.
    auto *proxy = new QSortFilterProxyModel(view);
    proxy->setSourceModel(model);
    proxy->setSortRole(kSortRole);
    view->setModel(proxy);
    view->setSortingEnabled(sortable);
    // Enabling sorting sorts the view at once by the header's current column. Column -1 undoes
    // that and shows the rows in the model's order until the user clicks a header.
    if (sortable)
        view->sortByColumn(-1, Qt::AscendingOrder);
    view->setSelectionBehavior(QAbstractItemView::SelectItems);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->setVisible(false);
    view->horizontalHeader()->setHighlightSections(false);
    return view;
}

void Headers(QStandardItemModel *model, const QStringList &captions) {
    // clear() drops the header labels and the column count together with the rows, so both are set
    // again for every fill.
    model->clear();
    model->setColumnCount(captions.size());
    model->setHorizontalHeaderLabels(captions);
}

// A text of this window in the language in force, for the std::string cells.
std::string TrText(const char *text) {
    return TNetworkResultsWindow::tr(text).toStdString();
}

} // namespace

TNetworkResultsWindow::TNetworkResultsWindow(QWidget *parent) : QWidget(parent, Qt::Window) {
    FTabs = new QTabWidget(this);
    // One index serves for the model, the view and the tab page, so PointsTab, ObservationsTab and
    // StatisticsTab must agree with the order in which the pages are added. The statistics are not
    // sortable: their lines are meant to be read in sequence.
    for (int t = 0; t < 3; ++t) {
        FModels[t] = new QStandardItemModel(this);
        FViews[t] = MakeView(FModels[t], FTabs, t != StatisticsTab);
        FTabs->addTab(FViews[t], QString());
    }
    // The index comes from the proxy, so its row is a view row; ActivateObservation expects
    // exactly that.
    connect(FViews[ObservationsTab], &QTableView::doubleClicked, this,
            [this](const QModelIndex &index) { ActivateObservation(index.row()); });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(FTabs);

    auto *copy = FCopyAction = new QAction(this);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WindowShortcut);
    connect(copy, &QAction::triggered, this, [this] { Copy(); });
    auto *selectAll = FSelectAllAction = new QAction(this);
    selectAll->setShortcut(QKeySequence::SelectAll);
    selectAll->setShortcutContext(Qt::WindowShortcut);
    connect(selectAll, &QAction::triggered, this, [this] { SelectAll(); });
    // The views carry the two actions for their context menus. The window gets them too, so the
    // shortcuts work wherever the focus is within it.
    for (QTableView *view : FViews) {
        view->setContextMenuPolicy(Qt::ActionsContextMenu);
        view->addAction(copy);
        view->addAction(selectAll);
    }
    addAction(copy);
    addAction(selectAll);
    // Needs the tabs and both actions to exist. No run has been set yet, so no table is filled
    // here.
    RetranslateUi();
    resize(1000, 560);
}

void TNetworkResultsWindow::RetranslateUi() {
    setWindowTitle(tr("Network adjustment"));
    // In the order of the tab pages, since position t names page t.
    const char *names[] = {QT_TR_NOOP("Points"), QT_TR_NOOP("Observations"), QT_TR_NOOP("Statistics")};
    for (int t = 0; t < 3; ++t)
        FTabs->setTabText(t, tr(names[t]));
    FCopyAction->setText(tr("Copy"));
    FSelectAllAction->setText(tr("Select All"));
    // The tables' captions and words are written into their cells.
    if (FRun)
        SetRun(FRun);
}

void TNetworkResultsWindow::changeEvent(QEvent *event) {
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QWidget::changeEvent(event);
}

// The run must not be null, as the Fill methods use it unchecked. Taking it by value matters:
// RetranslateUi passes FRun itself, and the move then empties the parameter's copy and not FRun.
void TNetworkResultsWindow::SetRun(TNetworkRunSnapshot run) {
    FRun = std::move(run);
    FillPoints();
    FillObservations();
    FillStatistics();
    // Done after filling, because the widths are measured from the cells' contents.
    for (QTableView *view : FViews)
        view->resizeColumnsToContents();
}

void TNetworkResultsWindow::FillPoints() {
    QStandardItemModel *model = FModels[PointsTab];
    // The confidence is a fraction: 0.95 makes the last two captions read 95.0 %.
    const QString p = QString::fromStdString(FormatFixed(FRun->Settings.Confidence * 100.0, 1));
    Headers(model, {tr("Point"), tr("Datum"), tr("N (m)"), tr("E (m)"), tr("σN (m)"), tr("σE (m)"),
                    tr("Ellipse a (m)"), tr("Ellipse b (m)"), tr("Ellipse azimuth"),
                    tr("a at %1 % (m)").arg(p), tr("b at %1 % (m)").arg(p)});
    const network::TNetwork &net = FRun->Net;
    const network::TNetworkResult &r = FRun->Result;
    // Point i of the network and point i of the result belong together. If one list is shorter,
    // the rows end with it.
    for (std::size_t i = 0; i < net.Points.size() && i < r.Points.size(); ++i) {
        const network::TAdjustedPoint &a = r.Points[i];
        // In a free network no point holds the datum, so even one entered as fixed is listed as
        // free and shows its standard deviations.
        const bool fixed = !r.FreeDatum && net.Points[i].Kind == network::TPointKind::Fixed;
        QList<QStandardItem *> row{TextItem(net.Points[i].Name),
                                   TextItem(fixed ? tr("fixed").toStdString() : tr("free").toStdString()),
                                   Fixed(a.Northing, 4), Fixed(a.Easting, 4)};
        if (fixed) {
            // Seven blanks fill the columns from σN to the second confidence axis: eleven captions
            // less the four cells already in the row. A column added above changes this count.
            for (int c = 0; c < 7; ++c)
                row << NumberItem("", 0.0);
        } else {
            row << Fixed(a.SigmaNorthingM, 4) << Fixed(a.SigmaEastingM, 4) << Fixed(a.EllipseMajorM, 4)
                << Fixed(a.EllipseMinorM, 4)
                << NumberItem(DegreeToDMSUtf8(TSeparatorType::stDegree, a.EllipseAzimuthDeg), a.EllipseAzimuthDeg)
                << Fixed(a.ConfidenceMajorM, 4) << Fixed(a.ConfidenceMinorM, 4);
        }
        model->appendRow(row);
    }
}

void TNetworkResultsWindow::FillObservations() {
    QStandardItemModel *model = FModels[ObservationsTab];
    Headers(model, {tr("Kind"), tr("At"), tr("From"), tr("To"), tr("Observed"), tr("Adjusted"),
                    tr("Residual"), QStringLiteral("w"), QStringLiteral("r"), tr("MDB"), tr("Test")});
    const network::TNetwork &net = FRun->Net;
    const network::TNetworkResult &r = FRun->Result;
    // Observation k of the network and result k belong together, as with the points. The indexes
    // in At and To are used unchecked, whereas a negative From means there is no such point and
    // leaves the cell blank.
    for (std::size_t k = 0; k < net.Observations.size() && k < r.Observations.size(); ++k) {
        const network::TNetworkObservation &o = net.Observations[k];
        const network::TAdjustedObservation &a = r.Observations[k];
        QList<QStandardItem *> row{
            TextItem(TrText(ObservationKindName(o.Kind)) + (o.Held ? tr(" (held)").toStdString() : std::string())),
            TextItem(net.Points[o.At].Name),
            TextItem(o.From >= 0 ? net.Points[o.From].Name : std::string()),
            TextItem(net.Points[o.To].Name),
            ValueItem(o.Kind, o.Observed),
            ValueItem(o.Kind, a.Adjusted),
            SmallItem(o.Kind, a.Residual)};
        // An observation with no redundancy (or held) is not tested: no w, no MDB.
        const bool tested = a.Redundancy > 0.0 && a.MinimalBias > 0.0 && !o.Held;
        // The redundancy is shown for untested observations too; it can be the reason why the
        // cells on either side are blank.
        row << (tested ? Fixed(a.Standardised, 2) : NumberItem("", 0.0)) << Fixed(a.Redundancy, 3)
            << (tested ? SmallItem(o.Kind, a.MinimalBias) : NumberItem("", 0.0));
        // The suspected outlier takes precedence: if its |w| is also above the limit, it gets the
        // outlier mark and the red background, while other values above the limit get the second
        // mark and the orange one. |w| exactly at the limit is not marked.
        const bool outlier = static_cast<int>(k) == r.SuspectedOutlier;
        const bool above = tested && std::abs(a.Standardised) > network::kSnoopingLimit;
        row << TextItem(outlier ? TrText(OutlierMark) : above ? TrText(AboveLimitMark) : std::string());
        // Column 0 is where ObservationOfRow reads the index back.
        row.front()->setData(static_cast<int>(k), kObservationRole);
        if (outlier || above) {
            const QColor colour = outlier ? QColor(255, 190, 190) : QColor(255, 230, 180);
            for (QStandardItem *item : row)
                item->setBackground(colour);
        }
        // A negative file or a row of 0 or less means there is no input row to open. Such an
        // observation gets no hint, and ActivateObservation ignores it by the same test.
        if (o.SourceFile >= 0 && o.SourceRow > 0)
            row.front()->setToolTip(tr("Double-click to open %1 at row %2")
                                        .arg(QString::fromStdString(FRun->Members.at(o.SourceFile)))
                                        .arg(o.SourceRow));
        model->appendRow(row);
    }
}

void TNetworkResultsWindow::FillStatistics() {
    QStandardItemModel *model = FModels[StatisticsTab];
    Headers(model, {tr("Quantity"), tr("Value")});
    const network::TNetwork &net = FRun->Net;
    const network::TNetworkResult &r = FRun->Result;
    const network::TNetworkSettings &s = FRun->Settings;
    // Both cells are plain text, numbers included; this table is not sorted, so it needs no
    // numeric keys.
    auto add = [model](const std::string &name, const std::string &value) {
        model->appendRow({TextItem(name), TextItem(value)});
    };
    add(tr("Observations").toStdString(), std::to_string(r.ObservationCount));
    add(tr("Unknowns").toStdString(), std::to_string(r.UnknownCount));
    add(tr("Degrees of freedom").toStdString(), std::to_string(r.DegreesOfFreedom));
    // Without redundancy there is no variance factor to test, so the other branch writes the same
    // two lines with words in place of numbers. Otherwise the test value is the variance factor
    // times the degrees of freedom: 1.2 with 10 degrees of freedom is shown as 12.00, followed by
    // the bounds it is judged by.
    if (r.GlobalTestPossible) {
        add(tr("Variance factor s₀²").toStdString(), FormatFixed(r.VarianceFactor, 3));
        add(tr("χ² global test (95 %)").toStdString(),
            (r.GlobalTestPassed ? tr("passed").toStdString() : tr("failed").toStdString()) +
                ": v\u1d40Pv = " + FormatFixed(r.VarianceFactor * r.DegreesOfFreedom, 2) +
                tr(", accepted from ").toStdString() + FormatFixed(r.ChiSquareLower, 2) +
                tr(" to ").toStdString() + FormatFixed(r.ChiSquareUpper, 2));
    } else {
        add(tr("Variance factor s₀²").toStdString(), tr("none (no redundancy)").toStdString());
        add(tr("χ² global test (95 %)").toStdString(),
            tr("not possible without redundancy; the standard deviations are a priori").toStdString());
    }
    add(tr("Iterations").toStdString(), std::to_string(r.Iterations));
    add(tr("Datum").toStdString(),
        r.FreeDatum
            ? tr("free network, inner constraints on the approximate coordinates of all points").toStdString()
            : tr("fixed and weighted points as given").toStdString());
    add(tr("Confidence of the ellipses").toStdString(), FormatFixed(s.Confidence * 100.0, 1) +
                                                            tr(" % (factor ").toStdString() +
                                                            FormatFixed(r.ConfidenceFactor, 3) + ")");
    // A negative index means that no observation is suspected. The same index marks the row in the
    // observations table, so both places name the same observation.
    if (r.SuspectedOutlier >= 0) {
        const network::TNetworkObservation &o = net.Observations[r.SuspectedOutlier];
        std::string text = TrText(ObservationKindName(o.Kind)) + " " + net.Points[o.At].Name;
        if (o.From >= 0)
            text += " " + net.Points[o.From].Name;
        text += " " + net.Points[o.To].Name + " (w = " +
                FormatFixed(r.Observations[r.SuspectedOutlier].Standardised, 2) + ")";
        add(tr("Suspected outlier").toStdString(), text);
    } else {
        add(tr("Suspected outlier").toStdString(),
            tr("none (no |w| above ").toStdString() + FormatFixed(network::kSnoopingLimit, 2) + ")");
    }
    // Without the relative test the table ends here, with no lines for point pairs.
    if (!s.TestRelative) {
        add(tr("Relative precision").toStdString(), tr("not tested").toStdString());
        return;
    }
    add(tr("Relative precision test (95 %)").toStdString(),
        FormatFixed(s.RelativeMm, 1) + " mm + " + FormatFixed(s.RelativePpm, 1) + " ppm");
    // The square root of the 95 % point of chi-square with two degrees of freedom: -2 ln 0.05 is
    // 5.991 and its root 2.448. A major axis of 0.0100 m is therefore listed as 0.0245 m.
    const double factor95 = std::sqrt(-2.0 * std::log(0.05));
    int failed = 0;
    // Pairs that were not tested are neither listed nor counted as failed. The verdict itself
    // comes from the result; here it is only put into words and summed up.
    for (const network::TRelativeEllipse &e : r.RelativeEllipses) {
        if (!e.Tested)
            continue;
        failed += e.Passed ? 0 : 1;
        add(net.Points[e.From].Name + " \u2013 " + net.Points[e.To].Name,
            (e.Passed ? tr("passed").toStdString() : tr("failed").toStdString()) +
                ": a = " + FormatFixed(e.MajorM * factor95, 4) + tr(" m, allowed ").toStdString() +
                FormatFixed(e.AllowedM, 4) + " m");
    }
    add(tr("Relative precision").toStdString(),
        failed == 0 ? tr("every pair passed").toStdString()
                    : std::to_string(failed) + tr(" pairs failed").toStdString());
}

int TNetworkResultsWindow::ObservationOfRow(int viewRow) const {
    const QAbstractItemModel *proxy = FViews[ObservationsTab]->model();
    // The proxy turns the view row into the right cell whatever the sorting. A row outside the
    // table gives an invalid value, and so -1.
    const QVariant k = proxy->index(viewRow, 0).data(kObservationRole);
    return k.isValid() ? k.toInt() : -1;
}

void TNetworkResultsWindow::ActivateObservation(int viewRow) {
    const int k = ObservationOfRow(viewRow);
    // The callback may be unset, in which case a double click does nothing.
    if (k < 0 || !FRun || !OpenSource)
        return;
    const network::TNetworkObservation &o = FRun->Net.Observations[k];
    if (o.SourceFile < 0 || o.SourceRow <= 0 || o.SourceFile >= static_cast<int>(FRun->Members.size()))
        return;
    // Stations lie on the odd rows of the input table, legs on the even ones.
    int column = TTableLayout::colHozAngle;
    // An azimuth from row 6 opens in the azimuth column and a distance from row 6 in the distance
    // column, while a direction from row 5 keeps the angle column set above.
    if (o.SourceRow % 2 == 0)
        column = o.Kind == network::TObservationKind::Azimuth ? TTableLayout::colAzimuth : TTableLayout::colHozDist;
    OpenSource(FRun->Members[o.SourceFile], o.SourceRow, column);
}

QString TNetworkResultsWindow::SelectedText() const {
    const QTableView *view = FViews[FTabs->currentIndex()];
    const QModelIndexList selected = view->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return {};
    // The selection lists its cells in no promised order; the nested maps sort them by row and
    // column. These are view rows, so the text follows the sorting on screen.
    std::map<int, std::map<int, QString>> cells;
    // Starting values beyond any real column, so the first cell replaces both.
    int firstColumn = std::numeric_limits<int>::max(), lastColumn = -1;
    for (const QModelIndex &index : selected) {
        cells[index.row()][index.column()] = index.data(Qt::DisplayRole).toString();
        firstColumn = std::min(firstColumn, index.column());
        lastColumn = std::max(lastColumn, index.column());
    }
    QString text;
    for (const auto &[row, columns] : cells) {
        // Each line covers the whole span of selected columns, so cells stay aligned when pasted
        // into a sheet. With a in row 0, column 1 and b in row 2, column 3, the lines are a, tab,
        // tab and tab, tab, b; row 1 has no selected cell and is left out.
        for (int c = firstColumn; c <= lastColumn; ++c) {
            if (c > firstColumn)
                text += QLatin1Char('\t');
            if (const auto it = columns.find(c); it != columns.end())
                text += it->second;
        }
        text += QLatin1Char('\n');
    }
    return text;
}

void TNetworkResultsWindow::Copy() const {
    const QString text = SelectedText();
    // With nothing selected the clipboard keeps what it held.
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

// Acts on the table of the visible tab, the same one SelectedText reads.
void TNetworkResultsWindow::SelectAll() { FViews[FTabs->currentIndex()]->selectAll(); }

} // namespace tess
