// libFuzzer entry: any bytes given to the in-memory traverse reader must be
// read or refused without a crash, a hang or a read outside the buffer.
#include "files/TraverseFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    tess::TBlockFileReadWrite file;
    if (file.ReadTraverseBytes(data, size)) {
        // What was read must save and read back as the same table, as a
        // document saved by the program would (with this release's header).
        if (file.LineStrings.size() > tess::kGridLineCapacity)
            std::abort();
        const std::vector<uint8_t> bytes = file.WriteTraverseBytes();
        tess::TBlockFileReadWrite again;
        if (!again.ReadTraverseBytes(bytes.data(), bytes.size()) || again.LineStrings != file.LineStrings)
            std::abort();
    } else if (!file.ReadError.Failed() || file.ReadError.Reason.empty()) {
        std::abort();
    }
    return 0;
}
