// libFuzzer entry: any bytes given to the GSI reader must be read or
// refused without a crash, a hang or a read outside the buffer, and what it
// read must reduce without one; every skipped record names a line of the
// text, and a traverse made is table text the input table can hold.
#include "files/field/FieldReduction.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    tess::TFieldData field;
    tess::TFileError error;
    if (!tess::ReadGsi(text, field, error)) {
        if (error.Reason.empty())
            std::abort();
        return 0;
    }
    const std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    const tess::TReduction reduction = tess::ReduceField(field, {});
    for (const tess::TFieldSkipped &skipped : reduction.Skipped) {
        if (skipped.Line == 0 || skipped.Line > lines || skipped.Reason.empty())
            std::abort();
    }
    if (reduction.Refusal.empty() == reduction.TableText.empty())
        std::abort();
    if (reduction.TableText.find('\0') != std::string::npos)
        std::abort();
    return 0;
}
