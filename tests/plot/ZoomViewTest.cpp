// The view arithmetic of the zoom panel: fitting, the transforms with their
// rounding, the ratio texts and the scroll-bar moves.
#include "plot/ZoomView.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tess::plot;
using tess::dxf::Point3D;
using tess::dxf::ScreenPoint;

TEST(ZoomView, FitShowsTheWholeBoxAtTheSmallerScale) {
    // A 100 x 50 box on a 764 x 314 area with 20-pixel borders leaves
    // 724 x 274 pixels: 7.24 across, 5.48 up, so 5.48 fits it whole.
    const TView v = FitView(764, 314, 0, 100, 0, 50, 20, 20);
    EXPECT_DOUBLE_EQ(v.xscale, 5.48);
    EXPECT_DOUBLE_EQ(v.yscale, 5.48);
    EXPECT_NEAR(v.xmin, 50 - 69.708, 1e-3);
    EXPECT_NEAR(v.xmax, 50 + 69.708, 1e-3);
    EXPECT_NEAR(v.ymin, 25 - 28.650, 1e-3);
    EXPECT_NEAR(v.ymax, 25 + 28.650, 1e-3);

    const struct {
        const char *what;
        double xmin, xmax, ymin, ymax;
        double scale;
    } cases[] = {
        // Once the larger scale, which ran the long side past the window.
        {"long east-west", 0, 200, 0, 10, 3.62},
        {"nearly straight: 500 m within 1.5 mm", 1000, 1500, 2000, 2000.0015, 724.0 / 500.0},
        {"7 cm across", 0, 0.07, 0, 0.03, 274.0 / 0.03},
        // Sides under a centimetre count as a centimetre.
        {"no width", 10, 10, 0, 50, 5.48},
        {"one point", 10, 10, 5, 5, 27400.0},
    };
    for (const auto &c : cases) {
        const TView f = FitView(764, 314, c.xmin, c.xmax, c.ymin, c.ymax, 20, 20);
        EXPECT_NEAR(f.xscale, c.scale, c.scale * 1e-12) << c.what;
        EXPECT_EQ(f.xscale, f.yscale) << c.what;
        // The whole box inside the border.
        EXPECT_LE(f.xmin + 20 / f.xscale, c.xmin + 1e-9) << c.what;
        EXPECT_GE(f.xmax - 20 / f.xscale, c.xmax - 1e-9) << c.what;
        EXPECT_LE(f.ymin + 20 / f.yscale, c.ymin + 1e-9) << c.what;
        EXPECT_GE(f.ymax - 20 / f.yscale, c.ymax - 1e-9) << c.what;
    }
    // A box that is no box at all gives the origin at a finite scale.
    const TView none = FitView(764, 314, 1e300, -1e300, INFINITY, -INFINITY, 20, 20);
    EXPECT_TRUE(std::isfinite(none.xscale) && none.xscale > 0);
    EXPECT_DOUBLE_EQ(none.xcentre, 0.0);
}

TEST(ZoomView, RealToScreenRoundsHalvesToEvenAndFlagsOverflow) {
    TView v;
    v.xscale = v.yscale = 1.0;
    v.xmin = 0;
    v.ymax = 0;
    const struct {
        double x, y;
        int sx, sy;
    } cases[] = {{0.5, -0.5, 0, 0}, {1.5, -1.5, 2, 2},   {2.5, -2.5, 2, 2},
                 {-0.5, 0.5, 0, 0}, {-1.5, 1.5, -2, -2}, {2.4999, -2.5001, 2, 3}};
    for (const auto &c : cases) {
        double k = 0;
        bool overflow = false;
        const ScreenPoint s = ViewRealToScreen(v, {c.x, c.y, 0}, nullptr, k, overflow);
        EXPECT_EQ(s.x, c.sx) << c.x;
        EXPECT_EQ(s.y, c.sy) << c.y;
        EXPECT_FALSE(overflow);
        EXPECT_EQ(k, 1.0);
    }
    double k = 0;
    bool overflow = false;
    ViewRealToScreen(v, {3e9, 0, 0}, nullptr, k, overflow);
    EXPECT_TRUE(overflow);
    overflow = false;
    ViewRealToScreen(v, {NAN, 0, 0}, nullptr, k, overflow);
    EXPECT_TRUE(overflow);

    // A transformation is applied before the view, and the way back is exact.
    const tess::dxf::Matrix shift = tess::dxf::TranslateMatrix({10, -20, 0});
    overflow = false;
    const ScreenPoint s = ViewRealToScreen(v, {1, 1, 0}, &shift, k, overflow);
    EXPECT_EQ(s.x, 11);
    EXPECT_EQ(s.y, 19);
    const auto back = ViewScreenToReal(v, s);
    EXPECT_EQ(back.x, 11.0);
    EXPECT_EQ(back.y, -19.0);
}

TEST(ZoomView, RatioTextsHaveThreeSignificantDigits) {
    const TView home = FitView(764, 314, 0, 100, 0, 50, 20, 20);
    const struct {
        double factor; // applied to the home view
        const char *text;
    } cases[] = {{1.0, "1 : 1"},
                 {1.25, "1 : 1.25"},
                 {1.25 * 1.25, "1 : 1.56"},
                 {0.8, "1.25 : 1"},
                 {1250.0, "1 : 1.25E3"},
                 {1.0 / 1000.0, "1E3 : 1"},
                 {1.0 / 999.4, "999 : 1"},
                 {1.0 / 12345.0, "1.23E4 : 1"},
                 {1.0005, "1 : 1"}};
    for (const auto &c : cases)
        EXPECT_EQ(RatioText(ScaledView(home, c.factor), home), c.text) << c.factor;
    EXPECT_EQ(ThreeDigitText(0.0000123), "1.23E-5");
}

TEST(ZoomView, CoordinateTextKeepsThreeDecimalsAndDropsTheSignOfZero) {
    EXPECT_EQ(CoordinateText({1498210.0, -0.0004}), "X= 1498210.000   Y= 0.000");
    // Beyond what a plan holds, three digits: the read-out never outgrows its
    // place beside the ratio.
    EXPECT_EQ(CoordinateText({-12.3456, 999999999999.0}), "X= -12.346   Y= 999999999999.000");
    EXPECT_EQ(CoordinateText({-12.3456, 1e12}), "X= -12.346   Y= 1E12");
    EXPECT_EQ(CoordinateText({-1.23456e40, 4.5e300}), "X= -1.23E40   Y= 4.5E300");
}

TEST(ZoomView, ZoomKeepsTheCentreAndPixelSize) {
    const TView home = FitView(764, 314, 0, 100, 0, 50, 20, 20);
    const TView out = ScaledView(home, 1.25);
    EXPECT_DOUBLE_EQ(out.xscale, 5.48 / 1.25);
    EXPECT_NEAR((out.xmax - out.xmin) * out.xscale, 764.0, 1e-9);
    EXPECT_NEAR((out.ymax - out.ymin) * out.yscale, 314.0, 1e-9);
    EXPECT_NEAR((out.xmin + out.xmax) / 2, 50.0, 1e-12);
    // Zooming about a point keeps that point's world position.
    const TView in = ScaledViewAbout(home, 0.5, {100, 40});
    const auto before = ViewScreenToReal(home, {100, 40});
    const auto after = ViewScreenToReal(in, {100, 40});
    EXPECT_NEAR(after.x, before.x, 1e-9);
    EXPECT_NEAR(after.y, before.y, 1e-9);
    EXPECT_DOUBLE_EQ(in.xscale, 2 * 5.48);
}

TEST(ZoomView, ScrollFiguresAndMoves) {
    const TView home = FitView(1000, 500, 0, 1000, 0, 500, 0, 0); // 1 pixel per metre
    TScrollFigures f = ScrollFigures(home, home);
    EXPECT_EQ(f.hLargeChange, 1000);
    EXPECT_EQ(f.hPosition, 500);
    EXPECT_EQ(f.vLargeChange, 1000);
    EXPECT_EQ(f.vPosition, 500);
    const TView in = ScaledView(home, 0.25);
    f = ScrollFigures(in, home);
    EXPECT_EQ(f.hLargeChange, 250);
    EXPECT_EQ(f.vLargeChange, 250);

    // A large change moves eleven twelfths of its share of the home width;
    // any other step moves that many metres (the vertical bar runs down).
    EXPECT_EQ(HorizontalScrollMove(home, 250, 250), std::nearbyint(250.0 - 250.0 / 12)); // 229
    EXPECT_EQ(HorizontalScrollMove(home, -250, 250), -229);
    EXPECT_EQ(HorizontalScrollMove(home, 1, 250), 1);
    EXPECT_EQ(VerticalScrollMove(home, 250, 250), std::nearbyint(-125.0 + 125.0 / 12)); // -115
    EXPECT_EQ(VerticalScrollMove(home, 1, 250), -1);
}
