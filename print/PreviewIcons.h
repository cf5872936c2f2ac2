// The print preview's toolbar icons, drawn in code like the main toolbar's so
// that every size is sharp.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace tess {

// Icon numbers, in the order of the preview's image lists.
enum TPreviewIcon {
    piPageSetup = 0,
    piPrinterSetup,
    piPrint,
    piPrevPage,
    piNextPage,
    piRefresh,
    piExit,
    piSavePdf,
};

inline constexpr int PreviewIconCount = 8;

// The icon index at size x size pixels on a transparent background; a null
// pixmap for an index out of range or a size below 1.
QPixmap PreviewPixmap(int index, int size);

// The icon with its pixmap at size and at the image lists' other sizes.
QIcon PreviewIcon(int index, int size);

} // namespace tess
