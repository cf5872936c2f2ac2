// A network project (.trvnet): the files adjusted together as one network
// and the network's settings, as UTF-8 JSON:
//
//   { "version": 1,
//     "members": [ { "path": "north loop.trv" }, { "path": "field/day2.gsi" } ],
//     "settings": { "sigmaAngleSec": 5, "sigmaDistanceMm": 3, "sigmaDistancePpm": 2,
//                   "sigmaDirectionSec": null, "sigmaAzimuthSec": null,
//                   "datum": "fixed", "confidence": 0.95,
//                   "relativePrecision": { "mm": 20, "ppm": 50 } } }
//
// Member paths are relative to the project file's folder with "/" between
// folders, so a project moves with its files. A null σ of directions or
// azimuths means the default the network command uses; a null
// relativePrecision means no relative-precision test. Fields this program
// does not know (at the top, in settings or in a member) are kept as they
// were and written back on save.
#pragma once

#include "files/FileError.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tess {

// The version this program writes; a project of a later one is refused.
inline constexpr int kNetworkProjectVersion = 1;
// The largest project file read (4 MiB) and the most members it may list.
inline constexpr std::size_t kMaxNetworkProjectBytes = 4u * 1024u * 1024u;
inline constexpr std::size_t kMaxNetworkMembers = 10000;

struct TNetworkProjectSettings {
    double SigmaAngleSec = 5.0;     // seconds
    double SigmaDistanceMm = 3.0;   // millimetres
    double SigmaDistancePpm = 2.0;  // parts per million
    double SigmaDirectionSec = 0.0; // 0: the angle's / √2
    double SigmaAzimuthSec = 0.0;   // 0: the angle's
    bool Free = false;              // free datum: inner constraints on all points
    double Confidence = 0.95;       // of the confidence ellipses, 0.5 to 0.9999
    bool TestRelative = false;
    double RelativeMm = 20.0, RelativePpm = 50.0;

    // Empty when every value is within its bounds; else a sentence naming
    // the field ("settings.confidence") and what it must be.
    std::string Fault() const;
};

struct TNetworkProject {
    // Member paths as stored: relative to the project's folder, "/" between folders.
    std::vector<std::string> Members;
    TNetworkProjectSettings Settings;
    // The JSON document last read or written, whose unknown fields a save
    // keeps; empty for a new project.
    std::string Original;
};

// Reads a project from text. On failure error says why (Format, Offset the
// byte of a JSON fault; a field's fault names the field) and project is
// unchanged.
bool ReadNetworkProject(std::string_view text, TNetworkProject &project, TFileError &error);
// Reads the project file at path (at most kMaxNetworkProjectBytes).
bool LoadNetworkProject(const std::string &path, TNetworkProject &project, TFileError &error);
// The project as JSON text (two-space indents, a final line break), the
// unknown fields of project.Original kept.
std::string NetworkProjectText(const TNetworkProject &project);
// Writes the project to path through the safe save; on success
// project.Original is what was written.
bool SaveNetworkProject(const std::string &path, TNetworkProject &project, TFileError &error);

// The absolute path of a stored member of the project at projectPath.
std::string ResolveMemberPath(const std::string &projectPath, const std::string &member);
// How the file at memberPath is stored in the project at projectPath:
// relative to the project's folder, "/" between folders (absolute only
// where no relative path leads there).
std::string StoredMemberPath(const std::string &projectPath, const std::string &memberPath);

} // namespace tess
