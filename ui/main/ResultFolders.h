// The temporary folders of "Open result in spreadsheet program": named with
// the process that made them, so that one left behind (the program ended by
// a signal or by the loss of its display) can be told from one in use.
#pragma once

#include <QString>

namespace tess {

// A day: a folder younger than that is left alone even when its process
// seems gone, in case its number is that of a process of another namespace.
inline constexpr qint64 kStaleResultFolderSeconds = 24 * 60 * 60;

// "tessarovinda-<pid>-": the start of the name of this process's folder.
QString ResultFolderPrefix(qint64 pid);

// Removes from folder the result folders of this user whose process has
// ended and that were last changed more than maxAgeSeconds ago; links,
// other users' folders and everything else are left alone. Returns how
// many were removed.
int SweepStaleResultFolders(const QString &folder, qint64 maxAgeSeconds);

} // namespace tess
