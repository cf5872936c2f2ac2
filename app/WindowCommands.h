// The entries of the commands that draw with Qt, report and plot, in the
// one command table. They run in the window's program: their functions are
// in tess_cli, which the tessarovinda executable does not link, so that it
// starts without loading any Qt library.
#pragma once

#include "app/CommandTable.h"

namespace tess {

namespace cli {
extern const TCommand kReportCommand;
} // namespace cli

extern const cli::TCommand kPlotCommand;

} // namespace tess
