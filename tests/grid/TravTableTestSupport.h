// Helpers shared by the input table tests: typing a traverse into a table.
#pragma once

#include "grid/model/TravTable.h"

#include <string>
#include <vector>

namespace tess::test {

struct StationRow {
    std::string name = {};
    std::string angle = {};
    std::string northing = {};
    std::string easting = {};
};

struct LinkRow {
    std::string azimuth = {};
    std::string distance = {};
};

inline int StationRowOf(int index) { return 2 * index + 1; } // index from 0
inline int LinkRowOf(int index) { return 2 * index + 2; }     // link from station index

// Types the given texts into the station and link rows from row 1 on; empty
// texts are left untyped.
inline void TypeTraverse(TTravTable &table, const std::vector<StationRow> &stations,
                         const std::vector<LinkRow> &links = {}) {
    auto put = [&table](int col, int row, const std::string &text) {
        if (!text.empty())
            table.SetCellText(col, row, text);
    };
    for (int i = 0; i < static_cast<int>(stations.size()); ++i) {
        const int r = StationRowOf(i);
        put(TTravTable::colStation, r, stations[i].name);
        put(TTravTable::colHozAngle, r, stations[i].angle);
        put(TTravTable::colNorthing, r, stations[i].northing);
        put(TTravTable::colEasting, r, stations[i].easting);
    }
    for (int i = 0; i < static_cast<int>(links.size()); ++i) {
        const int r = LinkRowOf(i);
        put(TTravTable::colAzimuth, r, links[i].azimuth);
        put(TTravTable::colHozDist, r, links[i].distance);
    }
}

inline std::vector<StationRow> NamedStations(int count) {
    std::vector<StationRow> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back({"P" + std::to_string(i + 1), "", "", ""});
    return rows;
}

} // namespace tess::test
