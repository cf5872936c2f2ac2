#include "DxfWriter.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tess::dxf {

DXF_Writer::DXF_Writer(DxfSink &sink, std::vector<std::unique_ptr<DXF_Layer>> &drawingLayers)
    : out(sink), layers(drawingLayers) {}

void DXF_Writer::write_file() {
    write_header();
    write_tables();
    write_blocks();
    write_entities();
    out.Group(0, "EOF");
}

void DXF_Writer::write_header() {
    wmin = {1e10, 1e10, 1e10};
    wmax = {-1e10, -1e10, -1e10};
    for (const auto &layer : layers)
        layer->max_min_extents(wmax, wmin);
    out.Group(0, "SECTION");
    out.Group(2, "HEADER");
    out.Group(9, "$EXTMIN");
    out.Group(10, GeneralText(wmin.x));
    out.Group(20, GeneralText(wmin.y));
    out.Group(30, GeneralText(wmin.z));
    out.Group(9, "$EXTMAX");
    out.Group(10, GeneralText(wmax.x));
    out.Group(20, GeneralText(wmax.y));
    out.Group(30, GeneralText(wmax.z));
    out.Group(0, "ENDSEC");
}

void DXF_Writer::write_tables() {
    out.Group(0, "SECTION");
    out.Group(2, "TABLES");
    write_vport_information();
    write_layer_information();
    write_textstyle();
    out.Group(0, "ENDSEC");
}

void DXF_Writer::write_vport_information() {
    static const std::pair<int, const char *> kViewport[] = {
        {0, "TABLE"}, {2, "VPORT"}, {0, "VPORT"},  {2, "*ACTIVE"},     {70, "0"},  {10, "0"}, {20, "0"},
        {11, "1"},    {21, "1"},    {12, "0.000"}, {22, "0.000"},      {13, "0"},  {23, "0"}, {14, "1"},
        {24, "1"},    {15, "0"},    {25, "0"},     {16, "0"},          {26, "0"},  {36, "1"}, {17, "0"},
        {27, "0"},    {37, "0"},    {40, "48.5"},  {41, "  1.000000"}, {42, "50"}, {43, "0"}, {44, "0"},
        {50, "0"},    {51, "0"},    {71, "0"},     {72, "100"},        {73, "1"},  {74, "0"}, {75, "0"},
        {76, "0"},    {77, "0"},    {78, "0"},     {0, "ENDTAB"},
    };
    for (const auto &[code, text] : kViewport)
        out.Group(code, text);
}

void DXF_Writer::write_layer_information() {
    out.Group(0, "TABLE");
    out.Group(2, "LAYER");
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        DXF_Layer &layer = **it;
        if (layer.name == "0")
            layer.colour = 7;
        out.Group(0, "LAYER");
        out.Group(2, layer.name);
        out.Group(70, "   64");
        out.Group(62, layer.colour);
        out.Group(6, "CONTINUOUS");
    }
    out.Group(0, "ENDTAB");
}

void DXF_Writer::write_textstyle() {
    static const std::pair<int, const char *> kStyle[] = {
        {0, "TABLE"}, {2, "STYLE"}, {70, "  3"}, {0, "STYLE"}, {2, "ROMANS"},     {70, "  0"}, {40, " 0.0"},
        {41, " 1.0"}, {50, " 0.0"}, {71, " 0"},  {42, " 1.5"}, {3, "romans.shx"}, {4, ""},     {0, "ENDTAB"},
    };
    for (const auto &[code, text] : kStyle)
        out.Group(code, text);
}

void DXF_Writer::write_blocks() {
    out.Group(0, "SECTION");
    out.Group(2, "BLOCKS");
    // Every layer named "0": a file may list that layer twice, and the
    // reader keeps its blocks in the first one.
    for (const auto &layer : layers) {
        if (layer->name != "0")
            continue;
        for (std::size_t i = 0; i < layer->entity_lists.size(); ++i) {
            if (layer->entity_names[i] != "Block_")
                continue;
            for (auto &block : layer->entity_lists[i]->entities)
                block->write_to_DXF(out, "0", screen_to_real);
        }
    }
    out.Group(0, "ENDSEC");
}

void DXF_Writer::write_entities() {
    out.Group(0, "SECTION");
    out.Group(2, "ENTITIES");
    for (const auto &layer : layers) {
        for (std::size_t i = 0; i < layer->entity_lists.size(); ++i) {
            if (layer->entity_names[i] == "Block_")
                continue;
            for (auto &e : layer->entity_lists[i]->entities)
                e->write_to_DXF(out, layer->name, screen_to_real);
        }
    }
    out.Group(0, "ENDSEC");
}

namespace {

std::string FolderOf(const std::string &path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

bool SaveBytesSafely(const std::string &path, const std::string &bytes, std::string &reason) {
    if (path.empty()) {
        reason = std::strerror(ENOENT);
        return false;
    }
    // Through a symbolic link the file it names is replaced and the link stays.
    std::string target = path;
    struct stat linkInfo {};
    if (lstat(path.c_str(), &linkInfo) == 0 && S_ISLNK(linkInfo.st_mode)) {
        char resolved[PATH_MAX];
        if (realpath(path.c_str(), resolved) != nullptr)
            target = resolved;
    }
    struct stat existing {};
    const bool exists = stat(target.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) {
        reason = S_ISDIR(existing.st_mode) ? std::strerror(EISDIR) : "not a regular file";
        return false;
    }
    if (exists && access(target.c_str(), W_OK) != 0) {
        reason = std::strerror(errno);
        return false;
    }
    std::string temp = target + ".XXXXXX";
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        reason = "cannot create a temporary file in " + FolderOf(target) + ": " + std::strerror(errno);
        return false;
    }
    auto abandon = [&](const std::string &why) {
        close(fd);
        unlink(temp.c_str());
        reason = why;
        return false;
    };
    mode_t mask = umask(0);
    umask(mask);
    if (fchmod(fd, exists ? (existing.st_mode & 07777) : (0666 & ~mask)) != 0)
        return abandon(std::strerror(errno));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return abandon(n < 0 ? std::strerror(errno) : std::strerror(EIO));
        done += static_cast<std::size_t>(n);
    }
    if (fsync(fd) != 0)
        return abandon(std::strerror(errno));
    if (close(fd) != 0) {
        unlink(temp.c_str());
        reason = std::strerror(errno);
        return false;
    }
    if (rename(temp.c_str(), target.c_str()) != 0) {
        reason = std::strerror(errno);
        unlink(temp.c_str());
        return false;
    }
    const int folder = open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        (void)fsync(folder);
        close(folder);
    }
    return true;
}

} // namespace tess::dxf
