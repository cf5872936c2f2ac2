// plot --png: the picture of the plot window's drawing area at its initial
// view, written without a display.
#include "app/CliSupport.h"
#include "app/DxfCommands.h"
#include "app/PlotPngCommand.h"
#include "dxf/PlotDrawing.h"
#include "plot/PlotPrompts.h"
#include "plot/PlotTraverse.h"
#include "plot/QtDxfCanvas.h"
#include "plot/ZoomView.h"
#include "tests/plot/PlotTestSupport.h"

#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <fstream>
#include <sstream>

using namespace tess;
using namespace tess::plot;
using namespace tess::plot::test;

namespace {

class SilentPrompts : public TPlotPrompts {
public:
    void ErrorBox(QWidget *, const QString &, const QString &) override { ADD_FAILURE(); }
    bool WarningOkCancel(QWidget *, const QString &, const QString &) override { return true; }
    void ShowMessage(QWidget *, const QString &) override { ADD_FAILURE(); }
    QString SaveDxfFileName(QWidget *, const QString &) override { return {}; }
};

class PlotPngTest : public WidgetTest {};

} // namespace

TEST_F(PlotPngTest, PictureIsTheWindowsDrawingAreaAtItsInitialView) {
    QTemporaryDir dir;
    const std::string png = dir.filePath("plot.png").toStdString();
    const std::string table = std::string(TESS_SOURCE_DIR) + "/examples/link-traverse.txt";
    std::ostringstream out, err;
    const int status = RunPlotDxfCommand({"plot", table, "--png", png, "--size", "500x260", "--base",
                                          std::string(TESS_SOURCE_DIR) + "/resources/Drawing_bm_tbm.dxf"},
                                         out, err);
    ASSERT_EQ(status, 0) << err.str();
    const QImage picture = QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(picture.size(), QSize(500, 260));

    // The window, its drawing area made the same size.
    SilentPrompts prompts;
    TfrmPlotTraverse form(nullptr, &prompts);
    form.SetApplicationFolder(QString::fromUtf8(TESS_SOURCE_DIR));
    form.SetCalcList(ComputeExample("link-traverse.txt"));
    form.show();
    form.resize(form.size() + (QSize(500, 260) - form.CadWin->AreaSize()));
    QApplication::processEvents();
    ASSERT_EQ(form.CadWin->AreaSize(), QSize(500, 260));
    ASSERT_TRUE(form.InitialDXF());
    EXPECT_EQ(form.DrawingAreaImage(), picture);
    int inked = 0; // the traverse is there, not a blank page
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            inked += picture.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_GT(inked, 500);
}

TEST_F(PlotPngTest, SizeMustBeWidthByHeightWithinLimits) {
    int w = 0, h = 0;
    EXPECT_TRUE(ParsePlotSize("1x16384", w, h));
    EXPECT_EQ(w, 1);
    EXPECT_EQ(h, 16384);
    for (const char *bad : {"", "800", "800x", "x600", "0x600", "800x16385", "-1x5", "80 0x600", "800x600x2",
                            "800X600", "99999999999x1"})
        EXPECT_FALSE(ParsePlotSize(bad, w, h)) << bad;

    std::ostringstream out, err;
    const std::string table = std::string(TESS_SOURCE_DIR) + "/examples/link-traverse.txt";
    EXPECT_THROW(RunPlotDxfCommand({"plot", table, "--png", "x.png", "--size", "0x1"}, out, err),
                 cli::TUsageFailure);
    EXPECT_THROW(RunPlotDxfCommand({"plot", table, "--dxf", "x.dxf", "--size", "10x10"}, out, err),
                 cli::TUsageFailure);
}

namespace {

// A traverse of three stations with coordinates, computed by hand.
std::unique_ptr<TCalcList> ThreeStations(const double (&points)[3][2]) {
    auto list = std::make_unique<TCalcList>();
    for (int i = 0; i < 3; ++i) {
        auto s = std::make_unique<TCalcStation>();
        s->Name = "S" + std::to_string(i);
        s->HasCoor = true;
        s->Easting = points[i][0];
        s->Northing = points[i][1];
        list->AddStation(std::move(s));
        if (i < 2)
            list->AddLink(std::make_unique<TCalcLink>());
    }
    return list;
}

// The first and last columns that hold a pixel of the legs' blue.
std::pair<int, int> BlueColumns(const QImage &image) {
    int first = image.width(), last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == qRgb(0, 0, 255)) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

} // namespace

TEST_F(PlotPngTest, NearlyStraightAndTinyTraversesPlotAcrossThePicture) {
    const struct {
        const char *what;
        double points[3][2];
    } cases[] = {
        {"500 m east-west within 1.5 mm", {{1000, 2000}, {1250, 2000.0015}, {1500, 2000.0007}}},
        {"7 cm across", {{0, 0}, {0.035, 0.01}, {0.07, 0}}},
        {"one point", {{5, 5}, {5, 5}, {5, 5}}},
    };
    const QSize size(800, 400);
    for (const auto &c : cases) {
        const std::unique_ptr<TCalcList> list = ThreeStations(c.points);
        const std::unique_ptr<dxf::DXF_Object> drawing = dxf::BuildPlotDrawing(*list, nullptr);
        const TView home = InitialPlotView(*drawing, size);
        bool overflow = true;
        const QImage image = RenderDrawing(*drawing, home, size, &overflow);
        EXPECT_FALSE(overflow) << c.what;
        if (c.points[0][0] == c.points[2][0])
            continue; // nothing to cross
        const auto [first, last] = BlueColumns(image);
        EXPECT_NEAR(first, kViewBorder, 2) << c.what;
        EXPECT_NEAR(last, size.width() - 1 - kViewBorder, 2) << c.what;
    }
}

TEST_F(PlotPngTest, TheOpeningViewHoldsEveryStationWhateverTheWindowsShape) {
    // The link example once lost BM1 and BM4 off the sides at 1600 x 900.
    const TComputationSnapshot job = ComputeExample("link-traverse.txt");
    const std::unique_ptr<dxf::DXF_Object> drawing = dxf::BuildPlotDrawing(*job->CalcList, nullptr);
    for (const QSize size : {QSize(1600, 900), QSize(500, 260), QSize(300, 900)}) {
        const TView home = InitialPlotView(*drawing, size);
        for (int i = 0; i < job->CalcList->Count(); ++i) {
            const TCalcStation *s = job->CalcList->StationAt(i);
            if (s == nullptr || !s->HasCoor)
                continue;
            double k = 0.0;
            bool overflow = false;
            const dxf::ScreenPoint p =
                ViewRealToScreen(home, {s->Easting, s->Northing, 0}, nullptr, k, overflow);
            EXPECT_GE(p.x, kViewBorder - 1) << s->Name << " " << size.width();
            EXPECT_LE(p.x, size.width() - kViewBorder + 1) << s->Name << " " << size.width();
            EXPECT_GE(p.y, kViewBorder - 1) << s->Name << " " << size.width();
            EXPECT_LE(p.y, size.height() - kViewBorder + 1) << s->Name << " " << size.width();
        }
    }
}

TEST_F(PlotPngTest, ABlockBombIsDrawnInPartAndSaidOnce) {
    // Forty levels of blocks, each inserting the next twice: the base drawing
    // that once hung every repaint.
    std::string dxf =
        "0\nSECTION\n2\nHEADER\n0\nENDSEC\n0\nSECTION\n2\nTABLES\n0\nENDSEC\n0\nSECTION\n2\nBLOCKS\n";
    for (int i = 0; i < 40; ++i) {
        dxf += "0\nBLOCK\n8\n0\n2\nB" + std::to_string(i) + "\n10\n0\n20\n0\n";
        if (i + 1 < 40)
            for (int k = 0; k < 2; ++k)
                dxf += "0\nINSERT\n8\n0\n2\nB" + std::to_string(i + 1) + "\n10\n" + std::to_string(k) +
                       "\n20\n0\n";
        else
            dxf += "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n";
        dxf += "0\nENDBLK\n";
    }
    dxf += "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\nBomb\n2\nB0\n10\n1000\n20\n2000\n0\nENDSEC\n0\n"
           "EOF\n";
    QTemporaryDir dir;
    const std::string base = dir.filePath("bomb.dxf").toStdString();
    { std::ofstream(base, std::ios::binary) << dxf; }
    const std::string png = dir.filePath("bomb.png").toStdString();
    const std::string table = std::string(TESS_SOURCE_DIR) + "/examples/link-traverse.txt";
    std::ostringstream out, err;
    ASSERT_EQ(RunPlotDxfCommand({"plot", table, "--png", png, "--size", "400x300", "--base", base}, out, err),
              0)
        << err.str();
    EXPECT_EQ(err.str(), std::string("tessarovinda: ") + kInsertsLeftOutText + "\n");
}
