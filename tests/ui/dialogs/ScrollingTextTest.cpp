#include "tests/ui/dialogs/DialogTestSupport.h"

#include "ui/dialogs/AboutBox.h"
#include "ui/dialogs/ScrollingText.h"
#include "ui/dialogs/VersionInfo.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

using namespace tess;

namespace {

// The scrolling is driven by calling DoTimer; the event loop never runs in
// these tests, so the 30 ms timer never fires on its own.
class ScrollingTextTest : public WidgetTest {
protected:
    TScrollingText Text;
    QList<QUrl> Opened;

    static constexpr int Height = 120;

    ScrollingTextTest() {
        Text.FLines = {
            QStringLiteral("#Title"),
            QStringLiteral(" "),
            QStringLiteral("https://tessarovinda.example.org"),
            QStringLiteral("$https://not-a-stored-link.example.org"),
            QStringLiteral("%Last line"),
        };
        Text.resize(300, Height);
        Text.show();
        Text.SetUrlOpener([this](const QUrl &url) {
            Opened << url;
            return true;
        });
        Text.SetActive(true);
    }

    void Tick(int count) {
        for (int i = 0; i < count; ++i)
            Text.DoTimer();
    }

    void Send(QEvent::Type type, int y) {
        QMouseEvent event(type, QPointF(150, y), Text.mapToGlobal(QPointF(150, y)), Qt::LeftButton,
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&Text, &event);
    }

    // Moves the mouse onto the middle of line `line` as the text is now.
    void HoverOver(int line) {
        Send(QEvent::MouseMove, Text.Offset() + line * Text.LineHeight() + Text.LineHeight() / 2);
    }

    // Counts pixels of the buffer in the band of line `line` for which `test` holds.
    template <class Test> int PixelsInLine(int line, Test test) const {
        const QImage image = Text.Buffer();
        const qreal ratio = image.devicePixelRatio();
        const int top = static_cast<int>((Text.Offset() + line * Text.LineHeight()) * ratio);
        const int bottom = static_cast<int>((Text.Offset() + (line + 1) * Text.LineHeight()) * ratio);
        int count = 0;
        for (int y = std::max(top, 0); y < std::min(bottom, image.height()); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += test(QColor(image.pixel(x, y))) ? 1 : 0;
        return count;
    }
};

TEST_F(ScrollingTextTest, StartsBelowTheBottomAndTicksEvery30Ms) {
    EXPECT_EQ(Text.Offset(), Height);
    EXPECT_GT(Text.LineHeight(), 0);
    EXPECT_EQ(Text.VisibleLines(), Height / Text.LineHeight());
    EXPECT_TRUE(Text.Timer()->isActive());
    EXPECT_EQ(Text.Timer()->interval(), 30);
    Tick(3);
    EXPECT_EQ(Text.Offset(), Height - 3);

    Text.SetActive(false);
    EXPECT_FALSE(Text.Timer()->isActive());
    Tick(5);
    EXPECT_EQ(Text.Offset(), Height - 3) << "an inactive control does not move";
}

TEST_F(ScrollingTextTest, OneCycleTakesHeightPlusAllLinesThenStartsAgainFromBelow) {
    const int lines = static_cast<int>(Text.FLines.size());
    const int cycle = Height + lines * Text.LineHeight();
    Tick(cycle - 1);
    EXPECT_EQ(Text.Offset(), -lines * Text.LineHeight() + 1);
    EXPECT_EQ(Text.FirstLine(), lines - 1) << "the last line is still partly in view";
    Tick(1);
    EXPECT_EQ(Text.Offset(), Height);
    Tick(cycle);
    EXPECT_EQ(Text.Offset(), Height) << "the cycle repeats";
}

TEST_F(ScrollingTextTest, ResizingKeepsTheScrollingPosition) {
    Tick(40);
    Text.resize(300, Height + 50);
    EXPECT_EQ(Text.Offset(), Height - 40);
    EXPECT_EQ(Text.Buffer().height(), static_cast<int>((Height + 50) * Text.Buffer().devicePixelRatio()));
    Text.SetActive(false);
    Text.SetActive(true);
    EXPECT_EQ(Text.Offset(), Height - 40);
}

TEST_F(ScrollingTextTest, HoverIndexFollowsTheMouseOnlyWhenItMoves) {
    Tick(Height); // line 0 now at the top edge
    const int lineHeight = Text.LineHeight();
    struct Case {
        int y;
        int line;
    };
    for (const Case &c : {Case{0, 0}, Case{lineHeight - 1, 0}, Case{lineHeight, 1},
                          Case{2 * lineHeight + 1, 2}, Case{4 * lineHeight, 4}, Case{10 * lineHeight, 10}}) {
        Send(QEvent::MouseMove, c.y);
        EXPECT_EQ(Text.HoverLine(), c.line) << "y = " << c.y;
    }

    HoverOver(2);
    ASSERT_EQ(Text.HoverLine(), 2);
    EXPECT_TRUE(Text.ActiveLineIsURL());
    EXPECT_EQ(Text.cursor().shape(), Qt::PointingHandCursor);
    Tick(3 * lineHeight);
    EXPECT_EQ(Text.HoverLine(), 2) << "the text moved, the mouse did not";
    EXPECT_TRUE(Text.ActiveLineIsURL());

    HoverOver(0);
    EXPECT_FALSE(Text.ActiveLineIsURL());
    EXPECT_EQ(Text.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(ScrollingTextTest, ClickOpensOnlyAStoredLink) {
    Tick(Height);
    HoverOver(2);
    Send(QEvent::MouseButtonPress, 0); // where the button goes down plays no part
    ASSERT_EQ(Opened.size(), 1);
    EXPECT_EQ(Opened[0], QUrl(QStringLiteral("https://tessarovinda.example.org")));

    for (int line : {0, 1, 3, 4, 9}) {
        HoverOver(line);
        Send(QEvent::MouseButtonPress, 0);
    }
    EXPECT_EQ(Opened.size(), 1) << "line 3 looks like a link but is not stored as one";
}

TEST_F(ScrollingTextTest, MarkupColoursAndBlankLines) {
    Tick(Height);
    Tick(1);
    auto white = [](const QColor &c) { return c == QColor(Qt::white); };
    auto notWhite = [&](const QColor &c) { return !white(c); };
    auto reddish = [](const QColor &c) { return c.red() > 150 && c.green() < 100 && c.blue() < 100; };
    auto bluish = [](const QColor &c) { return c.blue() > 150 && c.red() < 100 && c.green() < 100; };

    EXPECT_GT(PixelsInLine(0, notWhite), 0);
    EXPECT_EQ(PixelsInLine(1, notWhite), 0) << "a blank line draws nothing";
    EXPECT_GT(PixelsInLine(2, bluish), 0) << "a link is blue";
    EXPECT_EQ(PixelsInLine(2, reddish), 0);
    EXPECT_GT(PixelsInLine(3, bluish), 0) << "\"$\" is blue";
    EXPECT_GT(PixelsInLine(4, reddish), 0) << "\"%\" is red";

    HoverOver(2);
    Tick(1);
    EXPECT_GT(PixelsInLine(2, reddish), 0) << "the hovered link is red";
    EXPECT_EQ(PixelsInLine(2, bluish), 0);
}

class AboutBoxTest : public WidgetTest {};

TEST_F(AboutBoxTest, CreditsCarryTheVersionAndScrollWhileShown) {
    TfrmAboutBox box;
    EXPECT_EQ(box.windowTitle(), QStringLiteral("About  Tessarovinda"));
    const QStringList &credits = box.Credits();
    ASSERT_EQ(credits.size(), 22);
    EXPECT_EQ(credits[0], QStringLiteral("#Tessarovinda"));
    EXPECT_EQ(credits[2], QStringLiteral("&version ") + QString::fromLatin1(FileVersion));
    EXPECT_EQ(QString::fromLatin1(FileVersion), QStringLiteral("2.76.3.6424"));
    EXPECT_TRUE(credits[10].startsWith(QStringLiteral("https://")));
    EXPECT_EQ(box.ScrollText->FLines, credits);

    box.ScrollText->SetUrlOpener([](const QUrl &) { return true; });
    box.open();
    EXPECT_TRUE(box.ScrollText->Active());
    const int start = box.ScrollText->Offset();
    EXPECT_EQ(start, box.ScrollText->height());
    for (int i = 0; i < 25; ++i)
        box.ScrollText->DoTimer();

    box.Button1->click();
    EXPECT_FALSE(box.isVisible());
    EXPECT_FALSE(box.ScrollText->Timer()->isActive());
    box.open();
    EXPECT_EQ(box.ScrollText->Offset(), start - 25) << "the next showing continues where it was";
    box.close();
}

} // namespace
