// The printed report of an adjusted network: title block, its members, the
// statistics, the points, the observations with residuals and reliability,
// and the relative ellipses of the observed pairs, laid out by the report's
// fitted columns (landscape, smaller type or further pages where a table is
// wide).
#pragma once

#include "core/network/NetworkAdjustment.h"
#include "core/network/NetworkTexts.h"
#include "print/ReportLayout.h"

#include <vector>

namespace tess {

// Fills report's title, blocks and tables from a successful adjustment of
// net with settings (the confidence and the relative-precision test). The
// page setup in report.FDrawOptions is kept; call GeneratePages after.
void SetNetworkReport(TReportLayout &Report, const network::TNetwork &Net, const network::TNetworkResult &Result,
                      const network::TNetworkSettings &Settings,
                      const std::vector<network::TNetworkMember> &Members);

} // namespace tess
