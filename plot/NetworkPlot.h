// The plot of an adjusted network: every observed line, fixed points as BM
// triangles and free points as TBM circles with their names, the error
// ellipses (standard or confidence) magnified by a factor shown in the
// corner, and optionally the relative ellipses at the middle of their
// lines. The wheel zooms about the cursor, dragging pans, Copy puts the
// picture on the clipboard, "Save as DXF..." writes the network's drawing.
#pragma once

#include "core/network/NetworkAdjustment.h"

#include <memory>

#include <QImage>
#include <QPointF>
#include <QSize>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPainter;
class QPushButton;

namespace tess {

namespace plot {
class TPlotPrompts;
}

// What the canvas paints and how it is seen: the network, the ellipses
// shown, the zoom and pan, on a surface of FSize pixels.
struct TNetworkScene {
    void SetNetwork(std::shared_ptr<const network::TNetwork> net, std::shared_ptr<const network::TNetworkResult> result);
    // See TNetworkCanvas::EllipseFactor.
    double EllipseFactor() const;
    QPointF ToScreen(double northing, double easting) const;
    // The lines, ellipses, symbols, names and the legend (no background).
    void Paint(QPainter &painter) const;

    std::shared_ptr<const network::TNetwork> FNet;
    std::shared_ptr<const network::TNetworkResult> FResult;
    bool FConfidence = false;
    bool FRelative = false;
    double FMinE = 0, FMaxE = 1, FMinN = 0, FMaxN = 1;
    double FZoom = 1.0;
    QPointF FPan;
    QSize FSize{1, 1};
};

// The whole network as the plot window first shows it, on a white picture
// of width x height pixels; needs a GUI application, not a display.
QImage NetworkPicture(std::shared_ptr<const network::TNetwork> net,
                      std::shared_ptr<const network::TNetworkResult> result, int width, int height,
                      bool confidence = false, bool relative = false);

// The drawing itself, in widget pixels.
class TNetworkCanvas : public QWidget {
    Q_OBJECT
public:
    explicit TNetworkCanvas(QWidget *parent = nullptr);
    // The network and its adjustment (both shared with the other views).
    void SetNetwork(std::shared_ptr<const network::TNetwork> net, std::shared_ptr<const network::TNetworkResult> result);
    void SetConfidenceEllipses(bool confidence);
    void SetRelativeEllipses(bool shown);
    // The ellipses' magnification: a round number that makes the largest
    // semi-major axis about a twentieth of the network's extent; 1 when
    // there are no ellipses.
    double EllipseFactor() const { return FScene.EllipseFactor(); }
    // Back to the whole network.
    void ZoomAll();
    double Zoom() const { return FScene.FZoom; }
    bool ConfidenceEllipses() const { return FScene.FConfidence; }
    bool RelativeEllipses() const { return FScene.FRelative; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    TNetworkScene FScene;
    QPoint FLastMouse;
};

class TNetworkPlotWindow : public QWidget {
    Q_OBJECT
public:
    // prompts: the dialogs (the real ones when null), for tests.
    explicit TNetworkPlotWindow(QWidget *parent = nullptr, plot::TPlotPrompts *prompts = nullptr);
    ~TNetworkPlotWindow() override;
    void SetNetwork(std::shared_ptr<const network::TNetwork> net, std::shared_ptr<const network::TNetworkResult> result);
    TNetworkCanvas *Canvas() const { return FCanvas; }
    // The picture as the window shows it, put on the clipboard.
    void Copy();
    // Asks for a name and writes the network's drawing (the ellipses as the
    // window shows them) over the base drawing, confirming in the status
    // line; a failure is shown and the status line cleared.
    void SaveDxf();
    // Where the base drawing is looked for (the program's folder unless told).
    void SetApplicationFolder(const QString &folder) { FApplicationFolder = folder; }
    QLabel *Status() const { return FStatus; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void RetranslateUi();

    plot::TPlotPrompts &Prompts();

    std::shared_ptr<const network::TNetwork> FNet;
    std::shared_ptr<const network::TNetworkResult> FResult;
    plot::TPlotPrompts *FPrompts = nullptr;
    std::unique_ptr<plot::TPlotPrompts> FOwnPrompts;
    QString FApplicationFolder;
    QLabel *FStatus = nullptr;
    TNetworkCanvas *FCanvas = nullptr;
    QCheckBox *FConfidence = nullptr;
    QCheckBox *FRelative = nullptr;
    QPushButton *FZoomAllButton = nullptr;
    QPushButton *FCopyButton = nullptr;
    QPushButton *FSaveButton = nullptr;
};

} // namespace tess
