// The DXF commands of the command line: the plot drawing of a computed
// traverse, and the outline of any DXF drawing as our reader sees it.
#pragma once

#include "TraverseJob.h"

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace tess {

// Computes the traverse named by compute's arguments ({"compute", IN,
// options...}); throws what compute throws for bad input or usage.
using TComputeForPlot =
    std::function<std::unique_ptr<TTraverseJob>(const std::vector<std::string> &computeArgs)>;

// tessarovinda plot IN --dxf OUT.dxf [--base BASE.dxf] [compute's UTM and datum options]
// Writes the plot drawing with the base drawing merged, texts at their own
// points. Returns 0 done, 1 bad input or a reader error in the base drawing,
// 2 bad usage.
int RunPlotDxfCommand(const std::vector<std::string> &args, const TComputeForPlot &compute, std::ostream &out,
                      std::ostream &err);

// tessarovinda dxf FILE.dxf [--json] [--write OUT.dxf]
// Prints the layers with their colours, the entity lists with their counts,
// the extents and the skipped names. Reader messages go to err. Returns 0,
// 1 when the reader raised an error or the file could not be written, 2 for
// bad usage.
int RunDxfCommand(const std::vector<std::string> &args, std::ostream &out, std::ostream &err);

// The usage lines of the two commands.
std::string DxfUsageText();

} // namespace tess
