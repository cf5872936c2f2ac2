/*
 * Draws a surveyed network with its error ellipses in a window, into an image, or out to a DXF
 * file. TNetworkScene holds the data, the zoom and pan and the two ellipse switches, and does the
 * painting without needing a widget. TNetworkCanvas wraps a scene, turns mouse input into zoom and
 * pan, and repaints; NetworkPicture() paints a scene of its own straight into a QImage. FSize must
 * be set before Paint(), since the mapping to pixels depends on it. TNetworkPlotWindow adds the
 * controls and keeps the network and result as well, because SaveDxf() builds its drawing from
 * them and not from the canvas.
 */
#include "plot/NetworkPlot.h"

#include "dxf/NetworkDrawing.h"
#include "dxf/PlotDrawing.h"
#include "plot/PlotPrompts.h"
#include "widgets/RememberedPlaces.h"
#include "widgets/SaveFailure.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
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
    // Written as a negation so that NaN also ends here, before the logarithm.
    if (!(wanted > 1.0))
        return 1.0;
    // The largest power of ten not above wanted. For 37 it is 10, and of 50, 20 and 10 the first
    // that fits is 20.
    const double power = std::pow(10.0, std::floor(std::log10(wanted)));
    for (const double step : {5.0, 2.0, 1.0})
        if (step * power <= wanted)
            return step * power;
    // Reached when rounding in the logarithm leaves power slightly above wanted, so that not even
    // step 1 fits.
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

// Takes over the data, measures the bounds of the adjusted points and returns to the full view.
// The result must not be null, as its points are read at once; the bounds are kept, so ToScreen()
// need not search the points for each position.
void TNetworkScene::SetNetwork(std::shared_ptr<const network::TNetwork> net,
                               std::shared_ptr<const network::TNetworkResult> result) {
    FNet = std::move(net);
    FResult = std::move(result);
    // Start values beyond any real coordinate, so the first point replaces all four.
    FMinE = FMinN = 1e300;
    FMaxE = FMaxN = -1e300;
    for (const network::TAdjustedPoint &p : FResult->Points) {
        FMinE = std::min(FMinE, p.Easting);
        FMaxE = std::max(FMaxE, p.Easting);
        FMinN = std::min(FMinN, p.Northing);
        FMaxN = std::max(FMaxN, p.Northing);
    }
    // Without points the inverted start values would remain; a unit square gives ToScreen() a
    // usable centre and extent.
    if (FResult->Points.empty())
        FMinE = FMinN = 0.0, FMaxE = FMaxN = 1.0;
    FZoom = 1.0;
    FPan = {};
}

void TNetworkCanvas::SetNetwork(std::shared_ptr<const network::TNetwork> net,
                                std::shared_ptr<const network::TNetworkResult> result) {
    FScene.SetNetwork(std::move(net), std::move(result));
    ZoomAll();
}

// The switch changes the scale as well as the axes: EllipseFactor() runs again at each paint and
// looks for the largest ellipse of the kind now shown.
void TNetworkCanvas::SetConfidenceEllipses(bool confidence) {
    FScene.FConfidence = confidence;
    update();
}

void TNetworkCanvas::SetRelativeEllipses(bool shown) {
    FScene.FRelative = shown;
    update();
}

void TNetworkCanvas::ZoomAll() {
    FScene.FZoom = 1.0;
    FScene.FPan = {};
    update();
}

// Gives one exaggeration factor for all ellipses, so their sizes can be compared with each other.
// It aims at a largest point ellipse with a semi-axis of no more than a twentieth of the network's
// extent. With an extent of 1000 m and a largest axis of 0.004 m, 1000 / 20 / 0.004 = 12500 is
// rounded down to 10000, and the axis is drawn as 40 m.
double TNetworkScene::EllipseFactor() const {
    if (!FResult)
        return 1.0;
    double largest = 0.0;
    for (const network::TAdjustedPoint &p : FResult->Points)
        largest = std::max(largest, FConfidence ? p.ConfidenceMajorM : p.EllipseMajorM);
    // With no ellipse of any size there is nothing to enlarge, and the division below would be by
    // zero.
    if (!(largest > 0.0))
        return 1.0;
    // The extent counts as at least 1 m, so a single point still gets a usable factor.
    const double extent = std::max({FMaxE - FMinE, FMaxN - FMinN, 1.0});
    return RoundFactor(extent / 20.0 / largest);
}

// Maps ground metres to pixels, with the middle of the bounds at the middle of the area plus the
// pan. Note the order: northing is the first argument, but easting gives x.
QPointF TNetworkScene::ToScreen(double northing, double easting) const {
    // At least one pixel remains when the area is smaller than its margins, which keeps the scale
    // positive.
    const double w = std::max(1, FSize.width() - 2 * kMarginPx), h = std::max(1, FSize.height() - 2 * kMarginPx);
    // The small lower bound prevents a division by zero when all points coincide.
    const double extent = std::max({FMaxE - FMinE, FMaxN - FMinN, 1e-6});
    // The larger ground extent is fitted to the smaller side, so both axes share one scale and
    // angles stay true. An area of 880 by 680 leaves 800 by 600; an extent of 1200 m then gives
    // 0.5 pixels per metre at zoom 1.
    const double scale = std::min(w, h) / extent * FZoom;
    const double cx = (FMinE + FMaxE) / 2.0, cy = (FMinN + FMaxN) / 2.0;
    // Northing is subtracted because it grows upwards while the screen's y grows downwards.
    return {FSize.width() / 2.0 + (easting - cx) * scale + FPan.x(), FSize.height() / 2.0 - (northing - cy) * scale + FPan.y()};
}

// Paints in layers: lines, point ellipses, relative ellipses, then symbols with names, and the
// legend on top. The order matters, as the white circles of free points cover the line ends
// beneath them.
void TNetworkScene::Paint(QPainter &painter) const {
    painter.setRenderHint(QPainter::Antialiasing);
    if (!FNet || !FResult)
        return;
    const auto &points = FResult->Points;
    // Every observed line, once per pair.
    painter.setPen(QPen(QColor(0, 90, 200), 1.2));
    auto line = [&](int at, int to) {
        // Observations refer to points by index; one with an index outside the list is left out.
        if (at < 0 || to < 0 || at >= static_cast<int>(points.size()) || to >= static_cast<int>(points.size()))
            return;
        painter.drawLine(ToScreen(points[at].Northing, points[at].Easting),
                         ToScreen(points[to].Northing, points[to].Easting));
    };
    for (const network::TNetworkObservation &o : FNet->Observations) {
        line(o.At, o.To);
        // An angle observes both of its sides.
        if (o.Kind == network::TObservationKind::Angle)
            line(o.At, o.From);
    }
    const double factor = EllipseFactor();
    const QPointF origin = ToScreen(0.0, 0.0), oneMetre = ToScreen(0.0, 1.0);
    // Taken from two mapped positions one metre apart in easting, so the zoom is included and the
    // pan cancels out.
    const double pixelsPerMetre = oneMetre.x() - origin.x();
    auto ellipse = [&](QPointF centre, double major, double minor, double azimuthDeg) {
        // Saving and restoring keeps the shift and rotation of one ellipse from adding to the
        // next.
        painter.save();
        painter.translate(centre);
        // The azimuth runs clockwise from north, the screen's y downwards.
        painter.rotate(azimuthDeg);
        // The major axis is given as the vertical radius, so it points north before the rotation;
        // an azimuth of 90 turns it to the east.
        painter.drawEllipse(QPointF(0, 0), minor * factor * pixelsPerMetre, major * factor * pixelsPerMetre);
        painter.restore();
    };
    painter.setPen(QPen(QColor(200, 0, 0), 1.0));
    painter.setBrush(Qt::NoBrush);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const network::TAdjustedPoint &p = points[i];
        // The standard axis decides whether an ellipse is drawn, even when the confidence axes are
        // shown. Both kinds share one azimuth.
        if (p.EllipseMajorM > 0.0)
            ellipse(ToScreen(p.Northing, p.Easting), FConfidence ? p.ConfidenceMajorM : p.EllipseMajorM,
                    FConfidence ? p.ConfidenceMinorM : p.EllipseMinorM, p.EllipseAzimuthDeg);
    }
    if (FRelative) {
        painter.setPen(QPen(QColor(0, 140, 0), 1.0, Qt::DashLine));
        for (const network::TRelativeEllipse &e : FResult->RelativeEllipses) {
            const auto &a = points[e.From], &b = points[e.To];
            // Centred halfway between its two points and enlarged by the same factor as the point
            // ellipses. The confidence switch does not affect these axes.
            ellipse(ToScreen((a.Northing + b.Northing) / 2.0, (a.Easting + b.Easting) / 2.0), e.MajorM, e.MinorM,
                    e.AzimuthDeg);
        }
    }
    // BM: a filled triangle for a fixed point; TBM: a circle with a cross.
    QFont font = painter.font();
    font.setPointSizeF(9.0);
    painter.setFont(font);
    // Coordinates come from the result and names and kinds from the network, matched by index, so
    // the loop stops at the shorter list.
    for (std::size_t i = 0; i < points.size() && i < FNet->Points.size(); ++i) {
        const QPointF c = ToScreen(points[i].Northing, points[i].Easting);
        // With a free datum no point is held, so even points marked as fixed get the circle.
        const bool fixed = !FResult->FreeDatum && FNet->Points[i].Kind == network::TPointKind::Fixed;
        painter.setPen(QPen(Qt::black, 1.2));
        if (fixed) {
            QPainterPath triangle;
            // The symbol offsets are in pixels, so the symbols keep their size at any zoom.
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
    // The scene is no QObject: its words in the canvas's context.
    const QString legend =
        QCoreApplication::translate("tess::TNetworkCanvas", "%1 ellipses × %2    ▲ BM fixed   ⊕ TBM free")
            .arg(FConfidence ? QCoreApplication::translate("tess::TNetworkCanvas", "Confidence")
                             : QCoreApplication::translate("tess::TNetworkCanvas", "Standard"))
            .arg(factor, 0, 'g', 6);
    painter.drawText(QRectF(8, FSize.height() - 24, FSize.width() - 16, 20), Qt::AlignLeft | Qt::AlignVCenter, legend);
}

void TNetworkCanvas::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    // Set at each paint, so the mapping follows the widget's present size without any work in
    // resizeEvent().
    FScene.FSize = size();
    FScene.Paint(painter);
}

QImage NetworkPicture(std::shared_ptr<const network::TNetwork> net,
                      std::shared_ptr<const network::TNetworkResult> result, int width, int height, bool confidence,
                      bool relative) {
    TNetworkScene scene;
    scene.SetNetwork(std::move(net), std::move(result));
    scene.FConfidence = confidence;
    scene.FRelative = relative;
    scene.FSize = QSize(width, height);
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage has undefined pixels, and Paint() draws no background of its own.
    image.fill(Qt::white);
    QPainter painter(&image);
    scene.Paint(painter);
    return image;
}

void TNetworkCanvas::wheelEvent(QWheelEvent *event) {
    // The two steps are inverses, 1.25 × 0.8 = 1, so a notch in and a notch out return to the same
    // view.
    const double step = event->angleDelta().y() > 0 ? 1.25 : 0.8;
    const QPointF centre(width() / 2.0, height() / 2.0);
    // Zoom about the cursor: the point under it stays there.
    const QPointF mouse = event->position();
    // A point's offset from the centre, less the pan, grows by step, and the new pan makes up the
    // difference. With the centre at 400, the mouse at 500 and no pan, a step of 1.25 gives -100 ×
    // 1.25 + 100 = -25; the offset of 100 becomes 125 - 25 = 100 again. The centre must be the one
    // ToScreen() uses.
    FScene.FPan = (FScene.FPan + centre - mouse) * step + mouse - centre;
    FScene.FZoom *= step;
    update();
}

void TNetworkCanvas::mousePressEvent(QMouseEvent *event) {
    // Start of a possible drag; mouseMoveEvent() measures its first movement from here.
    FLastMouse = event->pos();
    // QWidget passes a double click on to mousePressEvent() by default, which is why its type is
    // tested here.
    if (event->button() == Qt::MiddleButton || event->type() == QEvent::MouseButtonDblClick)
        ZoomAll();
}

void TNetworkCanvas::mouseMoveEvent(QMouseEvent *event) {
    if (event->buttons() & Qt::LeftButton) {
        FScene.FPan += event->pos() - FLastMouse;
        // Moved along with each event, so each movement is added to the pan once.
        FLastMouse = event->pos();
        update();
    }
}

void TNetworkCanvas::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    update();
}

// Builds the window and its connections. A given prompts object stays the caller's and must
// outlive its use here; with null, Prompts() makes one when first needed. The widgets belong to
// the window through Qt's parent links.
TNetworkPlotWindow::TNetworkPlotWindow(QWidget *parent, plot::TPlotPrompts *prompts)
    : QWidget(parent, Qt::Window), FPrompts(prompts) {
    FCanvas = new TNetworkCanvas(this);
    FConfidence = new QCheckBox(this);
    FRelative = new QCheckBox(this);
    auto *all = FZoomAllButton = new QPushButton(this);
    auto *copy = FCopyButton = new QPushButton(this);
    auto *save = FSaveButton = new QPushButton(this);
    save->setObjectName(QStringLiteral("SaveDxfButton"));
    FStatus = new QLabel(this);
    FStatus->setObjectName(QStringLiteral("StatusPanel"));
    auto *bar = new QHBoxLayout;
    bar->addWidget(FConfidence);
    bar->addWidget(FRelative);
    bar->addStretch();
    bar->addWidget(all);
    bar->addWidget(copy);
    bar->addWidget(save);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(FCanvas, 1);
    layout->addWidget(FStatus);
    connect(FConfidence, &QCheckBox::toggled, FCanvas, &TNetworkCanvas::SetConfidenceEllipses);
    connect(FRelative, &QCheckBox::toggled, FCanvas, &TNetworkCanvas::SetRelativeEllipses);
    connect(all, &QPushButton::clicked, FCanvas, &TNetworkCanvas::ZoomAll);
    connect(copy, &QPushButton::clicked, this, &TNetworkPlotWindow::Copy);
    connect(save, &QPushButton::clicked, this, &TNetworkPlotWindow::SaveDxf);
    auto *copyAction = new QAction(this);
    copyAction->setShortcut(QKeySequence::Copy);
    connect(copyAction, &QAction::triggered, this, &TNetworkPlotWindow::Copy);
    // A shortcut works only for an action that belongs to a widget, so the action is added to the
    // window although no menu shows it.
    addAction(copyAction);
    // The buttons and check boxes have no text until this call, which needs all of them and the
    // canvas to exist.
    RetranslateUi();
    resize(900, 700);
}

TNetworkPlotWindow::~TNetworkPlotWindow() = default;

void TNetworkPlotWindow::RetranslateUi() {
    setWindowTitle(tr("Network plot"));
    FConfidence->setText(tr("Confidence ellipses"));
    FRelative->setText(tr("Relative ellipses"));
    FZoomAllButton->setText(tr("Zoom all"));
    FCopyButton->setText(tr("Copy"));
    FSaveButton->setText(tr("Save as DXF..."));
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
    // The window's own shares are copied first, because the last line moves the arguments away.
    FNet = net;
    FResult = result;
    FCanvas->SetNetwork(std::move(net), std::move(result));
}

plot::TPlotPrompts &TNetworkPlotWindow::Prompts() {
    if (FPrompts != nullptr)
        return *FPrompts;
    if (!FOwnPrompts)
        FOwnPrompts = std::make_unique<plot::TQtPlotPrompts>();
    return *FOwnPrompts;
}

// Writes the network to a DXF file built on a base drawing. The base is looked for before a name
// is asked for, so the user does not choose a file that cannot be made. An empty name ends the
// save with nothing written.
void TNetworkPlotWindow::SaveDxf() {
    if (!FNet || !FResult)
        return;
    const QString folder =
        FApplicationFolder.isEmpty() ? QCoreApplication::applicationDirPath() : FApplicationFolder;
    const std::string exeDir = QFile::encodeName(folder).toStdString();
    const std::string basePath = dxf::FindBaseDrawing(exeDir);
    if (basePath.empty()) {
        QString message = QString::fromStdString(dxf::MissingBaseDrawingMessage(exeDir));
        // Carriage returns become line feeds, which Qt shows as line breaks.
        Prompts().ShowMessage(this, message.replace(QLatin1Char('\r'), QLatin1Char('\n')));
        return;
    }
    const QString name = Prompts().SaveDxfFileName(this, FileDialogStartFolder(QString()));
    if (name.isEmpty())
        return;
    plot::TQtReaderUi ui(this, Prompts());
    std::vector<std::string> skipped;
    bool readError = false;
    std::unique_ptr<dxf::DXF_Object> base = dxf::DXF_Object::create_from_file(basePath, &skipped, ui, &readError);
    // After a read error the builder gets null in place of the base, so a partly read drawing is
    // not used. The ellipse switches come from the canvas, so the file follows what is shown on
    // screen.
    const std::unique_ptr<dxf::DXF_Object> drawing = dxf::BuildNetworkDrawing(
        *FNet, *FResult, readError ? nullptr : base.get(),
        {FCanvas->ConfidenceEllipses(), FCanvas->RelativeEllipses()});
    TFileError error;
    if (!drawing->save_to_file(QFile::encodeName(name).toStdString(), error)) {
        // No confirmation of an earlier save left beside the failure.
        FStatus->clear();
        Prompts().ErrorBox(this, QStringLiteral("Save DXF"), SaveFailedMessage(TSavedFile::PlotDxf, error));
        return;
    }
    FStatus->setText(QStringLiteral("File %1 has been saved completely.").arg(QDir::toNativeSeparators(name)));
}

// Copies the canvas as it stands, with its present size, zoom and pan, and without the buttons or
// the status line.
void TNetworkPlotWindow::Copy() { QApplication::clipboard()->setImage(FCanvas->grab().toImage()); }

} // namespace tess
