// The main window's spreadsheet command: the computation table saved as a
// workbook in the format of the chosen filter.
#include "ui/main/MainWindow.h"
#include "ui/main/ResultFolders.h"

#include "results/PrintOutSpreadSheet.h"
#include "sheet/writers/SheetWriters.h"
#include "ui/main/TessApplication.h"
#include "widgets/SaveFailure.h"
#include "widgets/RememberedPlaces.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace tess {

namespace {

// In the order of sheetio::SpreadsheetFormat: filter n writes format n.
const QStringList SpreadsheetFilters = {
    QStringLiteral("Excel XML spreadsheet (*.xlsx)"),
    QStringLiteral("Excel 97-2003 spreadsheets (*.xls)"),
    QStringLiteral("Excel 5 spreadsheet (*.xls)"),
    QStringLiteral("Excel 2.1 spreadsheets (*.xls)"),
    QStringLiteral("LibreOffice/OpenOffice spreadsheet (*.ods)"),
    QStringLiteral("Comma-delimited files (*.csv)"),
    QStringLiteral("WikiTable (WikiMedia-Format, *.wikitable_wikimedia)"),
};

} // namespace

namespace {

const char *const NothingComputed = QT_TRANSLATE_NOOP("tess::TfrmMain", "There is no computation result: compute the traverse first.");

bool ProcessIsGone(qint64 pid) {
    return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

} // namespace

QString ResultFolderPrefix(qint64 pid) {
    return QStringLiteral("tessarovinda-") + QString::number(pid) + u'-';
}

int SweepStaleResultFolders(const QString &folder, qint64 maxAgeSeconds) {
    const QStringList names = QDir(folder).entryList({QStringLiteral("tessarovinda-*-*")},
                                                     QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    int removed = 0;
    for (const QString &name : names) {
        // tessarovinda-<pid>-<six letters of QTemporaryDir>
        const QStringList parts = name.split(u'-');
        bool number = false;
        const qint64 pid = parts.size() == 3 ? parts[1].toLongLong(&number) : 0;
        if (!number || parts[2].size() != 6)
            continue;
        const QString path = folder + u'/' + name;
        struct stat info {};
        // lstat: a link of that name is not ours to follow.
        if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
            info.st_uid != ::getuid() || now - info.st_mtime <= maxAgeSeconds || !ProcessIsGone(pid))
            continue;
        if (QDir(path).removeRecursively())
            ++removed;
    }
    return removed;
}

void TfrmMain::MnuSaveAsSpreadSheetClick() {
    if (!FResult || !FResult->CalcList) {
        Prompts().ShowMessage(this, tr(NothingComputed));
        return;
    }
    int filter = 1;
    QString path =
        Prompts().SaveFileName(this,
                               {tr("Save Traverse result file as"),
                                SpreadsheetFilters.join(QStringLiteral(";;")), QStringLiteral("xlsx"), true,
                                FileDialogStartFolder(FileName())},
                               filter);
    if (path.isEmpty())
        return;
    const std::optional<sheetio::SpreadsheetFormat> chosen = sheetio::FormatFromFilterIndex(filter);
    if (!chosen)
        return;
    // The dialog adds the chosen filter's extension to a name typed without
    // one; a name ending in another format's extension is written in that
    // format, as the command line does.
    if (QFileInfo(path).suffix().isEmpty())
        path += QString::fromStdString(sheetio::DefaultExtension(*chosen));
    const sheetio::SpreadsheetFormat format = sheetio::FormatForSave(*chosen, QFile::encodeName(path).toStdString());

    TBusyCursor busy;
    TFileError error;
    const bool written =
        sheetio::WriteWorkbook(PrintOutSheet()->worksheet(), format, QFile::encodeName(path).toStdString(), error);
    busy.Restore();
    if (!written) {
        Prompts().ShowMessage(this, SaveFailedMessage(TSavedFile::Workbook, error));
        return;
    }
    Prompts().ShowMessage(this, tr("File %1 has been saved completely.").arg(path));
}

void TfrmMain::TbtSavespreadsheetClick() {
    MnuSaveAsSpreadSheetClick();
}

void TfrmMain::MnuProjectLinkExcelClick() {
    if (!FResult || !FResult->CalcList) {
        Prompts().ShowMessage(this, tr(NothingComputed));
        return;
    }
    if (!FResultFolder || !FResultFolder->isValid()) {
        // The folder goes when the window does; one left by a run that ended
        // by a signal or the loss of its display goes at a start, or here.
        SweepStaleResultFolders(QDir::tempPath(), kStaleResultFolderSeconds);
        FResultFolder = std::make_unique<QTemporaryDir>(
            QDir::tempPath() + u'/' + ResultFolderPrefix(QCoreApplication::applicationPid()) +
            QStringLiteral("XXXXXX"));
    }
    if (!FResultFolder->isValid()) {
        // Named like every other failed save, with the folder that refused.
        const TFileError error{TFileErrorKind::System, QFile::encodeName(QDir::tempPath()).toStdString(),
                               FResultFolder->errorString().toStdString(), -1};
        Prompts().ShowMessage(this, SaveFailedMessage(TSavedFile::Workbook, error));
        return;
    }
    // One workbook per opening: a spreadsheet program may still hold the
    // previous one open.
    const QString base =
        FDocument.FileName.empty() ? QStringLiteral("Traverse") : QFileInfo(FileName()).completeBaseName();
    QString path;
    for (int n = 1; path.isEmpty() || QFileInfo::exists(path); ++n)
        path = FResultFolder->filePath(base + QStringLiteral(" result ") + QString::number(n) +
                                       QStringLiteral(".xlsx"));
    TBusyCursor busy;
    TFileError error;
    const bool written = sheetio::WriteWorkbook(PrintOutSheet()->worksheet(), sheetio::SpreadsheetFormat::Xlsx,
                                                QFile::encodeName(path).toStdString(), error);
    busy.Restore();
    if (!written) {
        Prompts().ShowMessage(this, SaveFailedMessage(TSavedFile::Workbook, error));
        return;
    }
    if (!OpenUrl || !OpenUrl(QUrl::fromLocalFile(path)))
        Prompts().ShowMessage(this, tr("No program to open %1 was found. Save the result with "
                                                   "\"Save result to spreadsheet...\" instead.")
                                        .arg(path));
}

} // namespace tess
