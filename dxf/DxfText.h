// How the texts of a drawing are stored: the code page its header names
// ($DWGCODEPAGE), UTF-8 from R2007 on, and the \U+XXXX escape for a
// character the code page lacks. Inside the program every text is UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace tess::dxf {

enum class DxfTextCoding {
    Undeclared, // no code page: UTF-8 where the bytes are, code page 1252 elsewhere
    Ansi874,    // Windows Thai
    Ansi1252,   // Windows Western European
    Utf8,       // R2007 and later, whatever the code page says
};

// The coding of a drawing's texts from its header's $DWGCODEPAGE (group 3)
// and $ACADVER (group 1), either of which may be empty. A code page this
// program does not convert counts as undeclared.
DxfTextCoding TextCodingOf(std::string_view codePage, std::string_view acadVersion);

// The code page a drawing holding these UTF-8 texts is written in: ANSI_874
// when a text needs a Thai letter, otherwise ANSI_1252.
DxfTextCoding WritingCodePage(std::string_view utf8);

// The header's name of an 8-bit code page: "ANSI_874" or "ANSI_1252".
const char *CodePageName(DxfTextCoding page);

// UTF-8 text as the file stores it in page (ANSI_874 or ANSI_1252): each
// character the code page lacks as \U+XXXX (one beyond U+FFFF as its two
// UTF-16 halves), and a backslash that would start such an escape as
// \U+005C, so that every text reads back as it was. A byte that is no
// UTF-8 is taken as a code page 1252 character. Text without such
// characters and escapes keeps its bytes.
std::string EncodeDxfText(std::string_view utf8, DxfTextCoding page);

// value fit for one line of a group: each control character (C0, DEL and
// C1, also a C1 byte that is no UTF-8) becomes a space, a CR LF pair one
// space; everything else keeps its bytes. A value holding a line break
// would otherwise end its group early and have the rest read as groups of
// its own.
std::string OneLineDxfValue(std::string_view value);
// The same, appended to out.
void AppendOneLineDxfValue(std::string_view value, std::string &out);

// A text as read from the file, in UTF-8: converted from its coding and
// with every \U+XXXX escape (either case of the hex digits) replaced by its
// character. Reads only the bytes given.
std::string DecodeDxfText(std::string_view bytes, DxfTextCoding coding);

} // namespace tess::dxf
