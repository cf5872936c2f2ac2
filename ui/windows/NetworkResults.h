// The results of a network adjustment in a window of three tabs: Points
// (adjusted coordinates, standard deviations, standard and confidence
// ellipses), Observations (observed and adjusted values, residuals,
// Baarda's w, redundancy numbers, minimal detectable biases; the suspected
// outlier and every |w| above the critical value marked) and Statistics.
// Every column sorts by its numbers; Copy puts the selected cells on the
// clipboard tab-separated, as the tables show them.
#pragma once

#include "core/network/NetworkAdjustment.h"
#include "core/network/NetworkTexts.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QStandardItemModel;
class QTabWidget;
class QTableView;

namespace tess {

// One adjustment of a network, as every view of it reads it.
struct TNetworkRun {
    network::TNetwork Net;
    network::TNetworkResult Result;
    network::TNetworkSettings Settings;
    std::vector<std::string> Members; // absolute paths; SourceFile indexes them
    // The members as the report and workbook list them: path, kind, and the
    // points and observations each brought.
    std::vector<network::TNetworkMember> Summary;
};
using TNetworkRunSnapshot = std::shared_ptr<const TNetworkRun>;

class TNetworkResultsWindow : public QWidget {
    Q_OBJECT
public:
    enum Tab { PointsTab = 0, ObservationsTab = 1, StatisticsTab = 2 };
    // Columns of the Observations tab.
    enum ObservationColumn {
        ocKind, ocAt, ocFrom, ocTo, ocObserved, ocAdjusted, ocResidual, ocW, ocR, ocMdb, ocMark, ocCount
    };
    // Where the marks of the Observations tab read: the suspected outlier,
    // and the others whose |w| exceeds the critical value.
    static constexpr const char *OutlierMark = QT_TR_NOOP("suspected outlier");
    static constexpr const char *AboveLimitMark = "|w| > 3.29";

    explicit TNetworkResultsWindow(QWidget *parent = nullptr);

    // Shows run (never null) in the three tabs.
    void SetRun(TNetworkRunSnapshot run);
    const TNetworkRunSnapshot &Run() const { return FRun; }

    // Called on a double-click of an observation that came from a traverse:
    // its member's path, and the input table row and column it came from.
    std::function<void(const std::string &path, int row, int column)> OpenSource;

    QTabWidget *Tabs() const { return FTabs; }
    QTableView *View(Tab tab) const { return FViews[tab]; }
    QStandardItemModel *Model(Tab tab) const { return FModels[tab]; }
    // The index in the run of the observation a row of the Observations
    // view (as sorted) shows.
    int ObservationOfRow(int viewRow) const;
    // The selected cells of the current tab, tab-separated, a line per row.
    QString SelectedText() const;
    void Copy() const;
    void SelectAll();
    // What a double-click on a row of the Observations view does.
    void ActivateObservation(int viewRow);

protected:
    void changeEvent(QEvent *event) override;

private:
    void RetranslateUi();
    void FillPoints();
    void FillObservations();
    void FillStatistics();

    TNetworkRunSnapshot FRun;
    QTabWidget *FTabs = nullptr;
    QAction *FCopyAction = nullptr;
    QAction *FSelectAllAction = nullptr;
    QTableView *FViews[3] = {};
    QStandardItemModel *FModels[3] = {};
};

} // namespace tess
