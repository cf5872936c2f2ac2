// tessarovinda report IN --pdf OUT.pdf [--paper A4|Letter] [--landscape | --portrait]
// The printed report of the computation written as PDF, without a display.
// Paper names are read whatever their case; stored margins that do not fit
// the paper fall back to the defaults with a message on err.
#pragma once

#include "app/WindowCommands.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace tess::cli {

// args[0] is "report". Throws TUsageFailure and TInputFailure.
int Report(const std::vector<std::string> &args, std::ostream &out, std::ostream &err);

// Its entry in the command table is in app/WindowCommands.h.

} // namespace tess::cli
