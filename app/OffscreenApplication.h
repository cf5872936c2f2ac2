// The commands that draw (report, plot --png) need fonts, and so a GUI
// application; the command line starts without one.
#pragma once

#include <QGuiApplication>

#include <memory>

namespace tess::cli {

// A GUI application on the offscreen platform (no display needed) when none
// exists yet, owned by the caller; null when one is running already.
std::unique_ptr<QGuiApplication> EnsureGuiApplication();

} // namespace tess::cli
