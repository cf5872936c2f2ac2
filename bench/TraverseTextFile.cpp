// Writes the table text of the benchmark traverse of N stations (4 to 999)
// on standard output, for timing the command line as a whole process:
//   build/bench/bench_traverse_text 50 >/tmp/t50.txt
//   tessarovinda compute /tmp/t50.txt
#include "bench/LargestTraverse.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv) {
    const int stations = argc == 2 ? std::atoi(argv[1]) : 0;
    if (stations < 4 || stations > 999) {
        std::fprintf(stderr, "usage: bench_traverse_text N (4 to 999 stations)\n");
        return 2;
    }
    const std::string text = tess::bench::TraverseText(stations);
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() ? 0 : 1;
}
