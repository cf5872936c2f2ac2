// The icons of the plot window and of the zoom panel, drawn in code so that
// every size is sharp.
#pragma once

#include <QPixmap>

namespace tess::plot {

// The plot window's toolbar icons, in the order of its image lists.
enum TPlotIcon { piSaveDXF = 0, piCopyToClipboard, piExit };

// The zoom panel's button glyphs.
enum TZoomGlyph { zgZoomOut = 0, zgZoomIn, zgZoomPrevious, zgZoomExtents };

// The glyphs' size in pixels at 96 dpi.
inline constexpr int kZoomGlyphSize = 32;

// Icon or glyph at size x size pixels on a transparent background; a null
// pixmap for an unknown index or a size below 1.
QPixmap PlotToolbarPixmap(int icon, int size);
QPixmap ZoomGlyphPixmap(int glyph, int size);

// The toolbar's image-list size for a display scale ratio (ComputeRatio): 32
// up to 1.5, 48 up to 2, 64 up to 2.5, and 32 above that.
int PlotToolbarIconSize(double ratio);

} // namespace tess::plot
