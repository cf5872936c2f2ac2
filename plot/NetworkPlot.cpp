#include "plot/NetworkPlot.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace tess {

namespace {

constexpr int kMarginPx = 40;

// A round factor (1, 2 or 5 times a power of ten) at most wanted.
double RoundFactor(double wanted) {
    if (!(wanted > 1.0))
        return 1.0;
    const double power = std::pow(10.0, std::floor(std::log10(wanted)));
    for (const double step : {5.0, 2.0, 1.0})
        if (step * power <= wanted)
            return step * power;
    return power;
}

} // namespace

TNetworkCanvas::TNetworkCanvas(QWidget *parent) : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setMinimumSize(320, 240);
    setFocusPolicy(Qt::StrongFocus);
}

void TNetworkCanvas::SetNetwork(std::shared_ptr<const network::TNetwork> net,
                                std::shared_ptr<const network::TNetworkResult> result) {
    FNet = std::move(net);
    FResult = std::move(result);
    FMinE = FMinN = 1e300;
    FMaxE = FMaxN = -1e300;
    for (const network::TAdjustedPoint &p : FResult->Points) {
        FMinE = std::min(FMinE, p.Easting);
        FMaxE = std::max(FMaxE, p.Easting);
        FMinN = std::min(FMinN, p.Northing);
        FMaxN = std::max(FMaxN, p.Northing);
    }
    if (FResult->Points.empty())
        FMinE = FMinN = 0.0, FMaxE = FMaxN = 1.0;
    ZoomAll();
}

void TNetworkCanvas::SetConfidenceEllipses(bool confidence) {
    FConfidence = confidence;
    update();
}

void TNetworkCanvas::SetRelativeEllipses(bool shown) {
    FRelative = shown;
    update();
}

void TNetworkCanvas::ZoomAll() {
    FZoom = 1.0;
    FPan = {};
    update();
}

double TNetworkCanvas::EllipseFactor() const {
    if (!FResult)
        return 1.0;
    double largest = 0.0;
    for (const network::TAdjustedPoint &p : FResult->Points)
        largest = std::max(largest, FConfidence ? p.ConfidenceMajorM : p.EllipseMajorM);
    if (!(largest > 0.0))
        return 1.0;
    const double extent = std::max({FMaxE - FMinE, FMaxN - FMinN, 1.0});
    return RoundFactor(extent / 20.0 / largest);
}

QPointF TNetworkCanvas::ToScreen(double northing, double easting) const {
    const double w = std::max(1, width() - 2 * kMarginPx), h = std::max(1, height() - 2 * kMarginPx);
    const double extent = std::max({FMaxE - FMinE, FMaxN - FMinN, 1e-6});
    const double scale = std::min(w, h) / extent * FZoom;
    const double cx = (FMinE + FMaxE) / 2.0, cy = (FMinN + FMaxN) / 2.0;
    return {width() / 2.0 + (easting - cx) * scale + FPan.x(), height() / 2.0 - (northing - cy) * scale + FPan.y()};
}

void TNetworkCanvas::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!FNet || !FResult)
        return;
    const auto &points = FResult->Points;
    // Every observed line, once per pair.
    painter.setPen(QPen(QColor(0, 90, 200), 1.2));
    for (const network::TNetworkObservation &o : FNet->Observations) {
        const int to = o.To, at = o.At;
        if (at < 0 || to < 0 || at >= static_cast<int>(points.size()) || to >= static_cast<int>(points.size()))
            continue;
        painter.drawLine(ToScreen(points[at].Northing, points[at].Easting),
                         ToScreen(points[to].Northing, points[to].Easting));
    }
    const double factor = EllipseFactor();
    const QPointF origin = ToScreen(0.0, 0.0), oneMetre = ToScreen(0.0, 1.0);
    const double pixelsPerMetre = oneMetre.x() - origin.x();
    auto ellipse = [&](QPointF centre, double major, double minor, double azimuthDeg) {
        painter.save();
        painter.translate(centre);
        // The azimuth runs clockwise from north, the screen's y downwards.
        painter.rotate(azimuthDeg);
        painter.drawEllipse(QPointF(0, 0), minor * factor * pixelsPerMetre, major * factor * pixelsPerMetre);
        painter.restore();
    };
    painter.setPen(QPen(QColor(200, 0, 0), 1.0));
    painter.setBrush(Qt::NoBrush);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const network::TAdjustedPoint &p = points[i];
        if (p.EllipseMajorM > 0.0)
            ellipse(ToScreen(p.Northing, p.Easting), FConfidence ? p.ConfidenceMajorM : p.EllipseMajorM,
                    FConfidence ? p.ConfidenceMinorM : p.EllipseMinorM, p.EllipseAzimuthDeg);
    }
    if (FRelative) {
        painter.setPen(QPen(QColor(0, 140, 0), 1.0, Qt::DashLine));
        for (const network::TRelativeEllipse &e : FResult->RelativeEllipses) {
            const auto &a = points[e.From], &b = points[e.To];
            ellipse(ToScreen((a.Northing + b.Northing) / 2.0, (a.Easting + b.Easting) / 2.0), e.MajorM, e.MinorM,
                    e.AzimuthDeg);
        }
    }
    // BM: a filled triangle for a fixed point; TBM: a circle with a cross.
    QFont font = painter.font();
    font.setPointSizeF(9.0);
    painter.setFont(font);
    for (std::size_t i = 0; i < points.size() && i < FNet->Points.size(); ++i) {
        const QPointF c = ToScreen(points[i].Northing, points[i].Easting);
        const bool fixed = !FResult->FreeDatum && FNet->Points[i].Kind == network::TPointKind::Fixed;
        painter.setPen(QPen(Qt::black, 1.2));
        if (fixed) {
            QPainterPath triangle;
            triangle.moveTo(c + QPointF(0, -7));
            triangle.lineTo(c + QPointF(6, 4));
            triangle.lineTo(c + QPointF(-6, 4));
            triangle.closeSubpath();
            painter.fillPath(triangle, Qt::black);
        } else {
            painter.setBrush(Qt::white);
            painter.drawEllipse(c, 4.5, 4.5);
            painter.drawLine(c + QPointF(-4.5, 0), c + QPointF(4.5, 0));
            painter.drawLine(c + QPointF(0, -4.5), c + QPointF(0, 4.5));
            painter.setBrush(Qt::NoBrush);
        }
        painter.drawText(c + QPointF(8, -6), QString::fromStdString(FNet->Points[i].Name));
    }
    painter.setPen(Qt::black);
    const QString legend = tr("%1 ellipses × %2    ▲ BM fixed   ⊕ TBM free")
                               .arg(FConfidence ? tr("Confidence") : tr("Standard"))
                               .arg(factor, 0, 'g', 6);
    painter.drawText(QRectF(8, height() - 24, width() - 16, 20), Qt::AlignLeft | Qt::AlignVCenter, legend);
}

void TNetworkCanvas::wheelEvent(QWheelEvent *event) {
    const double step = event->angleDelta().y() > 0 ? 1.25 : 0.8;
    const QPointF centre(width() / 2.0, height() / 2.0);
    // Zoom about the cursor: the point under it stays there.
    const QPointF mouse = event->position();
    FPan = (FPan + centre - mouse) * step + mouse - centre;
    FZoom *= step;
    update();
}

void TNetworkCanvas::mousePressEvent(QMouseEvent *event) {
    FLastMouse = event->pos();
    if (event->button() == Qt::MiddleButton || event->type() == QEvent::MouseButtonDblClick)
        ZoomAll();
}

void TNetworkCanvas::mouseMoveEvent(QMouseEvent *event) {
    if (event->buttons() & Qt::LeftButton) {
        FPan += event->pos() - FLastMouse;
        FLastMouse = event->pos();
        update();
    }
}

void TNetworkCanvas::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    update();
}

TNetworkPlotWindow::TNetworkPlotWindow(QWidget *parent) : QWidget(parent, Qt::Window) {
    FCanvas = new TNetworkCanvas(this);
    FConfidence = new QCheckBox(this);
    FRelative = new QCheckBox(this);
    auto *all = FZoomAllButton = new QPushButton(this);
    auto *copy = FCopyButton = new QPushButton(this);
    auto *bar = new QHBoxLayout;
    bar->addWidget(FConfidence);
    bar->addWidget(FRelative);
    bar->addStretch();
    bar->addWidget(all);
    bar->addWidget(copy);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(FCanvas, 1);
    connect(FConfidence, &QCheckBox::toggled, FCanvas, &TNetworkCanvas::SetConfidenceEllipses);
    connect(FRelative, &QCheckBox::toggled, FCanvas, &TNetworkCanvas::SetRelativeEllipses);
    connect(all, &QPushButton::clicked, FCanvas, &TNetworkCanvas::ZoomAll);
    connect(copy, &QPushButton::clicked, this, &TNetworkPlotWindow::Copy);
    auto *copyAction = new QAction(this);
    copyAction->setShortcut(QKeySequence::Copy);
    connect(copyAction, &QAction::triggered, this, &TNetworkPlotWindow::Copy);
    addAction(copyAction);
    RetranslateUi();
    resize(900, 700);
}

void TNetworkPlotWindow::RetranslateUi() {
    setWindowTitle(tr("Network plot"));
    FConfidence->setText(tr("Confidence ellipses"));
    FRelative->setText(tr("Relative ellipses"));
    FZoomAllButton->setText(tr("Zoom all"));
    FCopyButton->setText(tr("Copy"));
    // The legend is painted in the language in force.
    FCanvas->update();
}

void TNetworkPlotWindow::changeEvent(QEvent *event) {
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QWidget::changeEvent(event);
}

void TNetworkPlotWindow::SetNetwork(std::shared_ptr<const network::TNetwork> net,
                                    std::shared_ptr<const network::TNetworkResult> result) {
    FCanvas->SetNetwork(std::move(net), std::move(result));
}

void TNetworkPlotWindow::Copy() { QApplication::clipboard()->setImage(FCanvas->grab().toImage()); }

} // namespace tess
