// Build step: draws the thirteen toolbar icons at the three image-list sizes
// and writes them as C++ arrays of premultiplied ARGB pixels, so that the
// window shows the icons drawn here instead of drawing them at every start
// (drawing them, with the fonts of their lettering, was a tenth of the
// window's start-up).
//   render_toolbar_images OUT.cpp    (offscreen: no display is needed)
#include "widgets/ToolbarIcons.h"

#include <QGuiApplication>
#include <QImage>

#include <cstdio>

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT.cpp\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    std::FILE *out = std::fopen(argv[1], "w");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out, "// Made by render_toolbar_images from ToolbarIcons.cpp at build time.\n"
                      "#include \"ui/main/StoredToolbarImages.h\"\n\n#include <cstdint>\n\nnamespace {\n\n");
    // One array per size, in a section of their own: the window reads the
    // 32-pixel icons (52 KB), which then fill one 64 KB block of the program
    // instead of pushing its other constants into more pages.
    const int sizes[] = {tess::imlTool32Size, tess::imlTool48Size, tess::imlTool64Size};
    for (int size : sizes) {
        std::fprintf(out, "%sconst std::uint32_t Icons%d[%d][%d * %d] __attribute__((section(\"tess_toolbar_images\"))) = {",
                     size == sizes[0] ? "alignas(65536) " : "", size, tess::ToolbarIconCount, size, size);
        for (int index = 0; index < tess::ToolbarIconCount; ++index) {
            const QImage image =
                tess::ToolbarPixmap(index, size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            std::fprintf(out, "\n    {");
            for (int y = 0; y < size; ++y) {
                const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
                for (int x = 0; x < size; ++x)
                    std::fprintf(out, "%s0x%08x,", x % 8 == 0 ? "\n        " : " ", line[x]);
            }
            std::fprintf(out, "\n    },");
        }
        std::fprintf(out, "\n};\n");
    }
    std::fprintf(out, "\n} // namespace\n\nnamespace tess {\n\n"
                      "const std::uint32_t *StoredToolbarImage(int index, int size) {\n"
                      "    if (index < 0 || index >= ToolbarIconCount)\n        return nullptr;\n");
    for (int size : sizes)
        std::fprintf(out, "    if (size == %d)\n        return Icons%d[index];\n", size, size);
    std::fprintf(out, "    return nullptr;\n}\n\n} // namespace tess\n");
    const bool written = std::ferror(out) == 0;
    return std::fclose(out) == 0 && written ? 0 : 1;
}
