// A QApplication for widget tests, created once on first use, and a guard so
// that no test reaches the user's real configuration folder.
#pragma once

#include <QApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

class WidgetTest : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        if (!QApplication::instance()) {
            static int argc = 1;
            static char name[] = "test_dialogs";
            static char *argv[] = {name, nullptr};
            new QApplication(argc, argv);
        }
        QStandardPaths::setTestModeEnabled(true);
    }
};
