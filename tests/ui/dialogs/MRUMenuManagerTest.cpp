#include "tests/ui/dialogs/DialogTestSupport.h"

#include "ui/dialogs/MRUMenuManager.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

using namespace tess;

namespace {

QString ReadText(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

void WriteText(const QString &path, const QByteArray &text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

QStringList Captions(const QMenu &menu) {
    QStringList captions;
    for (const QAction *action : menu.actions())
        captions << action->text();
    return captions;
}

class MRUMenuManagerTest : public WidgetTest {
protected:
    QTemporaryDir Folder;
    QString IniPath;
    QMenu Menu;
    QMenu Popup;

    MRUMenuManagerTest() { IniPath = Folder.filePath(QStringLiteral("config/tessarovinda/recent.ini")); }

    // A manager set up as the main window sets up its own.
    std::unique_ptr<TMRUMenuManager> MainWindowManager() {
        auto manager = std::make_unique<TMRUMenuManager>(nullptr, IniPath);
        manager->SetMaxRecent(5);
        manager->SetMenuItem(&Menu);
        manager->SetPopupMenu(&Popup);
        manager->SetMaxItemLength(128);
        manager->SetMenuCaptionMask(QStringLiteral("(%d) %s"));
        manager->SetIniFileName(IniPath);
        return manager;
    }

    QString File(const QString &name) const { return Folder.filePath(name); }
};

TEST_F(MRUMenuManagerTest, SixFilesLeaveTheFiveNewest) {
    auto manager = MainWindowManager();
    for (int i = 1; i <= 6; ++i)
        manager->AddToRecent(File(QStringLiteral("loop%1.trv").arg(i)));

    const QStringList expected = {File("loop6.trv"), File("loop5.trv"), File("loop4.trv"), File("loop3.trv"),
                                  File("loop2.trv")};
    EXPECT_EQ(manager->Recent, expected);
    QStringList captions;
    for (int i = 0; i < 5; ++i)
        captions << QStringLiteral("(%1) %2").arg(i + 1).arg(expected[i]);
    EXPECT_EQ(Captions(Menu), captions);
    EXPECT_EQ(Captions(Popup), captions);
}

TEST_F(MRUMenuManagerTest, ListedFileChangesPlaceWithTheFirst) {
    auto manager = MainWindowManager();
    for (const char *name : {"a.trv", "b.trv", "c.trv", "d.trv", "e.trv"})
        manager->AddToRecent(File(QString::fromLatin1(name)));
    // e d c b a
    manager->AddToRecent(File("c.trv"));
    EXPECT_EQ(manager->Recent,
              QStringList({File("c.trv"), File("d.trv"), File("e.trv"), File("b.trv"), File("a.trv")}));
    manager->AddToRecent(File("c.trv"));
    EXPECT_EQ(manager->Recent.first(), File("c.trv"));
    EXPECT_EQ(manager->Recent.size(), 5);
    EXPECT_TRUE(Captions(Menu).first().startsWith(QStringLiteral("(1) ")));
}

TEST_F(MRUMenuManagerTest, NamesAreExpandedAndLetterCaseCounts) {
    auto manager = MainWindowManager();
    const QString saved = QDir::currentPath();
    QDir::setCurrent(Folder.path());
    manager->AddToRecent(QStringLiteral("sub/../Loop.trv"));
    QDir::setCurrent(saved);
    manager->AddToRecent(File("loop.trv"));
    EXPECT_EQ(manager->Recent, QStringList({File("loop.trv"), File("Loop.trv")}));
}

TEST_F(MRUMenuManagerTest, LongPathsAreShortenedFromTheMiddle) {
    struct Case {
        QString path;
        int maxLength;
        QString shown;
    };
    const QString exact =
        QStringLiteral("/home/surveyor/") + QString(128 - 24, QChar(u'q')) + QStringLiteral("/loop.trv");
    const QString longer = QStringLiteral("/home/surveyor/projects/2025/") + QString(129 - 38, QChar(u'r')) +
                           QStringLiteral("/loop.trv");
    const Case cases[] = {
        {exact, 128, exact},
        {longer, 128,
         QStringLiteral("/home/surveyor/.../2025/") + QString(129 - 38, QChar(u'r')) +
             QStringLiteral("/loop.trv")},
        {QStringLiteral("/data/") + QString(140, QChar(u'n')) + QStringLiteral(".trv"), 128,
         QString(140, QChar(u'n')) + QStringLiteral(".trv")},
        {QStringLiteral("/a/b/c/d/file.trv"), 17, QStringLiteral("/a/b/c/d/file.trv")},
        {QStringLiteral("/a/b/c/d/file.trv"), 16, QStringLiteral("/a/.../file.trv")},
        {QStringLiteral("/a/b/cccccc/d/file.trv"), 20, QStringLiteral("/a/b/.../d/file.trv")},
        {QStringLiteral("/a/b/cccccc/d/file.trv"), 19, QStringLiteral("/a/.../d/file.trv")},
        {QStringLiteral("/a/b/c/d/file.trv"), 14, QStringLiteral("/.../file.trv")},
        {QStringLiteral("/a/b/c/d/file.trv"), 13, QStringLiteral("file.trv")},
        {QStringLiteral("relative/folder/name.trv"), 10, QStringLiteral("name.trv")},
    };
    ASSERT_EQ(exact.size(), 128);
    ASSERT_EQ(longer.size(), 129);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString() + " / " + std::to_string(c.maxLength));
        EXPECT_EQ(TMRUMenuManager::ShortenPath(c.path, c.maxLength), c.shown);
    }
}

TEST_F(MRUMenuManagerTest, CaptionsFollowMaskAndLength) {
    TMRUMenuManager manager(nullptr, IniPath);
    const QString path = QStringLiteral("/x/") + QString(90, QChar(u'y')) + QStringLiteral("/z.trv");
    EXPECT_EQ(manager.CreateMenuCaption(0, path), QStringLiteral("1.  /x/.../z.trv"))
        << "default mask and length 80";
    manager.SetMaxItemLength(0);
    EXPECT_EQ(manager.CreateMenuCaption(2, path), QStringLiteral("3.  ") + path);
    manager.SetMenuCaptionMask(QStringLiteral("%1:s [%0:d] 100%%"));
    EXPECT_EQ(manager.CreateMenuCaption(1, QStringLiteral("/f.trv")), QStringLiteral("/f.trv [2] 100%"));
    manager.SetMenuCaptionMask(QString());
    EXPECT_EQ(manager.CreateMenuCaption(0, QStringLiteral("/f.trv")), QStringLiteral("1.  /f.trv"));
}

TEST_F(MRUMenuManagerTest, MenusAreRebuiltAndHandedOn) {
    auto manager = MainWindowManager();
    manager->AddToRecent(QStringLiteral("/surveys/R&D/one.trv"));
    manager->AddToRecent(QStringLiteral("/surveys/two.trv"));
    EXPECT_EQ(Captions(Menu), QStringList({"(1) /surveys/two.trv", "(2) /surveys/R&&D/one.trv"}))
        << "an ampersand in a path is shown, not taken as an accelerator";

    manager->SetMenuCaptionMask(QStringLiteral("%d: %s"));
    EXPECT_EQ(Captions(Menu).first(), QStringLiteral("1: /surveys/two.trv"));

    QMenu other;
    manager->SetMenuItem(&other);
    EXPECT_TRUE(Menu.actions().isEmpty());
    EXPECT_EQ(other.actions().size(), 2);

    // A menu destroyed before the manager is let go of.
    {
        auto shortLived = std::make_unique<QMenu>();
        manager->SetPopupMenu(shortLived.get());
    }
    EXPECT_EQ(manager->PopupMenu(), nullptr);
    manager->AddToRecent(QStringLiteral("/surveys/three.trv"));
    EXPECT_EQ(other.actions().size(), 3);
}

TEST_F(MRUMenuManagerTest, ChoosingAnItemHandsItOnAndMovesItToTheTop) {
    auto manager = MainWindowManager();
    for (const char *name : {"/s/a.trv", "/s/b.trv", "/s/c.trv"})
        manager->AddToRecent(QString::fromLatin1(name));
    QStringList chosen;
    manager->OnRecentFile = [&](TMRUMenuManager *sender, const QString &fileName) {
        EXPECT_EQ(sender, manager.get());
        chosen << fileName;
    };
    auto *third = qobject_cast<TRecentMenuItem *>(Popup.actions().at(2));
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->FileName, QStringLiteral("/s/a.trv"));
    third->trigger();
    EXPECT_EQ(chosen, QStringList({"/s/a.trv"}));
    EXPECT_EQ(manager->Recent, QStringList({"/s/a.trv", "/s/b.trv", "/s/c.trv"}));
    EXPECT_EQ(Captions(Menu).first(), QStringLiteral("(1) /s/a.trv"));

    // Without a handler a click changes nothing.
    manager->OnRecentFile = nullptr;
    Menu.actions().at(1)->trigger();
    EXPECT_EQ(manager->Recent.first(), QStringLiteral("/s/a.trv"));
}

TEST_F(MRUMenuManagerTest, ListIsWrittenToItsIniFileAndReadBack) {
    const QStringList files = {QStringLiteral("/home/สมชาย/งาน/loop 1.trv"),
                               QStringLiteral("/data/a,b=c;d.trv"),
                               QStringLiteral("/data/\"quoted\" #1.trv")};
    {
        auto manager = MainWindowManager();
        EXPECT_TRUE(manager->Recent.isEmpty());
        for (auto it = files.rbegin(); it != files.rend(); ++it)
            manager->AddToRecent(*it);
    }
    const QString text = ReadText(IniPath);
    EXPECT_TRUE(text.startsWith(QStringLiteral("[Global]\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\nMaxRecent=5\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nCount=3\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nFile1=/home/สมชาย/งาน/loop 1.trv\n"))) << text.toStdString();

    TMRUMenuManager reader(nullptr, IniPath);
    reader.SetIniFileName(IniPath);
    EXPECT_EQ(reader.Recent, files);
    EXPECT_EQ(reader.MaxRecent(), 5);
}

TEST_F(MRUMenuManagerTest, IniWrittenElsewhereIsReadAndItsMaxRecentWins) {
    WriteText(IniPath, "[Other]\nKeep=1\n\n[Global]\nMaxRecent=7\nCount=4\nFile1=/a/x.trv\nFile2=\n"
                       "File3=/b/y.trv\nFile5=/never/read.trv\n");
    {
        auto manager = MainWindowManager();
        EXPECT_EQ(manager->MaxRecent(), 7) << "the stored value replaces the 5";
        EXPECT_EQ(manager->Recent, QStringList({"/a/x.trv", "/b/y.trv"}));
        EXPECT_EQ(Menu.actions().size(), 2);
    }
    QSettings ini(IniPath, QSettings::IniFormat);
    EXPECT_EQ(ini.value("Other/Keep").toInt(), 1) << "other sections are kept";
    EXPECT_EQ(ini.value("Global/Count").toInt(), 2);
    EXPECT_FALSE(ini.contains("Global/File3")) << "the section is written afresh";
    EXPECT_FALSE(ini.contains("Global/File5"));
}

TEST_F(MRUMenuManagerTest, AHugeCountOrMaxRecentReadsNoMoreThanTheListKeeps) {
    WriteText(IniPath, "[Global]\nMaxRecent=2\nCount=2000000000\nFile1=/a/1.trv\nFile2=/a/2.trv\n"
                       "File3=/a/3.trv\n");
    {
        auto manager = MainWindowManager();
        EXPECT_EQ(manager->Recent, QStringList({"/a/1.trv", "/a/2.trv"}));
    }
    WriteText(IniPath, "[Global]\nMaxRecent=2000000000\nCount=2000000000\nFile1=/a/1.trv\n");
    auto manager = MainWindowManager();
    EXPECT_EQ(manager->MaxRecent(), TMRUMenuManager::MaxRecentLimit);
    EXPECT_EQ(manager->Recent, QStringList({"/a/1.trv"}));
}

TEST_F(MRUMenuManagerTest, SectionCanBeChosen) {
    {
        TMRUMenuManager manager(nullptr, IniPath);
        manager.SetIniSection(QStringLiteral("General"));
        manager.AddToRecent(QStringLiteral("/g/one.trv"));
    }
    const QString text = ReadText(IniPath);
    EXPECT_TRUE(text.startsWith(QStringLiteral("[General]\n"))) << text.toStdString();

    TMRUMenuManager reader(nullptr, IniPath);
    reader.SetIniSection(QStringLiteral("General"));
    EXPECT_EQ(reader.Recent, QStringList({"/g/one.trv"}));
}

TEST_F(MRUMenuManagerTest, FolderThatCannotBeCreated) {
    WriteText(File("plain-file"), "not a folder");
    const QString unreachable = File("plain-file/tessarovinda/recent.ini");
    auto manager = std::make_unique<TMRUMenuManager>(nullptr, unreachable);
    manager->SetMenuItem(&Menu);
    manager->SetIniFileName(unreachable);
    EXPECT_TRUE(manager->Recent.isEmpty());
    manager->AddToRecent(QStringLiteral("/s/a.trv"));
    try {
        manager->SaveRecentFilesToIni(unreachable, QString());
        FAIL() << "no error raised";
    } catch (const EMRUManager &error) {
        EXPECT_EQ(std::string(error.what()),
                  "Failed to create directory \"" + File("plain-file/tessarovinda").toStdString() + "\"");
    }
    EXPECT_NO_THROW(manager.reset()) << "saving at the end only logs the failure";
}

TEST_F(MRUMenuManagerTest, EmptyNamesMeanTheDefaults) {
    TMRUMenuManager manager(nullptr, IniPath);
    QString fileName, section;
    manager.GetFileNameAndSection(fileName, section);
    EXPECT_EQ(fileName, IniPath);
    EXPECT_EQ(section, QStringLiteral("Global"));
    EXPECT_TRUE(TMRUMenuManager::DefaultIniFileName().endsWith(QStringLiteral("/tessarovinda/recent.ini")));
}

} // namespace
