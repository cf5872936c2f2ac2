#include "files/InputKinds.h"

#include "core/AngleText.h"
#include "files/SafeSave.h"
#include "files/TraverseRecords.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace tess {

namespace {

// ---- Traverse document

// A short text as it lies in the header: its length byte, then the text.
std::string ShortStringBytes(const char *text) {
    return static_cast<char>(std::strlen(text)) + std::string(text);
}

constexpr std::size_t kSignatureOffset = offsetof(TTessarovindaAppHeaderPacked, Signature);
constexpr std::size_t kAppNameOffset = offsetof(TTessarovindaAppHeaderPacked, AppName);
// The offsets the desktop's file type (resources/linux/*.mime.xml) looks at.
static_assert(kSignatureOffset == 516 && kAppNameOffset == 903);

bool ReadTraverseDocument(const std::string &path, TInput &input, TFileError &error) {
    input.Form = TInputForm::Document;
    if (input.Document.ReadTraverseFile(path))
        return true;
    error = input.Document.ReadError;
    return false;
}

// ---- Table text

// Length of the UTF-8 sequence that lead starts, 0 for a byte no sequence
// starts with.
std::size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

bool ReadTableText(const std::string &path, TInput &input, TFileError &error) {
    input.Form = TInputForm::TableText;
    std::error_code folder;
    if (path != "-" && std::filesystem::is_directory(path, folder)) {
        error = TFileError{TFileErrorKind::System, std::string(),
                           "cannot read " + path + ": it is a folder, not a table or a document", -1};
        return false;
    }
    std::vector<uint8_t> bytes;
    const bool ok =
        path == "-" ? LoadWholeDescriptor(STDIN_FILENO, "standard input", kMaxTableTextFileBytes, bytes, error)
                    : LoadWholeFile(path, kMaxTableTextFileBytes, bytes, error);
    if (!ok) {
        if (error.Kind == TFileErrorKind::TooLarge) {
            error.Reason = "too large: more than " + std::to_string(kMaxTableTextFileBytes) +
                           " bytes, the most a table text may hold";
            error.Offset = -1;
        }
        return false;
    }
    input.Text.assign(bytes.begin(), bytes.end());
    if (input.Text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        input.Text.erase(0, 3);
    return true;
}

// ---- The registry

constexpr std::array<const char *, 1> kDocumentExtensions = {"trv"};
constexpr std::array<const char *, 1> kTableTextExtensions = {"txt"};

const std::array<TInputKind, 2> kKinds = {{
    {"traverse document", "Traverse documents", kDocumentExtensions, IsTraverseDocumentHead, nullptr,
     ReadTraverseDocument, false},
    {"table text", "Table text", kTableTextExtensions, IsTableTextHead, "other tab-separated text",
     ReadTableText, true},
}};

bool EndsInExtension(std::string_view path, std::string_view extension) {
    if (path.size() < extension.size() + 1)
        return false;
    const std::string_view tail = path.substr(path.size() - extension.size() - 1);
    return tail[0] == '.' && AsciiLower(tail.substr(1)) == extension;
}

// ---- Field kinds

constexpr std::array<const char *, 1> kGsiExtensions = {"gsi"};
constexpr std::array<const char *, 1> kSdrExtensions = {"sdr"};
constexpr std::array<const char *, 1> kRw5Extensions = {"rw5"};
constexpr std::array<const char *, 1> kXmlExtensions = {"xml"};

// Each format is one line.
const TFieldKind kFieldKinds[] = {
    {"Leica GSI", "gsi", "Leica GSI files", kGsiExtensions, {}, IsGsiText, ReadGsi},
    {"Sokkia SDR33", "sdr", "Sokkia SDR33 files", kSdrExtensions, {}, nullptr, ReadSdr},
    {"Carlson RW5", "rw5", "Carlson RW5 files", kRw5Extensions, {}, nullptr, ReadRw5},
    {"LandXML survey", "landxml", "LandXML survey files", {}, kXmlExtensions, IsLandXmlSurveyText,
     ReadLandXmlSurvey},
};

} // namespace

bool IsTraverseDocumentHead(std::string_view head) {
    static const std::string signature = ShortStringBytes(kSignature);
    static const std::string appName = ShortStringBytes(kAppName);
    return head.size() >= kAppNameOffset + appName.size() &&
           head.substr(kSignatureOffset, signature.size()) == signature &&
           head.substr(kAppNameOffset, appName.size()) == appName;
}

bool IsTableTextHead(std::string_view head) {
    if (head.substr(0, 3) == "\xEF\xBB\xBF")
        head.remove_prefix(3);
    bool tab = false;
    std::size_t i = 0;
    while (i < head.size()) {
        const auto byte = static_cast<unsigned char>(head[i]);
        if (byte < 0x20 || byte == 0x7F) {
            if (byte != '\t' && byte != '\n' && byte != '\r')
                return false;
            tab = tab || byte == '\t';
            ++i;
            continue;
        }
        const std::size_t length = Utf8Length(byte);
        if (length == 0)
            return false;
        // A character cut by the end of the head is no fault of the text.
        const std::size_t available = std::min(length, head.size() - i);
        for (std::size_t k = 1; k < available; ++k) {
            if ((static_cast<unsigned char>(head[i + k]) & 0xC0) != 0x80)
                return false;
        }
        i += length;
    }
    return tab;
}

std::span<const TInputKind> InputKinds() {
    return kKinds;
}

const TInputKind *InputKindOfName(std::string_view path) {
    for (const TInputKind &kind : kKinds) {
        for (const char *extension : kind.Extensions) {
            if (EndsInExtension(path, extension))
                return &kind;
        }
    }
    return nullptr;
}

const TInputKind &CommandLineInputKind(std::string_view path) {
    if (const TInputKind *kind = InputKindOfName(path))
        return *kind;
    for (const TInputKind &kind : kKinds) {
        if (kind.TakesAnyName)
            return kind;
    }
    return kKinds.back(); // not reached: the registry has a kind that takes any name
}

const TInputKind *WindowInputKind(std::string_view path, std::string_view head) {
    if (const TInputKind *kind = InputKindOfName(path))
        return kind;
    for (const TInputKind &kind : kKinds) {
        if (kind.Recognises(head))
            return &kind;
    }
    return nullptr;
}

bool ReadInputHead(const std::string &path, std::string &head, TFileError &error) {
    int fd = -1;
    if (!OpenRegularFile(path, fd, error))
        return false;
    head.assign(kInputHeadBytes, '\0');
    std::size_t got = 0;
    while (got < head.size()) {
        const ssize_t n = read(fd, head.data() + got, head.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = TFileError{TFileErrorKind::System, path,
                               std::string("cannot read: ") + std::strerror(errno), -1};
            close(fd);
            return false;
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    close(fd);
    head.resize(got);
    return true;
}

std::span<const TFieldKind> FieldKinds() {
    return kFieldKinds;
}

const TFieldKind *FieldKindOfFormatName(std::string_view name) {
    for (const TFieldKind &kind : kFieldKinds) {
        if (name == kind.FormatName)
            return &kind;
    }
    return nullptr;
}

const TFieldKind *FieldKindOfName(std::string_view path) {
    for (const TFieldKind &kind : kFieldKinds) {
        for (const char *extension : kind.Extensions) {
            if (EndsInExtension(path, extension))
                return &kind;
        }
    }
    return nullptr;
}

const TFieldKind *FieldKindToImport(std::string_view path, std::string_view text) {
    if (const TFieldKind *kind = FieldKindOfName(path))
        return kind;
    for (const TFieldKind &kind : kFieldKinds) {
        if (kind.Recognises != nullptr && kind.Recognises(text))
            return &kind;
    }
    return nullptr;
}

std::string FieldKindsText() {
    std::string text;
    for (std::size_t k = 0; k < std::size(kFieldKinds); ++k) {
        const TFieldKind &kind = kFieldKinds[k];
        if (k > 0)
            text += k + 1 == std::size(kFieldKinds) ? " or " : ", ";
        text += std::string(kind.Name) + " (";
        for (std::size_t e = 0; e < kind.Extensions.size(); ++e)
            text += (e > 0 ? ", ." : ".") + std::string(kind.Extensions[e]);
        for (std::size_t e = 0; e < kind.ContentExtensions.size(); ++e)
            text += (e > 0 || !kind.Extensions.empty() ? ", ." : ".") + std::string(kind.ContentExtensions[e]);
        text += ")";
    }
    return text;
}

bool ReadFieldFile(const std::string &path, std::string &text, TFileError &error) {
    std::error_code folder;
    if (std::filesystem::is_directory(path, folder)) {
        error = TFileError{TFileErrorKind::System, path, "it is a folder, not a field file", -1};
        return false;
    }
    std::vector<uint8_t> bytes;
    if (!LoadWholeFile(path, kMaxFieldFileBytes, bytes, error)) {
        if (error.Kind == TFileErrorKind::TooLarge) {
            error.Reason = "too large: more than " + std::to_string(kMaxFieldFileBytes) +
                           " bytes, the most a field file may hold";
            error.Offset = -1;
        }
        return false;
    }
    text.assign(bytes.begin(), bytes.end());
    return true;
}

bool IsGsiText(std::string_view text) {
    // The first line that is not blank starts with a word: "*" for GSI-16,
    // two digits, four information characters, a sign.
    std::size_t at = text.find_first_not_of(" \t\r\n");
    if (at == std::string_view::npos)
        return false;
    if (text[at] == '*')
        ++at;
    if (text.size() - at < 15)
        return false;
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    return digit(text[at]) && digit(text[at + 1]) && (text[at + 6] == '+' || text[at + 6] == '-');
}

bool IsLandXmlSurveyText(std::string_view text) {
    const std::size_t root = text.find("<LandXML");
    return root != std::string_view::npos && text.find("<Survey", root) != std::string_view::npos;
}

std::string InputKindsText() {
    std::string text;
    for (std::size_t k = 0; k < kKinds.size(); ++k) {
        const TInputKind &kind = kKinds[k];
        if (k > 0)
            text += k + 1 == kKinds.size() ? " or " : ", ";
        std::string name = kind.FilterName;
        name[0] = AsciiLower(name.substr(0, 1))[0];
        text += name + " (";
        for (std::size_t e = 0; e < kind.Extensions.size(); ++e)
            text += (e > 0 ? ", ." : ".") + std::string(kind.Extensions[e]);
        if (kind.RecognisedText != nullptr)
            text += std::string(" or ") + kind.RecognisedText;
        text += ")";
    }
    return text;
}

} // namespace tess
