// The DXF commands of the command line: the plot drawing of a computed
// traverse, and the outline of any DXF drawing as our reader sees it.
#pragma once

#include "app/CommandTable.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace tess {

// tessarovinda plot IN [--dxf OUT.dxf] [--png OUT.png [--size WxH]] [--base BASE.dxf]
//                      [compute's UTM and datum options]
// Computes IN as compute does and writes the plot drawing with the base
// drawing merged, texts at their own points, and / or the picture of the plot
// window's drawing area at its initial view (764 x 314 unless --size). Returns 0 done, 1 for a reader
// error in the base drawing; throws the command line's input and usage
// failures, a file that could not be written among them.
int RunPlotDxfCommand(const std::vector<std::string> &args, std::ostream &out, std::ostream &err);

// tessarovinda dxf FILE.dxf [--json] [--write OUT.dxf]
// Prints the layers with their colours, the entity lists with their counts,
// the extents and the skipped names. Reader messages go to err. Returns 0,
// or 1 when the reader raised an error; throws the command line's usage
// failure, and its input failure when the file could not be written.
int RunDxfCommand(const std::vector<std::string> &args, std::ostream &out, std::ostream &err);

// Their entries in the command table (plot's in app/WindowCommands.h).
extern const cli::TCommand kDxfCommand;

} // namespace tess
