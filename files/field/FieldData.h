// Field data as a total station's file holds it, before any reduction: the
// setups in the order they were made, each with its pointings as read, and
// the coordinate records the file carries. Every reader of a field format
// (Leica GSI, Sokkia SDR33, Carlson RW5, LandXML survey observations) fills
// this one shape; the reduction (faces, sets, angles, distances, the chain
// of setups) works on it alone, so a new format is a reader and nothing
// else.
//
// Units are the program's whatever the file used: angles in degrees,
// lengths in metres. A reader converts gon, mil, DDD.MMSS, feet and US
// survey feet as the file says. Values the file does not give stay unset;
// a reader never invents one.
#pragma once

#include "files/FileError.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tess {

// The most a field file may hold; a larger one is refused unread.
inline constexpr std::size_t kMaxFieldFileBytes = 64u * 1024u * 1024u;

enum class TFieldFormat { Gsi, Sdr, Rw5, LandXml };

// The face of a pointing. Unknown when the file does not say: the
// reduction then takes a zenith over 180 degrees as face right.
enum class TFace { Unknown, Left, Right };

// What the file says a pointing is for, where it says so (RW5's BK/FD/SS,
// LandXML's purpose); Unknown otherwise, and the reduction decides from the
// order of the setups.
enum class TFieldRole { Unknown, Backsight, Foresight, SideShot };

// One pointing from a setup to a target.
struct TFieldObservation {
    std::size_t Line = 0; // 1-based line of the record in the file
    std::string Target;   // the target's point id as the file spells it
    std::optional<double> Horizontal;         // horizontal circle reading, degrees
    std::optional<double> Zenith;             // zenith (vertical circle) reading, degrees
    std::optional<double> SlopeDistance;      // metres
    std::optional<double> HorizontalDistance; // metres, where the file gives it
    std::optional<double> HeightDifference;   // metres, as the instrument computed it
    std::optional<double> TargetHeight;       // metres (reflector or rod height)
    TFace Face = TFace::Unknown;
    TFieldRole Role = TFieldRole::Unknown;
    // Corrections the file says have not been applied to SlopeDistance yet;
    // unset when they have been (or the file does not say).
    std::optional<double> PpmToApply;           // parts per million
    std::optional<double> PrismConstantToApply; // metres
    std::string Code;                           // the point code or description
};

// One setup of the instrument over a station.
struct TFieldSetup {
    std::size_t Line = 0; // 1-based line of the station record
    std::string Station;
    std::optional<double> InstrumentHeight; // metres
    std::string Backsight;                  // the backsight point the file names, if it does
    std::vector<TFieldObservation> Observations; // in file order
};

// A coordinate record of the file (a station's own or a point's).
struct TFieldPoint {
    std::size_t Line = 0;
    std::string Name;
    double Northing = 0;
    double Easting = 0;
    std::optional<double> Elevation;
    std::string Description;
};

// A record the reader could not use, and why.
struct TFieldSkipped {
    std::size_t Line = 0;
    std::string Reason; // "unknown word index 99", "face 2 without face 1"...
};

struct TFieldData {
    TFieldFormat Format = TFieldFormat::Gsi;
    // Project texts, where the file holds them.
    std::string Job;
    std::string Date;
    std::string Instrument;
    std::vector<TFieldSetup> Setups;
    std::vector<TFieldPoint> Points; // in file order
    std::vector<TFieldSkipped> Skipped;
    std::vector<std::string> Warnings; // the reader's own, as sentences
};

// The readers. text is the whole file (at most kMaxFieldFileBytes). A
// record that cannot be used goes to data.Skipped with its line and reason;
// a reader returns false, with error saying why, only when the text is not
// that format at all. A reader reads nothing past text's end.
bool ReadGsi(std::string_view text, TFieldData &data, TFileError &error);
bool ReadSdr(std::string_view text, TFieldData &data, TFileError &error);
bool ReadRw5(std::string_view text, TFieldData &data, TFileError &error);
bool ReadLandXmlSurvey(std::string_view text, TFieldData &data, TFileError &error);

} // namespace tess
