// The plot of an adjusted network: every observed line, fixed points as BM
// triangles and free points as TBM circles with their names, the error
// ellipses (standard or confidence) magnified by a factor shown in the
// corner, and optionally the relative ellipses at the middle of their
// lines. The wheel zooms about the cursor, dragging pans, Copy puts the
// picture on the clipboard.
#pragma once

#include "core/network/NetworkAdjustment.h"

#include <memory>

#include <QWidget>

class QCheckBox;
class QPushButton;

namespace tess {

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
    double EllipseFactor() const;
    // Back to the whole network.
    void ZoomAll();
    double Zoom() const { return FZoom; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointF ToScreen(double northing, double easting) const;

    std::shared_ptr<const network::TNetwork> FNet;
    std::shared_ptr<const network::TNetworkResult> FResult;
    bool FConfidence = false;
    bool FRelative = false;
    double FMinE = 0, FMaxE = 1, FMinN = 0, FMaxN = 1;
    double FZoom = 1.0;
    QPointF FPan;
    QPoint FLastMouse;
};

class TNetworkPlotWindow : public QWidget {
    Q_OBJECT
public:
    explicit TNetworkPlotWindow(QWidget *parent = nullptr);
    void SetNetwork(std::shared_ptr<const network::TNetwork> net, std::shared_ptr<const network::TNetworkResult> result);
    TNetworkCanvas *Canvas() const { return FCanvas; }
    // The picture as the window shows it, put on the clipboard.
    void Copy();

protected:
    void changeEvent(QEvent *event) override;

private:
    void RetranslateUi();

    TNetworkCanvas *FCanvas = nullptr;
    QCheckBox *FConfidence = nullptr;
    QCheckBox *FRelative = nullptr;
    QPushButton *FZoomAllButton = nullptr;
    QPushButton *FCopyButton = nullptr;
};

} // namespace tess
