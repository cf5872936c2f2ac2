// A QApplication for the widget tests (gtest_main owns main), mouse events
// sent straight to a widget, and the examples computed as the compute
// command computes them.
#pragma once

#include "tests/ExampleTraverse.h"

#include "tests/support/QtTestApp.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace tess::plot::test {

using tess::test::EnsureApplication;
using tess::test::WidgetTest;

// A press, move or release of one button at p in widget coordinates.
inline void SendMouse(QWidget *widget, QEvent::Type type, Qt::MouseButton button, QPoint p) {
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(p), widget->mapToGlobal(QPointF(p)),
                      type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Press at from, move to to, release there.
inline void Drag(QWidget *widget, Qt::MouseButton button, QPoint from, QPoint to) {
    SendMouse(widget, QEvent::MouseButtonPress, button, from);
    SendMouse(widget, QEvent::MouseMove, button, to);
    SendMouse(widget, QEvent::MouseButtonRelease, button, to);
}

using tess::test::ComputeExample;

} // namespace tess::plot::test
