// The network plot window's Save as DXF (read back by the program's own
// reader: the layers the window's ellipses ask for, the status line's
// confirmation; a failed save and a missing base drawing told), and the
// picture network --png paints.
#include "core/network/NetworkAdjustment.h"
#include "dxf/DxfReader.h"
#include "dxf/NetworkDrawing.h"
#include "plot/NetworkPlot.h"
#include "plot/PlotPrompts.h"
#include "tests/core/network/SampleNetwork.h"
#include "tests/plot/PlotTestSupport.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <filesystem>

namespace tess::plot::test {
namespace {

// Adjusts a sample network, hands it to a plot window and checks the results from outside: the DXF
// file read back layer by layer, the status text, the messages told, and the pixels of a painted
// picture. These prompts stand in for the dialogs, so SaveDxf runs without a user: the test puts a
// path in saveAs before the call and looks at messages after it. Questions are answered with yes.
class RecordingPrompts : public TPlotPrompts {
public:
    std::vector<QString> messages;
    QString saveAs;

    void ErrorBox(QWidget *, const QString &title, const QString &text) override {
        messages.push_back(title + ": " + text);
    }
    bool WarningOkCancel(QWidget *, const QString &, const QString &) override { return true; }
    void ShowMessage(QWidget *, const QString &text) override { messages.push_back(text); }
    QString SaveDxfFileName(QWidget *, const QString &) override { return saveAs; }
};

// Gives each test an adjusted network, a window showing it and a folder of its own that serves as
// the application folder.
class NetworkPlotWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApplication();
        auto net = std::make_shared<network::TNetwork>(tess::test::TwoLoopsAndALink());
        auto result = std::make_shared<network::TNetworkResult>(network::Adjust(*net, {}));
        // Without a successful adjustment there is nothing to plot, so setting up stops here with
        // the reason given.
        ASSERT_TRUE(result->Success) << result->Failure;
        Net = net;
        Result = result;
        Folder = std::filesystem::path(::testing::TempDir()) /
                 ("tess_network_plot_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // The folder is named after the test, so a file from an earlier run could still be there;
        // it is cleared because one test checks that no file was written.
        std::filesystem::remove_all(Folder);
        std::filesystem::create_directories(Folder / "resources");
        // The base drawing is copied, so a test can remove it without touching the source tree.
        std::filesystem::copy_file(std::filesystem::path(TESS_SOURCE_DIR) / "resources/Drawing_bm_tbm.dxf",
                                   Folder / "resources/Drawing_bm_tbm.dxf");
        Window = std::make_unique<TNetworkPlotWindow>(nullptr, &Prompts);
        Window->SetApplicationFolder(QString::fromStdString(Folder.string()));
        Window->SetNetwork(Net, Result);
    }

    // The entities of each layer of the drawing at path.
    std::map<std::string, int> Layers(const std::string &path) {
        dxf::DxfReaderUi ui;
        std::vector<std::string> skipped;
        bool failed = false;
        // The reader reports failure through the flag, apart from the drawing it returns.
        const std::unique_ptr<dxf::DXF_Object> drawing = dxf::DXF_Object::create_from_file(path, &skipped, ui, &failed);
        EXPECT_FALSE(failed);
        std::map<std::string, int> counts;
        for (const auto &layer : drawing->layers) {
            int n = 0;
            for (const auto &list : layer->entity_lists)
                n += static_cast<int>(list->entities.size());
            counts[layer->name] = n;
        }
        return counts;
    }

    std::shared_ptr<const network::TNetwork> Net;
    std::shared_ptr<const network::TNetworkResult> Result;
    std::filesystem::path Folder;
    RecordingPrompts Prompts;
    // Declared after Prompts, and so destroyed before it: the window is given a plain pointer to
    // the prompts.
    std::unique_ptr<TNetworkPlotWindow> Window;
};

TEST_F(NetworkPlotWindowTest, SaveAsDxfWritesWhatTheWindowShowsAndConfirms) {
    // Counts the points that are not held, since only those have an ellipse.
    int free = 0;
    for (std::size_t i = 0; i < Net->Points.size(); ++i)
        free += !dxf::IsHeldPoint(*Net, *Result, i);
    for (const bool relative : {false, true}) {
        SCOPED_TRACE(relative);
        Window->Canvas()->SetRelativeEllipses(relative);
        const std::string path = (Folder / (relative ? "relative.dxf" : "standard.dxf")).string();
        Prompts.saveAs = QString::fromStdString(path);
        Window->SaveDxf();
        ASSERT_TRUE(Prompts.messages.empty()) << Prompts.messages.front().toStdString();
        EXPECT_EQ(Window->Status()->text(), QStringLiteral("File %1 has been saved completely.").arg(Prompts.saveAs));
        // Indexing the map gives 0 for a name it lacks, so an absent layer and an empty one count
        // the same in the checks below.
        std::map<std::string, int> layers = Layers(path);
        // Each point a symbol and a mark, each free point an ellipse and
        // the factor's text.
        EXPECT_EQ(layers[dxf::kNetworkPointLayer], 2 * static_cast<int>(Net->Points.size()));
        EXPECT_EQ(layers[dxf::kNetworkLabelLayer], static_cast<int>(Net->Points.size()));
        // The one extra entity is the factor's text. Four points with one held would make 8 point
        // entities, 4 labels and 3 + 1 = 4 on this layer.
        EXPECT_EQ(layers[dxf::kNetworkEllipseLayer], free + 1);
        EXPECT_EQ(layers[dxf::kNetworkRelativeEllipseLayer],
                  relative ? static_cast<int>(Result->RelativeEllipses.size()) : 0);
        EXPECT_GT(layers[dxf::kNetworkLineLayer], 0);
    }

    // A save that fails is told, and the earlier confirmation goes.
    Prompts.saveAs = QString::fromStdString((Folder / "no such folder" / "net.dxf").string());
    Window->SaveDxf();
    // The saves above were checked to leave no message, so the single one here belongs to the
    // failed save.
    ASSERT_EQ(Prompts.messages.size(), 1u);
    EXPECT_TRUE(Prompts.messages[0].startsWith(QStringLiteral("Save DXF: "))) << Prompts.messages[0].toStdString();
    EXPECT_TRUE(Prompts.messages[0].contains(QStringLiteral("no such folder")));
    EXPECT_TRUE(Window->Status()->text().isEmpty());
}

TEST_F(NetworkPlotWindowTest, WithoutTheBaseDrawingNothingIsAskedOrWritten) {
    // SetUp has already given the window its folder with the drawing in it, so the message
    // expected below depends on a look for the file at the time of saving.
    std::filesystem::remove_all(Folder / "resources");
    // A usable path is ready, so an absent file afterwards cannot be put down to an empty file
    // name.
    Prompts.saveAs = QString::fromStdString((Folder / "net.dxf").string());
    Window->SaveDxf();
    ASSERT_EQ(Prompts.messages.size(), 1u);
    EXPECT_TRUE(Prompts.messages[0].contains(QStringLiteral("Drawing_bm_tbm.dxf")));
    EXPECT_FALSE(std::filesystem::exists(Folder / "net.dxf"));
}

TEST_F(NetworkPlotWindowTest, ThePictureIsAsLargeAsAskedAndShowsTheNetwork) {
    const QImage image = NetworkPicture(Net, Result, 640, 480, false, true).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(image.size(), QSize(640, 480));
    // Every point's symbol is drawn where the canvas puts the point.
    TNetworkScene scene;
    scene.SetNetwork(Net, Result);
    // The scene maps points for the size it is given; with the picture's size, ToScreen yields the
    // pixels of the picture.
    scene.FSize = image.size();
    for (const network::TAdjustedPoint &p : Result->Points) {
        const QPoint at = scene.ToScreen(p.Northing, p.Easting).toPoint();
        int dark = 0;
        // Looks at the 7 by 7 pixels round the point, so neither rounding of the position nor a
        // light centre of the symbol matters.
        for (int dx = -3; dx <= 3; ++dx)
            for (int dy = -3; dy <= 3; ++dy)
                dark += qGray(image.pixel(at + QPoint(dx, dy))) < 128;
        EXPECT_GT(dark, 0) << at.x() << "," << at.y();
    }
    // The ellipses in red, the relative ones in green.
    int red = 0, green = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The limits are wide enough to count softened line edges along with the pure colour.
            red += c.red() > 150 && c.green() < 100 && c.blue() < 100;
            green += c.green() > 100 && c.red() < 100 && c.blue() < 100;
        }
    EXPECT_GT(red, 20);
    EXPECT_GT(green, 20);
}

} // namespace
} // namespace tess::plot::test
