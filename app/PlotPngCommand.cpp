#include "PlotPngCommand.h"

#include "OffscreenApplication.h"
#include "QtDxfCanvas.h"
#include "ZoomView.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>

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

std::string WritePlotPng(dxf::DXF_Object &drawing, const std::string &path, int width, int height) {
    const std::unique_ptr<QGuiApplication> app = cli::EnsureGuiApplication();
    const QSize size(width, height);
    const QImage image = plot::RenderDrawing(drawing, plot::InitialPlotView(drawing, size), size);
    QSaveFile file(QFile::decodeName(path.c_str()));
    if (!file.open(QIODevice::WriteOnly))
        return "cannot write " + path + ": " + file.errorString().toStdString();
    if (!image.save(&file, "PNG")) {
        file.cancelWriting();
        return "cannot write " + path + ": the PNG encoder failed";
    }
    if (!file.commit())
        return "cannot write " + path + ": " + file.errorString().toStdString();
    return {};
}

} // namespace tess
