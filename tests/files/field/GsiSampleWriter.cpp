// Writes generated GSI files into a folder, as the fuzzer's seeds:
//   gsi_samples FOLDER
#include "tests/files/field/FieldGenerator.h"

#include <fstream>
#include <iostream>

using namespace tess;
using namespace tess::fieldtest;

// Builds five texts from one generated traverse and writes them in order. Exit code 2 means wrong
// arguments, 1 a file that could not be written; the files before that one stay in the folder.
int main(int argc, char **argv) {
    if (argc != 2) {
        std::cerr << "usage: gsi_samples FOLDER\n";
        return 2;
    }
    const std::string folder = argv[1];
    TFieldData data = GenerateField(KnownLinkTraverse(), {});
    data.Instrument = "TS16";
    data.Date = "2027-01-03";
    TFieldData short8 = data;
    // Copied after Instrument and Date are set, so both GSI-8 samples carry them too; only the
    // points are left out.
    short8.Points.clear();
    struct TSample {
        const char *Name;
        std::string Text;
    };
    const TSample samples[] = {
        {"gsi16-gon.gsi", WriteGsi(data, TGsiWidth::Gsi16)},
        {"gsi16-dms-feet.gsi", WriteGsi(data, TGsiWidth::Gsi16, TGsiAngleUnit::Dms, true)},
        {"gsi16-degrees.gsi", WriteGsi(data, TGsiWidth::Gsi16, TGsiAngleUnit::Degrees)},
        {"gsi8-mil.gsi", WriteGsi(short8, TGsiWidth::Gsi8, TGsiAngleUnit::Mil)},
        {"gsi8-gon.gsi", WriteGsi(short8, TGsiWidth::Gsi8)},
    };
    for (const TSample &sample : samples) {
        // The folder must exist already, as ofstream creates none. Binary mode keeps the line ends
        // exactly as WriteGsi made them.
        std::ofstream out(folder + "/" + sample.Name, std::ios::binary);
        out << sample.Text;
        if (!out) {
            std::cerr << "gsi_samples: cannot write " << folder << "/" << sample.Name << "\n";
            return 1;
        }
    }
    return 0;
}
