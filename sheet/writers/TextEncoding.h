// Text conversions the writers share.
#pragma once

#include <cstddef>
#include <string>

namespace tess::sheetio {

// UTF-8 with every malformed sequence replaced by U+FFFD, so no writer puts
// bytes into a file that its readers refuse.
std::string ValidUtf8(const std::string &text);
// The first maxCodePoints characters of valid UTF-8 text.
std::string CutCodePoints(const std::string &text, std::size_t maxCodePoints);
// UTF-8 to UTF-16 (valid input assumed, see ValidUtf8).
std::u16string ToUtf16(const std::string &text);
// True when the text holds a character of the Thai block (U+0E00-U+0E7F).
bool HoldsThai(const std::string &text);

// Single-byte code pages of the older xls versions.
enum class CodePage { Latin1 = 1252, Thai = 874 };
// UTF-8 to the code page; a character it lacks becomes "?", except the
// degree sign, which becomes "d" in code page 874.
std::string ToCodePage(const std::string &text, CodePage page);

} // namespace tess::sheetio
