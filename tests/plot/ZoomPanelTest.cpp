// The zoom panel as a person uses it: drags with the left and middle
// buttons, the zoom buttons, the wheel, the scroll bars and the read-outs.
#include "plot/ZoomPanel.h"
#include "tests/plot/PlotTestSupport.h"

#include <QScrollBar>

#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <cmath>

using namespace tess::plot;
using namespace tess::plot::test;

namespace {

class ZoomPanelTest : public WidgetTest {
protected:
    void SetUp() override {
        panel.SetAreaSize(QSize(764, 314));
        panel.show();
        area = panel.DrawingArea();
        panel.OnMouseMove = [this](QMouseEvent *) { ++moves; };
    }
    void Start() { panel.Set_parameters(0, 100, 0, 50, 20, 20); }

    Zoom_panel panel;
    QWidget *area = nullptr;
    int moves = 0;
};

} // namespace

TEST_F(ZoomPanelTest, NothingMovesBeforeTheViewIsSet) {
    ASSERT_EQ(panel.AreaSize(), QSize(764, 314));
    SendMouse(area, QEvent::MouseMove, Qt::NoButton, QPoint(100, 100));
    Drag(area, Qt::LeftButton, QPoint(10, 10), QPoint(200, 200));
    panel.Zoom_in_out(TZoomButton::ZoomIn);
    EXPECT_EQ(panel.CoordinateLabelText(), "X= 0.000  Y= 0.000");
    EXPECT_EQ(moves, 0);
    EXPECT_FALSE(panel.Initialised());
    EXPECT_EQ(panel.CurrentView(), TView{});

    Start();
    EXPECT_DOUBLE_EQ(panel.CurrentView().xscale, 5.48);
    EXPECT_EQ(panel.CurrentView(), panel.HomeView());
    SendMouse(area, QEvent::MouseMove, Qt::NoButton, QPoint(382, 157));
    EXPECT_EQ(panel.CoordinateLabelText(), "X= 50.000   Y= 25.000");
    EXPECT_EQ(moves, 1);
}

TEST_F(ZoomPanelTest, ZoomWindowNeedsThreePixelsEachWay) {
    Start();
    Drag(area, Qt::LeftButton, QPoint(100, 100), QPoint(102, 102));
    EXPECT_EQ(panel.CurrentView(), panel.HomeView());
    Drag(area, Qt::LeftButton, QPoint(100, 100), QPoint(300, 102));
    EXPECT_EQ(panel.CurrentView(), panel.HomeView());

    Drag(area, Qt::LeftButton, QPoint(103, 103), QPoint(100, 100));
    EXPECT_EQ(panel.PreviousView(), panel.HomeView());
    const TView &v = panel.CurrentView();
    // The 3 x 3 pixel box fills the shorter side of the area.
    EXPECT_NEAR(v.xscale, 5.48 * 314 / 3, 1e-9);
    EXPECT_NEAR((v.xmin + v.xmax) / 2, panel.HomeView().xmin + 101.5 / 5.48, 1e-9);
    EXPECT_NEAR((v.ymin + v.ymax) / 2, panel.HomeView().ymax - 101.5 / 5.48, 1e-9);
    EXPECT_EQ(panel.RatioLabelText(), "105 : 1");
}

TEST_F(ZoomPanelTest, MiddleDragPansOnlyWhenItMovesBothWays) {
    Start();
    Drag(area, Qt::MiddleButton, QPoint(200, 100), QPoint(300, 100));
    EXPECT_EQ(panel.CurrentView(), panel.HomeView());
    Drag(area, Qt::MiddleButton, QPoint(200, 100), QPoint(300, 103));
    const TView &home = panel.HomeView(), &v = panel.CurrentView();
    // The picture follows the mouse: the world moves left and up.
    EXPECT_NEAR(v.xmin, home.xmin - 100 / 5.48, 1e-9);
    EXPECT_NEAR(v.ymax, home.ymax + 3 / 5.48, 1e-9);
    EXPECT_EQ(panel.PreviousView(), home);
    EXPECT_DOUBLE_EQ(v.xscale, home.xscale);
}

TEST_F(ZoomPanelTest, ButtonsZoomAndTheRatioLabelFollows) {
    Start();
    QTest::mouseClick(panel.ZoomButton(TZoomButton::ZoomOut), Qt::LeftButton);
    EXPECT_EQ(panel.RatioLabelText(), "1 : 1.25");
    QTest::mouseClick(panel.ZoomButton(TZoomButton::ZoomIn), Qt::LeftButton);
    QTest::mouseClick(panel.ZoomButton(TZoomButton::ZoomIn), Qt::LeftButton);
    EXPECT_EQ(panel.RatioLabelText(), "1.25 : 1");

    // Extents, then previous, returns to the view before the extents.
    const TView before = panel.CurrentView();
    QTest::mouseClick(panel.ZoomButton(TZoomButton::ZoomExtents), Qt::LeftButton);
    EXPECT_EQ(panel.CurrentView(), panel.HomeView());
    EXPECT_EQ(panel.RatioLabelText(), "1 : 1");
    QTest::mouseClick(panel.ZoomPreviousButton(), Qt::LeftButton);
    EXPECT_EQ(panel.CurrentView(), before);
    EXPECT_EQ(panel.RatioLabelText(), "1.25 : 1");
    // Only one previous view: a second press changes nothing.
    QTest::mouseClick(panel.ZoomPreviousButton(), Qt::LeftButton);
    EXPECT_EQ(panel.CurrentView(), before);

    // Set again (the plot shown again), the read-outs start afresh.
    Start();
    EXPECT_EQ(panel.RatioLabelText(), "1 : 1");
    EXPECT_EQ(panel.HorizontalScrollBar()->pageStep(), 917);
    EXPECT_EQ(panel.VerticalScrollBar()->value(), 500);
}

TEST_F(ZoomPanelTest, WheelZoomsAboutThePointer) {
    Start();
    int zoomedIn = 0, zoomedOut = 0;
    panel.OnZoomin = [&] { ++zoomedIn; };
    panel.OnZoomout = [&] { ++zoomedOut; };
    const QPoint at(600, 50);
    const auto wheel = [&](int delta) {
        QWheelEvent event(QPointF(at), area->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(area, &event);
    };
    const auto under = panel.Screen_to_real({at.x(), at.y()});
    wheel(120);
    EXPECT_DOUBLE_EQ(panel.CurrentView().xscale, 5.48 * 1.25);
    const auto still = panel.Screen_to_real({at.x(), at.y()});
    EXPECT_NEAR(still.x, under.x, 1e-9);
    EXPECT_NEAR(still.y, under.y, 1e-9);
    EXPECT_EQ(panel.PreviousView(), panel.HomeView());
    wheel(60); // half a notch waits for the other half
    EXPECT_DOUBLE_EQ(panel.CurrentView().xscale, 5.48 * 1.25);
    wheel(-60);
    wheel(-240);
    EXPECT_NEAR(panel.CurrentView().xscale, 5.48 / 1.25, 1e-12);
    EXPECT_EQ(zoomedIn, 1);
    EXPECT_EQ(zoomedOut, 1);
}

TEST_F(ZoomPanelTest, ScrollBarsStepByPagesAndUnits) {
    Start();
    panel.Zoom(0.25); // four times closer: a page is a quarter of the range
    QScrollBar *h = panel.HorizontalScrollBar();
    QScrollBar *v = panel.VerticalScrollBar();
    EXPECT_EQ(h->pageStep(), 250);
    EXPECT_EQ(h->value(), 500);
    const TView zoomed = panel.CurrentView();
    const double homeWidth = panel.HomeView().xmax - panel.HomeView().xmin;
    const double g = homeWidth * 250 / 1000;

    h->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_NEAR(panel.CurrentView().xmin, zoomed.xmin + std::nearbyint(g - g / 12), 1e-9);
    EXPECT_EQ(h->value(), 500 + static_cast<int>(std::lround(std::nearbyint(g - g / 12) * 1000 / homeWidth)));
    EXPECT_EQ(panel.PreviousView(), panel.HomeView()); // scrolling keeps the previous view

    const TView paged = panel.CurrentView();
    v->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_NEAR(panel.CurrentView().ymin, paged.ymin - 1, 1e-9);
    EXPECT_NEAR(panel.CurrentView().xmin, paged.xmin, 1e-12);
}

TEST_F(ZoomPanelTest, PaintOverflowReturnsToThePreviousView) {
    Start();
    panel.OnPaint = [this](QPainter &) {
        double k;
        panel.Real_to_screen({1e6, 0, 0}, nullptr, k);
    };
    panel.Zoom(1e-6); // 1e6 m at 5.48e6 pixels per metre is far beyond 32 bits
    QImage image(area->size(), QImage::Format_RGB32);
    area->render(&image);
    EXPECT_EQ(panel.CurrentView(), panel.HomeView());
}

TEST_F(ZoomPanelTest, OverflowAtTheFirstViewStaysThereAndNeverGoesToAnUnsetView) {
    // Every paint overflows: there is no view before the first to go back to.
    Start();
    panel.OnPaint = [this](QPainter &) {
        double k;
        panel.Real_to_screen({1e300, 0, 0}, nullptr, k);
    };
    QImage image(area->size(), QImage::Format_RGB32);
    area->render(&image);
    EXPECT_EQ(panel.CurrentView(), panel.HomeView());
    EXPECT_EQ(panel.PreviousView(), panel.HomeView());
    panel.Zoom_prev();
    EXPECT_EQ(panel.CurrentView(), panel.HomeView());
    EXPECT_GT(panel.CurrentView().xscale, 0.0);
}

TEST_F(ZoomPanelTest, ZoomExtentsFitsTheAreaAsItIsAfterAResize) {
    Start();
    panel.Zoom_in_out(TZoomButton::ZoomIn);
    const TView zoomed = panel.CurrentView();
    // Twice as wide: the box fits at the same height-bound scale, and a view
    // away from home stays where the user put it.
    panel.SetAreaSize(QSize(1528, 628));
    QApplication::processEvents();
    ASSERT_EQ(panel.AreaSize(), QSize(1528, 628));
    const auto same = [](const TView &a, const TView &b) {
        return std::fabs(a.xscale - b.xscale) < 1e-9 && std::fabs(a.xmin - b.xmin) < 1e-9 &&
               std::fabs(a.xmax - b.xmax) < 1e-9 && std::fabs(a.ymin - b.ymin) < 1e-9 &&
               std::fabs(a.ymax - b.ymax) < 1e-9;
    };
    EXPECT_TRUE(same(panel.HomeView(), FitView(1528, 628, 0, 100, 0, 50, 20, 20)));
    EXPECT_EQ(panel.CurrentView().xscale, zoomed.xscale);
    panel.Zoom_in_out(TZoomButton::ZoomExtents);
    EXPECT_TRUE(same(panel.CurrentView(), panel.HomeView()));
    // At home, a resize keeps showing the whole box.
    panel.SetAreaSize(QSize(400, 400));
    QApplication::processEvents();
    EXPECT_TRUE(same(panel.CurrentView(), FitView(400, 400, 0, 100, 0, 50, 20, 20)));
    EXPECT_EQ(panel.RatioLabelText(), "1 : 1");
}
