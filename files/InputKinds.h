// The kinds of input the program reads, in one registry: each kind's name
// for messages, the extensions it claims, a test of its content and the
// function that reads it. The command line and the window both choose a
// kind here, so a new file format is one entry of InputKinds() and nothing
// else.
//
// A reader gives the layers above one of two forms: a traverse document
// (its records and stored rows) or table text, the text as it is pasted into
// the input table. Table text is checked and taken by the input table
// (grid/model/TableTextInput.h), whichever kind it came from.
//
// Choosing:
// - the command line goes by the name alone: a name that ends in an
//   extension a kind claims (any case) is that kind; any other name,
//   standard input ("-") included, is table text. Content is never looked
//   at, so no existing input changes its reader.
// - the window goes by the name first, in the same way; only a name that
//   ends in no extension a kind claims has its first kInputHeadBytes bytes
//   tested, kind by kind in registry order. A file no kind claims by name
//   or recognises by content is refused (InputKindsText names what opens).
//
// Content tests are kept strict so that they never take a file by mistake:
// a traverse document by the application header every document opens with
// (the signature at byte 516, the application name at byte 903, as the
// desktop's file type says); table text by being UTF-8 text with a tab in
// it, no NUL and no control character but tab, carriage return and line feed.
#pragma once

#include "files/FileError.h"
#include "files/TraverseFile.h"
#include "files/field/FieldData.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace tess {

// The most table text that is read (16 MiB); the input table's own limit
// (kMaxTableTextBytes) is the same.
inline constexpr std::size_t kMaxTableTextFileBytes = 16u * 1024u * 1024u;
// How much of a file the window's content tests look at.
inline constexpr std::size_t kInputHeadBytes = 4096;

enum class TInputForm { Document, TableText };

// What a reader read.
struct TInput {
    TInputForm Form = TInputForm::TableText;
    TBlockFileReadWrite Document; // Document: its records and stored rows
    std::string Text;             // TableText: the text, without a UTF-8 byte order mark
};

struct TInputKind {
    const char *Name;       // "traverse document", in messages
    const char *FilterName; // "Traverse documents", in the Open dialog's filters
    // Lower case, without the dot: "trv".
    std::span<const char *const> Extensions;
    // True when head (the first kInputHeadBytes bytes of a file, or all of
    // a shorter one) is this kind's.
    bool (*Recognises)(std::string_view head);
    // What Recognises takes, for the window's refusal ("other
    // tab-separated text"); null to leave it unsaid.
    const char *RecognisedText;
    // Reads path ("-": standard input, where the kind reads it) in full; on
    // failure error says why and input is unspecified.
    bool (*Read)(const std::string &path, TInput &input, TFileError &error);
    // The command line's kind for a name no kind claims (exactly one has it).
    bool TakesAnyName = false;
};

// Every kind, in the order the window's content tests run.
std::span<const TInputKind> InputKinds();

// The kind whose extension path ends in (any case), or null.
const TInputKind *InputKindOfName(std::string_view path);
// The command line's choice: by name, else the kind that takes any name.
const TInputKind &CommandLineInputKind(std::string_view path);
// The window's choice: by name, else the first kind that recognises head;
// null when none does.
const TInputKind *WindowInputKind(std::string_view path, std::string_view head);

// The first kInputHeadBytes bytes of a regular file (all of a shorter one).
bool ReadInputHead(const std::string &path, std::string &head, TFileError &error);

// What the window opens, for its refusal: "traverse documents (.trv) or
// table text (.txt or other tab-separated text)".
std::string InputKindsText();

// The content tests of the two kinds of today, for the tests.
bool IsTraverseDocumentHead(std::string_view head);
bool IsTableTextHead(std::string_view head);

// ---- Field data of total stations
//
// Field files are imported (reduced to table text with a report), not
// opened: their kinds are a registry of their own, which Import and the
// import command choose from, and which Open and compute never look at.
// A field file is read whole (at most kMaxFieldFileBytes), so its content
// test sees all of it. Choosing: --format by its name; else the extension
// (any case); else the content, kind by kind in registry order.
struct TFieldKind {
    const char *Name;       // "Leica GSI", in messages and the report
    const char *FormatName; // "gsi", as --format names it
    const char *FilterName; // "Leica GSI files", in the Import dialog's filters
    // Lower case, without the dot; a kind may claim none and go by content.
    std::span<const char *const> Extensions;
    // The extensions of files it takes by content alone ("xml"), for the
    // dialog's filters; may be empty.
    std::span<const char *const> ContentExtensions;
    // True when text (a whole file) is this kind's.
    bool (*Recognises)(std::string_view text);
    // The format's reader (FieldData.h).
    bool (*Read)(std::string_view text, TFieldData &data, TFileError &error);
};

// Every field kind, in the order the content tests run.
std::span<const TFieldKind> FieldKinds();
// The kind --format names ("gsi"), or null.
const TFieldKind *FieldKindOfFormatName(std::string_view name);
// The kind whose extension path ends in (any case), or null.
const TFieldKind *FieldKindOfName(std::string_view path);
// By name, else the first kind that recognises text; null when none does.
const TFieldKind *FieldKindToImport(std::string_view path, std::string_view text);
// "Leica GSI (.gsi)": what Import reads, for its refusal.
std::string FieldKindsText();

// The whole of a regular field file, at most kMaxFieldFileBytes; a larger
// one is refused unread (TooLarge, the limit in Reason).
bool ReadFieldFile(const std::string &path, std::string &text, TFileError &error);

// The content tests: GSI by its first line of words; LandXML by its root
// element and a Survey element.
bool IsGsiText(std::string_view text);
bool IsLandXmlSurveyText(std::string_view text);

} // namespace tess
