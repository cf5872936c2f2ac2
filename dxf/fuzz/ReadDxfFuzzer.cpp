// libFuzzer entry: any bytes given to the DXF reader must be read or refused
// without a crash, a hang or a read outside what was loaded; what was read
// must write, read back without a reader error, and keep its entities.
#include "DxfReader.h"
#include "DxfWriter.h"

#include <cstdlib>

namespace {

using namespace tess::dxf;

struct Outcome {
    std::unique_ptr<DXF_Object> drawing;
    bool error = false;
};

Outcome Read(const void *data, std::size_t size) {
    DxfMemorySource source(data, size);
    DxfReaderUi ui; // answers OK: reading goes on past bad entities
    DXF_Reader reader(source, ui);
    std::vector<std::string> skipped;
    reader.set_skipped_list(&skipped);
    reader.read_file();
    Outcome out;
    out.drawing = std::make_unique<DXF_Object>("fuzz");
    out.drawing->layers = reader.release_control_of_layers();
    out.drawing->emin = reader.get_min_extent();
    out.drawing->emax = reader.get_max_extent();
    out.error = reader.had_error();
    return out;
}

std::size_t EntityCount(const DXF_Object &d) {
    std::size_t n = 0;
    for (const auto &layer : d.layers)
        for (const auto &list : layer->entity_lists)
            n += list->entities.size();
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    Outcome first = Read(data, size);
    DxfStringSink sink;
    first.drawing->write_to_sink(sink);
    Outcome second = Read(sink.Bytes.data(), sink.Bytes.size());
    if (second.error || EntityCount(*second.drawing) != EntityCount(*first.drawing))
        std::abort();
    return 0;
}
