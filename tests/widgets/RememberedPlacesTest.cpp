/*
 * Checks where file dialogs start and how windows get their place back, with everything kept in
 * one ini file under a temporary home folder. The fixture points HOME at that folder before a test
 * and puts the value it read back afterwards, so a test begins with nothing kept. Some tests also
 * write or read the ini file directly, which fixes its key names and groups as well as the
 * results. The window tests save from one widget and restore into another, so the second has to
 * get its state from what was kept.
 */
#include "widgets/RememberedPlaces.h"

#include "tests/support/QtTestApp.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>

using namespace tess;

namespace {

// A private home folder, so that the settings file is the test's own.
class RememberedPlacesTest : public ::testing::Test {
protected:
    // The application object comes first because the tests make widgets and ask for screens. HOME
    // is changed only once the temporary folder is known to exist.
    void SetUp() override {
        tess::test::EnsureApplication();
        ASSERT_TRUE(Home.isValid());
        FOldHome = qgetenv("HOME");
        // Environment values are bytes, so the path is encoded as the file system expects it.
        qputenv("HOME", QFile::encodeName(Home.path()));
    }
    void TearDown() override { qputenv("HOME", FOldHome); }

    QString Settings() const { return Home.path() + QStringLiteral("/.tessarovinda.ini"); }
    // Creates the folder as well as naming it, since some cases depend on the folder really being
    // there.
    QString Folder(const QString &name) const {
        QDir(Home.path()).mkpath(name);
        return Home.path() + u'/' + name;
    }

    // Deleted from disk with its contents when the fixture is destroyed, which happens after
    // TearDown has put HOME back.
    QTemporaryDir Home;

private:
    QByteArray FOldHome;
};

} // namespace

TEST_F(RememberedPlacesTest, FileDialogsStartInTheDocumentsFolderElseTheLastOne) {
    const QString documents = Folder(QStringLiteral("documents"));
    const QString last = Folder(QStringLiteral("last"));
    // An empty file is enough here, as only its path is used.
    QFile document(documents + QStringLiteral("/canal.trv"));
    ASSERT_TRUE(document.open(QIODevice::WriteOnly));
    document.close();
    struct Case {
        const char *name;
        QString documentPath;
        QString lastFolder; // empty: none kept
        QString expected;
    };
    // The cases run down the order of preference: the document's folder, then the last folder,
    // then home. "Untitled.trv" has no folder part, so it counts as no document. "/gone" is never
    // created, so a kept folder that no longer exists gives home.
    const Case cases[] = {
        {"open document", document.fileName(), last, documents},
        {"no document", QString(), last, last},
        {"untitled document", QStringLiteral("Untitled.trv"), last, last},
        {"last folder removed since", QString(), Home.path() + QStringLiteral("/gone"), Home.path()},
        {"nothing kept", QString(), QString(), Home.path()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A key written for one case must not reach the next; the last case relies on there being
        // no file at all.
        QFile::remove(Settings());
        // The temporary QSettings writes to disk when it is destroyed at the end of its statement,
        // before the call below reads the file.
        if (!c.lastFolder.isEmpty())
            QSettings(Settings(), QSettings::IniFormat).setValue(QStringLiteral("LastFolder"), c.lastFolder);
        EXPECT_EQ(FileDialogStartFolder(c.documentPath), c.expected);
    }
}

TEST_F(RememberedPlacesTest, TheFolderOfAChosenFileIsKeptInGeneral) {
    const QString chosen = Folder(QStringLiteral("exports"));
    // Only the folder of the chosen path matters, so points.geojson is never created.
    RememberFileDialogFolder(chosen + QStringLiteral("/points.geojson"));
    // A cancelled dialog keeps the folder before.
    RememberFileDialogFolder(QString());
    EXPECT_EQ(FileDialogStartFolder(QString()), chosen);
    QFile file(Settings());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The raw text is searched because QSettings puts a key without a group under [General] in an
    // ini file, and that place is part of what is checked.
    EXPECT_TRUE(text.contains(QStringLiteral("[General]\nLastFolder=") + chosen)) << text.toStdString();
}

TEST_F(RememberedPlacesTest, AFrameOffEveryScreenIsBroughtOntoThePrimary) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char *name;
        QRect frame;
        QRect expected;
    };
    // QRect::right() is the last column inside the rectangle, so a frame starting at right() - 10
    // still shows 11 columns and has to stay where it is. Frames wholly outside move to the top
    // left corner with their size kept, and one too large for the screen is cut to the available
    // area.
    const Case cases[] = {
        {"on screen", {40, 50, 300, 200}, {40, 50, 300, 200}},
        {"partly on screen", {area.right() - 10, 50, 300, 200}, {area.right() - 10, 50, 300, 200}},
        {"beyond the right", {area.right() + 5000, 50, 300, 200}, {area.topLeft(), QSize(300, 200)}},
        {"above and left", {-4000, -3000, 300, 200}, {area.topLeft(), QSize(300, 200)}},
        {"larger than the screen", {9000, 9000, area.width() + 500, area.height() + 400}, area},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OnSomeScreen(c.frame), c.expected);
    }
}

TEST_F(RememberedPlacesTest, AWindowComesBackWithItsSizePlaceAndMaximisedState) {
    QWidget nothingKept;
    nothingKept.setGeometry(10, 20, 200, 100);
    // With no key for the name, the call reports false and must leave the geometry alone.
    EXPECT_FALSE(RestoreWindowPlacement(nothingKept, QStringLiteral("Plot")));
    EXPECT_EQ(nothingKept.geometry(), QRect(10, 20, 200, 100));

    {
        // The block destroys these widgets before their successors are made under the same names.
        QWidget plot;
        plot.setGeometry(60, 70, 320, 240);
        SaveWindowPlacement(plot, QStringLiteral("Plot"));
        QWidget log;
        log.showMaximized();
        SaveWindowPlacement(log, QStringLiteral("Log"));
    }
    QWidget plot;
    ASSERT_TRUE(RestoreWindowPlacement(plot, QStringLiteral("Plot")));
    EXPECT_EQ(plot.geometry(), QRect(60, 70, 320, 240));
    QWidget log;
    ASSERT_TRUE(RestoreWindowPlacement(log, QStringLiteral("Log")));
    EXPECT_TRUE(log.isMaximized());
    // One key for each window, in "Windows".
    const QSettings ini(Settings(), QSettings::IniFormat);
    EXPECT_TRUE(ini.contains(QStringLiteral("Windows/Plot")));
    EXPECT_TRUE(ini.contains(QStringLiteral("Windows/Log")));
}

TEST_F(RememberedPlacesTest, AWindowKeptOffEveryScreenComesBackOntoOne) {
    {
        // As kept by a run on a second monitor since unplugged.
        QWidget preview;
        preview.setGeometry(6000, 5000, 320, 240);
        SaveWindowPlacement(preview, QStringLiteral("PrintPreview"));
    }
    QWidget preview;
    ASSERT_TRUE(RestoreWindowPlacement(preview, QStringLiteral("PrintPreview")));
    // An overlap with any one screen is enough; the exact new position is left open, but the size
    // must be the one saved.
    bool onScreen = false;
    for (const QScreen *screen : QGuiApplication::screens())
        onScreen = onScreen || screen->geometry().intersects(preview.frameGeometry());
    EXPECT_TRUE(onScreen) << preview.frameGeometry().x() << "," << preview.frameGeometry().y();
    EXPECT_EQ(preview.size(), QSize(320, 240));
}
