// Small owners for the libgsf objects the xls and ods writers use.
#pragma once

#include "sheet/writers/SheetWriters.h"

#include <gsf/gsf.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tess::sheetio {

// Holds one GObject reference.
template <class T> class GsfRef {
public:
    explicit GsfRef(T *object = nullptr) : object_(object) {}
    GsfRef(const GsfRef &) = delete;
    GsfRef &operator=(const GsfRef &) = delete;
    ~GsfRef() {
        if (object_)
            g_object_unref(object_);
    }
    T *get() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    T *object_;
};

inline void GsfInit() {
    static const bool done = [] {
        gsf_init();
        return true;
    }();
    (void)done;
}

inline void GsfWrite(GsfOutput *out, const void *data, std::size_t size, const char *what) {
    if (size > 0 && !gsf_output_write(out, size, static_cast<const guint8 *>(data)))
        throw WriteError(std::string(what) + ": cannot write");
}

inline void GsfClose(GsfOutput *out, const char *what) {
    if (!gsf_output_close(out)) {
        const GError *error = gsf_output_error(out);
        throw WriteError(std::string(what) + ": " + (error ? error->message : "cannot finish"));
    }
}

// The bytes written to a memory output so far.
inline std::vector<std::uint8_t> GsfMemoryBytes(GsfOutput *memory) {
    const guint8 *data = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory));
    const auto size = static_cast<std::size_t>(gsf_output_size(memory));
    return data ? std::vector<std::uint8_t>(data, data + size) : std::vector<std::uint8_t>{};
}

} // namespace tess::sheetio
