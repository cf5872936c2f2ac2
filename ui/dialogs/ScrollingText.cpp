#include "ui/dialogs/ScrollingText.h"

#include "ui/dialogs/DialogSupport.h"

#include <QDesktopServices>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QUrl>

namespace tess {

namespace {

const QString LinkScheme = QStringLiteral("https://");

} // namespace

TScrollingText::TScrollingText(QWidget *parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    FTimer = new QTimer(this);
    FTimer->setInterval(30);
    connect(FTimer, &QTimer::timeout, this, &TScrollingText::DoTimer);
    FUrlOpener = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
}

QFont TScrollingText::LineFont() const {
    return DesignFont(QStringLiteral("Tahoma"), 9);
}

void TScrollingText::SetUrlOpener(TUrlOpener opener) {
    FUrlOpener = std::move(opener);
}

void TScrollingText::SetActive(bool value) {
    FActive = value;
    if (value)
        Init();
    if (FActive)
        FTimer->start();
    else
        FTimer->stop();
}

void TScrollingText::Init() {
    const qreal ratio = devicePixelRatioF();
    FBuffer = QImage((QSizeF(size()) * ratio).toSize(), QImage::Format_RGB32);
    FBuffer.setDevicePixelRatio(ratio);
    FLineHeight = QFontMetrics(LineFont(), &FBuffer).height();
    FVisibleLines = FLineHeight > 0 ? height() / FLineHeight : 0;
    if (!FPlaced && height() > 0) {
        FOffset = height();
        FPlaced = true;
    }
    FBuffer.fill(Qt::white);
}

void TScrollingText::DoTimer() {
    if (!FActive || FLineHeight <= 0 || FBuffer.isNull())
        return;
    FOffset -= FStepSize;
    FFirstLine = FOffset < 0 ? -FOffset / FLineHeight : 0;
    FLastLine = std::min(FFirstLine + FVisibleLines + 1, static_cast<int>(FLines.size()) - 1);

    FBuffer.fill(Qt::white);
    QPainter painter(&FBuffer);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const int width = this->width();
    for (int i = FLastLine; i >= FFirstLine; --i) {
        QString text = FLines.at(i).trimmed();
        QFont font = LineFont();
        QColor colour = Qt::black;
        if (text.isEmpty())
            continue;
        switch (text.at(0).unicode()) {
        case u'#':
            font.setBold(true);
            break;
        case u'@':
            font.setItalic(true);
            break;
        case u'$':
            colour = QColor(0, 0, 255);
            break;
        case u'%':
            colour = QColor(255, 0, 0);
            break;
        case u'^':
            colour = QColor(128, 0, 128);
            break;
        case u'&':
            colour = QColor(0, 128, 0);
            break;
        default:
            break;
        }
        if (QStringLiteral("#@$%^&").contains(text.at(0)))
            text.remove(0, 1);
        if (text.startsWith(LinkScheme)) {
            colour = QColor(0, 0, 255);
            if (i == FHoverLine) {
                font.setBold(false);
                font.setItalic(false);
                font.setUnderline(true);
                colour = QColor(255, 0, 0);
            }
        }
        painter.setFont(font);
        painter.setPen(colour);
        const QFontMetrics metrics(font, &FBuffer);
        const int x = (width - metrics.horizontalAdvance(text)) / 2;
        const int y = FLineHeight * i + FOffset;
        painter.drawText(x, y + metrics.ascent(), text);
    }
    painter.end();

    if (FFirstLine > static_cast<int>(FLines.size()) - 1)
        FOffset = height();
    update();
}

void TScrollingText::DrawScrollingText() {
    QPainter painter(this);
    if (FActive)
        painter.drawImage(0, 0, FBuffer);
    else
        painter.fillRect(rect(), palette().window());
}

void TScrollingText::paintEvent(QPaintEvent *) {
    DrawScrollingText();
}

void TScrollingText::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    Init();
}

bool TScrollingText::ActiveLineIsURL() const {
    return FHoverLine >= 0 && FHoverLine < FLines.size() && FLines.at(FHoverLine).startsWith(LinkScheme);
}

void TScrollingText::MouseMove(int, int y) {
    if (FLineHeight <= 0)
        return;
    // Truncating division: the line index follows the text as it was when
    // the mouse last moved.
    FHoverLine = (y - FOffset) / FLineHeight;
    setCursor(ActiveLineIsURL() ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TScrollingText::MouseDown(Qt::MouseButton, int, int) {
    if (ActiveLineIsURL() && FUrlOpener)
        FUrlOpener(QUrl(FLines.at(FHoverLine)));
}

void TScrollingText::mouseMoveEvent(QMouseEvent *event) {
    QWidget::mouseMoveEvent(event);
    const QPoint position = event->position().toPoint();
    MouseMove(position.x(), position.y());
}

void TScrollingText::mousePressEvent(QMouseEvent *event) {
    QWidget::mousePressEvent(event);
    const QPoint position = event->position().toPoint();
    MouseDown(event->button(), position.x(), position.y());
}

} // namespace tess
