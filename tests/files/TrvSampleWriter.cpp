// Writes the sample traverse files (current layout and release 1.20 layout)
// into a folder: seeds for the fuzzer and fixtures for the tests.
#include "tests/files/TrvSamples.h"

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: trv_samples FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    const auto write = [&](const std::string &name, const std::vector<uint8_t> &bytes) {
        std::ofstream out(folder + "/" + name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "trv_samples: cannot write %s/%s\n", folder.c_str(), name.c_str());
            return false;
        }
        return true;
    };
    const bool ok = write("current-2.75.trv", trvsample::BuildCurrent(trvsample::TypicalCurrentSample())) &&
                    write("older-1.20.trv", trvsample::BuildOlder(trvsample::TypicalOlderSample()));
    return ok ? 0 : 1;
}
