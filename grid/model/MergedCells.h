// Captions written over a range of worksheet cells: the shared step of the
// input grid and the computation table, kept free of any widget so that a
// sheet can be built and checked without one.
#pragma once

#include "sheet/Worksheet.h"

#include <string>

namespace tess {

// Writes Text into the top-left cell of Range (rows and columns counted
// from 0, either corner first), merges the range and formats it: the
// horizontal alignment, text colour, font style, name and size of the
// top-left cell; the border sides and line, and the background, of the whole
// range; then the vertical alignment of the top-left cell. A single cell is
// formatted the same way but is not merged (a worksheet merges two cells at
// least). Text is UTF-8.
void WriteMergedCells(sheet::Worksheet &Sheet, const std::string &Text, const sheet::CellRange &Range,
                      sheet::HorizontalAlignment HorzAlign, sheet::VerticalAlignment VertAlign,
                      sheet::Color Background, sheet::Color TextColor, const sheet::Font &Font,
                      sheet::BorderLine BorderStyle, sheet::BorderSides Sides);

} // namespace tess
