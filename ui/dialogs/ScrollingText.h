// Credit lines that scroll upwards without end, with simple line markup and
// clickable web addresses.
#pragma once

#include <QImage>
#include <QStringList>
#include <QWidget>

#include <functional>

class QTimer;
class QUrl;

namespace tess {

// Markup: a line is trimmed, then an optional first character sets its look
// and is removed: "#" bold, "@" italic, "$" blue, "%" red, "^" purple,
// "&" green. A line whose text then begins with "https://" is drawn blue as
// a link, underlined red while the mouse was last over it; only a stored line
// that itself begins with "https://" can be opened.
class TScrollingText : public QWidget {
    Q_OBJECT

public:
    using TUrlOpener = std::function<bool(const QUrl &)>;

    explicit TScrollingText(QWidget *parent = nullptr);

    // The text, one entry per line; fill it before activating.
    QStringList FLines;

    // Starts or stops the scrolling; starting sizes the buffer (Init).
    void SetActive(bool value);
    bool Active() const { return FActive; }

    // Sizes the buffer to the control and measures the lines. The first
    // placement puts the text just below the bottom edge; later calls keep
    // the scrolling position.
    void Init();

    // One scrolling step (every 30 ms while active): the text moves one
    // pixel up and starts again from below once it has passed the top.
    void DoTimer();

    // Whether the line under the mouse (as of the last move) is a link.
    bool ActiveLineIsURL() const;

    // Mouse handling as the events call it: a move picks the line under the
    // mouse (x plays no part); any button opens it when it is a link.
    void MouseMove(int x, int y);
    void MouseDown(Qt::MouseButton button, int x, int y);

    // Opens links; by default the system's URL opener. Its result is ignored.
    void SetUrlOpener(TUrlOpener opener);

    int HoverLine() const { return FHoverLine; }
    int Offset() const { return FOffset; }
    int LineHeight() const { return FLineHeight; }
    int FirstLine() const { return FFirstLine; }
    int LastLine() const { return FLastLine; }
    int VisibleLines() const { return FVisibleLines; }
    const QImage &Buffer() const { return FBuffer; }
    const QTimer *Timer() const { return FTimer; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void DrawScrollingText();
    QFont LineFont() const;

    bool FActive = false;
    int FHoverLine = -1;
    QImage FBuffer;
    int FLastLine = 0;
    int FLineHeight = 0;
    int FVisibleLines = 0;
    int FOffset = -1;
    bool FPlaced = false; // FOffset holds a position (it may itself be -1)
    int FFirstLine = 0;
    int FStepSize = 1;
    QTimer *FTimer = nullptr;
    TUrlOpener FUrlOpener;
};

} // namespace tess
