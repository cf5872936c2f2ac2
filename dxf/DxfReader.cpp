#include "dxf/DxfReader.h"
#include "core/AngleText.h"
#include "files/SafeSave.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <numbers>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_set>

namespace tess::dxf {

namespace {

const char *const kReading = "Reading DXF file...";
const char *const kReadError = "DXF Read Error";

std::string LineText(int64_t line) {
    return "Error occured at or near line number " + std::to_string(line);
}

// The model keeps a text's direction clockwise from +y; group 50 holds it
// counter-clockwise from +x.
double TextAngle(double rotationDeg) {
    return 90.0 - rotationDeg;
}

bool IsLayoutBlock(const std::string &name) {
    const std::string lower = AsciiLower(name);
    return lower.rfind("*model_space", 0) == 0 || lower.rfind("*paper_space", 0) == 0 ||
           lower.rfind("$model_space", 0) == 0 || lower.rfind("$paper_space", 0) == 0;
}

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

} // namespace

DXF_read_exception::DXF_read_exception(const std::string &text, int64_t lineNumber)
    : std::runtime_error(lineNumber < 0 ? text : text + "\r\n" + LineText(lineNumber)), message(text),
      line(lineNumber) {}

// ---- sources ----

DxfFileSource::~DxfFileSource() {
    if (FFile != nullptr)
        std::fclose(FFile);
}

bool DxfFileSource::Open(const std::string &path, std::string &reason) {
    int fd = -1;
    TFileError error;
    if (!OpenRegularFile(path, fd, error)) {
        reason = error.Reason;
        return false;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || static_cast<uint64_t>(info.st_size) > kMaxDxfFileBytes) {
        reason = "too large: more than " + std::to_string(kMaxDxfFileBytes) +
                 " bytes, the most this program reads of a drawing";
        close(fd);
        return false;
    }
    FFile = fdopen(fd, "rb");
    if (FFile == nullptr) {
        reason = std::strerror(errno);
        close(fd);
        return false;
    }
    FSize = info.st_size;
    return true;
}

int64_t DxfFileSource::Read(char *buffer, int64_t size) {
    const std::size_t n = std::fread(buffer, 1, static_cast<std::size_t>(size), FFile);
    if (n == 0 && std::ferror(FFile))
        return -1;
    return static_cast<int64_t>(n);
}

bool DxfFileSource::Seek(int64_t position) {
    return fseeko(FFile, position, SEEK_SET) == 0;
}

int64_t DxfMemorySource::Read(char *buffer, int64_t size) {
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(size), FSize - FPos);
    std::memcpy(buffer, FData + FPos, n);
    FPos += n;
    return static_cast<int64_t>(n);
}

bool DxfMemorySource::Seek(int64_t position) {
    if (position < 0 || static_cast<std::size_t>(position) > FSize)
        return false;
    FPos = static_cast<std::size_t>(position);
    return true;
}

// ---- the record of one entity ----

struct DXF_Reader::abstract_entity {
    std::string text, name, prompt, layer;
    Point3D p[4];
    double elevation = 0.0, thickness = 0.0, height = 0.0;
    Point3D scale;
    double angle1 = 0.0, angle2 = 0.0;
    int32_t colour = 0, entities_follow = 0, flags = 0;
    int32_t ints[4] = {0, 0, 0, 0};
    Point3D extrusion = WCS_Z;
    bool has_rotation = false;
};

DXF_Reader::DXF_Reader(DxfSource &source, DxfReaderUi &readerUi)
    : file(source), ui(readerUi), buffer(new char[kReadBufferSize]) {
    ui.SetProgress(0, file.Size() / kReadBufferSize);
}

DXF_Reader::~DXF_Reader() = default;

std::vector<std::unique_ptr<DXF_Layer>> DXF_Reader::release_control_of_layers() {
    return std::move(layers);
}

// ---- lines and groups ----

bool DXF_Reader::fill_buffer() {
    file_block_pos += buffer_len;
    buffer_pos = 0;
    const int64_t n = file.Read(buffer.get(), kReadBufferSize);
    if (n < 0) {
        io_error = 1;
        buffer_len = 0;
        return false;
    }
    buffer_len = static_cast<int>(n);
    ui.StepProgress();
    return buffer_len > 0;
}

bool DXF_Reader::read_line(std::string &line) {
    line.clear();
    for (;;) {
        if (buffer_pos >= buffer_len && !fill_buffer())
            return false;
        // Scan the rest of the buffer for the end of the line.
        const char *start = buffer.get() + buffer_pos;
        const char *end = buffer.get() + buffer_len;
        const char *p = start;
        while (p < end && *p != '\r' && *p != '\n')
            ++p;
        const std::size_t room = kMaxDxfLineBytes - std::min(kMaxDxfLineBytes, line.size());
        line.append(start, std::min(room, static_cast<std::size_t>(p - start)));
        buffer_pos = static_cast<int>(p - buffer.get());
        if (p == end)
            continue;
        ++buffer_pos;
        if (*p == '\r') {
            // CR LF is one line end, also when the LF starts the next block.
            if (buffer_pos >= buffer_len)
                fill_buffer();
            if (buffer_pos < buffer_len && buffer[buffer_pos] == '\n')
                ++buffer_pos;
        }
        ++line_no;
        return true;
    }
}

int DXF_Reader::NextGroupCode() {
    if (pushed_back) {
        pushed_back = false;
        return group_code;
    }
    do {
        if (!read_line(line_buffer))
            return group_code = -2;
    } while (line_buffer.empty());
    std::string_view s = line_buffer;
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    int code = 0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), code);
    if (ec != std::errc() || ptr != s.data() + s.size() || s.empty())
        return group_code = -2;
    if (!read_line(value))
        return group_code = -2;
    return group_code = code;
}

double DXF_Reader::ValDbl() const {
    std::string_view s = Trimmed(value);
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    double v = 0.0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Infinities and NaNs are no coordinates: they would poison the extents.
    if (ec != std::errc() || ptr != s.data() + s.size() || s.empty() || !std::isfinite(v))
        throw DXF_read_exception("Invalid Floating point conversion", line_no);
    return v;
}

int32_t DXF_Reader::ValInt() const {
    std::string_view s = Trimmed(value);
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    int32_t v = 0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || ptr != s.data() + s.size() || s.empty())
        throw DXF_read_exception("Invalid Integer conversion", line_no);
    return v;
}

bool DXF_Reader::code_and_string(int &code, std::string &text) {
    code = NextGroupCode();
    text = value;
    return code >= 0;
}

bool DXF_Reader::code_and_double(int &code, double &number) {
    code = NextGroupCode();
    if (code < 0)
        return false;
    number = ValDbl();
    return true;
}

bool DXF_Reader::read_2Dpoint(Point3D &p) {
    int code = 0;
    do {
        code = NextGroupCode();
        if (code < 0)
            return false;
    } while (code != 10);
    const double x = ValDbl();
    double y = 0.0;
    if (!code_and_double(code, y))
        return false;
    p.x = x;
    p.y = y;
    return true;
}

void DXF_Reader::mark_position() {
    mark_pos = file_block_pos + buffer_pos;
    mark_line_no = line_no;
}

void DXF_Reader::goto_marked_position() {
    file.Seek(mark_pos);
    file_block_pos = mark_pos;
    buffer_len = buffer_pos = 0;
    // The lines after the mark are read again: count them once.
    line_no = mark_line_no;
}

void DXF_Reader::go_back_to_last() {
    pushed_back = true;
}

void DXF_Reader::skip(const std::string &name) {
    if (skipped != nullptr && skipped_seen.insert(name).second)
        skipped->push_back(name);
}

bool DXF_Reader::skip_upto_section(const std::string &name) {
    // What is passed over on the way is skipped only if the section is
    // there: a search that runs to the end is read again from where it
    // started, by the search for the next section.
    std::vector<std::string> passed;
    std::set<std::string> passedSeen;
    for (;;) {
        const int code = NextGroupCode();
        if (code < 0)
            return false;
        if (code != 0)
            continue;
        if (value == "SECTION") {
            const int next = NextGroupCode();
            if (next < 0)
                return false;
            if (next == 2 && value == name) {
                for (const std::string &item : passed)
                    skip(item);
                return true;
            }
            // Sections this reader does not use (CLASSES, OBJECTS, the
            // thumbnail) are passed over, so later files read the same.
        }
        if (skipped != nullptr && skipped_seen.count(value) == 0 && passedSeen.insert(value).second)
            passed.push_back(value);
    }
}

// ---- sections ----

bool DXF_Reader::read_header() {
    std::string codePage, version;
    // The value of a variable held in one group of the given code.
    const auto variable = [this](int wanted, std::string &to) {
        const int code = NextGroupCode();
        if (code == wanted)
            to = value;
        else if (code >= 0)
            go_back_to_last();
        return code >= 0;
    };
    for (;;) {
        const int code = NextGroupCode();
        if (code < 0)
            return false;
        if (code == 0 && value == "ENDSEC") {
            text_coding = TextCodingOf(Trimmed(codePage), Trimmed(version));
            return true;
        }
        if (code == 9 && value == "$DWGCODEPAGE") {
            if (!variable(3, codePage))
                return false;
        } else if (code == 9 && value == "$ACADVER") {
            if (!variable(1, version))
                return false;
        } else if (code == 9 && value == "$EXTMAX") {
            if (!read_2Dpoint(emax))
                return false;
            header_max = true;
        } else if (code == 9 && value == "$EXTMIN") {
            if (!read_2Dpoint(emin))
                return false;
            header_min = true;
        }
    }
}

bool DXF_Reader::read_tables() {
    for (;;) {
        int code = NextGroupCode();
        if (code < 0)
            return false;
        if (code != 0)
            continue;
        if (value == "ENDSEC")
            return true;
        if (value != "TABLE")
            continue;
        code = NextGroupCode();
        if (code < 0)
            return false;
        if (code != 2)
            continue;
        if (value == "LAYER") {
            if (!read_layer_information())
                return false;
        } else if (value == "VPORT") {
            if (!read_vport_information())
                return false;
        } else {
            skip(value);
        }
    }
}

bool DXF_Reader::read_layer_information() {
    DXF_Layer *last = nullptr;
    bool awaitingName = false;
    for (;;) {
        const int code = NextGroupCode();
        if (code < 0)
            return false;
        if (code == 0) {
            if (value == "ENDTAB")
                return true;
            awaitingName = value == "LAYER";
            if (!awaitingName)
                skip(value);
        } else if (code == 2 && awaitingName) {
            // A handle may come before the name of the entry.
            layers.push_back(std::make_unique<DXF_Layer>(TextValue()));
            last = layers.back().get();
            awaitingName = false;
        } else if (code == 62 && last != nullptr) {
            last->colour = ValInt();
        }
    }
}

bool DXF_Reader::read_vport_information() {
    bool awaitingName = false;
    for (;;) {
        const int code = NextGroupCode();
        if (code < 0)
            return false;
        if (code == 0) {
            // The table ends here whether or not it held an active viewport.
            if (value == "ENDTAB")
                return true;
            awaitingName = value == "VPORT";
        } else if (code == 2 && awaitingName) {
            awaitingName = false;
            if (value != "*ACTIVE")
                skip(value);
        }
    }
}

bool DXF_Reader::read_blocks() {
    for (;;) {
        const int code = NextGroupCode();
        if (code < 0)
            return false;
        if (code != 0)
            continue;
        if (value == "ENDSEC")
            return true;
        if (value == "BLOCK" && !read_block())
            return false;
    }
}

bool DXF_Reader::read_block() {
    abstract_entity header;
    std::size_t layer = 0;
    if (!read_generic(header, layer))
        return false;
    DXF_Layer *zero = layers[layer_num("0")].get();
    auto block = std::make_unique<Block_>(header.name, header.p[0]);
    Block_ *b = block.get();
    // The model and paper space of later files are layouts, not symbols:
    // their content is read and dropped.
    std::unique_ptr<Block_> layout;
    if (IsLayoutBlock(header.name)) {
        layout = std::move(block);
    } else {
        zero->add_entity_to_layer(std::move(block));
        if (block_names.emplace(b->name, b).second) // the first definition of a name is the one used
            block_order.push_back(b);
    }
    current_block = b;
    struct Reset {
        Block_ *&current;
        ~Reset() { current = nullptr; }
    } reset{current_block};
    for (;;) {
        const int code = NextGroupCode();
        if (code < 0)
            return false;
        if (code != 0)
            continue;
        if (value == "ENDBLK")
            return true;
        const std::string name = value;
        std::size_t entityLayer = 0;
        if (std::unique_ptr<DXF_Entity> e = read_entity(name, entityLayer)) {
            count(*e);
            if (auto *insert = dynamic_cast<Insert_ *>(e.get()); insert != nullptr && !layout)
                pending_inserts.push_back({b, insert, line_no});
            b->entities.push_back(std::move(e));
        }
    }
}

void DXF_Reader::report(const std::string &text) {
    ui.Stopped_thinking();
    ui.ErrorBox(kReadError, text);
    error_shown = true;
    ui.Thinking_bar(kReading);
}

void DXF_Reader::count(const DXF_Entity &entity) {
    points_held += std::max(entity.count_points(), 1);
    if (points_held > kMaxDrawingPoints)
        throw DXF_too_large_exception("The drawing holds more than " + std::to_string(kMaxDrawingPoints) +
                                      " points, the most this program reads of a drawing");
}

void DXF_Reader::drop_all() {
    current_block = nullptr;
    pending_inserts.clear();
    block_names.clear();
    block_order.clear();
    layers.clear();
    emin = emax = ORIGIN3D;
}

void DXF_Reader::link_blocks() {
    // Inserts inside blocks are linked once every block is known, so a block
    // may be defined after the block that first inserts it.
    std::unordered_map<const Block_ *, std::unordered_set<const DXF_Entity *>> dropped;
    std::unordered_map<const DXF_Entity *, int64_t> lines;
    std::set<std::string> undefined;
    for (const pending_insert &p : pending_inserts) {
        lines[p.insert] = p.line;
        const auto found = block_names.find(p.insert->blockname);
        if (found == block_names.end()) {
            if (!p.insert->blockname.empty()) {
                dropped[p.block].insert(p.insert);
                if (undefined.insert(p.insert->blockname).second)
                    report(DXF_read_exception("Cannot reference an undefined BLOCK " + p.insert->blockname,
                                              p.line)
                               .what());
            }
            continue;
        }
        p.insert->blockptr = found->second;
        p.insert->blocklist = block_list();
    }
    pending_inserts.clear();

    // A block that reaches itself through its inserts would never finish
    // drawing: one depth-first walk over all blocks finds every insert that
    // closes a cycle, and only those inserts are dropped.
    enum class Mark { New, Open, Done };
    std::unordered_map<const Block_ *, Mark> marks;
    std::vector<std::pair<std::string, int64_t>> cycles;
    for (Block_ *root : block_order) {
        if (marks[root] != Mark::New)
            continue;
        std::vector<std::pair<Block_ *, std::size_t>> stack{{root, 0}};
        marks[root] = Mark::Open;
        while (!stack.empty()) {
            auto &[block, next] = stack.back();
            if (next == block->entities.size()) {
                marks[block] = Mark::Done;
                stack.pop_back();
                continue;
            }
            DXF_Entity *e = block->entities[next++].get();
            auto *insert = dynamic_cast<Insert_ *>(e);
            if (insert == nullptr || insert->blockptr == nullptr || dropped[block].count(insert) != 0)
                continue;
            Block_ *target = insert->blockptr;
            Mark &mark = marks[target];
            if (mark == Mark::Open) {
                dropped[block].insert(insert);
                cycles.push_back({block->name, lines[insert]});
            } else if (mark == Mark::New) {
                mark = Mark::Open;
                stack.push_back({target, 0});
            }
        }
    }
    for (auto &entry : dropped) {
        const std::unordered_set<const DXF_Entity *> &gone = entry.second;
        if (gone.empty())
            continue;
        auto &list = const_cast<Block_ *>(entry.first)->entities;
        std::erase_if(list,
                      [&gone](const std::unique_ptr<DXF_Entity> &e) { return gone.count(e.get()) != 0; });
    }
    for (const auto &[name, line] : cycles)
        report(DXF_self_insert_exception("Block " + name + " inserts itself", line).what());
}

bool DXF_Reader::read_entities() {
    for (;;) {
        const int code = NextGroupCode();
        if (code < 0)
            return false;
        if (code != 0)
            continue;
        if (value == "ENDSEC")
            return true;
        const std::string name = value;
        try {
            std::size_t layer = 0;
            if (std::unique_ptr<DXF_Entity> e = read_entity(name, layer)) {
                count(*e);
                layers[layer]->add_entity_to_layer(std::move(e));
            }
        } catch (const DXF_read_exception &e) {
            ui.Stopped_thinking();
            if (!ui.WarningOkCancel("DXF read error warning", e.what()))
                throw DXF_read_exception("User aborted", -1);
            ui.Thinking_bar(kReading);
        } catch (const std::bad_alloc &) {
            throw; // ends the read: no entity after it would fit either
        } catch (const DXF_too_large_exception &) {
            throw;
        } catch (const std::exception &e) {
            ui.Message(e.what());
        }
    }
}

bool DXF_Reader::read_file() {
    // A drawing too large to hold ends the read with one message, wherever
    // it ran out, and nothing of it stays: a part is no drawing.
    std::string tooLarge;
    try {
        read_all();
        return true;
    } catch (const DXF_too_large_exception &e) {
        tooLarge = e.what();
    } catch (const std::bad_alloc &) {
    }
    // Everything read goes first, so the message itself has room.
    drop_all();
    ui.Stopped_thinking();
    ui.ErrorBox(kReadError, tooLarge.empty() ? "Not enough memory to read the drawing" : tooLarge);
    error_shown = true;
    return true;
}

void DXF_Reader::read_all() {
    ui.Thinking_bar(kReading);
    try {
        // HEADER, TABLES and BLOCKS may be missing (a drawing of entities
        // alone is whole); one that is there but cannot be read is told.
        const auto optional = [this](const char *section, bool (DXF_Reader::*read)(), const char *text) {
            mark_position();
            if (!skip_upto_section(section)) {
                goto_marked_position();
            } else if (!(this->*read)()) {
                ui.Thinking(text);
                ui.Pause(1500);
                goto_marked_position();
            }
        };
        optional("HEADER", &DXF_Reader::read_header, "No Header or invalid Header section in DXF file");
        optional("TABLES", &DXF_Reader::read_tables, "No Layers or invalid Tables section in DXF file");
        optional("BLOCKS", &DXF_Reader::read_blocks, "No Blocks or invalid Blocks section in DXF file");
        mark_position();
        ui.Thinking_bar(kReading);
        if (!skip_upto_section("ENTITIES") || !read_entities())
            throw DXF_read_exception("No Entities or invalid Entities section in DXF file", -1);
    } catch (const DXF_read_exception &e) {
        ui.Stopped_thinking();
        ui.ErrorBox(kReadError, e.what());
        error_shown = true;
    }
    // Also when reading ended early: no insert is left waiting for a block.
    link_blocks();
    pushed_back = false;
    // Extents a header may hold without meaning them (later files write
    // 1e20 and -1e20 for "unknown") are no extents either.
    const auto believable = [](const Point3D &lo, const Point3D &hi) {
        constexpr double far = 1e12;
        return lo.x <= hi.x && lo.y <= hi.y && lo.z <= hi.z && std::fabs(lo.x) < far &&
               std::fabs(lo.y) < far && std::fabs(lo.z) < far && std::fabs(hi.x) < far &&
               std::fabs(hi.y) < far && std::fabs(hi.z) < far;
    };
    const bool missing = p1_eq_p2_3d(emin, ORIGIN3D) || p1_eq_p2_3d(emax, ORIGIN3D);
    if (missing || !believable(emin, emax)) {
        ui.Thinking("File contained no Max/Min extents. Scanning...");
        ui.Pause(1500);
        // A zero corner of the header is taken with the entities; without
        // a header's extents they come from the entities alone.
        if (!missing || !(header_min && header_max)) {
            emax = {-1e300, -1e300, -1e300};
            emin = {1e300, 1e300, 1e300};
        }
        for (const auto &layer : layers)
            layer->max_min_extents(emax, emin);
        if (!believable(emin, emax))
            emin = emax = ORIGIN3D; // nothing to measure: finite extents all the same
    }
    ui.Stopped_thinking();
}

// ---- entities ----

std::size_t DXF_Reader::layer_num(const std::string &layerName) {
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (layers[i]->name == layerName)
            return i;
    }
    layers.push_back(std::make_unique<DXF_Layer>(layerName));
    return layers.size() - 1;
}

Entity_List *DXF_Reader::block_list() const {
    for (const auto &layer : layers) {
        if (Entity_List *list = layer->find_list("Block_"))
            return list;
    }
    return nullptr;
}

bool DXF_Reader::read_entity_data(abstract_entity &r) {
    for (;;) {
        const int code = NextGroupCode();
        if (code < 0)
            return false;
        if (code == 0) {
            go_back_to_last();
            r.extrusion = normalize(r.extrusion);
            if (p1_eq_p2_3d(r.extrusion, ORIGIN3D))
                r.extrusion = WCS_Z; // a zero axis has no direction to normalise
            return true;
        }
        switch (code) {
        case 1:
            r.text = TextValue();
            break;
        case 2:
            r.name = TextValue();
            break;
        case 3:
            r.prompt = TextValue();
            break;
        case 8:
            r.layer = TextValue();
            break;
        case 10:
        case 11:
        case 12:
        case 13:
            r.p[code - 10].x = ValDbl();
            break;
        case 20:
        case 21:
        case 22:
        case 23:
            r.p[code - 20].y = ValDbl();
            break;
        case 30:
        case 31:
        case 32:
        case 33:
            r.p[code - 30].z = ValDbl();
            break;
        case 38:
            r.elevation = ValDbl();
            break;
        case 39:
            r.thickness = ValDbl();
            break;
        case 40:
            r.height = ValDbl();
            break;
        case 41:
            r.scale.x = ValDbl();
            break;
        case 42:
            r.scale.y = ValDbl();
            break;
        case 43:
            r.scale.z = ValDbl();
            break;
        case 50:
            r.angle1 = ValDbl();
            r.has_rotation = true;
            break;
        case 51:
            r.angle2 = ValDbl();
            break;
        case 62:
            r.colour = ValInt();
            break;
        case 66:
            r.entities_follow = ValInt();
            break;
        case 70:
            r.flags = ValInt();
            break;
        case 71:
        case 72:
        case 73:
        case 74:
            r.ints[code - 71] = ValInt();
            break;
        case 210:
            r.extrusion.x = ValDbl();
            break;
        case 220:
            r.extrusion.y = ValDbl();
            break;
        case 230:
            r.extrusion.z = ValDbl();
            break;
        default:
            break;
        }
    }
}

bool DXF_Reader::read_generic(abstract_entity &record, std::size_t &layer) {
    record = abstract_entity{};
    if (!read_entity_data(record))
        return false;
    layer = layer_num(record.layer);
    return true;
}

std::unique_ptr<DXF_Entity> DXF_Reader::read_entity(const std::string &name, std::size_t &layer) {
    if (name == "INSERT")
        return read_insert(layer);
    if (name == "POLYLINE")
        return read_polyline(layer);
    if (name == "LWPOLYLINE")
        return read_lwpolyline(layer);
    static const char *const kKinds[] = {"POINT",  "LINE",   "CIRCLE", "ARC",  "TEXT",
                                         "ATTDEF", "ATTRIB", "3DFACE", "SOLID"};
    for (const char *kind : kKinds) {
        if (name == kind)
            return general_purpose_read(name, layer);
    }
    skip(name);
    // Pass over the groups of the skipped item up to the next code 0.
    for (;;) {
        const int code = NextGroupCode();
        if (code < 0)
            return nullptr;
        if (code == 0) {
            go_back_to_last();
            return nullptr;
        }
    }
}

std::unique_ptr<DXF_Entity> DXF_Reader::general_purpose_read(const std::string &name, std::size_t &layer) {
    abstract_entity r;
    if (!read_generic(r, layer))
        throw DXF_read_exception("Error reading " + name + " entity", line_no);
    if (name == "POINT")
        return std::make_unique<Point_>(r.extrusion, r.p[0], r.colour);
    if (name == "LINE")
        return std::make_unique<Line_>(r.p[0], r.p[1], r.colour);
    if (name == "CIRCLE")
        return std::make_unique<Circle_>(r.extrusion, r.p[0], r.height, r.colour);
    if (name == "ARC")
        return std::make_unique<Arc_>(r.extrusion, r.p[0], r.height, r.angle1, r.angle2, r.colour);
    if (name == "TEXT" || name == "ATTDEF" || name == "ATTRIB") {
        std::unique_ptr<Text_> text;
        if (name == "TEXT")
            text =
                std::make_unique<Text_>(r.extrusion, r.p[0], r.p[1], r.text, r.height, r.colour, r.ints[1]);
        else if (name == "ATTDEF")
            text = std::make_unique<Attdef_>(r.extrusion, r.p[0], r.p[1], r.text, r.name, r.prompt, r.flags,
                                             r.height, r.ints[1], r.colour);
        else
            text = std::make_unique<Attrib_>(r.extrusion, r.p[0], r.p[1], r.text, r.name, r.flags, r.height,
                                             r.ints[1], r.colour);
        text->angle = TextAngle(r.angle1);
        return text;
    }
    const int corners = p1_eq_p2_3d(r.p[2], r.p[3]) ? 3 : 4;
    if (name == "3DFACE")
        return std::make_unique<Face3D_>(corners, r.p, r.colour, true);
    return std::make_unique<Solid_>(r.extrusion, corners, r.p, r.colour, r.thickness);
}

std::unique_ptr<DXF_Entity> DXF_Reader::read_insert(std::size_t &layer) {
    abstract_entity header;
    if (!read_generic(header, layer))
        throw DXF_read_exception("Error reading INSERT entity", line_no);
    std::vector<std::unique_ptr<Attrib_>> attributes;
    if (header.entities_follow == 1) {
        for (;;) {
            const int code = NextGroupCode();
            if (code != 0) {
                if (code >= 0)
                    go_back_to_last();
                throw DXF_read_exception("Error reading INSERT entity", line_no);
            }
            if (value == "SEQEND") {
                abstract_entity end;
                if (!read_entity_data(end))
                    throw DXF_read_exception("Error reading INSERT entity", line_no);
                break;
            }
            if (value != "ATTRIB") {
                // Leave the next entity to the caller.
                go_back_to_last();
                throw DXF_read_exception("Error reading INSERT entity", line_no);
            }
            abstract_entity a;
            std::size_t unused = 0;
            if (!read_generic(a, unused))
                throw DXF_read_exception("Error reading INSERT entity", line_no);
            if (attributes.size() >= static_cast<std::size_t>(kMaxAttribs))
                throw DXF_read_exception(
                    "This version only handles " + std::to_string(kMaxAttribs) + " ATTRIBs", line_no);
            attributes.push_back(std::make_unique<Attrib_>(a.extrusion, a.p[0], a.p[1], a.text, a.name,
                                                           a.flags, a.height, a.ints[1], a.colour));
            attributes.back()->angle = TextAngle(a.angle1);
        }
    }
    Point3D scale = header.scale;
    if (scale.x == 0.0)
        scale.x = 1.0;
    if (scale.y == 0.0)
        scale.y = 1.0;
    if (scale.z == 0.0)
        scale.z = 1.0;
    auto insert = std::make_unique<Insert_>(header.extrusion, header.p[0], scale, header.colour,
                                            std::move(attributes), header.name, header.angle1);
    insert->blocklist = block_list();
    // Inside a block the link waits for the end of the BLOCKS section.
    if (current_block != nullptr || insert->blockname.empty())
        return insert;
    const auto found = block_names.find(insert->blockname);
    if (found == block_names.end())
        throw DXF_read_exception(
            "Cannot reference an undefined BLOCK\r\n\r\n(File may not have been saved with "
            "BLOCKs)\r\n",
            line_no);
    insert->blockptr = found->second;
    return insert;
}

std::unique_ptr<DXF_Entity> DXF_Reader::read_polyline(std::size_t &layer) {
    abstract_entity header;
    if (!read_entity_data(header))
        throw DXF_read_exception("Error reading POLYLINE entity", line_no);
    layer = layer_num(header.layer);
    const bool mesh = (header.flags & 16) != 0;
    const bool polyface = !mesh && (header.flags & 64) != 0;
    std::vector<Point3D> points;
    std::vector<Polyface_mesh_::Face> faces;
    for (;;) {
        const int code = NextGroupCode();
        if (code < 0)
            throw DXF_read_exception("Error reading POLYLINE entity", line_no);
        if (code != 0)
            continue;
        if (value == "SEQEND") {
            abstract_entity end;
            if (!read_entity_data(end))
                throw DXF_read_exception("Error reading POLYLINE entity", line_no);
            break;
        }
        if (value != "VERTEX") {
            go_back_to_last();
            throw DXF_read_exception("Error reading POLYLINE entity", line_no);
        }
        abstract_entity v; // cleared for every vertex
        if (!read_entity_data(v))
            throw DXF_read_exception("Error reading POLYLINE entity", line_no);
        bool isPoint = true;
        if (mesh) {
            if ((v.flags & 64) == 0)
                throw DXF_read_exception("Error reading POLYLINE entity", line_no);
        } else if (polyface) {
            if ((v.flags & 64) && (v.flags & 128)) {
                isPoint = true;
            } else if (v.flags & 128) {
                isPoint = false;
                if (faces.size() >= static_cast<std::size_t>(kMaxPolyfaceFaces))
                    throw DXF_read_exception("Polyface mesh contained more than " +
                                                 std::to_string(kMaxPolyfaceFaces) + " faces",
                                             line_no);
                Polyface_mesh_::Face face;
                for (int i = 0; i < 4; ++i)
                    face[i] = static_cast<int32_t>(std::llabs(static_cast<long long>(v.ints[i])) - 1);
                faces.push_back(face);
            } else {
                throw DXF_read_exception("Error reading POLYLINE entity", line_no);
            }
        }
        if (isPoint) {
            if (points.size() >= static_cast<std::size_t>(kMaxPolylineVertices))
                throw DXF_read_exception("Polyline contained more than " +
                                             std::to_string(kMaxPolylineVertices) + " vertices",
                                         line_no);
            points.push_back(v.p[0]);
        }
    }
    const int32_t count = static_cast<int32_t>(points.size());
    if (mesh) {
        const int64_t m = header.ints[0], n = header.ints[1];
        if (m * n != count)
            return nullptr;
        return std::make_unique<Polygon_mesh_>(count, header.ints[0], header.ints[1], points.data(),
                                               header.flags, header.colour);
    }
    if (polyface)
        return std::make_unique<Polyface_mesh_>(count, static_cast<int32_t>(faces.size()), points.data(),
                                                faces.data(), header.colour);
    return std::make_unique<Polyline_>(header.extrusion, count, points.data(), header.colour,
                                       (header.flags & 1) != 0);
}

} // namespace tess::dxf

namespace tess::dxf {

std::unique_ptr<DXF_Entity> DXF_Reader::read_lwpolyline(std::size_t &layer) {
    std::string layerName;
    int32_t colour = 0, flags = 0;
    double elevation = 0.0;
    Point3D axis = WCS_Z;
    std::vector<Point3D> vertices;
    std::vector<double> bulges;
    for (;;) {
        const int code = NextGroupCode();
        if (code < 0)
            throw DXF_read_exception("Error reading LWPOLYLINE entity", line_no);
        if (code == 0) {
            go_back_to_last();
            break;
        }
        switch (code) {
        case 8:
            layerName = TextValue();
            break;
        case 62:
            colour = ValInt();
            break;
        case 70:
            flags = ValInt();
            break;
        case 38:
            elevation = ValDbl();
            break;
        case 10:
            if (vertices.size() >= static_cast<std::size_t>(kMaxPolylineVertices))
                throw DXF_read_exception("Polyline contained more than " +
                                             std::to_string(kMaxPolylineVertices) + " vertices",
                                         line_no);
            vertices.push_back({ValDbl(), 0.0, 0.0});
            bulges.push_back(0.0);
            break;
        case 20:
            if (!vertices.empty())
                vertices.back().y = ValDbl();
            break;
        case 42:
            if (!bulges.empty())
                bulges.back() = ValDbl();
            break;
        case 210:
            axis.x = ValDbl();
            break;
        case 220:
            axis.y = ValDbl();
            break;
        case 230:
            axis.z = ValDbl();
            break;
        default:
            break;
        }
    }
    axis = normalize(axis);
    if (p1_eq_p2_3d(axis, ORIGIN3D))
        axis = WCS_Z;
    const bool closed = (flags & 1) != 0;
    const std::vector<Point3D> points = LwpolylinePoints(vertices, bulges, closed, elevation);
    layer = layer_num(layerName);
    return std::make_unique<Polyline_>(axis, static_cast<int32_t>(points.size()), points.data(), colour,
                                       closed);
}

std::vector<Point3D> LwpolylinePoints(const std::vector<Point3D> &vertices, const std::vector<double> &bulges,
                                      bool closed, double elevation) {
    std::vector<Point3D> out;
    const std::size_t n = vertices.size();
    const std::size_t limit = static_cast<std::size_t>(kMaxPolylineVertices);
    auto add = [&](double x, double y) {
        if (out.size() < limit)
            out.push_back({x, y, elevation});
    };
    for (std::size_t i = 0; i < n; ++i) {
        const Point3D &p = vertices[i];
        add(p.x, p.y);
        const bool hasNext = i + 1 < n || (closed && n > 1);
        const double b = i < bulges.size() ? bulges[i] : 0.0;
        if (!hasNext || b == 0.0)
            continue;
        const Point3D &q = vertices[(i + 1) % n];
        const double dx = q.x - p.x, dy = q.y - p.y;
        const double chord = std::hypot(dx, dy);
        if (!(chord > 0.0) || !std::isfinite(b))
            continue;
        // The arc through p and q whose included angle is 4 atan(bulge),
        // counter-clockwise for a positive bulge. Its sagitta is half the
        // bulge times the chord; one under the chord tolerance is no arc.
        const double sagitta = std::fabs(b) * chord / 2.0;
        if (!(sagitta > kArcChordTolerance))
            continue;
        const double sweep = 4.0 * std::atan(b);
        const double r = chord / (2.0 * std::fabs(std::sin(sweep / 2.0)));
        // As many chords as keep each one within the tolerance of the arc,
        // never more than one every 5 degrees: a large arc keeps its 5-degree
        // chords, a small one gets a few.
        const double perChord =
            2.0 * std::acos(std::clamp(1.0 - kArcChordTolerance / r, -1.0, 1.0)); // NaN for r = inf
        const double byAngle = std::clamp(std::ceil(std::fabs(sweep) / (std::numbers::pi / 36.0)), 2.0, 72.0);
        const double byTolerance = perChord > 0.0 ? std::ceil(std::fabs(sweep) / perChord) : byAngle;
        const int steps = static_cast<int>(std::clamp(byTolerance, 1.0, byAngle));
        // Each point from p: the chord to the point at angle a along the arc
        // is 2 r sin(a / 2) long and turned from pq by (a - sweep) / 2. A
        // point taken from the centre, which lies far off for a flat arc,
        // would carry the centre's rounding, metres for a bulge of 1e-17.
        const double toRadius = 1.0 / std::sin(sweep / 2.0);
        std::vector<Point3D> arc;
        for (int k = 1; k < steps; ++k) {
            const double a = sweep * k / steps;
            const double f = std::sin(a / 2.0) * toRadius;
            const double turn = (a - sweep) / 2.0;
            const double c = std::cos(turn), s = std::sin(turn);
            const Point3D point{p.x + f * (c * dx - s * dy), p.y + f * (s * dx + c * dy), elevation};
            // Near the end of the number range the arc's points overflow:
            // such a segment stays straight rather than gaining points at
            // infinity.
            if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
                arc.clear();
                break;
            }
            arc.push_back(point);
        }
        for (const Point3D &point : arc)
            add(point.x, point.y);
    }
    return out;
}

} // namespace tess::dxf
