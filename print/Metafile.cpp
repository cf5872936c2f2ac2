#include "print/Metafile.h"

#include <QBuffer>
#include <QDataStream>
#include <QFontMetrics>
#include <QIODevice>
#include <QPainter>

#include <cmath>
#include <cstdlib>

namespace tess {

namespace {

constexpr quint32 StreamMagic = 0x544c4d46; // "TLMF"
constexpr quint32 StreamVersion = 1;
// A page holds a few hundred thousand commands at most; a larger count is a
// damaged stream, refused before anything is allocated.
constexpr quint32 MaxStreamCommands = 50'000'000;
constexpr quint32 MaxStreamPoints = 50'000'000;

// Rounds to the nearest integer, halves to the even neighbour.
int RoundEven(double value) {
    return static_cast<int>(std::nearbyint(value));
}

std::unique_ptr<TlmfObject> NewCommand(TlmfKind kind) {
    switch (kind) {
    case TlmfKind::MoveTo:
        return std::make_unique<TlmfMoveTo>();
    case TlmfKind::LineTo:
        return std::make_unique<TlmfLineTo>();
    case TlmfKind::Line:
        return std::make_unique<TlmfLine>();
    case TlmfKind::Text:
        return std::make_unique<TlmfText>();
    case TlmfKind::Color:
        return std::make_unique<TlmfColor>();
    case TlmfKind::Clip:
        return std::make_unique<TlmfClip>();
    case TlmfKind::Rect:
        return std::make_unique<TlmfRect>();
    case TlmfKind::FillRect:
        return std::make_unique<TlmfFillRect>();
    case TlmfKind::Ellipse:
        return std::make_unique<TlmfEllipse>();
    case TlmfKind::Graph:
        return std::make_unique<TlmfGraph>();
    case TlmfKind::Polyline:
        return std::make_unique<TlmfPolyline>();
    case TlmfKind::Polygon:
        return std::make_unique<TlmfPolygon>();
    case TlmfKind::Font:
        return std::make_unique<TlmfFont>();
    case TlmfKind::Brush:
        return std::make_unique<TlmfBrush>();
    case TlmfKind::Pen:
        return std::make_unique<TlmfPen>();
    }
    return nullptr;
}

QRect RectFromEdges(int left, int top, int right, int bottom) {
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

} // namespace

// ---- commands ---------------------------------------------------------------

void TlmfAnchor::Write(QDataStream &Stream) const {
    Stream << px << py;
}
void TlmfAnchor::Read(QDataStream &Stream) {
    Stream >> px >> py;
}

void TlmfMoveTo::Action(TlmfImage &Image, QPainter &) const {
    Image.PenPosition = QPoint(Image.ScaleX(px), Image.ScaleY(py));
}

void TlmfLineTo::Action(TlmfImage &Image, QPainter &) const {
    const QPoint to(Image.ScaleX(px), Image.ScaleY(py));
    Image.QueueLine(QLine(Image.PenPosition, to));
    Image.PenPosition = to;
}

void TlmfLine::Action(TlmfImage &Image, QPainter &) const {
    Image.QueueLine(QLine(Image.ScaleX(px), Image.ScaleY(py), Image.ScaleX(px1), Image.ScaleY(py1)));
}
void TlmfLine::Write(QDataStream &Stream) const {
    TlmfAnchor::Write(Stream);
    Stream << px1 << py1;
}
void TlmfLine::Read(QDataStream &Stream) {
    TlmfAnchor::Read(Stream);
    Stream >> px1 >> py1;
}

void TlmfText::Action(TlmfImage &Image, QPainter &Painter) const {
    const QPoint at(Image.ScaleX(px), Image.ScaleY(py));
    const bool filled = Painter.brush().style() != Qt::NoBrush;
    if (Image.TextRotation == 0) {
        // Drawn where it stands: a save, translation and restore for every
        // text would make a paged device write its whole graphics state again.
        if (Image.TextAscent < 0)
            Image.TextAscent = QFontMetrics(Painter.font(), Painter.device()).ascent();
        if (filled) {
            const QFontMetrics metrics(Painter.font(), Painter.device());
            Painter.fillRect(QRect(at.x(), at.y(), metrics.horizontalAdvance(Text), metrics.height()),
                             Painter.brush());
        }
        Painter.drawText(QPoint(at.x(), at.y() + Image.TextAscent), Text);
        return;
    }
    const QFontMetrics metrics(Painter.font(), Painter.device());
    Painter.save();
    Painter.translate(at);
    Painter.rotate(-Image.TextRotation / 10.0);
    // A brush that is not hollow paints the text's cell first.
    if (filled)
        Painter.fillRect(QRect(0, 0, metrics.horizontalAdvance(Text), metrics.height()), Painter.brush());
    Painter.drawText(QPoint(0, metrics.ascent()), Text);
    Painter.restore();
}
void TlmfText::Write(QDataStream &Stream) const {
    TlmfAnchor::Write(Stream);
    Stream << Text;
}
void TlmfText::Read(QDataStream &Stream) {
    TlmfAnchor::Read(Stream);
    Stream >> Text;
}

void TlmfColor::Action(TlmfImage &Image, QPainter &Painter) const {
    Painter.save();
    Painter.setPen(QPen(QColor::fromRgba64(r, g, b, a), 0));
    Painter.drawPoint(Image.ScaleX(px), Image.ScaleY(py));
    Painter.restore();
}
void TlmfColor::Write(QDataStream &Stream) const {
    TlmfAnchor::Write(Stream);
    Stream << r << g << b << a;
}
void TlmfColor::Read(QDataStream &Stream) {
    TlmfAnchor::Read(Stream);
    Stream >> r >> g >> b >> a;
}

QRect TlmfClip::Scaled(const TlmfImage &Image) const {
    return RectFromEdges(Image.ScaleX(Left), Image.ScaleY(Top), Image.ScaleX(Right), Image.ScaleY(Bottom));
}

void TlmfClip::Action(TlmfImage &Image, QPainter &Painter) const {
    if (Rectangle() == NoClipRect) {
        // Scaled, this rectangle would overflow; it means "no clipping".
        Painter.setClipping(false);
        return;
    }
    Painter.setClipRect(Scaled(Image), Painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
}
void TlmfClip::Write(QDataStream &Stream) const {
    Stream << Left << Top << Right << Bottom;
}
void TlmfClip::Read(QDataStream &Stream) {
    Stream >> Left >> Top >> Right >> Bottom;
}

void TlmfRect::Action(TlmfImage &Image, QPainter &Painter) const {
    Painter.drawRect(Scaled(Image));
}

void TlmfFillRect::Action(TlmfImage &Image, QPainter &Painter) const {
    Painter.fillRect(Scaled(Image), Painter.brush());
}

void TlmfEllipse::Action(TlmfImage &Image, QPainter &Painter) const {
    Painter.drawEllipse(Scaled(Image));
}

void TlmfGraph::Action(TlmfImage &Image, QPainter &Painter) const {
    if (!Graph.isNull())
        Painter.drawImage(Scaled(Image), Graph);
}
void TlmfGraph::Write(QDataStream &Stream) const {
    TlmfClip::Write(Stream);
    Stream << Graph;
}
void TlmfGraph::Read(QDataStream &Stream) {
    TlmfClip::Read(Stream);
    Stream >> Graph;
}

QPolygon TlmfPolyline::ScaledPoints(const TlmfImage &Image) const {
    QPolygon polygon;
    polygon.reserve(static_cast<qsizetype>(Points.size()));
    for (const QPoint &p : Points)
        polygon << QPoint(Image.ScaleX(p.x()), Image.ScaleY(p.y()));
    return polygon;
}

void TlmfPolyline::Action(TlmfImage &Image, QPainter &Painter) const {
    Painter.drawPolyline(ScaledPoints(Image));
}
void TlmfPolyline::Write(QDataStream &Stream) const {
    TlmfClip::Write(Stream);
    Stream << static_cast<quint32>(Points.size());
    for (const QPoint &p : Points)
        Stream << static_cast<qint32>(p.x()) << static_cast<qint32>(p.y());
}
void TlmfPolyline::Read(QDataStream &Stream) {
    TlmfClip::Read(Stream);
    Points.clear();
    quint32 count = 0;
    Stream >> count;
    if (Stream.status() != QDataStream::Ok || count > MaxStreamPoints) {
        Stream.setStatus(QDataStream::ReadCorruptData);
        return;
    }
    for (quint32 i = 0; i < count && Stream.status() == QDataStream::Ok; ++i) {
        qint32 x = 0, y = 0;
        Stream >> x >> y;
        Points.emplace_back(x, y);
    }
}

void TlmfPolygon::Action(TlmfImage &Image, QPainter &Painter) const {
    Painter.drawPolygon(ScaledPoints(Image), Winding ? Qt::WindingFill : Qt::OddEvenFill);
}
void TlmfPolygon::Write(QDataStream &Stream) const {
    TlmfPolyline::Write(Stream);
    Stream << Winding;
}
void TlmfPolygon::Read(QDataStream &Stream) {
    TlmfPolyline::Read(Stream);
    Stream >> Winding;
}

void TlmfFont::Action(TlmfImage &Image, QPainter &Painter) const {
    QFont font = Font;
    const int h = std::max(1, std::abs(RoundEven(Height * Image.VerticalScale())));
    font.setPixelSize(h);
    // The same font set again would make the painter look its glyphs up anew.
    if (Painter.font() != font) {
        Painter.setFont(font);
        Image.TextAscent = -1;
    }
    Image.TextRotation = Rotation;
}
void TlmfFont::Write(QDataStream &Stream) const {
    Stream << Font.toString() << Height << Rotation;
}
void TlmfFont::Read(QDataStream &Stream) {
    QString description;
    Stream >> description >> Height >> Rotation;
    Font.fromString(description);
}

void TlmfBrush::Action(TlmfImage &, QPainter &Painter) const {
    Painter.setBrush(Brush);
}
void TlmfBrush::Write(QDataStream &Stream) const {
    Stream << Brush;
}
void TlmfBrush::Read(QDataStream &Stream) {
    Stream >> Brush;
}

void TlmfPen::Action(TlmfImage &Image, QPainter &Painter) const {
    QPen pen = Pen;
    pen.setWidth(RoundEven(Pen.width() * Image.VerticalScale()));
    if (Painter.pen() != pen) {
        Image.FlushLines(Painter);
        Painter.setPen(pen);
    }
}
void TlmfPen::Write(QDataStream &Stream) const {
    Stream << Pen;
}
void TlmfPen::Read(QDataStream &Stream) {
    Stream >> Pen;
}

// ---- image ------------------------------------------------------------------

int TlmfImage::ScaleX(int X) const {
    return FOffsetX + static_cast<int>(std::trunc(X * FScaleX));
}

int TlmfImage::ScaleY(int Y) const {
    return FOffsetY + static_cast<int>(std::trunc(Y * FScaleY));
}

void TlmfImage::Draw(QPainter &Painter, const QRect &Target) {
    std::lock_guard<std::mutex> lock(FLock);
    if (FWidth <= 0 || FHeight <= 0)
        return;
    struct TResetScale {
        TlmfImage &image;
        ~TResetScale() {
            image.FScaleX = image.FScaleY = 1.0;
            image.FPendingLines.clear();
        }
    } reset{*this};
    FOffsetX = Target.left();
    FOffsetY = Target.top();
    FScaleX = static_cast<double>(Target.width()) / FWidth;
    FScaleY = static_cast<double>(Target.height()) / FHeight;
    PenPosition = QPoint(ScaleX(Target.left()), ScaleY(Target.top()));
    TextRotation = 0;
    TextAscent = -1;
    for (const auto &command : FList) {
        // Lines in the same pen go to the painter together, in their order,
        // before anything else is drawn over them.
        const TlmfKind kind = command->Kind();
        if (kind != TlmfKind::LineTo && kind != TlmfKind::Line && kind != TlmfKind::MoveTo &&
            kind != TlmfKind::Pen)
            FlushLines(Painter);
        command->Action(*this, Painter);
    }
    FlushLines(Painter);
}

void TlmfImage::FlushLines(QPainter &Painter) {
    if (FPendingLines.empty())
        return;
    Painter.drawLines(FPendingLines.data(), static_cast<int>(FPendingLines.size()));
    FPendingLines.clear();
}

void TlmfImage::SaveToStream(QIODevice &Device) const {
    QDataStream out(&Device);
    out.setVersion(QDataStream::Qt_6_4);
    out << StreamMagic << StreamVersion << static_cast<qint32>(FWidth) << static_cast<qint32>(FHeight)
        << static_cast<quint32>(FList.size());
    for (const auto &command : FList) {
        out << static_cast<quint8>(command->Kind());
        command->Write(out);
    }
}

bool TlmfImage::LoadFromStream(QIODevice &Device) {
    QDataStream in(&Device);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0, version = 0, count = 0;
    qint32 width = 0, height = 0;
    in >> magic >> version >> width >> height >> count;
    if (in.status() != QDataStream::Ok || magic != StreamMagic || version != StreamVersion ||
        count > MaxStreamCommands)
        return false;
    std::vector<std::unique_ptr<TlmfObject>> list;
    for (quint32 i = 0; i < count; ++i) {
        quint8 tag = 0;
        in >> tag;
        std::unique_ptr<TlmfObject> command = NewCommand(static_cast<TlmfKind>(tag));
        if (in.status() != QDataStream::Ok || !command)
            return false;
        command->Read(in);
        if (in.status() != QDataStream::Ok)
            return false;
        list.push_back(std::move(command));
    }
    FList = std::move(list);
    FWidth = width;
    FHeight = height;
    return true;
}

void TlmfImage::AssignTo(TlmfImage &Dest) const {
    if (&Dest == this)
        return;
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    SaveToStream(buffer);
    buffer.seek(0);
    Dest.LoadFromStream(buffer);
}

// ---- recording canvas -------------------------------------------------------

TlmfCanvas::TlmfCanvas(TlmfImage &Image) : FImage(Image), FFont(QStringLiteral("Sans")), FBrush(Qt::NoBrush) {
    FFont.setPixelSize(13); // 10 point at 96 pixels per inch
    FPen = QPen(Qt::black, 1, Qt::SolidLine);
}

TlmfCanvas::~TlmfCanvas() = default;

void TlmfCanvas::RequiredState(unsigned States) {
    if (States & csFont)
        CreateFont();
    if (States & csPen) {
        CreatePen();
        switch (FPen.style()) {
        case Qt::DashLine:
        case Qt::DotLine:
        case Qt::DashDotLine:
        case Qt::DashDotDotLine:
            // The gaps of a broken line are painted with the brush.
            States |= csBrush;
            break;
        default:
            break;
        }
    }
    if (States & csBrush)
        CreateBrush();
}

void TlmfCanvas::CreateFont() {
    auto command = std::make_unique<TlmfFont>();
    command->Font = FFont;
    command->Height = -FFont.pixelSize();
    command->Rotation = FontOrientation;
    FImage.Add(std::move(command));
}

void TlmfCanvas::CreatePen() {
    auto command = std::make_unique<TlmfPen>();
    command->Pen = FPen;
    FImage.Add(std::move(command));
}

void TlmfCanvas::CreateBrush() {
    auto command = std::make_unique<TlmfBrush>();
    command->Brush = FBrush;
    FImage.Add(std::move(command));
}

void TlmfCanvas::MoveTo(int X, int Y) {
    FImage.Add(std::make_unique<TlmfMoveTo>(X, Y));
}

void TlmfCanvas::LineTo(int X, int Y) {
    RequiredState(csPen);
    FImage.Add(std::make_unique<TlmfLineTo>(X, Y));
}

void TlmfCanvas::Line(int X1, int Y1, int X2, int Y2) {
    RequiredState(csPen);
    FImage.Add(std::make_unique<TlmfLine>(X1, Y1, X2, Y2));
}

void TlmfCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
    RequiredState(csPen | csBrush);
    FImage.Add(std::make_unique<TlmfRect>(TlmfRectangle{X1, Y1, X2, Y2}));
}

void TlmfCanvas::FillRect(const TlmfRectangle &R) {
    RequiredState(csPen | csBrush);
    FImage.Add(std::make_unique<TlmfFillRect>(R));
}

void TlmfCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
    RequiredState(csPen | csBrush);
    FImage.Add(std::make_unique<TlmfEllipse>(TlmfRectangle{X1, Y1, X2, Y2}));
}

void TlmfCanvas::TextOut(int X, int Y, const QString &Text) {
    RequiredState(csFont | csBrush);
    FImage.Add(std::make_unique<TlmfText>(X, Y, Text));
}

void TlmfCanvas::TextRect(const TlmfRectangle &, int X, int Y, const QString &Text) {
    TextOut(X, Y, Text);
}

void TlmfCanvas::SetClipRect(const TlmfRectangle &R) {
    FLastClip = R;
    FImage.Add(std::make_unique<TlmfClip>(R));
}

void TlmfCanvas::SetPixel(int X, int Y, const QColor &Color) {
    const QRgba64 c = Color.rgba64();
    FImage.Add(std::make_unique<TlmfColor>(X, Y, c.red(), c.green(), c.blue(), c.alpha()));
}

void TlmfCanvas::StretchDraw(const TlmfRectangle &R, const QImage &Graphic) {
    FImage.Add(std::make_unique<TlmfGraph>(R, Graphic));
}

void TlmfCanvas::CopyRect(const TlmfRectangle &Dest, const QImage &Source, const QRect &SourceRect) {
    if (Source.isNull() || Dest.Right == Dest.Left || Dest.Bottom == Dest.Top || SourceRect.width() == 0 ||
        SourceRect.height() == 0)
        return;
    StretchDraw(Dest, Source.copy(SourceRect.normalized()));
}

void TlmfCanvas::Polyline(const std::vector<QPoint> &Points) {
    RequiredState(csPen);
    auto command = std::make_unique<TlmfPolyline>(FLastClip);
    command->Points = Points;
    FImage.Add(std::move(command));
}

void TlmfCanvas::Polygon(const std::vector<QPoint> &Points) {
    if (Points.empty())
        return;
    RequiredState(csPen | csBrush);
    auto command = std::make_unique<TlmfPolygon>(FLastClip);
    command->Points = Points;
    command->Winding = false;
    FImage.Add(std::move(command));
}

const QFontMetrics &TlmfCanvas::Metrics() {
    if (!FMetrics || FMetricsFont != FFont) {
        FMetricsFont = FFont;
        FMetrics = std::make_unique<QFontMetrics>(FFont);
    }
    return *FMetrics;
}

QSize TlmfCanvas::TextExtent(const QString &Text) {
    if (Text.isEmpty())
        return QSize(0, 0);
    RequiredState(csFont);
    const QFontMetrics &metrics = Metrics();
    return QSize(metrics.horizontalAdvance(Text), metrics.height());
}

} // namespace tess
