// Writes the inputs bench/peak_memory.sh runs every command on, each at the
// size limit of its kind: a traverse document of 999 stations whose names
// are 65,000 bytes, table text of the 999-station traverse padded with blank
// lines to 16 MiB and 16 MiB of blank lines alone, a DXF drawing and field
// files (GSI-16, SDR33, RW5, LandXML) of about 60 MiB, and a small drawing
// and small field files for each command's floor. Run: bench_peak_inputs FOLDER
#include "files/TraverseFile.h"
#include "files/field/FieldData.h"
#include "grid/model/TableText.h"
#include "tests/files/field/FieldFormatWriters.h"
#include "tests/files/field/FieldGenerator.h"

#include "bench/LargestTraverse.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace tess;

bool WriteText(const std::string &path, const std::string &text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

// The lines of table text, without the line ends.
std::vector<std::string> Lines(const std::string &text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The 999-station traverse as a document, each station named by its number
// and padded to nameBytes.
bool WriteDocument(const std::string &path, const std::string &tableText, std::size_t nameBytes) {
    std::vector<std::string> rows;
    for (std::string line : Lines(tableText)) {
        const std::size_t tab = line.find('\t');
        if (tab != std::string::npos && tab > 0 && nameBytes > tab)
            line.insert(tab, std::string(nameBytes - tab, 'n'));
        // A document stores seven cells a row; the table text gives the
        // first ones only.
        std::size_t cells = 1;
        for (char c : line)
            cells += c == '\t';
        for (; cells < 7; ++cells)
            line += '\t';
        rows.push_back(line);
    }
    TBlockFileReadWrite file(path);
    file.AssignLineStrings(rows);
    if (!file.WriteTraverseFile()) {
        std::cerr << file.SaveError.Message() << '\n';
        return false;
    }
    return true;
}

// Lines in layer 0 until the drawing holds about targetBytes.
std::string LargeDxf(std::size_t targetBytes) {
    std::string text = "0\nSECTION\n2\nENTITIES\n";
    char buffer[256];
    for (long i = 0; text.size() + 200 < targetBytes; ++i) {
        const double x = 600000.0 + static_cast<double>(i % 5000) * 3.25,
                     y = 1500000.0 + static_cast<double>(i / 5000) * 2.5;
        std::snprintf(buffer, sizeof buffer,
                      "0\nLINE\n8\n0\n10\n%.3f\n20\n%.3f\n30\n0.0\n11\n%.3f\n21\n%.3f\n31\n0.0\n", x, y,
                      x + 2.0, y + 1.5);
        text += buffer;
    }
    return text + "0\nENDSEC\n0\nEOF\n";
}

// Field data of a zigzag traverse of stations with sets per setup, the
// sets raised until the text made of it reaches about targetBytes.
std::string LargeField(const std::function<std::string(const TFieldData &)> &write, std::size_t targetBytes) {
    std::vector<fieldtest::TKnownPoint> points;
    for (int i = 0; i < 400; ++i)
        points.push_back({"P" + std::to_string(i), 1500000.0 + i * 180.0 + (i % 2) * 35.5,
                          600000.0 + (i % 3) * 61.25, 10.0 + (i % 7) * 0.8});
    fieldtest::TGeneratorSettings settings;
    settings.SideShot = false;
    settings.Sets = 1;
    const std::size_t one = write(fieldtest::GenerateField(points, settings)).size();
    settings.Sets = std::max<int>(1, static_cast<int>(targetBytes / std::max<std::size_t>(one, 1)));
    std::string text = write(fieldtest::GenerateField(points, settings));
    while (text.size() > targetBytes && settings.Sets > 1) {
        settings.Sets = settings.Sets * 9 / 10;
        text = write(fieldtest::GenerateField(points, settings));
    }
    return text;
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::cerr << "usage: bench_peak_inputs FOLDER\n";
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    const std::string traverse = bench::LargestTraverseText();
    std::string padded = traverse;
    padded.resize(kMaxTableTextBytes, '\n');
    const std::size_t field = 60u * 1024u * 1024u;
    bool ok = WriteText(folder + "table.txt", padded) &&
              WriteText(folder + "blank-lines.txt", std::string(kMaxTableTextBytes, '\n')) &&
              WriteDocument(folder + "document.trv", traverse, 65000) &&
              WriteText(folder + "drawing.dxf", LargeDxf(63u * 1024u * 1024u)) &&
              WriteText(folder + "small.dxf", LargeDxf(4096));
    const auto gsi = [](const TFieldData &d) { return fieldtest::WriteGsi(d, fieldtest::TGsiWidth::Gsi16); };
    const auto sdr = [](const TFieldData &d) { return fieldsample::WriteSdr(d); };
    const auto rw5 = [](const TFieldData &d) { return fieldsample::WriteRw5(d); };
    const auto xml = [](const TFieldData &d) { return fieldsample::WriteLandXml(d); };
    const TFieldData sample = fieldsample::SampleTraverse();
    ok = ok && WriteText(folder + "small.gsi", gsi(sample)) && WriteText(folder + "small.sdr", sdr(sample)) &&
         WriteText(folder + "small.rw5", rw5(sample)) && WriteText(folder + "small.xml", xml(sample)) &&
         WriteText(folder + "field.gsi", LargeField(gsi, field)) &&
         WriteText(folder + "field.sdr", LargeField(sdr, field)) &&
         WriteText(folder + "field.rw5", LargeField(rw5, field)) &&
         WriteText(folder + "field.xml", LargeField(xml, field));
    if (!ok)
        std::cerr << "bench_peak_inputs: could not write the inputs into " << folder << '\n';
    return ok ? 0 : 1;
}
