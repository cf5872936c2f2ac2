#include "widgets/SaveFailure.h"

namespace tess {

namespace {

QString OpeningWords(TSavedFile file) {
    switch (file) {
    case TSavedFile::Document:
        return QStringLiteral("The traverse file was not saved.\r");
    case TSavedFile::Workbook:
    case TSavedFile::Points:
        return QStringLiteral("File handling error occurred. Details: ");
    case TSavedFile::ReportPdf:
        return QStringLiteral("Cannot save the PDF: ");
    case TSavedFile::PlotDxf:
        return QStringLiteral("Cannot save ");
    }
    return {};
}

} // namespace

QString SaveFailedMessage(TSavedFile file, const TFileError &error) {
    return OpeningWords(file) + QString::fromStdString(error.Message());
}

} // namespace tess
