// A panel that shows a world-coordinate drawing painted by its owner and lets
// the user zoom and pan it: zoom window on the left button, pan on the middle
// button, the mouse wheel, four zoom buttons, scroll bars, one previous view,
// and read-outs of the cursor position and the zoom ratio.
#pragma once

#include "plot/ZoomView.h"

#include <QWidget>

#include <functional>

class QLabel;
class QMouseEvent;
class QPainter;
class QScrollBar;
class QTimer;
class QToolButton;

namespace tess::plot {

class TZoomArea;

enum class TZoomButton { ZoomOut, ZoomIn, ZoomExtents };

class Zoom_panel : public QWidget {
    Q_OBJECT

public:
    explicit Zoom_panel(QWidget *parent = nullptr);
    ~Zoom_panel() override;

    // Events for the drawing area, in its coordinates. OnPaint paints the
    // drawing on a white area; OnMouseMove is raised only once the panel has
    // a view.
    std::function<void(QPainter &)> OnPaint;
    std::function<void(QMouseEvent *)> OnMouseDown, OnMouseUp, OnMouseMove;
    std::function<void()> OnDblClick, OnZoomin, OnZoomout, OnZoomreset;

    // Each zoom step scales the view by this factor.
    double ZoomFactor = 1.25;

    // The home view fits the world box into the drawing area less the
    // borders (pixels); it becomes the current view. Scroll bars and labels
    // are left alone.
    void Set_parameters(double xmin, double xmax, double ymin, double ymax, int borderX, int borderY);
    // As Set_parameters, with the home view made by fit for the drawing
    // area's size (again whenever it changes): a drawing whose names keep
    // their pixel size fits them in by its own rule.
    void Set_home(std::function<TView(QSize area)> fit);
    // Zooms to a world box (the zoom window); stores the previous view.
    void Reset_parameters(double xmin, double xmax, double ymin, double ymax);
    // Scales the view about its centre; a factor above 1 zooms out.
    void Zoom(double factor);
    // Scales the view by 1 / factor about a point of the drawing area, which
    // stays under it (the mouse wheel).
    void ZoomAbout(double factor, QPoint anchor);
    void Zoom_prev();
    void Zoom_last() { Zoom_prev(); }
    void Zoom_in_out(TZoomButton button);
    // Moves the picture so that the point under (x1, y1) comes under (x2, y2).
    void Pan(int x1, int y1, int x2, int y2);
    // Centres the view on the point under (x, y).
    void Recentre(int x, int y);
    // Blanks the drawing area until the next Set_parameters.
    void ClearCanvas();

    dxf::ScreenPoint Real_to_screen(const dxf::Point3D &world, dxf::pMatrix transformation,
                                    double &pixelsPerUnit);
    dxf::Point2D Screen_to_real(dxf::ScreenPoint screen) const;
    // Callbacks for the drawing model, bound to this panel.
    dxf::Real_to_screen RealToScreenCallback();
    dxf::Screen_to_real ScreenToRealCallback();

    bool Initialised() const { return FInitialised; }
    const TView &HomeView() const { return FHomeView; }
    const TView &CurrentView() const { return FView; }
    const TView &PreviousView() const { return FPrevView; }
    QWidget *DrawingArea() const;
    QSize AreaSize() const;
    // Resizes the panel so that its drawing area gets size.
    void SetAreaSize(QSize size);
    QString CoordinateLabelText() const;
    QString RatioLabelText() const;
    QScrollBar *HorizontalScrollBar() const { return FHorzBar; }
    QScrollBar *VerticalScrollBar() const { return FVertBar; }
    QToolButton *ZoomButton(TZoomButton button) const;
    QToolButton *ZoomPreviousButton() const { return FZoomPrevButton; }

    // Repaints the drawing area in full.
    void Invalidate();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class TZoomArea;

    void SetSize();
    void StartAtHome();
    void Reset_scrollparams();
    void UpdateRatioLabel();
    void SetView(const TView &view); // stores the previous view
    void Scrollbars_scroll(QScrollBar *bar);
    void Zoom_mousedown(bool zoomIn);
    void Zoom_mouseup();
    void Zoom_timer_event();

    // From the drawing area.
    void Mouse_down(QMouseEvent *event);
    void Mouse_up(QMouseEvent *event);
    void Mouse_move(QMouseEvent *event);
    void DblClick();
    void Wheel(int angleDelta, QPoint position);
    void MapPaint(QPainter &painter);
    void AfterPaint();

    TView FHomeView, FView, FPrevView;
    // The box and borders of the home view, fitted again when the area's
    // size changes.
    double FHomeBox[4] = {0.0, 0.0, 0.0, 0.0};
    int FHomeBorderX = 0, FHomeBorderY = 0;
    std::function<TView(QSize)> FHomeFit; // replaces the box when set
    bool FAtHome = false; // the view is the home view, and follows it
    bool FInitialised = false;
    bool FCleared = false;
    bool FDragging = false, FPanning = false;
    bool FZoomingIn = false, FZoomingOut = false;
    bool FOverflow = false;
    int FWheelRemainder = 0;
    QPoint FStartPt, FCurPt, FLastPress;

    QWidget *FRightStrip = nullptr;
    QWidget *FBottomStrip = nullptr;
    QScrollBar *FVertBar = nullptr;
    QScrollBar *FHorzBar = nullptr;
    QToolButton *FZoomOutButton = nullptr;
    QToolButton *FZoomInButton = nullptr;
    QToolButton *FZoomPrevButton = nullptr;
    QToolButton *FZoomExtentsButton = nullptr;
    QLabel *FCoordinateLabel = nullptr;
    QLabel *FRatioLabel = nullptr;
    TZoomArea *FArea = nullptr;
    QTimer *FRepeatTimer = nullptr;
};

} // namespace tess::plot
