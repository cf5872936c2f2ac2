// tessarovinda network IN... [--json] [--free] [--confidence P] [sigma options]
//                    [--relative-precision MM,PPM] [--control FILE] [--export-gama OUT.xml]
// Adjusts traverses (documents, table texts), field files and GNU Gama
// gama-local networks together as one network by least squares, and prints the
// adjusted points, every observation's residual and tests, and the relative
// ellipses of the observed pairs.
#pragma once

#include "app/CommandTable.h"
#include "core/network/NetworkAdjustment.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace tess::cli {

// args[0] is "network". Throws TUsageFailure and TInputFailure (a file that
// cannot be read, two inputs fixing one name apart, a network the
// adjustment refuses).
int Network(const std::vector<std::string> &args, std::ostream &out, std::ostream &err);

// What the printed report of a network is asked for with (--report, --paper,
// --landscape, --portrait) and the settings it states.
struct TNetworkReportRequest {
    std::string reportPath;
    std::string paper;
    bool landscape = false, portrait = false;
    network::TNetworkSettings settings;
};

// What the picture of a network is asked for with (--png, --size,
// --relative-ellipses, --confidence-ellipses).
struct TNetworkPlotRequest {
    std::string pngPath;
    int width = 0, height = 0;
    bool relative = false, confidence = false;
};

// Its entry in the command table.
extern const TCommand kNetworkCommand;

} // namespace tess::cli
