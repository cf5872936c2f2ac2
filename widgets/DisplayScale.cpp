#include "widgets/DisplayScale.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cassert>
#include <cmath>
#include <cstdint>

namespace tess {

namespace {
QScreen *PrimaryScreen() {
    // primaryScreen() needs a QGuiApplication; before one exists there is no screen.
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen()
                                                                         : nullptr;
}
} // namespace

int ScreenPixelsPerInch() {
    const QScreen *screen = PrimaryScreen();
    return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInch())) : DesignDPI;
}

double ComputeRatio(double screenDPI) {
    return screenDPI / DesignDPI;
}

double ComputeRatio() {
    const QScreen *screen = PrimaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInch() : 0.0;
    return dpi > 0.0 ? ComputeRatio(dpi) : 1.0;
}

int ScalePixels(int pixels, double ratio) {
    return static_cast<int>(std::lround(pixels * ratio));
}

int ScaleValue(int value, int toDPI, int fromDPI) {
    assert(fromDPI > 0);
    const std::int64_t product = static_cast<std::int64_t>(value) * toDPI;
    std::int64_t quotient = product / fromDPI;
    const std::int64_t remainder = product % fromDPI;
    if (2 * (remainder < 0 ? -remainder : remainder) >= fromDPI)
        quotient += product < 0 ? -1 : 1;
    return static_cast<int>(quotient);
}

void ScaleDPI(QWidget *control, int fromDPI, int screenDPI) {
    if (!control || fromDPI == screenDPI)
        return;
    const QRect bounds = control->geometry();
    control->setGeometry(
        ScaleValue(bounds.x(), screenDPI, fromDPI), ScaleValue(bounds.y(), screenDPI, fromDPI),
        ScaleValue(bounds.width(), screenDPI, fromDPI), ScaleValue(bounds.height(), screenDPI, fromDPI));
    for (QObject *child : control->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (widget && !widget->isWindow())
            ScaleDPI(widget, fromDPI, screenDPI);
    }
}

void ScaleDPI(QWidget *control, int fromDPI) {
    ScaleDPI(control, fromDPI, ScreenPixelsPerInch());
}

} // namespace tess
