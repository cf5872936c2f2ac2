// tessarovinda import FIELD OUT [--format gsi|sdr|rw5|landxml] [--control FILE]
//                     [--refraction K] [--report REPORT.txt] [--json]
// Reads a total station's field file, reduces it to a traverse and writes
// the traverse as a document (OUT ending in .trv, with the project texts
// the file holds) or as table text (any other name).
#pragma once

#include "app/CommandTable.h"
#include "files/field/FieldReduction.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace tess::cli {

// args[0] is "import". Throws TUsageFailure and TInputFailure (a file that
// cannot be read, a field file that forms no traverse). The reduction's
// warnings go to err, a line each.
int Import(const std::vector<std::string> &args, std::ostream &out, std::ostream &err);

// The reduction report as --json prints it: Format, Setups, Legs,
// SideShots, Skipped, Warnings.
std::string ReductionJson(const TReduction &reduction);

// Its entry in the command table.
extern const TCommand kImportCommand;

} // namespace tess::cli
