#include "ui/main/StoredToolbarImages.h"

#include <QImage>

namespace tess {

QPixmap StoredToolbarPixmap(int index, int size) {
    const std::uint32_t *pixels = StoredToolbarImage(index, size);
    if (pixels == nullptr)
        return ToolbarPixmap(index, size);
    // The image only looks at the stored pixels; the pixmap copies them.
    const QImage image(reinterpret_cast<const uchar *>(pixels), size, size, size * 4,
                       QImage::Format_ARGB32_Premultiplied);
    return QPixmap::fromImage(image);
}

QIcon StoredToolbarIcon(int index) {
    QIcon icon;
    for (int size : {imlTool32Size, imlTool48Size, imlTool64Size})
        icon.addPixmap(StoredToolbarPixmap(index, size));
    return icon;
}

} // namespace tess
