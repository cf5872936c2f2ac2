#include "print/Metafile.h"
#include "tests/print/PageInspection.h"

#include <QBuffer>
#include <QPainter>

#include <gtest/gtest.h>

#include <stdexcept>

namespace tess {
namespace {

using test::GuiTest;

// Reads the image's mapping and the painter's tools while the page replays.
struct Probe : TlmfObject {
    struct Seen {
        QPoint Origin, Corner, Three;
        double VerticalScale = 0;
        int FontPixels = 0;
        int PenWidth = -1;
    };
    Seen *Out;
    explicit Probe(Seen *out) : Out(out) {}
    TlmfKind Kind() const override { return TlmfKind::MoveTo; }
    void Action(TlmfImage &image, QPainter &painter) const override {
        Out->Origin = {image.ScaleX(0), image.ScaleY(0)};
        Out->Corner = {image.ScaleX(1000), image.ScaleY(1400)};
        Out->Three = {image.ScaleX(3), image.ScaleY(3)};
        Out->VerticalScale = image.VerticalScale();
        Out->FontPixels = painter.font().pixelSize();
        Out->PenWidth = painter.pen().width();
    }
    void Write(QDataStream &) const override {}
    void Read(QDataStream &) override {}
};

struct Failing : TlmfObject {
    TlmfKind Kind() const override { return TlmfKind::MoveTo; }
    void Action(TlmfImage &, QPainter &) const override { throw std::runtime_error("broken command"); }
    void Write(QDataStream &) const override {}
    void Read(QDataStream &) override {}
};

void Replay(TlmfImage &image, const QRect &target, QSize device = {1200, 1600}) {
    QImage surface(device, QImage::Format_RGB32);
    surface.fill(Qt::white);
    QPainter painter(&surface);
    image.Draw(painter, target);
}

class MetafileTest : public GuiTest {};

TEST_F(MetafileTest, PagePointsMapOntoTheTargetTruncated) {
    TlmfImage image;
    image.SetWidth(1000);
    image.SetHeight(1400);
    Probe::Seen seen;
    image.Add(std::make_unique<Probe>(&seen));
    Replay(image, QRect(QPoint(100, 50), QPoint(599, 749))); // (100, 50, 600, 750)
    EXPECT_EQ(seen.Origin, QPoint(100, 50));
    EXPECT_EQ(seen.Corner, QPoint(600, 750));
    EXPECT_EQ(seen.Three, QPoint(101, 51));
    EXPECT_DOUBLE_EQ(seen.VerticalScale, 0.5);
}

TEST_F(MetafileTest, FontHeightAndPenWidthFollowTheVerticalScale) {
    struct Case {
        int targetHeight; // page height 1000
        int fontPixels;
        int penWidth;
    };
    const Case cases[] = {
        {500, 20, 2}, // pen 3 x 0.5 = 1.5 rounds to the even 2
        {10, 1, 0},   // font never below 1 pixel; pen 0.03 rounds to 0
        {100, 4, 0},  // pen 0.3
        {2000, 80, 6},
    };
    for (const Case &c : cases) {
        TlmfImage image;
        image.SetWidth(1000);
        image.SetHeight(1000);
        auto font = std::make_unique<TlmfFont>();
        font->Font = QFont(QStringLiteral("DejaVu Sans"));
        font->Height = -40;
        image.Add(std::move(font));
        auto pen = std::make_unique<TlmfPen>();
        pen->Pen = QPen(Qt::black, 3);
        image.Add(std::move(pen));
        Probe::Seen seen;
        image.Add(std::make_unique<Probe>(&seen));
        Replay(image, QRect(0, 0, 1000, c.targetHeight), {1000, 2000});
        EXPECT_EQ(seen.FontPixels, c.fontPixels) << c.targetHeight;
        EXPECT_EQ(seen.PenWidth, c.penWidth) << c.targetHeight;
    }
}

TEST_F(MetafileTest, RecordingOrder) {
    TlmfImage image;
    {
        TlmfCanvas canvas(image);
        canvas.TextOut(1, 1, QStringLiteral("A"));
        canvas.TextOut(1, 20, QStringLiteral("B"));
        canvas.Polygon({}); // no points: nothing at all
        canvas.Line(0, 0, 5, 5);
        canvas.Rectangle(0, 0, 5, 5);
    }
    std::vector<TlmfKind> kinds;
    for (const auto &c : image.Commands())
        kinds.push_back(c->Kind());
    const std::vector<TlmfKind> expected = {TlmfKind::Font,  TlmfKind::Brush, TlmfKind::Text, TlmfKind::Font,
                                            TlmfKind::Brush, TlmfKind::Text,  TlmfKind::Pen,  TlmfKind::Line,
                                            TlmfKind::Pen,   TlmfKind::Brush, TlmfKind::Rect};
    EXPECT_EQ(kinds, expected);
}

// Darkest pixel value in a column range of one row band.
int DarkPixels(const QImage &surface, int left, int right, int top, int bottom) {
    int dark = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            dark += qGray(surface.pixel(x, y)) < 128;
    return dark;
}

TEST_F(MetafileTest, TextRectIsReplayedUnclipped) {
    TlmfImage image;
    image.SetWidth(400);
    image.SetHeight(100);
    {
        TlmfCanvas canvas(image);
        canvas.Font().setPixelSize(30);
        canvas.TextRect({10, 10, 30, 50}, 10, 10, QStringLiteral("WWWWWWWW"));
    }
    QImage surface(400, 100, QImage::Format_RGB32);
    surface.fill(Qt::white);
    QPainter painter(&surface);
    image.Draw(painter, surface.rect());
    painter.end();
    EXPECT_GT(DarkPixels(surface, 60, 200, 10, 50), 50);
}

// A replay paints what the same calls made on the painter one by one paint:
// lines keep the pen they were drawn in and their place before what covers
// them, and each text stands on the ascent of its own font.
TEST_F(MetafileTest, ReplayPaintsAsTheCallsInTheirOrder) {
    TlmfImage image;
    image.SetWidth(300);
    image.SetHeight(200);
    QFont small(QStringLiteral("DejaVu Sans")), large(QStringLiteral("DejaVu Serif"));
    small.setPixelSize(12);
    large.setPixelSize(40);
    {
        TlmfCanvas canvas(image);
        canvas.Pen().setWidth(9);
        canvas.MoveTo(10, 20);
        canvas.LineTo(290, 20);
        canvas.MoveTo(20, 10);
        canvas.LineTo(20, 190);
        canvas.Pen().setWidth(1);
        canvas.Line(10, 60, 290, 60);
        canvas.Brush() = QBrush(Qt::white);
        canvas.FillRect({100, 0, 160, 200}); // covers the lines drawn so far
        canvas.Brush() = QBrush(Qt::NoBrush);
        canvas.Pen().setWidth(5);
        canvas.MoveTo(130, 10);
        canvas.LineTo(130, 190);
        canvas.Font() = small;
        canvas.TextOut(30, 80, QStringLiteral("Small 12"));
        canvas.Font() = large;
        canvas.TextOut(30, 110, QStringLiteral("Large 40"));
        canvas.Font() = small;
        canvas.TextOut(200, 80, QStringLiteral("Again"));
    }
    QImage replayed(300, 200, QImage::Format_RGB32);
    replayed.fill(Qt::white);
    {
        QPainter painter(&replayed);
        image.Draw(painter, replayed.rect());
    }

    QImage direct(300, 200, QImage::Format_RGB32);
    direct.fill(Qt::white);
    {
        QPainter painter(&direct);
        auto pen = [&](int width) { painter.setPen(QPen(Qt::black, width, Qt::SolidLine)); };
        auto text = [&](const QFont &font, int x, int y, const QString &value) {
            painter.setFont(font);
            painter.drawText(QPoint(x, y + QFontMetrics(font, &direct).ascent()), value);
        };
        pen(9);
        painter.drawLine(10, 20, 290, 20);
        painter.drawLine(20, 10, 20, 190);
        pen(1);
        painter.drawLine(10, 60, 290, 60);
        painter.fillRect(QRect(QPoint(100, 0), QPoint(159, 199)), Qt::white);
        pen(5);
        painter.drawLine(130, 10, 130, 190);
        text(small, 30, 80, QStringLiteral("Small 12"));
        text(large, 30, 110, QStringLiteral("Large 40"));
        text(small, 200, 80, QStringLiteral("Again"));
    }
    int differing = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x)
            differing += replayed.pixel(x, y) != direct.pixel(x, y);
    EXPECT_EQ(differing, 0);
    EXPECT_GT(DarkPixels(replayed, 30, 290, 110, 160), 100) << "the large text is drawn";
}

TEST_F(MetafileTest, NoClipRectangleTurnsClippingOff) {
    for (bool release : {false, true}) {
        TlmfImage image;
        image.SetWidth(100);
        image.SetHeight(100);
        {
            TlmfCanvas canvas(image);
            canvas.SetClipRect({10, 10, 20, 20});
            if (release)
                canvas.SetClipRect(NoClipRect);
            canvas.Brush() = QBrush(Qt::black);
            canvas.FillRect({0, 0, 100, 100});
        }
        QImage surface(200, 200, QImage::Format_RGB32);
        surface.fill(Qt::white);
        QPainter painter(&surface);
        image.Draw(painter, surface.rect());
        painter.end();
        EXPECT_EQ(qGray(surface.pixel(30, 30)) < 128, true) << "inside the scaled clip";
        EXPECT_EQ(qGray(surface.pixel(150, 150)) < 128, release) << "outside it";
    }
}

TEST_F(MetafileTest, ReplayAfterAFailedReplay) {
    TlmfImage image;
    image.SetWidth(100);
    image.SetHeight(100);
    Probe::Seen seen;
    image.Add(std::make_unique<Failing>());
    EXPECT_THROW(Replay(image, QRect(0, 0, 50, 50)), std::runtime_error);
    EXPECT_DOUBLE_EQ(image.VerticalScale(), 1.0);

    image.Clear();
    image.Add(std::make_unique<Probe>(&seen));
    Replay(image, QRect(0, 0, 50, 50)); // would hang if the lock were still held
    EXPECT_DOUBLE_EQ(seen.VerticalScale, 0.5);
}

TEST_F(MetafileTest, StreamRoundTripsEveryCommand) {
    TlmfImage image;
    image.SetWidth(640);
    image.SetHeight(480);
    {
        TlmfCanvas canvas(image);
        canvas.Font() = QFont(QStringLiteral("DejaVu Serif"));
        canvas.Font().setPixelSize(22);
        canvas.Font().setItalic(true);
        canvas.FontOrientation = 900;
        canvas.Pen() = QPen(Qt::red, 4, Qt::DashLine);
        canvas.Brush() = QBrush(QColor(10, 20, 30));
        canvas.MoveTo(1, 2);
        canvas.LineTo(3, 4);
        canvas.Line(5, 6, 7, 8);
        canvas.TextOut(9, 10, QString::fromUtf8("ทดสอบ Text"));
        canvas.SetPixel(11, 12, QColor(1, 2, 3, 4));
        canvas.SetClipRect({13, 14, 15, 16});
        canvas.Rectangle(17, 18, 19, 20);
        canvas.FillRect({21, 22, 23, 24});
        canvas.Ellipse(25, 26, 27, 28);
        QImage picture(3, 2, QImage::Format_ARGB32);
        picture.fill(Qt::blue);
        canvas.StretchDraw({29, 30, 31, 32}, picture);
        canvas.Polyline({{33, 34}, {35, 36}});
        canvas.Polygon({{37, 38}, {39, 40}, {41, 42}});
    }
    QBuffer first;
    first.open(QIODevice::ReadWrite);
    image.SaveToStream(first);

    TlmfImage copy;
    image.AssignTo(copy);
    EXPECT_EQ(copy.Width(), 640);
    EXPECT_EQ(copy.Height(), 480);
    ASSERT_EQ(copy.Commands().size(), image.Commands().size());
    for (std::size_t i = 0; i < copy.Commands().size(); ++i)
        EXPECT_EQ(copy.Commands()[i]->Kind(), image.Commands()[i]->Kind()) << i;
    QBuffer second;
    second.open(QIODevice::ReadWrite);
    copy.SaveToStream(second);
    EXPECT_EQ(first.data(), second.data());

    auto firstOf = [&copy](TlmfKind kind) {
        for (const auto &c : copy.Commands())
            if (c->Kind() == kind)
                return c.get();
        return static_cast<TlmfObject *>(nullptr);
    };
    auto *text = dynamic_cast<const TlmfText *>(firstOf(TlmfKind::Text));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text, QString::fromUtf8("ทดสอบ Text"));
    EXPECT_EQ(QPoint(text->px, text->py), QPoint(9, 10));
    auto *font = dynamic_cast<const TlmfFont *>(firstOf(TlmfKind::Font));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->Height, -22);
    EXPECT_EQ(font->Rotation, 900);
    EXPECT_TRUE(font->Font.italic());
    auto *polygon = dynamic_cast<const TlmfPolygon *>(copy.Commands().back().get());
    ASSERT_NE(polygon, nullptr);
    EXPECT_EQ(polygon->Points, (std::vector<QPoint>{{37, 38}, {39, 40}, {41, 42}}));
    EXPECT_EQ(polygon->Rectangle(), (TlmfRectangle{13, 14, 15, 16}));
}

TEST_F(MetafileTest, DamagedStreamLeavesThePage) {
    TlmfImage image;
    image.SetWidth(10);
    image.SetHeight(10);
    {
        TlmfCanvas canvas(image);
        canvas.TextOut(0, 0, QStringLiteral("kept"));
    }
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    image.SaveToStream(stream);
    QByteArray cut = stream.data();
    cut.chop(3);
    QBuffer damaged(&cut);
    damaged.open(QIODevice::ReadOnly);
    TlmfImage target;
    target.SetWidth(7);
    EXPECT_FALSE(target.LoadFromStream(damaged));
    EXPECT_EQ(target.Width(), 7);
    EXPECT_TRUE(target.Commands().empty());
}

} // namespace
} // namespace tess
