/*
 * Saves a drawing, turning a false return from the save into a thrown CannotWrite.
 */
#include "app/DxfReaderUi.h"

#include "app/CliSupport.h"

namespace tess::cli {

void SaveDrawing(dxf::DXF_Object &drawing, const std::string &path) {
    TFileError error;
    if (!drawing.save_to_file(path, error))
        throw CannotWrite(error);
}

} // namespace tess::cli
