#include "widgets/ToolbarIcons.h"

#include "widgets/IconPainting.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tess {

namespace {

using namespace icons;

const QColor ExcelGreen(0x1d, 0x70, 0x44);
const QColor Orange(0xf2, 0x8c, 0x28);

// Lines of text on a page, as short grey bars.
void TextLines(QPainter &p, qreal x, qreal y, qreal length, int count, qreal step, qreal width = 3.0) {
    for (int i = 0; i < count; ++i)
        Line(p, x, y + i * step, x + (i % 2 ? length * 0.75 : length), y + i * step, TextLine, width);
}

// A page with its top-right corner folded over.
void FoldedPage(QPainter &p, qreal left, qreal top, qreal right, qreal bottom, qreal fold) {
    Shape(p,
          Polygon({{left, top}, {right - fold, top}, {right, top + fold}, {right, bottom}, {left, bottom}}),
          Paper, PaperEdge);
    Shape(p, Polygon({{right - fold, top}, {right - fold, top + fold}, {right, top + fold}}),
          QColor(0xd0, 0xd7, 0xe0), PaperEdge);
}

void BoldText(QPainter &p, const QRectF &box, const QString &text, qreal pixelSize, const QColor &color) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(static_cast<int>(pixelSize));
    p.setFont(font);
    p.setPen(color);
    p.drawText(box, Qt::AlignCenter, text);
}

void DrawNew(QPainter &p) {
    FoldedPage(p, 12, 5, 48, 59, 13);
    Shape(
        p,
        [] {
            QPainterPath c;
            c.addEllipse(QPointF(46, 47), 12, 12);
            return c;
        }(),
        Green, QColor(0x1c, 0x63, 0x2a));
    Line(p, 46, 40, 46, 54, Paper, 4.5);
    Line(p, 39, 47, 53, 47, Paper, 4.5);
}

void DrawOpen(QPainter &p) {
    const QColor edge(0x8a, 0x5a, 0x00);
    Shape(p, Polygon({{5, 12}, {23, 12}, {28, 18}, {52, 18}, {52, 54}, {5, 54}}), QColor(0xdc, 0x9a, 0x1e),
          edge);
    Shape(p, Polygon({{11, 22}, {46, 22}, {46, 40}, {11, 40}}), Paper, PaperEdge, 1.5);
    Shape(p, Polygon({{15, 28}, {61, 28}, {52, 54}, {5, 54}}), QColor(0xf9, 0xcd, 0x4f), edge);
}

void DrawSave(QPainter &p) {
    Shape(p, Polygon({{7, 7}, {50, 7}, {57, 14}, {57, 57}, {7, 57}}), Blue, DarkBlue);
    Shape(p, RoundRect(17, 7, 28, 18, 1.5), QColor(0xc9, 0xd3, 0xde), DarkBlue);
    Shape(p, RoundRect(35, 11, 6, 10, 1), DarkBlue, DarkBlue, 1);
    Shape(p, RoundRect(14, 33, 36, 24, 2), Paper, DarkBlue);
    TextLines(p, 19, 40, 26, 3, 6, 2.5);
}

void DrawProjectInfo(QPainter &p) {
    const QColor edge(0x8f, 0x74, 0x1e);
    Shape(p, RoundRect(4, 11, 56, 42, 5), QColor(0xff, 0xf3, 0xc4), edge);
    Shape(
        p,
        [] {
            QPainterPath c;
            c.addEllipse(QPointF(22, 32), 13, 13);
            return c;
        }(),
        Blue, DarkBlue);
    p.setPen(Qt::NoPen);
    p.setBrush(Paper);
    p.drawEllipse(QPointF(22, 24.5), 2.8, 2.8);
    p.drawRoundedRect(QRectF(19.6, 29, 4.8, 12), 1.2, 1.2);
    TextLines(p, 40, 23, 14, 3, 9, 3.5);
}

void DrawUTM(QPainter &p) {
    const QPointF centre(32, 25);
    const qreal r = 21;
    Shape(
        p,
        [&] {
            QPainterPath c;
            c.addEllipse(centre, r, r);
            return c;
        }(),
        QColor(0x4a, 0xa3, 0xdf), DarkBlue);
    p.setBrush(Qt::NoBrush);
    p.setPen(Outline(Paper, 1.6));
    for (qreal w : {8.0, 15.0})
        p.drawEllipse(centre, w, r);
    p.drawLine(QPointF(centre.x(), centre.y() - r), QPointF(centre.x(), centre.y() + r));
    for (qreal dy : {-11.0, 0.0, 11.0}) {
        const qreal half = std::sqrt(r * r - dy * dy);
        p.drawLine(QPointF(centre.x() - half, centre.y() + dy), QPointF(centre.x() + half, centre.y() + dy));
    }
    Shape(p, RoundRect(3, 38, 58, 23, 4), Red, QColor(0x8b, 0x1a, 0x1a));
    BoldText(p, QRectF(3, 38, 58, 23), QStringLiteral("UTM"), 20, Paper);
}

void DrawCompute(QPainter &p) {
    Shape(p, RoundRect(11, 3, 42, 58, 5), InkGrey, QColor(0x1e, 0x23, 0x2a));
    Shape(p, RoundRect(16, 8, 32, 14, 2), QColor(0xb9, 0xe6, 0xa0), QColor(0x1e, 0x23, 0x2a), 1.5);
    BoldText(p, QRectF(16, 7, 32, 16), QStringLiteral("\u03a3"), 13, QColor(0x1e, 0x4d, 0x1a));
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const bool equals = row == 2 && col == 2;
            p.setPen(Qt::NoPen);
            p.setBrush(equals ? Orange : QColor(0xe6, 0xe9, 0xee));
            p.drawRoundedRect(QRectF(16 + col * 11.5, 27 + row * 11, 9, 8), 1.5, 1.5);
        }
}

void DrawComputationLog(QPainter &p) {
    const QColor edge(0x7a, 0x6a, 0x3a);
    Shape(p, RoundRect(11, 8, 42, 53, 2), QColor(0xff, 0xfb, 0xe0), edge);
    Shape(p, RoundRect(11, 8, 42, 8, 2), QColor(0xe0, 0x5a, 0x47), QColor(0x8b, 0x2a, 0x1a));
    p.setBrush(Qt::NoBrush);
    p.setPen(Outline(InkGrey, 2.2));
    for (qreal x : {19.0, 28.0, 37.0, 46.0})
        p.drawArc(QRectF(x - 3, 3, 6, 9), 0, 180 * 16);
    for (int i = 0; i < 5; ++i) {
        const qreal y = 24 + i * 7.5;
        Line(p, 16, y, 19, y, DarkBlue, 3);
        Line(p, 23, y, i % 2 ? 40 : 48, y, TextLine, 3);
    }
}

void DrawSummary(QPainter &p) {
    Shape(p, RoundRect(9, 7, 46, 55, 4), QColor(0xa8, 0x74, 0x3a), QColor(0x5e, 0x3c, 0x16));
    Shape(p, RoundRect(14, 13, 36, 44, 1), Paper, QColor(0x5e, 0x3c, 0x16), 1.5);
    Shape(p, RoundRect(23, 3, 18, 10, 2.5), QColor(0x9a, 0xa3, 0xad), InkGrey);
    for (int i = 0; i < 3; ++i) {
        const qreal y = 24 + i * 11;
        p.setBrush(Qt::NoBrush);
        p.setPen(Outline(Green, 3.2));
        p.drawPolyline(QPolygonF({QPointF(17, y), QPointF(20.5, y + 3.5), QPointF(26, y - 3.5)}));
        Line(p, 30, y, i == 1 ? 40 : 45, y, TextLine, 3);
    }
}

void DrawPlot(QPainter &p) {
    Shape(p, RoundRect(4, 4, 56, 56, 2), Paper, PaperEdge);
    p.setPen(QPen(QColor(0xd5, 0xdb, 0xe3), 1.2));
    for (qreal v = 18; v < 60; v += 14) {
        p.drawLine(QPointF(v, 6), QPointF(v, 58));
        p.drawLine(QPointF(6, v), QPointF(58, v));
    }
    const QPolygonF traverse({QPointF(11, 51), QPointF(21, 20), QPointF(38, 31), QPointF(53, 12)});
    p.setBrush(Qt::NoBrush);
    p.setPen(Outline(Red, 3.5));
    p.drawPolyline(traverse);
    p.setPen(Outline(DarkBlue, 1.5));
    p.setBrush(Blue);
    for (const QPointF &station : traverse)
        p.drawEllipse(station, 4, 4);
}

QPainterPath Gear(QPointF centre, qreal outer, qreal inner, int teeth) {
    QPainterPath gear;
    const int points = teeth * 4;
    for (int i = 0; i < points; ++i) {
        const qreal angle = 2 * M_PI * (i - 0.5) / points;
        const qreal r = (i % 4 < 2) ? outer : inner;
        const QPointF pt(centre.x() + r * std::cos(angle), centre.y() + r * std::sin(angle));
        if (i == 0)
            gear.moveTo(pt);
        else
            gear.lineTo(pt);
    }
    gear.closeSubpath();
    return gear;
}

void DrawPrinterSetup(QPainter &p) {
    const QColor edge(0x3b, 0x43, 0x4c);
    Shape(p, Polygon({{16, 4}, {44, 4}, {44, 22}, {16, 22}}), Paper, PaperEdge);
    Shape(p, RoundRect(4, 18, 52, 26, 4), QColor(0x8d, 0x99, 0xa6), edge);
    Shape(p, Polygon({{12, 36}, {46, 36}, {46, 58}, {12, 58}}), Paper, PaperEdge);
    TextLines(p, 17, 43, 20, 3, 5.5, 2.5);
    Line(p, 9, 26, 14, 26, QColor(0x6c, 0xe0, 0x6c), 3);
    Shape(p, Gear(QPointF(48, 47), 14, 10.5, 8), Orange, QColor(0x8c, 0x4a, 0x0a));
    Shape(
        p,
        [] {
            QPainterPath c;
            c.addEllipse(QPointF(48, 47), 4.5, 4.5);
            return c;
        }(),
        Paper, QColor(0x8c, 0x4a, 0x0a));
}

void DrawPrintPreview(QPainter &p) {
    FoldedPage(p, 7, 3, 43, 55, 10);
    TextLines(p, 12, 20, 24, 5, 6.5, 2.5);
    Line(p, 47, 46, 58, 58, InkGrey, 8);
    p.setPen(Outline(InkGrey, 4.5));
    p.setBrush(QColor(0xcf, 0xe8, 0xff, 0xd8));
    p.drawEllipse(QPointF(37, 35), 13, 13);
    p.setPen(Outline(Paper, 2));
    p.drawArc(QRectF(29, 27, 16, 16), 100 * 16, 70 * 16);
}

void DrawSaveSpreadsheet(QPainter &p) {
    Shape(p, Polygon({{4, 6}, {54, 6}, {54, 54}, {4, 54}}), Paper, PaperEdge);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x7f, 0xa7, 0xd9));
    p.drawRect(QRectF(5, 7, 48, 9));
    p.drawRect(QRectF(5, 7, 11, 46));
    p.setPen(QPen(PaperEdge, 1.3));
    for (qreal x : {16.0, 28.5, 41.0})
        p.drawLine(QPointF(x, 7), QPointF(x, 53));
    for (qreal y : {16.0, 25.5, 35.0, 44.5})
        p.drawLine(QPointF(5, y), QPointF(53, y));
    Shape(
        p,
        [] {
            QPainterPath c;
            c.addEllipse(QPointF(48, 48), 13, 13);
            return c;
        }(),
        DarkBlue, DarkBlue);
    p.setPen(Outline(Paper, 4));
    p.drawLine(QPointF(48, 40), QPointF(48, 54));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(42, 48.5), QPointF(48, 54.5), QPointF(54, 48.5)}));
}

void DrawSendToExcel(QPainter &p) {
    Shape(p, Polygon({{24, 8}, {60, 8}, {60, 56}, {24, 56}}), Paper, ExcelGreen);
    p.setPen(QPen(QColor(0x5e, 0xa8, 0x7a), 1.5));
    for (qreal y : {20.0, 32.0, 44.0})
        p.drawLine(QPointF(36, y), QPointF(59, y));
    p.drawLine(QPointF(47, 9), QPointF(47, 55));
    Shape(p, RoundRect(3, 14, 36, 36, 4), ExcelGreen, QColor(0x0f, 0x45, 0x28));
    Line(p, 12, 23, 30, 41, Paper, 5.5);
    Line(p, 30, 23, 12, 41, Paper, 5.5);
}

using DrawFunction = void (*)(QPainter &);
constexpr DrawFunction Painters[ToolbarIconCount] = {
    DrawNew,         DrawOpen,         DrawSave,           DrawProjectInfo,
    DrawUTM,         DrawCompute,      DrawComputationLog, DrawSummary,
    DrawPlot,        DrawPrinterSetup, DrawPrintPreview,   DrawSaveSpreadsheet,
    DrawSendToExcel,
};

} // namespace

QPixmap ToolbarPixmap(int index, int size) {
    if (index < 0 || index >= ToolbarIconCount)
        return QPixmap();
    return RenderIcon(size, Painters[index]);
}

QIcon ToolbarIcon(int index) {
    QIcon icon;
    for (int size : {imlTool32Size, imlTool48Size, imlTool64Size})
        icon.addPixmap(ToolbarPixmap(index, size));
    return icon;
}

std::vector<QPixmap> ToolbarImageList(int size) {
    std::vector<QPixmap> list;
    list.reserve(ToolbarIconCount);
    for (int index = 0; index < ToolbarIconCount; ++index)
        list.push_back(ToolbarPixmap(index, size));
    return list;
}

int ChooseToolbarIconSize(double ratio) {
    if (ratio <= 1.5)
        return imlTool32Size;
    if (ratio <= 2.0)
        return imlTool48Size;
    if (ratio <= 3.0)
        return imlTool64Size;
    return imlTool32Size;
}

} // namespace tess
