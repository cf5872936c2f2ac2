// The toolbar icons as drawn at build time (render_toolbar_images), at the
// three image-list sizes.
#pragma once

#include "widgets/ToolbarIcons.h"

#include <QIcon>
#include <QPixmap>

#include <cstdint>

namespace tess {

// The premultiplied ARGB pixels of icon index at size × size, row by row;
// null for an index outside 0..12 or a size that is not an image list's.
const std::uint32_t *StoredToolbarImage(int index, int size);

// The icon as ToolbarPixmap draws it, from the stored pixels when there are
// some for the size, drawn otherwise.
QPixmap StoredToolbarPixmap(int index, int size);
// ToolbarIcon from the stored pixels.
QIcon StoredToolbarIcon(int index);

} // namespace tess
