// plot --png: the picture of the plot window's drawing area at its initial
// view, written without a display.
#include "CliSupport.h"
#include "DxfCommands.h"
#include "PlotPngCommand.h"
#include "PlotPrompts.h"
#include "PlotTestSupport.h"
#include "PlotTraverse.h"

#include <QImage>
#include <QTemporaryDir>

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
    QString SaveDxfFileName(QWidget *) override { return {}; }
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
