// The plot command of the main window: it shows the plot of the last
// computation, and nothing before one.
#include "tests/ui/main/MainWindowTestSupport.h"

#include <QToolButton>

using namespace tess;
using namespace tess::test;

namespace {

using PlotCommandsTest = MainWindowTest;

TEST_F(PlotCommandsTest, ShowsThePlotOfTheLastComputation) {
    Window->mnuProjectViewPlot->trigger();
    EXPECT_TRUE(Prompts.PlotShown.empty());

    PasteExample();
    Compute();
    ASSERT_TRUE(Window->tbtViewPlot->isEnabled());
    Window->tbtViewPlot->click();
    ASSERT_EQ(Prompts.PlotShown.size(), 1u);
    EXPECT_EQ(Prompts.PlotShown[0], Window->LastResult());

    // A second computation is what the next plot shows.
    Compute();
    Window->mnuProjectViewPlot->trigger();
    ASSERT_EQ(Prompts.PlotShown.size(), 2u);
    EXPECT_EQ(Prompts.PlotShown[1], Window->LastResult());
    EXPECT_NE(Prompts.PlotShown[0], Prompts.PlotShown[1]);
}

} // namespace
