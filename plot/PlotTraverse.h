// The plot window: the computed traverse drawn over the base drawing in a
// zoom panel, copied to the clipboard as a picture or saved as DXF.
#pragma once

#include "core/ComputationResult.h"
#include "dxf/DxfDrawing.h"
#include "plot/PlotOverlay.h"
#include "plot/ZoomPanel.h"

#include <QDialog>

#include <memory>

class QLabel;
class QToolButton;

namespace tess::plot {

class TPlotPrompts;

class TfrmPlotTraverse : public QDialog {
    Q_OBJECT

public:
    // prompts answers the window's dialogs; the real Qt dialogs when null.
    explicit TfrmPlotTraverse(QWidget *parent = nullptr, TPlotPrompts *prompts = nullptr);
    ~TfrmPlotTraverse() override;

    // Keeps the computation whose traverse the next showing plots; its file
    // name goes into the caption.
    void SetCalcList(TComputationSnapshot result);
    // Where the base drawing is looked for (see FindBaseDrawing); the
    // executable's folder unless set.
    void SetApplicationFolder(const QString &folder) { FApplicationFolder = folder; }

    // Rebuilds the drawing from the computation and the base drawing and
    // shows its initial view. False, after the missing-base-file message,
    // when the base drawing is not found; the window then closes.
    bool InitialDXF();
    // Drops the drawing and the computation and blanks the drawing area
    // (another traverse was opened).
    void ClearCanvas();

    // Paints the drawing at the panel's view; nothing before InitialDXF.
    void CadWinPaint(QPainter &painter);
    // The picture of the drawing area on white, as the copy button copies it.
    QImage DrawingAreaImage();

    void tbtSaveDXFClick();
    void tbtCopyToClipboardClick();
    void tbtExitClick() { close(); }

    Zoom_panel *CadWin = nullptr;
    QToolButton *tbtSaveDXF = nullptr;
    QToolButton *tbtCopyToClipboard = nullptr;
    QToolButton *tbtExit = nullptr;
    QLabel *StatusPanel = nullptr;
    // States the magnification of the error ellipses; empty without them.
    QLabel *EllipseLabel = nullptr;

    dxf::DXF_Object *Drawing() const { return FDXF.get(); }
    // The names and furniture drawn over the drawing; null without one.
    const TPlotOverlay *Overlay() const { return FOverlay.get(); }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TPlotPrompts &Prompts() const;
    void SetStatus(const char *text);

    TPlotPrompts *FPrompts;
    std::unique_ptr<TPlotPrompts> FOwnPrompts;
    std::unique_ptr<dxf::DXF_Object> FDXF;
    std::unique_ptr<TPlotOverlay> FOverlay;
    TComputationSnapshot FCalcList;
    QString FFileName;
    QString FApplicationFolder;
    dxf::Point3D FMaxExtent{-1e10, -1e10, -1e10};
    dxf::Point3D FMinExtent{1e10, 1e10, 1e10};
    bool FToldInsertsLeftOut = false;
};

// The main window's plot command: plots result's traverse in the window that
// belongs to parent (made on first use) and shows it modally. Does nothing
// when result holds no computed traverse.
void ShowTraversePlot(QWidget *parent, const TComputationSnapshot &result);

// When another traverse is opened: the plot window of parent lets go of the
// previous drawing and computation.
void ClearTraversePlot(QWidget *parent);

} // namespace tess::plot
