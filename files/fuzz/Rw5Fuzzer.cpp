// libFuzzer entry: any bytes given to the reader of Carlson RW5 field files must be read
// or refused without a crash, a hang or a read outside the buffer.
#include "files/field/FieldData.h"
#include "files/fuzz/FieldFuzzChecks.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    tess::TFieldData field;
    tess::TFileError error;
    const bool read = tess::ReadRw5(text, field, error);
    tess::fuzz::CheckFieldRead(read, text, field, error);
    return 0;
}
