// The floor the program's start-up is measured against: a bare Qt main
// window with a menu, a toolbar, a status bar and a 2000 x 8 table widget,
// shown, painted once and ended, as a process of its own:
//   QT_QPA_PLATFORM=offscreen build/bench/bench_bare_window
#include "bench/FirstPaintQuit.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolBar>

int main(int argc, char **argv) {
    QApplication application(argc, argv);
    tess::bench::QuitAfterFirstPaint();
    QMainWindow window;
    QMenu *file = window.menuBar()->addMenu(QStringLiteral("&File"));
    QAction *open = file->addAction(QStringLiteral("&Open..."));
    QAction *quit = file->addAction(QStringLiteral("E&xit"));
    QObject::connect(quit, &QAction::triggered, &window, &QWidget::close);
    QToolBar *toolbar = window.addToolBar(QStringLiteral("Main"));
    toolbar->addAction(open);
    toolbar->addAction(quit);
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    auto *table = new QTableWidget(2000, 8, &window);
    window.setCentralWidget(table);
    window.resize(1030, 595);
    window.show();
    return QApplication::exec();
}
