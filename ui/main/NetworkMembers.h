// The members of a network project as the window reads them: each file's
// kind and station count for the Network page, and the whole project as one
// network for the adjustment. Traverse documents, table texts and field
// files are computed as the window computes a traverse (their stations
// carried by the compass rule give the approximate coordinates); GNU Gama
// gama-local documents are read as they are.
#pragma once

#include "core/network/NetworkAdjustment.h"
#include "files/NetworkProject.h"
#include "files/field/FieldReduction.h"

#include <string>
#include <vector>

namespace tess {

class TConfigurations;

enum class TMemberKind { Missing, Unreadable, TraverseDocument, TableText, FieldFile, GamaLocal };

// One member, read.
struct TNetworkMember {
    std::string Path; // absolute
    TMemberKind Kind = TMemberKind::Missing;
    std::string KindText; // "traverse document", "Leica GSI field file", ...
    int StationCount = 0; // stations of a traverse, points of a gama-local network
    std::string Fault;    // why a missing or unreadable member cannot be used
    network::TNetwork Net; // its points and observations (SourceFile not yet set)
};

// Reads the file at path as a member. Never throws: a file that cannot be
// read or computed comes back Missing or Unreadable with Fault naming it.
TNetworkMember ReadNetworkMember(const std::string &path, const TNetworkProjectSettings &settings,
                                 const TReductionTolerances &tolerances);

// The members merged into one network, each observation's SourceFile its
// member's index. False with fault naming the file or point when a member
// cannot be used or two fix one name apart.
bool MergeMembers(const std::vector<TNetworkMember> &members, network::TNetwork &net, std::string &fault);

// The adjustment's settings from the project's.
network::TNetworkSettings AdjustmentSettingsOf(const TNetworkProjectSettings &settings);

// The reduction tolerances of the program's settings file (Import field data).
TReductionTolerances FieldTolerances(const TConfigurations *configurations);

} // namespace tess
