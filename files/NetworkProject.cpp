/*
 * Converts network projects between JSON text and TNetworkProject, and member paths between their
 * stored and absolute forms. Loading passes the file's bytes to ReadNetworkProject, which checks
 * the document into a local project and keeps the text itself in Original. Saving runs the other
 * way: NetworkProjectText parses Original again and lays the current members and settings over it,
 * which is how unknown fields survive. SaveNetworkProject then makes the written text the new
 * Original, so the next save builds on it.
 */
#include "files/NetworkProject.h"

#include "core/Adjustment.h"
#include "files/SafeSave.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>

namespace tess {

namespace {

using Json = nlohmann::ordered_json;

// Formats through the JSON library so that messages show a number as the file would: 0.95 gives
// "0.95", where std::to_string would give "0.950000".
std::string Number(double value) {
    Json j = value;
    return j.dump();
}

// A fault in the document: a Format error naming the field.
bool Refuse(TFileError &error, const std::string &reason, int64_t offset = -1) {
    error.Kind = TFileErrorKind::Format;
    error.Reason = reason;
    error.Offset = offset;
    return false;
}

// The number at key of object, or fallback when it is absent; false (with
// fault set) when it is there and not a number, or null where allowed.
bool ReadNumber(const Json &object, const char *key, const std::string &where, double &value, bool nullable,
                std::string &fault) {
    // An absent key leaves value alone, so the fallback is whatever the caller's field already
    // holds, here the defaults of TNetworkProjectSettings.
    const auto it = object.find(key);
    if (it == object.end())
        return true;
    // Null becomes 0.0, the value the settings use for "take the default"; NetworkProjectText
    // turns it back into null.
    if (it->is_null() && nullable) {
        value = 0.0;
        return true;
    }
    if (!it->is_number()) {
        fault = where + key + ": a number" + (nullable ? " or null" : "") + ", not " + it->dump();
        return false;
    }
    value = it->get<double>();
    return true;
}

// Fills out in place, so a failure can leave some fields changed. ReadNetworkProject therefore
// passes the settings of a project it discards on failure.
bool ReadSettings(const Json &s, TNetworkProjectSettings &out, std::string &fault) {
    if (!s.is_object()) {
        fault = "settings: an object, not " + s.dump();
        return false;
    }
    const std::string where = "settings.";
    if (!ReadNumber(s, "sigmaAngleSec", where, out.SigmaAngleSec, false, fault) ||
        !ReadNumber(s, "sigmaDistanceMm", where, out.SigmaDistanceMm, false, fault) ||
        !ReadNumber(s, "sigmaDistancePpm", where, out.SigmaDistancePpm, false, fault) ||
        !ReadNumber(s, "sigmaDirectionSec", where, out.SigmaDirectionSec, true, fault) ||
        !ReadNumber(s, "sigmaAzimuthSec", where, out.SigmaAzimuthSec, true, fault) ||
        !ReadNumber(s, "confidence", where, out.Confidence, false, fault))
        return false;
    if (const auto it = s.find("datum"); it != s.end()) {
        if (*it == "free")
            out.Free = true;
        else if (*it == "fixed")
            out.Free = false;
        else {
            fault = "settings.datum: \"fixed\" or \"free\", not " + it->dump();
            return false;
        }
    }
    // An absent key keeps the test off, as null does. An object turns it on, and a missing number
    // keeps its default: { "mm": 10 } gives 10 mm and 50 ppm.
    if (const auto it = s.find("relativePrecision"); it != s.end()) {
        if (it->is_null()) {
            out.TestRelative = false;
        } else if (!it->is_object()) {
            fault = "settings.relativePrecision: an object with mm and ppm, or null, not " + it->dump();
            return false;
        } else {
            out.TestRelative = true;
            const std::string inner = "settings.relativePrecision.";
            if (!ReadNumber(*it, "mm", inner, out.RelativeMm, false, fault) ||
                !ReadNumber(*it, "ppm", inner, out.RelativePpm, false, fault))
                return false;
        }
    }
    // Bounds are checked once all fields are in, because the rule for mm and ppm depends on both
    // together.
    fault = out.Fault();
    return fault.empty();
}

bool ValidMemberPath(const std::string &path) {
    return !path.empty() && path.find('\0') == std::string::npos;
}

} // namespace

// Reports the first fault found, in the order of the checks below. The angle and distance bounds
// come from TAdjustmentSettings, so they are not repeated here.
std::string TNetworkProjectSettings::Fault() const {
    TAdjustmentSettings sigmas;
    sigmas.SigmaAngleSec = SigmaAngleSec;
    sigmas.SigmaDistanceMm = SigmaDistanceMm;
    sigmas.SigmaDistancePpm = SigmaDistancePpm;
    if (std::string fault = sigmas.SigmaFault(); !fault.empty())
        return "settings: " + fault;
    // Zero passes because it stands for null; any other value must lie within the angle's bounds.
    auto seconds = [](double s) { return s == 0.0 || (s >= kMinSigmaAngleSec && s <= kMaxSigmaAngleSec); };
    const std::string bounds = ": a standard deviation of " + Number(kMinSigmaAngleSec) + " to " +
                               Number(kMaxSigmaAngleSec) + " seconds, or null";
    if (!seconds(SigmaDirectionSec))
        return "settings.sigmaDirectionSec" + bounds + ", not " + Number(SigmaDirectionSec);
    if (!seconds(SigmaAzimuthSec))
        return "settings.sigmaAzimuthSec" + bounds + ", not " + Number(SigmaAzimuthSec);
    // Written as a negated range so that NaN, which fails every comparison, is refused too.
    if (!(Confidence >= 0.5 && Confidence <= 0.9999))
        return "settings.confidence: a probability from 0.5 to 0.9999, not " + Number(Confidence);
    // With neither value negative, a sum above 0 means at least one is set: 0 mm with 50 ppm
    // passes, 0 with 0 does not. The pair is not checked while the test is off.
    if (TestRelative && !(RelativeMm >= 0.0 && RelativePpm >= 0.0 && RelativeMm + RelativePpm > 0.0 &&
                          RelativeMm <= 10000.0 && RelativePpm <= 10000.0))
        return "settings.relativePrecision: millimetres and parts per million, 0 to 10000, not both 0";
    return {};
}

bool ReadNetworkProject(std::string_view text, TNetworkProject &project, TFileError &error) {
    // Checked before parsing, so an oversized text never costs the memory of a parsed document.
    if (text.size() > kMaxNetworkProjectBytes) {
        error.Kind = TFileErrorKind::TooLarge;
        error.Reason = "larger than the " + std::to_string(kMaxNetworkProjectBytes) + " bytes a network project may have";
        return false;
    }
    Json doc;
    try {
        doc = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error &e) {
        // nlohmann counts the byte after the fault from 1.
        const int64_t byte = e.byte > 0 ? static_cast<int64_t>(e.byte) - 1 : 0;
        return Refuse(error, "not a network project: its JSON is damaged", byte);
    }
    if (!doc.is_object())
        return Refuse(error, "not a network project: a JSON object is expected");
    const auto version = doc.find("version");
    // The number must be written as an integer: 1 is accepted, while 1.0 parses as a
    // floating-point value and is refused.
    if (version == doc.end() || !version->is_number_integer() || version->get<int64_t>() < 1)
        return Refuse(error, "not a network project: no version (a whole number from 1)");
    if (version->get<int64_t>() > kNetworkProjectVersion)
        return Refuse(error, "a network project of version " + version->dump() +
                                 ", written by a later Tessarovinda; this one reads up to version " +
                                 std::to_string(kNetworkProjectVersion));
    // Everything is collected here and moved into project only at the end, which keeps the
    // caller's project unchanged on every failure. A missing members list or settings object
    // simply leaves the defaults.
    TNetworkProject read;
    if (const auto members = doc.find("members"); members != doc.end()) {
        if (!members->is_array())
            return Refuse(error, "members: a list, not " + members->dump());
        if (members->size() > kMaxNetworkMembers)
            return Refuse(error, "members: more than the " + std::to_string(kMaxNetworkMembers) +
                                     " files a network project may list");
        for (std::size_t i = 0; i < members->size(); ++i) {
            const Json &m = (*members)[i];
            // For an entry that is not an object, path is only a placeholder; the is_object test
            // comes first in the condition so that it is never dereferenced.
            const auto path = m.is_object() ? m.find("path") : m.end();
            if (!m.is_object() || path == m.end() || !path->is_string() ||
                !ValidMemberPath(path->get<std::string>()))
                return Refuse(error, "members[" + std::to_string(i) + "]: an object with a file's path, not " +
                                         m.dump());
            read.Members.push_back(path->get<std::string>());
        }
    }
    if (const auto settings = doc.find("settings"); settings != doc.end()) {
        std::string fault;
        if (!ReadSettings(*settings, read.Settings, fault))
            return Refuse(error, fault);
    }
    read.Original = std::string(text);
    project = std::move(read);
    return true;
}

bool LoadNetworkProject(const std::string &path, TNetworkProject &project, TFileError &error) {
    std::vector<uint8_t> bytes;
    if (!LoadWholeFile(path, kMaxNetworkProjectBytes, bytes, error))
        return false;
    const std::string_view text(reinterpret_cast<const char *>(bytes.data()), bytes.size());
    if (!ReadNetworkProject(text, project, error)) {
        // ReadNetworkProject knows only the text, so the path is added to its error here.
        error.Path = path;
        return false;
    }
    return true;
}

std::string NetworkProjectText(const TNetworkProject &project) {
    Json doc = Json::object();
    if (!project.Original.empty()) {
        try {
            doc = Json::parse(project.Original);
        } catch (const Json::parse_error &) {
            // An Original that does not parse is dropped and the known fields are written into an
            // empty document.
            doc = Json::object();
        }
        if (!doc.is_object())
            doc = Json::object();
    }
    // Assigning to an existing key of an ordered_json keeps its position, so a saved file retains
    // its order of fields; new keys go to the end.
    doc["version"] = kNetworkProjectVersion;
    // A member keeps its unknown fields when its path is still listed.
    Json oldMembers = doc.contains("members") && doc["members"].is_array() ? doc["members"] : Json::array();
    Json members = Json::array();
    for (const std::string &path : project.Members) {
        Json member = Json::object();
        for (Json &old : oldMembers) {
            // The null default lets an old entry without a path compare unequal instead of
            // throwing.
            if (old.is_object() && old.value("path", Json()) == path) {
                member = std::move(old);
                // Clearing the entry marks it as used. If a path is listed twice, the second
                // listing takes the second old entry with its own unknown fields, not the emptied
                // first one.
                old = nullptr;
                break;
            }
        }
        member["path"] = path;
        members.push_back(std::move(member));
    }
    doc["members"] = std::move(members);
    Json settings = doc.contains("settings") && doc["settings"].is_object() ? doc["settings"] : Json::object();
    const TNetworkProjectSettings &s = project.Settings;
    settings["sigmaAngleSec"] = s.SigmaAngleSec;
    settings["sigmaDistanceMm"] = s.SigmaDistanceMm;
    settings["sigmaDistancePpm"] = s.SigmaDistancePpm;
    settings["sigmaDirectionSec"] = s.SigmaDirectionSec > 0.0 ? Json(s.SigmaDirectionSec) : Json(nullptr);
    settings["sigmaAzimuthSec"] = s.SigmaAzimuthSec > 0.0 ? Json(s.SigmaAzimuthSec) : Json(nullptr);
    settings["datum"] = s.Free ? "free" : "fixed";
    settings["confidence"] = s.Confidence;
    if (s.TestRelative) {
        // Starts from the old object so that its unknown fields stay beside the new mm and ppm.
        Json relative = settings.contains("relativePrecision") && settings["relativePrecision"].is_object()
                            ? settings["relativePrecision"]
                            : Json::object();
        relative["mm"] = s.RelativeMm;
        relative["ppm"] = s.RelativePpm;
        settings["relativePrecision"] = std::move(relative);
    } else {
        // The pair is not stored while the test is off, so the next read gives the defaults of 20
        // and 50.
        settings["relativePrecision"] = nullptr;
    }
    doc["settings"] = std::move(settings);
    return doc.dump(2) + "\n";
}

bool SaveNetworkProject(const std::string &path, TNetworkProject &project, TFileError &error) {
    std::string text = NetworkProjectText(project);
    if (!SafeSaveBytes(path, std::string_view(text), error))
        return false;
    // Replaced only after the save succeeds; until then Original stays the base for another
    // attempt.
    project.Original = std::move(text);
    return true;
}

std::string ResolveMemberPath(const std::string &projectPath, const std::string &member) {
    namespace fs = std::filesystem;
    const fs::path stored = fs::path(member);
    if (stored.is_absolute())
        return stored.lexically_normal().string();
    // For a project at /data/net/a.trvnet, the member "../field/day2.gsi" gives
    // /data/field/day2.gsi. The ".." is removed from the text alone, without looking at symbolic
    // links or whether the file exists.
    return (fs::absolute(fs::path(projectPath)).parent_path() / stored).lexically_normal().string();
}

std::string StoredMemberPath(const std::string &projectPath, const std::string &memberPath) {
    namespace fs = std::filesystem;
    // Both paths are made absolute and normal first, because lexically_relative compares them name
    // by name and a leftover "." or ".." would upset the match. With the folder /data/net,
    // /data/field/day2.gsi is stored as "../field/day2.gsi".
    const fs::path folder = fs::absolute(fs::path(projectPath)).parent_path().lexically_normal();
    const fs::path file = fs::absolute(fs::path(memberPath)).lexically_normal();
    const fs::path relative = file.lexically_relative(folder);
    // An empty result means no relative path exists, as between different roots, so the absolute
    // path is stored; ResolveMemberPath accepts both forms.
    if (relative.empty())
        return file.generic_string();
    return relative.generic_string();
}

} // namespace tess
