#include "widgets/ProgressBar3D.h"

#include "tests/support/QtTestApp.h"

#include <QImage>

#include <climits>

using namespace tess;
using Orientation = ProgressBar3DOrientation;

class ProgressBar3DTest : public test::WidgetTest {};

TEST_F(ProgressBar3DTest, StartsAsAHundredByTwentyFiveHorizontalBarAtZero) {
    TProgressBar3D bar;
    EXPECT_EQ(bar.size(), QSize(100, 25));
    EXPECT_EQ(bar.Orientation(), Orientation::BarHorizontal);
    EXPECT_EQ(bar.MinValue(), 0);
    EXPECT_EQ(bar.MaxValue(), 100);
    EXPECT_EQ(bar.Progress(), 0);
    EXPECT_TRUE(bar.ShowText());
    EXPECT_EQ(bar.PercentText(), "0%");
}

TEST_F(ProgressBar3DTest, SetBoundsKeepsTheBarAlongItsOrientationAndAtLeastItsMinimum) {
    struct Case {
        Orientation orientation;
        QSize given, expected;
    };
    const Case cases[] = {
        {Orientation::BarHorizontal, {30, 80}, {80, 30}}, {Orientation::BarHorizontal, {40, 10}, {50, 20}},
        {Orientation::BarHorizontal, {10, 40}, {50, 20}}, {Orientation::BarHorizontal, {400, 35}, {400, 35}},
        {Orientation::BarVertical, {80, 30}, {30, 80}},   {Orientation::BarVertical, {10, 40}, {20, 50}},
        {Orientation::BarVertical, {40, 10}, {20, 50}},   {Orientation::BarVertical, {35, 400}, {35, 400}},
    };
    for (const Case &c : cases) {
        TProgressBar3D bar;
        bar.SetOrientation(c.orientation);
        bar.SetBounds(7, 9, c.given.width(), c.given.height());
        EXPECT_EQ(bar.geometry(), QRect(QPoint(7, 9), c.expected)) << c.given.width() << "x" << c.given.height();
    }
}

TEST_F(ProgressBar3DTest, SwitchingOrientationExchangesWidthAndHeight) {
    TProgressBar3D bar;
    bar.SetBounds(5, 6, 400, 35);
    bar.SetOrientation(Orientation::BarVertical);
    EXPECT_EQ(bar.geometry(), QRect(5, 6, 35, 400));
    bar.SetOrientation(Orientation::BarVertical);
    EXPECT_EQ(bar.geometry(), QRect(5, 6, 35, 400));
    bar.SetOrientation(Orientation::BarHorizontal);
    EXPECT_EQ(bar.geometry(), QRect(5, 6, 400, 35));
}

TEST_F(ProgressBar3DTest, ProgressOutsideTheRangeIsIgnoredNotClamped) {
    TProgressBar3D bar;
    bar.SetProgress(60);
    bar.SetProgress(bar.MaxValue() + 1);
    EXPECT_EQ(bar.Progress(), 60);
    bar.SetProgress(bar.MinValue() - 1);
    EXPECT_EQ(bar.Progress(), 60);
    bar.SetProgress(100);
    EXPECT_EQ(bar.Progress(), 100);

    // A narrower range does not re-check the progress.
    bar.SetMaxValue(50);
    EXPECT_EQ(bar.Progress(), 100);
    EXPECT_EQ(bar.GetPercentDone(), 200);
}

TEST_F(ProgressBar3DTest, PercentDoneTruncatesAndShowsWithAPercentSign) {
    struct Case {
        int min, max, progress, percent;
        const char *text;
    };
    const Case cases[] = {
        {0, 200, 50, 25, "25%"},
        {0, 3, 2, 66, "66%"},   // 66.7 truncated
        {-100, 100, -99, 0, "0%"},
        {10, 10, 10, 0, "0%"},  // empty range
        {-2000000000, 2000000000, 1000000000, 75, "75%"},
        {0, INT_MAX, INT_MAX, 100, "100%"},
    };
    for (const Case &c : cases) {
        TProgressBar3D bar;
        bar.SetMaxValue(c.max);
        bar.SetMinValue(c.min);
        bar.SetProgress(c.progress);
        ASSERT_EQ(bar.Progress(), c.progress);
        EXPECT_EQ(bar.GetPercentDone(), c.percent) << c.min << ".." << c.max << " at " << c.progress;
        EXPECT_EQ(bar.PercentText(), c.text);
    }
}

class ProgressBar3DPaintTest : public test::WidgetTest {
protected:
    static QImage Picture(TProgressBar3D &bar) { return bar.grab().toImage().convertToFormat(QImage::Format_RGB32); }
    static QColor At(const QImage &image, int x, int y) { return QColor(image.pixel(x, y)); }

    void Colour(TProgressBar3D &bar) {
        bar.SetBarColor(Qt::red);
        bar.SetBackColor(Qt::yellow);
        bar.SetBorderColor(Qt::darkGray);
    }
};

TEST_F(ProgressBar3DPaintTest, HorizontalBarFillsFromTheLeft) {
    TProgressBar3D bar;
    Colour(bar);
    bar.SetBounds(0, 0, 200, 30);
    bar.SetProgress(50); // fill length 100
    const QImage image = Picture(bar);
    ASSERT_EQ(image.size(), QSize(200, 30));
    EXPECT_EQ(At(image, 20, 15), QColor(Qt::red));
    EXPECT_EQ(At(image, 96, 6), QColor(Qt::red));
    EXPECT_EQ(At(image, 104, 6), QColor(Qt::yellow));
    EXPECT_EQ(At(image, 170, 15), QColor(Qt::yellow));
    EXPECT_EQ(At(image, 0, 0), QColor(Qt::black));
}

TEST_F(ProgressBar3DPaintTest, VerticalBarFillsFromTheBottom) {
    TProgressBar3D bar;
    Colour(bar);
    bar.SetOrientation(ProgressBar3DOrientation::BarVertical);
    bar.SetBounds(0, 0, 30, 200);
    bar.SetShowText(false);
    bar.SetProgress(25); // fill length 50, from y = 150 down
    const QImage image = Picture(bar);
    ASSERT_EQ(image.size(), QSize(30, 200));
    EXPECT_EQ(At(image, 15, 180), QColor(Qt::red));
    EXPECT_EQ(At(image, 15, 140), QColor(Qt::yellow));
    EXPECT_EQ(At(image, 15, 60), QColor(Qt::yellow));
}

TEST_F(ProgressBar3DPaintTest, NothingIsFilledAtTheMinimumAndTheTextIsBlue) {
    TProgressBar3D bar;
    Colour(bar);
    bar.SetBounds(0, 0, 200, 30);
    const QImage empty = Picture(bar);
    EXPECT_EQ(At(empty, 20, 15), QColor(Qt::yellow));

    bool blue = false;
    for (int x = 80; x < 120 && !blue; ++x)
        for (int y = 5; y < 25 && !blue; ++y)
            blue = At(empty, x, y).blue() > 150 && At(empty, x, y).red() < 100;
    EXPECT_TRUE(blue) << "the percentage text is drawn in blue in the middle";

    bar.SetShowText(false);
    const QImage noText = Picture(bar);
    for (int x = 80; x < 120; ++x)
        for (int y = 5; y < 25; ++y)
            ASSERT_EQ(At(noText, x, y), QColor(Qt::yellow)) << x << "," << y;
}
