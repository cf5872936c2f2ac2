#include "widgets/DisplayScale.h"

#include "tests/support/QtTestApp.h"

#include <QDialog>
#include <QWidget>

using namespace tess;

TEST(DisplayScale, ComputeRatioIsDensityOver96) {
    EXPECT_DOUBLE_EQ(ComputeRatio(96.0), 1.0);
    EXPECT_DOUBLE_EQ(ComputeRatio(120.0), 1.25);
    EXPECT_DOUBLE_EQ(ComputeRatio(144.0), 1.5);
    EXPECT_DOUBLE_EQ(ComputeRatio(192.0), 2.0);
}

TEST(DisplayScale, ScaleValueRoundsHalvesAwayFromZero) {
    struct Case {
        int value, to, from, expected;
    };
    const Case cases[] = {
        {380, 192, 96, 760}, {1, 144, 96, 2},   {3, 144, 96, 5},       {-1, 144, 96, -2}, {-3, 144, 96, -5},
        {5, 100, 96, 5},     {7, 96, 144, 5},   {-7, 96, 144, -5},     {0, 192, 96, 0},   {400, 96, 192, 200},
        // The product does not fit in 32 bits.
        {2000000000, 96, 192, 1000000000},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ScaleValue(c.value, c.to, c.from), c.expected) << c.value << " " << c.to << "/" << c.from;
}

class ScaleDPITest : public test::WidgetTest {
protected:
    void SetUp() override {
        window.setGeometry(192, 110, 380, 400);
        panel = new QWidget(&window);
        panel->setGeometry(4, 4, 360, 320);
        inner = new QWidget(panel);
        inner->setGeometry(-3, 3, 5, 7);
        button = new QWidget(&window);
        button->setGeometry(160, 343, 65, 25);
    }

    QWidget window;
    QWidget *panel = nullptr;
    QWidget *inner = nullptr;
    QWidget *button = nullptr;
};

TEST_F(ScaleDPITest, EqualDensitiesChangeNothing) {
    ScaleDPI(&window, 96, 96);
    ScaleDPI(&window, 144, 144);
    EXPECT_EQ(window.geometry(), QRect(192, 110, 380, 400));
    EXPECT_EQ(panel->geometry(), QRect(4, 4, 360, 320));
    EXPECT_EQ(inner->geometry(), QRect(-3, 3, 5, 7));
    EXPECT_EQ(button->geometry(), QRect(160, 343, 65, 25));

    ScaleDPI(&window, ScreenPixelsPerInch());
    EXPECT_EQ(window.geometry(), QRect(192, 110, 380, 400));
    EXPECT_EQ(inner->geometry(), QRect(-3, 3, 5, 7));
}

TEST_F(ScaleDPITest, DoubleDensityDoublesTheWindowAndEveryDescendant) {
    ScaleDPI(&window, 96, 192);
    EXPECT_EQ(window.geometry(), QRect(384, 220, 760, 800));
    EXPECT_EQ(panel->geometry(), QRect(8, 8, 720, 640));
    EXPECT_EQ(inner->geometry(), QRect(-6, 6, 10, 14));
    EXPECT_EQ(button->geometry(), QRect(320, 686, 130, 50));
}

TEST_F(ScaleDPITest, OneAndAHalfRoundsEachBoundOnItsOwn) {
    ScaleDPI(&window, 96, 144);
    EXPECT_EQ(window.geometry(), QRect(288, 165, 570, 600));
    // -4.5, 4.5, 7.5, 10.5: every half goes away from zero.
    EXPECT_EQ(inner->geometry(), QRect(-5, 5, 8, 11));
    EXPECT_EQ(button->geometry(), QRect(240, 515, 98, 38)); // 514.5 -> 515, 97.5 -> 98, 37.5 -> 38
}

TEST_F(ScaleDPITest, ChildWindowsKeepTheirOwnBounds) {
    auto *dialog = new QDialog(&window);
    dialog->setGeometry(50, 60, 200, 100);
    ScaleDPI(&window, 96, 192);
    EXPECT_EQ(dialog->geometry(), QRect(50, 60, 200, 100));
}
