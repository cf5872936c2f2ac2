// Helpers of the widget tests: one QApplication for the whole run (offscreen
// platform), events as a person makes them, and pixels of a grabbed widget.
#pragma once

#include "tests/support/QtTestApp.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace tess::test {

using QtWidgetTest = WidgetTest;

// One turn of the wheel at pos of widget: a negative delta turns it towards
// the user (down), 120 units being one notch.
inline void TurnWheel(QWidget *widget, const QPoint &pos, int angleDelta) {
    QWheelEvent event(QPointF(pos), QPointF(widget->mapToGlobal(pos)), QPoint(), QPoint(0, angleDelta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

// The widget as painted now.
inline QImage Snapshot(QWidget *widget) {
    return widget->grab().toImage();
}

inline QColor PixelAt(const QImage &image, const QPoint &point) {
    return QColor(image.pixel(point));
}

} // namespace tess::test
