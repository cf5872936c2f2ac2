#include "plot/PlotIcons.h"

#include "widgets/IconPainting.h"

#include <QPainter>
#include <QPainterPath>

namespace tess::plot {

namespace {

using namespace icons;

const QColor Glass(0xd8, 0xea, 0xfb);
const QColor Wood(0x9c, 0x6b, 0x3e);

void Stroke(QPainter &p, std::initializer_list<QPointF> points, const QColor &color, qreal width) {
    p.setPen(Outline(color, width));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF(QList<QPointF>(points)));
}

void Fill(QPainter &p, std::initializer_list<QPointF> points, const QColor &fill, const QColor &edge) {
    p.setPen(Outline(edge));
    p.setBrush(fill);
    p.drawPolygon(QPolygonF(QList<QPointF>(points)));
}

void DrawSaveDXF(QPainter &p) {
    // A diskette with a plan line on its label.
    Fill(p, {{8, 6}, {50, 6}, {58, 14}, {58, 58}, {8, 58}}, Blue, DarkBlue);
    Fill(p, {{18, 6}, {46, 6}, {46, 22}, {18, 22}}, QColor(0xc9, 0xd3, 0xde), DarkBlue);
    p.fillRect(QRectF(37, 9, 5, 10), DarkBlue);
    Fill(p, {{15, 32}, {51, 32}, {51, 58}, {15, 58}}, Paper, DarkBlue);
    Stroke(p, {{20, 52}, {29, 39}, {38, 47}, {46, 37}}, Red, 3.0);
    for (QPointF c : {QPointF(20, 52), QPointF(29, 39), QPointF(38, 47), QPointF(46, 37)}) {
        p.setPen(Outline(InkGrey, 1.5));
        p.setBrush(Paper);
        p.drawEllipse(c, 2.5, 2.5);
    }
}

void DrawCopy(QPainter &p) {
    // Two sheets, the front one holding a small plan.
    Fill(p, {{6, 6}, {36, 6}, {36, 44}, {6, 44}}, QColor(0xe8, 0xec, 0xf1), InkGrey);
    Fill(p, {{24, 20}, {58, 20}, {58, 58}, {24, 58}}, Paper, InkGrey);
    Stroke(p, {{30, 50}, {38, 32}, {48, 44}, {53, 28}}, Blue, 3.0);
    Stroke(p, {{30, 50}, {53, 28}}, Red, 2.0);
}

void DrawExit(QPainter &p) {
    // An open door with an arrow leaving it.
    Fill(p, {{10, 6}, {38, 6}, {38, 58}, {10, 58}}, QColor(0xe8, 0xec, 0xf1), InkGrey);
    Fill(p, {{10, 6}, {28, 12}, {28, 62}, {10, 58}}, Wood, QColor(0x5e, 0x3f, 0x22));
    p.setPen(Qt::NoPen);
    p.setBrush(InkGrey);
    p.drawEllipse(QPointF(24, 36), 2.2, 2.2);
    Stroke(p, {{34, 32}, {58, 32}}, Green, 6.0);
    Stroke(p, {{49, 22}, {59, 32}, {49, 42}}, Green, 6.0);
}

// A magnifier: the lens round (26, 26), the handle towards the lower right.
void Magnifier(QPainter &p) {
    p.setPen(Outline(InkGrey, 6.0));
    p.drawLine(QPointF(40, 40), QPointF(57, 57));
    p.setPen(Outline(DarkBlue, 4.0));
    p.setBrush(Glass);
    p.drawEllipse(QPointF(26, 26), 18, 18);
}

void DrawZoomOut(QPainter &p) {
    Magnifier(p);
    Stroke(p, {{17, 26}, {35, 26}}, Red, 5.0);
}

void DrawZoomIn(QPainter &p) {
    Magnifier(p);
    Stroke(p, {{17, 26}, {35, 26}}, Green, 5.0);
    Stroke(p, {{26, 17}, {26, 35}}, Green, 5.0);
}

void DrawZoomPrevious(QPainter &p) {
    Magnifier(p);
    // A curved arrow turning back to the left.
    QPainterPath arc;
    arc.moveTo(34, 31);
    arc.cubicTo(34, 18, 22, 16, 17, 22);
    p.setPen(Outline(Blue, 4.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arc);
    Fill(p, {{12, 16}, {22, 27}, {11, 28}}, Blue, Blue);
}

void DrawZoomExtents(QPainter &p) {
    // A frame with four arrows pointing into its corners.
    p.setPen(Outline(DarkBlue, 3.0));
    p.setBrush(Glass);
    p.drawRect(QRectF(6, 6, 52, 52));
    const QColor c = Green;
    Stroke(p, {{24, 24}, {12, 12}}, c, 4.0);
    Stroke(p, {{40, 24}, {52, 12}}, c, 4.0);
    Stroke(p, {{24, 40}, {12, 52}}, c, 4.0);
    Stroke(p, {{40, 40}, {52, 52}}, c, 4.0);
    Stroke(p, {{12, 21}, {12, 12}, {21, 12}}, c, 4.0);
    Stroke(p, {{43, 12}, {52, 12}, {52, 21}}, c, 4.0);
    Stroke(p, {{12, 43}, {12, 52}, {21, 52}}, c, 4.0);
    Stroke(p, {{43, 52}, {52, 52}, {52, 43}}, c, 4.0);
}

} // namespace

QPixmap PlotToolbarPixmap(int icon, int size) {
    switch (icon) {
    case piSaveDXF:
        return RenderIcon(size, DrawSaveDXF);
    case piCopyToClipboard:
        return RenderIcon(size, DrawCopy);
    case piExit:
        return RenderIcon(size, DrawExit);
    default:
        return {};
    }
}

QPixmap ZoomGlyphPixmap(int glyph, int size) {
    switch (glyph) {
    case zgZoomOut:
        return RenderIcon(size, DrawZoomOut);
    case zgZoomIn:
        return RenderIcon(size, DrawZoomIn);
    case zgZoomPrevious:
        return RenderIcon(size, DrawZoomPrevious);
    case zgZoomExtents:
        return RenderIcon(size, DrawZoomExtents);
    default:
        return {};
    }
}

int PlotToolbarIconSize(double ratio) {
    if (ratio <= 1.5)
        return 32;
    if (ratio <= 2.0)
        return 48;
    if (ratio <= 2.5)
        return 64;
    return 32;
}

} // namespace tess::plot
