#include "print/ReportOutput.h"

#include "files/SafeSave.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace tess {

QString PrintJobTitle(const std::string &Path) {
    return QStringLiteral("Tessarovinda - ") + QFileInfo(QString::fromStdString(Path)).fileName();
}

bool PaintPages(QPagedPaintDevice &Device, const TReportLayout &Report, int First, int Last, int Copies,
                bool Collate) {
    const int count = Report.PageCount();
    if (First < 1 || First > count || Last < 1 || Last > count)
        return false;
    QPainter painter;
    if (!painter.begin(&Device))
        return false;
    // Read once the job has begun: the page the device really prints on.
    const QRect target(0, 0, Device.width(), Device.height());
    Copies = std::max(Copies, 1);
    const int pages = Last - First + 1;
    for (int k = 0; k < pages * Copies; ++k) {
        if (k > 0)
            Device.newPage();
        const int page = Collate ? First + k % pages : First + k / Copies;
        Report.GetImage(page - 1)->Draw(painter, target);
    }
    return painter.end();
}

bool SaveReportPdf(const TReportLayout &Report, const QPageLayout &Layout, const std::string &Path,
                   TFileError &Error) {
    Error = TFileError{};
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("Tessarovinda"));
        writer.setTitle(PrintJobTitle(Report.FFileName));
        writer.setResolution(Report.Geometry().XDPI);
        writer.setPageLayout(Layout);
        if (Report.PageCount() == 0 || !PaintPages(writer, Report, 1, Report.PageCount())) {
            Error = {TFileErrorKind::System, Path, "the report could not be drawn as PDF", -1};
            return false;
        }
    }
    const QByteArray &data = buffer.data();
    const std::vector<uint8_t> bytes(data.begin(), data.end());
    return SafeSaveBytes(Path, bytes, Error);
}

} // namespace tess
