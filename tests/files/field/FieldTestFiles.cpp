/*
 * Looks up lines of a text by number and uses them to check that the line numbers a reader
 * recorded lead back to the names it read. Separately, it runs Total Open Station's command line
 * parser on a text and turns the GeoJSON it writes into rows that a test can compare with its own
 * reading. The text and the result pass through temporary files, and no state is kept between
 * calls.
 */
#include "tests/files/field/FieldTestFiles.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace fieldsample {

std::size_t LineCount(const std::string &text) {
    std::size_t count = 0;
    for (char c : text)
        count += c == '\n';
    // Adds a last line that has no line feed: "a\nb" counts 2, "a\n" counts 1 and an empty text 0.
    return count + (!text.empty() && text.back() != '\n');
}

std::string LineAt(const std::string &text, std::size_t n) {
    std::size_t start = 0;
    for (std::size_t line = 1; line < n; ++line) {
        start = text.find('\n', start);
        if (start == std::string::npos)
            return {};
        ++start;
    }
    // Without a further line feed find gives npos, and substr cuts the huge count down to what is
    // left. A start equal to the size is allowed and gives an empty line.
    std::string line = text.substr(start, text.find('\n', start) - start);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

// Searches for a substring, so it does not tell which field of the line holds the name. EXPECT
// instead of ASSERT lets one run show all the wrong lines.
void ExpectLinesName(const std::string &text, const tess::TFieldData &read) {
    for (const tess::TFieldSetup &setup : read.Setups) {
        EXPECT_NE(LineAt(text, setup.Line).find(setup.Station), std::string::npos)
            << "line " << setup.Line << " for setup " << setup.Station;
        for (const tess::TFieldObservation &observation : setup.Observations)
            EXPECT_NE(LineAt(text, observation.Line).find(observation.Target), std::string::npos)
                << "line " << observation.Line << " for pointing to " << observation.Target;
    }
    for (const tess::TFieldPoint &point : read.Points)
        EXPECT_NE(LineAt(text, point.Line).find(point.Name), std::string::npos) << "line " << point.Line;
}

std::optional<std::vector<TOracleRow>> TotalOpenStationPoints(const std::string &text,
                                                              const std::string &format, bool raw) {
    const char *tool = "/usr/bin/totalopenstation-cli-parser";
    if (access(tool, X_OK) != 0)
        return std::nullopt;
    // The process id and the format in the name keep test processes running at the same time out
    // of each other's files.
    const std::string base = testing::TempDir() + "tops-" + std::to_string(getpid()) + "-" + format;
    const std::string input = base + ".in", output = base + ".json";
    // The temporary stream is closed at the end of this statement, so the text is written out
    // before the tool starts.
    std::ofstream(input, std::ios::binary) << text;
    // GeoJSON keeps every property it read (its CSV leaves some out).
    const std::string command = std::string(tool) + " -i '" + input + "' -o '" + output +
                                "' --overwrite -f " + format + " -t geojson" + (raw ? " -r" : "") +
                                " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_EQ(status, 0) << command;
    std::vector<TOracleRow> rows;
    std::ifstream file(output);
    // The false makes a parse error a discarded value instead of an exception; a missing output
    // file ends up there as well.
    const nlohmann::json document = nlohmann::json::parse(file, nullptr, false);
    EXPECT_FALSE(document.is_discarded()) << "Total Open Station wrote no GeoJSON";
    if (document.is_discarded() || !document.contains("features"))
        return rows;
    // A property that is missing, null or not a number gives an unset value, where value() would
    // throw on a null.
    const auto number = [](const nlohmann::json &properties, const char *name) -> std::optional<double> {
        const auto found = properties.find(name);
        if (found == properties.end() || !found->is_number())
            return std::nullopt;
        return found->get<double>();
    };
    for (const nlohmann::json &feature : document["features"]) {
        const nlohmann::json &properties = feature["properties"];
        TOracleRow row;
        row.Type = properties.value("desc", std::string());
        row.Name = properties.contains("point_name") ? properties["point_name"].get<std::string>()
                                                     : std::to_string(feature.value("id", -1));
        const nlohmann::json &coordinates = feature["geometry"]["coordinates"];
        row.Easting = coordinates.at(0).get<double>();
        row.Northing = coordinates.at(1).get<double>();
        row.Angle = number(properties, "angle");
        row.ZenithAngle = number(properties, "z_angle");
        row.Distance = number(properties, "dist");
        row.TargetHeight = number(properties, "th");
        row.InstrumentHeight = number(properties, "ih");
        row.Station = properties.value("station_name", std::string());
        rows.push_back(row);
    }
    std::remove(input.c_str());
    std::remove(output.c_str());
    return rows;
}

} // namespace fieldsample
