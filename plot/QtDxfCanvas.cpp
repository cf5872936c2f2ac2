#include "plot/QtDxfCanvas.h"

#include "plot/PlotOverlay.h"
#include "plot/ZoomView.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

#include <cmath>

namespace tess::plot {

using dxf::Colour;
using dxf::ScreenPoint;

namespace {

QPoint Q(ScreenPoint p) {
    return QPoint(p.x, p.y);
}

QPolygon ToPolygon(const std::vector<ScreenPoint> &points) {
    QPolygon polygon(static_cast<int>(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i)
        polygon.setPoint(static_cast<int>(i), points[i].x, points[i].y);
    return polygon;
}

// Screen angle of the ray from centre to p, counter-clockwise from +x as
// seen on the screen (screen y grows downwards).
double RayAngleDeg(QPointF centre, ScreenPoint p) {
    return std::atan2(-(p.y - centre.y()), p.x - centre.x()) * 180.0 / M_PI;
}

} // namespace

QColor ToQColor(Colour colour) {
    return QColor(colour & 0xff, (colour >> 8) & 0xff, (colour >> 16) & 0xff);
}

TQtDxfCanvas::TQtDxfCanvas(QPainter &painter) : FPainter(painter), FFont(painter.font()) {
    FPen = QPen(Qt::black, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    FPen.setCosmetic(true);
    FPainter.setRenderHint(QPainter::Antialiasing, false);
    ApplyPen();
}

void TQtDxfCanvas::SetFontFamily(const QString &family, QFont::StyleHint hint) {
    FFont.setFamily(family);
    FFont.setStyleHint(hint);
}

void TQtDxfCanvas::ApplyPen() {
    FPainter.setPen(FPen);
}

void TQtDxfCanvas::SetPenColour(Colour colour) {
    FPenColour = colour;
    FPen.setColor(ToQColor(colour));
    ApplyPen();
}

void TQtDxfCanvas::SetPenWidth(int pixels) {
    FPen.setWidth(pixels);
    ApplyPen();
}

void TQtDxfCanvas::Line(ScreenPoint from, ScreenPoint to) {
    FPainter.drawLine(Q(from), Q(to));
}

void TQtDxfCanvas::Polyline(const std::vector<ScreenPoint> &points) {
    FPainter.drawPolyline(ToPolygon(points));
}

void TQtDxfCanvas::Polygon(const std::vector<ScreenPoint> &points) {
    FPainter.drawPolygon(ToPolygon(points), Qt::OddEvenFill);
}

void TQtDxfCanvas::Arc(ScreenPoint corner1, ScreenPoint corner2, ScreenPoint start, ScreenPoint end) {
    const QRect box = QRect(Q(corner1), Q(corner2)).normalized();
    const QPointF centre((corner1.x + corner2.x) / 2.0, (corner1.y + corner2.y) / 2.0);
    const double a1 = RayAngleDeg(centre, start);
    double sweep = RayAngleDeg(centre, end) - a1;
    while (sweep <= 0.0) // equal rays give the whole ellipse
        sweep += 360.0;
    FPainter.drawArc(box, static_cast<int>(std::lround(a1 * 16.0)),
                     static_cast<int>(std::lround(sweep * 16.0)));
}

void TQtDxfCanvas::AngleArc(ScreenPoint centre, int radius, double startDeg, double sweepDeg) {
    if (std::abs(sweepDeg) >= 360.0) {
        FPainter.drawEllipse(Q(centre), radius, radius);
        return;
    }
    const QRect box(centre.x - radius, centre.y - radius, 2 * radius, 2 * radius);
    FPainter.drawArc(box, static_cast<int>(std::lround(startDeg * 16.0)),
                     static_cast<int>(std::lround(sweepDeg * 16.0)));
}

void TQtDxfCanvas::SetPixel(ScreenPoint p, Colour colour) {
    FPainter.fillRect(p.x, p.y, 1, 1, ToQColor(colour));
}

void TQtDxfCanvas::SetFontHeight(int pixels) {
    FFontHeight = pixels;
    FFont.setPixelSize(pixels > 0 ? pixels : 1);
}

void TQtDxfCanvas::TextOut(ScreenPoint topLeft, const std::string &text) {
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    FPainter.save();
    FPainter.setFont(FFont);
    FPainter.setPen(ToQColor(FFontColour));
    FPainter.translate(topLeft.x, topLeft.y);
    // The orientation turns counter-clockwise about the top-left corner of
    // the text; the painter turns clockwise.
    if (FOrientationTenths != 0)
        FPainter.rotate(-FOrientationTenths / 10.0);
    FPainter.drawText(0, QFontMetrics(FFont).ascent(), s);
    FPainter.restore();
}

ScreenPoint TQtDxfCanvas::TextExtent(const std::string &text) {
    const QFontMetrics metrics(FFont);
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return {metrics.horizontalAdvance(s), metrics.height()};
}

bool PaintDrawing(QPainter &painter, dxf::DXF_Object &drawing, const dxf::Real_to_screen &map,
                  const TView &view, const std::vector<TReplacedTexts> *replaced) {
    TQtDxfCanvas canvas(painter);
    const double w = view.xmax - view.xmin, h = view.ymax - view.ymin;
    canvas.SetClip(view.xmin - w, view.ymin - h, view.xmax + w, view.ymax + h);
    canvas.SetFontFamily(QStringLiteral("DejaVu Serif"), QFont::Serif);
    canvas.SetPenWidth(1);
    canvas.SetPenColour(0);
    painter.setBrush(Qt::NoBrush);
    std::vector<dxf::OutlineLine> outline;
    drawing.copy_to_strings(outline);
    for (const dxf::OutlineLine &line : outline) {
        if (line.list == nullptr)
            continue;
        const TReplacedTexts *run = nullptr;
        if (replaced != nullptr)
            for (const TReplacedTexts &r : *replaced)
                if (r.list == line.list)
                    run = &r;
        if (run == nullptr) {
            line.list->draw_primitives(canvas, map, nullptr);
            continue;
        }
        const auto &entities = line.list->entities;
        for (std::size_t i = 0; i < entities.size(); ++i)
            if (i < run->first || i >= run->first + run->count)
                entities[i]->Draw(canvas, map, nullptr);
    }
    return !canvas.InsertsLeftOut;
}

namespace {

QImage Render(dxf::DXF_Object &drawing, const TPlotOverlay *overlay, const TView &view, QSize size,
              bool *overflow, bool *complete) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    bool overflowed = false;
    const dxf::Real_to_screen map = [&view, &overflowed](const dxf::Point3D &p, dxf::pMatrix m, double &k) {
        return ViewRealToScreen(view, p, m, k, overflowed);
    };
    QPainter painter(&image);
    const bool all = PaintDrawing(painter, drawing, map, view, overlay ? &overlay->Replaced() : nullptr);
    if (overlay != nullptr)
        PaintOverlay(painter, *overlay, view, size);
    painter.end();
    if (overflow != nullptr)
        *overflow = overflowed;
    if (complete != nullptr)
        *complete = all;
    return image;
}

} // namespace

QImage RenderDrawing(dxf::DXF_Object &drawing, const TView &view, QSize size, bool *overflow,
                     bool *complete) {
    return Render(drawing, nullptr, view, size, overflow, complete);
}

QImage RenderPlot(dxf::DXF_Object &drawing, const TPlotOverlay &overlay, const TView &view, QSize size,
                  bool *overflow, bool *complete) {
    return Render(drawing, &overlay, view, size, overflow, complete);
}

TView InitialPlotView(const dxf::DXF_Object &drawing, QSize size) {
    const dxf::Point3D lo = drawing.get_min_extent();
    const dxf::Point3D hi = drawing.get_max_extent();
    return FitView(size.width(), size.height(), lo.x, hi.x, lo.y, hi.y, kViewBorder, kViewBorder);
}

} // namespace tess::plot
