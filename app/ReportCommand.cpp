#include "app/ReportCommand.h"

#include "app/CliSupport.h"
#include "app/OffscreenApplication.h"
#include "app/OutputLanguage.h"
#include "print/PageSettings.h"
#include "print/ReportLayout.h"
#include "print/ReportOutput.h"

#include <QGuiApplication>

#include <memory>
#include <optional>
#include <ostream>

namespace tess::cli {

namespace {

// The paper by name, whatever its case.
QPageSize PaperOption(const TComputeOptions &options) {
    const auto paper = options.values.find("--paper");
    if (paper == options.values.end())
        return QPageSize(QPageSize::A4);
    const QString name = QString::fromStdString(paper->second);
    if (name.compare(QLatin1String("A4"), Qt::CaseInsensitive) == 0)
        return QPageSize(QPageSize::A4);
    if (name.compare(QLatin1String("Letter"), Qt::CaseInsensitive) == 0)
        return QPageSize(QPageSize::Letter);
    throw TUsageFailure{"--paper takes A4 or Letter, not " + QuoteForMessage(paper->second)};
}

} // namespace

namespace {

int WriteReport(const std::vector<std::string> &args, std::ostream &err);

} // namespace

int Report(const std::vector<std::string> &args, std::ostream &out, std::ostream &err) {
    (void)out;
    // Qt's own notes (a font it cannot find, a settings value it cannot
    // read) are kept off standard error when the report is written; after a
    // failure they follow the error, for whoever looks into it.
    const TQtMessageCollector qtMessages;
    try {
        return WriteReport(args, err);
    } catch (...) {
        for (const std::string &message : qtMessages.Messages())
            err << "tessarovinda: Qt: " << QuoteControls(message) << '\n';
        throw;
    }
}

namespace {

int WriteReport(const std::vector<std::string> &args, std::ostream &err) {
    const TComputeOptions options = ParseOptions(args, RulesOf(kReportCommand));
    const bool landscape = options.flags.count("--landscape") > 0;
    const bool portrait = options.flags.count("--portrait") > 0;
    if (landscape && portrait)
        throw TUsageFailure{"--landscape and --portrait exclude each other"};
    const auto pdf = options.values.find("--pdf");
    if (pdf == options.values.end())
        throw TUsageFailure{"report needs --pdf OUT.pdf"};
    const QPageSize paper = PaperOption(options);
    const std::string language = OutputLanguageKey(options);
    const TComputationSnapshot result = ComputeInput(options);

    const std::unique_ptr<QGuiApplication> app = EnsureGuiApplication();
    TReportLayout report;
    QStringList faults;
    TPageSettings settings = TPageSettings::Load(DefaultPageSettingsPath(), &faults);
    for (const QString &fault : faults)
        err << "tessarovinda: " << QuoteControls(fault.toStdString()) << '\n';
    if (landscape)
        settings.Orientation = poLandscape;
    if (portrait)
        settings.Orientation = poPortrait;
    // An orientation asked for on the command line is kept: a wide table is
    // set smaller or split instead of being turned.
    if (landscape || portrait)
        settings.AutoOrientation = false;
    // Stored margins that do not fit the paper would give a blank page or
    // thousands of pages: the defaults are used, and the user is told.
    const QString warning = settings.FallBackFromBadMargins(paper, DefaultPageSettingsPath());
    if (!warning.isEmpty())
        err << "tessarovinda: " << warning.toStdString() << '\n';
    settings.ApplyTo(report.FDrawOptions);
    // The report's words in the language asked for; the messages around it
    // in English.
    std::shared_ptr<void> inForce = PutLanguageInForce(language);
    report.SetResult(*result);
    // The preview's page without a printer: the sheet at 600 dots per inch.
    report.GeneratePages(PageGeometry(ReportPageLayout(paper, report.FDrawOptions.Orientation), 600));
    // The table may have turned the sheet.
    const QPageLayout layout = ReportPageLayout(paper, report.Orientation());
    TFileError error;
    const bool saved = SaveReportPdf(report, layout, pdf->second, error);
    inForce.reset();
    const QString note = report.FitNote();
    if (!note.isEmpty())
        err << "tessarovinda: " << note.toStdString() << '\n';
    if (!saved)
        throw CannotWrite(error);
    return 0;
}

} // namespace

} // namespace tess::cli
