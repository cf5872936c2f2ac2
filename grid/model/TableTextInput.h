// Table text read from a file or standard input, checked before the input
// table takes it. The command line and the window check it alike, so a file
// that one of them refuses the other refuses too.
#pragma once

#include <string>

namespace tess {

// The rows text stands for, one line a row from row 1, for LoadText: a
// blank line keeps its row empty, as a line holding only a tab does, and
// only blank lines at the end are dropped. Returns why text cannot be read,
// path first, or empty: what TableTextFault refuses (path "-" is named
// "standard input"), and a table that does not fit the input table, naming
// the first line that does not.
std::string TableTextRows(const std::string &path, const std::string &text, std::string &rows);

// A blank Station cell ends the traverse, so rows (as TableTextRows gives
// them) whose lines go on after one would lose those lines: why, naming
// both lines, or empty.
std::string LinesAfterTheEndFault(const std::string &path, const std::string &rows);

} // namespace tess
