// Texts and small conversions shared by the main window's command files.
#pragma once

#include "files/TraverseRecords.h"

#include <QFile>
#include <QString>

#include <string>

namespace tess::mainwindow {

inline const QString InformationTitle = QStringLiteral("Information");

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
