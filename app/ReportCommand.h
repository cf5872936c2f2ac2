// tessarovinda report IN --pdf OUT.pdf [--paper A4|Letter] [--landscape]
// The printed report of the computation written as PDF, without a display.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tess::cli {

// args[0] is "report". Throws TUsageFailure and TInputFailure.
int Report(const std::vector<std::string> &args, std::ostream &out);

} // namespace tess::cli
