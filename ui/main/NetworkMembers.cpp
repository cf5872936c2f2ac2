/*
 * Turns the files of a network project into members, merges those members into one network and
 * passes the project's options on to the adjustment. A member's file kind is settled first, by
 * name and where needed by content. Gama-local text is then parsed straight into the member's
 * network, while other kinds become rows of a traverse table that is computed and converted into
 * observations. Failures travel as text in the member's Fault, with its Kind left Missing or
 * Unreadable, and merging stops at the first such member. Merging also depends on the order of the
 * vector, because an observation's SourceFile is an index into it.
 */
#include "ui/main/NetworkMembers.h"

#include "core/Translation.h"
#include "core/UTMReduction.h"
#include "core/network/TraverseNetwork.h"
#include "files/InputKinds.h"
#include "files/SafeSave.h"
#include "files/TraverseDocument.h"
#include "files/gama/GamaLocal.h"
#include "grid/model/TableComputation.h"
#include "grid/model/TableTextInput.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace tess {

namespace {

// Two members that fix one name further apart than this disagree (as the
// network command has it).
constexpr double kFixedToleranceM = 0.001;

// Compares without regard to case, so "SITE.GKF" ends with ".gkf"; the suffix itself must be given
// in lower case. The path is taken by value because it is lowered in place. The size test has to
// come first, or the subtraction would wrap round for a path shorter than the suffix.
bool EndsWith(std::string path, std::string_view suffix) {
    std::transform(path.begin(), path.end(), path.begin(), [](unsigned char c) { return std::tolower(c); });
    return path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// ComputeTraverse hands these settings both to the table computation and to the conversion into
// observations, so the two work with the same sigmas.
TAdjustmentSettings TraverseSigmas(const TNetworkProjectSettings &settings) {
    TAdjustmentSettings sigmas;
    sigmas.Method = TAdjustmentMethod::Compass;
    sigmas.SigmaAngleSec = settings.SigmaAngleSec;
    sigmas.SigmaDistanceMm = settings.SigmaDistanceMm;
    sigmas.SigmaDistancePpm = settings.SigmaDistancePpm;
    return sigmas;
}

// The gama-local document in text; false with the member's fault set.
bool ReadGama(std::string_view text, const TNetworkProjectSettings &settings, TNetworkMember &member) {
    gama::TGamaDefaults defaults;
    defaults.SigmaAngleSec = settings.SigmaAngleSec;
    // An angle is the difference of two directions, so a direction's sigma is the angle's divided
    // by the square root of two: 5" for angles gives about 3.54" for directions. A project value
    // of zero or less counts as not set.
    defaults.SigmaDirectionSec =
        settings.SigmaDirectionSec > 0.0 ? settings.SigmaDirectionSec : settings.SigmaAngleSec / std::sqrt(2.0);
    defaults.SigmaAzimuthSec = settings.SigmaAzimuthSec > 0.0 ? settings.SigmaAzimuthSec : settings.SigmaAngleSec;
    defaults.SigmaDistanceMm = settings.SigmaDistanceMm;
    defaults.SigmaDistancePpm = settings.SigmaDistancePpm;
    TFileError error;
    // The reader gets only the text, so the path is put into the error beforehand for the message
    // to name the file.
    error.Path = member.Path;
    if (!gama::ReadGamaLocal(text, defaults, 0, member.Net, error)) {
        member.Fault = error.Message();
        return false;
    }
    member.StationCount = static_cast<int>(member.Net.Points.size());
    return true;
}

// The traverse of table (filled by the caller) as the member's network.
bool ComputeTraverse(TTravTable &table, const TTraverseDocument &records, const TNetworkProjectSettings &settings,
                     TNetworkMember &member) {
    TComputationSettings computation;
    computation.FileName = member.Path;
    computation.InfoHeader = records.InfoHeader;
    computation.DatumInfo = records.DatumInfo;
    computation.UTMProjection = records.UTMProjection;
    computation.Standard = DefaultClosureStandard();
    computation.Adjustment = TraverseSigmas(settings);
    TComputationSnapshot result;
    // A computation can fail in two ways: bad table input is thrown, while a refusal comes back as
    // a result without success or without a list. Both end as a Fault that begins with the
    // member's path.
    try {
        result = ComputeTable(table, computation);
    } catch (const TTableInputError &e) {
        member.Fault = member.Path + ": " + e.what();
        return false;
    }
    if (!result->Success || !result->CalcList) {
        member.Fault = member.Path + ": " + RefusalReason(*result);
        return false;
    }
    const TCalcList &list = *result->CalcList;
    const auto [first, last] = network::CoordinateSpan(list);
    network::TTraverseNetwork traverse(list, first, last, computation.Adjustment);
    member.Net = std::move(traverse.Net);
    // Half the entries rounded up, which is the station count when stations take every other entry
    // and stand at both ends: 9 entries give 5 stations.
    member.StationCount = (list.Count() + 1) / 2;
    return true;
}

// The checks run in a chain in which the first fault wins and the later ones are skipped. Rows
// reach LoadText only after PasteFault has accepted them.
bool ReadTableText(const std::string &text, const TNetworkProjectSettings &settings, TNetworkMember &member) {
    std::string rows;
    std::string fault = TableTextRows(member.Path, text, rows);
    if (fault.empty())
        fault = LinesAfterTheEndFault(member.Path, rows);
    TTravTable table;
    table.FillUnselectedCell();
    if (fault.empty()) {
        if (const std::string pasteFault = table.PasteFault(rows); !pasteFault.empty())
            fault = member.Path + ": " + pasteFault;
    }
    if (!fault.empty()) {
        member.Fault = fault;
        return false;
    }
    table.LoadText(rows);
    // Table text has no records of its own: the first datum of the list.
    TTraverseDocument records;
    // Both indexes and both ellipsoid figures come from entry 0, so that they agree; change them
    // together.
    records.DatumInfo.DatumIndex = records.DatumInfo.EllipsoidIndex = 0;
    records.DatumInfo.SemiMajorAxis = DatumTable[0].SemiMajorAxis;
    records.DatumInfo.InvFlattening = DatumTable[0].InvFlattening;
    return ComputeTraverse(table, records, settings, member);
}

} // namespace

TNetworkMember ReadNetworkMember(const std::string &path, const TNetworkProjectSettings &settings,
                                 const TReductionTolerances &tolerances) {
    TNetworkMember member;
    member.Path = path;
    // The error_code form returns false instead of throwing, which matters outside the try block.
    // A path whose status cannot be determined therefore also comes back as Missing.
    std::error_code code;
    if (!std::filesystem::exists(path, code)) {
        member.Kind = TMemberKind::Missing;
        member.KindText = TESS_TRANSLATE_NOOP("tess::TfrmMain", "missing");
        member.Fault = path + ": no such file";
        return member;
    }
    // Unreadable is assumed from here on and replaced only after the last step of a branch has
    // succeeded, so an early return or an exception needs only to set Fault.
    member.Kind = TMemberKind::Unreadable;
    member.KindText = TESS_TRANSLATE_NOOP("tess::TfrmMain", "unreadable");
    try {
        // Gama's documents and field files first: a .xml may be either, and
        // the traverse kinds would take any other name as table text.
        if (EndsWith(path, ".gkf") || EndsWith(path, ".xml")) {
            std::vector<uint8_t> bytes;
            TFileError error;
            if (!LoadWholeFile(path, gama::kMaxGamaBytes, bytes, error)) {
                member.Fault = error.Message();
                return member;
            }
            const std::string_view text(reinterpret_cast<const char *>(bytes.data()), bytes.size());
            // The name alone settles a .gkf, but a .xml must also look like gama-local. One that
            // does not falls through to the lookups below and is read afresh there. KindText is
            // set before parsing, so a broken Gama document still shows what it is.
            if (EndsWith(path, ".gkf") || gama::IsGamaLocal(text)) {
                member.KindText = TESS_TRANSLATE_NOOP("tess::TfrmMain", "GNU Gama network");
                if (ReadGama(text, settings, member))
                    member.Kind = TMemberKind::GamaLocal;
                return member;
            }
        }
        TFileError error;
        // The name is tried first, input kinds before field kinds. Only when neither knows it is
        // the content looked at, now with field kinds first. At most one of the two pointers ends
        // up set.
        const TInputKind *inputKind = InputKindOfName(path);
        const TFieldKind *fieldKind = inputKind ? nullptr : FieldKindOfName(path);
        if (inputKind == nullptr && fieldKind == nullptr) {
            std::string text;
            if (!ReadFieldFile(path, text, error)) {
                member.Fault = error.Message();
                return member;
            }
            fieldKind = FieldKindToImport(path, text);
            if (fieldKind == nullptr) {
                std::string head;
                if (!ReadInputHead(path, head, error)) {
                    member.Fault = error.Message();
                    return member;
                }
                inputKind = WindowInputKind(path, head);
            }
        }
        if (fieldKind != nullptr) {
            std::string text;
            TFieldData data;
            if (!ReadFieldFile(path, text, error) || !fieldKind->Read(text, data, error)) {
                // Either call may have failed, and the field reader was given only text, so the
                // path is filled in for both.
                error.Path = path;
                member.Fault = error.Message();
                return member;
            }
            member.KindText = std::string(fieldKind->Name) + " field file";
            TReductionOptions options;
            options.Tolerances = tolerances;
            const TReduction reduction = ReduceField(data, options);
            if (!reduction.Refusal.empty()) {
                member.Fault = path + ": no traverse: " + reduction.Refusal;
                return member;
            }
            // The reduction yields table text, so from here a field file takes the same route as a
            // table text and gets the same checks and datum.
            if (ReadTableText(reduction.TableText, settings, member))
                member.Kind = TMemberKind::FieldFile;
            return member;
        }
        if (inputKind == nullptr) {
            member.Fault = path + " is none of the files a network takes";
            return member;
        }
        TInput input;
        if (!inputKind->Read(path, input, error)) {
            member.Fault = error.Message();
            return member;
        }
        member.KindText = inputKind->Name;
        if (input.Form == TInputForm::TableText) {
            if (ReadTableText(input.Text, settings, member))
                member.Kind = TMemberKind::TableText;
            return member;
        }
        TTraverseDocument records;
        std::vector<std::string> rows;
        // Take splits the document: the records stay in this object for the datum and projection,
        // and the rows go into the table.
        records.Take(path, std::move(input.Document), rows);
        TTravTable table;
        table.FillUnselectedCell();
        table.ClearContents();
        table.AssignLineStrings(rows);
        if (ComputeTraverse(table, records, settings, member))
            member.Kind = TMemberKind::TraverseDocument;
    } catch (const std::exception &e) {
        member.Fault = path + ": " + e.what();
    }
    return member;
}

bool MergeMembers(const std::vector<TNetworkMember> &members, network::TNetwork &net, std::string &fault) {
    // The result is built up member by member, so after a false return net may hold the members
    // merged before the fault.
    net = {};
    for (std::size_t m = 0; m < members.size(); ++m) {
        const TNetworkMember &member = members[m];
        if (member.Kind == TMemberKind::Missing || member.Kind == TMemberKind::Unreadable) {
            fault = member.Fault;
            return false;
        }
        for (const network::TNetworkPoint &p : member.Net.Points) {
            if (p.Kind != network::TPointKind::Fixed)
                continue;
            // Looks only at earlier members, so each pair of files is compared once and the
            // message can name both.
            for (std::size_t k = 0; k < m; ++k) {
                const int q = members[k].Net.Find(p.Name);
                if (q < 0 || members[k].Net.Points[q].Kind != network::TPointKind::Fixed)
                    continue;
                const network::TNetworkPoint &other = members[k].Net.Points[q];
                // The limit applies to the horizontal distance, not to each coordinate: 0.0008 m
                // off in both northing and easting is 0.0011 m apart and is refused.
                const double apart = std::hypot(p.Northing - other.Northing, p.Easting - other.Easting);
                if (apart > kFixedToleranceM) {
                    char metres[32];
                    std::snprintf(metres, sizeof metres, "%.4f", apart);
                    fault = "the point \"" + p.Name + "\" is fixed " + metres + " m apart by " + members[k].Path +
                            " and " + member.Path;
                    return false;
                }
            }
        }
        // A copy, because the members are const and must stay as read, while SourceFile depends on
        // the position in this vector.
        network::TNetwork part = member.Net;
        for (network::TNetworkObservation &o : part.Observations)
            o.SourceFile = static_cast<int>(m);
        std::string conflict;
        // Clashes with earlier members were looked for above, so a conflict reported here is put
        // down to this member's own points.
        if (!network::MergeNetwork(net, part, kFixedToleranceM, conflict)) {
            fault = "the point \"" + conflict + "\" is fixed at two places in " + member.Path;
            return false;
        }
    }
    // Reached with an empty vector, or when no member brought a point.
    if (net.Points.empty()) {
        fault = "the network has no members to adjust";
        return false;
    }
    return true;
}

// The sigmas are not among these: they take effect while the members are read, so a changed sigma
// calls for reading the members again.
network::TNetworkSettings AdjustmentSettingsOf(const TNetworkProjectSettings &settings) {
    network::TNetworkSettings adjustment;
    adjustment.Free = settings.Free;
    adjustment.Confidence = settings.Confidence;
    adjustment.TestRelative = settings.TestRelative;
    adjustment.RelativeMm = settings.RelativeMm;
    adjustment.RelativePpm = settings.RelativePpm;
    return adjustment;
}

} // namespace tess
