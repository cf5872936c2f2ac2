#include "plot/ZoomPanel.h"

#include "plot/PlotIcons.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tess::plot {

using dxf::Point2D;
using dxf::Point3D;
using dxf::ScreenPoint;

namespace {

constexpr int kScrollRange = 1000;
constexpr int kInitialLargeChange = 917;
constexpr int kButtonSize = 40;
constexpr int kFirstRepeatMs = 500;
constexpr int kRepeatMs = 25;
constexpr int kMinimumDrag = 3; // pixels in both directions, so a click does not zoom or pan
constexpr int kWheelStep = 120; // one notch of a mouse wheel

const QColor Navy(0x00, 0x00, 0x80);
const QColor Maroon(0x80, 0x00, 0x00);

QFont LabelFont() {
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(9);
    return font;
}

ScreenPoint S(QPoint p) {
    return {p.x(), p.y()};
}

// The rectangle with these two opposite corners.
QRect Band(QPoint a, QPoint b) {
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

bool LongEnough(QPoint a, QPoint b) {
    return std::abs(b.x() - a.x()) >= kMinimumDrag && std::abs(b.y() - a.y()) >= kMinimumDrag;
}

} // namespace

// The drawing area: the owner's picture is painted into a cached pixmap,
// and the rubber bands are drawn over it, so moving a band repaints nothing
// of the drawing and can never damage it.
class TZoomArea : public QWidget {
public:
    explicit TZoomArea(Zoom_panel *panel) : QWidget(panel), FPanel(panel) {
        setCursor(Qt::CrossCursor);
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    // Repaints only the band over the cached picture.
    void UpdateBand() {
        FBandOnly = true;
        update();
    }
    void UpdateAll() {
        FBandOnly = false;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override {
        const qreal dpr = devicePixelRatioF();
        const QSize pixels = (QSizeF(size()) * dpr).toSize();
        if (!FBandOnly || FCache.size() != pixels) {
            FCache = QPixmap(pixels);
            FCache.setDevicePixelRatio(dpr);
            FCache.fill(Qt::white);
            QPainter cachePainter(&FCache);
            FPanel->MapPaint(cachePainter);
        }
        FBandOnly = false;
        QPainter painter(this);
        painter.drawPixmap(0, 0, FCache);
        if (FPanel->FDragging || FPanel->FPanning) {
            painter.setPen(QPen(Qt::red, 0, Qt::SolidLine));
            painter.setBrush(Qt::NoBrush);
            if (FPanel->FDragging)
                painter.drawRect(Band(FPanel->FStartPt, FPanel->FCurPt));
            else
                painter.drawLine(FPanel->FStartPt, FPanel->FCurPt);
        }
        painter.end();
        FPanel->AfterPaint();
    }
    void mousePressEvent(QMouseEvent *event) override { FPanel->Mouse_down(event); }
    void mouseReleaseEvent(QMouseEvent *event) override { FPanel->Mouse_up(event); }
    void mouseMoveEvent(QMouseEvent *event) override { FPanel->Mouse_move(event); }
    void mouseDoubleClickEvent(QMouseEvent *) override { FPanel->DblClick(); }
    void wheelEvent(QWheelEvent *event) override {
        FPanel->Wheel(event->angleDelta().y(), event->position().toPoint());
        event->accept();
    }

private:
    Zoom_panel *FPanel;
    QPixmap FCache;
    bool FBandOnly = false;
};

Zoom_panel::Zoom_panel(QWidget *parent) : QWidget(parent) {
    FRightStrip = new QWidget(this);
    FVertBar = new QScrollBar(Qt::Vertical, FRightStrip);
    FBottomStrip = new QWidget(this);
    FHorzBar = new QScrollBar(Qt::Horizontal, FBottomStrip);
    for (QScrollBar *bar : {FHorzBar, FVertBar}) {
        bar->setRange(0, kScrollRange);
        bar->setValue(kScrollRange / 2);
        bar->setPageStep(kInitialLargeChange);
        bar->setSingleStep(1);
        connect(bar, &QScrollBar::actionTriggered, this, [this, bar](int) { Scrollbars_scroll(bar); });
    }

    const auto button = [this](int glyph, const char *name) {
        auto *b = new QToolButton(FBottomStrip);
        b->setObjectName(QString::fromLatin1(name));
        b->setIcon(QIcon(ZoomGlyphPixmap(glyph, kZoomGlyphSize)));
        b->setIconSize(QSize(kZoomGlyphSize, kZoomGlyphSize));
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    FZoomOutButton = button(zgZoomOut, "zoom-out");
    FZoomOutButton->setToolTip(tr("Zoom out"));
    FZoomInButton = button(zgZoomIn, "zoom-in");
    FZoomInButton->setToolTip(tr("Zoom in"));
    FZoomPrevButton = button(zgZoomPrevious, "zoom-previous");
    FZoomPrevButton->setToolTip(tr("Previous view"));
    FZoomExtentsButton = button(zgZoomExtents, "zoom-extents");
    FZoomExtentsButton->setToolTip(tr("Zoom to extents"));
    // Zoom in and out act on press and release so that holding repeats.
    connect(FZoomOutButton, &QToolButton::pressed, this, [this] { Zoom_mousedown(false); });
    connect(FZoomInButton, &QToolButton::pressed, this, [this] { Zoom_mousedown(true); });
    connect(FZoomOutButton, &QToolButton::released, this, [this] { Zoom_mouseup(); });
    connect(FZoomInButton, &QToolButton::released, this, [this] { Zoom_mouseup(); });
    connect(FZoomPrevButton, &QToolButton::clicked, this, [this] { Zoom_last(); });
    connect(FZoomExtentsButton, &QToolButton::clicked, this,
            [this] { Zoom_in_out(TZoomButton::ZoomExtents); });

    FCoordinateLabel = new QLabel(QString::fromLatin1(kInitialCoordinateText), FBottomStrip);
    FRatioLabel = new QLabel(QStringLiteral("1 : 1"), FBottomStrip);
    for (QLabel *label : {FCoordinateLabel, FRatioLabel})
        label->setFont(LabelFont());
    QPalette navy = FCoordinateLabel->palette();
    navy.setColor(QPalette::WindowText, Navy);
    FCoordinateLabel->setPalette(navy);
    QPalette maroon = FRatioLabel->palette();
    maroon.setColor(QPalette::WindowText, Maroon);
    FRatioLabel->setPalette(maroon);

    FArea = new TZoomArea(this);
    FRepeatTimer = new QTimer(this);
    FRepeatTimer->setInterval(kFirstRepeatMs);
    connect(FRepeatTimer, &QTimer::timeout, this, [this] { Zoom_timer_event(); });
    SetSize();
}

Zoom_panel::~Zoom_panel() = default;

QWidget *Zoom_panel::DrawingArea() const {
    return FArea;
}

QSize Zoom_panel::AreaSize() const {
    return FArea->size();
}

void Zoom_panel::SetAreaSize(QSize size) {
    resize(size + (this->size() - FArea->size()));
}

QString Zoom_panel::CoordinateLabelText() const {
    return FCoordinateLabel->text();
}

QString Zoom_panel::RatioLabelText() const {
    return FRatioLabel->text();
}

QToolButton *Zoom_panel::ZoomButton(TZoomButton button) const {
    switch (button) {
    case TZoomButton::ZoomOut:
        return FZoomOutButton;
    case TZoomButton::ZoomIn:
        return FZoomInButton;
    case TZoomButton::ZoomExtents:
        return FZoomExtentsButton;
    }
    return nullptr;
}

void Zoom_panel::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    SetSize();
    if (!FInitialised)
        return;
    // Zoom extents fits the area as it is now; a view still at home follows.
    const QSize area = AreaSize();
    FHomeView = FHomeFit ? FHomeFit(area)
                         : FitView(area.width(), area.height(), FHomeBox[0], FHomeBox[1], FHomeBox[2],
                                   FHomeBox[3], FHomeBorderX, FHomeBorderY);
    if (FAtHome)
        FView = FHomeView;
    UpdateRatioLabel();
    Reset_scrollparams();
}

void Zoom_panel::SetSize() {
    const int barWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, FVertBar);
    const int barHeight = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, FHorzBar);
    // Twice a scroll bar high, and never lower than the buttons.
    const int bottomHeight = std::max(2 * barHeight, kButtonSize);
    const int w = width(), h = height();
    FBottomStrip->setGeometry(0, h - bottomHeight, w, bottomHeight);
    FRightStrip->setGeometry(w - barWidth, 0, barWidth, std::max(0, h - bottomHeight));
    FVertBar->setGeometry(0, 0, barWidth, FRightStrip->height());
    const int hBarWidth = std::max(0, w - 4 * kButtonSize);
    FHorzBar->setGeometry(0, 0, hBarWidth, barHeight);
    FZoomOutButton->setGeometry(hBarWidth, 0, kButtonSize, kButtonSize);
    FZoomInButton->setGeometry(hBarWidth + kButtonSize, 0, kButtonSize, kButtonSize);
    FZoomPrevButton->setGeometry(hBarWidth + 2 * kButtonSize, 0, kButtonSize, kButtonSize);
    FZoomExtentsButton->setGeometry(hBarWidth + 3 * kButtonSize, 0, kButtonSize, kButtonSize);
    const int labelHeight = bottomHeight - barHeight;
    FCoordinateLabel->setGeometry(8, barHeight, std::max(0, hBarWidth - 80 - 8), labelHeight);
    FRatioLabel->setGeometry(std::max(0, hBarWidth - 80), barHeight, 80, labelHeight);
    FArea->setGeometry(0, 0, std::max(0, w - barWidth), std::max(0, h - bottomHeight));
}

void Zoom_panel::Set_parameters(double xmin, double xmax, double ymin, double ymax, int borderX,
                                int borderY) {
    const QSize area = AreaSize();
    FHomeView = FitView(area.width(), area.height(), xmin, xmax, ymin, ymax, borderX, borderY);
    FHomeBox[0] = xmin, FHomeBox[1] = xmax, FHomeBox[2] = ymin, FHomeBox[3] = ymax;
    FHomeBorderX = borderX;
    FHomeBorderY = borderY;
    FHomeFit = nullptr;
    StartAtHome();
}

void Zoom_panel::Set_home(std::function<TView(QSize area)> fit) {
    FHomeFit = std::move(fit);
    FHomeView = FHomeFit(AreaSize());
    StartAtHome();
}

void Zoom_panel::StartAtHome() {
    FView = FHomeView;
    // Nothing before the first view: going back returns here.
    FPrevView = FHomeView;
    FAtHome = true;
    FInitialised = true;
    FCleared = false;
    // A window shown again starts at its home view: the read-outs of the
    // last showing's zoom would be wrong.
    FRatioLabel->setText(QString::fromStdString(RatioText(FView, FHomeView)));
    for (QScrollBar *bar : {FHorzBar, FVertBar}) {
        bar->setPageStep(kInitialLargeChange);
        bar->setValue(kScrollRange / 2);
    }
}

void Zoom_panel::Reset_parameters(double xmin, double xmax, double ymin, double ymax) {
    const QSize area = AreaSize();
    SetView(FitView(area.width(), area.height(), xmin, xmax, ymin, ymax, 0, 0));
    UpdateRatioLabel();
    Reset_scrollparams();
}

void Zoom_panel::SetView(const TView &view) {
    FPrevView = FView;
    FView = view;
    FAtHome = false;
}

void Zoom_panel::Zoom(double factor) {
    if (!FInitialised)
        return;
    SetView(ScaledView(FView, factor));
    UpdateRatioLabel();
    Reset_scrollparams();
    Invalidate();
}

void Zoom_panel::ZoomAbout(double factor, QPoint anchor) {
    if (!FInitialised)
        return;
    SetView(ScaledViewAbout(FView, factor, S(anchor)));
    UpdateRatioLabel();
    Reset_scrollparams();
    Invalidate();
}

void Zoom_panel::Zoom_prev() {
    if (!FInitialised)
        return;
    FView = FPrevView;
    FAtHome = false;
    // The previous view may have another scale than the one on the label.
    if (FInitialised)
        UpdateRatioLabel();
    Reset_scrollparams();
    Invalidate();
}

void Zoom_panel::Zoom_in_out(TZoomButton button) {
    if (!FInitialised)
        return;
    switch (button) {
    case TZoomButton::ZoomOut:
        Zoom(ZoomFactor);
        if (OnZoomout)
            OnZoomout();
        break;
    case TZoomButton::ZoomIn:
        Zoom(1.0 / ZoomFactor);
        if (OnZoomin)
            OnZoomin();
        break;
    case TZoomButton::ZoomExtents: {
        const TView kept = FView;
        FView = FHomeView;
        Zoom(1.0);
        FPrevView = kept;
        FAtHome = true;
        if (OnZoomreset)
            OnZoomreset();
        break;
    }
    }
}

void Zoom_panel::Pan(int x1, int y1, int x2, int y2) {
    if (!FInitialised)
        return;
    SetView(PannedView(FView, {x1, y1}, {x2, y2}));
    Reset_scrollparams();
    Invalidate();
}

void Zoom_panel::Recentre(int x, int y) {
    if (!FInitialised)
        return;
    SetView(RecentredView(FView, {x, y}));
    Reset_scrollparams();
    Invalidate();
}

void Zoom_panel::ClearCanvas() {
    FCleared = true;
    Invalidate();
}

ScreenPoint Zoom_panel::Real_to_screen(const Point3D &world, dxf::pMatrix transformation,
                                       double &pixelsPerUnit) {
    return ViewRealToScreen(FView, world, transformation, pixelsPerUnit, FOverflow);
}

Point2D Zoom_panel::Screen_to_real(ScreenPoint screen) const {
    return ViewScreenToReal(FView, screen);
}

dxf::Real_to_screen Zoom_panel::RealToScreenCallback() {
    return [this](const Point3D &p, dxf::pMatrix m, double &k) { return Real_to_screen(p, m, k); };
}

dxf::Screen_to_real Zoom_panel::ScreenToRealCallback() {
    return [this](ScreenPoint s) { return Screen_to_real(s); };
}

void Zoom_panel::Invalidate() {
    FArea->UpdateAll();
}

void Zoom_panel::UpdateRatioLabel() {
    FRatioLabel->setText(QString::fromStdString(RatioText(FView, FHomeView)));
}

void Zoom_panel::Reset_scrollparams() {
    if (!FInitialised)
        return;
    const TScrollFigures f = ScrollFigures(FView, FHomeView);
    FHorzBar->setPageStep(std::max(0, f.hLargeChange));
    FHorzBar->setValue(f.hPosition);
    FHorzBar->setSliderPosition(FHorzBar->value());
    FVertBar->setPageStep(std::max(0, f.vLargeChange));
    FVertBar->setValue(f.vPosition);
    FVertBar->setSliderPosition(FVertBar->value());
}

void Zoom_panel::Scrollbars_scroll(QScrollBar *bar) {
    const int newPosition = bar->sliderPosition();
    const int position = bar->value();
    if (newPosition == position || !FInitialised)
        return;
    const int delta = newPosition - position;
    if (bar == FHorzBar) {
        const double m = HorizontalScrollMove(FHomeView, delta, bar->pageStep());
        FView.xcentre += m;
        FView.xmin += m;
        FView.xmax += m;
    } else {
        const double m = VerticalScrollMove(FHomeView, delta, bar->pageStep());
        FView.ycentre += m;
        FView.ymin += m;
        FView.ymax += m;
    }
    Reset_scrollparams();
    Invalidate();
}

void Zoom_panel::Zoom_mousedown(bool zoomIn) {
    FZoomingIn = zoomIn;
    FZoomingOut = !zoomIn;
    FRepeatTimer->setInterval(kFirstRepeatMs);
    FRepeatTimer->start();
    Zoom_in_out(zoomIn ? TZoomButton::ZoomIn : TZoomButton::ZoomOut);
}

void Zoom_panel::Zoom_mouseup() {
    FZoomingIn = FZoomingOut = false;
    FRepeatTimer->stop();
}

void Zoom_panel::Zoom_timer_event() {
    FRepeatTimer->setInterval(kRepeatMs);
    if (FZoomingIn)
        Zoom_in_out(TZoomButton::ZoomIn);
    else if (FZoomingOut)
        Zoom_in_out(TZoomButton::ZoomOut);
    else
        FRepeatTimer->stop();
}

void Zoom_panel::Mouse_down(QMouseEvent *event) {
    const QPoint p = event->position().toPoint();
    FLastPress = p;
    if (event->button() == Qt::LeftButton && !FPanning) {
        FArea->setCursor(Qt::CrossCursor);
        FDragging = true;
        FStartPt = FCurPt = p;
        FArea->UpdateBand();
    } else if (event->button() == Qt::MiddleButton) {
        FDragging = FZoomingIn = FZoomingOut = false;
        FPanning = true;
        FStartPt = FCurPt = p;
        FArea->setCursor(Qt::ClosedHandCursor);
        FArea->UpdateBand();
    }
    if (OnMouseDown)
        OnMouseDown(event);
}

void Zoom_panel::Mouse_move(QMouseEvent *event) {
    if (!FInitialised)
        return;
    const QPoint p = event->position().toPoint();
    if (FDragging || FPanning) {
        FCurPt = p;
        FArea->UpdateBand();
    }
    FCoordinateLabel->setText(QString::fromStdString(CoordinateText(Screen_to_real(S(p)))));
    if (OnMouseMove)
        OnMouseMove(event);
}

void Zoom_panel::Mouse_up(QMouseEvent *event) {
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton && FDragging) {
        FDragging = false;
        FArea->UpdateBand();
        if (FInitialised && LongEnough(FStartPt, FCurPt)) {
            const Point2D upperLeft =
                Screen_to_real({std::min(FStartPt.x(), FCurPt.x()), std::min(FStartPt.y(), FCurPt.y())});
            const Point2D lowerRight =
                Screen_to_real({std::max(FStartPt.x(), FCurPt.x()), std::max(FStartPt.y(), FCurPt.y())});
            Reset_parameters(upperLeft.x, lowerRight.x, lowerRight.y, upperLeft.y);
            Invalidate();
        }
    } else if (event->button() == Qt::MiddleButton && FPanning) {
        FPanning = FDragging = FZoomingIn = FZoomingOut = false;
        FArea->setCursor(Qt::CrossCursor);
        FArea->UpdateBand();
        if (FInitialised && LongEnough(FStartPt, FCurPt))
            Pan(FStartPt.x(), FStartPt.y(), p.x(), p.y());
    }
    if (OnMouseUp)
        OnMouseUp(event);
}

void Zoom_panel::DblClick() {
    Recentre(FLastPress.x(), FLastPress.y());
    if (OnDblClick)
        OnDblClick();
}

void Zoom_panel::Wheel(int angleDelta, QPoint position) {
    if (!FInitialised)
        return;
    FWheelRemainder += angleDelta;
    const int steps = FWheelRemainder / kWheelStep;
    if (steps == 0)
        return;
    FWheelRemainder -= steps * kWheelStep;
    // Away from the user (positive) zooms in; one previous view per event.
    ZoomAbout(std::pow(ZoomFactor, -steps), position);
    if (steps > 0 && OnZoomin)
        OnZoomin();
    if (steps < 0 && OnZoomout)
        OnZoomout();
}

void Zoom_panel::MapPaint(QPainter &painter) {
    FOverflow = false;
    if (FCleared || !OnPaint)
        return;
    OnPaint(painter);
}

void Zoom_panel::AfterPaint() {
    if (!FOverflow)
        return;
    FOverflow = false;
    // A point beyond the screen's 32-bit range: go back to the view before.
    // When that view is the same, there is nothing better to go back to;
    // before the first view there is none.
    if (!FInitialised || FView == FPrevView || !(FPrevView.xscale > 0.0))
        return;
    FView = FPrevView;
    UpdateRatioLabel();
    Reset_scrollparams();
    QTimer::singleShot(0, this, [this] { Invalidate(); });
}

} // namespace tess::plot
