// The one QApplication of a widget test process. gtest_main owns main(), so
// the application is made on first need and lives until the process ends.
#pragma once

#include <QApplication>
#include <QDir>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace tess::test {

// HOME points into a private folder, removed when the process ends, so that
// windows keeping their places in the settings file never touch the user's.
inline void EnsureApplication() {
    if (QApplication::instance())
        return;
    static std::string home = QDir::tempPath().toStdString() + "/tess-widgettest-home-XXXXXX";
    if (!mkdtemp(home.data()))
        std::abort();
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(home, ignored);
    });
    qputenv("HOME", home.c_str());
    static int argc = 1;
    static char name[] = "tessarovinda-test";
    static char *argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

// Base of every fixture that touches widgets.
class WidgetTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureApplication(); }
};

} // namespace tess::test
