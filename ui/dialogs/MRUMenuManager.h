// The list of recently used files, its menus and its ini file.
#pragma once

#include <QAction>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <stdexcept>

class QSettings;

namespace tess {

// Raised when the recent-files ini file cannot be written.
class EMRUManager : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A menu entry that stands for one recent file.
class TRecentMenuItem : public QAction {
    Q_OBJECT

public:
    using QAction::QAction;

    QString FileName; // the full path
};

// Keeps the recent files, most recent first, lists them in up to two menus
// and stores them in an ini file (one section with "MaxRecent", "Count" and
// "File1" ... "FileN").
class TMRUMenuManager : public QObject {
    Q_OBJECT

public:
    using TOnRecentFileEvent = std::function<void(TMRUMenuManager *sender, const QString &fileName)>;

    // The largest MaxRecent an ini file may set.
    static constexpr int MaxRecentLimit = 100;

    // defaultIniFileName is the ini file used while IniFileName is empty;
    // when it is empty itself, DefaultIniFileName().
    explicit TMRUMenuManager(QObject *owner = nullptr, const QString &defaultIniFileName = {});
    // Saves the list (SaveRecentFilesToIni with IniFileName and IniSection);
    // a failure is only logged, as nothing can be reported any more.
    ~TMRUMenuManager() override;

    // The user's configuration folder + "/tessarovinda/recent.ini"
    // (normally ~/.config/tessarovinda/recent.ini).
    static QString DefaultIniFileName();

    int MaxRecent() const { return FMaxRecent; }
    void SetMaxRecent(int value) { FMaxRecent = value; }
    // The menu that lists the recent files (the submenu of "Recent files").
    QMenu *MenuItem() const { return FMenuItem; }
    void SetMenuItem(QMenu *menu);
    // A second menu that lists them too.
    QMenu *PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(QMenu *menu);
    // Setting a new file or section loads the list from it.
    QString IniFileName() const { return FIniFileName; }
    void SetIniFileName(const QString &fileName);
    QString IniSection() const { return FIniSection; }
    void SetIniSection(const QString &section);
    // Longest caption path before it is shortened; below 1 never shortens.
    int MaxItemLength() const { return FMaxItemLength; }
    void SetMaxItemLength(int value);
    // Caption format: "%d" (or "%0:d") the number from 1, "%s" (or "%1:s")
    // the path, "%%" a percent sign. Empty means "%0:d.  %1:s".
    QString MenuCaptionMask() const { return FMenuCaptionMask; }
    void SetMenuCaptionMask(const QString &mask);

    // The paths, most recent first.
    QStringList Recent;
    // Called when a recent-file menu item is chosen.
    TOnRecentFileEvent OnRecentFile;

    // Puts the file (as a full path) at the top: a new one is inserted,
    // dropping the oldest ones beyond MaxRecent; one already listed changes
    // place with the first entry. Then rebuilds the menus.
    void AddToRecent(const QString &fileName);
    void ShowRecentFiles();
    virtual TRecentMenuItem *CreateMenuItem(QObject *owner);
    virtual QString CreateMenuCaption(int index, const QString &fileName) const;
    // Hands the item's file to OnRecentFile, then moves it to the top.
    virtual void DoOnRecentClick(TRecentMenuItem *item);
    // Loads the list when the file exists (after creating its folder); the
    // menus are rebuilt in every case.
    void LoadRecentFilesFromIni(QString fileName, QString section);
    // Writes the list; EMRUManager when the folder cannot be created or the
    // file cannot be written.
    void SaveRecentFilesToIni(QString fileName, QString section);
    virtual void LoadFromIni(QSettings &ini, const QString &section);
    virtual void SaveToIni(QSettings &ini, const QString &section);
    virtual void GetFileNameAndSection(QString &fileName, QString &section) const;

    // Shortens a path longer than maxLength by putting ".../" in place of
    // folders from its middle until it is shorter than maxLength; when even
    // the first folder and the file name alone are too long, the file name.
    static QString ShortenPath(const QString &path, int maxLength);

private:
    void ClearRecentItems(QMenu *menu);
    void FillMenu(QMenu *menu);

    int FMaxRecent = 10;
    QPointer<QMenu> FMenuItem;
    QPointer<QMenu> FPopupMenu;
    QString FIniFileName;
    QString FIniSection;
    int FMaxItemLength = 80;
    QString FMenuCaptionMask = QStringLiteral("%0:d.  %1:s");
    QString FDefaultIniFileName;
};

} // namespace tess
