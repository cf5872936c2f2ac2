#include "grid/model/TableText.h"

#include <algorithm>

namespace tess {

std::string TableTextFault(std::string_view text) {
    if (text.size() > kMaxTableTextBytes)
        return "too large: " + std::to_string(text.size()) + " bytes, more than the " +
               std::to_string(kMaxTableTextBytes) + " bytes a table text may hold";
    const std::size_t nul = text.find('\0');
    if (nul == std::string_view::npos)
        return std::string();
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + nul, '\n'));
    return "line " + std::to_string(line) + " holds a NUL byte, which no table cell can keep";
}

namespace {

// Length of the valid UTF-8 character at text[i] that is not a control
// character, or 0.
std::size_t PrintableCharLength(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead >= 0x20 && lead < 0x7F)
        return 1;
    const std::size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (lead >= 0xF5 || length == 0 || i + length > text.size())
        return 0;
    char32_t code = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (next & 0x3F);
    }
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    // C1 controls (such as U+009B, a terminal's command introducer) count as control characters.
    if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) || code < 0xA0)
        return 0;
    return length;
}

// A byte that is not part of a printable character, as an escape.
void AppendEscaped(std::string &out, char c) {
    static const char hex[] = "0123456789ABCDEF";
    if (c == '\n')
        out += "\\n";
    else if (c == '\r')
        out += "\\r";
    else if (c == '\t')
        out += "\\t";
    else {
        const auto byte = static_cast<unsigned char>(c);
        out += "\\x";
        out += hex[byte >> 4];
        out += hex[byte & 0x0F];
    }
}

} // namespace

std::string EscapeControls(std::string_view text, std::string_view keep) {
    std::string escaped;
    escaped.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (!keep.empty() && text.substr(i, keep.size()) == keep) {
            escaped.append(keep);
            i += keep.size();
            continue;
        }
        if (const std::size_t length = PrintableCharLength(text, i); length > 0) {
            escaped.append(text.substr(i, length));
            i += length;
            continue;
        }
        AppendEscaped(escaped, text[i]);
        ++i;
    }
    return escaped;
}

std::string LineBreaksAsSpaces(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            out += c;
            continue;
        }
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        out += ' ';
    }
    return out;
}

std::string QuoteForMessage(std::string_view text, std::size_t maxBytes) {
    std::string quoted = "\"";
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t length = PrintableCharLength(text, i);
        if (i + std::max<std::size_t>(length, 1) > maxBytes)
            break;
        const char c = text[i];
        if (length > 0) {
            if (c == '\\' || c == '"')
                quoted += '\\';
            quoted.append(text.substr(i, length));
            i += length;
            continue;
        }
        AppendEscaped(quoted, c);
        ++i;
    }
    quoted += i < text.size() ? "...\"" : "\"";
    return quoted;
}

std::string RemoveFirstWord(char Separator, std::string &Text) {
    if (Text.size() == 1 && Text[0] == Separator)
        return std::string();
    const std::size_t p = Text.find(Separator);
    if (p == std::string::npos)
        return std::string();
    std::string field = p == 0 ? std::string(1, Separator) : Text.substr(0, p);
    Text.erase(0, p + 1);
    return field;
}

std::string StripFirstWord(char Separator, const std::string &Text) {
    const std::size_t p = Text.find(Separator);
    return p == std::string::npos ? Text : Text.substr(p + 1);
}

std::string WithLineFeeds(const std::string &text) {
    // Copied a run at a time between carriage returns.
    std::size_t cr = text.find('\r');
    if (cr == std::string::npos)
        return text;
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    while (cr != std::string::npos) {
        out.append(text, start, cr - start);
        out += '\n';
        start = cr + 1;
        if (start < text.size() && text[start] == '\n')
            ++start;
        cr = text.find('\r', start);
    }
    out.append(text, start, std::string::npos);
    return out;
}

std::vector<std::string> SplitAt(const std::string &text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

} // namespace tess
