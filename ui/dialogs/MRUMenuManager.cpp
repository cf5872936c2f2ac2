#include "ui/dialogs/MRUMenuManager.h"

#include "ui/dialogs/DialogSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>
#include <QStandardPaths>
#include <QtDebug>

#include <algorithm>

namespace tess {

namespace {

const QString DefaultSection = QStringLiteral("Global");
const QString DefaultCaptionMask = QStringLiteral("%0:d.  %1:s");

// The Format subset a caption mask uses: "%d" and "%s" with an optional
// argument index ("%0:d", "%1:s") and "%%". Anything else stays as written.
QString FormatCaption(const QString &mask, int number, const QString &path) {
    const QString arguments[2] = {QString::number(number), path};
    QString result;
    int nextArgument = 0;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        if (mask[i] != u'%' || i + 1 >= mask.size()) {
            result += mask[i];
            continue;
        }
        if (mask[i + 1] == u'%') {
            result += u'%';
            ++i;
            continue;
        }
        qsizetype j = i + 1;
        int argument = nextArgument;
        if (j + 1 < mask.size() && mask[j].isDigit() && mask[j + 1] == u':') {
            argument = mask[j].digitValue();
            j += 2;
        }
        if (j < mask.size() && (mask[j] == u'd' || mask[j] == u's') && argument >= 0 && argument < 2) {
            result += arguments[argument];
            nextArgument = argument + 1;
            i = j;
        } else {
            result += mask[i];
        }
    }
    return result;
}

} // namespace

TMRUMenuManager::TMRUMenuManager(QObject *owner, const QString &defaultIniFileName)
    : QObject(owner),
      FDefaultIniFileName(defaultIniFileName.isEmpty() ? DefaultIniFileName() : defaultIniFileName) {}

TMRUMenuManager::~TMRUMenuManager() {
    try {
        SaveRecentFilesToIni(FIniFileName, FIniSection);
    } catch (const EMRUManager &error) {
        qWarning("%s", error.what());
    }
}

QString TMRUMenuManager::DefaultIniFileName() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/tessarovinda/recent.ini");
}

void TMRUMenuManager::SetMenuItem(QMenu *menu) {
    if (menu == FMenuItem)
        return;
    ClearRecentItems(FMenuItem);
    FMenuItem = menu;
    ShowRecentFiles();
}

void TMRUMenuManager::SetPopupMenu(QMenu *menu) {
    if (menu == FPopupMenu)
        return;
    ClearRecentItems(FPopupMenu);
    FPopupMenu = menu;
    ShowRecentFiles();
}

void TMRUMenuManager::SetIniFileName(const QString &fileName) {
    if (fileName == FIniFileName)
        return;
    FIniFileName = fileName;
    LoadRecentFilesFromIni(FIniFileName, FIniSection);
}

void TMRUMenuManager::SetIniSection(const QString &section) {
    if (section == FIniSection)
        return;
    FIniSection = section;
    LoadRecentFilesFromIni(FIniFileName, FIniSection);
}

void TMRUMenuManager::SetMaxItemLength(int value) {
    if (value == FMaxItemLength)
        return;
    FMaxItemLength = value;
    ShowRecentFiles();
}

void TMRUMenuManager::SetMenuCaptionMask(const QString &mask) {
    if (mask == FMenuCaptionMask)
        return;
    FMenuCaptionMask = mask;
    ShowRecentFiles();
}

void TMRUMenuManager::AddToRecent(const QString &fileName) {
    const QString path = QFileInfo(fileName).absoluteFilePath();
    // File names differ by letter case on this system, so the lookup does too.
    const qsizetype index = Recent.indexOf(path);
    if (index < 0) {
        while (!Recent.isEmpty() && Recent.size() >= FMaxRecent)
            Recent.removeLast();
        Recent.prepend(path);
    } else if (index > 0) {
        Recent.swapItemsAt(0, index);
    }
    ShowRecentFiles();
}

void TMRUMenuManager::ClearRecentItems(QMenu *menu) {
    if (!menu)
        return;
    for (QAction *action : menu->actions()) {
        if (qobject_cast<TRecentMenuItem *>(action)) {
            menu->removeAction(action);
            // The item may be the one whose click is being handled.
            action->deleteLater();
        }
    }
}

void TMRUMenuManager::FillMenu(QMenu *menu) {
    if (!menu)
        return;
    ClearRecentItems(menu);
    for (int i = 0; i < Recent.size(); ++i) {
        TRecentMenuItem *item = CreateMenuItem(menu);
        // A "&" in a path is text, not a keyboard accelerator.
        item->setText(CreateMenuCaption(i, Recent.at(i)).replace(u'&', QStringLiteral("&&")));
        item->FileName = Recent.at(i);
        connect(item, &QAction::triggered, this, [this, item] { DoOnRecentClick(item); });
        menu->addAction(item);
    }
}

void TMRUMenuManager::ShowRecentFiles() {
    FillMenu(FMenuItem);
    FillMenu(FPopupMenu);
}

TRecentMenuItem *TMRUMenuManager::CreateMenuItem(QObject *owner) {
    return new TRecentMenuItem(owner);
}

QString TMRUMenuManager::CreateMenuCaption(int index, const QString &fileName) const {
    const QString mask = FMenuCaptionMask.isEmpty() ? DefaultCaptionMask : FMenuCaptionMask;
    const QString path = FMaxItemLength >= 1 ? ShortenPath(fileName, FMaxItemLength) : fileName;
    return FormatCaption(mask, index + 1, path);
}

void TMRUMenuManager::DoOnRecentClick(TRecentMenuItem *item) {
    const QString fileName = item ? item->FileName : QString();
    if (fileName.isEmpty() || !OnRecentFile)
        return;
    OnRecentFile(this, fileName);
    AddToRecent(fileName);
}

QString TMRUMenuManager::ShortenPath(const QString &path, int maxLength) {
    if (path.size() <= maxLength)
        return path;
    // Parts keep their trailing "/"; the last part is the file name.
    QStringList parts;
    qsizetype start = 0;
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (path[i] == u'/') {
            parts << path.mid(start, i - start + 1);
            start = i + 1;
        }
    }
    parts << path.mid(start);

    for (;;) {
        const qsizetype middle = parts.size() / 2;
        // Only folders are put out of sight, never the file name.
        if (middle >= parts.size() - 1)
            return parts.last();
        const QString shortened = parts.mid(0, middle).join(QString()) + QStringLiteral(".../") +
                                  parts.mid(middle + 1).join(QString());
        if (shortened.size() < maxLength)
            return shortened;
        parts.removeAt(middle);
    }
}

void TMRUMenuManager::GetFileNameAndSection(QString &fileName, QString &section) const {
    if (fileName.isEmpty())
        fileName = FDefaultIniFileName;
    if (section.isEmpty())
        section = DefaultSection;
}

void TMRUMenuManager::LoadRecentFilesFromIni(QString fileName, QString section) {
    GetFileNameAndSection(fileName, section);
    if (QDir().mkpath(QFileInfo(fileName).absolutePath()) && QFileInfo::exists(fileName)) {
        QSettings ini(fileName, QSettings::IniFormat);
        LoadFromIni(ini, section);
    }
    ShowRecentFiles();
}

void TMRUMenuManager::LoadFromIni(QSettings &ini, const QString &section) {
    Recent.clear();
    BeginIniSection(ini, section);
    // A menu of more than a hundred files helps nobody; the bound also
    // keeps a damaged file from asking for millions.
    FMaxRecent = std::clamp(ini.value(QStringLiteral("MaxRecent"), 10).toInt(), 0, MaxRecentLimit);
    // No more entries are read than the list keeps: a damaged Count of
    // millions would otherwise hold up the start.
    const int count = std::min(ini.value(QStringLiteral("Count"), 0).toInt(), FMaxRecent);
    for (int i = 1; i <= count; ++i) {
        const QString path = ini.value(QStringLiteral("File%1").arg(i)).toString();
        if (!path.isEmpty())
            Recent << path;
    }
    EndIniSection(ini, section);
}

void TMRUMenuManager::SaveRecentFilesToIni(QString fileName, QString section) {
    GetFileNameAndSection(fileName, section);
    const QString folder = QFileInfo(fileName).absolutePath();
    if (!QDir().mkpath(folder))
        throw EMRUManager("Failed to create directory \"" + folder.toStdString() + "\"");
    QSettings ini(fileName, QSettings::IniFormat);
    SaveToIni(ini, section);
    if (ini.status() != QSettings::NoError)
        throw EMRUManager("Failed to write \"" + fileName.toStdString() + "\"");
}

void TMRUMenuManager::SaveToIni(QSettings &ini, const QString &section) {
    BeginIniSection(ini, section);
    for (const QString &key : ini.childKeys())
        ini.remove(key);
    ini.setValue(QStringLiteral("MaxRecent"), FMaxRecent);
    ini.setValue(QStringLiteral("Count"), static_cast<int>(Recent.size()));
    for (int i = 0; i < Recent.size(); ++i)
        ini.setValue(QStringLiteral("File%1").arg(i + 1), Recent.at(i));
    EndIniSection(ini, section);
    ini.sync();
}

} // namespace tess
