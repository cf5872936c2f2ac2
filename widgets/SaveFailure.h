// The message a window shows when a file could not be saved. Every save
// command of the program's windows takes its text from here: the main
// window's documents, workbooks and point files, the preview's PDF and the
// plot's DXF (this layer lies below the report and the plot, so their forms
// can use it too).
#pragma once

#include "files/FileError.h"

#include <QString>

namespace tess {

// What was being saved; each has the opening words its message has always had.
enum class TSavedFile {
    Document,  // a traverse document (.trv)
    Workbook,  // the result as a spreadsheet
    Points,    // the adjusted points (CSV, LandXML, ...)
    ReportPdf, // the report as PDF
    PlotDxf,   // the plot as DXF
};

// "<opening words><path>: <reason>", the failure as TFileError::Message()
// gives it, e.g. "Cannot save the PDF: /home/a/r.pdf: Permission denied".
QString SaveFailedMessage(TSavedFile file, const TFileError &error);

} // namespace tess
