// Where a DXF writer puts its bytes, and the group format of the file.
#pragma once

#include "dxf/DxfText.h"

#include <string>
#include <string_view>

namespace tess::dxf {

class DxfSink {
public:
    virtual ~DxfSink() = default;
    virtual void Write(std::string_view bytes) = 0;
};

// Collects everything in memory.
class DxfStringSink : public DxfSink {
public:
    void Write(std::string_view bytes) override { Bytes.append(bytes); }
    std::string Bytes;
};

// Writes groups: the code, CR LF, the value, LF. The value is written as
// OneLineDxfValue makes it (dxf/DxfText.h), so no text can end its group.
class DxfGroupWriter {
public:
    explicit DxfGroupWriter(DxfSink &sink) : FSink(sink) {}
    void Group(int code, std::string_view value) {
        FLine = std::to_string(code);
        FLine += "\r\n";
        AppendOneLineDxfValue(value, FLine);
        FLine += '\n';
        FSink.Write(FLine);
    }
    void Group(int code, int value) { Group(code, std::string_view(std::to_string(value))); }
    void Group(int code, const char *value) { Group(code, std::string_view(value)); }
    void Group(int code, const std::string &value) { Group(code, std::string_view(value)); }

private:
    DxfSink &FSink;
    std::string FLine;
};

} // namespace tess::dxf
