#include "widgets/ThinkingBox.h"

#include "tests/support/QtTestApp.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

using namespace tess;

TEST(ThinkingGeometry, SizesByCharacterCountAndCentresWithTruncation) {
    struct Case {
        const char *name;
        int length;
        bool withBar;
        QPoint origin;
        QSize area;
        QRect expected;
    };
    const QSize ch(8, 16);
    const Case cases[] = {
        {"screen", 5, false, {0, 0}, {800, 600}, {374, 289, 52, 22}},
        {"screen with bar", 5, true, {0, 0}, {800, 600}, {374, 277, 52, 46}},
        {"form", 10, false, {200, 300}, {400, 200}, {354, 389, 92, 22}},
        {"odd remainder", 10, false, {200, 300}, {401, 201}, {354, 389, 92, 22}},
        // (101 - 172) / 2 = -35.5, truncated toward zero: -35, not -36.
        {"wider than form", 20, false, {200, 300}, {101, 50}, {165, 314, 172, 22}},
        {"empty message", 0, false, {0, 0}, {100, 100}, {44, 39, 12, 22}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ThinkingGeometry(ch, c.length, c.withBar, c.origin, c.area), c.expected) << c.name;
}

class ThinkingBoxTest : public test::WidgetTest {
protected:
    static void TearDownTestSuite() { FreeThinkingBox(); }
    void TearDown() override { Stopped_thinking(); }

    static QRect Expected(QWidget *form, const QString &msg, bool withBar) {
        const QPoint origin = form ? form->mapToGlobal(QPoint(0, 0)) : QPoint(0, 0);
        const QSize area = form ? form->size() : QGuiApplication::primaryScreen()->geometry().size();
        return ThinkingGeometry(CharExtent(), static_cast<int>(msg.length()), withBar, origin, area);
    }
};

TEST_F(ThinkingBoxTest, IsAHiddenFramelessStayOnTopWindowThatTakesNoInput) {
    CreateThinkingBox();
    TThinking_box *box = Thinking_box();
    EXPECT_FALSE(box->isVisible());
    EXPECT_FALSE(box->isEnabled());
    EXPECT_TRUE(box->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(box->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(box->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(box->bar->minimum(), 0);
    EXPECT_EQ(box->bar->maximum(), 100);
    EXPECT_GT(CharExtent().width(), 0);
    EXPECT_GE(CharExtent().height(), 12);
}

TEST_F(ThinkingBoxTest, WithoutAFormTheBoxIsCentredOnTheScreen) {
    const QString msg = QStringLiteral("Reading drawing ...");
    Thinking(nullptr, msg);
    TThinking_box *box = Thinking_box();
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(box->geometry(), Expected(nullptr, msg, false));
    EXPECT_NEAR(box->geometry().center().x(), QGuiApplication::primaryScreen()->geometry().center().x(), 1);
    EXPECT_EQ(box->think_msg->text(), msg);
    EXPECT_FALSE(box->barpanel->isVisible());
    EXPECT_EQ(box->think_msg->geometry(), QRect(QPoint(0, 0), box->size()));
}

TEST_F(ThinkingBoxTest, WithAFormTheBoxIsCentredOnItsClientArea) {
    QWidget form;
    form.setGeometry(100, 120, 400, 300);
    form.show();
    const QString msg = QStringLiteral("Please wait");
    Thinking(&form, msg);
    TThinking_box *box = Thinking_box();
    EXPECT_EQ(box->geometry(), Expected(&form, msg, false));
    const QPoint formCentre = form.mapToGlobal(form.rect().center());
    EXPECT_NEAR(box->geometry().center().x(), formCentre.x(), 1);
    EXPECT_NEAR(box->geometry().center().y(), formCentre.y(), 1);
}

TEST_F(ThinkingBoxTest, AMessageWiderThanTheFormStartsLeftOfIt) {
    QWidget form;
    form.setGeometry(300, 200, 100, 80);
    form.show();
    const QString msg(40, QLatin1Char('x'));
    Thinking(&form, msg);
    TThinking_box *box = Thinking_box();
    EXPECT_EQ(box->width(), CharExtent().width() * 40 + 12);
    EXPECT_LT(box->x(), form.mapToGlobal(QPoint(0, 0)).x());
    EXPECT_EQ(box->geometry(), Expected(&form, msg, false));
}

TEST_F(ThinkingBoxTest, TheWholeMessageFitsInsideThePanel) {
    const QString msg = QStringLiteral("Reading block 12345 of the drawing, entity LWPOLYLINE ...");
    Thinking(nullptr, msg);
    const QLabel *label = Thinking_box()->think_msg;
    EXPECT_LE(label->fontMetrics().horizontalAdvance(msg), label->contentsRect().width());
    EXPECT_LE(label->fontMetrics().height(), label->contentsRect().height());
}

TEST_F(ThinkingBoxTest, ThinkingAfterThinkingBarDropsTheBarAndShrinks) {
    TThinking_box *box = Thinking_box();
    box->bar->setMaximum(200);
    box->bar->setValue(42);
    const QString msg = QStringLiteral("Reading entities");
    Thinking_bar(nullptr, msg);
    const QRect withBar = box->geometry();
    EXPECT_EQ(withBar, Expected(nullptr, msg, true));
    EXPECT_EQ(withBar.height(), CharExtent().height() + 30);
    ASSERT_TRUE(box->barpanel->isVisible());
    EXPECT_EQ(box->barpanel->geometry(), QRect(0, withBar.height() - 24, withBar.width(), 24));
    EXPECT_EQ(box->bar->x(), 8);
    EXPECT_EQ(box->bar->width(), withBar.width() - 16);
    EXPECT_EQ(box->think_msg->height(), withBar.height() - 24);
    // The caller drives the bar; showing the box leaves it alone.
    EXPECT_EQ(box->bar->value(), 42);
    EXPECT_EQ(box->bar->maximum(), 200);

    Thinking(nullptr, msg);
    EXPECT_FALSE(box->barpanel->isVisible());
    EXPECT_EQ(box->geometry(), Expected(nullptr, msg, false));
    EXPECT_EQ(box->height(), withBar.height() - 24);
    EXPECT_EQ(box->think_msg->height(), box->height());
}

TEST_F(ThinkingBoxTest, StoppedThinkingHidesBoxAndBar) {
    Thinking_bar(nullptr, QStringLiteral("Working"));
    Stopped_thinking();
    EXPECT_FALSE(Thinking_box()->isVisible());
    EXPECT_TRUE(Thinking_box()->barpanel->isHidden());
    // A later Thinking shows it again without the bar.
    Thinking(nullptr, QStringLiteral("Again"));
    EXPECT_TRUE(Thinking_box()->isVisible());
    EXPECT_TRUE(Thinking_box()->barpanel->isHidden());
}
