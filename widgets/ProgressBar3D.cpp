#include "widgets/ProgressBar3D.h"

#include <QPainter>
#include <QPixmap>

#include <cmath>
#include <utility>

namespace tess {

namespace {

// A filled rectangle covering the pixels left..right-1 and top..bottom-1, its
// outline drawn on the outermost pixels with the current pen.
void Rectangle(QPainter &canvas, int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top)
        return;
    canvas.fillRect(QRect(left, top, right - left, bottom - top), canvas.brush());
    canvas.setBrush(Qt::NoBrush);
    canvas.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
}

void Polyline(QPainter &canvas, QPoint a, QPoint b, QPoint c) {
    const QPoint points[] = {a, b, c};
    canvas.drawPolyline(points, 3);
}

} // namespace

TProgressBar3D::TProgressBar3D(QWidget *parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    FBackColor = FBarColor = FBorderColor = palette().color(QPalette::Button);
    QPalette textPalette = palette();
    textPalette.setColor(QPalette::WindowText, Qt::blue);
    setPalette(textPalette);
    SetBounds(x(), y(), 100, 25);
}

void TProgressBar3D::SetProgress(int value) {
    if (value == FProgress || value < FMinValue || value > FMaxValue)
        return;
    FProgress = value;
    repaint();
}

void TProgressBar3D::SetMinValue(int value) {
    if (value == FMinValue)
        return;
    FMinValue = value;
    update();
}

void TProgressBar3D::SetMaxValue(int value) {
    if (value == FMaxValue)
        return;
    FMaxValue = value;
    update();
}

void TProgressBar3D::SetShowText(bool value) {
    if (value == FShowText)
        return;
    FShowText = value;
    repaint();
}

void TProgressBar3D::SetBackColor(const QColor &color) {
    FBackColor = color;
    update();
}

void TProgressBar3D::SetBarColor(const QColor &color) {
    FBarColor = color;
    update();
}

void TProgressBar3D::SetBorderColor(const QColor &color) {
    FBorderColor = color;
    update();
}

void TProgressBar3D::SetOrientation(ProgressBar3DOrientation value) {
    if (value == FOrientation)
        return;
    FOrientation = value;
    SetBounds(x(), y(), height(), width());
    update();
}

void TProgressBar3D::SetBounds(int left, int top, int width, int height) {
    if (FOrientation == ProgressBar3DOrientation::BarHorizontal) {
        if (width < height)
            std::swap(width, height);
        width = std::max(width, 50);
        height = std::max(height, 20);
    } else {
        if (height < width)
            std::swap(width, height);
        width = std::max(width, 20);
        height = std::max(height, 50);
    }
    setGeometry(left, top, width, height);
}

int TProgressBar3D::GetPercentDone() const {
    if (FMaxValue == FMinValue)
        return 0;
    // In floating point: the products of wide int ranges would overflow.
    const double percent = (static_cast<double>(FProgress) - FMinValue) * 100.0 /
                           (static_cast<double>(FMaxValue) - FMinValue);
    return static_cast<int>(std::trunc(percent));
}

QString TProgressBar3D::PercentText() const { return QStringLiteral("%1%").arg(GetPercentDone()); }

void TProgressBar3D::paintEvent(QPaintEvent *) {
    // Drawn whole off screen and copied in one step, so the bar never flickers.
    const qreal ratio = devicePixelRatioF();
    QPixmap bitmap(size() * ratio);
    bitmap.setDevicePixelRatio(ratio);
    {
        QPainter canvas(&bitmap);
        Paint(canvas);
    }
    QPainter surface(this);
    surface.setCompositionMode(QPainter::CompositionMode_Source);
    surface.drawPixmap(0, 0, bitmap);
}

void TProgressBar3D::Paint(QPainter &canvas) const {
    const int L = 0, T = 0, R = width(), B = height();
    const QPen black(Qt::black, 1);
    const QColor gray(0x80, 0x80, 0x80);

    canvas.setPen(black);
    canvas.setBrush(FBorderColor);
    Rectangle(canvas, L, T, R, B);

    canvas.setPen(gray);
    canvas.setBrush(FBackColor);
    Rectangle(canvas, L + 3, T + 3, R - 3, B - 3);

    canvas.setPen(Qt::white);
    Polyline(canvas, {L + 4, B - 4}, {R - 4, B - 4}, {R - 4, T + 2});
    canvas.setPen(black);

    const bool horizontal = FOrientation == ProgressBar3DOrientation::BarHorizontal;
    const long double extent = horizontal ? R - L : B - T;
    const int f = static_cast<int>(std::trunc(GetPercentDone() * 0.01L * extent));
    if (f > 0) {
        canvas.setBrush(FBarColor);
        if (horizontal) {
            Rectangle(canvas, L, T, f, B);
            canvas.setPen(QPen(gray, 2));
            Polyline(canvas, {f - 2, T + 2}, {f - 2, B - 2}, {L + 2, B - 2});
            canvas.setPen(QPen(Qt::white, 1));
            Polyline(canvas, {L + 1, B - 3}, {L + 1, T + 1}, {f - 2, T + 1});
        } else {
            const int t = (B - T) - f;
            Rectangle(canvas, L, t, R, B);
            canvas.setPen(QPen(gray, 2));
            Polyline(canvas, {L + 2, t + 2}, {R - 2, t + 2}, {R - 2, B - 2});
            canvas.setPen(QPen(Qt::white, 1));
            Polyline(canvas, {L + 1, t + 2}, {L + 1, B - 2}, {R - 2, B - 2});
        }
    }

    if (FShowText) {
        canvas.setBrush(Qt::NoBrush);
        canvas.setFont(font());
        canvas.setPen(palette().color(QPalette::WindowText));
        const QString text = PercentText();
        const QFontMetrics metrics(font());
        const int x = ((R - L) + 1 - metrics.horizontalAdvance(text)) / 2;
        const int y = ((B - T) + 1 - metrics.height()) / 2;
        canvas.setClipRect(QRect(L, T, R - L, B - T));
        canvas.drawText(x, y + metrics.ascent(), text);
    }
}

} // namespace tess
