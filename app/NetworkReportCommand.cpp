// The printed report of a network, for network --report: it draws with Qt, so
// it is linked into the window's program only.
#include "app/CliSupport.h"
#include "app/NetworkCommand.h"
#include "app/OffscreenApplication.h"
#include "core/network/NetworkTexts.h"
#include "print/NetworkReport.h"
#include "print/PageSettings.h"
#include "print/ReportOutput.h"

#include <QGuiApplication>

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

} // namespace tess::cli
