// tessarovinda export IN OUT [--format F] [UTM options]
// Computes a traverse as "compute" does and writes the workbook the window
// saves after that computation, in a spreadsheet format.
#pragma once

#include "app/CommandTable.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace tess::cli {

// args[0] is "export". Throws TUsageFailure and TInputFailure.
int Export(const std::vector<std::string> &args, std::ostream &out);

// Its entry in the command table.
extern const TCommand kExportCommand;

} // namespace tess::cli
