#include "print/PreviewIcons.h"

#include "widgets/IconPainting.h"
#include "widgets/ToolbarIcons.h"

#include <QPainter>
#include <QPainterPath>

namespace tess {

namespace {

using namespace icons;

const QColor Body(0xb8, 0xc0, 0xcc);

void Page(QPainter &p, qreal left, qreal top, qreal right, qreal bottom) {
    const qreal fold = 11;
    Shape(p,
          Polygon({{left, top}, {right - fold, top}, {right, top + fold}, {right, bottom}, {left, bottom}}),
          Paper, PaperEdge);
    Shape(p, Polygon({{right - fold, top}, {right - fold, top + fold}, {right, top + fold}}),
          QColor(0xd0, 0xd7, 0xe0), PaperEdge);
}

void TextLines(QPainter &p, qreal x, qreal y, qreal length, int count, qreal step) {
    for (int i = 0; i < count; ++i)
        Line(p, x, y + i * step, x + (i % 2 ? length * 0.7 : length), y + i * step, TextLine, 3);
}

// A printer seen from the front, with a sheet coming out of it.
void Printer(QPainter &p, qreal dy = 0) {
    Shape(p, Polygon({{18, 6 + dy}, {46, 6 + dy}, {46, 24 + dy}, {18, 24 + dy}}), Paper, PaperEdge);
    Shape(p, RoundRect(5, 22 + dy, 54, 24, 5), Body, InkGrey);
    Shape(p, RoundRect(13, 38 + dy, 38, 20, 2), Paper, PaperEdge);
    TextLines(p, 19, 45 + dy, 26, 2, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(Green);
    p.drawEllipse(QPointF(50, 30 + dy), 3, 3);
}

void DrawPageSetup(QPainter &p) {
    Page(p, 10, 4, 50, 60);
    // The margins of the page, dashed.
    p.setPen(QPen(Blue, 1.8, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(17, 13, 26, 39));
    TextLines(p, 21, 20, 18, 4, 8);
    // A set square over the corner.
    Shape(p, Polygon({{36, 62}, {62, 62}, {62, 36}}), QColor(0xf2, 0x8c, 0x28), QColor(0x9a, 0x52, 0x0c));
}

void DrawPrinterSetup(QPainter &p) {
    Printer(p, -2);
    // A gear in the corner.
    const QPointF c(49, 49);
    QPainterPath gear;
    for (int i = 0; i < 8; ++i) {
        QTransform t;
        t.translate(c.x(), c.y());
        t.rotate(i * 45);
        gear.addPolygon(t.map(QPolygonF(QRectF(-3, -14, 6, 6))));
    }
    gear.addEllipse(c, 10, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(InkGrey);
    p.drawPath(gear.simplified());
    p.setBrush(Paper);
    p.drawEllipse(c, 4, 4);
}

void DrawPrint(QPainter &p) {
    Printer(p, 2);
}

void Arrow(QPainter &p, bool right) {
    const qreal s = right ? 1 : -1;
    auto x = [s](qreal v) { return 32 + s * (v - 32); };
    Shape(p,
          Polygon({{x(8), 24}, {x(34), 24}, {x(34), 10}, {x(58), 32}, {x(34), 54}, {x(34), 40}, {x(8), 40}}),
          Blue, DarkBlue);
}

void DrawPrevPage(QPainter &p) {
    Arrow(p, false);
}

void DrawNextPage(QPainter &p) {
    Arrow(p, true);
}

void DrawRefresh(QPainter &p) {
    p.setPen(QPen(Green, 8, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(12, 12, 40, 40), 60 * 16, 290 * 16);
    Shape(p, Polygon({{40, 2}, {58, 14}, {38, 24}}), Green, DarkGreen);
}

void DrawExit(QPainter &p) {
    // A door left open with an arrow leaving through it.
    Shape(p, Polygon({{10, 6}, {40, 6}, {40, 58}, {10, 58}}), QColor(0xe6, 0xe9, 0xee), InkGrey);
    Shape(p, Polygon({{10, 6}, {30, 12}, {30, 62}, {10, 58}}), QColor(0x9c, 0x6b, 0x3c),
          QColor(0x5a, 0x3a, 0x1c));
    Shape(p, Polygon({{34, 27}, {48, 27}, {48, 18}, {62, 32}, {48, 46}, {48, 37}, {34, 37}}), Red, DarkRed);
}

void DrawSavePdf(QPainter &p) {
    Page(p, 12, 3, 52, 61);
    TextLines(p, 19, 14, 22, 2, 7);
    Shape(p, RoundRect(4, 32, 48, 22, 4), Red, DarkRed);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(16);
    p.setFont(font);
    p.setPen(Paper);
    p.drawText(QRectF(4, 32, 48, 22), Qt::AlignCenter, QStringLiteral("PDF"));
}

using TPainterFunction = void (*)(QPainter &);
constexpr TPainterFunction Painters[PreviewIconCount] = {
    DrawPageSetup, DrawPrinterSetup, DrawPrint, DrawPrevPage,
    DrawNextPage,  DrawRefresh,      DrawExit,  DrawSavePdf,
};

} // namespace

QPixmap PreviewPixmap(int index, int size) {
    if (index < 0 || index >= PreviewIconCount)
        return QPixmap();
    return RenderIcon(size, Painters[index]);
}

QIcon PreviewIcon(int index, int size) {
    QIcon icon(PreviewPixmap(index, size));
    for (int other : {imlTool32Size, imlTool48Size, imlTool64Size})
        if (other != size)
            icon.addPixmap(PreviewPixmap(index, other));
    return icon;
}

} // namespace tess
