// The network in the window: a project of two traverse documents made on
// the Network page, saved, adjusted; the results tabs filled with the
// outlier marked; its double-click opening the document at its cell; the
// project reopened with a member missing.
#include "MainWindowTestSupport.h"

#include "ui/windows/NetworkResults.h"

#include <QDoubleSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeWidget>

#include <nlohmann/json.hpp>

namespace tess::test {
namespace {

// A spur from the link traverse's closing pair to X and on to its T4, its
// last distance 0.15 m long: the gross error data snooping must find.
const char *const kSpur = "BM4\t\t\t\t1521547.423\t672744.286\n\t\n"
                          "BM3\t150.2018\t\t\t1521233.345\t672480.743\n\t\t\t227.031\n"
                          "X\t227.1038\n\t\t\t230.009\nT4\n";

class NetworkWindowTest : public MainWindowTest {
protected:
    QString Document(const QString &name, const std::string &tableText) {
        TTravTable table;
        table.FillUnselectedCell();
        table.PasteText(tableText);
        TBlockFileReadWrite file(QFile::encodeName(TempPath(name)).toStdString());
        file.SetCurAppHeader(CurrentAppHeader());
        file.AssignLineStrings(table.GetRowStrings());
        EXPECT_TRUE(file.WriteTraverseFile()) << file.SaveError.Message();
        return TempPath(name);
    }
};

TEST_F(NetworkWindowTest, AProjectIsMadeSavedAdjustedAndItsOutlierOpened) {
    const QString link = Document(QStringLiteral("link.trv"), ExampleTable("link-traverse.txt"));
    const QString spur = Document(QStringLiteral("spur.trv"), kSpur);
    Window->AddNetworkMembers({link, spur});
    ASSERT_EQ(Window->NetworkMemberList->topLevelItemCount(), 2);
    EXPECT_EQ(Window->NetworkMemberList->topLevelItem(0)->text(1), QStringLiteral("traverse document"));
    EXPECT_EQ(Window->NetworkMemberList->topLevelItem(0)->text(2), QStringLiteral("9"));
    EXPECT_EQ(Window->NetworkMemberList->topLevelItem(1)->text(2), QStringLiteral("4"));
    EXPECT_TRUE(Window->NetworkModified());

    Prompts.SavePath = TempPath(QStringLiteral("job.trvnet"));
    ASSERT_TRUE(Window->MnuSaveNetworkClick());
    EXPECT_FALSE(Window->NetworkModified());
    const nlohmann::json saved = nlohmann::json::parse(ReadText(Prompts.SavePath.toStdString()));
    EXPECT_EQ(saved["members"][0]["path"], "link.trv");
    EXPECT_EQ(saved["members"][1]["path"], "spur.trv");

    Window->mnuNetworkAdjust->trigger();
    ASSERT_TRUE(Prompts.Messages().empty()) << Prompts.Messages().front().toStdString();
    TNetworkResultsWindow *results = Window->NetworkResults();
    ASSERT_NE(results, nullptr);
    const network::TNetworkResult &r = results->Run()->Result;
    EXPECT_EQ(results->Model(TNetworkResultsWindow::PointsTab)->rowCount(),
              static_cast<int>(results->Run()->Net.Points.size()));
    ASSERT_GE(r.SuspectedOutlier, 0);
    // Each row's mark says what its w says; exactly one is the outlier.
    QStandardItemModel *observations = results->Model(TNetworkResultsWindow::ObservationsTab);
    ASSERT_EQ(observations->rowCount(), static_cast<int>(r.Observations.size()));
    int outlierRow = -1;
    for (int row = 0; row < observations->rowCount(); ++row) {
        const QString mark = observations->item(row, TNetworkResultsWindow::ocMark)->text();
        const int k = results->ObservationOfRow(row);
        if (k == r.SuspectedOutlier) {
            EXPECT_EQ(mark, TNetworkResultsWindow::OutlierMark);
            outlierRow = row;
        } else {
            EXPECT_EQ(mark == TNetworkResultsWindow::AboveLimitMark,
                      std::abs(r.Observations[k].Standardised) > network::kSnoopingLimit &&
                          !results->Run()->Net.Observations[k].Held)
                << row;
        }
    }
    ASSERT_GE(outlierRow, 0);
    EXPECT_EQ(observations->item(outlierRow, TNetworkResultsWindow::ocKind)->text(), QStringLiteral("distance"));

    // Sorted by |w| falling, the outlier's row moves; the double-click still
    // finds its observation.
    QTableView *view = results->View(TNetworkResultsWindow::ObservationsTab);
    view->sortByColumn(TNetworkResultsWindow::ocMark, Qt::DescendingOrder);
    int viewRow = -1;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        if (results->ObservationOfRow(row) == r.SuspectedOutlier)
            viewRow = row;
    ASSERT_GE(viewRow, 0);
    results->ActivateObservation(viewRow);
    EXPECT_EQ(Window->FileName(), spur);
    EXPECT_EQ(Window->PageControl1->currentWidget(), Window->TabSheet1);
    EXPECT_EQ(Grid().Col(), TTravTable::colHozDist);
    EXPECT_EQ(Grid().Table().CellText(Grid().Col(), Grid().Row()), "230.009");

    // Copy gives the selected cells tab-separated.
    results->Tabs()->setCurrentIndex(TNetworkResultsWindow::StatisticsTab);
    results->SelectAll();
    const QString copied = results->SelectedText();
    EXPECT_TRUE(copied.startsWith(QStringLiteral("Observations\t%1\n").arg(r.ObservationCount))) << copied.toStdString();
    EXPECT_TRUE(copied.contains(QStringLiteral("Degrees of freedom\t%1\n").arg(r.DegreesOfFreedom)));
}

TEST_F(NetworkWindowTest, AMissingMemberIsNamedAndKept) {
    const QString link = Document(QStringLiteral("link.trv"), ExampleTable("link-traverse.txt"));
    const QString spur = Document(QStringLiteral("spur.trv"), kSpur);
    const QString project = TempPath(QStringLiteral("job.trvnet"));
    std::ofstream(project.toStdString()) << R"({"version": 1, "owner": "crew B",
        "members": [{"path": "link.trv"}, {"path": "spur.trv"}], "settings": {"confidence": 0.99}})";
    ASSERT_TRUE(QFile::remove(spur));
    ASSERT_TRUE(Window->OpenNetworkProject(project));
    ASSERT_EQ(Prompts.Messages().size(), 1u);
    EXPECT_TRUE(Prompts.Messages().front().contains(QStringLiteral("spur.trv")));
    ASSERT_EQ(Window->NetworkMembers().size(), 2u);
    EXPECT_EQ(Window->NetworkMembers()[0].Kind, TMemberKind::TraverseDocument);
    EXPECT_EQ(Window->NetworkMembers()[1].Kind, TMemberKind::Missing);
    EXPECT_DOUBLE_EQ(Window->NetworkProject().Settings.Confidence, 0.99);

    // Adjusting names the missing file and shows nothing.
    Prompts.Reset();
    Window->AdjustNetworkClick();
    ASSERT_EQ(Prompts.Messages().size(), 1u);
    EXPECT_TRUE(Prompts.Messages().front().contains(QStringLiteral("spur.trv")));
    EXPECT_EQ(Window->NetworkResults(), nullptr);

    // A save keeps the missing member and the field this program does not know.
    Window->NetworkConfidence->setValue(95.0);
    EXPECT_TRUE(Window->NetworkModified());
    ASSERT_TRUE(Window->MnuSaveNetworkClick());
    const nlohmann::json saved = nlohmann::json::parse(ReadText(project.toStdString()));
    EXPECT_EQ(saved["members"][1]["path"], "spur.trv");
    EXPECT_EQ(saved["owner"], "crew B");
    EXPECT_EQ(saved["settings"]["confidence"], 0.95);
}

} // namespace
} // namespace tess::test
