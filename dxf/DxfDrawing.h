// The drawing: named layers, each owning one list of entities per entity
// kind, with merging, extents and the outline the plot walks to draw.
#pragma once

#include "dxf/DxfEntities.h"
#include "files/FileError.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace tess::dxf {

class DxfReaderUi;
class DXF_Layer;

// Failures of the drawing's own operations.
class DXF_exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Entity_List {
public:
    explicit Entity_List(const std::string &name, DXF_Layer *parent = nullptr);
    Entity_List(const Entity_List &) = delete;
    Entity_List &operator=(const Entity_List &) = delete;
    ~Entity_List();

    std::string name;      // class name of the entities held, e.g. "Line_"
    const uint64_t serial; // never reused, unlike an address
    DXF_Layer *parent_layer = nullptr;
    std::vector<std::unique_ptr<DXF_Entity>> entities;
    bool sorted = false;

    bool add_entity_to_list(std::unique_ptr<DXF_Entity> entity);
    void draw_primitives(DxfCanvas &canvas, const Real_to_screen &map, pMatrix t);
    void max_min_extents(Point3D &emax, Point3D &emin) const;
};

class DXF_Layer {
public:
    explicit DXF_Layer(const std::string &name, int32_t colour = 0);
    DXF_Layer(const DXF_Layer &) = delete;
    DXF_Layer &operator=(const DXF_Layer &) = delete;
    ~DXF_Layer();

    std::string name;
    int32_t colour = 0; // DXF colour number
    std::vector<std::string> entity_names;
    std::vector<std::unique_ptr<Entity_List>> entity_lists;

    // Adds to the list of the entity's class; an entity coloured by block (0)
    // or by layer (256) takes the layer's colour.
    bool add_entity_to_layer(std::unique_ptr<DXF_Entity> entity);
    Entity_List *create_or_find_list_type(const std::string &className);
    // nullptr when the layer holds no list of that name.
    Entity_List *find_list(const std::string &className) const;
    int num_lists() const { return static_cast<int>(entity_lists.size()); }
    void max_min_extents(Point3D &emax, Point3D &emin) const;
};

// One line of the outline: the drawing name, a layer, or an entity list.
struct OutlineLine {
    std::string text;
    DXF_Layer *layer = nullptr;
    Entity_List *list = nullptr;
};

class selection_lists {
public:
    std::vector<DXF_Entity *> entities;
};

class DXF_Object {
public:
    explicit DXF_Object(const std::string &name);
    DXF_Object(const DXF_Object &) = delete;
    DXF_Object &operator=(const DXF_Object &) = delete;
    ~DXF_Object();

    // Reads a drawing with the DXF reader. The drawing is named after the
    // file (without its folder); when the reader cannot open the file the
    // drawing is empty and named with the whole path. readError, when given,
    // tells whether the reader raised an error.
    static std::unique_ptr<DXF_Object> create_from_file(const std::string &path,
                                                        std::vector<std::string> *skipped, DxfReaderUi &ui,
                                                        bool *readError = nullptr);

    Screen_to_real screen_to_real;
    std::string name;
    std::vector<std::unique_ptr<DXF_Layer>> layers;
    Point3D emax = ORIGIN3D, emin = ORIGIN3D;

    // Writes the drawing as DXF through the program's safe save, replacing
    // path only once the whole file is written; false with error saying why.
    bool save_to_file(const std::string &path, TFileError &error);
    // The bytes save_to_file writes.
    void write_to_sink(DxfSink &sink);

    int num_layers() const { return static_cast<int>(layers.size()); }
    Point3D get_min_extent() const { return emin; }
    Point3D get_max_extent() const { return emax; }
    DXF_Layer *new_layer(const std::string &layerName, bool ignoreDuplicates);
    void add_layer(std::unique_ptr<DXF_Layer> layer);
    bool add_entity_to_layer(std::unique_ptr<DXF_Entity> entity, const std::string &layerName);
    DXF_Layer *create_or_find_layer(const std::string &layerName);
    DXF_Layer *find_layer(const std::string &layerName) const;
    // Moves every entity of other into this drawing and links its inserts to
    // this drawing's blocks.
    void merge_files(DXF_Object &other);
    void copy_to_strings(std::vector<OutlineLine> &outline);
};

} // namespace tess::dxf
