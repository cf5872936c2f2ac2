// What the program remembers between runs about where things are: the folder
// its file dialogs open in and the places of its windows, both kept in the
// settings file (".tessarovinda.ini" in the home folder).
#pragma once

#include <QRect>
#include <QString>

class QWidget;

namespace tess {

// $HOME + "/.tessarovinda.ini" (the home folder of the password database
// without HOME); empty when neither is known, and nothing is then kept.
QString SettingsFilePath();

// The folder a file dialog opens in: the open document's folder
// (documentPath empty for none), else the folder of the file last chosen in a
// dialog ("General"/"LastFolder"), else the home folder. A folder that no
// longer exists is passed over.
QString FileDialogStartFolder(const QString &documentPath);
// Keeps the folder of chosenPath as "General"/"LastFolder"; an empty path
// (a cancelled dialog) keeps the one before.
void RememberFileDialogFolder(const QString &chosenPath);

// frame moved onto the primary screen's available area when it meets no
// screen (a monitor unplugged since), made no larger than that area; frame
// itself otherwise.
QRect OnSomeScreen(const QRect &frame);
// Gives window the size, position and maximised state kept under key in
// "Windows", brought onto a screen. False (window untouched) when none is kept
// or it does not read as one.
bool RestoreWindowPlacement(QWidget &window, const QString &key);
// Keeps window's size, position and maximised state under key in "Windows".
void SaveWindowPlacement(const QWidget &window, const QString &key);

} // namespace tess
