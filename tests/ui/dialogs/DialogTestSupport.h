// A QApplication for widget tests, created once on first use, and a guard so
// that no test reaches the user's real configuration folder.
#pragma once

#include "tests/support/QtTestApp.h"

#include <QStandardPaths>

class WidgetTest : public tess::test::WidgetTest {
public:
    static void SetUpTestSuite() {
        tess::test::EnsureApplication();
        QStandardPaths::setTestModeEnabled(true);
    }
};
