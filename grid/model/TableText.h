// Text helpers of the input table: the limits of a table text, message
// quoting of outside text, and the splitting of rows into fields.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tess {

// The most table text that is read or written (16 MiB). The table holds 1999
// rows of seven cells; a real traverse takes a few kilobytes, and reading
// takes several times the text's size in memory, so a text this large is
// refused before it is read in full.
inline constexpr std::size_t kMaxTableTextBytes = 16u * 1024u * 1024u;

// Why a table text cannot be read, or empty when it can: larger than
// kMaxTableTextBytes, or holding a NUL byte (named by its line, from 1), which
// would end its cell early when the table is saved.
std::string TableTextFault(std::string_view text);

// Outside text fit for a one-line message, in quotes: at most maxBytes of it
// (cut at a character boundary, "..." marking the cut), control characters
// and backslashes escaped (\n, \t, \xNN), so that neither a huge field nor a
// terminal escape sequence reaches the message whole.
std::string QuoteForMessage(std::string_view text, std::size_t maxBytes = 40);

// text with every control character, C1 control and byte that is not UTF-8
// escaped (\n, \t, \xNN, ...), so that outside text on an error line (a
// path, a value) cannot move the cursor or run terminal commands; each
// occurrence of keep (a line break the caller meant) stays as it is.
std::string EscapeControls(std::string_view text, std::string_view keep = {});

// text with each line break (CR LF, CR or LF) as one space: no table cell
// holds a line break.
// True when text holds a carriage return or a line feed; a plain loop, as
// every write of a cell asks it.
inline bool HasLineBreak(std::string_view text) {
    for (const char c : text) {
        if (c == '\n' || c == '\r')
            return true;
    }
    return false;
}
std::string LineBreaksAsSpaces(std::string_view text);

// Takes the first field of Text up to Separator and removes it with its
// separator from Text. An empty field gives the separator itself; no
// separator, or Text being the separator alone, gives empty text and leaves
// Text unchanged.
std::string RemoveFirstWord(char Separator, std::string &Text);
// The text after the first Separator, or Text when it holds none.
std::string StripFirstWord(char Separator, const std::string &Text);

// Lines of pasted text: CR LF, CR and LF all end a line; the result ends
// its lines with LF only.
std::string WithLineFeeds(const std::string &text);
// The parts of text between separators (one part more than separators).
std::vector<std::string> SplitAt(const std::string &text, char separator);

} // namespace tess
