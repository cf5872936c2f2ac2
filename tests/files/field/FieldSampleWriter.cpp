// Writes the sample traverse in SDR33, RW5 and LandXML, in several units,
// into a folder: the seeds of the field readers' fuzz targets.
//   field_samples FOLDER
#include "tests/files/field/FieldFormatWriters.h"

#include <cstdio>
#include <fstream>
#include <string>

// Returns 2 for a wrong argument count, 1 when a file cannot be written and 0 when all seven are.
int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: field_samples FOLDER\n");
        return 2;
    }
    using namespace fieldsample;
    const std::string folder = argv[1];
    // Binary mode keeps the line ends exactly as the writers made them. The folder must already
    // exist, because ofstream creates files but no directories.
    const auto write = [&](const std::string &name, const std::string &text) {
        std::ofstream file(folder + "/" + name, std::ios::binary);
        file << text;
        return static_cast<bool>(file);
    };
    const tess::TFieldData sample = SampleTraverse();
    // The && chain stops at the first failure: the files before it stay in the folder, and those
    // after it are not attempted.
    bool written =
        write("sample-degrees-metres.sdr", WriteSdr(sample)) &&
        write("sample-gon-feet-enz.sdr", WriteSdr(sample, {TAngle::Gon, TLength::Foot, true, 10})) &&
        write("sample-mil.sdr", WriteSdr(sample, {TAngle::Mil, TLength::Metre, false, 10})) &&
        write("sample-dms-metres.rw5", WriteRw5(sample)) &&
        write("sample-gon-usfeet.rw5", WriteRw5(sample, {TAngle::Gon, TLength::UsSurveyFoot, 42.5})) &&
        write("sample-degrees-metres.xml", WriteLandXml(sample)) &&
        write("sample-dms-feet.xml", WriteLandXml(sample, {TAngle::PackedDms, TLength::Foot}));
    if (!written) {
        std::fprintf(stderr, "field_samples: cannot write into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
