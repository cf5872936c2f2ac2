// Texts and small conversions shared by the main window's command files.
#pragma once

#include "files/TraverseRecords.h"

#include <QCoreApplication>
#include <QFile>
#include <QString>

#include <string>

namespace tess::mainwindow {

// The title of the main window's message boxes, in the language in force.
struct TInformationTitle {
    operator QString() const { return QCoreApplication::translate("tess::TfrmMain", "Information"); }
};
inline constexpr TInformationTitle InformationTitle{};

// A path as the file functions take it (the local file-name encoding).
inline std::string LocalPath(const QString &path) {
    return QFile::encodeName(path).toStdString();
}

// The program version a file header carries, as text.
inline QString HeaderVersion(const TTessarovindaAppHeaderPacked &header) {
    const TShortString<128> version = header.Version;
    return QString::fromStdString(version.Str());
}

} // namespace tess::mainwindow
