#include "ui/main/StartUp.h"

#include "ui/dialogs/AboutBox.h"
#include "ui/dialogs/Configurations.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ResultFolders.h"
#include "ui/main/TessApplication.h"
#include "widgets/Language.h"
#include "widgets/RememberedPlaces.h"
#include "widgets/ThinkingBox.h"

#include <QDir>
#include <QStringList>
#include <QTimer>

namespace tess {

namespace {
constexpr int kResultFolderSweepDelayMs = 3000;
} // namespace

int RunMainWindow(int &argc, char **argv) {
    TTessarovindaApplication application(argc, argv);
    // What "Open result in spreadsheet program" left behind in a run that
    // ended by a signal or the loss of its display, swept once the window is
    // up: listing a crowded temporary folder would delay the first paint.
    QTimer::singleShot(kResultFolderSweepDelayMs, &application,
                       [] { SweepStaleResultFolders(QDir::tempPath(), kStaleResultFolderSeconds); });
    int status = 0;
    {
        // Read before any window exists, written back when the program ends.
        TConfigurations configurations;
        // The busy indicator is made when a command first shows it: making
        // it loads its font, which the window's start need not wait for.
        QApplication::setApplicationName(QString::fromLatin1(TfrmMain::AppTitle));
        // The language is in force before the first window is made; a file
        // not found leaves the standard texts, and says why.
        if (const auto language = LanguageFromKey(configurations.Language)) {
            QString error;
            if (!SetLanguage(*language, {}, &error))
                qWarning("%s", qUtf8Printable(error));
        }
        {
            TfrmMain frmMain;
            frmMain.SetAdjustmentSettings(configurations.Adjustment);
            TfrmAboutBox aboutBox;
            frmMain.SetAboutBox(&aboutBox);
            frmMain.SetConfigurations(&configurations);
            const QStringList arguments = QApplication::arguments();
            if (arguments.size() > 1)
                frmMain.SetStartFile(arguments.at(1));
            // The size, place and maximised state of the last run's window.
            RestoreWindowPlacement(frmMain, QStringLiteral("MainWindow"));
            frmMain.show();
            // Without a window manager nothing else activates the window.
            frmMain.activateWindow();
            status = QApplication::exec();
            configurations.Adjustment = frmMain.AdjustmentSettings();
        }
        FreeThinkingBox();
    }
    return status;
}

} // namespace tess
