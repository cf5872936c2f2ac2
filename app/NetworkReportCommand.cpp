// The printed report and the picture of a network, for network --report and
// --png: they draw with Qt, so they are linked into the window's program only.
#include "app/CliSupport.h"
#include "app/NetworkCommand.h"
#include "app/OffscreenApplication.h"
#include "core/network/NetworkTexts.h"
#include "plot/NetworkPlot.h"
#include "print/NetworkReport.h"
#include "print/PageSettings.h"
#include "print/ReportOutput.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>

#include <memory>
#include <ostream>

namespace tess::cli {

// The report as the report command writes it: the stored page setup, the
// orientation asked for kept, the sheet turned where a table needs it.
namespace {

void WriteReport(const TNetworkReportRequest &o, const network::TNetwork &net, const network::TNetworkResult &r,
                 const std::vector<network::TNetworkMember> &members, std::ostream &err) {
    const QPageSize paper(o.paper == "letter" ? QPageSize::Letter : QPageSize::A4);
    const std::unique_ptr<QGuiApplication> app = EnsureGuiApplication();
    TReportLayout report;
    QStringList faults;
    TPageSettings page = TPageSettings::Load(DefaultPageSettingsPath(), &faults);
    for (const QString &fault : faults)
        err << "tessarovinda: " << QuoteControls(fault.toStdString()) << '\n';
    if (o.landscape)
        page.Orientation = poLandscape;
    if (o.portrait)
        page.Orientation = poPortrait;
    if (o.landscape || o.portrait)
        page.AutoOrientation = false;
    const QString warning = page.FallBackFromBadMargins(paper, DefaultPageSettingsPath());
    if (!warning.isEmpty())
        err << "tessarovinda: " << warning.toStdString() << '\n';
    page.ApplyTo(report.FDrawOptions);
    SetNetworkReport(report, net, r, o.settings, members);
    report.GeneratePages(PageGeometry(ReportPageLayout(paper, report.FDrawOptions.Orientation), 600));
    const QString note = report.FitNote();
    if (!note.isEmpty())
        err << "tessarovinda: " << note.toStdString() << '\n';
    TFileError error;
    if (!SaveReportPdf(report, ReportPageLayout(paper, report.Orientation()), o.reportPath, error))
        throw CannotWrite(error);
}

} // namespace

void WriteNetworkReport(const TNetworkReportRequest &request, const network::TNetwork &net,
                        const network::TNetworkResult &r, const std::vector<network::TNetworkMember> &members,
                        std::ostream &err) {
    // Qt's own notes are kept off standard error unless the report fails.
    const TQtMessageCollector qtMessages;
    try {
        WriteReport(request, net, r, members, err);
    } catch (...) {
        for (const std::string &message : qtMessages.Messages())
            err << "tessarovinda: Qt: " << QuoteControls(message) << '\n';
        throw;
    }
}

std::string EncodeNetworkPng(const TNetworkPlotRequest &request, const network::TNetwork &net,
                             const network::TNetworkResult &r) {
    const TQtMessageCollector qtMessages;
    const std::unique_ptr<QGuiApplication> app = EnsureGuiApplication();
    // The views share the network without owning it: it outlives the picture.
    const std::shared_ptr<const network::TNetwork> shownNet(&net, [](const network::TNetwork *) {});
    const std::shared_ptr<const network::TNetworkResult> shownResult(&r, [](const network::TNetworkResult *) {});
    const QImage image =
        NetworkPicture(shownNet, shownResult, request.width, request.height, request.confidence, request.relative);
    // Encoded in memory, so that the file is written by the safe save alone.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&buffer, "PNG"))
        throw TInputFailure{"cannot make the picture: the PNG encoder failed"};
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace tess::cli
