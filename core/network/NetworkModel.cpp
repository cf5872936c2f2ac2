/*
 * Looks a point up by exact name, scanning in order, so the first of duplicates wins.
 */
#include "core/network/NetworkModel.h"

namespace tess::network {

int TNetwork::Find(const std::string &name) const {
    for (std::size_t i = 0; i < Points.size(); ++i) {
        if (Points[i].Name == name)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace tess::network
