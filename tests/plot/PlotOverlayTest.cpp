// What the plot draws over its drawing in screen pixels: station names kept
// inside the opening view, clear of the legs, upright and of one pixel
// height at every zoom; grid ticks, scale bar and north arrow in the PNG.
#include "app/DxfCommands.h"
#include "dxf/PlotDrawing.h"
#include "plot/PlotOverlay.h"
#include "plot/PlotPrompts.h"
#include "plot/PlotTraverse.h"
#include "plot/QtDxfCanvas.h"
#include "tests/plot/PlotTestSupport.h"

#include <QImage>
#include <QTemporaryDir>

#include <cmath>
#include <sstream>

using namespace tess;
using namespace tess::plot;
using namespace tess::plot::test;

namespace {

// Checks the plot's overlay both as computed geometry and as painted pixels. The path is the same
// throughout: a traverse becomes a drawing, the drawing an overlay, FitPlotView finds the opening
// view, and PlaceLabels, ScaleBarOf or RenderPlot work from that view. Since they share the view,
// a box computed by one can be looked up in the picture painted by another. Some tests go through
// the real window or the plot command instead. These prompts turn an unexpected error or message
// into a test failure.
class QuietPrompts : public TPlotPrompts {
public:
    void ErrorBox(QWidget *, const QString &, const QString &) override { ADD_FAILURE(); }
    bool WarningOkCancel(QWidget *, const QString &, const QString &) override { return true; }
    void ShowMessage(QWidget *, const QString &) override { ADD_FAILURE(); }
    QString SaveDxfFileName(QWidget *, const QString &) override { return {}; }
};

class PlotOverlayTest : public WidgetTest {};

// Plan northings grow upwards and screen rows downwards, so y is measured from ymax. With xmin 0,
// ymax 100 and a scale of 2, the point (10, 90) lands at (20, 20).
QPointF ScreenOf(const TView &view, dxf::Point2D p) {
    return {(p.x - view.xmin) * view.xscale, (view.ymax - p.y) * view.yscale};
}

// Whether the segment from a to b passes through box.
bool Crosses(QPointF a, QPointF b, const QRectF &box) {
    // Tests 401 evenly spaced points, both ends included; on a segment of 400 pixels that is one
    // per pixel.
    for (int i = 0; i <= 400; ++i)
        if (box.contains(a + (b - a) * (i / 400.0)))
            return true;
    return false;
}

// The box round the pixels inside area that are not white.
QRect InkBox(const QImage &image, const QRect &area) {
    // Starts as a null rectangle, which the union ignores. If no ink is found it stays null with
    // width 0, so the checks for a minimum width fail as they should. Pixels outside the image are
    // skipped.
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.rect().contains(x, y) && image.pixel(x, y) != qRgb(255, 255, 255))
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// Round means 1, 2 or 5 times a power of ten. For 0.5 the decade is 0.1 and m is 5; for 300 m is 3
// and the answer is no. The value must be positive for the logarithm, and the small tolerance
// absorbs the rounding of the division.
bool IsRoundLength(double v) {
    const double decade = std::pow(10.0, std::floor(std::log10(v)));
    const double m = v / decade;
    return std::fabs(m - 1.0) < 1e-9 || std::fabs(m - 2.0) < 1e-9 || std::fabs(m - 5.0) < 1e-9;
}

// A traverse through these points, every station free, computed by hand.
std::unique_ptr<TCalcList> Through(std::initializer_list<std::pair<double, double>> points) {
    auto list = std::make_unique<TCalcList>();
    int i = 0;
    // The pairs are easting, then northing. A link goes in before every station but the first, so
    // three points give S0, S1 and S2 with two links.
    for (const auto &[e, n] : points) {
        if (i > 0)
            list->AddLink(std::make_unique<TCalcLink>());
        auto s = std::make_unique<TCalcStation>();
        s->Name = "S" + std::to_string(i++);
        s->HasCoor = true;
        s->Easting = e;
        s->Northing = n;
        list->AddStation(std::move(s));
    }
    return list;
}

} // namespace

TEST_F(PlotOverlayTest, EveryNameIsInsideTheOpeningViewWhateverTheShapeAndScale) {
    // BM4 of the link example once showed as "BI" at the right edge.
    for (const char *example : {"link-traverse.txt", "closed-loop.txt", "open-traverse.txt"}) {
        const TComputationSnapshot job = ComputeExample(example);
        const auto drawing = dxf::BuildPlotDrawing(*job->CalcList, nullptr);
        // The display scale goes into the overlay and multiplies the size as well, so the view and
        // the boxes are both in device pixels.
        for (const double ratio : {1.0, 2.0}) {
            const TPlotOverlay overlay(*job->CalcList, *drawing, ratio);
            ASSERT_FALSE(overlay.Labels().empty());
            for (const QSize size : {QSize(764, 314), QSize(500, 260), QSize(1600, 900), QSize(300, 900)}) {
                const TView view = FitPlotView(overlay, *drawing, size * ratio);
                const QRectF area(QPointF(0, 0), QSizeF(size * ratio));
                const std::vector<TPlacedLabel> placed = PlaceLabels(overlay, view);
                // The placed labels come in the order of Labels(), so index i names the same
                // station in both; this count check guards the indexing below.
                ASSERT_EQ(placed.size(), overlay.Labels().size());
                for (std::size_t i = 0; i < placed.size(); ++i)
                    EXPECT_TRUE(area.contains(placed[i].box))
                        << example << " " << overlay.Labels()[i].name << " at " << size.width() << "x"
                        << size.height() << " ratio " << ratio;
            }
        }
    }

    // The window's zoom extents, after zooming and resizing, fits them too,
    // and its picture holds each name's ink inside the name's box.
    QuietPrompts prompts;
    // The form holds a pointer to the prompts, which are declared first and so outlive it.
    TfrmPlotTraverse form(nullptr, &prompts);
    form.SetApplicationFolder(QString::fromUtf8(TESS_SOURCE_DIR));
    form.SetCalcList(ComputeExample("link-traverse.txt"));
    form.show();
    ASSERT_NE(form.Overlay(), nullptr);
    form.CadWin->Zoom(0.25);
    // The window is narrower and taller than when it opened, so zoom extents has to fit the names
    // to the new size; returning to the first view would not do.
    form.resize(form.size() + QSize(-180, 60));
    QApplication::processEvents();
    form.CadWin->Zoom_in_out(TZoomButton::ZoomExtents);
    const QImage image = form.DrawingAreaImage();
    const QRectF area(QPointF(0, 0), QSizeF(form.CadWin->AreaSize()));
    const std::vector<TPlacedLabel> placed = PlaceLabels(*form.Overlay(), form.CadWin->CurrentView());
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const std::string &name = form.Overlay()->Labels()[i].name;
        EXPECT_TRUE(area.contains(placed[i].box)) << name;
        // A box inside the area proves only the placing; ink inside the box shows that the name
        // was drawn there.
        EXPECT_GT(InkBox(image, placed[i].box.toAlignedRect()).width(), 4) << name;
    }
}

TEST_F(PlotOverlayTest, NamesSitOnTheSideAwayFromTheLegs) {
    // Where a station's legs leave a side free, the name takes it.
    const struct {
        const char *what;
        std::unique_ptr<TCalcList> list;
        std::vector<TLabelSlot> free; // where S1 may go
    } cases[] = {
        {"straight east-west", Through({{0, 0}, {100, 0}, {200, 0}}), {lsNorth, lsSouth}},
        {"straight north-south", Through({{0, 0}, {0, 100}, {0, 200}}), {lsEast, lsWest}},
        {"a right angle opening north-east", Through({{100, 0}, {0, 0}, {0, 100}}), {lsSouthWest}},
        {"a right angle opening south-west", Through({{-100, 0}, {0, 0}, {0, -100}}), {lsNorthEast}},
        {"a sharp turn back to the west", Through({{-100, 10}, {0, 0}, {-100, -10}}), {lsEast}},
    };
    for (const auto &c : cases) {
        const auto drawing = dxf::BuildPlotDrawing(*c.list, nullptr);
        const TPlotOverlay overlay(*c.list, *drawing, 1.0);
        const TView view = FitPlotView(overlay, *drawing, QSize(600, 400));
        const std::vector<TPlacedLabel> placed = PlaceLabels(overlay, view);
        ASSERT_EQ(placed.size(), 3u) << c.what;
        // Index 1 is S1, the only station with a leg on either side of it in the list.
        EXPECT_NE(std::find(c.free.begin(), c.free.end(), placed[1].slot), c.free.end())
            << c.what << ": slot " << placed[1].slot;
    }

    // On the examples, at the opening view and zoomed in and out, no leg
    // runs through a name, and each name stays beside its own symbol.
    for (const char *example : {"link-traverse.txt", "closed-loop.txt", "open-traverse.txt", "textbook-loop.txt"}) {
        const TComputationSnapshot job = ComputeExample(example);
        const auto drawing = dxf::BuildPlotDrawing(*job->CalcList, nullptr);
        const TPlotOverlay overlay(*job->CalcList, *drawing, 1.0);
        const TView home = FitPlotView(overlay, *drawing, QSize(764, 314));
        // Names keep their size in pixels while the legs grow or shrink with the view, so a place
        // that is clear at one zoom need not be clear at another.
        for (const double zoom : {1.0, 0.2, 4.0}) {
            const TView view = ScaledView(home, zoom);
            const std::vector<TPlacedLabel> placed = PlaceLabels(overlay, view);
            for (std::size_t i = 0; i < placed.size(); ++i) {
                const TStationLabel &label = overlay.Labels()[i];
                const QPointF c = ScreenOf(view, label.station);
                // With no neighbours the loop below would check nothing and still pass.
                ASSERT_FALSE(label.neighbours.empty()) << example << " " << label.name;
                for (const dxf::Point2D &n : label.neighbours)
                    EXPECT_FALSE(Crosses(c, ScreenOf(view, n), placed[i].box))
                        << example << " " << label.name << " zoom " << zoom;
                // The symbol's radius is in plan units and becomes pixels through the scale. For a
                // radius of 5 pixels and a box of 30 by 12 the limit is 5 + 10 + 15 + 6 = 36
                // pixels from the station to the middle of the name.
                const double reach = label.symbolRadius * view.xscale;
                EXPECT_FALSE(placed[i].box.contains(c)) << example << " " << label.name;
                EXPECT_LT(QLineF(c, placed[i].box.center()).length(),
                          reach + 10 + placed[i].box.width() / 2 + placed[i].box.height() / 2)
                    << example << " " << label.name << " zoom " << zoom;
            }
        }
    }
}

TEST_F(PlotOverlayTest, NamesAreUprightAndKeepTheirPixelHeightAtEveryZoom) {
    QuietPrompts prompts;
    TfrmPlotTraverse form(nullptr, &prompts);
    form.SetApplicationFolder(QString::fromUtf8(TESS_SOURCE_DIR));
    const TComputationSnapshot job = ComputeExample("link-traverse.txt");
    form.SetCalcList(job);
    form.show();
    ASSERT_NE(form.Overlay(), nullptr);
    const std::vector<TStationLabel> &labels = form.Overlay()->Labels();
    const auto t3 = std::find_if(labels.begin(), labels.end(), [](const auto &l) { return l.name == "T3"; });
    ASSERT_NE(t3, labels.end());
    // The same index finds T3 again among the placed labels, whatever the view.
    const std::size_t index = static_cast<std::size_t>(t3 - labels.begin());
    QRect first;
    // Zoomed about T3 so that it stays in view: three steps in, then six out.
    for (const double factor : {1.0, 0.8, 0.8, 0.8, 1.25, 1.25, 1.25, 1.25, 1.25, 1.25}) {
        const TView before = form.CadWin->CurrentView();
        // T3's pixel is worked out afresh from the current view before each step, as the point to
        // zoom about.
        const QPointF at = ScreenOf(before, t3->station);
        form.CadWin->ZoomAbout(factor, at.toPoint());
        const QImage image = form.DrawingAreaImage();
        const TPlacedLabel placed = PlaceLabels(*form.Overlay(), form.CadWin->CurrentView())[index];
        ASSERT_TRUE(QRectF(image.rect()).contains(placed.box));
        const QRect ink = InkBox(image, placed.box.toAlignedRect());
        // Written along the screen's rows: a rotated "T3" would be as tall
        // as it is wide.
        EXPECT_GT(ink.width(), 1.4 * ink.height()) << "scale " << form.CadWin->CurrentView().xscale;
        EXPECT_GE(ink.height(), 8);
        if (first.isNull())
            first = ink;
        // The size must match to the pixel, which a name scaled along with the drawing could not
        // do over this range.
        EXPECT_EQ(ink.size(), first.size()) << "scale " << form.CadWin->CurrentView().xscale;
    }

    // At twice the display scale the names are twice as high on screen.
    const auto drawing = dxf::BuildPlotDrawing(*job->CalcList, nullptr);
    QRect ink[2];
    for (const int ratio : {1, 2}) {
        const TPlotOverlay overlay(*job->CalcList, *drawing, ratio);
        // Overlay and picture size grow by the same ratio, so the names are compared within the
        // same layout.
        const QSize size = QSize(764, 314) * ratio;
        const TView view = FitPlotView(overlay, *drawing, size);
        const QImage image = RenderPlot(*drawing, overlay, view, size);
        ink[ratio - 1] = InkBox(image, PlaceLabels(overlay, view)[index].box.toAlignedRect());
    }
    // The tolerance allows for letter shapes rounded to whole pixels: a height of 10 may become 18
    // to 22.
    EXPECT_NEAR(ink[1].height(), 2 * ink[0].height(), 2);
    EXPECT_NEAR(ink[1].width(), 2 * ink[0].width(), 3);
}

TEST_F(PlotOverlayTest, PngShowsAScaleBarOfARoundLengthANorthArrowAndGridTicks) {
    QTemporaryDir dir;
    const std::string png = dir.filePath("plot.png").toStdString();
    const std::string table = std::string(TESS_SOURCE_DIR) + "/examples/link-traverse.txt";
    std::ostringstream out, err;
    // Runs the command inside the test; if it does not return 0, its error text goes into the
    // failure message.
    ASSERT_EQ(RunPlotDxfCommand({"plot", table, "--png", png, "--base",
                                 std::string(TESS_SOURCE_DIR) + "/resources/Drawing_bm_tbm.dxf"},
                                out, err),
              0)
        << err.str();
    // One fixed pixel format, so the comparisons with qRgb below do not depend on how the PNG was
    // stored.
    const QImage picture = QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32);
    const QSize size = picture.size();
    // No size was asked for, so this is the command's default. The view recomputed below uses it,
    // and the expected positions hold only if the picture really has this size.
    ASSERT_EQ(size, QSize(764, 314));

    const TComputationSnapshot job = ComputeExample("link-traverse.txt");
    const auto drawing = dxf::BuildPlotDrawing(*job->CalcList, nullptr);
    const TPlotOverlay overlay(*job->CalcList, *drawing, 1.0);
    const TView view = FitPlotView(overlay, *drawing, size);

    // The bar: a round length, a sane share of the 1.5 km plan, and drawn
    // that long: its left half black, its outline ending at its length.
    const TScaleBar bar = ScaleBarOf(view, size, 1.0);
    EXPECT_TRUE(IsRoundLength(bar.lengthM)) << bar.lengthM;
    EXPECT_GE(bar.lengthM, 50.0);
    EXPECT_LE(bar.lengthM, 500.0);
    EXPECT_EQ(bar.text, std::to_string(static_cast<int>(bar.lengthM)) + " m");
    // The pixel row through the middle of the bar crosses its black half, then the end of its
    // outline.
    const int row = static_cast<int>(bar.bar.center().y());
    int firstBlack = -1, lastBlack = -1, blackRun = 0;
    // Only the left half of the picture is searched, which leaves out black marks further right,
    // such as the north arrow.
    for (int x = 0; x < size.width() / 2; ++x) {
        if (picture.pixel(x, row) != qRgb(0, 0, 0))
            continue;
        if (firstBlack < 0)
            firstBlack = x;
        lastBlack = x;
    }
    // Measures the unbroken black from the first black pixel. If none was found firstBlack is -1,
    // the loop does not start, and the ASSERT below reports the missing bar.
    for (int x = firstBlack; x >= 0 && picture.pixel(x, row) == qRgb(0, 0, 0); ++x)
        ++blackRun;
    ASSERT_GE(firstBlack, 0) << "no scale bar";
    // Pixels divided by the scale give metres, and the tolerance is two pixels turned into metres:
    // 4 m at half a pixel per metre.
    EXPECT_NEAR((lastBlack - firstBlack) / view.xscale, bar.lengthM, 2.0 / view.xscale);
    EXPECT_NEAR(blackRun, (lastBlack - firstBlack) / 2.0, 2.0);
    // The caption above it.
    EXPECT_GT(InkBox(picture, QRect(firstBlack, row - 20, lastBlack - firstBlack, 12)).width(), 15);

    // The north arrow: its black half and its letter.
    const QRect arrow = NorthArrowBox(size, 1.0).toAlignedRect();
    const QRect arrowInk = InkBox(picture, arrow);
    // Ink over more than half the height of the box rules out a lone letter or a stray mark.
    EXPECT_GT(arrowInk.height(), arrow.height() / 2);
    int black = 0;
    for (int y = arrow.top(); y <= arrow.bottom(); ++y)
        for (int x = arrow.left(); x <= arrow.right(); ++x)
            black += picture.pixel(x, y) == qRgb(0, 0, 0);
    EXPECT_GT(black, 20);

    // Ticks at round eastings along the top edge, at least 100 pixels apart.
    const double interval = GridInterval(view, 1.0);
    ASSERT_GT(interval, 0.0);
    EXPECT_TRUE(IsRoundLength(interval)) << interval;
    EXPECT_GE(interval * view.xscale, 100.0);
    int ticks = 0;
    // Begins at the first multiple of the interval inside the view: with xmin at 671430 and an
    // interval of 500, 1342.86 rounds up to 1343, which gives 671500.
    for (double e = std::ceil(view.xmin / interval) * interval; e <= view.xmax; e += interval) {
        const int x = static_cast<int>(std::lround((e - view.xmin) * view.xscale));
        // Ticks within a few pixels of the picture's sides are left out of the check.
        if (x < 4 || x > size.width() - 4)
            continue;
        ++ticks;
        for (int y = 0; y < 6; ++y)
            EXPECT_EQ(picture.pixel(x, y), qRgb(0, 0, 0)) << "easting " << e << " row " << y;
    }
    // Makes sure the loop above has really checked some ticks.
    EXPECT_GE(ticks, 2);
}

TEST_F(PlotOverlayTest, TickAndScaleTextsShowTheirRoundFiguresExactly) {
    // The interval, not the value, sets the decimals: none for 500, one for 0.5, two for 0.05. A
    // value of -1e-13, such as repeated adding can leave in place of zero, must show as 0.00
    // without a minus sign.
    const struct {
        char axis;
        double value, interval;
        const char *text;
    } ticks[] = {
        {'E', 671500.0, 500.0, "E 671500"},
        {'N', 1521000.0, 200.0, "N 1521000"},
        {'N', 1521000.5, 0.5, "N 1521000.5"},
        {'E', 2.05, 0.05, "E 2.05"},
        {'E', -1e-13, 0.01, "E 0.00"},
        {'N', -300.0, 100.0, "N -300"},
    };
    for (const auto &t : ticks)
        EXPECT_EQ(TickText(t.axis, t.value, t.interval), t.text) << t.text;

    // The bar at 150 pixels at most: what it says at a few scales.
    const struct {
        double pixelsPerMetre;
        double lengthM;
        const char *text;
    } bars[] = {
        {0.485, 200.0, "200 m"}, {100.0, 1.0, "1 m"}, {250.0, 0.5, "0.5 m"}, {0.05, 2000.0, "2 km"},
        {0.3, 500.0, "500 m"},
    };
    for (const auto &b : bars) {
        const TView view = ViewAt(0, 0, b.pixelsPerMetre, 764, 314);
        const TScaleBar bar = ScaleBarOf(view, QSize(764, 314), 1.0);
        EXPECT_DOUBLE_EQ(bar.lengthM, b.lengthM) << b.text;
        EXPECT_EQ(bar.text, b.text);
        // At 0.3 pixels per metre 500 m is exactly 150 pixels, so the limit itself is allowed,
        // with a little room for rounding.
        EXPECT_LE(bar.bar.width(), 150.0 + 1e-9) << b.text;
        // Neighbouring round lengths differ by a factor of 2.5 at most, so the longest that fits
        // within 150 pixels takes up at least 150 / 2.5 = 60.
        EXPECT_GE(bar.bar.width(), 60.0) << b.text;
    }
    // No scale, no bar.
    EXPECT_EQ(ScaleBarOf(TView{}, QSize(764, 314), 1.0).lengthM, 0.0);
    // A view without a scale has to give 0, which callers can test for, and not the result of a
    // division by zero.
    EXPECT_EQ(GridInterval(TView{}, 1.0), 0.0);
}

TEST_F(PlotOverlayTest, TheEllipsesNoteIsWrittenReadablyBesideTheScaleBar) {
    const TComputationSnapshot job = ComputeExample("textbook-loop.txt", TAdjustmentMethod::LeastSquares);
    // The adjustment is passed in here because the ellipse layer and its note are needed.
    const auto drawing = dxf::BuildPlotDrawing(*job->CalcList, nullptr, &job->Adjustment);
    const TPlotOverlay overlay(*job->CalcList, *drawing, 1.0);
    // The note is the last text on the ellipse layer. The cast relies on the list called "Text_"
    // holding Text_ entities, and a text added after the note would break this lookup.
    const auto *note = static_cast<const dxf::Text_ *>(
        drawing->find_layer(dxf::kEllipseLayer)->find_list("Text_")->entities.back().get());
    EXPECT_EQ(overlay.EllipseNote(), note->textstr);
    const QSize size(764, 314);
    const TView view = FitPlotView(overlay, *drawing, size);
    const QImage image = RenderPlot(*drawing, overlay, view, size);
    const TScaleBar bar = ScaleBarOf(view, size, 1.0);
    // Red letters in the bottom band right of the bar, one row of text high.
    QRect red;
    // Only the bottom margin is searched, to the right of the bar and up to the middle of the
    // picture, so that the red ellipses of the plan above are not taken for letters.
    for (int y = size.height() - overlay.Margins().bottom(); y < size.height(); ++y)
        for (int x = static_cast<int>(bar.bar.right()) + 2; x < size.width() / 2; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 80 && c.blue() < 80)
                red |= QRect(x, y, 1, 1);
        }
    EXPECT_GT(red.width(), 80);
    EXPECT_LE(red.height(), 14);
    // A height of 7 to 14 pixels means one line of readable size; a second line would exceed it.
    EXPECT_GE(red.height(), 7);
}
