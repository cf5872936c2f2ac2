// Helpers shared by the input table tests: typing a traverse into a table.
#pragma once

#include "grid/model/TravTable.h"

#include <map>
#include <string>
#include <utility>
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

// Keeps its cells in a map of its own, as a widget keeps them in its
// worksheet: whatever bypasses the three cell functions is lost.
class MapBackedTable : public TTravTable {
public:
    MapBackedTable() : TTravTable(DefaultRowCount, TCellsElsewhere{}) {}
    std::string CellText(int col, int row) const override {
        const auto it = FMap.find({col, row});
        return it == FMap.end() ? std::string() : it->second;
    }
    void CopyCellText(int col, int row, std::string &out) const override {
        const auto it = FMap.find({col, row});
        if (it == FMap.end())
            out.clear();
        else
            out.assign(it->second);
    }
    void SetCellText(int col, int row, const std::string &text) override {
        ++Writes;
        FMap[{col, row}] = text;
    }
    int Writes = 0;

private:
    std::map<std::pair<int, int>, std::string> FMap;
};

} // namespace tess::test
