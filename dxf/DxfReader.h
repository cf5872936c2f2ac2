// Reads an ASCII DXF file into layers of the drawing model: the HEADER
// extents, the LAYER table, the BLOCKS section and eleven entity kinds.
// Everything else is skipped and its names can be collected.
#pragma once

#include "dxf/DxfDrawing.h"
#include "dxf/DxfText.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace tess::dxf {

// Bytes the reader reads from, with seeking back to a remembered position.
class DxfSource {
public:
    virtual ~DxfSource() = default;
    // Up to size bytes; 0 at the end; -1 on a read error.
    virtual int64_t Read(char *buffer, int64_t size) = 0;
    virtual bool Seek(int64_t position) = 0;
    virtual int64_t Size() const = 0;
};

// The largest drawing file read: far above any base drawing, and small
// enough that a huge or sparse file is refused at once.
inline constexpr std::size_t kMaxDxfFileBytes = 64u * 1024u * 1024u;

class DxfFileSource : public DxfSource {
public:
    DxfFileSource() = default;
    DxfFileSource(const DxfFileSource &) = delete;
    DxfFileSource &operator=(const DxfFileSource &) = delete;
    ~DxfFileSource() override;
    // Opens a regular file of at most kMaxDxfFileBytes for reading without
    // blocking (a FIFO is refused at once); false with the reason.
    bool Open(const std::string &path, std::string &reason);
    int64_t Read(char *buffer, int64_t size) override;
    bool Seek(int64_t position) override;
    int64_t Size() const override { return FSize; }

private:
    std::FILE *FFile = nullptr;
    int64_t FSize = 0;
};

// Reads bytes held by the caller, who keeps them alive.
class DxfMemorySource : public DxfSource {
public:
    DxfMemorySource(const void *data, std::size_t size)
        : FData(static_cast<const char *>(data)), FSize(size) {}
    int64_t Read(char *buffer, int64_t size) override;
    bool Seek(int64_t position) override;
    int64_t Size() const override { return static_cast<int64_t>(FSize); }

private:
    const char *FData;
    std::size_t FSize;
    std::size_t FPos = 0;
};

// What the reader shows while it works: the busy indicator with its progress
// bar, and its message boxes.
class DxfReaderUi {
public:
    virtual ~DxfReaderUi() = default;
    virtual void SetProgress(int64_t position, int64_t maximum) { (void)position, (void)maximum; }
    virtual void StepProgress() {}
    // Busy text without the bar.
    virtual void Thinking(const std::string &text) { (void)text; }
    // Busy text with the bar.
    virtual void Thinking_bar(const std::string &text) { (void)text; }
    virtual void Stopped_thinking() {}
    // Keeps a busy text on screen for a while.
    virtual void Pause(int milliseconds) { (void)milliseconds; }
    // A message box with an exclamation icon and an OK button.
    virtual void ErrorBox(const std::string &title, const std::string &text) { (void)title, (void)text; }
    // A message box with OK and Cancel; true for OK.
    virtual bool WarningOkCancel(const std::string &title, const std::string &text) {
        (void)title, (void)text;
        return true;
    }
    // A plain message.
    virtual void Message(const std::string &text) { (void)text; }
};

// The reader's error: a message, and where the line number is known,
// CR LF "Error occured at or near line number " and the number.
class DXF_read_exception : public std::runtime_error {
public:
    DXF_read_exception(const std::string &message, int64_t lineNumber);
    const std::string message;
    const int64_t line;
};

// A block that inserts itself, directly or through other blocks.
class DXF_self_insert_exception : public DXF_read_exception {
public:
    using DXF_read_exception::DXF_read_exception;
};

// The outline of a lightweight polyline: its vertices with each bulged
// segment drawn as an arc of short chords, at most kMaxPolylineVertices
// points, at the given elevation. A chord strays at most kArcChordTolerance
// from its arc, so a segment whose sagitta is below it stays straight. It is
// the drawing's precision, in drawing units, since points are written with
// three decimals: a bow below it could not be written at all, while one
// relative to the segment's length would still bend a 100 km segment by a
// tenth of a millimetre at 1e-9.
inline constexpr double kArcChordTolerance = 1e-3;
std::vector<Point3D> LwpolylinePoints(const std::vector<Point3D> &vertices, const std::vector<double> &bulges,
                                      bool closed, double elevation);

inline constexpr int kReadBufferSize = 4096;
// The longest line kept: room for a text of kMaxText bytes with every
// character written as a \U+XXXX escape; the rest of a longer line is
// passed over.
inline constexpr std::size_t kMaxDxfLineBytes = 4 * kMaxText;
inline constexpr int kMaxPolylineVertices = 8192;
inline constexpr int kMaxPolyfaceFaces = 4096;
// The most points a drawing holds, counted over all its entities and blocks
// (a line has two, a text one): far above any survey base drawing, and
// small enough that a drawing of arcs flattened into points is refused
// before it fills the memory.
inline constexpr int64_t kMaxDrawingPoints = 4'000'000;

// A drawing beyond kMaxDrawingPoints: the read ends and nothing of it stays.
class DXF_too_large_exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DXF_Reader {
public:
    DXF_Reader(DxfSource &source, DxfReaderUi &ui);
    DXF_Reader(const DXF_Reader &) = delete;
    DXF_Reader &operator=(const DXF_Reader &) = delete;
    ~DXF_Reader();

    void set_skipped_list(std::vector<std::string> *list) { skipped = list; }
    // Reads the whole file; problems are reported through the interface and
    // whatever was read stays. Always true.
    bool read_file();
    Point3D get_min_extent() const { return emin; }
    Point3D get_max_extent() const { return emax; }
    std::vector<std::unique_ptr<DXF_Layer>> release_control_of_layers();
    // True once a "DXF Read Error" box was shown.
    bool had_error() const { return error_shown; }

private:
    struct abstract_entity;

    // Lines and groups.
    bool fill_buffer();
    bool read_line(std::string &line);
    int NextGroupCode();
    const std::string &ValStr() const { return value; }
    // The value of a text group in UTF-8, in the coding the header gave.
    std::string TextValue() const { return DecodeDxfText(value, text_coding); }
    double ValDbl() const;
    int32_t ValInt() const;
    bool code_and_string(int &code, std::string &text);
    bool code_and_double(int &code, double &number);
    bool read_2Dpoint(Point3D &p);
    void mark_position();
    void goto_marked_position();
    void go_back_to_last();
    bool skip_upto_section(const std::string &name);
    void skip(const std::string &name);

    // Sections.
    void read_all();
    bool read_header();
    bool read_tables();
    bool read_layer_information();
    bool read_vport_information();
    bool read_blocks();
    bool read_block();
    bool read_entities();

    // Entities.
    std::size_t layer_num(const std::string &layerName);
    Entity_List *block_list() const;
    bool read_entity_data(abstract_entity &record);
    bool read_generic(abstract_entity &record, std::size_t &layer);
    // The entity after a code-0 group named name; nullptr for a skipped kind.
    std::unique_ptr<DXF_Entity> read_entity(const std::string &name, std::size_t &layer);
    std::unique_ptr<DXF_Entity> general_purpose_read(const std::string &name, std::size_t &layer);
    std::unique_ptr<DXF_Entity> read_insert(std::size_t &layer);
    std::unique_ptr<DXF_Entity> read_polyline(std::size_t &layer);
    std::unique_ptr<DXF_Entity> read_lwpolyline(std::size_t &layer);
    // Links the inserts read inside blocks and drops those that name no
    // block or close a cycle of blocks.
    void link_blocks();
    // A "DXF Read Error" box; reading goes on.
    void report(const std::string &text);
    // Counts the points of an entity about to be kept; throws
    // DXF_too_large_exception beyond kMaxDrawingPoints.
    void count(const DXF_Entity &entity);
    // Drops everything read, after the read was abandoned.
    void drop_all();

    DxfSource &file;
    DxfReaderUi &ui;
    std::unique_ptr<char[]> buffer;
    int buffer_len = 0;
    int buffer_pos = 0;
    int64_t file_block_pos = 0;
    int64_t mark_pos = 0;
    int64_t mark_line_no = 0;
    int group_code = 0;
    std::string value;
    bool pushed_back = false;
    int64_t line_no = 0;
    int io_error = 0;
    std::vector<std::unique_ptr<DXF_Layer>> layers;
    std::vector<std::string> *skipped = nullptr;
    std::set<std::string> skipped_seen;
    Point3D emin = ORIGIN3D, emax = ORIGIN3D;
    bool error_shown = false;
    bool header_min = false, header_max = false; // $EXTMIN and $EXTMAX read
    int64_t points_held = 0;
    DxfTextCoding text_coding = DxfTextCoding::Undeclared;
    Block_ *current_block = nullptr; // the block whose entities are being read
    std::unordered_map<std::string, Block_ *> block_names;
    std::vector<Block_ *> block_order; // as defined in the file
    struct pending_insert {
        Block_ *block;
        Insert_ *insert;
        int64_t line;
    };
    std::vector<pending_insert> pending_inserts;
    std::string line_buffer;
};

} // namespace tess::dxf
