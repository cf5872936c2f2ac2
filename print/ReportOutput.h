// Replaying a laid-out report onto paged devices: printers and PDF files.
#pragma once

#include "files/FileError.h"
#include "print/ReportLayout.h"

#include <QString>

#include <string>

class QPagedPaintDevice;

namespace tess {

// "Tessarovinda - " and the file-name part of path (no folder).
QString PrintJobTitle(const std::string &Path);

// Replays pages First..Last (1-based, both within the report) onto device,
// each page into the device's whole page, a new device page before every
// page but the first; Copies times, the range over and over when Collate,
// else each page Copies times in turn. False, drawing nothing, for a range
// outside the report or a device that cannot be painted on.
bool PaintPages(QPagedPaintDevice &Device, const TReportLayout &Report, int First, int Last, int Copies = 1,
                bool Collate = true);

// Writes every page of the report as a PDF on paper of layout (the sheet the
// report was laid out for) at the report's resolution. The file is replaced
// only once the whole document is written; on failure the previous file is
// untouched and error says why.
bool SaveReportPdf(const TReportLayout &Report, const QPageLayout &Layout, const std::string &Path,
                   TFileError &Error);

} // namespace tess
