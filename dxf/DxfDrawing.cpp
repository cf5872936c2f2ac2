#include "dxf/DxfDrawing.h"

#include "dxf/DxfReader.h"
#include "dxf/DxfWriter.h"
#include "files/SafeSave.h"

#include <unordered_map>

namespace tess::dxf {

namespace {
uint64_t NextListSerial() {
    static uint64_t serial = 0;
    return ++serial;
}
} // namespace

// ---- Entity_List ----

Entity_List::Entity_List(const std::string &listName, DXF_Layer *parent)
    : name(listName), serial(NextListSerial()), parent_layer(parent) {
    ++ENT_LISTS_IN_EXISTENCE;
}

Entity_List::~Entity_List() {
    --ENT_LISTS_IN_EXISTENCE;
}

bool Entity_List::add_entity_to_list(std::unique_ptr<DXF_Entity> entity) {
    entities.push_back(std::move(entity));
    return true;
}

void Entity_List::draw_primitives(DxfCanvas &canvas, const Real_to_screen &map, pMatrix t) {
    for (auto &e : entities)
        e->Draw(canvas, map, t);
}

void Entity_List::max_min_extents(Point3D &emax, Point3D &emin) const {
    for (const auto &e : entities)
        e->max_min_extents(emax, emin);
}

// ---- DXF_Layer ----

DXF_Layer::DXF_Layer(const std::string &layerName, int32_t layerColour)
    : name(CutText(layerName)), colour(layerColour) {
    ++LAYERS_IN_EXISTENCE;
}

DXF_Layer::~DXF_Layer() {
    --LAYERS_IN_EXISTENCE;
}

Entity_List *DXF_Layer::find_list(const std::string &className) const {
    for (std::size_t i = 0; i < entity_names.size(); ++i) {
        if (entity_names[i] == className)
            return entity_lists[i].get();
    }
    return nullptr;
}

Entity_List *DXF_Layer::create_or_find_list_type(const std::string &className) {
    if (Entity_List *list = find_list(className))
        return list;
    entity_lists.push_back(std::make_unique<Entity_List>(className, this));
    entity_names.push_back(className);
    if (entity_lists.size() != entity_names.size())
        throw std::runtime_error("Entity list ID mismatch");
    return entity_lists.back().get();
}

bool DXF_Layer::add_entity_to_layer(std::unique_ptr<DXF_Entity> entity) {
    DXF_Entity *e = entity.get();
    create_or_find_list_type(e->class_name())->add_entity_to_list(std::move(entity));
    if (e->colinx == 0 || e->colinx == 256)
        e->setcolour_index(colour);
    return true;
}

void DXF_Layer::max_min_extents(Point3D &emax, Point3D &emin) const {
    for (const auto &list : entity_lists)
        list->max_min_extents(emax, emin);
}

// ---- DXF_Object ----

DXF_Object::DXF_Object(const std::string &drawingName)
    : name(drawingName.empty() ? "Untitled" : drawingName) {
    ++DXF_OBJ_IN_EXISTENCE;
}

DXF_Object::~DXF_Object() {
    --DXF_OBJ_IN_EXISTENCE;
}

std::unique_ptr<DXF_Object> DXF_Object::create_from_file(const std::string &path,
                                                         std::vector<std::string> *skipped, DxfReaderUi &ui,
                                                         bool *readError) {
    auto drawing = std::make_unique<DXF_Object>(path);
    DxfFileSource source;
    std::string reason;
    if (!source.Open(path, reason)) {
        ui.ErrorBox("DXF Read Error", "Cannot open " + path + ": " + reason);
        if (readError)
            *readError = true;
        return drawing;
    }
    DXF_Reader reader(source, ui);
    reader.set_skipped_list(skipped);
    reader.read_file();
    if (readError)
        *readError = reader.had_error();
    const std::size_t slash = path.find_last_of('/');
    drawing->name = CutText(slash == std::string::npos ? path : path.substr(slash + 1));
    drawing->emin = reader.get_min_extent();
    drawing->emax = reader.get_max_extent();
    drawing->layers = reader.release_control_of_layers();
    return drawing;
}

void DXF_Object::write_to_sink(DxfSink &sink) {
    DXF_Writer writer(sink, layers);
    writer.screen_to_real = screen_to_real;
    writer.write_file();
}

bool DXF_Object::save_to_file(const std::string &path, TFileError &error) {
    DxfStringSink sink;
    write_to_sink(sink);
    return SafeSaveBytes(path, std::string_view(sink.Bytes), error);
}

DXF_Layer *DXF_Object::find_layer(const std::string &layerName) const {
    for (const auto &layer : layers) {
        if (layer->name == layerName)
            return layer.get();
    }
    return nullptr;
}

DXF_Layer *DXF_Object::new_layer(const std::string &layerName, bool ignoreDuplicates) {
    if (DXF_Layer *existing = find_layer(layerName)) {
        if (ignoreDuplicates)
            return existing;
        throw DXF_exception("Attempted to create layer with existing name");
    }
    layers.push_back(std::make_unique<DXF_Layer>(layerName));
    return layers.back().get();
}

void DXF_Object::add_layer(std::unique_ptr<DXF_Layer> layer) {
    if (find_layer(layer->name) != nullptr)
        throw DXF_exception("Attempted to add layer with existing name");
    layers.push_back(std::move(layer));
}

bool DXF_Object::add_entity_to_layer(std::unique_ptr<DXF_Entity> entity, const std::string &layerName) {
    DXF_Layer *layer = find_layer(layerName);
    if (layer == nullptr)
        throw DXF_exception("Attempted to add to unnamed layer");
    return layer->add_entity_to_layer(std::move(entity));
}

DXF_Layer *DXF_Object::create_or_find_layer(const std::string &layerName) {
    return new_layer(layerName, true);
}

void DXF_Object::merge_files(DXF_Object &other) {
    Entity_List *blocks = create_or_find_layer("0")->create_or_find_list_type("Block_");
    // Links already made by the reader stay (the blocks move with their
    // owners); an insert without one is looked up by name, once, in a map,
    // so a long chain of nested blocks merges in linear time.
    std::unordered_map<std::string, Block_ *> byName;
    auto link = [&](Insert_ &insert) {
        insert.blocklist = blocks;
        if (insert.blockptr != nullptr || insert.blockname.empty())
            return;
        if (byName.empty()) {
            for (auto &e : blocks->entities)
                if (auto *block = dynamic_cast<Block_ *>(e.get()))
                    byName.emplace(block->name, block);
            for (auto &layer : other.layers)
                if (Entity_List *list = layer->find_list("Block_"))
                    for (auto &e : list->entities)
                        if (auto *block = dynamic_cast<Block_ *>(e.get()))
                            byName.emplace(block->name, block);
        }
        const auto found = byName.find(insert.blockname);
        if (found != byName.end())
            insert.blockptr = found->second;
        // Unresolved: drawn and written without its block.
    };
    for (auto &otherLayer : other.layers) {
        DXF_Layer *layer = find_layer(otherLayer->name);
        if (layer == nullptr)
            layer = new_layer(otherLayer->name, false);
        for (auto &otherList : otherLayer->entity_lists) {
            Entity_List *list = layer->create_or_find_list_type(otherList->name);
            while (!otherList->entities.empty()) {
                std::unique_ptr<DXF_Entity> e = std::move(otherList->entities.back());
                otherList->entities.pop_back();
                DXF_Entity *moved = e.get();
                list->add_entity_to_list(std::move(e));
                if (auto *insert = dynamic_cast<Insert_ *>(moved)) {
                    link(*insert);
                } else if (auto *block = dynamic_cast<Block_ *>(moved)) {
                    for (auto &inner : block->entities)
                        if (auto *nested = dynamic_cast<Insert_ *>(inner.get()))
                            link(*nested);
                }
            }
        }
    }
}

void DXF_Object::copy_to_strings(std::vector<OutlineLine> &outline) {
    outline.push_back({name, nullptr, nullptr});
    for (auto &layer : layers) {
        outline.push_back({"  " + layer->name, layer.get(), nullptr});
        for (auto &list : layer->entity_lists)
            outline.push_back({"    " + list->name, nullptr, list.get()});
    }
}

} // namespace tess::dxf
