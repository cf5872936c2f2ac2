// The workbook of an adjusted network: the sheets Points, Observations and
// Statistics, numbers as numbers (angles in decimal degrees, their
// residuals in seconds, lengths in metres), a caption row on each.
#pragma once

#include "core/network/NetworkAdjustment.h"
#include "core/network/NetworkTexts.h"
#include "sheet/Worksheet.h"

#include <vector>

namespace tess {

struct TNetworkWorkbook {
    sheet::Worksheet Points{"Points"};
    sheet::Worksheet Observations{"Observations"};
    sheet::Worksheet Statistics{"Statistics"};

    // The sheets in workbook order, for sheetio::WriteWorkbook.
    std::vector<const sheet::Worksheet *> Sheets() const { return {&Points, &Observations, &Statistics}; }
};

// The sheets of a successful adjustment of net with settings.
TNetworkWorkbook NetworkWorkbook(const network::TNetwork &Net, const network::TNetworkResult &Result,
                                 const network::TNetworkSettings &Settings,
                                 const std::vector<network::TNetworkMember> &Members);

} // namespace tess
