// The recorded page: a report is laid out once in printer dots on a
// recording canvas, then replayed as often as needed onto any QPainter
// (preview panel, printer, PDF, image), scaled to the target rectangle.
#pragma once

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QLine>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class QDataStream;
class QFontMetrics;
class QIODevice;
class QPainter;

namespace tess {

class TlmfImage;

// A rectangle as the page stores it: right and bottom are exclusive edges.
struct TlmfRectangle {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    bool operator==(const TlmfRectangle &) const = default;
};

// The rectangle that stands for "no clipping".
inline constexpr TlmfRectangle NoClipRect{0, 0, 2147483647, 2147483647};

// Stream tags of the command classes; the values are part of the stream
// format and never change.
enum class TlmfKind : uint8_t {
    MoveTo = 1,
    LineTo,
    Line,
    Text,
    Color,
    Clip,
    Rect,
    FillRect,
    Ellipse,
    Graph,
    Polyline,
    Polygon,
    Font,
    Brush,
    Pen,
};

// One recorded drawing command.
class TlmfObject {
public:
    virtual ~TlmfObject() = default;
    virtual TlmfKind Kind() const = 0;
    // Executes the command on painter with image's current scaling.
    virtual void Action(TlmfImage &Image, QPainter &Painter) const = 0;
    virtual void Write(QDataStream &Stream) const = 0;
    virtual void Read(QDataStream &Stream) = 0;
};

// Base of the commands at one point.
class TlmfAnchor : public TlmfObject {
public:
    TlmfAnchor(int X = 0, int Y = 0) : px(X), py(Y) {}
    int32_t px;
    int32_t py;
    void Write(QDataStream &Stream) const override;
    void Read(QDataStream &Stream) override;
};

class TlmfMoveTo : public TlmfAnchor {
public:
    using TlmfAnchor::TlmfAnchor;
    TlmfKind Kind() const override { return TlmfKind::MoveTo; }
    void Action(TlmfImage &Image, QPainter &Painter) const override;
};

class TlmfLineTo : public TlmfAnchor {
public:
    using TlmfAnchor::TlmfAnchor;
    TlmfKind Kind() const override { return TlmfKind::LineTo; }
    void Action(TlmfImage &Image, QPainter &Painter) const override;
};

class TlmfLine : public TlmfAnchor {
public:
    TlmfLine(int X1 = 0, int Y1 = 0, int X2 = 0, int Y2 = 0) : TlmfAnchor(X1, Y1), px1(X2), py1(Y2) {}
    int32_t px1;
    int32_t py1;
    TlmfKind Kind() const override { return TlmfKind::Line; }
    void Action(TlmfImage &Image, QPainter &Painter) const override;
    void Write(QDataStream &Stream) const override;
    void Read(QDataStream &Stream) override;
};

// Text with its top-left corner at the anchor, in the current font.
class TlmfText : public TlmfAnchor {
public:
    TlmfText(int X = 0, int Y = 0, const QString &Value = QString()) : TlmfAnchor(X, Y), Text(Value) {}
    QString Text;
    TlmfKind Kind() const override { return TlmfKind::Text; }
    void Action(TlmfImage &Image, QPainter &Painter) const override;
    void Write(QDataStream &Stream) const override;
    void Read(QDataStream &Stream) override;
};

// One pixel, 16 bits per channel.
class TlmfColor : public TlmfAnchor {
public:
    TlmfColor(int X = 0, int Y = 0, uint16_t R = 0, uint16_t G = 0, uint16_t B = 0, uint16_t A = 0xffff)
        : TlmfAnchor(X, Y), r(R), g(G), b(B), a(A) {}
    uint16_t r, g, b, a;
    TlmfKind Kind() const override { return TlmfKind::Color; }
    void Action(TlmfImage &Image, QPainter &Painter) const override;
    void Write(QDataStream &Stream) const override;
    void Read(QDataStream &Stream) override;
};

// Sets the clip rectangle (NoClipRect turns clipping off).
class TlmfClip : public TlmfObject {
public:
    TlmfClip(const TlmfRectangle &R = {}) : Left(R.Left), Top(R.Top), Right(R.Right), Bottom(R.Bottom) {}
    int32_t Left, Top, Right, Bottom;
    TlmfRectangle Rectangle() const { return {Left, Top, Right, Bottom}; }
    TlmfKind Kind() const override { return TlmfKind::Clip; }
    void Action(TlmfImage &Image, QPainter &Painter) const override;
    void Write(QDataStream &Stream) const override;
    void Read(QDataStream &Stream) override;

protected:
    // The rectangle mapped onto the target.
    QRect Scaled(const TlmfImage &Image) const;
};

// Outline with the pen, inside with the brush.
class TlmfRect : public TlmfClip {
public:
    using TlmfClip::TlmfClip;
    TlmfKind Kind() const override { return TlmfKind::Rect; }
    void Action(TlmfImage &Image, QPainter &Painter) const override;
};

// Inside with the brush only.
class TlmfFillRect : public TlmfRect {
public:
    using TlmfRect::TlmfRect;
    TlmfKind Kind() const override { return TlmfKind::FillRect; }
    void Action(TlmfImage &Image, QPainter &Painter) const override;
};

class TlmfEllipse : public TlmfClip {
public:
    using TlmfClip::TlmfClip;
    TlmfKind Kind() const override { return TlmfKind::Ellipse; }
    void Action(TlmfImage &Image, QPainter &Painter) const override;
};

// A copy of an image stretched into the rectangle.
class TlmfGraph : public TlmfClip {
public:
    TlmfGraph(const TlmfRectangle &R = {}, const QImage &Picture = QImage()) : TlmfClip(R), Graph(Picture) {}
    QImage Graph;
    TlmfKind Kind() const override { return TlmfKind::Graph; }
    void Action(TlmfImage &Image, QPainter &Painter) const override;
    void Write(QDataStream &Stream) const override;
    void Read(QDataStream &Stream) override;
};

// The rectangle holds the recording canvas's clip rectangle; replay ignores it.
class TlmfPolyline : public TlmfRect {
public:
    using TlmfRect::TlmfRect;
    std::vector<QPoint> Points;
    TlmfKind Kind() const override { return TlmfKind::Polyline; }
    void Action(TlmfImage &Image, QPainter &Painter) const override;
    void Write(QDataStream &Stream) const override;
    void Read(QDataStream &Stream) override;

protected:
    QPolygon ScaledPoints(const TlmfImage &Image) const;
};

class TlmfPolygon : public TlmfPolyline {
public:
    using TlmfPolyline::TlmfPolyline;
    bool Winding = false; // false: even-odd fill
    TlmfKind Kind() const override { return TlmfKind::Polygon; }
    void Action(TlmfImage &Image, QPainter &Painter) const override;
    void Write(QDataStream &Stream) const override;
    void Read(QDataStream &Stream) override;
};

// Font with its character height in page units (negative, as recorded) and
// its rotation in tenths of a degree, counter-clockwise.
class TlmfFont : public TlmfObject {
public:
    QFont Font;
    int32_t Height = 0;
    int32_t Rotation = 0;
    TlmfKind Kind() const override { return TlmfKind::Font; }
    void Action(TlmfImage &Image, QPainter &Painter) const override;
    void Write(QDataStream &Stream) const override;
    void Read(QDataStream &Stream) override;
};

class TlmfBrush : public TlmfObject {
public:
    QBrush Brush;
    TlmfKind Kind() const override { return TlmfKind::Brush; }
    void Action(TlmfImage &Image, QPainter &Painter) const override;
    void Write(QDataStream &Stream) const override;
    void Read(QDataStream &Stream) override;
};

class TlmfPen : public TlmfObject {
public:
    QPen Pen;
    TlmfKind Kind() const override { return TlmfKind::Pen; }
    void Action(TlmfImage &Image, QPainter &Painter) const override;
    void Write(QDataStream &Stream) const override;
    void Read(QDataStream &Stream) override;
};

// One recorded page: its size in page units and its commands in order.
class TlmfImage {
public:
    TlmfImage() = default;
    TlmfImage(const TlmfImage &) = delete;
    TlmfImage &operator=(const TlmfImage &) = delete;

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetWidth(int Value) { FWidth = Value; }
    void SetHeight(int Value) { FHeight = Value; }

    // Page coordinates onto the target of the replay in progress; the
    // products are truncated toward zero.
    int ScaleX(int X) const;
    int ScaleY(int Y) const;
    double VerticalScale() const { return FScaleY; }

    // Replays every command onto painter, the page mapped onto target. Holds
    // the image's lock throughout; the scale is back at 1 afterwards, also
    // when a command throws. A page without size draws nothing.
    void Draw(QPainter &Painter, const QRect &Target);

    // During a replay: a line in the painter's pen, drawn with the lines
    // queued beside it once the pen changes or anything else is drawn (one
    // path for a paged device instead of one per line).
    void QueueLine(const QLine &Line) { FPendingLines.push_back(Line); }
    // Draws the queued lines now.
    void FlushLines(QPainter &Painter);

    void Clear() { FList.clear(); }
    void Add(std::unique_ptr<TlmfObject> Command) { FList.push_back(std::move(Command)); }
    const std::vector<std::unique_ptr<TlmfObject>> &Commands() const { return FList; }

    // A binary stream of the page: "TLMF", format version, size, then each
    // command as its tag and fields (QDataStream encoding).
    void SaveToStream(QIODevice &Device) const;
    // Replaces the page by the one in the stream. False (page left as it
    // was) for a stream that is damaged or of an unknown version.
    bool LoadFromStream(QIODevice &Device);
    // Copies this page into Dest through a stream.
    void AssignTo(TlmfImage &Dest) const;

    // Replay state the commands share: pen position, text rotation, and the
    // ascent of the painter's font once measured (-1 until then; only a font
    // command changes the font during a replay, and it resets this).
    QPoint PenPosition;
    int TextRotation = 0;
    int TextAscent = -1;

private:
    std::vector<std::unique_ptr<TlmfObject>> FList;
    std::vector<QLine> FPendingLines;
    int FOffsetX = 0;
    int FOffsetY = 0;
    int FWidth = 0;
    int FHeight = 0;
    double FScaleX = 1.0;
    double FScaleY = 1.0;
    std::mutex FLock;
};

// A drawing surface that paints nothing and records one command per drawing
// call into its image, with the font, pen and brush the call uses recorded
// before it. Text is measured with Qt's metrics of the current font, whose
// pixel size is in page units.
class TlmfCanvas {
public:
    explicit TlmfCanvas(TlmfImage &Image);
    ~TlmfCanvas();

    TlmfImage &Image() { return FImage; }

    // Drawing tools; the next call that needs one records it.
    QFont &Font() { return FFont; }
    QPen &Pen() { return FPen; }
    QBrush &Brush() { return FBrush; }
    // Rotation of the text in tenths of a degree.
    int FontOrientation = 0;

    void MoveTo(int X, int Y);
    void LineTo(int X, int Y);
    void Line(int X1, int Y1, int X2, int Y2);
    void Rectangle(int X1, int Y1, int X2, int Y2);
    void FillRect(const TlmfRectangle &R);
    void Ellipse(int X1, int Y1, int X2, int Y2);
    // Text with its top-left corner at (X, Y).
    void TextOut(int X, int Y, const QString &Text);
    // As TextOut: the rectangle is not recorded, so the text is replayed in
    // full even where it overflows the rectangle.
    void TextRect(const TlmfRectangle &R, int X, int Y, const QString &Text);
    void SetClipRect(const TlmfRectangle &R);
    TlmfRectangle ClipRect() const { return FLastClip; }
    void SetPixel(int X, int Y, const QColor &Color);
    void StretchDraw(const TlmfRectangle &R, const QImage &Graphic);
    // Copies part of source, stretched into dest; nothing for empty rectangles.
    void CopyRect(const TlmfRectangle &Dest, const QImage &Source, const QRect &SourceRect);
    void Polyline(const std::vector<QPoint> &Points);
    // Nothing for no points; always replayed with the even-odd rule.
    void Polygon(const std::vector<QPoint> &Points);

    // Width and height of text in the current font; (0, 0) for empty text.
    QSize TextExtent(const QString &Text);
    int TextWidth(const QString &Text) { return TextExtent(Text).width(); }
    int TextHeight(const QString &Text) { return TextExtent(Text).height(); }

private:
    enum TState : unsigned { csFont = 1, csPen = 2, csBrush = 4 };
    void RequiredState(unsigned States);
    void CreateFont();
    void CreatePen();
    void CreateBrush();
    const QFontMetrics &Metrics();

    TlmfImage &FImage;
    TlmfRectangle FLastClip = NoClipRect;
    QFont FFont;
    QPen FPen;
    QBrush FBrush;
    // Metrics of the font last measured, kept while the font stays the same.
    std::unique_ptr<QFontMetrics> FMetrics;
    QFont FMetricsFont;
};

} // namespace tess
