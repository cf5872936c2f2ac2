// Computed workbooks and scratch folders for the writer tests.
#pragma once

#include "tests/results/ComputationSheetSupport.h"

#include "sheet/writers/SheetWriters.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace tess::test {

// A project name with every character that needs care in some format, and
// a Thai location.
inline const std::u16string TrickyProject = u"Canal \"A\", <B> & C\tD\nE";
inline const std::u16string ThaiLocation = u"นครปฐม";

// One computed traverse in its computation sheet, as the window holds it.
struct Workbook {
    std::unique_ptr<ComputedTraverse> run;
    sheet::Worksheet sheet;
    std::unique_ptr<TComputationSheet> table;
};

inline std::unique_ptr<Workbook> BuildWorkbook(const std::string &tableText,
                                               const TUTMProjectionPacked &utm = {}) {
    auto book = std::make_unique<Workbook>();
    book->run =
        Compute(tableText, utm, TAdjustmentMethod::Compass, [](TTessarovindaInfoHeaderPackedEx &info) {
            SetInfoText(info, iiProjectName, TrickyProject);
            SetInfoText(info, iiLocation, ThaiLocation);
        });
    book->table = std::make_unique<TComputationSheet>(book->sheet);
    book->table->Fill(*book->run->Result);
    return book;
}

// The closed loop with a control azimuth typed in the middle: two sections.
inline std::string TwoSectionLoop() {
    std::string text = ReadExample("closed-loop.txt");
    const std::string leg = "\t\t\t240.150";
    text.replace(text.find(leg), leg.size(), "\t\t144.0118\t240.150");
    return text;
}

// A fresh folder under the temporary folder, removed with the object unless
// TESS_KEEP_SCRATCH is set (to look at the files a failing test wrote).
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tess-sheetio-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~ScratchFolder() {
        if (std::getenv("TESS_KEEP_SCRATCH"))
            return;
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string file(const std::string &name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

inline std::string ReadFileText(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What an independent reader found in a file (see read_workbook.py).
inline nlohmann::json ReadBack(const std::string &reader, const std::string &path) {
    const std::string out = path + "." + reader + ".json";
    const std::string command = "/usr/bin/python3 '" + std::string(TESS_READ_WORKBOOK) + "' " + reader +
                                " '" + path + "' > '" + out + "' 2> '" + out + ".err'";
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error(reader + " refused " + path + ": " + ReadFileText(out + ".err"));
    return nlohmann::json::parse(ReadFileText(out));
}

// Gnumeric's ssconvert turns the file into xlsx, which openpyxl reads, or
// into Gnumeric's own file (extension ".gnumeric"), which read_workbook.py reads.
inline nlohmann::json ReadThroughGnumeric(const std::string &path, const std::string &importer = "",
                                          const std::string &extension = ".xlsx") {
    const std::string out = path + ".converted" + extension;
    const std::string command = "ssconvert " + (importer.empty() ? "" : "--import-type=" + importer + " ") +
                                "'" + path + "' '" + out + "' > '" + out + ".log' 2>&1";
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("ssconvert refused " + path + ": " + ReadFileText(out + ".log"));
    return ReadBack(extension == ".xlsx" ? "openpyxl" : "gnumeric", out);
}

} // namespace tess::test
