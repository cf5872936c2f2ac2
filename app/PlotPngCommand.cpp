#include "app/PlotPngCommand.h"

#include "app/OffscreenApplication.h"
#include "plot/PlotOverlay.h"
#include "plot/QtDxfCanvas.h"
#include "plot/ZoomView.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>

#include <charconv>
#include <memory>

namespace tess {

namespace {

bool ParseSide(const char *first, const char *last, int &value) {
    const auto [end, error] = std::from_chars(first, last, value);
    return error == std::errc() && end == last && value >= 1 && value <= kMaxPlotSide;
}

} // namespace

bool ParsePlotSize(const std::string &text, int &width, int &height) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos)
        return false;
    const char *s = text.data();
    return ParseSide(s, s + x, width) && ParseSide(s + x + 1, s + text.size(), height);
}

std::string EncodePlotPng(dxf::DXF_Object &drawing, const TCalcList &list, int width, int height,
                          std::string &png, bool *complete) {
    const std::unique_ptr<QGuiApplication> app = cli::EnsureGuiApplication();
    const QSize size(width, height);
    const plot::TPlotOverlay overlay(list, drawing, 1.0);
    const QImage image =
        plot::RenderPlot(drawing, overlay, plot::FitPlotView(overlay, drawing, size), size, nullptr, complete);
    // Encoded in memory, so that the file is written by the safe save alone.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&buffer, "PNG"))
        return "cannot make the picture: the PNG encoder failed";
    png.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return {};
}

} // namespace tess
