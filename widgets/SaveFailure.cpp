#include "widgets/SaveFailure.h"

#include <QCoreApplication>

namespace tess {

namespace {

QString OpeningWords(TSavedFile file) {
    switch (file) {
    case TSavedFile::Document:
        return QCoreApplication::translate("tess::SaveFailure", "The traverse file was not saved.\r");
    case TSavedFile::Workbook:
    case TSavedFile::Points:
        return QCoreApplication::translate("tess::SaveFailure", "File handling error occurred. Details: ");
    case TSavedFile::ReportPdf:
        return QCoreApplication::translate("tess::SaveFailure", "Cannot save the PDF: ");
    case TSavedFile::PlotDxf:
        return QCoreApplication::translate("tess::SaveFailure", "Cannot save ");
    }
    return {};
}

} // namespace

QString SaveFailedMessage(TSavedFile file, const TFileError &error) {
    return OpeningWords(file) + QString::fromStdString(error.Message());
}

} // namespace tess
