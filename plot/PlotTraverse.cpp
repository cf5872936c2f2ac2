#include "plot/PlotTraverse.h"

#include "dxf/PlotDrawing.h"
#include "plot/PlotIcons.h"
#include "plot/PlotPrompts.h"
#include "plot/QtDxfCanvas.h"
#include "widgets/DisplayScale.h"
#include "widgets/RememberedPlaces.h"
#include "widgets/SaveFailure.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QDir>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace tess::plot {

namespace {

constexpr const char *kFormName = "frmPlotTraverse";
constexpr const char *kSaveStatus = "Save to Autocad DXF file format.";
constexpr const char *kCopyStatus = "Copy image to clipboard.";
constexpr const char *kExitStatus = "Exit traverse plotting.";
constexpr const char *kDrawingStatus = "Left click and drag to zoom. Middle click and drag to pan map.";

std::string LocalPath(const QString &path) {
    return QFile::encodeName(path).toStdString();
}

} // namespace

TfrmPlotTraverse::TfrmPlotTraverse(QWidget *parent, TPlotPrompts *prompts)
    : QDialog(parent), FPrompts(prompts) {
    setObjectName(QString::fromLatin1(kFormName));
    setWindowTitle(tr("Traverse Plotting"));
    const double ratio = ComputeRatio();
    resize(ScalePixels(768, ratio), ScalePixels(382, ratio));

    auto *toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    const int iconSize = PlotToolbarIconSize(ratio);
    const int buttonSize = std::max(ScalePixels(44, ratio), iconSize + 8);
    toolBar->setIconSize(QSize(iconSize, iconSize));
    toolBar->setMovable(false);
    const auto button = [&](int icon, const char *name, const QString &tip) {
        auto *b = new QToolButton(toolBar);
        b->setObjectName(QString::fromLatin1(name));
        b->setIcon(QIcon(PlotToolbarPixmap(icon, iconSize)));
        b->setIconSize(QSize(iconSize, iconSize));
        b->setFixedSize(buttonSize, buttonSize);
        b->setAutoRaise(true);
        b->setToolTip(tip);
        b->setAttribute(Qt::WA_Hover);
        b->installEventFilter(this);
        toolBar->addWidget(b);
        return b;
    };
    tbtSaveDXF = button(piSaveDXF, "tbtSaveDXF", tr("Save DXF"));
    tbtCopyToClipboard = button(piCopyToClipboard, "tbtCopyToClipboard", tr("Copy to clipboard"));
    toolBar->addSeparator();
    tbtExit = button(piExit, "tbtExit", tr("Exit"));
    toolBar->addSeparator();
    connect(tbtSaveDXF, &QToolButton::clicked, this, [this] { tbtSaveDXFClick(); });
    connect(tbtCopyToClipboard, &QToolButton::clicked, this, [this] { tbtCopyToClipboardClick(); });
    connect(tbtExit, &QToolButton::clicked, this, [this] { tbtExitClick(); });

    auto *panel1 = new QFrame(this);
    panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto *panelLayout = new QVBoxLayout(panel1);
    panelLayout->setContentsMargins(1, 1, 1, 1);
    CadWin = new Zoom_panel(panel1);
    CadWin->setObjectName(QStringLiteral("CadWin"));
    CadWin->ZoomFactor = 1.25;
    panelLayout->addWidget(CadWin);
    CadWin->OnPaint = [this](QPainter &painter) { CadWinPaint(painter); };
    CadWin->OnMouseMove = [this](QMouseEvent *) { SetStatus(kDrawingStatus); };
    CadWin->OnMouseUp = [this](QMouseEvent *) { CadWin->Invalidate(); };

    auto *statusBar = new QStatusBar(this);
    statusBar->setSizeGripEnabled(false);
    statusBar->setFixedHeight(ScalePixels(30, ratio));
    StatusPanel = new QLabel(statusBar);
    StatusPanel->setMinimumWidth(ScalePixels(50, ratio));
    statusBar->addWidget(StatusPanel, 1);
    EllipseLabel = new QLabel(statusBar);
    EllipseLabel->setObjectName(QStringLiteral("EllipseLabel"));
    statusBar->addPermanentWidget(EllipseLabel);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(panel1, 1);
    layout->addWidget(statusBar);
}

TfrmPlotTraverse::~TfrmPlotTraverse() = default;

TPlotPrompts &TfrmPlotTraverse::Prompts() const {
    if (FPrompts != nullptr)
        return *FPrompts;
    if (!FOwnPrompts)
        const_cast<TfrmPlotTraverse *>(this)->FOwnPrompts = std::make_unique<TQtPlotPrompts>();
    return *FOwnPrompts;
}

void TfrmPlotTraverse::SetStatus(const char *text) {
    StatusPanel->setText(QString::fromUtf8(text));
}

void TfrmPlotTraverse::SetCalcList(TComputationSnapshot result) {
    FCalcList = std::move(result);
    FFileName = FCalcList ? QString::fromStdString(FCalcList->Settings.FileName) : QString();
}

void TfrmPlotTraverse::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    if (!FCalcList || !FCalcList->CalcList)
        return;
    setWindowTitle(tr("Traverse Plot - ") + FFileName);
    if (!InitialDXF())
        QTimer::singleShot(0, this, &QDialog::reject);
}

bool TfrmPlotTraverse::InitialDXF() {
    FOverlay.reset();
    FDXF.reset();
    const QString folder =
        FApplicationFolder.isEmpty() ? QCoreApplication::applicationDirPath() : FApplicationFolder;
    const std::string path = dxf::FindBaseDrawing(LocalPath(folder));
    if (path.empty()) {
        Prompts().ShowMessage(this, ReaderText(dxf::MissingBaseDrawingMessage(LocalPath(folder))));
        CadWin->ClearCanvas();
        return false;
    }
    if (!FCalcList || !FCalcList->CalcList)
        return false;
    TQtReaderUi ui(this, Prompts());
    std::vector<std::string> skipped;
    std::unique_ptr<dxf::DXF_Object> base = dxf::DXF_Object::create_from_file(path, &skipped, ui);
    double factor = 0.0;
    FDXF = dxf::BuildPlotDrawing(*FCalcList->CalcList, base.get(), &FCalcList->Adjustment, &factor,
                                 &FCalcList->Heights);
    FToldInsertsLeftOut = false;
    if (factor > 0.0)
        EllipseLabel->setText(QString::fromStdString(dxf::EllipseMagnificationText(factor)));
    else if (dxf::EllipsesTooSmall(*FCalcList->CalcList, FCalcList->Adjustment))
        EllipseLabel->setText(QString::fromLatin1(dxf::kEllipsesTooSmallText));
    else
        EllipseLabel->setText(QString());
    FMaxExtent = FDXF->get_max_extent();
    FMinExtent = FDXF->get_min_extent();
    FOverlay = std::make_unique<TPlotOverlay>(*FCalcList->CalcList, *FDXF, ComputeRatio());
    // Zoom extents takes the names in, at their size on this screen.
    CadWin->Set_home([this](QSize area) {
        return FDXF && FOverlay ? FitPlotView(*FOverlay, *FDXF, area) : CadWin->HomeView();
    });
    CadWin->Invalidate();
    return true;
}

void TfrmPlotTraverse::ClearCanvas() {
    FOverlay.reset();
    FDXF.reset();
    FCalcList.reset();
    CadWin->ClearCanvas();
}

void TfrmPlotTraverse::CadWinPaint(QPainter &painter) {
    if (!FDXF)
        return;
    const bool complete = PaintDrawing(painter, *FDXF, CadWin->RealToScreenCallback(), CadWin->CurrentView(),
                                       FOverlay ? &FOverlay->Replaced() : nullptr);
    if (FOverlay)
        PaintOverlay(painter, *FOverlay, CadWin->CurrentView(), CadWin->AreaSize());
    if (!complete && !FToldInsertsLeftOut) {
        // Once per drawing: every repaint would say it again.
        FToldInsertsLeftOut = true;
        SetStatus(kInsertsLeftOutText);
    }
}

QImage TfrmPlotTraverse::DrawingAreaImage() {
    QImage image(CadWin->AreaSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    CadWinPaint(painter);
    return image;
}

void TfrmPlotTraverse::tbtCopyToClipboardClick() {
    if (!FDXF)
        return;
    QApplication::clipboard()->setImage(DrawingAreaImage());
}

void TfrmPlotTraverse::tbtSaveDXFClick() {
    if (!FDXF)
        return;
    const QString name = Prompts().SaveDxfFileName(this, FileDialogStartFolder(FFileName));
    if (name.isEmpty())
        return;
    // Every entity is written where it lies in the drawing, whatever the view.
    TFileError error;
    if (!FDXF->save_to_file(LocalPath(name), error)) {
        // No confirmation of an earlier save left beside the failure.
        StatusPanel->clear();
        Prompts().ErrorBox(this, tr("Save DXF"), SaveFailedMessage(TSavedFile::PlotDxf, error));
        return;
    }
    // As the other saves confirm, without a box to close.
    StatusPanel->setText(tr("File %1 has been saved completely.").arg(QDir::toNativeSeparators(name)));
}

bool TfrmPlotTraverse::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::Enter || event->type() == QEvent::HoverMove ||
        event->type() == QEvent::MouseMove) {
        if (watched == tbtSaveDXF)
            SetStatus(kSaveStatus);
        else if (watched == tbtCopyToClipboard)
            SetStatus(kCopyStatus);
        else if (watched == tbtExit)
            SetStatus(kExitStatus);
    }
    return QDialog::eventFilter(watched, event);
}

void ShowTraversePlot(QWidget *parent, const TComputationSnapshot &result) {
    if (!result || !result->CalcList)
        return;
    auto *form = parent != nullptr ? parent->findChild<TfrmPlotTraverse *>(QString::fromLatin1(kFormName),
                                                                           Qt::FindDirectChildrenOnly)
                                   : nullptr;
    if (form == nullptr)
        form = new TfrmPlotTraverse(parent);
    form->SetCalcList(result);
    RestoreWindowPlacement(*form, QStringLiteral("Plot"));
    form->exec();
    SaveWindowPlacement(*form, QStringLiteral("Plot"));
    if (parent == nullptr)
        delete form;
}

void ClearTraversePlot(QWidget *parent) {
    if (parent == nullptr)
        return;
    if (auto *form =
            parent->findChild<TfrmPlotTraverse *>(QString::fromLatin1(kFormName), Qt::FindDirectChildrenOnly))
        form->ClearCanvas();
}

} // namespace tess::plot
