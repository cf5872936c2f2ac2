// xlsx through libxlsxwriter: every feature of the worksheet has a place in
// the format. libxlsxwriter writes the package to a named file; it is given
// an anonymous file in memory (memfd) through its /proc/self/fd name. Each
// part of the package it first writes to a file of its own in the temporary
// folder (this version has no way to keep them in memory), unnamed at once,
// and it does not check those writes: a full folder or a file-size limit
// leaves a part short in a package that looks sound. So the package is read
// back and every part checked whole before the caller saves it safely over
// the target.
#include "sheet/writers/FormatWriters.h"
#include "sheet/writers/SheetSource.h"
#include "sheet/writers/SheetWriters.h"
#include "sheet/writers/TextEncoding.h"
#include "sheet/writers/ZipCheck.h"

#include <xlsxwriter.h>

#include "files/SafeSave.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tess::sheetio {

namespace {

constexpr std::size_t MaxCellChars = 32767; // the longest text a cell holds
constexpr std::size_t MaxHeaderChars = 255; // the longest header or footer

lxw_color_t LxwColor(sheet::Color color) {
    // libxlsxwriter reads 0 as "no colour"; black has its own code.
    return color.rgb() == 0 ? static_cast<lxw_color_t>(LXW_COLOR_BLACK) : color.rgb();
}

// Excel refuses sheet names longer than 31 characters or holding []:*?/\.
std::string SheetName(const std::string &name) {
    std::string out = CutCodePoints(ValidUtf8(name), 31);
    for (char &c : out) {
        if (std::string_view("[]:*?/\\").find(c) != std::string_view::npos)
            c = '_';
    }
    if (out.empty() || out.front() == '\'' || out.back() == '\'')
        return "Sheet1";
    return out;
}

// Line breaks as LF only: a CR is stored as "_x000D_", which some readers
// show as it stands.
std::string LineFeedsOnly(const std::string &text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r')
            out += text[i];
        else if (i + 1 == text.size() || text[i + 1] != '\n')
            out += '\n';
    }
    return out;
}

// libxlsxwriter prints a number with 16 significant digits ("%.16G"), which
// does not bring every double back; a value rounded to 15 digits comes back
// exactly from those 16, so every reader gets one and the same number.
double ExactIn16Digits(double value) {
    if (!std::isfinite(value))
        return value;
    // The 15 digits correctly rounded and read back correctly rounded, as
    // printf("%.15g") and strtod would, without their locale and format
    // parsing on each of the thousands of numbers of a workbook.
    char text[40];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 14);
    double rounded = value;
    std::from_chars(text, written.ptr, rounded, std::chars_format::scientific);
    return rounded;
}

void Check(lxw_error error, const char *what) {
    if (error != LXW_NO_ERROR)
        throw WriteError(std::string("xlsx: ") + what + ": " + lxw_strerror(error));
}

// An anonymous file in memory, gone with its descriptor.
class ScratchFile {
public:
    ScratchFile() {
        fd_ = memfd_create("tess-xlsx", MFD_CLOEXEC);
        if (fd_ < 0)
            throw WriteError(std::string("xlsx: cannot create a file in memory: ") + std::strerror(errno));
        path_ = "/proc/self/fd/" + std::to_string(fd_);
    }
    ~ScratchFile() { close(fd_); }
    ScratchFile(const ScratchFile &) = delete;
    ScratchFile &operator=(const ScratchFile &) = delete;
    // The name through which libxlsxwriter opens it.
    const std::string &path() const { return path_; }

    Bytes contents() const {
        Bytes bytes;
        std::uint8_t buffer[65536];
        for (off_t at = 0;;) {
            const ssize_t n = pread(fd_, buffer, sizeof buffer, at);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                throw WriteError(std::string("xlsx: cannot read back the workbook: ") + std::strerror(errno));
            if (n == 0)
                return bytes;
            bytes.insert(bytes.end(), buffer, buffer + n);
            at += n;
        }
    }

    // Why a write at the end of the file fails now (a file-size limit), 0
    // when it goes through.
    int writeFault() const {
        struct stat info {};
        if (fstat(fd_, &info) != 0)
            return errno;
        const std::uint8_t byte = 0;
        return pwrite(fd_, &byte, 1, info.st_size) < 0 ? errno : 0;
    }

private:
    int fd_ = -1;
    std::string path_;
};

// The folder libxlsxwriter is told to write its parts in: the one the
// environment names, as for every temporary file, else the system's.
std::string TemporaryFolder() {
    const char *named = std::getenv("TMPDIR");
    struct stat info {};
    if (named && *named && stat(named, &info) == 0 && S_ISDIR(info.st_mode))
        return named;
    return P_tmpdir;
}

// libxlsxwriter does not say why a part came out short; the same write in
// the same folder, past the length the part stopped at, gets the system's
// reason (a full file system, a file-size limit). 0 when it goes through.
int WriteFaultIn(const std::string &folder, std::size_t stoppedAt) {
    int fd = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EOPNOTSUPP && errno != EISDIR)
        return errno;
    if (fd < 0) {
        std::string name = folder + "/.tess-xlsx-XXXXXX";
        fd = mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0)
            return errno;
        unlink(name.c_str());
    }
    // A write cut at a limit is short, the next one fails with the reason.
    static const std::uint8_t block[65536] = {};
    int fault = 0;
    for (std::size_t done = 0; done < sizeof block && fault == 0;) {
        const ssize_t written = pwrite(fd, block + done, sizeof block - done,
                                       static_cast<off_t>((stoppedAt & ~std::size_t{4095}) + done));
        if (written < 0 && errno != EINTR)
            fault = errno;
        else if (written > 0)
            done += static_cast<std::size_t>(written);
    }
    close(fd);
    return fault;
}

// An XML part is whole when it ends with the end tag of the element it
// opens with (libxlsxwriter writes no part as one empty element).
bool WholeXml(const std::string &text) {
    std::size_t at = 0;
    if (text.compare(0, 5, "<?xml") == 0) {
        at = text.find("?>");
        if (at == std::string::npos)
            return false;
        at += 2;
    }
    at = text.find('<', at);
    if (at == std::string::npos)
        return false;
    const std::size_t nameEnd = text.find_first_of(" \t\r\n/>", at + 1);
    if (nameEnd == std::string::npos || nameEnd == at + 1)
        return false;
    const std::string endTag = "</" + text.substr(at + 1, nameEnd - at - 1) + ">";
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return last != std::string::npos && last + 1 >= endTag.size() &&
           text.compare(last + 1 - endTag.size(), endTag.size(), endTag) == 0;
}

// Throws unless the package opens as a zip, every part is whole and every
// part [Content_Types].xml names is there.
void CheckPackage(const Bytes &bytes, const std::string &folder) {
    std::string fault;
    const std::vector<ZipPart> parts = ReadZipPackage(bytes, fault);
    if (parts.empty())
        throw WriteError("xlsx: the workbook written is no whole zip package: " + fault);
    const auto find = [&](const std::string &name) {
        return std::find_if(parts.begin(), parts.end(), [&](const ZipPart &p) { return p.name == name; });
    };
    const auto shortPart = [&](const ZipPart &part) {
        const int reason = WriteFaultIn(folder, part.data.size());
        std::string what = "xlsx: " + part.name + " came out short in the temporary folder " + folder;
        if (reason != 0)
            what += std::string(": ") + std::strerror(reason);
        throw WriteError(what, reason != 0 ? reason : EIO);
    };
    for (const ZipPart &part : parts) {
        const bool xml = part.name.size() > 4 && (part.name.ends_with(".xml") || part.name.ends_with(".rels"));
        if (xml && !WholeXml(part.data))
            shortPart(part);
    }
    const auto types = find("[Content_Types].xml");
    if (types == parts.end() || find("xl/workbook.xml") == parts.end() || find("xl/worksheets/sheet1.xml") == parts.end())
        throw WriteError("xlsx: the workbook written lacks a part");
    const std::string key = "PartName=\"/";
    for (std::size_t at = types->data.find(key); at != std::string::npos; at = types->data.find(key, at)) {
        at += key.size();
        const std::string name = types->data.substr(at, types->data.find('"', at) - at);
        if (find(name) == parts.end())
            throw WriteError("xlsx: the workbook written lacks " + name);
    }
}

lxw_format *MakeFormat(lxw_workbook *book, const sheet::CellFormat &f) {
    lxw_format *format = workbook_add_format(book);
    format_set_font_name(format, f.font.name.c_str());
    format_set_font_size(format, f.font.sizePt);
    if (f.font.style.bold)
        format_set_bold(format);
    if (f.font.style.italic)
        format_set_italic(format);
    if (f.font.style.underline)
        format_set_underline(format, LXW_UNDERLINE_SINGLE);
    if (f.font.style.strikeOut)
        format_set_font_strikeout(format);
    if (f.font.color != sheet::Black)
        format_set_font_color(format, LxwColor(f.font.color));
    if (f.background) {
        format_set_pattern(format, LXW_PATTERN_SOLID);
        format_set_bg_color(format, LxwColor(*f.background));
    }
    using sheet::BorderSide;
    const auto side = [&](BorderSide s, void (*setStyle)(lxw_format *, uint8_t),
                          void (*setColor)(lxw_format *, lxw_color_t)) {
        const sheet::BorderLine &line = f.border(s);
        if (line.style == sheet::LineStyle::None)
            return;
        setStyle(format, static_cast<uint8_t>(ExcelLineStyle(line.style)));
        setColor(format, LxwColor(line.color));
    };
    side(BorderSide::Top, format_set_top, format_set_top_color);
    side(BorderSide::Bottom, format_set_bottom, format_set_bottom_color);
    side(BorderSide::Left, format_set_left, format_set_left_color);
    side(BorderSide::Right, format_set_right, format_set_right_color);
    switch (f.horizontalAlignment) {
    case sheet::HorizontalAlignment::Left:
        format_set_align(format, LXW_ALIGN_LEFT);
        break;
    case sheet::HorizontalAlignment::Center:
        format_set_align(format, LXW_ALIGN_CENTER);
        break;
    case sheet::HorizontalAlignment::Right:
        format_set_align(format, LXW_ALIGN_RIGHT);
        break;
    case sheet::HorizontalAlignment::Default:
        break;
    }
    switch (f.verticalAlignment) {
    case sheet::VerticalAlignment::Top:
        format_set_align(format, LXW_ALIGN_VERTICAL_TOP);
        break;
    case sheet::VerticalAlignment::Center:
        format_set_align(format, LXW_ALIGN_VERTICAL_CENTER);
        break;
    case sheet::VerticalAlignment::Bottom:
        format_set_align(format, LXW_ALIGN_VERTICAL_BOTTOM);
        break;
    case sheet::VerticalAlignment::Default:
        break;
    }
    if (f.wordWrap)
        format_set_text_wrap(format);
    if (!f.numberFormat.empty())
        format_set_num_format(format, ValidUtf8(f.numberFormat).c_str());
    return format;
}

void WritePageLayout(lxw_worksheet *ws, const sheet::PageLayout &layout) {
    if (layout.orientation == sheet::PageOrientation::Landscape)
        worksheet_set_landscape(ws);
    else
        worksheet_set_portrait(ws);
    worksheet_set_paper(ws, static_cast<uint8_t>(layout.paperSize));
    const sheet::PageMargins &m = layout.margins;
    constexpr double mmPerInch = 25.4;
    worksheet_set_margins(ws, m.leftMm / mmPerInch, m.rightMm / mmPerInch, m.topMm / mmPerInch,
                          m.bottomMm / mmPerInch);
    if (layout.fitToPages)
        worksheet_fit_to_pages(ws, static_cast<uint16_t>(layout.fitWidthPages),
                               static_cast<uint16_t>(layout.fitHeightPages));
    else if (layout.scalePercent >= 10 && layout.scalePercent <= 400)
        worksheet_set_print_scale(ws, static_cast<uint16_t>(layout.scalePercent));
    // The format has one print area per sheet: the first range is kept.
    if (!layout.printRanges.empty()) {
        const sheet::CellRange &r = layout.printRanges.front();
        Check(worksheet_print_area(ws, r.firstRow, static_cast<lxw_col_t>(r.firstCol), r.lastRow,
                                   static_cast<lxw_col_t>(r.lastCol)),
              "print area");
    }
    if (layout.repeatedRows)
        Check(worksheet_repeat_rows(ws, layout.repeatedRows->first, layout.repeatedRows->last),
              "repeated rows");
    if (layout.repeatedColumns)
        Check(worksheet_repeat_columns(ws, static_cast<lxw_col_t>(layout.repeatedColumns->first),
                                       static_cast<lxw_col_t>(layout.repeatedColumns->last)),
              "repeated columns");
    lxw_header_footer_options header{};
    header.margin = m.headerMm / mmPerInch;
    lxw_header_footer_options footer{};
    footer.margin = m.footerMm / mmPerInch;
    const std::string headerText = CutCodePoints(ValidUtf8(layout.header), MaxHeaderChars);
    const std::string footerText = CutCodePoints(ValidUtf8(layout.footer), MaxHeaderChars);
    Check(worksheet_set_header_opt(ws, headerText.c_str(), &header), "header");
    Check(worksheet_set_footer_opt(ws, footerText.c_str(), &footer), "footer");
}

} // namespace

Bytes WriteXlsx(const sheet::Worksheet &sheet) {
    return WriteXlsxBook({&sheet});
}

Bytes WriteXlsxBook(const std::vector<const sheet::Worksheet *> &sheets) {
    // The workbook goes to a file, which a file-size limit applies to: the
    // write must fail with an error, not end the process.
    IgnoreFileSizeSignal();
    const ScratchFile scratch;
    std::string folder = TemporaryFolder();
    lxw_workbook_options options{};
    options.tmpdir = folder.data();
    lxw_workbook *book = workbook_new_opt(scratch.path().c_str(), &options);
    if (!book)
        throw WriteError("xlsx: cannot start a workbook");
    // workbook_close frees the workbook whatever happens; until then a
    // failure must close it too.
    try {
        for (const sheet::Worksheet *sheet : sheets) {
            const SheetSource source(*sheet, sheet::MaxRows, sheet::MaxColumns);
            lxw_worksheet *ws = workbook_add_worksheet(book, SheetName(source.name()).c_str());
            if (!ws)
                throw WriteError("xlsx: cannot add the worksheet");

            std::vector<lxw_format *> formats(source.formats().size(), nullptr);
            // Even the default format carries the sheet's default font, which is
            // not the workbook's: every written cell gets a format.
            const auto formatOf = [&](sheet::FormatIndex index) -> lxw_format * {
                if (!formats[index])
                    formats[index] = MakeFormat(book, source.formats()[index]);
                return formats[index];
            };

            for (int col = 0; col < source.sizedColumnEnd(); ++col) {
                if (source.hasColumnWidth(col))
                    Check(worksheet_set_column_pixels(ws, static_cast<lxw_col_t>(col),
                                                      static_cast<lxw_col_t>(col),
                                                      static_cast<uint32_t>(source.columnWidthPx(col)), nullptr),
                          "column width");
            }
            worksheet_set_default_row(ws, PixelsToPoints(source.defaultRowHeightPx()), LXW_FALSE);
            for (int row = 0; row < source.sizedRowEnd(); ++row) {
                if (source.hasRowHeight(row))
                    Check(worksheet_set_row_pixels(ws, static_cast<lxw_row_t>(row),
                                                   static_cast<uint32_t>(source.rowHeightPx(row)), nullptr),
                          "row height");
            }
            // Merges first: libxlsxwriter fills the covered cells with blanks,
            // which the cells written below then replace with their own values and formats.
            for (const sheet::CellRange &m : source.merges()) {
                Check(worksheet_merge_range(ws, static_cast<lxw_row_t>(m.firstRow),
                                            static_cast<lxw_col_t>(m.firstCol), static_cast<lxw_row_t>(m.lastRow),
                                            static_cast<lxw_col_t>(m.lastCol), "",
                                            formatOf(source.formatIndex(m.firstRow, m.firstCol))),
                      "merge");
            }
            for (int row = 0; row < source.rowCount(); ++row) {
                for (int col = 0, end = source.rowEnd(row); col < end; ++col) {
                    const auto r = static_cast<lxw_row_t>(row);
                    const auto c = static_cast<lxw_col_t>(col);
                    const sheet::FormatIndex index = source.formatIndex(row, col);
                    switch (source.value(row, col)) {
                    case SheetSource::Value::Number:
                        Check(worksheet_write_number(ws, r, c, ExactIn16Digits(source.number(row, col)), formatOf(index)),
                              "number");
                        break;
                    case SheetSource::Value::Text:
                        Check(worksheet_write_string(ws, r, c,
                                                     CutCodePoints(LineFeedsOnly(source.text(row, col)), MaxCellChars).c_str(),
                                                     formatOf(index)),
                              "text");
                        break;
                    case SheetSource::Value::Empty:
                        if (index != sheet::FormatTable::DefaultIndex)
                            Check(worksheet_write_blank(ws, r, c, formatOf(index)), "blank");
                        break;
                    }
                }
            }
            WritePageLayout(ws, source.pageLayout());
        }
    } catch (...) {
        workbook_close(book);
        throw;
    }
    const lxw_error closed = workbook_close(book);
    if (closed != LXW_NO_ERROR) {
        const int reason = closed == LXW_ERROR_CREATING_TMPFILE ? WriteFaultIn(folder, 0) : scratch.writeFault();
        std::string what = std::string("xlsx: writing: ") + lxw_strerror(closed);
        if (what.ends_with('.'))
            what.pop_back();
        if (reason != 0)
            what += std::string(": ") + std::strerror(reason);
        throw WriteError(what, reason);
    }
    Bytes bytes = scratch.contents();
    CheckPackage(bytes, folder);
    return bytes;
}

} // namespace tess::sheetio
