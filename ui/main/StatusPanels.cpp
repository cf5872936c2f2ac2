#include "ui/main/StatusPanels.h"

#include <QFontMetrics>
#include <QPainter>
#include <qdrawutil.h>

namespace tess {

TStatusPanelStyle StatusPanelStyle(int index) {
    switch (index) {
    case 0:
        return {QColor(192, 220, 192), QColor(Qt::black), false};
    case 1:
        return {QColor(255, 230, 230), QColor(0, 128, 128), false};
    default:
        return {QColor(243, 243, 173), QColor(Qt::black), true};
    }
}

void DrawStatusPanel(QPainter &canvas, int index, const QString &text, const QRect &rect, QFont font) {
    if (text.isEmpty())
        return;
    const TStatusPanelStyle style = StatusPanelStyle(index);
    font.setPointSize(9);
    font.setItalic(style.Italic);
    canvas.save();
    canvas.setClipRect(rect);
    canvas.fillRect(rect, style.Background);
    canvas.setFont(font);
    canvas.setPen(style.TextColor);
    const QRect textRect = rect.adjusted(2, 2, 0, 0);
    canvas.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    canvas.restore();
}

TStatusPanel::TStatusPanel(int index, QWidget *parent) : QWidget(parent), FIndex(index) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
}

void TStatusPanel::SetText(const QString &text) {
    if (text == FText)
        return;
    FText = text;
    if (FitToText)
        updateGeometry();
    UpdateToolTip();
    update();
}

bool TStatusPanel::TextIsCut() const {
    if (FText.isEmpty())
        return false;
    QFont textFont = font();
    textFont.setPointSize(9);
    textFont.setItalic(StatusPanelStyle(FIndex).Italic);
    return QFontMetrics(textFont).horizontalAdvance(FText) > PanelRect().width() - 2;
}

void TStatusPanel::UpdateToolTip() {
    // A text cut by the panel's edge is shown whole in the tooltip.
    setToolTip(TextIsCut() ? FText : QString());
}

void TStatusPanel::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    UpdateToolTip();
}

void TStatusPanel::SetPanelWidth(int width) {
    FWidth = width;
    updateGeometry();
}

void TStatusPanel::SetRaised(bool raised) {
    FRaised = raised;
    update();
}

QRect TStatusPanel::PanelRect() const {
    return rect().adjusted(1, 1, -1, -1);
}

QSize TStatusPanel::sizeHint() const {
    int width = FWidth;
    if (FitToText && !FText.isEmpty()) {
        QFont textFont = font();
        textFont.setPointSize(9);
        textFont.setItalic(StatusPanelStyle(FIndex).Italic);
        width = std::max(width, QFontMetrics(textFont).horizontalAdvance(FText) + 8);
    }
    return {width, QWidget::sizeHint().height()};
}

QSize TStatusPanel::minimumSizeHint() const {
    return {std::min(FWidth, 50), 0};
}

void TStatusPanel::paintEvent(QPaintEvent *) {
    QPainter canvas(this);
    qDrawShadePanel(&canvas, rect(), palette(), !FRaised, 1);
    if (!FText.isEmpty() && OnDrawPanel)
        OnDrawPanel(canvas, *this, PanelRect());
}

} // namespace tess
