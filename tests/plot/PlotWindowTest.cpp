// The plot window on a loop and a link traverse: what a person sees in the
// drawing area, the copy to the clipboard, the saved DXF and the message for
// a missing base drawing.
#include "dxf/PlotDrawing.h"
#include "plot/PlotPrompts.h"
#include "plot/PlotTraverse.h"
#include "tests/plot/PlotTestSupport.h"

#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>

#include <fstream>
#include <iterator>

using namespace tess;
using namespace tess::plot;
using namespace tess::plot::test;

namespace {

class RecordingPrompts : public TPlotPrompts {
public:
    std::vector<QString> messages;
    QString saveAs, startFolder;

    void ErrorBox(QWidget *, const QString &title, const QString &text) override {
        messages.push_back(title + ": " + text);
    }
    bool WarningOkCancel(QWidget *, const QString &title, const QString &text) override {
        messages.push_back(title + ": " + text);
        return true;
    }
    void ShowMessage(QWidget *, const QString &text) override { messages.push_back(text); }
    QString SaveDxfFileName(QWidget *, const QString &folder) override {
        startFolder = folder;
        return saveAs;
    }
};

const QRgb Red = qRgb(255, 0, 0);
const QRgb Blue = qRgb(0, 0, 255);
const QRgb Purple = qRgb(128, 0, 128);

class PlotWindowTest : public WidgetTest {
protected:
    void Open(const char *example) {
        result = ComputeExample(example);
        form.SetApplicationFolder(QString::fromUtf8(TESS_SOURCE_DIR));
        form.SetCalcList(result);
        form.show();
    }
    // Where the panel's view puts a station.
    QPoint At(const TCalcStation &s) {
        double k;
        const dxf::ScreenPoint p = form.CadWin->Real_to_screen({s.Easting, s.Northing, 0}, nullptr, k);
        return {p.x, p.y};
    }
    const TCalcStation &Station(int index) { return *result->CalcList->StationAt(index); }
    static int CountNear(const QImage &image, QPoint c, int radius, QRgb colour) {
        int n = 0;
        for (int y = c.y() - radius; y <= c.y() + radius; ++y)
            for (int x = c.x() - radius; x <= c.x() + radius; ++x)
                n += image.rect().contains(x, y) && image.pixel(x, y) == colour;
        return n;
    }
    // Pixels of the colour along the middle half of the leg from a to b.
    static int CountAlong(const QImage &image, QPoint a, QPoint b, QRgb colour) {
        int n = 0;
        for (int i = 25; i <= 75; ++i) {
            const QPoint p = a + (b - a) * i / 100;
            n += CountNear(image, p, 1, colour) > 0;
        }
        return n;
    }

    RecordingPrompts prompts;
    TfrmPlotTraverse form{nullptr, &prompts};
    TComputationSnapshot result;
};

} // namespace

TEST_F(PlotWindowTest, LinkTraverseShowsRedLegsBetweenFixedStationsAndSymbolsAtEveryStation) {
    Open("link-traverse.txt");
    ASSERT_NE(form.Drawing(), nullptr);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(form.windowTitle(),
              QString::fromUtf8("Traverse Plot - " TESS_SOURCE_DIR "/examples/link-traverse.txt"));
    // The initial view holds the whole traverse, the closing station too.
    // What the drawing area shows on screen.
    const QImage screen = form.CadWin->DrawingArea()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(screen.size(), form.CadWin->AreaSize());

    // BM1 BM2 (fixed) red; BM2 .. BM3 blue; BM3 BM4 red. Stations sit at even
    // indexes of the list.
    EXPECT_GE(CountAlong(screen, At(Station(0)), At(Station(2)), Red), 45);
    EXPECT_EQ(CountAlong(screen, At(Station(0)), At(Station(2)), Blue), 0);
    EXPECT_GE(CountAlong(screen, At(Station(4)), At(Station(6)), Blue), 45);
    EXPECT_EQ(CountAlong(screen, At(Station(4)), At(Station(6)), Red), 0);
    const int last = result->CalcList->Count() - 1;
    EXPECT_GE(CountAlong(screen, At(Station(last - 2)), At(Station(last)), Red), 45);
    // The control stations at the ends, where only red legs arrive, show
    // the blue BM symbol; the stations between them the purple TBM symbol.
    for (int i : {0, last}) {
        EXPECT_GT(CountNear(screen, At(Station(i)), 6, Blue), 10) << Station(i).Name;
        EXPECT_EQ(CountNear(screen, At(Station(i)), 6, Purple), 0) << Station(i).Name;
    }
    for (int i = 6; i <= last - 6; i += 2)
        EXPECT_GT(CountNear(screen, At(Station(i)), 6, Purple), 10) << Station(i).Name;
    // The area's corner is background.
    EXPECT_EQ(screen.pixel(1, screen.height() - 2), qRgb(255, 255, 255));

    // The hover texts of the toolbar and of the drawing.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(form.tbtCopyToClipboard, &enter);
    EXPECT_EQ(form.StatusPanel->text(), "Copy image to clipboard.");
    SendMouse(form.CadWin->DrawingArea(), QEvent::MouseMove, Qt::NoButton, QPoint(5, 5));
    EXPECT_EQ(form.StatusPanel->text(), "Left click and drag to zoom. Middle click and drag to pan map.");
}

TEST_F(PlotWindowTest, LoopCopiesExactlyTheDrawingAreaOnWhite) {
    Open("closed-loop.txt");
    ASSERT_NE(form.Drawing(), nullptr);
    // The loop closes on its own first stations: one set of BM symbols, and
    // the leg back from E to A blue, the closing A to B red.
    form.CadWin->Zoom(2.0); // zoomed out so that every label is inside
    form.tbtCopyToClipboardClick();
    const QImage copied = QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(copied.size(), form.CadWin->AreaSize());
    EXPECT_EQ(copied.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(copied.pixel(copied.width() - 1, copied.height() - 1), qRgb(255, 255, 255));
    const int last = result->CalcList->Count() - 1;
    EXPECT_GE(CountAlong(copied, At(Station(0)), At(Station(2)), Red), 40);
    EXPECT_GE(CountAlong(copied, At(Station(last - 4)), At(Station(last - 2)), Blue), 40);
    // The same picture as the drawing area shows.
    const QImage screen = form.CadWin->DrawingArea()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(screen, copied);
}

TEST_F(PlotWindowTest, SavedDxfHoldsTheTraverseAndTheBaseDrawing) {
    Open("link-traverse.txt");
    QTemporaryDir dir;
    prompts.saveAs = dir.filePath("plot.dxf");
    form.tbtSaveDXFClick();
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(form.StatusPanel->text(), "File " + prompts.saveAs + " has been saved completely.");
    dxf::DxfReaderUi quiet;
    bool readError = true;
    auto back = dxf::DXF_Object::create_from_file(prompts.saveAs.toStdString(), nullptr, quiet, &readError);
    EXPECT_FALSE(readError);
    const dxf::DXF_Layer *symbols = back->find_layer(dxf::kSymbolLayer);
    ASSERT_NE(symbols, nullptr);
    EXPECT_EQ(symbols->find_list("Insert_")->entities.size(), 9u);
    EXPECT_EQ(back->find_layer(dxf::kLegLayer)->find_list("Line_")->entities.size(), 8u);

    // A folder that cannot be written is reported, and nothing is left.
    prompts.saveAs = dir.filePath("missing/plot.dxf");
    form.tbtSaveDXFClick();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages[0].startsWith("Save DXF: Cannot save " + prompts.saveAs + ": "))
        << prompts.messages[0].toStdString();
    EXPECT_FALSE(form.StatusPanel->text().contains("saved")) << form.StatusPanel->text().toStdString();
}

TEST_F(PlotWindowTest, SaveDxfStartsInTheDocumentsFolder) {
    QTemporaryDir dir;
    QFile document(dir.filePath("link.trv"));
    ASSERT_TRUE(document.open(QIODevice::WriteOnly));
    document.close();
    auto computed = std::make_shared<TComputationResult>(*ComputeExample("link-traverse.txt"));
    computed->Settings.FileName = document.fileName().toStdString();
    result = computed;
    form.SetApplicationFolder(QString::fromUtf8(TESS_SOURCE_DIR));
    form.SetCalcList(result);
    form.show();
    form.tbtSaveDXFClick(); // cancelled
    EXPECT_EQ(prompts.startFolder, dir.path());
}

TEST_F(PlotWindowTest, MissingBaseDrawingIsNamedAndTheWindowCloses) {
    QTemporaryDir dir;
    result = ComputeExample("closed-loop.txt");
    form.SetApplicationFolder(dir.path());
    form.SetCalcList(result);
    form.show();
    ASSERT_EQ(prompts.messages.size(), 1u);
    const std::string folder = dir.path().toStdString();
    EXPECT_EQ(prompts.messages[0].toStdString(),
              "Cannot find base file \"Drawing_bm_tbm.dxf\" for plot traverse \nin " + folder +
                  "/resources/ or " + folder + "/../share/tessarovinda/");
    EXPECT_EQ(form.Drawing(), nullptr);
    QApplication::processEvents();
    EXPECT_FALSE(form.isVisible());
}

TEST_F(PlotWindowTest, ClearingDropsTheDrawing) {
    Open("closed-loop.txt");
    ASSERT_NE(form.Drawing(), nullptr);
    form.ClearCanvas();
    EXPECT_EQ(form.Drawing(), nullptr);
    const QImage screen = form.CadWin->DrawingArea()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(CountNear(screen, QPoint(screen.width() / 2, screen.height() / 2), 100, qRgb(255, 255, 255)),
              201 * 201);
}

TEST_F(PlotWindowTest, SavingAfterZoomingKeepsEveryTextWhereItLies) {
    // Texts were once written where the last view drew them: zoomed in, a
    // label too small or off the area landed far from its station.
    Open("link-traverse.txt");
    for (int i = 0; i < 6; ++i)
        form.CadWin->Zoom_in_out(TZoomButton::ZoomIn);
    (void)form.DrawingAreaImage();
    QTemporaryDir dir;
    prompts.saveAs = dir.filePath("zoomed.dxf");
    form.tbtSaveDXFClick();
    ASSERT_TRUE(prompts.messages.empty());
    dxf::DxfReaderUi quiet;
    auto back = dxf::DXF_Object::create_from_file(prompts.saveAs.toStdString(), nullptr, quiet);
    const dxf::Entity_List *saved = back->find_layer(dxf::kLabelLayer)->find_list("Text_");
    const dxf::Entity_List *shown = form.Drawing()->find_layer(dxf::kLabelLayer)->find_list("Text_");
    ASSERT_EQ(saved->entities.size(), 9u);
    ASSERT_EQ(shown->entities.size(), 9u);
    for (std::size_t i = 0; i < 9; ++i) {
        const auto *a = static_cast<const dxf::Text_ *>(saved->entities[i].get());
        const auto *b = static_cast<const dxf::Text_ *>(shown->entities[i].get());
        EXPECT_EQ(a->textstr, b->textstr);
        EXPECT_NEAR(a->p1.x, b->p1.x, 0.0005) << a->textstr;
        EXPECT_NEAR(a->p1.y, b->p1.y, 0.0005) << a->textstr;
        EXPECT_EQ(a->h, b->h) << a->textstr;
        EXPECT_NEAR(a->angle, b->angle, 1e-9) << a->textstr;
    }
}

TEST_F(PlotWindowTest, LeastSquaresShowsTheEllipsesAndStatesTheirFactor) {
    const std::string path = std::string(TESS_SOURCE_DIR) + "/examples/link-traverse.txt";
    std::ifstream in(path, std::ios::binary);
    TTravTable table;
    table.FillUnselectedCell();
    table.PasteText(std::string((std::istreambuf_iterator<char>(in)), {}));
    TComputationSettings settings;
    settings.FileName = path;
    settings.DatumInfo.SemiMajorAxis = DatumTable[0].SemiMajorAxis;
    settings.DatumInfo.InvFlattening = DatumTable[0].InvFlattening;
    settings.Adjustment.Method = TAdjustmentMethod::LeastSquares;
    result = ComputeTable(table, settings);
    ASSERT_TRUE(result->Success);
    form.SetApplicationFolder(QString::fromUtf8(TESS_SOURCE_DIR));
    form.SetCalcList(result);
    form.show();
    const dxf::DXF_Layer *ellipses = form.Drawing()->find_layer(dxf::kEllipseLayer);
    ASSERT_NE(ellipses, nullptr);
    const auto *note = static_cast<const dxf::Text_ *>(ellipses->find_list("Text_")->entities[0].get());
    EXPECT_EQ(form.EllipseLabel->text().toStdString(), note->textstr);
    EXPECT_EQ(note->textstr.rfind("Error ellipses x ", 0), 0u);
    // Red outlines round T3 in the picture.
    const QImage image = form.DrawingAreaImage();
    EXPECT_GT(CountNear(image, At(Station(8)), 60, Red), 20);

    // The compass rule: no ellipses, nothing stated.
    form.hide();
    Open("link-traverse.txt");
    EXPECT_EQ(form.Drawing()->find_layer(dxf::kEllipseLayer), nullptr);
    EXPECT_TRUE(form.EllipseLabel->text().isEmpty());
}

// An exactly closing traverse: its ellipses are rounding noise; the status
// bar says they are too small to show, and none is drawn.
TEST_F(PlotWindowTest, EllipsesOfAnExactClosureAreStatedTooSmallToShow) {
    TComputationSettings settings = tess::test::ExampleSettings();
    settings.Adjustment.Method = TAdjustmentMethod::LeastSquares;
    result = tess::test::ComputeTableText("A\t\t\t\t1000.000\t900.000\n\t\t\n"
                                          "B\t180.0000\t\t\t1000.000\t1000.000\n\t\t\t100.000\n"
                                          "T1\t180.0000\n\t\t\t100.000\nT2\t180.0000\n\t\t\t100.000\n"
                                          "C\t180.0000\t\t\t1000.000\t1300.000\n\t\t\n"
                                          "D\t\t\t\t1000.000\t1400.000\n",
                                          settings);
    ASSERT_TRUE(result->Success);
    form.SetApplicationFolder(QString::fromUtf8(TESS_SOURCE_DIR));
    form.SetCalcList(result);
    form.show();
    EXPECT_EQ(form.EllipseLabel->text(), QString::fromLatin1(dxf::kEllipsesTooSmallText));
    const dxf::DXF_Layer *ellipses = form.Drawing()->find_layer(dxf::kEllipseLayer);
    ASSERT_NE(ellipses, nullptr);
    EXPECT_EQ(ellipses->find_list("Polyline_"), nullptr);
}
