// Thai code page 874 text of older traverse files.
#pragma once

#include <optional>
#include <string>

namespace tess {

// Converts bytes of Windows code page 874 to UTF-16 with the system's iconv
// ("CP874"). Every byte gives exactly one UTF-16 unit: a byte the code page
// leaves undefined becomes U+FFFD. Returns nothing when the system has no
// converter for the code page.
std::optional<std::u16string> Cp874ToUtf16(const std::string &bytes);

// The character of one code page 874 byte; U+FFFD for a byte the code page
// leaves undefined. The same table as the system's converter, without it.
char32_t Cp874ToUnicode(unsigned char byte);

// The code page 874 byte of a character, or -1 when the code page lacks it.
int UnicodeToCp874(char32_t character);

// True when bytes are well-formed UTF-8.
bool IsValidUtf8(const std::string &bytes);

// Table text of a traverse file as UTF-8: text that is valid UTF-8 as it
// stands, anything else read as code page 874 (what releases before this one
// stored). Without a converter the bytes are kept as they are.
std::string TableTextToUtf8(const std::string &bytes);

} // namespace tess
