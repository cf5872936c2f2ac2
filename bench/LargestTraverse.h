// Table text of a link traverse zig-zagging east, fixed at both ends (the
// shape TraverseBench.cpp computes): the largest the input table holds has
// 999 stations, a day's job about 50.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

namespace tess::bench {

// stations: 4 to 999.
inline std::string TraverseText(int stations) {
    std::string text;
    double n = 1500000.0, e = 600000.0;
    const double legM = 150.0;
    auto fixed = [](double n, double e) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "\t\t\t%.3f\t%.3f", n, e);
        return std::string(buf);
    };
    text += "BM1\t" + fixed(n, e - 200.0) + "\n\t\n"; // backsight due west, no angle
    for (int i = 1; i < stations - 1; ++i) {
        // Alternate 30 degrees left and right of east.
        const double angle = i == 1 ? 210.0 : (i % 2 == 0 ? 120.0 : 240.0);
        text += "S" + std::to_string(i) + "\t" + std::to_string(static_cast<int>(angle)) + ".0003";
        if (i == 1)
            text += fixed(n, e);
        text += "\n";
        const double az = (i % 2 == 1 ? 60.0 : 120.0) * M_PI / 180.0;
        if (i < stations - 2) {
            text += "\t\t\t" + std::to_string(legM) + "\n";
            n += legM * std::cos(az);
            e += legM * std::sin(az);
        }
    }
    text += "\t\t90\nBM2\n";
    return text;
}

inline std::string LargestTraverseText() {
    return TraverseText(999);
}

} // namespace tess::bench
