#include "widgets/RememberedPlaces.h"

#include "files/UserHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

namespace tess {

namespace {

// QSettings writes keys outside any group into "[General]".
const QString LastFolderKey = QStringLiteral("LastFolder");
const QString WindowsSection = QStringLiteral("Windows/");

bool IsFolder(const QString &path) {
    return !path.isEmpty() && QFileInfo(path).isDir();
}

} // namespace

QString SettingsFilePath() {
    const QString home = QFile::decodeName(UserHomeFolder().c_str());
    if (home.isEmpty())
        return {};
    return home + QStringLiteral("/.tessarovinda.ini");
}

QString FileDialogStartFolder(const QString &documentPath) {
    // An untitled document has a name but no file, and so no folder.
    if (!documentPath.isEmpty() && QFileInfo::exists(documentPath))
        return QFileInfo(documentPath).absolutePath();
    const QString settings = SettingsFilePath();
    if (!settings.isEmpty() && QFileInfo::exists(settings)) {
        const QString last = QSettings(settings, QSettings::IniFormat).value(LastFolderKey).toString();
        if (IsFolder(last))
            return last;
    }
    const QString home = QFile::decodeName(UserHomeFolder().c_str());
    return IsFolder(home) ? home : QDir::currentPath();
}

void RememberFileDialogFolder(const QString &chosenPath) {
    const QString settings = SettingsFilePath();
    if (chosenPath.isEmpty() || settings.isEmpty())
        return;
    QSettings ini(settings, QSettings::IniFormat);
    ini.setValue(LastFolderKey, QFileInfo(chosenPath).absolutePath());
}

QRect OnSomeScreen(const QRect &frame) {
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (const QScreen *screen : screens)
        if (screen->geometry().intersects(frame))
            return frame;
    const QScreen *primary = QGuiApplication::primaryScreen();
    if (!primary)
        return frame;
    const QRect area = primary->availableGeometry();
    QRect moved(area.topLeft(), frame.size().boundedTo(area.size()));
    return moved;
}

bool RestoreWindowPlacement(QWidget &window, const QString &key) {
    const QString settings = SettingsFilePath();
    if (settings.isEmpty() || !QFileInfo::exists(settings))
        return false;
    const QByteArray kept = QByteArray::fromBase64(
        QSettings(settings, QSettings::IniFormat).value(WindowsSection + key).toString().toLatin1());
    if (kept.isEmpty() || !window.restoreGeometry(kept))
        return false;
    if (!window.isMaximized() && !window.isFullScreen()) {
        // The frame is what must be reachable: its title bar moves the window.
        const QRect frame = window.frameGeometry();
        const QRect placed = OnSomeScreen(frame);
        if (placed != frame) {
            window.move(placed.topLeft());
            window.resize(window.size().boundedTo(placed.size()));
        }
    }
    return true;
}

void SaveWindowPlacement(const QWidget &window, const QString &key) {
    const QString settings = SettingsFilePath();
    if (settings.isEmpty())
        return;
    QSettings ini(settings, QSettings::IniFormat);
    ini.setValue(WindowsSection + key, QString::fromLatin1(window.saveGeometry().toBase64()));
}

} // namespace tess
